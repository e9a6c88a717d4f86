// Program discovery under Wine on generated trees: the Complete scan's walk of 20,000 folders
// holding 5,000 executables (hard links to a fixture with a version resource) against one bare
// FindFirstFileExW walk of the same tree, the floor; the same walk without the captions, to show
// what they cost; and the Fast scan of 300 Start-menu shortcuts. Prints the median of each.
// Run by hand in a test prefix, with Xvfb and Wine's helpers started (see the README):
//   wine build/win64/bench_discovery.exe [repeats]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem_win.h"
#include "platform/FolderLister_win.h"
#include "platform/MessagePump_win.h"
#include "platform/ProgramRegistry_win.h"
#include "platform/ProgramShell_win.h"
#include "platform/SystemActions_win.h"
#include "platform/WinText.h"
#include "settings/CompleteScan.h"
#include "settings/FastScan.h"
#include "settings/ScanControl.h"
#include "support/DiscoveryFiles.h"
#include "support/WinProcess.h"

namespace {

constexpr int TopFolders = 100;
constexpr int SubfoldersEach = 199;  // 100 + 100 * 199 = 20,000 folders
constexpr int ExecutableEvery = 4;   // one in every fourth folder: 5,000 executables
constexpr int Shortcuts = 300;

class TNoGauge : public IScanProgress {
public:
    void StartCreeping() override {}
    void SetPosition(int) override {}
};

// The real shell, except that no file has a version resource: the walk without its caption reads.
class TShellWithoutVersions : public TWin32ProgramShell {
public:
    std::optional<TVersionTexts> VersionTexts(const std::string&) override { return std::nullopt; }
};

// Folders and executables below the root, every executable a hard link to the one program.
struct TTreeCounts {
    int Folders = 0;
    int Executables = 0;
};

// Makes the folder; every fourth folder made gets its "game.exe".
void AddFolder(const std::wstring& folder, const std::wstring& program, TTreeCounts& counts)
{
    CreateDirectoryW(folder.c_str(), nullptr);
    if (counts.Folders++ % ExecutableEvery == 0 && CreateHardLinkW((folder + L"game.exe").c_str(), program.c_str(), nullptr))
        ++counts.Executables;
}

TTreeCounts MakeTree(const std::wstring& root, const std::wstring& program)
{
    TTreeCounts counts;
    for (int top = 0; top < TopFolders; ++top) {
        const std::wstring topFolder = root + L"Vendor " + std::to_wstring(top) + L"\\";
        AddFolder(topFolder, program, counts);
        for (int sub = 0; sub < SubfoldersEach; ++sub)
            AddFolder(topFolder + L"Product " + std::to_wstring(sub) + L"\\", program, counts);
    }
    return counts;
}

// The floor: one walk that lists every folder once, with nothing done per entry.
long long BareWalk(const std::wstring& folder)
{
    long long entries = 0;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    std::vector<std::wstring> subfolders;
    do {
        if (found.cFileName[0] == L'.' && (found.cFileName[1] == 0 || (found.cFileName[1] == L'.' && found.cFileName[2] == 0)))
            continue;
        ++entries;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            subfolders.push_back(folder + found.cFileName + L"\\");
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::wstring& subfolder : subfolders)
        entries += BareWalk(subfolder);
    return entries;
}

double Milliseconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Every folder below the root, in walking order.
void CollectFolders(TWin32FolderLister& lister, const std::string& folder, std::vector<std::string>& folders)
{
    for (const TFolderEntry& entry : lister.List(folder)) {
        if (entry.Attributes & FileAttributeDirectory) {
            const std::string subfolder = folder + entry.Name + "\\";
            folders.push_back(subfolder);
            CollectFolders(lister, subfolder, folders);
        }
    }
}

// Microseconds a call of one step, over the sample.
template <class TItem>
double MicrosecondsEach(const std::vector<TItem>& sample, const std::function<void(const TItem&)>& step)
{
    return Milliseconds([&] {
               for (const TItem& item : sample)
                   step(item);
           }) * 1000.0 / static_cast<double>(sample.size());
}

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring program = TestExecutableFolder() + L"fixture_described.exe";

    const TTestFolder tree(L"C:\\Keldrami discovery bench");
    // The link source on the tree's own volume.
    const std::wstring linked = tree.Copy(program, L"program.bin");
    std::printf("making the tree...\n");
    const TTreeCounts counts = MakeTree(tree.Path(), linked);
    std::printf("tree: %d folders, %d executables\n", counts.Folders, counts.Executables);

    TWin32ProgramShell shell;
    TShellWithoutVersions shellWithoutVersions;
    TWin32FolderLister folders;
    TWin32ProgramRegistry registry;
    TWin32MessagePump pump;
    TScanStop stop(pump);
    TNoGauge gauge;
    const std::vector<std::string> roots = {Narrow(tree.Path())};

    // What each step of the walk costs, one call at a time, over the first folders and programs.
    std::vector<std::string> sample;
    CollectFolders(folders, roots[0], sample);
    sample.resize(std::min<size_t>(sample.size(), 2000));
    std::vector<std::string> programs;
    for (const std::string& folder : sample) {
        for (const TFolderEntry& entry : folders.List(folder)) {
            if (!(entry.Attributes & FileAttributeDirectory))
                programs.push_back(folder + entry.Name);
        }
    }
    TWin32FileSystem fileSystem;
    std::printf("per call, over %zu folders and %zu programs:\n", sample.size(), programs.size());
    std::printf("  volume query          %8.1f us\n", MicrosecondsEach<std::string>(sample, [&](const std::string&) {
                    fileSystem.VolumeReady("C:\\");
                }));
    std::printf("  folder exists         %8.1f us\n", MicrosecondsEach<std::string>(sample, [&](const std::string& folder) {
                    fileSystem.DirectoryExists(folder);
                }));
    std::printf("  folder listing        %8.1f us\n", MicrosecondsEach<std::string>(sample, [&](const std::string& folder) {
                    folders.List(folder);
                }));
    std::printf("  messages (stop check) %8.1f us\n", MicrosecondsEach<std::string>(sample, [&](const std::string&) {
                    pump.ProcessMessages();
                }));
    std::printf("  version resource      %8.1f us\n", MicrosecondsEach<std::string>(programs, [&](const std::string& file) {
                    shell.VersionTexts(file);
                }));

    std::vector<double> floor, complete, withoutCaptions;
    size_t found = 0;
    for (int run = 0; run < repeats; ++run) {
        long long entries = 0;
        floor.push_back(Milliseconds([&] { entries = BareWalk(tree.Path()); }));
        complete.push_back(Milliseconds([&] {
            std::vector<std::string> candidates;
            TCompleteScan(shell, folders, registry, Win32SystemActions()).Walk(roots, candidates, gauge, stop);
            found = candidates.size();
        }));
        withoutCaptions.push_back(Milliseconds([&] {
            std::vector<std::string> candidates;
            TCompleteScan(shellWithoutVersions, folders, registry, Win32SystemActions()).Walk(roots, candidates, gauge, stop);
        }));
        std::printf("run %d: bare walk %.0f ms (%lld entries), Complete walk %.0f ms (%zu programs), without captions %.0f ms\n",
                    run + 1, floor.back(), entries, complete.back(), found, withoutCaptions.back());
    }
    std::printf("Complete scan walk    median %8.0f ms   %.2fx the bare walk\n", Median(complete),
                Median(complete) / Median(floor));
    std::printf("  without captions    median %8.0f ms   %.2fx\n", Median(withoutCaptions),
                Median(withoutCaptions) / Median(floor));
    std::printf("bare FindFirstFileExW median %8.0f ms\n", Median(floor));

    wchar_t menu[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, menu, CSIDL_PROGRAMS, FALSE);
    const TTestFolder shortcuts(std::wstring(menu) + L"\\Keldrami discovery bench");
    for (int i = 0; i < Shortcuts; ++i) {
        // Every vendor folder is a multiple of four in the order of making: each has its game.exe.
        const std::wstring target = tree.Path() + L"Vendor " + std::to_wstring(i % TopFolders) + L"\\game.exe";
        SaveShortcut(shortcuts.Path() + L"Game " + std::to_wstring(i) + L".lnk", target);
    }
    std::vector<double> fast;
    for (int run = 0; run < repeats; ++run) {
        fast.push_back(Milliseconds([&] {
            std::vector<std::string> candidates;
            TFastScan(shell, folders, stop).Run(candidates);
            found = candidates.size();
        }));
    }
    std::printf("Fast scan, %d shortcuts median %8.1f ms   %.2f ms a shortcut (%zu programs offered)\n", Shortcuts,
                Median(fast), Median(fast) / Shortcuts, found);
    CoUninitialize();
    return 0;
}

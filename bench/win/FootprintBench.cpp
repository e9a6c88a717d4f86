// What the shipped Keldrami.exe costs next to the least a Win32 window program costs
// (minimal_window.exe), as a user has it every day: started past its first run, hidden in the
// notification area. Ratios against the minimal program of the same run: the size of the
// executable, the time from the start to the built main window, the working set and private memory
// after both have run hidden for a while; and Keldrami against itself: its memory after the main
// window was shown with the Usage page and hidden again, against the same hidden start.
// Run under Wine in a fresh prefix:
//   scripts/wine-fresh-prefix build/win64/bench_footprint.exe [starts] [seconds]
// Wine gives no memory figures of another process, so they come from the Linux process of each
// program (/proc/<pid>/status through drive Z:): VmRSS as working set, RssAnon as private bytes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CopiedPrograms.h"
#include "support/EarlierStart.h"
#include "support/ProgramWindows.h"
#include "support/WinProcess.h"

namespace {

constexpr wchar_t MinimalClassName[] = L"KeldramiMinimalWindow";

struct TMemory {
    long long ResidentKb = -1;
    long long AnonymousKb = -1;
};

std::string ReadAll(const std::wstring& path)
{
    std::string text;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

long long StatusField(const std::string& status, const char* field)
{
    const size_t at = status.find(field);
    return at == std::string::npos ? -1 : std::atoll(status.c_str() + at + std::strlen(field));
}

// The Linux process whose command line, as Wine shows it, is the program's path.
TMemory MemoryOf(const std::wstring& exe)
{
    std::string wanted(exe.begin(), exe.end());
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    TMemory memory;
    do {
        if (!std::iswdigit(found.cFileName[0]))
            continue;
        const std::wstring folder = std::wstring(L"Z:\\proc\\") + found.cFileName + L"\\";
        std::string commandLine = ReadAll(folder + L"cmdline");
        commandLine = commandLine.substr(0, commandLine.find('\0'));
        if (commandLine.find(wanted) == std::string::npos)
            continue;
        const std::string status = ReadAll(folder + L"status");
        memory = {StatusField(status, "VmRSS:"), StatusField(status, "RssAnon:")};
        break;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return memory;
}

// One of the two programs, started from the copied program folder.
class TProgram {
public:
    TProgram(std::wstring exe, bool keldrami) : FExe(std::move(exe)), FKeldrami(keldrami) {}

    const std::wstring& Exe() const { return FExe; }

    // Keldrami's main window once its construction ended with hiding it in the notification area;
    // the minimal program's window, which it never shows, once it exists.
    HWND StartedWindow(const TTestProcess& process) const
    {
        return FKeldrami ? StartedMainWindow(process.Id())
                         : FindWindowOf(process.Id(), MinimalClassName, nullptr, false);
    }

    // Keldrami ends through its flag file, the way it saves; the minimal program when closed.
    void End(TTestProcess& process) const
    {
        if (FKeldrami) {
            EndKeldrami(FExe.substr(0, FExe.find_last_of(L'\\') + 1), process);
        } else {
            PostMessageW(StartedWindow(process), WM_CLOSE, 0, 0);
            process.WaitForExit(20000);
        }
    }

    // Milliseconds from the start to the started window, or -1 when the program ended first.
    double StartMilliseconds() const
    {
        LARGE_INTEGER frequency, start, started;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        TTestProcess process(FExe);
        while (!StartedWindow(process)) {
            if (!process.Running())
                return -1;
            Sleep(1);
        }
        QueryPerformanceCounter(&started);
        End(process);
        return 1000.0 * static_cast<double>(started.QuadPart - start.QuadPart) /
               static_cast<double>(frequency.QuadPart);
    }

private:
    std::wstring FExe;
    bool FKeldrami;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

long long FileBytes(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

// The main window shown from the notification area, the Usage page opened in it, and the window
// hidden again with Escape, as the user does it.
bool ShowUsagePageAndHide(HWND main, DWORD processId)
{
    if (!programwindows::RestoreMainWindow(main))
        return false;
    const std::vector<HWND> before = programwindows::VisibleChildren(main, L"ListBox");
    if (!programwindows::ChooseView(main, processId, 4))
        return false;
    if (!WaitUntil([&] {
            const std::vector<HWND> shown = programwindows::VisibleChildren(main, L"ListBox");
            return !shown.empty() && shown != before;
        }, 10000))
        return false;
    // The page filled and drawn before it goes.
    Sleep(2000);
    programwindows::PressKey(programwindows::Focused(main), VK_ESCAPE);
    return WaitUntil([&] { return !IsWindowVisible(main); }, 10000);
}

double Ratio(long long value, long long floor)
{
    return floor > 0 && value >= 0 ? static_cast<double>(value) / static_cast<double>(floor) : 0;
}

const char* Verdict(double value, double limit)
{
    return value > 0 && value <= limit ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv)
{
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int settleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    const std::wstring build = TestExecutableFolder();
    if (!FileExists(build + L"dist\\Keldrami.exe") || !FileExists(build + L"minimal_window.exe")) {
        std::fprintf(stderr, "build the dist and minimal_window targets first\n");
        return 1;
    }
    const std::wstring folder = CopyPrograms(build, L"footprint");
    const TProgram keldrami(folder + L"Keldrami.exe", true), minimal(folder + L"minimal_window.exe", false);

    // Past the first run, so that the program starts hidden instead of in its settings wizard.
    const std::wstring dataFolder = AppDataFolder() + L"\\Keldrami\\";
    CreateDirectoryW(dataFolder.c_str(), nullptr);
    if (!WriteEarlierStart(folder, dataFolder)) {
        std::fprintf(stderr, "could not write the data files of an earlier start to %ls\n", dataFolder.c_str());
        return 1;
    }

    // One start each first, out of the count: it fills the caches of the file system and of Wine.
    keldrami.StartMilliseconds();
    minimal.StartMilliseconds();
    std::vector<double> keldramiStarts, minimalStarts;
    for (int i = 0; i < starts; ++i) {
        keldramiStarts.push_back(keldrami.StartMilliseconds());
        minimalStarts.push_back(minimal.StartMilliseconds());
    }

    TTestProcess keldramiProcess(keldrami.Exe()), minimalProcess(minimal.Exe());
    HWND main = nullptr;
    WaitUntil([&] {
        return (main = keldrami.StartedWindow(keldramiProcess)) != nullptr && minimal.StartedWindow(minimalProcess);
    }, 30000);
    Sleep(static_cast<DWORD>(settleSeconds) * 1000);
    const TMemory keldramiHidden = MemoryOf(keldrami.Exe()), minimalHidden = MemoryOf(minimal.Exe());
    const bool shown = main && ShowUsagePageAndHide(main, keldramiProcess.Id());
    Sleep(static_cast<DWORD>(settleSeconds) * 1000);
    const TMemory keldramiAfterShown = MemoryOf(keldrami.Exe());
    keldrami.End(keldramiProcess);
    minimal.End(minimalProcess);

    const long long exeBytes = FileBytes(keldrami.Exe()), minimalBytes = FileBytes(minimal.Exe());
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);

    const double sizeRatio = Ratio(exeBytes, minimalBytes);
    const double startRatio = Median(minimalStarts) > 0 ? Median(keldramiStarts) / Median(minimalStarts) : 0;
    const double residentRatio = Ratio(keldramiHidden.ResidentKb, minimalHidden.ResidentKb);
    const double anonymousRatio = Ratio(keldramiHidden.AnonymousKb, minimalHidden.AnonymousKb);
    const double shownResidentRatio = Ratio(keldramiAfterShown.ResidentKb, keldramiHidden.ResidentKb);
    const double shownAnonymousRatio = Ratio(keldramiAfterShown.AnonymousKb, keldramiHidden.AnonymousKb);
    std::printf("%-28s %12s %12s %16s %14s\n", "", "file (bytes)", "start (ms)", "working set (KB)", "private (KB)");
    std::printf("%-28s %12lld %12.1f %16lld %14lld\n", "Keldrami.exe hidden", exeBytes, Median(keldramiStarts),
                keldramiHidden.ResidentKb, keldramiHidden.AnonymousKb);
    std::printf("%-28s %12lld %12.1f %16lld %14lld\n", "minimal_window.exe hidden", minimalBytes,
                Median(minimalStarts), minimalHidden.ResidentKb, minimalHidden.AnonymousKb);
    std::printf("%-28s %12s %12s %16lld %14lld\n", "Keldrami.exe shown, hidden", "", "",
                keldramiAfterShown.ResidentKb, keldramiAfterShown.AnonymousKb);
    std::printf("medians of %d starts to the started main window; memory after %d s hidden%s\n", starts,
                settleSeconds, shown ? "" : "; the main window and its Usage page could NOT be shown");
    std::printf("ratio Keldrami.exe %lld bytes: %s 1,500,000 bytes (%.1fx the minimal program)\n", exeBytes,
                Verdict(static_cast<double>(exeBytes), 1500000), sizeRatio);
    std::printf("ratio start to main window:        %5.2fx  %s 1.3x\n", startRatio, Verdict(startRatio, 1.3));
    std::printf("ratio working set hidden:          %5.2fx  %s 1.3x\n", residentRatio, Verdict(residentRatio, 1.3));
    std::printf("ratio private bytes hidden:        %5.2fx  %s 1.5x\n", anonymousRatio, Verdict(anonymousRatio, 1.5));
    std::printf("ratio shown and hidden again / hidden: working set %5.2fx  %s 1.3x, private %5.2fx  %s 1.3x\n",
                shownResidentRatio, Verdict(shownResidentRatio, 1.3), shownAnonymousRatio,
                Verdict(shownAnonymousRatio, 1.3));
    return 0;
}

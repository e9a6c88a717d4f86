// What the shipped Keldrami.exe costs next to the least a Win32 window program costs
// (minimal_window.exe): the time from the start to the main window, and the working set and private
// memory after both have run hidden for a while. Run under Wine in a fresh prefix:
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

#include "support/WinProcess.h"

namespace {

struct TProgram {
    const wchar_t* Name;
    std::wstring Exe;
    const wchar_t* ClassName;
    const wchar_t* Title;
};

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

HWND MainWindow(const TTestProcess& process, const TProgram& program)
{
    return FindWindowOf(process.Id(), program.ClassName, program.Title, false);
}

// Keldrami ends through its flag file, the way it saves; the minimal program when closed.
void End(TTestProcess& process, const TProgram& program, const std::wstring& programFolder)
{
    if (program.ClassName == std::wstring(L"KeldramiSkinnedWindow")) {
        const std::wstring flag = programFolder + L"uninstall.flag";
        CloseHandle(CreateFileW(flag.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        process.WaitForExit(20000);
        DeleteFileW(flag.c_str());
    } else {
        PostMessageW(MainWindow(process, program), WM_CLOSE, 0, 0);
        process.WaitForExit(20000);
    }
}

double StartMilliseconds(const TProgram& program, const std::wstring& programFolder)
{
    LARGE_INTEGER frequency, start, shown;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    TTestProcess process(program.Exe);
    while (!MainWindow(process, program)) {
        if (!process.Running())
            return -1;
        Sleep(1);
    }
    QueryPerformanceCounter(&shown);
    End(process, program, programFolder);
    return 1000.0 * static_cast<double>(shown.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

long long FileKb(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return static_cast<long long>(data.nFileSizeLow) / 1024;
}

// Both programs in one folder on drive C:, as an installation has them: a program started from
// drive Z: checks that volume at each scan, which Wine answers with a message each time.
std::wstring CopyPrograms(const std::wstring& buildFolder)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder =
        std::wstring(temp) + L"keldrami-footprint-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"Skins").c_str(), nullptr);
    for (const wchar_t* name :
         {L"dist\\Keldrami.exe", L"dist\\settings.sqlite", L"dist\\actmondb.sqlite", L"minimal_window.exe"}) {
        const std::wstring source = buildFolder + name;
        CopyFileW(source.c_str(), (folder + source.substr(source.find_last_of(L'\\') + 1)).c_str(), FALSE);
    }
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((buildFolder + L"dist\\Skins\\*.*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            CopyFileW((buildFolder + L"dist\\Skins\\" + found.cFileName).c_str(),
                      (folder + L"Skins\\" + found.cFileName).c_str(), FALSE);
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return folder;
}

const char* Verdict(double value, double limit)
{
    return value <= limit ? "within" : "OVER";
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
    const std::wstring folder = CopyPrograms(build);
    const TProgram keldrami{L"Keldrami.exe", folder + L"Keldrami.exe", L"KeldramiSkinnedWindow", L"Keldrami"};
    const TProgram minimal{L"minimal_window.exe", folder + L"minimal_window.exe", L"KeldramiMinimalWindow", nullptr};

    // One start each first: the first run of Keldrami copies its databases and is no steady start.
    StartMilliseconds(keldrami, folder);
    StartMilliseconds(minimal, folder);
    std::vector<double> keldramiStarts, minimalStarts;
    for (int i = 0; i < starts; ++i) {
        keldramiStarts.push_back(StartMilliseconds(keldrami, folder));
        minimalStarts.push_back(StartMilliseconds(minimal, folder));
    }

    TTestProcess keldramiProcess(keldrami.Exe), minimalProcess(minimal.Exe);
    WaitUntil([&] { return MainWindow(keldramiProcess, keldrami) && MainWindow(minimalProcess, minimal); });
    Sleep(static_cast<DWORD>(settleSeconds) * 1000);
    const TMemory keldramiMemory = MemoryOf(keldrami.Exe), minimalMemory = MemoryOf(minimal.Exe);
    End(keldramiProcess, keldrami, folder);
    End(minimalProcess, minimal, folder);

    const double startRatio = Median(keldramiStarts) / Median(minimalStarts);
    const double residentRatio = static_cast<double>(keldramiMemory.ResidentKb) / minimalMemory.ResidentKb;
    const double anonymousRatio = static_cast<double>(keldramiMemory.AnonymousKb) / minimalMemory.AnonymousKb;
    const long long exeKb = FileKb(keldrami.Exe);
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);
    std::printf("%-20s %12s %16s %16s\n", "", "start (ms)", "working set (KB)", "private (KB)");
    std::printf("%-20s %12.1f %16lld %16lld\n", "Keldrami.exe", Median(keldramiStarts), keldramiMemory.ResidentKb,
                keldramiMemory.AnonymousKb);
    std::printf("%-20s %12.1f %16lld %16lld\n", "minimal_window.exe", Median(minimalStarts),
                minimalMemory.ResidentKb, minimalMemory.AnonymousKb);
    std::printf("%-20s %11.2fx %15.2fx %15.2fx\n", "ratio", startRatio, residentRatio, anonymousRatio);
    std::printf("medians of %d starts; memory after %d s hidden\n", starts, settleSeconds);
    std::printf("start %s 1.3x, working set %s 1.3x, private %s 1.5x, Keldrami.exe %lld KB %s 1536 KB\n",
                Verdict(startRatio, 1.3), Verdict(residentRatio, 1.3), Verdict(anonymousRatio, 1.5), exeKb,
                Verdict(static_cast<double>(exeKb), 1536));
    return 0;
}

// What the shipped Keldrami.exe costs next to the least a Win32 window program costs
// (minimal_window.exe), as a user has it every day: started past its first run, hidden in the
// notification area. Ratios against the minimal program of the same run: the size of the
// executable, the time from the start to the built main window, the working set and private memory
// after both have run hidden for a while; and Keldrami against itself: its memory after the main
// window was shown with the Usage page and hidden again, against the same hidden start; beside it
// the floor of that ratio, minimal_controls.exe with the main window's standard controls shown and
// hidden again.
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
#include "main/MainHeader_win.h"
#include "support/EarlierStart.h"
#include "support/ProgramWindows.h"
#include "support/WinProcess.h"

namespace {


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

// One of the programs, started from the copied program folder: Keldrami, or a minimal program
// with the class name of its window.
class TProgram {
public:
    explicit TProgram(std::wstring exe, const wchar_t* minimalClassName = nullptr)
        : FExe(std::move(exe)), FKeldrami(minimalClassName == nullptr), FClassName(minimalClassName)
    {
    }

    const std::wstring& Exe() const { return FExe; }

    // Keldrami's main window once its construction ended with hiding it in the notification area;
    // a minimal program's hidden window once it exists.
    HWND StartedWindow(const TTestProcess& process) const
    {
        return FKeldrami ? StartedMainWindow(process.Id()) : FindWindowOf(process.Id(), FClassName, nullptr, false);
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
    const wchar_t* FClassName;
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

// A click on "View Mode" where the header has it, then the Usage view from its menu. Found by its
// place rather than through accessibility: a screen reader's question would load COM and the
// accessibility library into the program, which a user's click does not.
bool ChooseUsageView(HWND main, DWORD processId)
{
    const UINT dpi = GetDpiForWindow(main);
    const LPARAM middle = MAKELPARAM(MulDiv(TMainHeader::ViewLeft + TMainHeader::IconButtonWidth / 2, dpi, 96),
                                     MulDiv(TMainHeader::ButtonTop + TMainHeader::ButtonHeight / 2, dpi, 96));
    PostMessageW(main, WM_MOUSEMOVE, 0, middle);
    PostMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(main, WM_LBUTTONUP, 0, middle);
    HWND menu = nullptr;
    if (!WaitUntil([&] { return (menu = FindWindowOf(processId, L"#32768", nullptr, true)) != nullptr; }, 5000))
        return false;
    // Four presses reach "Usage": the menu passes over its disabled title.
    for (int press = 0; press < 4; ++press)
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
    return true;
}

// The main window shown from the notification area, the Usage page opened in it, and the window
// hidden again with Escape, as the user does it.
bool ShowUsagePageAndHide(HWND main, DWORD processId)
{
    if (!programwindows::RestoreMainWindow(main))
        return false;
    const std::vector<HWND> before = programwindows::VisibleChildren(main, L"ListBox");
    if (!ChooseUsageView(main, processId))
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

// The minimal program with controls makes them when first shown; drawn, then hidden again.
bool ShowAndHide(HWND window)
{
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    Sleep(2000);
    ShowWindow(window, SW_HIDE);
    return GetWindow(window, GW_CHILD) != nullptr;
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
    if (!FileExists(build + L"dist\\Keldrami.exe") || !FileExists(build + L"minimal_window.exe") ||
        !FileExists(build + L"minimal_controls.exe")) {
        std::fprintf(stderr, "build the dist, minimal_window and minimal_controls targets first\n");
        return 1;
    }
    const std::wstring folder = CopyPrograms(build, L"footprint");
    const TProgram keldrami(folder + L"Keldrami.exe"), minimal(folder + L"minimal_window.exe", L"KeldramiMinimalWindow");
    const TProgram minimalControls(folder + L"minimal_controls.exe", L"KeldramiMinimalControls");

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
    TTestProcess minimalControlsProcess(minimalControls.Exe());
    HWND main = nullptr, controlsWindow = nullptr;
    WaitUntil([&] {
        return (main = keldrami.StartedWindow(keldramiProcess)) != nullptr && minimal.StartedWindow(minimalProcess) &&
               (controlsWindow = minimalControls.StartedWindow(minimalControlsProcess)) != nullptr;
    }, 30000);
    Sleep(static_cast<DWORD>(settleSeconds) * 1000);
    const TMemory keldramiHidden = MemoryOf(keldrami.Exe()), minimalHidden = MemoryOf(minimal.Exe());
    const TMemory controlsHidden = MemoryOf(minimalControls.Exe());
    const bool shown = main && ShowUsagePageAndHide(main, keldramiProcess.Id()) && controlsWindow &&
                       ShowAndHide(controlsWindow);
    Sleep(static_cast<DWORD>(settleSeconds) * 1000);
    const TMemory keldramiAfterShown = MemoryOf(keldrami.Exe()), controlsAfterShown = MemoryOf(minimalControls.Exe());
    keldrami.End(keldramiProcess);
    minimal.End(minimalProcess);
    minimalControls.End(minimalControlsProcess);

    const long long exeBytes = FileBytes(keldrami.Exe()), minimalBytes = FileBytes(minimal.Exe());
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);

    const double sizeRatio = Ratio(exeBytes, minimalBytes);
    const double startRatio = Median(minimalStarts) > 0 ? Median(keldramiStarts) / Median(minimalStarts) : 0;
    const double residentRatio = Ratio(keldramiHidden.ResidentKb, minimalHidden.ResidentKb);
    const double anonymousRatio = Ratio(keldramiHidden.AnonymousKb, minimalHidden.AnonymousKb);
    const double shownResidentRatio = Ratio(keldramiAfterShown.ResidentKb, keldramiHidden.ResidentKb);
    const double shownAnonymousRatio = Ratio(keldramiAfterShown.AnonymousKb, keldramiHidden.AnonymousKb);
    std::printf("%-34s %12s %12s %16s %14s\n", "", "file (bytes)", "start (ms)", "working set (KB)", "private (KB)");
    std::printf("%-34s %12lld %12.1f %16lld %14lld\n", "Keldrami.exe hidden", exeBytes, Median(keldramiStarts),
                keldramiHidden.ResidentKb, keldramiHidden.AnonymousKb);
    std::printf("%-34s %12lld %12.1f %16lld %14lld\n", "minimal_window.exe hidden", minimalBytes,
                Median(minimalStarts), minimalHidden.ResidentKb, minimalHidden.AnonymousKb);
    std::printf("%-34s %12s %12s %16lld %14lld\n", "Keldrami.exe shown, hidden", "", "",
                keldramiAfterShown.ResidentKb, keldramiAfterShown.AnonymousKb);
    std::printf("%-34s %12s %12s %16lld %14lld\n", "minimal_controls.exe hidden", "", "", controlsHidden.ResidentKb,
                controlsHidden.AnonymousKb);
    std::printf("%-34s %12s %12s %16lld %14lld\n", "minimal_controls.exe shown, hidden", "", "",
                controlsAfterShown.ResidentKb, controlsAfterShown.AnonymousKb);
    std::printf("medians of %d starts to the started main window; memory after %d s hidden%s\n", starts,
                settleSeconds, shown ? "" : "; the windows could NOT be shown");
    std::printf("ratio Keldrami.exe %lld bytes: %s 1,500,000 bytes (%.1fx the minimal program)\n", exeBytes,
                Verdict(static_cast<double>(exeBytes), 1500000), sizeRatio);
    std::printf("ratio start to main window:        %5.2fx  %s 1.3x\n", startRatio, Verdict(startRatio, 1.3));
    std::printf("ratio working set hidden:          %5.2fx  %s 1.3x\n", residentRatio, Verdict(residentRatio, 1.3));
    std::printf("ratio private bytes hidden:        %5.2fx  %s 1.5x\n", anonymousRatio, Verdict(anonymousRatio, 1.5));
    std::printf("ratio shown and hidden again / hidden: working set %5.2fx  %s 1.3x, private %5.2fx  %s 1.3x\n",
                shownResidentRatio, Verdict(shownResidentRatio, 1.3), shownAnonymousRatio,
                Verdict(shownAnonymousRatio, 1.3));
    const double floorResidentRatio = Ratio(controlsAfterShown.ResidentKb, controlsHidden.ResidentKb);
    const double floorAnonymousRatio = Ratio(controlsAfterShown.AnonymousKb, controlsHidden.AnonymousKb);
    std::printf("  floor, minimal_controls.exe shown and hidden again / hidden: working set %5.2fx, private %5.2fx\n",
                floorResidentRatio, floorAnonymousRatio);
    // What Keldrami keeps of a shown window beyond what common controls 6 keep in any program.
    const double beyondResident = floorResidentRatio > 0 ? shownResidentRatio / floorResidentRatio : 0;
    const double beyondAnonymous = floorAnonymousRatio > 0 ? shownAnonymousRatio / floorAnonymousRatio : 0;
    std::printf("  against the floor: working set %5.2fx  %s 1.3x, private %5.2fx  %s 1.3x\n", beyondResident,
                Verdict(beyondResident, 1.3), beyondAnonymous, Verdict(beyondAnonymous, 1.3));
    return 0;
}

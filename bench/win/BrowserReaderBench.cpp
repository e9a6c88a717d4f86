// What the browser reader costs a scan tick under Wine, in front of each fixture browser and of
// Wine's Internet Explorer: a foreground scan with the reader against the same scan without it.
// Run by hand in a test prefix, with Xvfb and Wine's helpers started (see the README):
//   wine build/win64/bench_browser_reader.exe [ticks]
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "monitor/BrowserReader.h"
#include "monitor/Scanner.h"
#include "platform/Accessible_win.h"
#include "platform/Desktop_win.h"
#include "platform/SystemActions_win.h"
#include "platform/WinText.h"
#include "support/WinProcess.h"

namespace {

constexpr UINT WmHang = WM_APP + 1;

struct TCase {
    const wchar_t* kind;
    // Empty: the fixture under its own name; "iexplore": Wine's Internet Explorer.
    const wchar_t* executable;
    const char* label;
    bool hang;
    // The window's title changes before each tick, as while a page loads.
    bool retitle = false;
};

double Milliseconds(const std::function<void()>& work)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
}

// Ticks with and without the reader taken in turn, so that whatever else the machine does weighs
// on both alike.
void Ticks(TZadoviZeroZirizudovar& withReader, TZadoviZeroZirizudovar& withoutReader, int count,
           const std::function<void(int)>& beforeTick, std::vector<double>& samples, std::vector<double>& baseline)
{
    for (int i = 0; i < count; ++i) {
        beforeTick(i);
        samples.push_back(Milliseconds([&] { withReader.Execute(false, nullptr); }));
        baseline.push_back(Milliseconds([&] { withoutReader.Execute(false, nullptr); }));
    }
}

// The executable to start for a case, copied under a browser's name when it needs one.
std::wstring Executable(const TCase& c, std::wstring& copyFolder)
{
    const std::wstring fixture = TestExecutableFolder() + L"fixture_browser.exe";
    if (std::wstring(c.executable) == L"iexplore") {
        wchar_t programFiles[MAX_PATH] = {};
        SHGetSpecialFolderPathW(nullptr, programFiles, CSIDL_PROGRAM_FILES, FALSE);
        return std::wstring(programFiles) + L"\\Internet Explorer\\iexplore.exe";
    }
    if (!*c.executable)
        return fixture;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    copyFolder = std::wstring(temp) + L"keldrami-bench-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(copyFolder.c_str(), nullptr);
    const std::wstring copy = copyFolder + L"\\" + c.executable;
    CopyFileW(fixture.c_str(), copy.c_str(), FALSE);
    return copy;
}

}  // namespace

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::max(5, std::atoi(argv[1])) : 300;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TWin32Desktop desktop;
    TWin32Accessibility accessibility;

    const TCase cases[] = {
        {L"ie-band", L"", "IE address band, window text", false},
        {L"ie-classic", L"", "IE classic layout, window text", false},
        {L"chrome-classic", L"", "older Chrome, window text", false},
        {L"", L"iexplore", "Wine's iexplore.exe, window text", false},
        {L"firefox-classic", L"", "older Firefox, accessibility walk", false},
        {L"opera-classic", L"", "older Opera, accessibility walk", false},
        {L"firefox-nourl", L"", "older Firefox without an address", false},
        {L"chrome", L"chrome.exe", "present-day Chrome, address bar", false},
        {L"firefox", L"firefox.exe", "present-day Firefox, address bar", false},
        {L"chrome-loading", L"chrome.exe", "present-day Chrome, no bar yet", false},
        {L"chrome-loading", L"chrome.exe", "present-day, no bar, title changing", false, true},
        {L"firefox-classic", L"", "older Firefox not answering", true},
        {L"chrome-classic", L"", "older Chrome not answering", true},
        {L"chrome", L"chrome.exe", "present-day Chrome not answering", true},
    };
    std::printf("%-36s %9s %9s %9s %9s %9s  %s\n", "fixture in front", "first", "median", "p90", "no reader",
                "reader", "address");
    for (const TCase& c : cases) {
        std::wstring copyFolder;
        const std::wstring executable = Executable(c, copyFolder);
        const bool iexplore = std::wstring(c.executable) == L"iexplore";
        const std::wstring title = L"Keldrami bench " + std::to_wstring(GetCurrentProcessId()) + L" " + c.kind;
        std::optional<TTestProcess> process;
        process.emplace(executable, iexplore ? std::wstring(L"http://example.org/some/page")
                                             : std::wstring(c.kind) + L" \"" + title + L"\"");
        HWND window = nullptr;
        WaitUntil(
            [&] {
                return (window = iexplore ? FindProcessWindow(process->Id(), L"Wine Internet Explorer")
                                          : FindWindowW(nullptr, title.c_str())) != nullptr;
            },
            15000);
        SetForegroundWindow(window);
        if (!window || !WaitUntil([&] { return GetForegroundWindow() == window; }, 5000)) {
            std::printf("%-36s could not be put in front\n", c.label);
            continue;
        }
        if (c.hang) {
            PostMessageW(window, WmHang, 0, 0);
            WaitUntil([&] { return !accessibility.WindowAnswers(reinterpret_cast<TWindowHandle>(window)); });
        }
        TBrowserReader reader(accessibility, Win32SystemActions());
        TZadoviZeroZirizudovar scanner(desktop, &reader);
        TZadoviZeroZirizudovar withoutReader(desktop);
        if (iexplore)
            WaitUntil([&] {
                scanner.Execute(false, nullptr);
                return !scanner.BrowserUrl.empty();
            });
        // The fixture's start-up work is over before anything is measured.
        Sleep(1000);
        // A hung window would cost its time-out at every tick: a few ticks tell.
        const int count = c.hang ? 5 : ticks;
        const double first = Milliseconds([&] { scanner.Execute(false, nullptr); });
        std::vector<double> withReader, baseline;
        const auto beforeTick = [&](int tick) {
            if (c.retitle)
                SetWindowTextW(window, (title + L" page " + std::to_wstring(tick)).c_str());
            // Answers from windows reach the reader with this thread's messages, as between ticks.
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        };
        Ticks(scanner, withoutReader, count, beforeTick, withReader, baseline);
        const double median = Percentile(withReader, 0.5);
        const double baselineMedian = Percentile(baseline, 0.5);
        std::printf("%-36s %9.3f %9.3f %9.3f %9.3f %9.3f  %s\n", c.label, first, median, Percentile(withReader, 0.9),
                    baselineMedian, median - baselineMedian, scanner.BrowserUrl.c_str());
        std::fflush(stdout);
        process.reset();
        if (!copyFolder.empty()) {
            DeleteFileW((copyFolder + L"\\" + c.executable).c_str());
            RemoveDirectoryW(copyFolder.c_str());
        }
    }
    std::printf("times in ms per tick (%d ticks each, 5 for windows that do not answer); "
                "reader = median - median without the reader\n",
                ticks);
    CoUninitialize();
    return 0;
}

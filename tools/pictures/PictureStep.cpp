// One step of the walk through a running Keldrami for the README's pictures, with the keys and
// clicks a user gives (the messages the whole-program tests post). Each step waits, bounded, for
// its window, has it drawn, and prints that window's rectangle in screen pixels as a crop
// geometry (WIDTHxHEIGHT+LEFT+TOP) for the screenshot; it fails when the window does not come.
//   picture_step.exe main       the main window shown from the notification area, on its All page
//   picture_step.exe add        the add wizard opened from the All page
//   picture_step.exe usage      the add wizard closed, the main window's Usage page over 30 days
//   picture_step.exe settings   the settings wizard from the Tools menu
//   picture_step.exe end        the program ended through its flag file, as an installer ends it
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/ProgramWindows.h"
#include "support/WinProcess.h"

using namespace programwindows;

namespace {

const wchar_t* const AddWizardTitle = L"Add Websites to your time-limit list";

struct TProgram {
    HWND Main = nullptr;
    DWORD Id = 0;
};

int Fail(const char* what)
{
    std::fprintf(stderr, "picture_step: %s\n", what);
    return 1;
}

TProgram FindProgram()
{
    TProgram program;
    WaitUntil([&] { return (program.Main = FindWindowW(L"KeldramiSkinnedWindow", L"Keldrami")) != nullptr; }, 60000);
    if (program.Main)
        GetWindowThreadProcessId(program.Main, &program.Id);
    return program;
}

// Everything of the window painted before the screenshot: a paint sent now, then a message that
// returns once the window's thread has handled all before it.
void Drawn(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
}

int PrintRectangle(HWND window)
{
    Drawn(window);
    RECT r{};
    if (!GetWindowRect(window, &r))
        return Fail("the window has no rectangle");
    std::printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
    std::fflush(stdout);
    return 0;
}

// The one list of the page shown, once it has rows.
bool ListFilled(HWND main)
{
    const std::vector<HWND> lists = VisibleChildren(main, L"ListBox");
    return lists.size() == 1 && SendMessageW(lists[0], LB_GETCOUNT, 0, 0) > 0;
}

// Over the caption, a point of the window's design, which stands further out above 96 DPI.
void MoveMouseToCaption(HWND main)
{
    const int dpi = static_cast<int>(GetDpiForWindow(main));
    PostMessageW(main, WM_MOUSEMOVE, 0, MAKELPARAM(MulDiv(100, dpi, 96), MulDiv(20, dpi, 96)));
}

bool ShowView(const TProgram& program, int downPresses)
{
    const std::vector<HWND> before = VisibleChildren(program.Main, L"ListBox");
    if (!ChooseView(program.Main, program.Id, downPresses))
        return false;
    if (!WaitUntil([&] { return FindWindowOf(program.Id, L"#32768", nullptr, true) == nullptr; }, 10000))
        return false;
    // The mouse leaves the view button for the caption, so that the button is not drawn lit.
    MoveMouseToCaption(program.Main);
    // The All page (two presses) may be the page shown already; any other replaces its list.
    const bool mayBeShownAlready = downPresses == 2;
    return WaitUntil([&] {
        const std::vector<HWND> shown = VisibleChildren(program.Main, L"ListBox");
        return ListFilled(program.Main) && (mayBeShownAlready || shown != before);
    }, 20000);
}

int MainStep(const TProgram& program)
{
    if (!WaitUntil([&] { return StartedMainWindow(program.Id) != nullptr; }, 60000))
        return Fail("the main window was not started in the notification area");
    if (!RestoreMainWindow(program.Main))
        return Fail("the main window did not show");
    if (!ShowView(program, 2))
        return Fail("the All page did not show its list");
    return PrintRectangle(program.Main);
}

int AddStep(const TProgram& program)
{
    // The add button at the right end of the All page's title row.
    if (!ClickShown(program.Main, L"Add"))
        return Fail("no add button shows");
    HWND wizard = nullptr;
    if (!WaitUntil([&] { return (wizard = FindWindowOf(program.Id, L"KeldramiSkinnedWindow", AddWizardTitle, true)); }))
        return Fail("the add wizard did not open");
    std::vector<HWND> fields;
    if (!WaitUntil([&] { return (fields = VisibleChildren(wizard, L"Edit")).size() == 2; }, 10000))
        return Fail("the add wizard's sites page did not show its fields");
    // An address being typed, as the page is used.
    SetText(fields[0], L"netflix.com");
    return PrintRectangle(wizard);
}

int UsageStep(const TProgram& program)
{
    if (const HWND wizard = FindWindowOf(program.Id, L"KeldramiSkinnedWindow", AddWizardTitle, true)) {
        PostMessageW(wizard, WM_CLOSE, 0, 0);
        if (!WaitUntil([&] { return !IsWindow(wizard) || !IsWindowVisible(wizard); }, 10000))
            return Fail("the add wizard did not close");
    }
    if (!ShowView(program, 4))
        return Fail("the Usage page did not show its list");
    // The last 30 days, four down from "Today" in the period list, with the keys.
    const std::vector<HWND> periods = VisibleChildren(program.Main, L"ComboBox");
    if (periods.size() != 1)
        return Fail("the Usage page does not show one period list");
    for (int press = 0; press < 4; ++press)
        PressKey(periods[0], VK_DOWN);
    if (!WaitUntil([&] { return SendMessageW(periods[0], CB_GETCURSEL, 0, 0) == 4; }, 10000))
        return Fail("the period list did not move to the last 30 days");
    return PrintRectangle(program.Main);
}

int SettingsStep(const TProgram& program)
{
    // The Tools button, then "Settings", the menu's second item.
    if (!ClickShown(program.Main, L"Tools"))
        return Fail("no Tools button shows");
    HWND menu = nullptr;
    if (!WaitUntil([&] { return (menu = FindWindowOf(program.Id, L"#32768", nullptr, true)) != nullptr; }))
        return Fail("the Tools menu did not open");
    for (int press = 0; press < 2; ++press)
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
    HWND wizard = nullptr;
    if (!WaitUntil([&] { return (wizard = FindProcessWindow(program.Id, L"Settings")) != nullptr; }))
        return Fail("the settings wizard did not open");
    return PrintRectangle(wizard);
}

int EndStep(const TProgram& program)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, program.Id);
    if (!process)
        return Fail("the program's process cannot be opened");
    wchar_t image[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, image, &length);
    const std::wstring exe(image, named ? length : 0);
    const std::wstring flag = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"uninstall.flag";
    CloseHandle(CreateFileW(flag.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const bool ended = named && WaitForSingleObject(process, 30000) == WAIT_OBJECT_0;
    DeleteFileW(flag.c_str());
    CloseHandle(process);
    return ended ? 0 : Fail("the program did not end through its flag file");
}

}  // namespace

int main(int argc, char** argv)
{
    // Rectangles and clicks in the screen's own pixels at any DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::string step = argc == 2 ? argv[1] : "";
    const TProgram program = FindProgram();
    if (!program.Main)
        return Fail("Keldrami is not running");
    if (step == "main")
        return MainStep(program);
    if (step == "add")
        return AddStep(program);
    if (step == "usage")
        return UsageStep(program);
    if (step == "settings")
        return SettingsStep(program);
    if (step == "end")
        return EndStep(program);
    std::fprintf(stderr, "usage: picture_step.exe main|add|usage|settings|end\n");
    return 2;
}

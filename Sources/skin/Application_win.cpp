#include "skin/Application_win.h"

#include "platform/OSError_win.h"
#include "platform/WinText.h"
#include "skin/BaseFRM.h"

namespace {

const wchar_t* const ApplicationWindowClass = L"KeldramiApplication";

}  // namespace

TApplication& Application()
{
    static TApplication application;
    return application;
}

void TApplication::Initialize(const std::string& title)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = ApplicationWindowClass;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        RaiseLastOSError();
    FWindow.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, ApplicationWindowClass, Widen(title).c_str(),
                                  WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                                  nullptr, nullptr, windowClass.hInstance, nullptr));
    if (!FWindow)
        RaiseLastOSError();
    const LONG_PTR style = GetWindowLongPtrW(FWindow.Get(), GWL_EXSTYLE);
    SetWindowLongPtrW(FWindow.Get(), GWL_EXSTYLE,
                      (style | WS_EX_TOOLWINDOW) & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW));
}

void TApplication::Run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Enter and Esc belong to the skinned window that has the focus.
        if (TfrmBase::IsShortCut(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TApplication::Terminate()
{
    // The system's own loops of a pop-up menu and of a common dialog (colour, file) do not end at
    // WM_QUIT, and may swallow it: they are ended first, so that the quit reaches the loops
    // further out instead of waiting for the user to dismiss them.
    EndMenu();
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            wchar_t className[16] = {};
            // As its Cancel button does: the dialog then answers that nothing was chosen.
            if (GetClassNameW(window, className, 16) && lstrcmpW(className, L"#32770") == 0)
                PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        },
        0);
    PostQuitMessage(0);
}

void TApplication::Minimize()
{
    if (OnMinimize)
        OnMinimize();
}

void TApplication::Restore()
{
    if (OnRestore)
        OnRestore();
}

void TApplication::HideToTray(HWND mainWindow)
{
    ShowWindow(mainWindow, SW_HIDE);
    ShowWindow(FWindow.Get(), SW_HIDE);
}

void TApplication::ShowFromTray(HWND mainWindow)
{
    // The main window is owned by this hidden tool window, which keeps it off the taskbar on
    // Windows and under Wine alike; WS_EX_TOOLWINDOW on the main window itself would also drop it
    // from Alt+Tab.
    ShowWindow(mainWindow, IsIconic(mainWindow) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(mainWindow);
}

TTrayHandlers::TTrayHandlers(HWND mainWindow)
{
    Application().OnMinimize = [mainWindow] { Application().HideToTray(mainWindow); };
    Application().OnRestore = [mainWindow] { Application().ShowFromTray(mainWindow); };
}

TTrayHandlers::~TTrayHandlers()
{
    Application().OnMinimize = nullptr;
    Application().OnRestore = nullptr;
}

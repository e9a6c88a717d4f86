// The yardstick of the footprint benchmark: the least a Win32 program with a hidden main window
// does, with the same clock-calibration pauses before its window as Keldrami and a 3-s timer.
// Built with KELDRAMI_MINIMAL_CONTROLS (minimal_controls.exe), under Keldrami's manifest, it also
// makes the standard controls of Keldrami's main window when first shown: the least a window with
// common controls 6 keeps after it was shown and hidden again.
#include <windows.h>

namespace {

constexpr UINT_PTR TickTimer = 1;

#ifdef KELDRAMI_MINIMAL_CONTROLS
constexpr wchar_t ClassName[] = L"KeldramiMinimalControls";

HWND AddControl(HWND window, const wchar_t* className, DWORD style, int top)
{
    static HFONT font = CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    const HWND control = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 8, top, 300, 40, window,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// Two lists, two drop-down lists, two read-only fields and four memos, as the main window's body.
void AddControls(HWND window)
{
    int top = 0;
    for (int list = 0; list < 2; ++list) {
        const HWND box = AddControl(window, L"LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, top += 44);
        for (int row = 0; row < 20; ++row)
            SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"example.com    0:12:00"));
    }
    for (int combo = 0; combo < 2; ++combo) {
        const HWND box = AddControl(window, L"COMBOBOX", CBS_DROPDOWNLIST, top += 44);
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Today"));
        SendMessageW(box, CB_SETCURSEL, 0, 0);
    }
    for (int field = 0; field < 2; ++field)
        SetWindowTextW(AddControl(window, L"EDIT", ES_READONLY | WS_BORDER, top += 44), L"01:30");
    for (int memo = 0; memo < 4; ++memo)
        SetWindowTextW(AddControl(window, L"EDIT", ES_MULTILINE | WS_VSCROLL | WS_BORDER, top += 44),
                       L"Time to take a break.");
}
#else
constexpr wchar_t ClassName[] = L"KeldramiMinimalWindow";
#endif

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        return 0;
#ifdef KELDRAMI_MINIMAL_CONTROLS
    case WM_SHOWWINDOW:
        if (wParam && !GetWindow(window, GW_CHILD))
            AddControls(window);
        return 0;
#endif
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    for (int pause = 0; pause < 9; ++pause)
        Sleep(10);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ClassName;
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Minimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                        CW_USEDEFAULT, 400, 300, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    SetTimer(window, TickTimer, 3000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

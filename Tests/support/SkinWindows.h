#pragma once
// Helpers of the skinned-window tests: a program folder and data folder of the test's own, the
// appearance a test starts from, message pumping, screen pixels and a script that acts on a window
// while it is shown modally.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/PathText.h"
#include "platform/FileSystem_win.h"
#include "platform/ProgramPaths.h"
#include "platform/ScopedHandle_win.h"
#include "skin/ProgramAppearance.h"
#include "support/TempDir.h"

namespace skintest {

// Program paths under one temporary folder for the whole test run, so the appearance values go
// to a local state file of the test's own; the program's appearance made from it as at load.
inline const TTempDir& TestFolders()
{
    static TTempDir folder;
    static TWin32FileSystem fileSystem;
    static const bool initialised = [] {
        std::filesystem::create_directories(folder.Path() / "program");
        InitializeProgramPaths(fileSystem, folder.File("program\\Keldrami.exe"), folder.File("appdata"));
        CreateProgramAppearance(LocalStateFile, DriveReadyFileExists);
        return true;
    }();
    (void)initialised;
    return folder;
}

// The files the windows are given, in the test folders.
inline TProgramFiles TestProgramFiles()
{
    TestFolders();
    return ProgramFiles();
}

// The appearance of a program that has never been set up, except for the values a test names.
inline void ResetAppearance(int transparency = 10)
{
    TestFolders();
    TAppearance& appearance = Appearance();
    appearance.SetColor(0);
    appearance.SetTextColor(0xFFFFFF);
    appearance.SetTransparency(transparency);
    appearance.SetImage("");
    appearance.SetView(TMainView::Lite);
}

// Handles every message waiting for this thread.
inline void PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Handles this thread's messages, a modal loop's too, until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 5000)
{
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

// A pixel as the screen shows it.
inline COLORREF ScreenPixel(int x, int y)
{
    const HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return color;
}

// A pixel of a window's client area as the screen shows it.
inline COLORREF ClientPixel(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    return ScreenPixel(point.x, point.y);
}

// How many pixels of the rectangle of a window's client area have the colour, as the screen shows
// them. The rectangle is copied off the screen at once: under Wine each pixel read alone asks the
// display, and a few thousand of them took seconds.
inline int PixelsOfColor(HWND window, const RECT& area, COLORREF color)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return 0;
    POINT origin{area.left, area.top};
    ClientToScreen(window, &origin);
    const TWindowDc screen(nullptr);
    const TScopedMemoryDc copy(CreateCompatibleDC(screen.Get()));
    const TScopedBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    {
        const TSelectObject selection(copy.Get(), bitmap.Get());
        BitBlt(copy.Get(), 0, 0, width, height, screen.Get(), origin.x, origin.y, SRCCOPY);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (GetDIBits(copy.Get(), bitmap.Get(), 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) != height)
        return -1;
    int count = 0;
    for (const RGBQUAD& pixel : pixels)
        count += RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue) == color;
    return count;
}

inline LPARAM PointParam(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// Brings the window in front once the front has settled after the windows an earlier test closed:
// under Wine the X server's word on them comes a moment later and can take the front away again.
inline bool BringToFront(HWND window)
{
    PumpUntil([] { return false; }, 300);
    SetForegroundWindow(window);
    return PumpUntil([&] { return GetForegroundWindow() == window; });
}

inline void PressKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// Characters as a keyboard's keys give them; a modal loop handles them in their turn.
inline void PostChars(HWND window, const std::wstring& chars)
{
    for (const wchar_t c : chars)
        PostMessageW(window, WM_CHAR, c, 1);
}

// Keys pressed and released as the keyboard would, in order; modifiers go down first and up last.
inline void TypeKeys(std::initializer_list<WORD> modifiers, WORD key)
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD virtualKey, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = flags | (virtualKey == VK_DELETE || virtualKey == VK_INSERT ? KEYEVENTF_EXTENDEDKEY : 0);
        inputs.push_back(input);
    };
    for (WORD modifier : modifiers)
        add(modifier, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        add(*it, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A mouse click at a point of the window's client area, as the system delivers one.
inline void Click(HWND window, int x, int y)
{
    PostMessageW(window, WM_MOUSEMOVE, 0, PointParam(x, y));
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(x, y));
    PostMessageW(window, WM_LBUTTONUP, 0, PointParam(x, y));
}

// Steps run one by one while a window is shown modally on this thread: each step runs at a timer
// tick, and a timer tick comes only after the messages posted before it were handled. When the
// steps do not end the modal loop within ten seconds, every visible window of the thread is sent
// WM_CLOSE and TimedOut says so. Steps wait while `ready` says no: a pop-up menu's loop may run
// timers before its window shows.
class TModalScript {
public:
    explicit TModalScript(std::vector<std::function<void()>> steps, std::function<bool()> ready = nullptr)
        : FSteps(std::move(steps)), FReady(std::move(ready))
    {
        Current() = this;
        FStepTimer = SetTimer(nullptr, 0, 10, StepProc);
        FWatchdog = SetTimer(nullptr, 0, 10000, WatchdogProc);
    }
    ~TModalScript()
    {
        KillTimer(nullptr, FStepTimer);
        KillTimer(nullptr, FWatchdog);
        Current() = nullptr;
    }
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;

    bool TimedOut() const { return FTimedOut; }
    bool Finished() const { return FNext == FSteps.size(); }

private:
    static TModalScript*& Current()
    {
        static TModalScript* current = nullptr;
        return current;
    }
    static void CALLBACK StepProc(HWND, UINT, UINT_PTR, DWORD)
    {
        TModalScript* script = Current();
        if (!script || script->FNext >= script->FSteps.size() || (script->FReady && !script->FReady()))
            return;
        // The step may start a nested modal loop; the index moves on first.
        script->FSteps[script->FNext++]();
    }
    static void CALLBACK WatchdogProc(HWND, UINT, UINT_PTR, DWORD)
    {
        if (TModalScript* script = Current())
            script->FTimedOut = true;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) -> BOOL {
                if (IsWindowVisible(window))
                    PostMessageW(window, WM_CLOSE, 0, 0);
                return TRUE;
            },
            0);
    }

    std::vector<std::function<void()>> FSteps;
    std::function<bool()> FReady;
    size_t FNext = 0;
    UINT_PTR FStepTimer = 0, FWatchdog = 0;
    bool FTimedOut = false;
};

// The visible skinned windows of this thread, newest first.
inline std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            if (IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Writes a 24-bit BMP file whose pixel (x, y) is colorAt(x, y).
inline void WriteBmp(const std::string& path, int width, int height, const std::function<COLORREF(int, int)>& colorAt)
{
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // bottom-up, as BMP files usually are
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::vector<std::uint8_t> rows(static_cast<size_t>(stride * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF color = colorAt(x, y);
            std::uint8_t* pixel = &rows[static_cast<size_t>((height - 1 - y) * stride + x * 3)];
            pixel[0] = GetBValue(color);
            pixel[1] = GetGValue(color);
            pixel[2] = GetRValue(color);
        }
    }
    std::ofstream out(Utf8Path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
}

// Pictures written into a folder for one test and removed again at its end, so that the program's
// Skins folder is as the next test expects it.
class TTestPictures {
public:
    explicit TTestPictures(std::string folder) : FFolder(std::move(folder))
    {
        std::filesystem::create_directories(Utf8Path(FFolder));
    }
    ~TTestPictures()
    {
        for (const std::string& file : FFiles) {
            std::error_code ignored;
            std::filesystem::remove(Utf8Path(file), ignored);
        }
    }
    TTestPictures(const TTestPictures&) = delete;
    TTestPictures& operator=(const TTestPictures&) = delete;

    // A picture of one colour; its path.
    std::string Add(const std::string& fileName, int size, COLORREF color)
    {
        const std::string path = FFolder + fileName;
        WriteBmp(path, size, size, [color](int, int) { return color; });
        FFiles.push_back(path);
        return path;
    }

private:
    std::string FFolder;
    std::vector<std::string> FFiles;
};

// What the window's client area tells assistive technology of each child element: name, role,
// state and place on the screen; read from another process as well as from this one.
struct TAccessibleElement {
    LONG Id = 0;
    std::wstring Name;
    long Role = 0;
    long State = 0;
    RECT Location{};
};

// The window's client area as assistive technology reaches it; null when it answers nothing.
inline TComPtr<IAccessible> ClientAccessible(HWND window)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TComPtr<IAccessible> accessible;
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               ReceiveObject(accessible));
    return accessible;
}

inline std::vector<TAccessibleElement> AccessibleElements(HWND window)
{
    std::vector<TAccessibleElement> elements;
    const TComPtr<IAccessible> accessible = ClientAccessible(window);
    if (!accessible)
        return elements;
    LONG count = 0;
    accessible->get_accChildCount(&count);
    for (LONG i = 1; i <= count; ++i) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = i;
        TAccessibleElement element;
        element.Id = i;
        TScopedBstr name;
        if (SUCCEEDED(accessible->get_accName(child, name.Receive())) && name)
            element.Name = name.Get();
        VARIANT role{};
        if (SUCCEEDED(accessible->get_accRole(child, &role)) && role.vt == VT_I4)
            element.Role = role.lVal;
        VARIANT state{};
        if (SUCCEEDED(accessible->get_accState(child, &state)) && state.vt == VT_I4)
            element.State = state.lVal;
        LONG left = 0, top = 0, width = 0, height = 0;
        if (SUCCEEDED(accessible->accLocation(&left, &top, &width, &height, child)))
            element.Location = {left, top, left + width, top + height};
        elements.push_back(element);
    }
    return elements;
}

// The child the window's client area says has the keyboard focus: CHILDID_SELF for the window
// itself, -1 when the focus is elsewhere.
inline LONG AccessibleFocus(HWND window)
{
    const TComPtr<IAccessible> accessible = ClientAccessible(window);
    if (!accessible)
        return -1;
    VARIANT focus{};
    return accessible->get_accFocus(&focus) == S_OK && focus.vt == VT_I4 ? focus.lVal : -1;
}

// The child at the screen point, as a screen reader finds what lies under the mouse; -1 for none.
inline LONG AccessibleAt(HWND window, POINT screen)
{
    const TComPtr<IAccessible> accessible = ClientAccessible(window);
    if (!accessible)
        return -1;
    VARIANT child{};
    return accessible->accHitTest(screen.x, screen.y, &child) == S_OK && child.vt == VT_I4 ? child.lVal : -1;
}

inline std::vector<std::wstring> AccessibleNames(HWND window)
{
    std::vector<std::wstring> names;
    for (const TAccessibleElement& element : AccessibleElements(window))
        names.push_back(element.Name);
    return names;
}

}  // namespace skintest

#include "skin/BaseFRM.h"

#include <commctrl.h>
#include <windowsx.h>
#include <oleacc.h>

#include <algorithm>

#include "core/CallbackGuard.h"
#include "core/Errors.h"
#include "platform/OSError_win.h"
#include "platform/WebBrowser_win.h"
#include "platform/WinText.h"
#include "skin/BackgroundImage_win.h"
#include "skin/MaskEdit_win.h"
#include "skin/Opacity.h"
#include "skin/ProgramAppearance.h"
#include "skin/SkinAccessible_win.h"
#include "skin/SkinArt.h"
#include "skin/TimeLimitEntry.h"
#include "skin/WarningFRM.h"

namespace {

const wchar_t* const SkinnedWindowClass = L"KeldramiSkinnedWindow";
constexpr int HeaderHeight = 40;
constexpr int CornerEllipse = 20;
constexpr int ComboArrowWidth = 26;
constexpr int ComboDropDownRows = 20;
const TFont ChildWindowFont{L"Arial", 14, false, false};
const TFont CaptionFont{L"Arial", 14, true, false};
const TFont ButtonFont{L"Arial", 13, true, false};

// Window procedures running on this thread, and windows freed once none runs any more: a window
// closed from inside one of its own handlers must outlive that handler.
thread_local int procedureDepth = 0;
thread_local std::vector<TfrmBase*> closedFreeOnClose;

std::wstring ClassNameOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool IsComboBox(HWND window)
{
    return lstrcmpiW(ClassNameOf(window).c_str(), L"ComboBox") == 0;
}

// The parent of a combo box that shows all of it but its own arrow. A window region on the combo
// box would do the same on Windows, but Wine ignores regions of child windows when painting.
// Notifications meant for the window pass through.
LRESULT CALLBACK ComboClipProc(HWND clip, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        return SendMessageW(GetParent(clip), message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    }
    return DefWindowProcW(clip, message, wParam, lParam);
}

ATOM ComboClipClass()
{
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ComboClipProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KeldramiComboClip";
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

std::string WindowText(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return Narrow(text.data(), length);
}

RECT WorkArea()
{
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// BeginPaint and EndPaint as a pair, also when painting fails.
class TPaintScope {
public:
    explicit TPaintScope(HWND window) : FWindow(window), FDc(BeginPaint(window, &FPaint)) {}
    ~TPaintScope() { EndPaint(FWindow, &FPaint); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;
    HDC Dc() const { return FDc; }
    const RECT& Area() const { return FPaint.rcPaint; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint{};
    HDC FDc;
};

// Disables every other enabled, visible window of the thread and the owner, and enables exactly
// those again however the modal loop ends.
class TDisabledWindows {
public:
    TDisabledWindows(HWND modal, HWND owner) : FModal(modal)
    {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM self) -> BOOL {
                reinterpret_cast<TDisabledWindows*>(self)->Disable(window, false);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        if (owner)
            Disable(owner, true);
    }
    ~TDisabledWindows() { Restore(); }
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

    void Restore()
    {
        for (HWND window : FDisabled) {
            if (IsWindow(window))
                EnableWindow(window, TRUE);
        }
        FDisabled.clear();
    }

private:
    void Disable(HWND window, bool evenHidden)
    {
        if (window == FModal || !IsWindowEnabled(window) || (!evenHidden && !IsWindowVisible(window)))
            return;
        EnableWindow(window, FALSE);
        FDisabled.push_back(window);
    }

    HWND FModal;
    std::vector<HWND> FDisabled;
};

}  // namespace

void TTabSheet::Adopt(TGraphicControl& control)
{
    control.FSheet = this;
    FOwner.FKeyboard.MoveToEnd(control);
    FOwner.Invalidate();
}

void TTabSheet::Adopt(HWND window)
{
    FWindows.push_back({window, (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0});
    FOwner.FKeyboard.MoveToEnd(window);
    if (!FShown)
        ShowWindow(window, SW_HIDE);
}

ATOM TfrmBase::WindowClass()
{
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = StaticWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, SkinArt::ProgramIcon);
        windowClass.lpszClassName = SkinnedWindowClass;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

TfrmBase::TfrmBase(HWND owner, const std::string& caption, int clientWidth, int clientHeight)
    : FOwner(owner), FColor(static_cast<COLORREF>(Appearance().Color()))
{
    const RECT work = WorkArea();
    const int left = work.left + (work.right - work.left - clientWidth) / 2;
    const int top = work.top + (work.bottom - work.top - clientHeight) / 2;
    // No border and no caption bar: the skin draws the whole window.
    CreateWindowExW(0, MAKEINTATOM(WindowClass()), Widen(caption).c_str(), WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                    left, top, clientWidth, clientHeight, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (!FHandle)
        RaiseLastOSError();

    pnlHeader = &Add<TImagePanel>(ResourcePicture(SkinArt::Header));
    pnlHeader->SetSides(SkinArt::HeaderSideWidth, SkinArt::HeaderSideHeight);
    pnlHeader->SetBounds(0, 0, clientWidth, HeaderHeight);
    pnlHeader->SetAlign(TAlign::Top);
    pnlBody = &Add<TImagePanel>(ResourcePicture(SkinArt::Body));
    pnlBody->SetAlign(TAlign::Client);
    imgIcon = &Add<TImage>(ResourcePicture(SkinArt::Icon16));
    imgIcon->SetBounds(14, (HeaderHeight - 16) / 2, 16, 16);
    lblCaption = &AddLabel(caption, 38, 0, clientWidth - 52, HeaderHeight);
    lblCaption->SetFont(CaptionFont);
    lblCaption->SetVerticalCenter(true);
    ApplyOpacity(Appearance().Transparency());
}

TfrmBase::~TfrmBase()
{
    // The handlers may belong to a derived window that is already gone; the child windows still
    // send notifications while they are destroyed.
    FChildren.clear();
    FOwnerDraw.Clear();
    if (FHandle)
        DestroyWindow(FHandle);
}

TfrmBase* TfrmBase::FromHandle(HWND window)
{
    if (!window || GetClassLongPtrW(window, GCW_ATOM) != WindowClass())
        return nullptr;
    return reinterpret_cast<TfrmBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK TfrmBase::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TfrmBase* form = nullptr;
    if (message == WM_NCCREATE) {
        form = static_cast<TfrmBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->FHandle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    } else {
        form = reinterpret_cast<TfrmBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);

    ++procedureDepth;
    LRESULT result = 0;
    GuardWindowEvent([&] { result = form->WindowProc(message, wParam, lParam); });
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->WindowDestroyed();
        if (form->FFreeOnClose)
            closedFreeOnClose.push_back(form);
    }
    if (--procedureDepth == 0 && !closedFreeOnClose.empty()) {
        const std::vector<TfrmBase*> closed = std::move(closedFreeOnClose);
        closedFreeOnClose.clear();
        for (TfrmBase* freed : closed)
            delete freed;
    }
    return result;
}

LRESULT TfrmBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // The paint covers every pixel; erasing first would only flicker.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_PRINTCLIENT:
        if (EnsureOffscreen()) {
            if (FFullPaintPending)
                RenderOffscreen();
            BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, FOffscreenSize.cx, FOffscreenSize.cy, FOffscreenDc.Get(), 0, 0,
                   SRCCOPY);
        }
        return 0;
    case WM_SIZE:
        Realign();
        ApplyWindowShape();
        Invalidate();
        return 0;
    case WM_GETMINMAXINFO:
        if (FMinimumSize.cx > 0 || FMinimumSize.cy > 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {FMinimumSize.cx, FMinimumSize.cy};
        }
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        MouseMessage(message, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSELEAVE:
        FTrackingLeave = false;
        if (!FPressed)
            SetHover(nullptr);
        return 0;
    case WM_CAPTURECHANGED:
        FPressed = nullptr;
        FDragging = false;
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == FHandle && LOWORD(lParam) == HTCLIENT && SetCursorForPoint())
            return TRUE;
        break;
    case WM_COMMAND:
        if (lParam) {
            const HWND control = reinterpret_cast<HWND>(lParam);
            for (const TChildWindow& child : FChildren) {
                if (child.Window == control && child.OnCommand) {
                    child.OnCommand(HIWORD(wParam));
                    return 0;
                }
            }
        }
        break;
    case WM_CLOSE:
        Close(TModalResult::Cancel);
        return 0;
    // Rows of the owner-drawn list and combo boxes.
    case WM_MEASUREITEM:
        if (FOwnerDraw.Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_DRAWITEM:
        if (FOwnerDraw.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    // A focused windowless control shows its focus mark while the window holds the keyboard focus.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        FKeyboard.WindowFocusChanged(message == WM_SETFOCUS);
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
            if (!FAccessible)
                FAccessible.Reset(new TSkinAccessible(*this));
            return LresultFromObject(__uuidof(IAccessible), wParam, FAccessible.Get());
        }
        break;
    case WM_DESTROY:
        ReleaseOffscreen();
        break;
    }
    return DefWindowProcW(FHandle, message, wParam, lParam);
}

void TfrmBase::WindowDestroyed()
{
    FHandle = nullptr;
    FHover = FPressed = nullptr;
    FDragging = false;
    if (FAccessible) {
        FAccessible->Disconnect();
        FAccessible.Reset();
    }
    if (FInModalLoop && FModalResult == TModalResult::None)
        FModalResult = TModalResult::Cancel;
}

std::string TfrmBase::Caption() const
{
    return FHandle ? WindowText(FHandle) : lblCaption->Caption();
}

void TfrmBase::SetCaption(const std::string& caption)
{
    SetWindowTextW(FHandle, Widen(caption).c_str());
    lblCaption->SetCaption(caption);
}

int TfrmBase::ClientWidth() const
{
    RECT client{};
    GetClientRect(FHandle, &client);
    return client.right;
}

int TfrmBase::ClientHeight() const
{
    RECT client{};
    GetClientRect(FHandle, &client);
    return client.bottom;
}

void TfrmBase::SetClientSize(int width, int height)
{
    RECT bounds{0, 0, width, height};
    AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_EXSTYLE)));
    SetWindowPos(FHandle, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmBase::SetMinimumSize(int width, int height)
{
    FMinimumSize = {width, height};
}

TLabel& TfrmBase::AddLabel(const std::string& caption, int left, int top, int width, int height)
{
    TLabel& label = Add<TLabel>(caption);
    label.SetBounds(left, top, width, height);
    return label;
}

TImageButton& TfrmBase::AddButton(const std::string& caption, int left, int top, int width, int height,
                                  std::function<void()> onClick)
{
    TImageButton& button = Add<TImageButton>(caption);
    button.SetBackgrounds(ResourcePicture(SkinArt::Button), ResourcePicture(SkinArt::ButtonHover),
                          ResourcePicture(SkinArt::ButtonPressed));
    button.SetSides(SkinArt::ButtonSide, SkinArt::ButtonSide);
    button.SetFont(ButtonFont);
    button.SetBounds(left, top, width, height);
    button.OnClick = std::move(onClick);
    return button;
}

HWND TfrmBase::AddChildWindow(const wchar_t* className, DWORD style, int left, int top, int width, int height,
                              std::function<void(WORD notifyCode)> onCommand)
{
    const int id = FNextChildId++;
    const HWND child = CreateWindowExW(0, className, L"", style | WS_CHILD, left, top, width, height, FHandle,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                       nullptr);
    if (!child)
        RaiseLastOSError();
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(SharedFont(ChildWindowFont)), FALSE);
    FChildren.push_back({child, std::move(onCommand)});
    FKeyboard.Append(child);
    return child;
}

HWND TfrmBase::AddComboBox(int left, int top, int width, int height, const std::vector<std::string>& items,
                           std::function<void()> onChange, TTabSheet* sheet, std::optional<TOwnerDraw> drawing)
{
    // The clip window goes again if its combo box cannot be made.
    TScopedWindow newClip(CreateWindowExW(WS_EX_CONTROLPARENT, MAKEINTATOM(ComboClipClass()), L"",
                                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, left, top, width, height, FHandle,
                                          nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!newClip)
        RaiseLastOSError();
    const int id = FNextChildId++;
    // An owner-drawn combo box measures its rows while it is being made.
    std::optional<TOwnerDrawRouter::TRegistration> registration;
    if (drawing)
        registration.emplace(FOwnerDraw, id, std::move(*drawing));
    const DWORD ownerDrawn = drawing ? CBS_OWNERDRAWFIXED | CBS_HASSTRINGS : 0;
    const HWND combo = CreateWindowExW(0, L"COMBOBOX", L"",
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | ownerDrawn,
                                       0, 0, width, height, newClip.Get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
    if (!combo)
        RaiseLastOSError();
    // From here the window holds the clip like its other child windows.
    const HWND clip = newClip.Release();
    if (registration)
        registration->Keep();
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(SharedFont(ChildWindowFont)), FALSE);
    FChildren.push_back({combo, [onChange = std::move(onChange)](WORD code) {
                             if (code == CBN_SELCHANGE && onChange)
                                 onChange();
                         }});
    FKeyboard.Append(combo);
    for (const std::string& item : items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));

    // The closed box takes the given height (the field height is what can be set, so it is
    // corrected until the whole box fits); the open list shows up to 20 items.
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT closed{};
        GetWindowRect(combo, &closed);
        const int difference = height - (closed.bottom - closed.top);
        if (difference == 0)
            break;
        const LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + difference);
    }
    const int itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(combo, nullptr, 0, 0, width, height + ComboDropDownRows * itemHeight + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(combo, CB_SETMINVISIBLE, ComboDropDownRows, 0);

    TImageButton& arrow = Add<TImageButton>();
    // Tab reaches the combo box itself.
    arrow.SetTabStop(false);
    arrow.SetBackgrounds(ResourcePicture(SkinArt::ComboArrow), ResourcePicture(SkinArt::ComboArrowHover),
                         ResourcePicture(SkinArt::ComboArrowPressed));
    arrow.SetSides(SkinArt::ComboArrowSide, SkinArt::ComboArrowSide);
    arrow.SetBounds(left + width - ComboArrowWidth, top, ComboArrowWidth, height);
    arrow.OnClick = [combo] {
        SetFocus(combo);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    };
    if (sheet) {
        sheet->Adopt(clip);
        sheet->Adopt(arrow);
    }
    ApplyWindowShape();
    return combo;
}

TTabSheet& TfrmBase::AddSheet()
{
    FSheets.push_back(std::make_unique<TTabSheet>(*this));
    return *FSheets.back();
}

void TfrmBase::Show()
{
    ApplyWindowShape();
    ShowWindow(FHandle, SW_SHOW);
    SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(FHandle);
    UpdateWindow(FHandle);
}

TModalResult TfrmBase::ShowModal()
{
    Require(FHandle && !FInModalLoop && !FFreeOnClose, "BaseFRM", "ShowModal on a window not yet shown modally");
    const HWND window = FHandle;
    TDisabledWindows disabled(window, FOwner);
    FInModalLoop = true;
    FModalResult = TModalResult::None;
    Show();
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    FocusFirstChild(children);

    MSG message;
    while (FModalResult == TModalResult::None && IsWindow(window)) {
        const BOOL received = GetMessageW(&message, nullptr, 0, 0);
        if (received <= 0) {
            // The program is ending: the outer loop must see WM_QUIT too.
            PostQuitMessage(received == 0 ? static_cast<int>(message.wParam) : 1);
            FModalResult = TModalResult::Quit;
            break;
        }
        if (IsShortCut(message))
            continue;
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    const TModalResult result = FModalResult == TModalResult::None ? TModalResult::Cancel : FModalResult;
    FInModalLoop = false;
    // The other windows come back before this one goes, so activation returns to them.
    disabled.Restore();
    if (FHandle)
        DestroyWindow(FHandle);
    return result;
}

void TfrmBase::SetDialogKeys(TModalResult enter, TModalResult escape)
{
    FEnterResult = enter;
    FEscapeResult = escape;
}

bool TfrmBase::OnEnter()
{
    return CloseWithKey(FEnterResult);
}

bool TfrmBase::OnEscape()
{
    return CloseWithKey(FEscapeResult);
}

bool TfrmBase::CloseWithKey(TModalResult result)
{
    if (result == TModalResult::None)
        return false;
    Close(result);
    return true;
}

void TfrmBase::Close(TModalResult result)
{
    if (FInModalLoop) {
        FModalResult = result == TModalResult::None ? TModalResult::Cancel : result;
        PostMessageW(FHandle, WM_NULL, 0, 0);
        return;
    }
    // Last: a window that frees itself on close may be gone after this.
    if (FHandle)
        DestroyWindow(FHandle);
}

void TfrmBase::SetColor(COLORREF color)
{
    FColor = color;
    Invalidate();
}

void TfrmBase::ApplyTextColor(COLORREF color)
{
    for (const auto& control : FControls) {
        if (auto* label = dynamic_cast<TLabel*>(control.get()); label && label->Color() != FontColor)
            label->SetColor(color);
    }
    Invalidate();
}

void TfrmBase::ApplyOpacity(int transparencyPercent)
{
    const TOpacity opacity = OpacityFromTransparency(transparencyPercent);
    const LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_EXSTYLE);
    if (opacity.Blended) {
        SetWindowLongPtrW(FHandle, GWL_EXSTYLE, style | WS_EX_LAYERED);
        SetLayeredWindowAttributes(FHandle, 0, opacity.Alpha, LWA_ALPHA);
    } else if (style & WS_EX_LAYERED) {
        SetWindowLongPtrW(FHandle, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
        RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void TfrmBase::ApplyWindowShape()
{
    RECT client{};
    GetClientRect(FHandle, &client);
    // The system owns a region once it is set.
    SetWindowRgn(FHandle, CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, CornerEllipse, CornerEllipse),
                 IsWindowVisible(FHandle));
    // Each combo box shows all but its 26 rightmost pixels, whatever size it was given since.
    for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const HWND combo = GetWindow(child, GW_CHILD);
        if (GetClassLongPtrW(child, GCW_ATOM) != ComboClipClass() || !combo)
            continue;
        RECT box{};
        GetWindowRect(combo, &box);
        SetWindowPos(child, nullptr, 0, 0, std::max<LONG>(0, box.right - box.left - ComboArrowWidth),
                     box.bottom - box.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TfrmBase::Invalidate()
{
    FFullPaintPending = true;
    if (FHandle)
        InvalidateRect(FHandle, nullptr, FALSE);
}

void TfrmBase::RepaintControl(TGraphicControl& control)
{
    if (!FHandle)
        return;
    if (!FFullPaintPending && FOffscreenDc && control.Showing() && control.PaintAlone(FOffscreenDc.Get()))
        InvalidateRect(FHandle, &control.BoundsRect(), FALSE);
    else
        Invalidate();
}

bool TfrmBase::EnsureOffscreen()
{
    RECT client{};
    GetClientRect(FHandle, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return false;
    if (FOffscreenDc && FOffscreenSize.cx == client.right && FOffscreenSize.cy == client.bottom)
        return true;
    ReleaseOffscreen();
    FOffscreen = CreateDibSection(client.right, client.bottom);
    FOffscreenDc.Reset(CreateCompatibleDC(nullptr));
    if (!FOffscreen || !FOffscreenDc) {
        ReleaseOffscreen();
        return false;
    }
    FOffscreenPrevious = SelectObject(FOffscreenDc.Get(), FOffscreen.Get());
    FOffscreenSize = {client.right, client.bottom};
    FFullPaintPending = true;
    return true;
}

void TfrmBase::ReleaseOffscreen()
{
    if (FOffscreenDc && FOffscreenPrevious)
        SelectObject(FOffscreenDc.Get(), FOffscreenPrevious);
    FOffscreenPrevious = nullptr;
    FOffscreenDc.Reset();
    FOffscreen.Reset();
    FOffscreenSize = {0, 0};
    FFullPaintPending = true;
}

void TfrmBase::RenderOffscreen()
{
    const HDC dc = FOffscreenDc.Get();
    FillSolid(dc, RECT{0, 0, FOffscreenSize.cx, FOffscreenSize.cy}, FColor);
    if (const TPicture* picture = BackgroundImage())
        TilePicture(dc, *picture, FOffscreenSize.cx, FOffscreenSize.cy);
    for (const auto& control : FControls) {
        if (control->Showing())
            control->Paint(dc);
    }
    FFullPaintPending = false;
}

void TfrmBase::Paint()
{
    TPaintScope paint(FHandle);
    if (!EnsureOffscreen())
        return;
    if (FFullPaintPending)
        RenderOffscreen();
    const RECT& area = paint.Area();
    BitBlt(paint.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, FOffscreenDc.Get(),
           area.left, area.top, SRCCOPY);
}

void TfrmBase::Realign()
{
    const int width = ClientWidth(), height = ClientHeight();
    int top = 0;
    for (const auto& control : FControls) {
        if (control->Sheet() == nullptr && control->Align() == TAlign::Top) {
            control->SetBounds(0, top, width, control->Height());
            top += control->Height();
        }
    }
    for (const auto& control : FControls) {
        if (control->Sheet() == nullptr && control->Align() == TAlign::Client)
            control->SetBounds(0, top, width, std::max(0, height - top));
    }
}

TGraphicControl* TfrmBase::ControlAt(POINT point) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TGraphicControl& control = **it;
        if (control.Showing() && control.Enabled() && PtInRect(&control.BoundsRect(), point))
            return &control;
    }
    return nullptr;
}

void TfrmBase::SetHover(TGraphicControl* control)
{
    if (control == FHover)
        return;
    TGraphicControl* left = std::exchange(FHover, control);
    if (left)
        left->MouseLeave();
}

void TfrmBase::MouseMessage(UINT message, WPARAM keys, POINT point)
{
    switch (message) {
    case WM_MOUSEMOVE:
        if (!FTrackingLeave) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, FHandle, 0};
            FTrackingLeave = TrackMouseEvent(&track);
        }
        if (FPressed) {
            // The pressed control keeps the mouse until the button is released.
            FPressed->MouseMove(point, keys);
        } else {
            TGraphicControl* hit = ControlAt(point);
            SetHover(hit);
            if (hit)
                hit->MouseMove(point, keys);
        }
        if (FDragging)
            DragTo(point, keys);
        break;
    case WM_LBUTTONDOWN: {
        TGraphicControl* hit = ControlAt(point);
        SetCapture(FHandle);
        FPressed = hit;
        SetHover(hit);
        if (!hit)
            break;
        const bool header = hit == pnlHeader || hit == lblCaption;
        if (header && !IsIconic(FHandle) && !IsZoomed(FHandle)) {
            FDragging = true;
            FDragStart = point;
        }
        hit->MouseDown(point);
        break;
    }
    case WM_LBUTTONUP: {
        TGraphicControl* pressed = std::exchange(FPressed, nullptr);
        FDragging = false;
        if (GetCapture() == FHandle)
            ReleaseCapture();
        if (!pressed)
            break;
        pressed->MouseUp(point);
        // Last: a click may close the window.
        if (pressed->Showing() && pressed->Enabled() && PtInRect(&pressed->BoundsRect(), point))
            pressed->Click();
        break;
    }
    }
}

bool TfrmBase::CanMoveTo(int, int)
{
    return true;
}

void TfrmBase::DragTo(POINT point, WPARAM keys)
{
    if (!(keys & MK_LBUTTON) || IsIconic(FHandle) || IsZoomed(FHandle) || FSlideState != 0)
        return;
    POINT screen = point;
    ClientToScreen(FHandle, &screen);
    int left = screen.x - FDragStart.x, top = screen.y - FDragStart.y;
    if (!CanMoveTo(left, top))
        return;
    RECT bounds{};
    GetWindowRect(FHandle, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const RECT work = WorkArea();
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (top + height > work.bottom - work.top)
        top = work.bottom - work.top - height;
    if (left + width > work.right - work.left)
        left = work.right - work.left - width;
    SetWindowPos(FHandle, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TfrmBase::SetCursorForPoint()
{
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(FHandle, &point);
    const TGraphicControl* control = FPressed ? FPressed : ControlAt(point);
    const HCURSOR cursor = control ? control->Cursor() : nullptr;
    if (!cursor)
        return false;
    SetCursor(cursor);
    return true;
}

void TfrmBase::FocusFirstChild(const std::vector<HWND>& windows)
{
    for (HWND window : windows) {
        // A combo box's clip holds the combo box that takes the focus.
        const HWND target =
            GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT ? GetWindow(window, GW_CHILD) : window;
        if (target && (GetWindowLongPtrW(target, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(target) &&
            IsWindowEnabled(target)) {
            SetFocus(target);
            return;
        }
    }
    SetFocus(FHandle);
}

bool TfrmBase::DroppedComboBox() const
{
    return std::any_of(FChildren.begin(), FChildren.end(), [](const TChildWindow& child) {
        return IsComboBox(child.Window) && SendMessageW(child.Window, CB_GETDROPPEDSTATE, 0, 0);
    });
}

bool TfrmBase::IsShortCut(const MSG& message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    TfrmBase* form = FromHandle(root);
    if (!form || !IsWindowEnabled(root))
        return false;
    // Tab moves the focus; a focused windowless button takes Space and Enter before the window does.
    bool taken = false;
    if (!GuardWindowEvent([&] { taken = form->FKeyboard.KeyDown(message); }) || taken)
        return true;
    if (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE)
        return false;
    // An open drop-down list takes Enter and Esc itself, to close; a memo takes Enter for a new line.
    if (form->DroppedComboBox() || (message.wParam == VK_RETURN && TypesNewLine(message.hwnd)))
        return false;
    const bool ran = GuardWindowEvent([&] { taken = message.wParam == VK_RETURN ? form->OnEnter() : form->OnEscape(); });
    return taken || !ran;
}

void TfrmBase::ShowMessage(HWND owner, const std::string& text, const std::string& caption)
{
    TfrmWarning warning(owner);
    warning.Execute(text, caption);
}

void TfrmBase::OpenWebPage(const std::string& url)
{
    WebBrowser().OpenPage(url);
}

void TfrmBase::PadListBox(HWND listBox)
{
    const int itemHeight = static_cast<int>(SendMessageW(listBox, LB_GETITEMHEIGHT, 0, 0));
    if (itemHeight <= 0)
        return;
    RECT bounds{};
    GetWindowRect(listBox, &bounds);
    const int rows = (bounds.bottom - bounds.top - 2) / itemHeight;
    const int count = static_cast<int>(SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    int filled = 0;
    for (int i = 0; i < count; ++i) {
        if (SendMessageW(listBox, LB_GETTEXTLEN, i, 0) > 0)
            ++filled;
    }
    for (int i = filled; i < rows; ++i)
        SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
}

bool TfrmBase::CheckTimeLimit(HWND field)
{
    const std::optional<std::string> problem = TimeLimitEntryProblem(FieldValue(field));
    if (!problem)
        return true;
    ShowMessage(FHandle, *problem, PleaseNoteCaption);
    SetFocus(field);
    return false;
}

void TfrmBase::EnterPage(TTabSheet& sheet)
{
    sheet.FShown = true;
    FKeyboard.Focus(nullptr);
    SetFocus(FHandle);
    // The page's windows come first in the tab order, in the page's own order.
    HWND previous = HWND_TOP;
    std::vector<HWND> order;
    for (const TTabSheet::TPageWindow& page : sheet.FWindows) {
        SetWindowPos(page.Window, previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (page.Visible ? SWP_SHOWWINDOW : 0));
        previous = page.Window;
        order.push_back(page.Window);
    }
    ApplyWindowShape();
    Invalidate();
    FocusFirstChild(order);
}

void TfrmBase::LeavePage(TTabSheet& sheet)
{
    for (TTabSheet::TPageWindow& page : sheet.FWindows) {
        page.Visible = (GetWindowLongPtrW(page.Window, GWL_STYLE) & WS_VISIBLE) != 0;
        ShowWindow(page.Window, SW_HIDE);
    }
    sheet.FShown = false;
    Invalidate();
}

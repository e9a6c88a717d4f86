/*
 * The skinned window base. The constructor adds the header, body, icon and caption controls, laid
 * out in designed units that the current DPI scale maps to device pixels. WindowProc offers every
 * message to the control host first, then handles sizing, DPI changes, child-window commands,
 * owner-drawn rows, activation focus and accessibility. Child windows are kept in FChildren so
 * that their WM_COMMAND notifications reach the handler given when they were added. ShowModal runs
 * a modal loop filtered by IsShortCut, so Tab, Enter, Esc and menu shortcuts reach the window
 * before dispatch; Close either ends that loop or destroys the window.
 */
#include "skin/BaseFRM.h"

#include <oleacc.h>

#include <algorithm>
#include <utility>

#include "core/CallbackGuard.h"
#include "core/Errors.h"
#include "platform/ComFunctions_win.h"
#include "platform/OSError_win.h"
#include "platform/SystemLibrary_win.h"
#include "platform/WinText.h"
#include "skin/ChildWindowScaling_win.h"
#include "skin/ComboClip_win.h"
#include "skin/DpiScale_win.h"
#include "skin/Opacity.h"
#include "skin/PopupMenu_win.h"
#include "skin/ProgramAppearance.h"
#include "skin/SkinAccessible_win.h"
#include "skin/SkinArt.h"
#include "skin/SkinServices_win.h"
#include "skin/WindowText_win.h"

namespace {

// In designed units; the 16-pixel icon sits (40 - 16) / 2 = 12 from the top.
constexpr int HeaderHeight = 40;
// Width and height of the ellipse that rounds the corners, scaled to device pixels when the region
// is built.
constexpr int CornerEllipse = 20;
const TFont ChildWindowFont{L"Arial", 14, false, false};
const TFont CaptionFont{L"Arial", 14, true, false};
const TFont ButtonFont{L"Arial", 13, true, false};

}  // namespace

TfrmBase::TfrmBase(HWND owner, const std::string& caption, int clientWidth, int clientHeight)
    : FOwner(owner),
      FControlHost(FWindow, [this](int left, int top) { return CanMoveTo(left, top); })
{
    FControlHost.SetColor(static_cast<COLORREF>(Appearance().Color()));
    FWindow.Create(*this, owner, caption, clientWidth, clientHeight);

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
    // Dragging either the header or the caption moves the window.
    FControlHost.AddDragHandle(*pnlHeader);
    FControlHost.AddDragHandle(*lblCaption);
    // New windows start at the stored transparency.
    ApplyOpacity(Appearance().Transparency());
}

TfrmBase::~TfrmBase()
{
    // The handlers may belong to a derived window that is already gone; the child windows still
    // send notifications while they are destroyed.
    FChildren.clear();
    FOwnerDraw.Clear();
    FWindow.Destroy();
}

TfrmBase* TfrmBase::FromHandle(HWND window)
{
    // Null for a window not bound to a form; IsShortCut then leaves the key alone.
    return static_cast<TfrmBase*>(TWindowBinding::TargetOf(window));
}

LRESULT TfrmBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

LRESULT TfrmBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control host gets the first claim and returns a value only for messages it handled.
    if (const std::optional<LRESULT> result = FControlHost.HandleMessage(message, wParam, lParam))
        return *result;
    switch (message) {
    case WM_SIZE:
        // The controls are laid out again in designed units, and then the rounded region is
        // rebuilt for the new size.
        FControlHost.Realign(ClientWidth(), ClientHeight());
        ApplyWindowShape();
        Invalidate();
        return 0;
    case WM_GETMINMAXINFO:
        // A zero minimum means no limit. The minimum is scaled at each query, so it follows DPI
        // changes.
        if (FMinimumSize.cx > 0 || FMinimumSize.cy > 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {Scale().ToDevice(FMinimumSize.cx), Scale().ToDevice(FMinimumSize.cy)};
        }
        return 0;
    case WM_DPICHANGED:
        // The low word of wParam carries the new DPI, and lParam the rectangle the system
        // suggests.
        ChangeDpi(TDpiScale(LOWORD(wParam)), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_COMMAND:
        // Commands from menus and accelerators carry no control handle and fall through to the
        // default handling.
        if (lParam) {
            const HWND control = reinterpret_cast<HWND>(lParam);
            for (const TChildWindow& child : FChildren) {
                if (child.Window == control && child.OnCommand) {
                    // The high word of wParam is the control's notification code.
                    child.OnCommand(HIWORD(wParam));
                    return 0;
                }
            }
        }
        break;
    case WM_CLOSE:
        // The close box and Alt+F4 act like Cancel. Returning here stops DefWindowProc from
        // destroying the window directly.
        Close(TModalResult::Cancel);
        return 0;
    // Rows of the owner-drawn list and combo boxes.
    case WM_MEASUREITEM:
        // TRUE only for controls registered with the router; the rest go to the default handling.
        if (FOwnerDraw.Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), Scale()))
            return TRUE;
        break;
    case WM_DRAWITEM:
        if (FOwnerDraw.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_ACTIVATE:
        // Set by EnterPage for a window that was not active. std::exchange clears it, so the focus
        // moves only once.
        if (LOWORD(wParam) != WA_INACTIVE && FFocusOnActivation) {
            // The default handling runs first, so focus is placed after activation has finished.
            const LRESULT result = DefWindowProcW(Handle(), message, wParam, lParam);
            FocusFirstTabStop(Handle(), std::exchange(FFocusOnActivation, nullptr)->Windows());
            return result;
        }
        break;
    // A focused windowless control shows its focus mark while the window holds the keyboard focus.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        FKeyboard.WindowFocusChanged(message == WM_SETFOCUS);
        break;
    case WM_GETOBJECT:
        // OBJID_CLIENT is negative, so the low 32 bits of lParam are compared as a signed value.
        if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
            // Created on the first request and reused until the window is destroyed.
            if (!FAccessible)
                FAccessible.Reset(new TSkinAccessible(*this));
            JoinThreadApartment();
            // Looked up once in oleacc.dll and kept for every later request.
            static const auto lresultFromObject =
                SystemFunction<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
            return lresultFromObject(__uuidof(IAccessible), wParam, FAccessible.Get());
        }
        break;
    }
    return DefWindowProcW(Handle(), message, wParam, lParam);
}

void TfrmBase::WindowDestroyed()
{
    FControlHost.WindowDestroyed();
    // Disconnected and released with the window; the next WM_GETOBJECT makes a new one.
    if (FAccessible) {
        FAccessible->Disconnect();
        FAccessible.Reset();
    }
    FModalLoop.WindowDestroyed();
}

std::string TfrmBase::Caption() const
{
    // Without a window handle, the caption label supplies the text.
    return Handle() ? WindowText(Handle()) : lblCaption->Caption();
}

void TfrmBase::SetCaption(const std::string& caption)
{
    SetControlText(Handle(), caption);
    // Both the window text and the drawn caption label change.
    lblCaption->SetCaption(caption);
}

int TfrmBase::ClientWidth() const
{
    RECT client{};
    GetClientRect(Handle(), &client);
    // Returned in designed units, the same units the layout and controls use.
    return Scale().ToDesigned(client.right);
}

int TfrmBase::ClientHeight() const
{
    RECT client{};
    GetClientRect(Handle(), &client);
    return Scale().ToDesigned(client.bottom);
}

bool TfrmBase::InClientArea(const RECT& designed) const
{
    RECT client{};
    GetClientRect(Handle(), &client);
    const RECT device = ToDevice(Scale(), designed);
    RECT common{};
    // True when any part of the rectangle overlaps the client area.
    return IntersectRect(&common, &client, &device) != FALSE;
}

void TfrmBase::SetClientSize(int width, int height)
{
    RECT bounds{0, 0, Scale().ToDevice(width), Scale().ToDevice(height)};
    // Adds the frame implied by the current styles, with no menu, so the client area gets exactly
    // the requested size.
    AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
    SetWindowPos(Handle(), nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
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
    // IDs are unique within the window and serve as the child's control ID.
    const int id = FNextChildId++;
    const RECT device = ToDevice(Scale(), RECT{left, top, left + width, top + height});
    const HWND child = CreateWindowExW(0, className, L"", style | WS_CHILD, device.left, device.top,
                                       device.right - device.left, device.bottom - device.top, Handle(),
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                       nullptr);
    if (!child)
        RaiseLastOSError();
    // The shared font comes at the current scale.
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(SharedFont(ChildWindowFont, Scale())), FALSE);
    FChildren.push_back({child, std::move(onCommand)});
    // The order in which children are added becomes the Tab order.
    FKeyboard.Append(child);
    return child;
}

HWND TfrmBase::AddComboBox(int left, int top, int width, int height, const std::vector<std::string>& items,
                           std::function<void()> onChange, TTabSheet* sheet, std::optional<TOwnerDraw> drawing)
{
    const int id = FNextChildId++;
    // An owner-drawn combo box measures its rows while it is being made.
    std::optional<TOwnerDrawRouter::TRegistration> registration;
    // Registered before the combo box is created, because its measuring messages arrive during
    // creation. It is kept only once the combo box exists.
    if (drawing)
        registration.emplace(FOwnerDraw, id, std::move(*drawing));
    const HWND combo = CreateClippedComboBox(Handle(), id, Scale(), left, top, width, height,
                                             SharedFont(ChildWindowFont, Scale()), items, registration.has_value());
    if (registration)
        registration->Keep();
    // Only selection changes reach onChange; every other notification is ignored.
    FChildren.push_back({combo, [onChange = std::move(onChange)](WORD code) {
                             if (code == CBN_SELCHANGE && onChange)
                                 onChange();
                         }});
    FKeyboard.Append(combo);

    // A skinned arrow button drawn over the right end of the combo box.
    TImageButton& arrow = Add<TImageButton>();
    // Tab reaches the combo box itself.
    arrow.SetTabStop(false);
    arrow.SetBackgrounds(ResourcePicture(SkinArt::ComboArrow), ResourcePicture(SkinArt::ComboArrowHover),
                         ResourcePicture(SkinArt::ComboArrowPressed));
    arrow.SetSides(SkinArt::ComboArrowSide, SkinArt::ComboArrowSide);
    arrow.SetBounds(left + width - ComboArrowWidth, top, ComboArrowWidth, height);
    // Focuses the combo box before opening its list, so the list's keys go to it.
    arrow.OnClick = [combo] {
        SetFocus(combo);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    };
    FComboArrows.emplace_back(combo, &arrow);
    if (sheet) {
        // The sheet adopts the combo box's parent window, not the combo box itself, together with
        // the arrow.
        sheet->Adopt(GetParent(combo));
        sheet->Adopt(arrow);
    }
    // Rebuilt so the new combo box is clipped along with the others.
    ApplyWindowShape();
    return combo;
}

void TfrmBase::EnableComboBox(HWND combo, bool enabled)
{
    EnableWindow(combo, enabled);
    // The arrow button follows the combo box's enabled state.
    for (const auto& [box, arrow] : FComboArrows)
        if (box == combo)
            arrow->SetEnabled(enabled);
}

TTabSheet& TfrmBase::AddSheet()
{
    // All sheets share the window's control host and keyboard order.
    FSheets.push_back(std::make_unique<TTabSheet>(FControlHost, FKeyboard));
    return *FSheets.back();
}

TPopupMenu& TfrmBase::AddPopupMenu()
{
    FPopupMenus.push_back(std::make_unique<TPopupMenu>(*this));
    return *FPopupMenus.back();
}

void TfrmBase::Show()
{
    // The shape is applied before showing, so the first paint already has rounded corners.
    ApplyWindowShape();
    ShowWindow(Handle(), SW_SHOW);
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(Handle());
    UpdateWindow(Handle());
}

TModalResult TfrmBase::ShowModal()
{
    // ShowModal destroys the window when it returns, so the same form cannot be shown modally a
    // second time.
    Require(Handle() && !FModalLoop.Running(), "BaseFRM",
            "ShowModal on a window not yet shown modally");
    const HWND window = Handle();
    const TModalResult result = FModalLoop.Run(
        window, FOwner,
        [this, window] {
            Show();
            std::vector<HWND> children;
            // All direct children, in z-order, are offered to the first-tab-stop search.
            for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                children.push_back(child);
            FocusFirstTabStop(window, children);
        },
        IsShortCut);
    // The other windows came back before this one goes, so activation returns to them.
    FWindow.Destroy();
    return result;
}

void TfrmBase::SetDialogKeys(TModalResult enter, TModalResult escape)
{
    FEnterResult = enter;
    FEscapeResult = escape;
}

TfrmBase::TOkCancelButtons TfrmBase::AddOkCancelButtons(int formWidth, int formHeight, std::function<void()> onOk)
{
    constexpr int Width = 85, Height = 32, Gap = 12, Bottom = 14;
    const int top = formHeight - Height - Bottom;
    TOkCancelButtons buttons;
    // Centred with a 12 gap: on a 300-wide form, OK starts at 150 - 85 - 6 = 59 and Cancel at 156.
    buttons.Ok = &AddButton("OK", formWidth / 2 - Width - Gap / 2, top, Width, Height, std::move(onOk));
    buttons.Cancel =
        &AddButton("Cancel", formWidth / 2 + Gap / 2, top, Width, Height, [this] { Close(TModalResult::Cancel); });
    SetDefaultButton(*buttons.Ok);
    // Enter goes through the default button instead of closing the window directly.
    SetDialogKeys(TModalResult::None, TModalResult::Cancel);
    return buttons;
}

bool TfrmBase::OnEnter()
{
    // The default button's handler decides whether the window closes.
    if (FDefaultButton) {
        FDefaultButton->Click();
        return true;
    }
    return CloseWithKey(FEnterResult);
}

bool TfrmBase::OnEscape()
{
    return CloseWithKey(FEscapeResult);
}

bool TfrmBase::CloseWithKey(TModalResult result)
{
    // None leaves the key to the window, and IsShortCut then lets it be dispatched.
    if (result == TModalResult::None)
        return false;
    Close(result);
    return true;
}

void TfrmBase::Close(TModalResult result)
{
    // Inside the modal loop, only the loop ends; ShowModal destroys the window afterwards.
    if (FModalLoop.Running()) {
        FModalLoop.End(Handle(), result);
        return;
    }
    // Last: a window that frees itself on close may be gone after this.
    FWindow.Destroy();
}

void TfrmBase::SetColor(COLORREF color)
{
    FControlHost.SetColor(color);
}

void TfrmBase::ApplyTextColor(COLORREF color)
{
    for (const auto& control : Controls())
        control->ApplyTextColor(color);
    Invalidate();
}

void TfrmBase::ApplyOpacity(int transparencyPercent)
{
    const TOpacity opacity = OpacityFromTransparency(transparencyPercent);
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    // The window is made layered only when the opacity calls for blending.
    if (opacity.Blended) {
        SetWindowLongPtrW(Handle(), GWL_EXSTYLE, style | WS_EX_LAYERED);
        SetLayeredWindowAttributes(Handle(), 0, opacity.Alpha, LWA_ALPHA);
    } else if (style & WS_EX_LAYERED) {
        // Dropping the layered style needs a full redraw, children and frame included, for the
        // window to paint opaque again.
        SetWindowLongPtrW(Handle(), GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void TfrmBase::ApplyWindowShape()
{
    RECT client{};
    GetClientRect(Handle(), &client);
    const int ellipse = Scale().ToDevice(CornerEllipse);
    // The system owns a region once it is set.
    SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, ellipse, ellipse),
                 IsWindowVisible(Handle()));
    ClipComboBoxes(Handle(), Scale());
}

void TfrmBase::ChangeDpi(const TDpiScale& scale, const RECT& suggested)
{
    const TDpiScale previous = Scale();
    // An unchanged scale does nothing.
    if (previous == scale)
        return;
    // The scale is set before the move, because the WM_SIZE that SetWindowPos sends realigns the
    // controls with Scale().
    FWindow.SetScale(scale);
    // The client size follows the suggestion; the controls keep their designed places.
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Child windows are rescaled from the previous scale to the new one; the owner-drawn rows are
    // remeasured after.
    RescaleChildWindows(Handle(), previous, scale);
    FOwnerDraw.Rescale(Handle(), scale);
    FControlHost.DpiChanged();
    ApplyWindowShape();
}

void TfrmBase::Invalidate()
{
    FControlHost.Invalidate();
}

void TfrmBase::RepaintControl(TGraphicControl& control)
{
    FControlHost.RepaintControl(control);
}

TGraphicControl* TfrmBase::ControlAt(POINT point) const
{
    return FControlHost.ControlAt(point);
}

bool TfrmBase::CanMoveTo(int, int)
{
    // In the base window, every position is allowed.
    return true;
}

bool TfrmBase::DroppedComboBox() const
{
    return std::any_of(FChildren.begin(), FChildren.end(), [](const TChildWindow& child) {
        // True while any combo box child has its list dropped down.
        return IsComboBox(child.Window) && SendMessageW(child.Window, CB_GETDROPPEDSTATE, 0, 0);
    });
}

bool TfrmBase::IsShortCut(const MSG& message)
{
    // Only key-down messages can be shortcuts.
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    // The root window decides, so keys typed into a child window reach its form.
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    TfrmBase* form = FromHandle(root);
    // A disabled root, such as the owner of a modal window, leaves the key alone.
    if (!form || !IsWindowEnabled(root))
        return false;
    // Tab moves the focus; a focused windowless button takes Space and Enter before the window does.
    bool taken = false;
    // A handler that failed counts as having taken the key, so the key is not dispatched.
    if (message.message == WM_KEYDOWN &&
        (!GuardWindowEvent([&] { taken = form->FKeyboard.KeyDown(message); }) || taken))
        return true;
    // An open drop-down list takes its keys itself, Enter and Esc to close.
    if (form->DroppedComboBox())
        return false;
    const TShortCut shortCut = ShortCutOfKey(message.wParam);
    const bool ran = GuardWindowEvent([&] {
        for (const auto& menu : form->FPopupMenus) {
            if (menu->IsShortCut(shortCut)) {
                taken = true;
                return;
            }
        }
        // A system key-down can only match a menu shortcut.
        if (message.message != WM_KEYDOWN)
            return;
        // A memo takes Enter for a new line.
        if (message.wParam == VK_RETURN && !TypesNewLine(message.hwnd))
            taken = form->OnEnter();
        else if (message.wParam == VK_ESCAPE)
            taken = form->OnEscape();
    });
    // A key whose handler failed is not dispatched either.
    return taken || !ran;
}

void TfrmBase::ShowMessage(HWND owner, const std::string& text, const std::string& caption)
{
    ShowSkinnedMessage(owner, text, caption);
}

void TfrmBase::OpenWebPage(const std::string& url)
{
    OpenWebPageInBrowser(url);
}

void TfrmBase::PadListBox(HWND listBox)
{
    PadListBoxRows(listBox);
}

bool TfrmBase::CheckTimeLimit(HWND field)
{
    return CheckTimeLimitField(Handle(), field);
}

void TfrmBase::EnterPage(TTabSheet& sheet)
{
    // The windowless focus is cleared before the sheet's controls come in.
    FKeyboard.Focus(nullptr);
    const std::vector<HWND> order = sheet.Enter(Handle());
    ApplyWindowShape();
    Invalidate();
    // A window out of sight, like the main window while it is built at start, takes the focus
    // when it is next activated: focusing it now would activate it hidden.
    FFocusOnActivation = GetActiveWindow() == Handle() ? nullptr : &sheet;
    if (!FFocusOnActivation)
        FocusFirstTabStop(Handle(), order);
}

void TfrmBase::LeavePage(TTabSheet& sheet)
{
    // The sheet handles leaving itself.
    sheet.Leave();
}

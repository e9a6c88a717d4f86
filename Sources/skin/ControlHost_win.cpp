/*
 * Hosts windowless controls in one window; HandleMessage paints, prints, forwards mouse input and
 * sets cursors. Painting renders all showing controls into an off-screen DIB the size of the
 * client area, only when a full paint is pending, then copies the dirty area to the window.
 * RepaintControl can instead redraw one control into that bitmap. Controls are hit with points
 * turned from device to designed pixels, while window dragging works in device pixels. FHover,
 * FPressed and FDragging carry mouse state between messages.
 */
#include "skin/ControlHost_win.h"

#include <windowsx.h>

#include <algorithm>

#include "skin/BackgroundImage_win.h"
#include "skin/DpiScale_win.h"
#include "skin/Picture_win.h"
#include "skin/SkinDrawing_win.h"
#include "skin/WindowBinding_win.h"

namespace {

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
    // Declared before FDc, so it is zero-initialised before BeginPaint in FDc's initialiser fills
    // it. In the other order the zeroing would wipe the paint rectangle.
    PAINTSTRUCT FPaint{};
    HDC FDc;
};

}  // namespace

TControlHost::TControlHost(const TWindowBinding& window, std::function<bool(int left, int top)> canMoveTo)
    : FWindow(window), FCanMoveTo(std::move(canMoveTo))
{
}

HWND TControlHost::Handle() const
{
    return FWindow.Handle();
}

std::optional<LRESULT> TControlHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // The paint covers every pixel; erasing first would only flicker.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_PRINTCLIENT:
        PrintClient(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        MouseMessage(message, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSELEAVE:
        // TrackMouseEvent reports one leave per request, so the next move must ask again. A
        // pressed control keeps its hover until release.
        FTrackingLeave = false;
        if (!FPressed)
            SetHover(nullptr);
        return 0;
    case WM_CAPTURECHANGED:
        // Capture can be taken by another window mid-press. After WM_LBUTTONUP this arrives with
        // FPressed already cleared.
        FPressed = nullptr;
        FDragging = false;
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == Handle() && LOWORD(lParam) == HTCLIENT && SetCursorForPoint())
            return TRUE;
        break;
    case WM_SHOWWINDOW:
        // A hidden window draws nothing: its drawing surface goes until the next paint.
        if (!wParam)
            ReleaseOffscreen();
        break;
    case WM_DESTROY:
        // The window's default handling follows.
        ReleaseOffscreen();
        break;
    }
    return std::nullopt;
}

void TControlHost::WindowDestroyed()
{
    FHover = FPressed = nullptr;
    FDragging = false;
}

void TControlHost::DpiChanged()
{
    // The client size in device pixels changes with the DPI, so the bitmap is rebuilt at the next
    // paint.
    ReleaseOffscreen();
    Invalidate();
}

void TControlHost::AddDragHandle(const TGraphicControl& control)
{
    FDragHandles.push_back(&control);
}

void TControlHost::SetColor(COLORREF color)
{
    FColor = color;
    Invalidate();
}

void TControlHost::Invalidate()
{
    // Set even without a window, so the first paint renders everything.
    FFullPaintPending = true;
    if (Handle())
        InvalidateRect(Handle(), nullptr, FALSE);
}

void TControlHost::RepaintControl(TGraphicControl& control)
{
    if (!Handle())
        return;
    // The fast path needs a valid bitmap with no full render owed, and a control that can draw
    // itself alone; only its device rectangle is then copied at the next paint. Hints are not
    // updated on this path.
    if (!FFullPaintPending && FOffscreenDc && control.Showing() && control.PaintAlone(FOffscreenDc.Get())) {
        const RECT device = control.DeviceRect();
        InvalidateRect(Handle(), &device, FALSE);
    } else {
        Invalidate();
    }
}

bool TControlHost::EnsureOffscreen()
{
    RECT client{};
    GetClientRect(Handle(), &client);
    // A client area with no width or height, as when minimized, has nothing to paint.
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
    // The DC's own bitmap is kept so ReleaseOffscreen can select it back before both are
    // destroyed.
    FOffscreenPrevious = SelectObject(FOffscreenDc.Get(), FOffscreen.Get());
    FOffscreenSize = {client.right, client.bottom};
    FFullPaintPending = true;
    return true;
}

void TControlHost::ReleaseOffscreen()
{
    // GDI does not delete a bitmap still selected into a DC, so the old one goes back first and
    // the DC is released before the bitmap.
    if (FOffscreenDc && FOffscreenPrevious)
        SelectObject(FOffscreenDc.Get(), FOffscreenPrevious);
    FOffscreenPrevious = nullptr;
    FOffscreenDc.Reset();
    FOffscreen.Reset();
    FOffscreenSize = {0, 0};
    FFullPaintPending = true;
}

void TControlHost::RenderOffscreen()
{
    const HDC dc = FOffscreenDc.Get();
    FillSolid(dc, RECT{0, 0, FOffscreenSize.cx, FOffscreenSize.cy}, FColor);
    if (const TPicture* picture = BackgroundImage())
        TilePicture(dc, *picture, FOffscreenSize.cx, FOffscreenSize.cy);
    // Later controls paint over earlier ones; ControlAt searches in reverse to match.
    for (const auto& control : FControls) {
        if (control->Showing())
            control->Paint(dc);
    }
    FrameOutline(dc, Handle(), FColor);
    // Every move, hide or page switch of a control ends here, and so the hints follow them.
    FHints.Update(Handle(), FControls);
    FFullPaintPending = false;
}

void TControlHost::Paint()
{
    TPaintScope paint(Handle());
    if (!EnsureOffscreen())
        return;
    if (FFullPaintPending)
        RenderOffscreen();
    const RECT& area = paint.Area();
    // Only the invalidated area is copied; everything else on screen is already current.
    BitBlt(paint.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, FOffscreenDc.Get(),
           area.left, area.top, SRCCOPY);
}

void TControlHost::PrintClient(HDC dc)
{
    if (!EnsureOffscreen())
        return;
    if (FFullPaintPending)
        RenderOffscreen();
    BitBlt(dc, 0, 0, FOffscreenSize.cx, FOffscreenSize.cy, FOffscreenDc.Get(), 0, 0, SRCCOPY);
}

void TControlHost::Realign(int clientWidth, int clientHeight)
{
    int top = 0;
    for (const auto& control : FControls) {
        // Top controls not on a sheet stack in vector order, and each client control gets the
        // rest. For example, with a 300 by 200 client and tops 20 and 30 high, the tops go to 0
        // and 20 and a client control to top 50, height 150. The height never goes below 0.
        if (control->Sheet() == nullptr && control->Align() == TAlign::Top) {
            control->SetBounds(0, top, clientWidth, control->Height());
            top += control->Height();
        }
    }
    for (const auto& control : FControls) {
        if (control->Sheet() == nullptr && control->Align() == TAlign::Client)
            control->SetBounds(0, top, clientWidth, std::max(0, clientHeight - top));
    }
}

TGraphicControl* TControlHost::ControlAt(POINT point) const
{
    // Reverse order finds the topmost painted control; hidden and disabled ones are passed
    // through.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TGraphicControl& control = **it;
        if (control.Showing() && control.Enabled() && PtInRect(&control.BoundsRect(), point))
            return &control;
    }
    return nullptr;
}

void TControlHost::SetHover(TGraphicControl* control)
{
    if (control == FHover)
        return;
    // Only the control being left is told; the caller sends the new one its MouseMove.
    TGraphicControl* left = std::exchange(FHover, control);
    if (left)
        left->MouseLeave();
}

void TControlHost::MouseMessage(UINT message, WPARAM keys, POINT device)
{
    const HWND window = Handle();
    // The controls are hit where they are drawn, and told designed points.
    const POINT point = ToDesigned(FWindow.Scale(), device);
    switch (message) {
    case WM_MOUSEMOVE:
        // One request stays active until WM_MOUSELEAVE clears the flag.
        if (!FTrackingLeave) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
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
            DragTo(device, keys);
        break;
    case WM_LBUTTONDOWN: {
        TGraphicControl* hit = ControlAt(point);
        // Capture is taken even over no control, so the button-up always reaches this window and
        // clears the press.
        SetCapture(window);
        FPressed = hit;
        SetHover(hit);
        if (!hit)
            break;
        const bool handle = std::find(FDragHandles.begin(), FDragHandles.end(), hit) != FDragHandles.end();
        if (handle && !IsIconic(window) && !IsZoomed(window)) {
            FDragging = true;
            FDragStart = device;
        }
        hit->MouseDown(point);
        break;
    }
    case WM_LBUTTONUP: {
        // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED it sends finds no press left.
        TGraphicControl* pressed = std::exchange(FPressed, nullptr);
        FDragging = false;
        if (GetCapture() == window)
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

void TControlHost::DragTo(POINT device, WPARAM keys)
{
    const HWND window = Handle();
    if (!(keys & MK_LBUTTON) || IsIconic(window) || IsZoomed(window))
        return;
    POINT screen = device;
    ClientToScreen(window, &screen);
    // Cursor in screen pixels minus the client point where the press began. For example, a press
    // at (10, 5) with the cursor now at (410, 305) gives (400, 300).
    int left = screen.x - FDragStart.x, top = screen.y - FDragStart.y;
    if (!FCanMoveTo(left, top))
        return;
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const RECT work = WorkArea();
    // Clamped to 0 first, then to the work area's width and height counted from 0. For example,
    // with a work area 1040 high and a window 600 high, top 500 becomes 440; a window taller than
    // the work area ends with a negative top.
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (top + height > work.bottom - work.top)
        top = work.bottom - work.top - height;
    if (left + width > work.right - work.left)
        left = work.right - work.left - width;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TControlHost::SetCursorForPoint()
{
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(Handle(), &point);
    // During a press the pressed control's cursor wins even outside its bounds.
    const TGraphicControl* control = FPressed ? FPressed : ControlAt(ToDesigned(FWindow.Scale(), point));
    const HCURSOR cursor = control ? control->Cursor() : nullptr;
    // No cursor from a control sends WM_SETCURSOR on to default handling.
    if (!cursor)
        return false;
    SetCursor(cursor);
    return true;
}

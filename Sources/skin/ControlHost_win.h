#pragma once
// The host of a window's windowless controls: it owns them, paints them into one off-screen bitmap
// copied to the window in one step, finds the control under a point, gives the mouse to the
// control it is over or pressed on (hover, press, click), drags the window by its drag handles and
// sets the control's cursor.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ScopedHandle_win.h"
#include "skin/ImageControls_win.h"

class TWindowBinding;

class TControlHost {
public:
    // canMoveTo says whether a drag may move the window's top-left corner there, before the
    // work-area clamp.
    TControlHost(const TWindowBinding& window, std::function<bool(int left, int top)> canMoveTo);
    TControlHost(const TControlHost&) = delete;
    TControlHost& operator=(const TControlHost&) = delete;

    template <class TControl>
    TControl& Add(std::unique_ptr<TControl> control)
    {
        TControl& added = *control;
        FControls.push_back(std::move(control));
        Invalidate();
        return added;
    }
    // The controls in painting order.
    const std::vector<std::unique_ptr<TGraphicControl>>& Controls() const { return FControls; }
    TGraphicControl* ControlAt(POINT point) const;
    // Pressing the mouse on this control drags the window.
    void AddDragHandle(const TGraphicControl& control);

    // The colour beneath the background picture and the controls.
    COLORREF Color() const { return FColor; }
    void SetColor(COLORREF color);
    // The whole window is drawn again at its next paint.
    void Invalidate();
    // Shows a control's new look, alone when it can be drawn alone.
    void RepaintControl(TGraphicControl& control);
    // Top controls stack down from the top edge of the client area; client controls fill the rest.
    void Realign(int clientWidth, int clientHeight);

    // The result of a message the host takes; nothing for the others.
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The window is gone: no control is under the mouse or pressed any more.
    void WindowDestroyed();

private:
    HWND Handle() const;
    void Paint();
    void PrintClient(HDC dc);
    void RenderOffscreen();
    bool EnsureOffscreen();
    void ReleaseOffscreen();
    void MouseMessage(UINT message, WPARAM keys, POINT point);
    void SetHover(TGraphicControl* control);
    void DragTo(POINT point, WPARAM keys);
    bool SetCursorForPoint();

    const TWindowBinding& FWindow;
    std::function<bool(int, int)> FCanMoveTo;
    std::vector<std::unique_ptr<TGraphicControl>> FControls;
    std::vector<const TGraphicControl*> FDragHandles;
    COLORREF FColor = RGB(0, 0, 0);

    TScopedBitmap FOffscreen;
    TScopedMemoryDc FOffscreenDc;
    HGDIOBJ FOffscreenPrevious = nullptr;
    SIZE FOffscreenSize{0, 0};
    bool FFullPaintPending = true;

    TGraphicControl* FHover = nullptr;
    TGraphicControl* FPressed = nullptr;
    bool FTrackingLeave = false;
    bool FDragging = false;
    POINT FDragStart{0, 0};
};

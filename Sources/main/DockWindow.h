#pragma once
// The main window as docking and auto-hide see it: its place on the screen and the work area it
// docks to, all in the same pixels. The main window implements it over its real window.
#include <cstdint>

struct TScreenRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TScreenRect&, const TScreenRect&) = default;
};

// FSlideState: 0 shown, 1 sliding out, 2 parked at the edge, 3 sliding in.
enum : std::uint8_t { SlideShown = 0, SlideHiding = 1, SlideParked = 2, SlideShowing = 3 };

class IDockWindow {
public:
    virtual ~IDockWindow() = default;
    // The screen's work area now.
    virtual TScreenRect WorkArea() = 0;
    virtual int Left() = 0;
    virtual int Width() = 0;
    virtual int Height() = 0;
    virtual void MoveTo(int left, int top) = 0;
    // Moves the window sideways only.
    virtual void MoveLeft(int left) = 0;
    // The lite view, in which the window docks to the top or the bottom as well.
    virtual bool LiteView() = 0;
    // Gives the client area the height of the current view and renews the rounded shape when the
    // height differs.
    virtual void FitClientHeight() = 0;
    // Auto-hide's state of the window; a header drag picks no side while it is not SlideShown.
    virtual std::uint8_t SlideState() = 0;
    virtual void SetSlideState(std::uint8_t state) = 0;
};

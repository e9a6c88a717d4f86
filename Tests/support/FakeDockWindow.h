#pragma once
// The main window's place on a screen of the test's choosing, for docking and auto-hide.
#include <vector>

#include "core/Errors.h"
#include "main/AutoHide.h"

class EFakeWindowFailure : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EFakeWindowFailure"; }
};

class TFakeDockWindow : public IAutoHideWindow {
public:
    TScreenRect Screen{0, 0, 1920, 1040};
    int X = 0, Y = 0, W = 200, H = 600;
    bool Lite = false;
    std::uint8_t Slide = SlideShown;
    bool Paused = false, Foreground = false, CursorInside = false, Normal = true;
    // Where the window went, one entry per move.
    std::vector<int> Lefts;
    int ClientFits = 0;
    // The window no longer answers whether it is in front.
    bool FailForeground = false;
    // Answers whether a timer runs; the test points it at its timers.
    const std::map<TMainTimer, bool>* Timers = nullptr;

    TScreenRect WorkArea() override { return Screen; }
    int Left() override { return X; }
    int Width() override { return W; }
    int Height() override { return H; }
    void MoveTo(int left, int top) override
    {
        X = left;
        Y = top;
        Lefts.push_back(left);
    }
    void MoveLeft(int left) override
    {
        X = left;
        Lefts.push_back(left);
    }
    bool LiteView() override { return Lite; }
    void FitClientHeight() override { ++ClientFits; }
    std::uint8_t SlideState() override { return Slide; }
    void SetSlideState(std::uint8_t state) override { Slide = state; }
    bool IsPaused() override { return Paused; }
    bool IsForeground() override
    {
        if (FailForeground)
            throw EFakeWindowFailure("the window is gone");
        return Foreground;
    }
    bool CursorInClient() override { return CursorInside; }
    bool NormalState() override { return Normal; }
    bool TimerEnabled(TMainTimer timer) override { return Timers->at(timer); }
};

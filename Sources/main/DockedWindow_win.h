#pragma once
// The main window as docking and auto-hide see it, over its real window: screen pixels of the
// window and of the primary screen's work area, the window's slide state and its timers.
#include <windows.h>

#include <cstdint>
#include <functional>

#include "main/AutoHide.h"

class TfrmBase;
class TWindowTimers;

class TDockedWindow : public IAutoHideWindow {
public:
    // isPaused is the scan cycle's pause; liteView tells the view shown; fitClientHeight gives the
    // client area the view's height.
    TDockedWindow(TfrmBase& form, const TWindowTimers& timers, std::function<bool()> isPaused,
                  std::function<bool()> liteView, std::function<void()> fitClientHeight);

    TScreenRect WorkArea() override;
    int Left() override;
    int Width() override;
    int Height() override;
    void MoveTo(int left, int top) override;
    void MoveLeft(int left) override;
    bool LiteView() override;
    void FitClientHeight() override;
    std::uint8_t SlideState() override;
    void SetSlideState(std::uint8_t state) override;
    bool IsPaused() override;
    bool IsForeground() override;
    bool CursorInClient() override;
    bool NormalState() override;
    bool TimerEnabled(TMainTimer timer) override;

private:
    RECT WindowRect();

    TfrmBase& FForm;
    const TWindowTimers& FTimers;
    std::function<bool()> FIsPaused;
    std::function<bool()> FLiteView;
    std::function<void()> FFitClientHeight;
    std::uint8_t FSlideState = SlideShown;
};

/*
 * Drives the main window's auto-hide through its timers. The deactivation tick arms the Autohide
 * timer once a shown window has lost focus, and the Autohide tick starts the slide. Each
 * AutohideSlide tick then moves the window a tenth of its width, either toward a parked position
 * just outside the work area or back to its docked edge. The slide state passes from Shown to
 * Hiding to Parked to Showing and back to Shown. Moving the mouse over a parked window's body
 * starts the slide back, and every tick does nothing while the window is paused.
 */
#include "main/AutoHide.h"

#include "core/ErrorLog.h"
#include "core/Errors.h"

TAutoHide::TAutoHide(IAutoHideWindow& window, IMainTimers& timers, const TDocking& docking, TAppearance& appearance)
    : FWindow(window), FTimers(timers), FDocking(docking), FAppearance(appearance)
{
}

bool TAutoHide::ApplicationInFocus()
{
    try {
        if (FWindow.IsPaused())
            return false;
        return FWindow.IsForeground() || FWindow.CursorInClient();
    } catch (const Exception& error) {
        LogException(error, OpMainApplicationInFocus);
        return false;
    }
}

void TAutoHide::tmrDeactivationTimer()
{
    // Arms the timer only for a shown window that has lost focus and only when it is not armed
    // already, so a running countdown is never restarted.
    if (FWindow.IsPaused() || ApplicationInFocus() || FWindow.SlideState() != SlideShown ||
        FWindow.TimerEnabled(TMainTimer::Autohide) || !FAppearance.Autohide())
        return;
    FTimers.SetTimerEnabled(TMainTimer::Autohide, true);
}

void TAutoHide::tmrAutohideTimer()
{
    // If focus has come back, the timer stays enabled and checks again on its next tick.
    if (FWindow.IsPaused() || !FWindow.NormalState() || ApplicationInFocus() || !FAppearance.Autohide())
        return;
    FTimers.SetTimerEnabled(TMainTimer::Autohide, false);
    if (FWindow.SlideState() == SlideShown)
        FTimers.SetTimerEnabled(TMainTimer::AutohideSlide, true);
}

void TAutoHide::pnlBodyMouseMove()
{
    if (FWindow.SlideState() == SlideParked && FAppearance.Autohide())
        FTimers.SetTimerEnabled(TMainTimer::AutohideSlide, true);
}

void TAutoHide::tmrAutohideSlideTimer()
{
    if (FWindow.IsPaused())
        return;
    // For example, a width of 200 gives a step of 20, so a slide takes about ten ticks.
    const int step = FWindow.Width() / 10;
    const TScreenRect workArea = FWindow.WorkArea();
    // The first tick turns Shown into Hiding, or Parked into Showing. Later ticks find the moving
    // state already set and only take the next step.
    if (FWindow.SlideState() == SlideShown)
        FWindow.SetSlideState(SlideHiding);
    else if (FWindow.SlideState() == SlideParked)
        FWindow.SetSlideState(SlideShowing);
    if (FWindow.SlideState() == SlideHiding)
        SlideOut(workArea, step);
    else if (FWindow.SlideState() == SlideShowing)
        SlideIn(workArea, step);
}

void TAutoHide::SlideOut(const TScreenRect& workArea, int step)
{
    // Only a window docked left or right slides.
    const bool right = FDocking.Align() == AlignRight;
    if (!right && FDocking.Align() != AlignLeft)
        return;
    const int width = FWindow.Width();
    const int left = right ? FWindow.Left() + step : FWindow.Left() - step;
    // When docked right, the window keeps moving while its left edge is still inside the work
    // area. For example, with a work-area right edge of 1920 and a width of 200, the left edge
    // steps from 1720 to 1920; at 1940 the window parks instead, leaving ParkedVisiblePixels of it
    // inside the work area.
    if (right ? left <= workArea.Right : left + width >= workArea.Left) {
        FWindow.MoveLeft(left);
        return;
    }
    FWindow.SetSlideState(SlideParked);
    StopSliding();
    FWindow.MoveLeft(right ? workArea.Right - ParkedVisiblePixels : workArea.Left + ParkedVisiblePixels - width);
}

void TAutoHide::SlideIn(const TScreenRect& workArea, int step)
{
    const bool right = FDocking.Align() == AlignRight;
    if (!right && FDocking.Align() != AlignLeft)
        return;
    const int width = FWindow.Width();
    const int left = right ? FWindow.Left() - step : FWindow.Left() + step;
    // The window keeps stepping while it is not yet fully back inside. The step that would
    // overshoot sets it exactly against the edge instead.
    if (right ? left + width >= workArea.Right : left <= workArea.Left) {
        FWindow.MoveLeft(left);
        return;
    }
    FWindow.SetSlideState(SlideShown);
    StopSliding();
    // The hide countdown is armed again only while auto-hide is still on.
    FTimers.SetTimerEnabled(TMainTimer::Autohide, FAppearance.Autohide());
    FWindow.MoveLeft(right ? workArea.Right - width : workArea.Left);
}

void TAutoHide::StopSliding()
{
    FTimers.SetTimerEnabled(TMainTimer::AutohideSlide, false);
    FTimers.SetTimerEnabled(TMainTimer::Autohide, false);
}

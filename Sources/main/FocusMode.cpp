/*
 * Works out the focus header's title, link and time from the scan cycle's focus start and
 * duration, and holds the header state that the main window copies to its controls. btnFocusClick
 * runs a new dialog, merges its list whatever the outcome, and on OK starts the period in the
 * cycle. UpdateFocusTime reads the start and the duration back from the cycle on each call. The
 * display mode steps through three values, and ShowCaptions follows each change so the title and
 * the link match the mode.
 */
#include "main/FocusMode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ProgramClock.h"
#include "core/ClockTexts.h"
#include "main/ScanCycle.h"
#include "monitor/MonitoredObjects.h"

namespace {

// Whole minutes between two times, judged to the millisecond so that an exact minute counts.
TDateTime WholeMinutesBetween(TDateTime from, TDateTime to)
{
    // The span in days becomes milliseconds, rounded to drop floating-point error, so exactly 60 s
    // gives 60000 and one minute rather than 59999.99 and none. Then it is cut to whole minutes
    // and turned back into days: 90 s gives 90000 ms, trunc(1.5) = 1, so 1/1440 day.
    const double milliseconds = std::nearbyint((to - from) * SecondsPerDay * 1000);
    return std::trunc(milliseconds / 60000) / 1440;
}

}  // namespace

TFocusDisplayMode NextFocusDisplayMode(TFocusDisplayMode mode)
{
    switch (mode) {
    case TFocusDisplayMode::Started:
        return TFocusDisplayMode::EndsIn;
    case TFocusDisplayMode::EndsIn:
        return TFocusDisplayMode::TimeNow;
    case TFocusDisplayMode::TimeNow:
        break;
    }
    return TFocusDisplayMode::Started;
}

THeaderCaptions FocusCaptions(TFocusDisplayMode mode)
{
    switch (mode) {
    case TFocusDisplayMode::Started:
        break;
    case TFocusDisplayMode::EndsIn:
        return {std::string("Focus Ends In") + ":", "Show Time Now"};
    case TFocusDisplayMode::TimeNow:
        return {std::string("Time Now") + ":", "Show Focus Start Time"};
    }
    return {std::string("Focus Started") + ":", "Show Focus End Time"};
}

std::string FocusTimeValue(TFocusDisplayMode mode, TDateTime start, TDateTime duration, TDateTime now,
                           const TFormatSettings& formats)
{
    const TDateTime elapsed = WholeMinutesBetween(start, now);
    TDateTime value = 0;
    switch (mode) {
    case TFocusDisplayMode::Started:
        value = elapsed;
        break;
    case TFocusDisplayMode::EndsIn:
        // A one-hour duration with 20 elapsed minutes gives 40/1440 day, shown as 00:40. Past the
        // end the value turns negative, and the max below clamps it to 00:00.
        value = duration - elapsed;
        break;
    case TFocusDisplayMode::TimeNow:
        value = now;
        break;
    }
    return FormatHoursMinutes(std::max(0.0, value), formats);
}

TFocusMode::TFocusMode(TScanCycle& cycle, std::function<std::unique_ptr<IFocusDialog>()> makeDialog,
                       std::function<void(const TMonitoredList&)> merge)
    : FCycle(cycle), FMakeDialog(std::move(makeDialog)), FMerge(std::move(merge))
{
    // Fills the title and the link for the starting mode, so the header is never blank before the
    // first ShowFocusDisplay.
    ShowCaptions();
}

bool TFocusMode::btnFocusClick()
{
    TMonitoredList work;
    TDateTime duration = 0;
    const bool ok = FMakeDialog()->RunFocusDialog(work, duration);
    // The merge runs before the OK test, so items added through "your list" are kept even when the
    // dialog is cancelled.
    FMerge(work);
    if (!ok)
        return false;
    FCycle.SetFocus(ProgramNow(), duration);
    // The time is filled in before the display is switched on, so the display never appears with
    // an empty value.
    UpdateFocusTime();
    ShowFocusDisplay(true);
    return true;
}

void TFocusMode::ShowFocusDisplay(bool show)
{
    FHeader.FocusDisplay = show;
    FHeader.NormalDisplay = !show;
    FHeader.FocusButton = !show;
    if (!show) {
        FDisplayMode = TFocusDisplayMode::Started;
        // The captions follow the mode, so the next period does not open under the last one's title.
        ShowCaptions();
    }
}

void TFocusMode::UpdateFocusTime()
{
    // Outside focus mode the last time text is left as it was.
    if (!FCycle.InFocusMode())
        return;
    FHeader.Time = FocusTimeValue(FDisplayMode, FCycle.FocusStart(), FCycle.FocusDuration(), ProgramNow());
}

void TFocusMode::actChangeFocusModeTimeFormatExecute()
{
    FDisplayMode = NextFocusDisplayMode(FDisplayMode);
    ShowCaptions();
    UpdateFocusTime();
}

void TFocusMode::ShowCaptions()
{
    const THeaderCaptions captions = FocusCaptions(FDisplayMode);
    FHeader.Title = captions.Title;
    FHeader.Link = captions.Link;
}

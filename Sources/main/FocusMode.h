#pragma once
// Focus mode: every listed site and program is blocked for a chosen time, whatever the limit.
// The "Focus" button asks for the time, the scan cycle enforces it, and the header shows its time
// in one of three modes in place of the time on the list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "main/HeaderTime.h"

class TMonitoredList;
class TScanCycle;

// The "Block Mode" dialog; each one is shown once.
class IFocusDialog {
public:
    virtual ~IFocusDialog() = default;
    // Shows the dialog over the working list, into which the user may add items. True on OK, with
    // the chosen duration as a fraction of a day.
    virtual bool RunFocusDialog(TMonitoredList& work, TDateTime& duration) = 0;
};

enum class TFocusDisplayMode : std::uint8_t { Started = 0, EndsIn = 1, TimeNow = 2 };

// Started, then ends in, then now, then started again.
TFocusDisplayMode NextFocusDisplayMode(TFocusDisplayMode mode);
// The title and the link of the focus display in the mode.
THeaderCaptions FocusCaptions(TFocusDisplayMode mode);
// The focus time in the mode, "hh:nn": the whole minutes since the start, the duration less those
// minutes, or the time of day now; never below 00:00.
std::string FocusTimeValue(TFocusDisplayMode mode, TDateTime start, TDateTime duration, TDateTime now,
                           const TFormatSettings& formats = UserFormatSettings());

// What the header shows. The focus display (panel, title, time and link) and the normal display
// (panel, title, time and link) are never both visible; the "Focus" button goes with the normal one.
struct TFocusHeader {
    bool FocusDisplay = false;
    bool NormalDisplay = true;
    bool FocusButton = true;
    std::string Title;
    std::string Link;
    std::string Time;
};

class TFocusMode {
public:
    // makeDialog creates a new dialog for each click; merge takes the dialog's working list into
    // the user's lists (the main window's MergeWizardResult).
    TFocusMode(TScanCycle& cycle, std::function<std::unique_ptr<IFocusDialog>()> makeDialog,
               std::function<void(const TMonitoredList&)> merge);

    // The "Focus" button: items added in the dialog are merged however it ends; OK starts focus
    // mode now for the chosen time and shows its display. True when focus mode started.
    bool btnFocusClick();
    // Switches the header to the focus display or back; hiding it starts the next focus period at
    // "Focus Started".
    void ShowFocusDisplay(bool show);
    // Every second and after each change: the time of the mode, while focus mode holds.
    void UpdateFocusTime();
    // The link: the next mode with its title and link.
    void actChangeFocusModeTimeFormatExecute();

    TFocusDisplayMode DisplayMode() const { return FDisplayMode; }
    const TFocusHeader& Header() const { return FHeader; }

private:
    void ShowCaptions();

    TScanCycle& FCycle;
    std::function<std::unique_ptr<IFocusDialog>()> FMakeDialog;
    std::function<void(const TMonitoredList&)> FMerge;
    TFocusDisplayMode FDisplayMode = TFocusDisplayMode::EndsIn;
    TFocusHeader FHeader;
};

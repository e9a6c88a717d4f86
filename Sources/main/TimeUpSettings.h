#pragma once
// The time-up settings: the daily limit and what happens when it is reached, as the "Time-Up
// Settings" dialog shows and changes them, and the two read-only fields of the main window that
// show them.
#include <optional>
#include <string>
#include <vector>

#include "storage/EffectiveSettings.h"
#include "storage/Options.h"
#include "storage/TimeUpValues.h"

class TIniFile;
class TMonitoredListEditor;

inline constexpr char TimeUpSettingsCaption[] = "Time-Up Settings";
inline constexpr char TimeUpActionLabel[] = "Time up action:";
inline constexpr char TimeUpLimitLabel[] = "Time Limit:";
inline constexpr char TimeUpLimitUnitLabel[] = "hours:minutes";
// The dialog's explanation, one text with CR LF line breaks.
std::string TimeUpExplanation();

// The dialog window: shown modally with the values, which it changes as the user edits. True when
// it closed with OK, which it allows only for an entry without a TimeUpEntryProblem.
class ITimeUpDialog {
public:
    virtual ~ITimeUpDialog() = default;
    virtual bool ShowModal(TTimeUpValues& values) = 0;
};

// Why OK cannot close the dialog with this entry: not a time, 00:00 or beyond 23:59.
std::optional<std::string> TimeUpEntryProblem(const std::string& timeLimit);

// The main window's fields: the limit in force as "hh:nn" and the action's text, and the note
// under them: a raise that waits for the day change ("Raised to 03:00 after 4:00 AM", worded as
// the removal notice) or "Set by your administrator".
struct TTimeUpFields {
    std::string TimeLimit;
    std::string Action;
    std::string Note;
};
TTimeUpFields TimeUpFields(const TEffectiveSettings& settings, std::optional<std::int32_t> waitingLimitSeconds = {});

class TTimeUpSettings {
public:
    // state is the local state file that keeps the changes waiting for 04:00; what the policy
    // sets is shown and never handed to the store.
    TTimeUpSettings(TOptions& options, TIniFile& state, const TPolicy& policy);

    // What the dialog opens with (CurrentTimeUpValues, with the policy's values over it).
    TTimeUpValues CurrentValues() const;
    // Shows the dialog with the current values and, on OK, hands the entry and the action to the
    // store, which decides what applies now and what at 04:00. The settings are locked again
    // however the dialog ends. True on OK. With both set by policy there is nothing to offer: no
    // dialog, false.
    bool EditTimeUp(ITimeUpDialog& dialog);
    // The "Edit" button: the dialog when the editor allows the change, and the settings saved
    // after OK (the editor tells the user when they could not be written). True when the main
    // window's fields are to show the new values.
    bool actTimeEditExecute(TMonitoredListEditor& editor, ITimeUpDialog& dialog);

private:
    TOptions& FOptions;
    TIniFile& FState;
    const TPolicy& FPolicy;
};

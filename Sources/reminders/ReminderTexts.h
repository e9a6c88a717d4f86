#pragma once
// The main window's "things to do" texts: the period list that follows the time of day, the memo
// of the selected period, the three memos of the Reminders page, and the marks of the periods
// that have text. TfrmMain implements the view and forwards its controls' events here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/Options.h"
#include "storage/ReminderItems.h"

inline constexpr char ReminderPeriodLabel[] = "Things to do this:";
// The Reminders page's labels, by reminder type: "This Morning:" ...
const std::vector<std::string>& ReminderMemoLabels();

// The text a row of the period list shows: afternoon for 1, evening for 2, morning otherwise.
TReminderType ReminderTypeOfRow(int row);

// The period list is 14 pixels a row; the check area is as wide as a row is high plus 10, at the
// right end of the row.
inline constexpr int ReminderItemHeight = 14;
struct TReminderItemLayout {
    int TextRight = 0;       // the text is cut off here
    int CheckLeft = 0;       // the check mark is centred between these two
    int CheckRight = 0;
    bool CheckShown = false;  // only in the open list, and only for a marked period
};
TReminderItemLayout ReminderItemLayout(int left, int top, int right, int bottom, bool droppedDown, bool marked);

class IReminderTextsView {
public:
    virtual ~IReminderTextsView() = default;
    // The period list's selected row, -1 for none.
    virtual int SelectedPeriod() const = 0;
    virtual void SelectPeriod(int row) = 0;
    // The All page's memo. Like the control, writing it raises its change event.
    virtual void SetPeriodText(const std::string& text) = 0;
    // The Reminders page's memo of the type; writing it raises its change event.
    virtual void SetTypeText(TReminderType type, const std::string& text) = 0;
    // The marks of the period list's rows, by row.
    virtual void SetPeriodMarks(const std::array<bool, 3>& marks) = 0;
};

class TReminderTexts {
public:
    TReminderTexts(TOptions& options, IReminderTextsView& view);

    // Selects the period of the program clock's time of day when it is not the one last selected,
    // and shows its text. Run at every scan tick; the first run always selects.
    void UpdatePeriod();
    // The period last selected; 255 before the first.
    std::uint8_t CurrentPeriod() const { return FCurrentPeriod; }

    // Loading the store's texts into the memos: at construction through the period list's change,
    // after the settings wizard straight into the All page's memo.
    void LoadAtConstruction();
    void LoadAfterSettings();

    // Control events.
    void cbxReminderChange();
    void mmReminderChange(const std::string& text);
    // A memo of the Reminders page; it does not touch the All page's memo.
    void TypeMemoChange(TReminderType type, const std::string& text);

    void MarkReminderPeriods();
    // While the texts are written into the memos by the window itself, their events store nothing.
    bool Updating() const { return FUpdating; }

private:
    void ShowSelectedText();
    void ShowTypeTexts();

    TOptions& FOptions;
    IReminderTextsView& FView;
    std::uint8_t FCurrentPeriod = 255;
    bool FUpdating = false;
};

/*
 * Keeps the period list, its memo and the three type memos in step with the stored reminder texts.
 * Each write into a memo made by this code happens while FUpdating is set through TScopedFlag, so
 * the change events it raises return without storing the text again. A user edit in either memo
 * stores the text and renews the period marks. UpdatePeriod starts from 255, so its first call
 * always selects a period.
 */
#include "reminders/ReminderTexts.h"

#include <algorithm>

#include "core/ScopedFlag.h"
#include "reminders/DayPeriod.h"

namespace {

constexpr std::array<TReminderType, 3> ReminderTypes = {TReminderType::Morning, TReminderType::Afternoon,
                                                        TReminderType::Evening};
// Room beside the check mark, added to the row's height.
constexpr int CheckAreaExtra = 10;

}  // namespace

const std::vector<std::string>& ReminderMemoLabels()
{
    static const std::vector<std::string> labels = {"This Morning:", "This Afternoon:", "This Evening:"};
    return labels;
}

TReminderType ReminderTypeOfRow(int row)
{
    if (row == 1)
        return TReminderType::Afternoon;
    if (row == 2)
        return TReminderType::Evening;
    return TReminderType::Morning;
}

TReminderItemLayout ReminderItemLayout(int left, int top, int right, int bottom, bool droppedDown, bool marked)
{
    // The check area is the row height plus 10, at the right end of the row, and the text stops
    // where it begins. For example, left 0, right 200 and a row from 14 to 28 give checkLeft 176.
    // std::max keeps the text's right edge from moving left of the row when the row is very
    // narrow.
    const int checkLeft = right - (bottom - top) - CheckAreaExtra;
    return {std::max(left, checkLeft), checkLeft, right, droppedDown && marked};
}

TReminderTexts::TReminderTexts(TOptions& options, IReminderTextsView& view) : FOptions(options), FView(view)
{
}

void TReminderTexts::UpdatePeriod()
{
    const auto period = static_cast<std::uint8_t>(CurrentDayPeriod());
    if (period == FCurrentPeriod)
        return;
    FCurrentPeriod = period;
    // The text is reloaded only when the view's selection really moved, which also covers a row
    // the view does not take.
    const int before = FView.SelectedPeriod();
    FView.SelectPeriod(period);
    if (FView.SelectedPeriod() != before)
        cbxReminderChange();
}

void TReminderTexts::LoadAtConstruction()
{
    cbxReminderChange();
    ShowTypeTexts();
    MarkReminderPeriods();
}

void TReminderTexts::LoadAfterSettings()
{
    {
        const TScopedFlag updating(FUpdating);
        ShowSelectedText();
        ShowTypeTexts();
    }
    MarkReminderPeriods();
}

void TReminderTexts::cbxReminderChange()
{
    // The marks are renewed outside the flag. The text is then written under the flag, so the
    // memo's change event stores nothing.
    MarkReminderPeriods();
    const TScopedFlag updating(FUpdating);
    ShowSelectedText();
}

void TReminderTexts::mmReminderChange(const std::string& text)
{
    if (FUpdating)
        return;
    const int row = FView.SelectedPeriod();
    FOptions.SetReminderText(ReminderTypeOfRow(row), text);
    {
        // The Reminders page's memo of the same period: evening for any row past the afternoon.
        const TReminderType type = row == 0 ? TReminderType::Morning
                                 : row == 1 ? TReminderType::Afternoon
                                            : TReminderType::Evening;
        const TScopedFlag updating(FUpdating);
        // This write is made under the flag, so the type memo's change event does not store the
        // text a second time.
        FView.SetTypeText(type, FOptions.ReminderText(type));
    }
    MarkReminderPeriods();
}

void TReminderTexts::TypeMemoChange(TReminderType type, const std::string& text)
{
    if (FUpdating)
        return;
    FOptions.SetReminderText(type, text);
    MarkReminderPeriods();
}

void TReminderTexts::MarkReminderPeriods()
{
    std::array<bool, 3> marks{};
    // Marks are indexed by the type's value, and the view reads them as rows.
    for (TReminderType type : ReminderTypes)
        marks[static_cast<int>(type)] = ReminderTextMarked(FOptions.ReminderText(type));
    FView.SetPeriodMarks(marks);
}

void TReminderTexts::ShowSelectedText()
{
    FView.SetPeriodText(FOptions.ReminderText(ReminderTypeOfRow(FView.SelectedPeriod())));
}

void TReminderTexts::ShowTypeTexts()
{
    const TScopedFlag updating(FUpdating);
    for (TReminderType type : ReminderTypes)
        FView.SetTypeText(type, FOptions.ReminderText(type));
}

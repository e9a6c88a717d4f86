/*
 * Builds the prompt window as a fixed layout and runs it modally for a TReminderChangePrompt.
 * ShowChangePrompt copies the prompt's text and first row into the controls, runs the modal loop,
 * and then hands FChosen back through the prompt's CommonOkClick, whatever ended the loop. FChosen
 * is refreshed by the combo's change handler and by this window's CommonOkClick, which reads the
 * list before closing.
 */
#include "reminders/ReminderChangeFRM.h"

#include "skin/ComboSelection_win.h"

namespace {

constexpr int FormWidth = 340, FormHeight = 190;
constexpr int Margin = 16;
constexpr int RowTop = 104, RowHeight = 24;
constexpr int LabelWidth = 90, ComboWidth = 150;
constexpr int ButtonWidth = 85, ButtonHeight = 32;

}  // namespace

TfrmReminderChange::TfrmReminderChange(HWND owner) : TfrmBase(owner, ReminderChangeCaption, FormWidth, FormHeight)
{
    // The window is made topmost without being activated, so this call leaves the focus where it
    // is.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    lblWarningText = &AddLabel("", Margin, 52, FormWidth - 2 * Margin, 40);
    lblWarningText->SetWordWrap(true);
    lblWarningText->SetAlignment(TTextAlign::Center);
    lblWarningText->SetVerticalCenter(true);
    lblReminderChangeFrequency = &AddLabel(ReminderChangeFrequencyLabel, Margin + 30, RowTop, LabelWidth, RowHeight);
    lblReminderChangeFrequency->SetVerticalCenter(true);
    cbxReminderChangeFrequency = AddComboBox(Margin + 30 + LabelWidth, RowTop, ComboWidth, RowHeight,
                                             ReminderChangeFrequencyItems(), [this] { FChosen = SelectedFrequency(); });
    btnOk = &AddButton("OK", (FormWidth - ButtonWidth) / 2, FormHeight - ButtonHeight - 14, ButtonWidth, ButtonHeight,
                       [this] { CommonOkClick(); });
    SetDefaultButton(*btnOk);
}

bool TfrmReminderChange::ShowChangePrompt(TReminderChangePrompt& prompt)
{
    lblWarningText->SetCaption(prompt.WarningText());
    SetComboItemIndex(cbxReminderChangeFrequency, prompt.SelectedFrequency());
    // Seeded here so that a window left without any change still reports the row it showed at
    // first.
    FChosen = SelectedFrequency();
    const bool ok = ShowModal() == TModalResult::Ok;
    // However the prompt was left, the choice is kept.
    prompt.CommonOkClick(FChosen);
    return ok;
}

bool TfrmReminderChange::OnEscape()
{
    CommonOkClick();
    return true;
}

void TfrmReminderChange::CommonOkClick()
{
    FChosen = SelectedFrequency();
    Close(TModalResult::Ok);
}

int TfrmReminderChange::SelectedFrequency() const
{
    const int row = ComboItemIndex(cbxReminderChangeFrequency);
    // No selection (-1) counts as row 0.
    return row >= 0 ? row : 0;
}

/*
 * A dialog for picking a transparency percentage from a combo list. Each pick is applied to this
 * window and stored in the appearance at once, as a live preview. Execute selects the stored
 * value, runs the modal loop, and then writes back either the final pick or the value it started
 * with, so Cancel undoes the preview. A scoped guard clears the given unlock flag however Execute
 * ends, including by an exception.
 */
#include "settings/TransparencySettingsFRM.h"

#include "settings/SmallDialogs.h"
#include "skin/ComboSelection_win.h"
#include "skin/ProgramAppearance.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"

namespace {

constexpr int FormWidth = 300, FormHeight = 150;
constexpr int ButtonWidth = 85, ButtonHeight = 32;

// Clears the flag when the dialog ends, however it ends.
class TLockAgain {
public:
    explicit TLockAgain(bool& adminUnlocked) : FAdminUnlocked(adminUnlocked) {}
    ~TLockAgain() { FAdminUnlocked = false; }
    TLockAgain(const TLockAgain&) = delete;
    TLockAgain& operator=(const TLockAgain&) = delete;

private:
    // A reference, so the destructor writes the caller's own flag; that flag must outlive the
    // guard.
    bool& FAdminUnlocked;
};

}  // namespace

TfrmTransparencySettings::TfrmTransparencySettings(HWND owner)
    : TfrmBase(owner, "Transparency Settings", FormWidth, FormHeight)
{
    lblTransparency = &AddLabel("Transparency %:", 24, 62, 120, 20);
    lblTransparency->SetVerticalCenter(true);
    cbxTransparency = AddComboBox(150, 60, 110, 24, TransparencyItems(), [this] { cbxTransparencyChange(); });
    // The buttons sit 14 above the bottom edge: 150 - 32 - 14 = 104.
    const int top = FormHeight - ButtonHeight - 14;
    // OK's left edge is 150 - 85 - 6 = 59 and Cancel's is 156, leaving a 12-wide gap centred on
    // the form.
    btnOk = &AddButton("OK", FormWidth / 2 - ButtonWidth - 6, top, ButtonWidth, ButtonHeight,
                       [this] { Close(TModalResult::Ok); });
    btnCancel = &AddButton("Cancel", FormWidth / 2 + 6, top, ButtonWidth, ButtonHeight,
                           [this] { Close(TModalResult::Cancel); });
    // Enter closes with Ok and Esc with Cancel, as the buttons do.
    SetDialogKeys(TModalResult::Ok, TModalResult::Cancel);
}

bool TfrmTransparencySettings::Execute()
{
    return Execute(Options().AdminUnlocked);
}

bool TfrmTransparencySettings::Execute(bool& adminUnlocked)
{
    // The destructor runs after the result is computed, and also when ShowModal throws.
    TLockAgain lockAgain(adminUnlocked);
    const int remembered = Appearance().Transparency();
    SetComboItemIndex(cbxTransparency, TransparencyItemIndex(remembered));
    // Set before the loop so that OK pressed without any change still stores the selection shown.
    FChosen = SelectedPercent();
    const bool ok = ShowModal() == TModalResult::Ok;
    // The previews have already stored each pick, so on Cancel the remembered value must be
    // written back.
    Appearance().SetTransparency(ok ? FChosen : remembered);
    return ok;
}

int TfrmTransparencySettings::SelectedPercent() const
{
    const int index = ComboItemIndex(cbxTransparency);
    const auto& items = TransparencyItems();
    // An index outside the list, such as -1 with nothing selected, gives 0. Otherwise std::stoi
    // reads the leading number of the item's text.
    return index >= 0 && index < static_cast<int>(items.size()) ? std::stoi(items[static_cast<size_t>(index)]) : 0;
}

void TfrmTransparencySettings::cbxTransparencyChange()
{
    FChosen = SelectedPercent();
    // Previewed on this window and stored at once; Execute restores the earlier value if the
    // dialog is cancelled.
    ApplyOpacity(FChosen);
    Appearance().SetTransparency(FChosen);
}

#pragma once
// The choice of the skinned windows' transparency, previewed on this window as the user picks.
#include "skin/BaseFRM.h"

class TfrmTransparencySettings : public TfrmBase {
public:
    explicit TfrmTransparencySettings(HWND owner);
    // True when OK was pressed. The chosen percentage is stored; otherwise the one stored before
    // comes back. The settings store's AdminUnlocked is cleared in every case.
    bool Execute();
    // The same, clearing adminUnlocked instead of the settings store's flag.
    bool Execute(bool& adminUnlocked);

    TLabel* lblTransparency;
    HWND cbxTransparency;
    TImageButton* btnOk;
    TImageButton* btnCancel;

private:
    void cbxTransparencyChange();
    int SelectedPercent() const;

    // The list's choice, kept because the list is gone once the modal loop ends.
    int FChosen = 0;
};

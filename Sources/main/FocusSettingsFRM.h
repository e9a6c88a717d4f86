#pragma once
// The "Block Mode" dialog of focus mode: the time to block the list for, and a way to add to the
// list first.
#include <functional>

#include "core/DateTime.h"
#include "main/FocusMode.h"
#include "skin/BaseFRM.h"

class TfrmFocusSettings : public TfrmBase, public IFocusDialog {
public:
    // onYourList runs when the user clicks "your list", with the working list to add items to
    // (the main window checks the edit permission and opens the add wizard).
    TfrmFocusSettings(HWND owner, std::function<void(TMonitoredList&)> onYourList);

    // The entry starts at 00:00; OK only with a time from 00:01 to 23:59.
    bool RunFocusDialog(TMonitoredList& work, TDateTime& duration) override;

    TLabel* lblBlockAll;
    TLabel* lblOnYourList;
    TLabel* lblAppWizardLink;
    HWND medTimeLimit;
    TLabel* lblHoursMinutes;
    TLabel* lblNote;
    TImageButton* btnOk;
    TImageButton* btnCancel;

private:
    void btnOkClick();
    void lblAppWizardLinkClick();

    std::function<void(TMonitoredList&)> FOnYourList;
    TMonitoredList* FWork = nullptr;
    // Read when OK passes, since the entry is gone once the modal loop ends.
    TDateTime FDuration = 0;
};

#pragma once
// The question before an item leaves the time-limit list.
#include <string>

#include "skin/BaseFRM.h"

class TfrmDeleteConfirm : public TfrmBase {
public:
    explicit TfrmDeleteConfirm(HWND owner);
    // True when the user pressed OK.
    bool Execute(const std::string& name);

    TLabel* lblDescription;
    TImageButton* btnOk;
    TImageButton* btnCancel;
};

#pragma once
// The program's message box: a message under a caption, and OK.
#include <string>

#include "skin/BaseFRM.h"

class TfrmWarning : public TfrmBase {
public:
    explicit TfrmWarning(HWND owner);
    // Shows the message modally under the caption, which is also the window's title, until OK.
    void Execute(const std::string& text, const std::string& caption);

    TLabel* lblWarning;
    TImageButton* btnOk;

};

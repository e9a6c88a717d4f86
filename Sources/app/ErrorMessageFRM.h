#pragma once
// The error window of an exception that nobody caught: an apology, a way to copy the error text
// and the vendor's contact page.
#include <string>

#include "core/ApplicationErrorMessage.h"
#include "skin/BaseFRM.h"

class TfrmErrorMessage : public TfrmBase {
public:
    // Without an owner: while it is shown, every window of the program waits.
    TfrmErrorMessage();
    // The text the clipboard button gives out; the window never shows it.
    void SetErrorText(const std::string& text) { FErrorText = text; }
    void Execute();

    TLabel* lblDescription;
    TLabel* lblContactUs;
    TImageButton* btnCopyErrorToClipboard;
    TImageButton* btnOk;

private:
    void btnCopyErrorToClipboardClick();
    void lblContactUsClick();

    std::string FErrorText;
};

// The application-wide handler's window: TfrmErrorMessage, modal.
class TSkinnedErrorWindow : public IErrorWindow {
public:
    void ShowErrorWindow(const std::string& message) override;
};

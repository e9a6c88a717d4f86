#include "app/ErrorMessageFRM.h"

#include <cstring>

#include "core/VendorSite.h"
#include "platform/WinText.h"

namespace {

// The 19 spaces leave room for the "contact us" link laid over them.
const char* const DescriptionText =
    "Sorry: The application has a hiccup. Please continue. If you see this message again then"
    "                   with a copy of the error message. Apologies for any inconvenience.";

// 445 wide; tall enough for the buttons at 101..133.
constexpr int FormWidth = 445, FormHeight = 145;
constexpr int MinimumWidth = 255, MinimumHeight = 128;

// Puts the text on the clipboard as Unicode text; false when the clipboard is not to be had.
bool CopyToClipboard(HWND owner, const std::string& text)
{
    const std::wstring wide = Widen(text);
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return false;
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it took it.
    const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!taken)
        GlobalFree(memory);
    CloseClipboard();
    return taken;
}

}  // namespace

TfrmErrorMessage::TfrmErrorMessage() : TfrmBase(nullptr, "Application Error", FormWidth, FormHeight)
{
    SetMinimumSize(MinimumWidth, MinimumHeight);
    lblDescription = &AddLabel(DescriptionText, 8, 45, 432, 51);
    lblDescription->SetWordWrap(true);
    lblContactUs = &AddLabel("contact us", 141, 61, 64, 16);
    lblContactUs->SetLink(true);
    lblContactUs->OnClick = [this] { lblContactUsClick(); };
    btnCopyErrorToClipboard = &AddButton("Copy Error to Clipboard", 102, 101, 165, 32,
                                         [this] { btnCopyErrorToClipboardClick(); });
    btnOk = &AddButton("OK", 274, 101, 85, 32, [this] { Close(TModalResult::Ok); });
    SetDialogKeys(TModalResult::Ok, TModalResult::Ok);
}

void TfrmErrorMessage::Execute()
{
    ShowModal();
}

void TfrmErrorMessage::btnCopyErrorToClipboardClick()
{
    CopyToClipboard(Handle(), FErrorText);
}

void TfrmErrorMessage::lblContactUsClick()
{
    OpenWebPage(VendorPage("/contact"));
}

void TSkinnedErrorWindow::ShowErrorWindow(const std::string& message)
{
    TfrmErrorMessage window;
    window.SetErrorText(message);
    window.Execute();
}

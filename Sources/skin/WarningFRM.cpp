/*
 * Lays out a fixed-width warning window: a centred, word-wrapped label above one OK button that
 * closes it with an OK result. Execute sets the caption and text and measures the text in the
 * label's font. When the text needs more than the designed label height, Execute lowers the button
 * and grows the window before showing it modally.
 */
#include "skin/WarningFRM.h"

#include <algorithm>

#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

constexpr int FormWidth = 360;
constexpr int TextTop = 52, TextHeight = 48;
constexpr int ButtonWidth = 85, ButtonHeight = 32, Margin = 14;

}  // namespace

TfrmWarning::TfrmWarning(HWND owner)
    : TfrmBase(owner, "Warning", FormWidth, TextTop + TextHeight + 10 + ButtonHeight + Margin)
{
    lblWarning = &AddLabel("", Margin, TextTop, FormWidth - 2 * Margin, TextHeight);
    lblWarning->SetWordWrap(true);
    lblWarning->SetAlignment(TTextAlign::Center);
    lblWarning->SetVerticalCenter(true);
    // The button is centred at (360 - 85) / 2 = 137.
    btnOk = &AddButton("OK", (FormWidth - ButtonWidth) / 2, TextTop + TextHeight + 10, ButtonWidth, ButtonHeight,
                       [this] { Close(TModalResult::Ok); });
    // Both keys press OK.
    SetDialogKeys(TModalResult::Ok, TModalResult::Ok);
}

void TfrmWarning::Execute(const std::string& text, const std::string& caption)
{
    SetCaption(caption);
    lblWarning->SetCaption(text);
    // A long message makes the window taller rather than being cut off.
    RECT measured{0, 0, lblWarning->Width(), 0};
    {
        const TWindowDc screen(nullptr);
        TSelectObject font(screen.Get(), SharedFont(lblWarning->Font()));
        const std::wstring wide = Widen(text);
        // The flags match the label's wrapping and centring, so the measured height is the one the
        // label needs; DT_NOPREFIX keeps '&' as written.
        DrawTextW(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &measured,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_CENTER);
    }
    const int textHeight = std::max<int>(TextHeight, measured.bottom);
    // Only growth is applied: a measured height of 80 makes the label 80 high, puts the button top
    // at 52 + 80 + 10 = 142 and sets the client height to 142 + 32 + 14 = 188.
    if (textHeight > TextHeight) {
        lblWarning->SetBounds(lblWarning->Left(), TextTop, lblWarning->Width(), textHeight);
        btnOk->SetBounds(btnOk->Left(), TextTop + textHeight + 10, ButtonWidth, ButtonHeight);
        SetClientSize(FormWidth, TextTop + textHeight + 10 + ButtonHeight + Margin);
    }
    ShowModal();
}

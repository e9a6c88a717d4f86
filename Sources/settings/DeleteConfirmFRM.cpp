/*
 * Asks before a deletion. The constructor lays out a centred, word-wrapped question and two
 * buttons, each closing the dialog with its own result, and Execute puts the given name into the
 * question and reports whether OK closed the dialog.
 */
#include "settings/DeleteConfirmFRM.h"

#include "settings/SmallDialogs.h"

namespace {

constexpr int FormWidth = 380, FormHeight = 150;
constexpr int ButtonWidth = 85, ButtonHeight = 32;

}  // namespace

TfrmDeleteConfirm::TfrmDeleteConfirm(HWND owner) : TfrmBase(owner, "Confirm Delete", FormWidth, FormHeight)
{
    lblDescription = &AddLabel(DeleteQuestionText, 16, 52, FormWidth - 32, 48);
    lblDescription->SetWordWrap(true);
    lblDescription->SetAlignment(TTextAlign::Center);
    lblDescription->SetVerticalCenter(true);
    const int top = FormHeight - ButtonHeight - 14;
    // OK ends 6 pixels left of the centre and Cancel starts 6 right of it: 184 and 196 on the
    // 380-wide form, both 104 from the top.
    btnOk = &AddButton("OK", FormWidth / 2 - ButtonWidth - 6, top, ButtonWidth, ButtonHeight,
                       [this] { Close(TModalResult::Ok); });
    btnCancel = &AddButton("Cancel", FormWidth / 2 + 6, top, ButtonWidth, ButtonHeight,
                           [this] { Close(TModalResult::Cancel); });
    SetDialogKeys(TModalResult::Ok, TModalResult::Cancel);
}

bool TfrmDeleteConfirm::Execute(const std::string& name)
{
    lblDescription->SetCaption(DeleteQuestion(name));
    return ShowModal() == TModalResult::Ok;
}

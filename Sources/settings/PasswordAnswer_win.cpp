/*
 * Shows the answer's message, if there is one, before closing with OK or returning the focus to
 * the refused field.
 */
#include "settings/PasswordAnswer_win.h"

#include "skin/BaseFRM.h"

void ApplyPasswordAnswer(TfrmBase& dialog, const TPasswordAnswer& answer, HWND refusedField)
{
    if (!answer.Message.empty())
        TfrmBase::ShowMessage(dialog.Handle(), answer.Message, answer.Caption);
    if (answer.Accepted)
        dialog.Close(TModalResult::Ok);
    else
        SetFocus(refusedField);
}

/*
 * Services shared by the skinned windows: messages shown in the program's warning window, web
 * pages opened through the browser object, list boxes padded with blank rows, and a time-limit
 * field check that shows the problem and returns the focus to the field.
 */
#include "skin/SkinServices_win.h"

#include <optional>

#include "platform/WebBrowser_win.h"
#include "skin/MaskEdit_win.h"
#include "skin/TimeLimitEntry.h"
#include "skin/WarningFRM.h"

void ShowSkinnedMessage(HWND owner, const std::string& text, const std::string& caption)
{
    TfrmWarning warning(owner);
    warning.Execute(text, caption);
}

void OpenWebPageInBrowser(const std::string& url)
{
    WebBrowser().OpenPage(url);
}

void PadListBoxRows(HWND listBox)
{
    const int itemHeight = static_cast<int>(SendMessageW(listBox, LB_GETITEMHEIGHT, 0, 0));
    if (itemHeight <= 0)
        return;
    RECT bounds{};
    GetWindowRect(listBox, &bounds);
    // This is the number of rows that fit in the window's height less two pixels; example: 100
    // pixels with 16-pixel items gives 6 rows. Only items that have text count as filled.
    const int rows = (bounds.bottom - bounds.top - 2) / itemHeight;
    const int count = static_cast<int>(SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    int filled = 0;
    for (int i = 0; i < count; ++i) {
        if (SendMessageW(listBox, LB_GETTEXTLEN, i, 0) > 0)
            ++filled;
    }
    for (int i = filled; i < rows; ++i)
        SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
}

bool CheckTimeLimitField(HWND owner, HWND field)
{
    // The check returns true when TimeLimitEntryProblem finds nothing wrong with the field's text;
    // otherwise it shows the message, puts the focus back on the field and returns false.
    const std::optional<std::string> problem = TimeLimitEntryProblem(FieldValue(field));
    if (!problem)
        return true;
    ShowSkinnedMessage(owner, *problem, PleaseNoteCaption);
    SetFocus(field);
    return false;
}

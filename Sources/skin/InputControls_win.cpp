// The skinned window's input controls beyond the plain child window: the owner-drawn list box, the
// masked edit, the password edit and the memo.
#include "skin/BaseFRM.h"

#include "skin/CentredEdit_win.h"
#include "skin/MaskEdit_win.h"

namespace {

constexpr DWORD FieldStyle = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;

}  // namespace

HWND TfrmBase::AddListBox(int left, int top, int width, int height, TOwnerDraw drawing,
                          std::function<void(WORD notifyCode)> onCommand)
{
    // The list measures its rows while it is being made: its drawing is known under the id it gets.
    TOwnerDrawRouter::TRegistration registration(FOwnerDraw, FNextChildId, std::move(drawing));
    const HWND list = AddChildWindow(L"LISTBOX",
                                     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                                         LBS_HASSTRINGS | LBS_NOTIFY,
                                     left, top, width, height, std::move(onCommand));
    registration.Keep();
    return list;
}

HWND TfrmBase::AddEdit(int left, int top, int width, int height, std::function<void(WORD notifyCode)> onCommand)
{
    const HWND edit = AddChildWindow(L"EDIT", FieldStyle, left, top, width, height, std::move(onCommand));
    CentreEditText(edit);
    return edit;
}

HWND TfrmBase::AddMaskEdit(const std::string& mask, int left, int top, int width, int height,
                           std::function<void(WORD notifyCode)> onCommand)
{
    const HWND edit = AddEdit(left, top, width, height, std::move(onCommand));
    ApplyEditMask(edit, mask);
    return edit;
}

HWND TfrmBase::AddPasswordEdit(int left, int top, int width, int height, std::function<void(WORD notifyCode)> onCommand)
{
    const HWND edit = AddChildWindow(L"EDIT", FieldStyle | ES_PASSWORD, left, top, width, height, std::move(onCommand));
    CentreEditText(edit);
    SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
    return edit;
}

HWND TfrmBase::AddMemo(int left, int top, int width, int height, std::function<void(WORD notifyCode)> onCommand)
{
    // Enter types a new line here: the window's Enter action leaves the key to it (TypesNewLine).
    return AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                          left, top, width, height, std::move(onCommand));
}

/*
 * Subclasses an edit so that typing, Backspace, Delete, cut, paste, clear and set-text go to a
 * TEditMask, which takes the shown text and selection and returns the new text and caret that Show
 * puts in. ApplyEditMask creates the mask and stores it both as a window property, read by
 * FieldValue, and as the subclass data. Both are removed, and the mask is deleted, at
 * WM_NCDESTROY. Messages the mask does not take fall through to the edit.
 */
#include "skin/MaskEdit_win.h"

#include <memory>

#include "core/CallbackGuard.h"
#include "platform/OSError_win.h"
#include "platform/WinText.h"
#include "skin/EditMask.h"
#include "skin/Subclassing_win.h"
#include "skin/WindowBinding_win.h"
#include "skin/WindowText_win.h"

namespace {

constexpr UINT_PTR MaskSubclassId = 1;
// The rules of a masked edit, for readers of its value.
const wchar_t* const MaskProperty = L"KeldramiEditMask";

struct TSelection {
    int Start, End;
};

TSelection Selection(HWND edit)
{
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// Goes past the subclass so that the WM_SETTEXT case does not run the shown text through Display a
// second time; the caret is then set as an empty selection at shown.Caret.
void Show(HWND edit, const TMaskedText& shown)
{
    // Past the subclass: the text is in the mask already.
    Subclassing().Default(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Widen(shown.Text).c_str()));
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(shown.Caret), shown.Caret);
}

// The clipboard opened for one read.
class TClipboardText {
public:
    explicit TClipboardText(HWND owner) : FOpen(OpenClipboard(owner) != FALSE) {}
    ~TClipboardText()
    {
        if (FOpen)
            CloseClipboard();
    }
    TClipboardText(const TClipboardText&) = delete;
    TClipboardText& operator=(const TClipboardText&) = delete;

    std::string Text() const
    {
        // A clipboard that did not open, or one without Unicode text, gives an empty string; the
        // text is copied before the memory is unlocked.
        const HANDLE data = FOpen ? GetClipboardData(CF_UNICODETEXT) : nullptr;
        const auto* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
        if (!text)
            return {};
        const std::string narrow = Narrow(text);
        GlobalUnlock(data);
        return narrow;
    }

private:
    bool FOpen;
};

// Characters beyond ASCII are taken by no position of a mask.
char MaskChar(WPARAM typed)
{
    // For example 'A' (0x41) passes as it is, while 0xE9 becomes '\x7f'.
    return typed < 0x80 ? static_cast<char>(typed) : '\x7f';
}

LRESULT CALLBACK MaskedEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    const TEditMask& mask = *reinterpret_cast<const TEditMask*>(data);
    if (message == WM_NCDESTROY) {
        Subclassing().Remove(edit, MaskedEditProc, MaskSubclassId);
        RemovePropW(edit, MaskProperty);
        // The mask is deleted only once neither the subclass nor the property refers to it.
        delete &mask;
        return Subclassing().Default(edit, message, wParam, lParam);
    }
    LRESULT result = 0;
    bool handled = true;
    GuardWindowEvent([&] {
        const TSelection selection = Selection(edit);
        switch (message) {
        case WM_CHAR:
            if (wParam == VK_BACK) {
                Show(edit, mask.Backspace(WindowText(edit), selection.Start, selection.End));
            } else if (wParam >= L' ') {
                // When Type gives no answer, the text stays as it was and the character is still
                // swallowed.
                if (const auto typed = mask.Type(WindowText(edit), selection.Start, selection.End, MaskChar(wParam)))
                    Show(edit, *typed);
            } else {
                // Ctrl+V, Ctrl+X and the dialog keys reach the edit, which turns them into the messages below.
                handled = false;
            }
            break;
        // Plain Delete goes through the mask; with Shift held, the key goes on to the edit.
        case WM_KEYDOWN:
            // Shift+Delete cuts.
            if (wParam == VK_DELETE && GetKeyState(VK_SHIFT) >= 0)
                Show(edit, mask.Delete(WindowText(edit), selection.Start, selection.End));
            else
                handled = false;
            break;
        case WM_PASTE:
            // The clipboard is opened for the edit and closed again at the end of this statement.
            Show(edit, mask.Paste(WindowText(edit), selection.Start, selection.End, TClipboardText(edit).Text()));
            break;
        case WM_CUT:
            // The edit first copies the selected shown text, and then the mask removes it.
            Subclassing().Default(edit, WM_COPY, 0, 0);
            Show(edit, mask.Delete(WindowText(edit), selection.Start, selection.End));
            break;
        case WM_CLEAR:
            Show(edit, mask.Delete(WindowText(edit), selection.Start, selection.End));
            break;
        case WM_UNDO:
        case EM_UNDO:
            // The previous text may lie outside the mask; there is nothing to undo.
            break;
        case WM_SETTEXT:
            // A null text counts as empty; the caret goes to the start, and TRUE reports success
            // as the edit itself would.
            Show(edit, {mask.Display(lParam ? Narrow(reinterpret_cast<const wchar_t*>(lParam)) : std::string()), 0});
            result = TRUE;
            break;
        default:
            handled = false;
        }
    });
    return handled ? result : Subclassing().Default(edit, message, wParam, lParam);
}

}  // namespace

void ApplyEditMask(HWND edit, const std::string& mask)
{
    auto rules = std::make_unique<TEditMask>(mask);
    // The edit can hold no more characters than the mask has positions.
    SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(rules->Length()), 0);
    if (!SetPropW(edit, MaskProperty, rules.get()))
        RaiseLastOSError();
    // When the subclass cannot be set, the property is removed again, and rules frees the mask as
    // the error is raised.
    if (!Subclassing().Set(edit, MaskedEditProc, MaskSubclassId, reinterpret_cast<DWORD_PTR>(rules.get()))) {
        const DWORD error = GetLastError();
        RemovePropW(edit, MaskProperty);
        RaiseOSError(error);
    }
    // The subclass owns the rules from here until the edit is destroyed.
    rules.release();
    // This goes through the new subclass as WM_SETTEXT, so the edit shows the mask's display of an
    // empty value.
    SetWindowTextW(edit, L"");
}

std::string FieldValue(HWND field)
{
    // Only edits under a mask carry the property.
    if (const auto* mask = static_cast<const TEditMask*>(GetPropW(field, MaskProperty)))
        return mask->Value(WindowText(field));
    return WindowText(field);
}

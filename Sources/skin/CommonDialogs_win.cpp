/*
 * Runs the system's colour, open and save dialogs for one form and returns the choice, or nothing
 * when the dialog is cancelled or fails. Each call fills the dialog's structure on the stack.
 * Inside a scope guarded by TWindowShapeAround, it joins the thread's apartment and calls the
 * function looked up by name in comdlg32.dll. Open and save share RunFileDialog and differ only in
 * flags, fields and function name.
 */
#include "skin/CommonDialogs_win.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/ComFunctions_win.h"
#include "platform/SystemLibrary_win.h"
#include "platform/WinText.h"
#include "skin/BaseFRM.h"

namespace {

// The window's shape applied again around a system dialog, and the window drawn at once so the
// dialog opens over the finished window.
class TWindowShapeAround {
public:
    explicit TWindowShapeAround(TfrmBase& form) : FForm(form) { Apply(); }
    // Runs when the dialog's scope ends, also by an exception, so the shape is reapplied once the
    // dialog's modal loop is over.
    ~TWindowShapeAround() { Apply(); }
    TWindowShapeAround(const TWindowShapeAround&) = delete;
    TWindowShapeAround& operator=(const TWindowShapeAround&) = delete;

private:
    void Apply()
    {
        FForm.ApplyWindowShape();
        UpdateWindow(FForm.Handle());
    }

    TfrmBase& FForm;
};

// Wide, with the NULs inside kept.
std::wstring WidenAll(const std::string& text)
{
    std::wstring wide;
    std::size_t start = 0;
    // Each run between NULs is widened alone and the NUL put back, so "a\0\0b" keeps both NULs. An
    // empty text gives an empty result, and a text ending in a NUL ends in L'\0' here too, with
    // c_str() adding one more.
    while (start < text.size()) {
        const std::size_t end = text.find('\0', start);
        wide += Widen(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        wide += L'\0';
        start = end + 1;
    }
    return wide;
}

}  // namespace

std::optional<int> TSkinCommonDialogs::SelectColor(int initial)
{
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = FOwner.Handle();
    choose.rgbResult = static_cast<COLORREF>(initial);
    // The array is a member, so colours the user defines carry over to the next call. CC_RGBINIT
    // preselects initial.
    choose.lpCustColors = FCustomColors.data();
    choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    bool confirmed = false;
    {
        TWindowShapeAround shape(FOwner);
        JoinThreadApartment();
        confirmed = SystemFunction<decltype(ChooseColorW)>(L"comdlg32.dll", "ChooseColorW")(&choose) != FALSE;
    }
    // FALSE covers both a cancel and a failure of the dialog; either gives no colour.
    if (!confirmed)
        return std::nullopt;
    return static_cast<int>(choose.rgbResult);
}

std::optional<std::string> TSkinCommonDialogs::OpenFile(const TOpenFileRequest& request)
{
    return RunFileDialog({request.Filter, request.DefaultExtension, request.InitialFolder, ""},
                         OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, "GetOpenFileNameW");
}

std::optional<std::string> TSkinCommonDialogs::SaveFile(const TSaveFileRequest& request)
{
    return RunFileDialog({request.Filter, request.DefaultExtension, "", request.FileName},
                         OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, "GetSaveFileNameW");
}

std::optional<std::string> TSkinCommonDialogs::RunFileDialog(const TFileDialogFields& fields, DWORD flags,
                                                             const char* function)
{
    const std::wstring filter = WidenAll(SystemFileFilter(fields.Filter));
    const std::wstring extension = Widen(fields.DefaultExtension);
    const std::wstring folder = Widen(fields.InitialFolder);
    // Room for a long path; the dialog says when the choice does not fit, and that counts as none.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring suggested = Widen(fields.FileName);
    // At most size - 1 characters are copied, so the buffer stays NUL-terminated; a longer
    // suggested name is cut.
    std::copy_n(suggested.begin(), std::min(suggested.size(), file.size() - 1), file.begin());
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = FOwner.Handle();
    // The test is on the narrow filter; an empty one shows no file types.
    open.lpstrFilter = fields.Filter.empty() ? nullptr : filter.c_str();
    open.nFilterIndex = 1;
    open.lpstrFile = file.data();
    open.nMaxFile = static_cast<DWORD>(file.size());
    open.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    open.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    open.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING | flags;
    bool confirmed = false;
    {
        TWindowShapeAround shape(FOwner);
        JoinThreadApartment();
        // Both dialogs take the same structure; the library is loaded on first use.
        confirmed = SystemFunction<decltype(GetOpenFileNameW)>(L"comdlg32.dll", function)(&open) != FALSE;
    }
    if (!confirmed)
        return std::nullopt;
    // Reads up to the first NUL, so without multi-select it gives the one chosen path.
    return Narrow(file.data());
}

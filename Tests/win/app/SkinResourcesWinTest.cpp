// Windows are made for one use: a thousand of them, shown, used and closed, leave no GDI or USER
// object behind.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/ErrorMessageFRM.h"
#include "settings/DeleteConfirmFRM.h"
#include "settings/TransparencySettingsFRM.h"
#include "skin/WarningFRM.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

// GDI objects of the process. Wine answers GetGuiResources with 0, so there every index of its GDI
// handle table is asked instead: a handle without its generation part names the live object at
// that index.
DWORD GdiObjects()
{
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return count;
    DWORD count = 0;
    for (ULONG_PTR index = 1; index < 0x10000; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count)
{
    ++*reinterpret_cast<DWORD*>(count);
    EnumChildWindows(window, CountWindow, count);
    return TRUE;
}

// USER objects of the process; under Wine, its windows with all their descendants, the USER
// objects the skinned windows make.
DWORD UserObjects()
{
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))
        return count;
    DWORD count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM total) -> BOOL {
            ++*reinterpret_cast<DWORD*>(total);
            EnumChildWindows(window, CountWindow, total);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// One life of a window: shown, painted, a button hovered and pressed (which redraws it alone), the
// mouse gone, closed.
template <class TForm>
void UseAndClose(TForm& form, const TImageButton& button)
{
    form.Show();
    PumpMessages();
    const HWND window = form.Handle();
    const LPARAM point = PointParam(button.Left() + 5, button.Top() + 5);
    SendMessageW(window, WM_MOUSEMOVE, 0, point);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PumpMessages();
    SendMessageW(window, WM_MOUSEMOVE, 0, PointParam(2, 200));
    PumpMessages();
    form.Close();
    PumpMessages();
}

void OneOfEach()
{
    {
        TfrmWarning warning(nullptr);
        warning.lblWarning->SetCaption("A message");
        UseAndClose(warning, *warning.btnOk);
    }
    {
        TfrmDeleteConfirm confirm(nullptr);
        UseAndClose(confirm, *confirm.btnCancel);
    }
    {
        TfrmTransparencySettings transparency(nullptr);
        UseAndClose(transparency, *transparency.btnOk);
    }
    {
        TfrmErrorMessage error;
        UseAndClose(error, *error.btnCopyErrorToClipboard);
    }
}

}  // namespace

TEST(SkinResources, AThousandWindowsOpenedAndClosedLeaveNoObjectBehind)
{
    ResetAppearance(10);
    // The first round loads what lives for the whole run: pictures, fonts, window classes.
    OneOfEach();
    const DWORD gdiBefore = GdiObjects();
    const DWORD userBefore = UserObjects();
    ASSERT_GT(gdiBefore, 0u);
    for (int round = 0; round < 250; ++round)
        OneOfEach();
    EXPECT_EQ(GdiObjects(), gdiBefore);
    EXPECT_EQ(UserObjects(), userBefore);
    ResetAppearance(0);
}

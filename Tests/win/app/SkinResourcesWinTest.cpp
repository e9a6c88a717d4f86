// Windows are made for one use: a thousand of them, shown, used and closed, leave no GDI or USER
// object behind; and a window hidden, as the main window in the notification area, keeps no
// drawing surface.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/ErrorMessageFRM.h"
#include "settings/DeleteConfirmFRM.h"
#include "settings/TransparencySettingsFRM.h"
#include "skin/ProgramAppearance.h"
#include "skin/WarningFRM.h"
#include "support/BareWindow.h"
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

TEST(SkinResources, AHiddenWindowGivesBackItsDrawingSurfaceAndDrawsTheSameWhenShownAgain)
{
    ResetAppearance(0);
    const auto colorAt = [](int x, int y) { return RGB(8 * x, 12 * y, 90); };
    const std::string bmp = TestFolders().File("hidden-tile.bmp");
    WriteBmp(bmp, 30, 20, colorAt);
    Appearance().SetImage(bmp);
    TBareWindow window(100, 70);
    const auto pixels = [&] {
        std::vector<COLORREF> shown;
        for (const POINT p : {POINT{5, 35}, POINT{61, 47}, POINT{95, 35}, POINT{45, 65}})
            shown.push_back(ClientPixel(window.Handle(), p.x, p.y));
        return shown;
    };
    window.Show();
    PumpMessages();
    const std::vector<COLORREF> before = pixels();
    const DWORD shownObjects = GdiObjects();

    ShowWindow(window.Handle(), SW_HIDE);
    PumpMessages();
    // The surface's bitmap and the memory DC that held it.
    EXPECT_EQ(shownObjects - GdiObjects(), 2u);

    window.Show();
    PumpMessages();
    EXPECT_EQ(GdiObjects(), shownObjects);
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(before.front(), colorAt(5, 35 % 20));
    ResetAppearance(0);
}

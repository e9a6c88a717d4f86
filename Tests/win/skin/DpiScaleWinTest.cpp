// Skinned windows on a screen at another DPI, with real windows: the HighDpi tests run in a
// prefix whose screen is at 144 DPI (ctest's win32-dpi144), the DpiChange tests anywhere.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include "skin/BaseFRM.h"
#include "skin/DpiScale_win.h"
#include "skin/SkinDrawing_win.h"
#include "skin/WarningFRM.h"
#include "support/BareWindow.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

// Green only colours the window set behind the outline test, so a pixel outside the rounded
// outline reads as Green rather than as the front window's Navy.
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 128, 0);

// Returns device pixels: the client rectangle always starts at 0, 0, so right and bottom are the
// width and height. Compare ClientWidth, which gives designed units (300 here against 200 there).
SIZE ClientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// A child window's place in its parent's client area.
RECT ChildRect(HWND child)
{
    RECT bounds{};
    // GetWindowRect gives screen coordinates; mapping its two corners from the screen (nullptr)
    // into the parent gives the child's place in the parent's client area.
    GetWindowRect(child, &bounds);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

LONG FontHeight(HWND window)
{
    LOGFONTW font{};
    // WM_GETFONT hands back the control's font; a negative lfHeight is the character height in
    // pixels, so the 14-pixel font at 1.5 times reads -21.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

bool InOutline(HWND window, int x, int y)
{
    // GetWindowRgn copies into an existing region, so an empty one is made first. A window with no
    // region answers ERROR and is treated as covering every point.
    TScopedRegion region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(window, region.Get()) == ERROR)
        return true;
    return PtInRegion(region.Get(), x, y) != FALSE;
}

// RECT has no equality operator; checking each side separately also names the side that differs.
void ExpectRectEq(const RECT& actual, const RECT& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

// An opaque red block at designed (20, 10), 40 × 30.
TImagePanel& AddRedBlock(TfrmBase& window)
{
    TImagePanel& block = window.Add<TImagePanel>();
    block.SetTransparent(false);
    block.SetColor(Red);
    block.SetBounds(20, 10, 40, 30);
    return block;
}

class HighDpi : public testing::Test {
protected:
    void SetUp() override
    {
        // Checking the system DPI first makes a run at the wrong DPI fail with this hint instead
        // of with wrong pixel counts in every test.
        ASSERT_EQ(GetDpiForSystem(), 144u) << "runs in a prefix at 144 DPI: scripts/wine-fresh-prefix --dpi144";
        ResetAppearance(0);
    }
};

}  // namespace

TEST_F(HighDpi, ClientAreaIsTheDesignedSizeOneAndAHalfTimes)
{
    TBareWindow window(200, 100);
    EXPECT_EQ(window.Scale().Dpi(), 144);
    EXPECT_EQ(ClientSize(window.Handle()).cx, 300);
    EXPECT_EQ(ClientSize(window.Handle()).cy, 150);
    EXPECT_EQ(window.ClientWidth(), 200);
    EXPECT_EQ(window.ClientHeight(), 100);
    window.SetClientSize(241, 120);
    // 241 × 1.5 = 361.5 and 120 × 1.5 = 180; ClientWidth still gives back the designed 241, not
    // 362 / 1.5.
    EXPECT_EQ(ClientSize(window.Handle()).cx, 362);  // 361.5 rounds up
    EXPECT_EQ(ClientSize(window.Handle()).cy, 180);
    EXPECT_EQ(window.ClientWidth(), 241);
}

TEST_F(HighDpi, ControlIsDrawnAtItsScaledPlace)
{
    TBareWindow window(200, 100);
    AddRedBlock(window);
    window.Show();
    PumpMessages();
    const HWND h = window.Handle();
    // Designed 20..60 × 10..40 is device 30..90 × 15..60.
    struct Case {
        int x, y;
        COLORREF color;
    };
    // Both Red corners, 30, 15 and 89, 59, lie just inside the block, since the device edges 90
    // and 60 are exclusive. Each Navy case is one pixel past a side: left at 29, right at 90,
    // above at 14 and below at 60.
    const Case cases[] = {{30, 15, Red}, {89, 59, Red}, {60, 40, Red}, {29, 30, Navy},
                          {90, 30, Navy}, {50, 14, Navy}, {50, 60, Navy}};
    for (const Case& c : cases)
        EXPECT_EQ(ClientPixel(h, c.x, c.y), c.color) << c.x << ", " << c.y;
}

TEST_F(HighDpi, NineSliceCornersAndEdgesScaleWithoutSeams)
{
    // Columns: 20 red, 20 green, 20 blue; every device column tells which source column it shows.
    const TPictureRef picture = SolidPicture(60, 40, [](int x, int) {
        // The 60-pixel source thus has one colour for each 20-pixel third, so any drawn column
        // shows which third it came from.
        return x < 20 ? RGB(255, 0, 0) : x < 40 ? RGB(0, 255, 0) : RGB(0, 0, 255);
    });
    TBareWindow window(200, 100);
    TImageButton& button = window.Add<TImageButton>();
    button.SetBackgrounds(picture, picture, picture);
    button.SetBounds(50, 30, 80, 40);
    window.Show();
    PumpMessages();
    // Device 75..195: 30-pixel corners (20 × 1.5), the middle between them.
    for (int x = 75; x < 195; ++x) {
        // The button at designed 50..130 is device 75..195: the 30-pixel left corner covers
        // 75..104 and the right corner 165..194. The 20 green source columns are stretched over
        // the 60 columns between them. Row 75 is designed 50, inside the button's 30..70.
        const COLORREF expected = x < 105 ? RGB(255, 0, 0) : x >= 165 ? RGB(0, 0, 255) : RGB(0, 255, 0);
        EXPECT_EQ(ClientPixel(window.Handle(), x, 75), expected) << "column " << x;
    }
    // Columns 74 and 195 are one pixel outside the button on each side.
    EXPECT_EQ(ClientPixel(window.Handle(), 74, 75), Navy);
    EXPECT_EQ(ClientPixel(window.Handle(), 195, 75), Navy);
}

TEST_F(HighDpi, OutlineCornersAreRoundedAtTheScaledRadius)
{
    TBareWindow behind(300, 200);
    behind.SetColor(Green);
    TBareWindow front(200, 100);
    behind.Show();
    // The front window is shown last, so it lies over Green wherever its outline covers.
    front.Show();
    PumpMessages();
    const HWND h = front.Handle();
    // The 20-pixel corner ellipses are 30 pixels across here; the outline's own pixels show the edge.
    enum Where { Outside, Edge, Inside };
    struct Case {
        int x, y;
        Where where;
    };
    // The front window is 300 × 150 in device pixels. The five Outside points lie in the corners
    // beyond the 30-pixel ellipses. The Edge points sit on the outermost row or column in the
    // middle of each side, and the Inside points sit one pixel further in.
    const Case cases[] = {{0, 0, Outside}, {3, 3, Outside},  {297, 2, Outside}, {2, 147, Outside},
                          {297, 147, Outside}, {10, 10, Inside}, {150, 1, Inside}, {1, 75, Inside},
                          {150, 0, Edge},  {0, 75, Edge},   {299, 75, Edge},   {150, 149, Edge}};
    // Indexed by Where, so the order here must follow Outside, Edge, Inside.
    const COLORREF colors[] = {Green, EdgeColor(Navy), Navy};
    for (const Case& c : cases) {
        // Edge points count as inside the outline region as well as Inside ones.
        EXPECT_EQ(InOutline(h, c.x, c.y), c.where != Outside) << c.x << ", " << c.y;
        EXPECT_EQ(ClientPixel(h, c.x, c.y), colors[c.where]) << c.x << ", " << c.y;
    }
}

TEST_F(HighDpi, MouseHitsAControlWhereItIsDrawn)
{
    TBareWindow window(200, 100);
    int clicks = 0;
    window.AddButton("Go", 100, 40, 60, 30, [&] { ++clicks; });
    window.Show();
    PumpMessages();
    // Designed 100..160 × 40..70 is device 150..240 × 60..105.
    struct Case {
        int x, y;
        bool hit;
    };
    // 239, 104 is the last device pixel of the button. 149, 80 is one pixel left of it, 200, 105
    // is one below it, and 140, 50 is clear of it on both axes.
    const Case cases[] = {{200, 100, true}, {150, 60, true}, {239, 104, true}, {149, 80, false},
                          {200, 105, false}, {140, 50, false}};
    for (const Case& c : cases) {
        // Counting the difference per case keeps an earlier case's click from being charged to
        // this one.
        const int before = clicks;
        Click(window.Handle(), c.x, c.y);
        PumpMessages();
        EXPECT_EQ(clicks - before, c.hit ? 1 : 0) << c.x << ", " << c.y;
    }
}

TEST_F(HighDpi, AssistiveTechnologyIsToldWhereAControlIsDrawnAndFindsItThere)
{
    TBareWindow window(200, 100);
    window.AddButton("Go", 100, 40, 60, 30, {});
    window.Show();
    PumpMessages();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TComPtr<IAccessible> accessible;
    // OBJID_CLIENT is a negative LONG, hence the cast to the DWORD parameter type.
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(window.Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible), ReceiveObject(accessible))));
    VARIANT button{};
    button.vt = VT_I4;
    // Child id 1 is the first child object, the one button added here.
    button.lVal = 1;
    LONG left = 0, top = 0, width = 0, height = 0;
    // accLocation reports screen coordinates, so the window's screen origin is subtracted below.
    ASSERT_EQ(accessible->accLocation(&left, &top, &width, &height, button), S_OK);
    POINT origin{0, 0};
    ClientToScreen(window.Handle(), &origin);
    // Designed 100..160 × 40..70 is device 150..240 × 60..105.
    EXPECT_EQ(left - origin.x, 150);
    EXPECT_EQ(top - origin.y, 60);
    // 60 × 1.5 = 90 and 30 × 1.5 = 45.
    EXPECT_EQ(width, 90);
    EXPECT_EQ(height, 45);
    struct Case {
        int x, y;
        LONG child;
    };
    for (const Case c : {Case{200, 100, 1}, Case{239, 104, 1}, Case{140, 50, CHILDID_SELF}, Case{200, 105, CHILDID_SELF}}) {
        VARIANT hit{};
        // Hit points are given on the screen. Points inside the button answer child 1, while
        // points outside it answer CHILDID_SELF, the window itself.
        ASSERT_EQ(accessible->accHitTest(origin.x + c.x, origin.y + c.y, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(hit.lVal, c.child) << c.x << ", " << c.y;
    }
}

TEST_F(HighDpi, ChildWindowsTakeTheirScaledPlaceAndAFontForTheDpi)
{
    TBareWindow window(300, 120);
    const HWND edit = window.AddChildWindow(L"EDIT", WS_VISIBLE | WS_BORDER, 10, 50, 100, 20);
    const HWND combo = window.AddComboBox(50, 80, 150, 24, {"0", "5", "10"});
    window.Show();
    PumpMessages();
    // Designed 10, 50, 100 × 20 times 1.5 gives 15, 75 to 165, 105.
    ExpectRectEq(ChildRect(edit), RECT{15, 75, 165, 105});
    EXPECT_EQ(FontHeight(edit), -21);  // the 14-pixel font
    EXPECT_EQ(FontHeight(combo), -21);
    RECT box{};
    GetWindowRect(combo, &box);
    // 24 designed pixels × 1.5 = 36.
    EXPECT_EQ(box.bottom - box.top, 36);
    // The combo box shows left of its scaled last 26 designed pixels; the skin's arrow is there.
    const HWND h = window.Handle();
    const auto windowAt = [&](int x, int y) {
        POINT point{x, y};
        ClientToScreen(h, &point);
        return WindowFromPoint(point);
    };
    EXPECT_EQ(windowAt(76, 130), combo);
    EXPECT_EQ(windowAt(260, 130), combo);  // designed 173: left of the arrow at 174
    // The arrow begins at designed 174, device 261, so 262 is past the combo box.
    EXPECT_NE(windowAt(262, 130), combo);
    // 280, 138 is about designed 187, 92: on the skin's arrow and within the box's rows 80..104.
    Click(h, 280, 138);
    PumpMessages();
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    // Closing the list keeps its popup from outliving the window at the end of the test.
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(HighDpi, MessageBoxIsScaledAndItsButtonAnswersAtItsScaledPlace)
{
    TfrmWarning dialog(nullptr);
    SIZE client{};
    TModalScript script({[&] {
        // Measured from the script while the dialog is showing, before the click closes it.
        client = ClientSize(dialog.Handle());
        // The OK button's designed bounds are turned into device pixels with the dialog's own
        // scale, and its centre is clicked.
        const RECT ok = ToDevice(dialog.Scale(), dialog.btnOk->BoundsRect());
        Click(dialog.Handle(), (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    }});
    dialog.Execute("Limit can't be empty", "Please Note");
    // A timeout would mean the click did not close the dialog and the watchdog had to.
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(client.cx, 540);  // 360 × 1.5
    EXPECT_EQ(client.cy, 234);  // 156 × 1.5
}

// No fixture here: the test sends the DPI change itself, so it needs no screen at another DPI.
TEST(DpiChange, WindowTakesTheSuggestedRectangleAndRescalesEverything)
{
    ResetAppearance(0);
    TBareWindow window(200, 100);
    AddRedBlock(window);
    const HWND edit = window.AddChildWindow(L"EDIT", WS_VISIBLE, 10, 50, 100, 20);
    const HWND combo = window.AddComboBox(20, 75, 100, 24, {"0", "5", "10"});
    int clicks = 0;
    window.AddButton("Go", 130, 60, 60, 30, [&] { ++clicks; });
    const HWND list = window.AddListBox(130, 5, 60, 50, TOwnerDraw{21, [](const DRAWITEMSTRUCT&) {}});
    window.Show();
    PumpMessages();
    const HWND h = window.Handle();
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 21);

    // What Windows suggests when the window moves to a monitor at 192 DPI: twice the designed size.
    RECT suggested{};
    GetWindowRect(h, &suggested);
    suggested.right = suggested.left + 400;
    suggested.bottom = suggested.top + 200;
    // WM_DPICHANGED carries the new x and y DPI in the low and high words, and a pointer to the
    // suggested window rectangle in screen coordinates.
    SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();

    EXPECT_EQ(window.Scale().Dpi(), 192);
    RECT bounds{};
    GetWindowRect(h, &bounds);
    ExpectRectEq(bounds, suggested);
    EXPECT_EQ(window.ClientWidth(), 200);
    EXPECT_EQ(window.ClientHeight(), 100);
    // At 2 times scale, designed 10, 50, 100 × 20 is 20, 100 to 220, 140, and the 14-pixel font is
    // -28.
    ExpectRectEq(ChildRect(edit), RECT{20, 100, 220, 140});
    EXPECT_EQ(FontHeight(edit), -28);
    // The combo box at designed 20..120 × 75..99, its last 26 pixels clipped for the skin's arrow.
    ExpectRectEq(ChildRect(GetParent(combo)), RECT{40, 150, 188, 198});
    RECT box{};
    GetWindowRect(combo, &box);
    EXPECT_EQ(box.right - box.left, 200);
    EXPECT_EQ(box.bottom - box.top, 48);
    EXPECT_EQ(FontHeight(combo), -28);
    // Owner-drawn rows are measured again for the new scale.
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 42);
    // The block at designed 20..60 × 10..40 is now device 40..120 × 20..80.
    EXPECT_EQ(ClientPixel(h, 40, 20), Red);
    // 119, 79 is the block's last pixel, while 39 and 120 are one column outside it on each side.
    EXPECT_EQ(ClientPixel(h, 119, 79), Red);
    EXPECT_EQ(ClientPixel(h, 39, 50), Navy);
    EXPECT_EQ(ClientPixel(h, 120, 50), Navy);
    // The outline covers the new size with 40-pixel corner ellipses.
    EXPECT_TRUE(InOutline(h, 399, 100));
    EXPECT_FALSE(InOutline(h, 3, 3));
    EXPECT_TRUE(InOutline(h, 12, 12));
    // The button at designed 130..190 × 60..90 answers at device 260..380 × 120..180 only.
    Click(h, 370, 170);
    PumpMessages();
    EXPECT_EQ(clicks, 1);
    Click(h, 250, 125);
    PumpMessages();
    EXPECT_EQ(clicks, 1);
}

// Hints of windowless controls: the tools of the window's real tooltip control, as it reports
// them, and the tip showing when the mouse rests on a control.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "skin/BaseFRM.h"
#include "support/SkinMenus.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

struct TToolSeen {
    RECT Bounds{};
    std::wstring Text;
    UINT Flags = 0;
};

// Finds the tooltip among the thread's tooltip-class windows by its owner; null when the window
// made none, which is what a window without hints expects.
HWND TooltipOf(HWND window)
{
    for (HWND tooltip : ThreadWindowsOfClass(TOOLTIPS_CLASSW)) {
        if (GetWindow(tooltip, GW_OWNER) == window)
            return tooltip;
    }
    return nullptr;
}

// The tooltip's tools by the control they stand for.
std::map<const TGraphicControl*, TToolSeen> Tools(HWND tooltip)
{
    // Keyed by each tool's uId read back as a control pointer, so a test looks a tool up by the
    // control it stands for; tools with the same uId would share one entry.
    std::map<const TGraphicControl*, TToolSeen> tools;
    const int count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info)));
        wchar_t text[256] = {};
        info.lpszText = text;
        // TTM_ENUMTOOLSW leaves the text out, so it is fetched separately into the 256-character
        // buffer, whose size goes in wParam.
        SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
        tools[reinterpret_cast<const TGraphicControl*>(info.uId)] = {info.rect, text, info.uFlags};
    }
    return tools;
}

// Three buttons with hints, one of them hidden, and one without a hint: only btnView and
// btnMinimize should have tools at first.
class THintWindow : public TfrmBase {
public:
    THintWindow() : TfrmBase(nullptr, "Hint test", 300, 200)
    {
        btnView = &AddButton("", 200, 8, 24, 24, {});
        btnView->SetHint("View Mode");
        btnMinimize = &AddButton("", 260, 8, 24, 24, {});
        btnMinimize->SetHint("Minimize");
        btnApp_Delete = &AddButton("", 40, 100, 24, 24, {});
        btnApp_Delete->SetHint("Delete");
        btnApp_Delete->SetVisible(false);
        AddButton("No hint", 100, 150, 80, 30, {});
    }
    TImageButton* btnView;
    TImageButton* btnMinimize;
    TImageButton* btnApp_Delete;
};

}  // namespace

TEST(SkinHints, EachShownControlWithAHintHasAToolOverItsBoundsAndHiddenOnesNone)
{
    ResetAppearance(0);
    THintWindow window;
    window.Show();
    PumpMessages();
    const HWND tooltip = TooltipOf(window.Handle());
    ASSERT_NE(tooltip, nullptr);

    auto tools = Tools(tooltip);
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_EQ(tools[window.btnView].Text, L"View Mode");
    EXPECT_TRUE(EqualRect(&tools[window.btnView].Bounds, &window.btnView->BoundsRect()));
    EXPECT_EQ(tools[window.btnMinimize].Text, L"Minimize");
    EXPECT_TRUE(tools[window.btnMinimize].Flags & TTF_SUBCLASS);

    // Moved, shown, hidden and renamed controls: the tools follow at the next paint.
    window.btnView->SetBounds(150, 10, 30, 20);
    // After these changes btnView, moved, and btnApp_Delete, now shown and renamed, have tools,
    // while btnMinimize, now hidden, has none: still two.
    window.btnApp_Delete->SetVisible(true);
    window.btnMinimize->SetVisible(false);
    window.btnApp_Delete->SetHint("Add site/application");
    PumpMessages();
    tools = Tools(tooltip);
    ASSERT_EQ(tools.size(), 2u);
    // SetBounds takes left, top, width and height, so the tool's rectangle is 150, 10, 150 + 30,
    // 10 + 20.
    const RECT moved{150, 10, 180, 30};
    EXPECT_TRUE(EqualRect(&tools[window.btnView].Bounds, &moved));
    EXPECT_EQ(tools[window.btnApp_Delete].Text, L"Add site/application");
    EXPECT_EQ(tools.count(window.btnMinimize), 0u);

    // A control on a page the window does not show has no tool either.
    TTabSheet& sheet = window.AddSheet();
    sheet.Adopt(*window.btnView);
    PumpMessages();
    // Adopted onto a page that is not entered, btnView loses its tool; entering the page brings it
    // back.
    EXPECT_EQ(Tools(tooltip).count(window.btnView), 0u);
    window.EnterPage(sheet);
    PumpMessages();
    EXPECT_EQ(Tools(tooltip).count(window.btnView), 1u);
}

TEST(SkinHints, WindowWithoutHintsHasNoTooltip)
{
    ResetAppearance(0);
    TfrmBase window(nullptr, "No hints", 200, 100);
    window.Show();
    PumpMessages();
    EXPECT_EQ(TooltipOf(window.Handle()), nullptr);
}

TEST(SkinHints, TipShowsTheHintOfTheControlTheMouseRestsOn)
{
    ResetAppearance(0);
    THintWindow window;
    window.Show();
    PumpMessages();
    const HWND tooltip = TooltipOf(window.Handle());
    ASSERT_NE(tooltip, nullptr);

    // The middle of the 24 × 24 button in client coordinates; ClientToScreen turns a copy into the
    // same point for the real cursor.
    const POINT inside{window.btnMinimize->Left() + 12, window.btnMinimize->Top() + 12};
    POINT over = inside;
    ClientToScreen(window.Handle(), &over);
    SetCursorPos(over.x, over.y);
    // The real cursor is placed there and the move is posted in client coordinates, so the
    // tooltip, subclassing the window as TTF_SUBCLASS asks, sees a mouse resting over the tool.
    PostMessageW(window.Handle(), WM_MOUSEMOVE, 0, PointParam(inside.x, inside.y));
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tooltip) != FALSE; })) << "no tip showed";

    TTTOOLINFOW current{};
    current.cbSize = sizeof current;
    wchar_t text[256] = {};
    current.lpszText = text;
    // The tool being shown, not just any tool: its uId must be btnMinimize's and its text that
    // button's hint.
    ASSERT_TRUE(SendMessageW(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(reinterpret_cast<const TGraphicControl*>(current.uId), window.btnMinimize);
    EXPECT_STREQ(text, L"Minimize");
}

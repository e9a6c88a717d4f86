// Keyboard use of the skinned windows with real keys through the modal loop: Tab and Shift+Tab
// through child windows and windowless buttons, pages, Space and Enter on a focused button, and its
// focus mark on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/BaseFRM.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

// Keys as the keyboard gives them, to the window in front: each pair is a key and whether it goes up.
void TypeKeys(std::initializer_list<std::pair<WORD, bool>> keys)
{
    std::vector<INPUT> inputs;
    for (const auto& [key, up] : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Tab()
{
    TypeKeys({{VK_TAB, false}, {VK_TAB, true}});
}

void ShiftTab()
{
    TypeKeys({{VK_SHIFT, false}, {VK_TAB, false}, {VK_TAB, true}, {VK_SHIFT, true}});
}

void Press(WORD key)
{
    TypeKeys({{key, false}, {key, true}});
}

// Where the focus is: a child window, or the name of a windowless control.
class TFocusWindow : public TfrmBase {
public:
    TFocusWindow() : TfrmBase(nullptr, "Keys", 360, 260)
    {
        edtFirst = AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 20, 50, 120, 22);
        btnOne = &AddButton("One", 160, 50, 80, 30, [this] { Pressed += "One "; });
        cbxChoice = AddComboBox(20, 90, 120, 24, {"a", "b"});
        btnHidden = &AddButton("Hidden", 160, 90, 80, 30, [this] { Pressed += "Hidden "; });
        btnHidden->SetVisible(false);
        edtDisabled = AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 20, 130, 120, 22);
        btnTwo = &AddButton("Two", 160, 130, 80, 30, [this] { Pressed += "Two "; });
        AddLabel("not a stop", 20, 170, 120, 16);
        SetDialogKeys(TModalResult::Ok, TModalResult::Cancel);
    }

    std::string Focus() const
    {
        if (TGraphicControl* control = FocusedControl())
            return control == btnOne ? "One" : control == btnTwo ? "Two" : "other control";
        const HWND focus = GetFocus();
        return focus == edtFirst                     ? "edtFirst"
               : focus == cbxChoice                  ? "cbxChoice"
               : focus == edtDisabled                ? "edtDisabled"
               : focus == Handle()                   ? "window"
                                                     : "elsewhere";
    }

    HWND edtFirst, cbxChoice, edtDisabled;
    TImageButton *btnOne, *btnHidden, *btnTwo;
    std::string Pressed;
};

}  // namespace

TEST(KeyboardFocus, TabAndShiftTabGoRoundTheChildWindowsAndButtonsInTheirOrderSkippingHiddenAndDisabled)
{
    ResetAppearance(0);
    TFocusWindow dialog;
    std::vector<std::string> seen;
    const auto record = [&] { seen.push_back(dialog.Focus()); };
    TModalScript script({record, [&] { Tab(); }, record, [&] { Tab(); }, record, [&] { Tab(); }, record,
                         [&] { Tab(); }, record, [&] { ShiftTab(); }, record, [&] { ShiftTab(); }, record,
                         [&] { ShiftTab(); }, record, [&] { PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0); }});
    dialog.ShowModal();
    EXPECT_FALSE(script.TimedOut());
    const std::vector<std::string> expected = {"edtFirst", "One",      "cbxChoice", "Two",
                                               "edtFirst", "Two",      "cbxChoice", "One"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(dialog.Pressed, "");
}

TEST(KeyboardFocus, FocusedButtonIsPressedBySpaceOrEnterAndEnterElsewhereIsTheWindows)
{
    ResetAppearance(0);
    TFocusWindow dialog;
    std::vector<std::string> pressed;
    bool openAfterButtons = false;
    TModalScript script({[&] { Tab(); },
                         [&] { Press(VK_SPACE); },
                         [&] { pressed.push_back(dialog.Pressed); Tab(); Tab(); },
                         [&] { Press(VK_RETURN); },
                         [&] {
                             pressed.push_back(dialog.Pressed);
                             openAfterButtons = IsWindow(dialog.Handle()) != FALSE;
                             // Back to the edit: Enter is the window's again.
                             Tab();
                         },
                         [&] { Press(VK_RETURN); }});
    EXPECT_EQ(dialog.ShowModal(), TModalResult::Ok);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(openAfterButtons);
    EXPECT_EQ(pressed, (std::vector<std::string>{"One ", "One Two "}));
}

namespace {

// A wizard of two pages with a Next button of the window itself, added last.
class TPagedWindow : public TfrmBase {
public:
    TPagedWindow() : TfrmBase(nullptr, "Pages", 360, 220)
    {
        tsFirst = &AddSheet();
        tsSecond = &AddSheet();
        edtFirst = AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 20, 50, 120, 22);
        tsFirst->Adopt(edtFirst);
        btnFirst = &AddButton("First", 160, 50, 80, 30, {});
        tsFirst->Adopt(*btnFirst);
        // Added in one order, adopted in the other.
        edtSecond = AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 20, 50, 120, 22);
        btnSecond = &AddButton("Second", 160, 50, 80, 30, {});
        tsSecond->Adopt(*btnSecond);
        tsSecond->Adopt(edtSecond);
        btnNext = &AddButton("Next", 260, 170, 80, 30, [this] {
            LeavePage(*tsFirst);
            EnterPage(*tsSecond);
        });
        EnterPage(*tsFirst);
    }

    std::string Focus() const
    {
        const TGraphicControl* control = FocusedControl();
        const HWND focus = GetFocus();
        return control == btnFirst    ? "First"
               : control == btnSecond ? "Second"
               : control == btnNext   ? "Next"
               : focus == edtFirst    ? "edtFirst"
               : focus == edtSecond   ? "edtSecond"
                                      : "elsewhere";
    }

    TTabSheet *tsFirst, *tsSecond;
    HWND edtFirst, edtSecond;
    TImageButton *btnFirst, *btnSecond, *btnNext;
};

}  // namespace

TEST(KeyboardFocus, TabStaysOnTheShownPageInTheOrderOfAdoptionAcrossAPageSwitch)
{
    ResetAppearance(0);
    TPagedWindow wizard;
    std::vector<std::string> seen;
    const auto record = [&] { seen.push_back(wizard.Focus()); };
    TModalScript script({record, [&] { Tab(); }, record, [&] { Tab(); }, record, [&] { Tab(); }, record,
                         // Space on Next: the second page.
                         [&] { Tab(); Tab(); }, record, [&] { Press(VK_SPACE); }, record, [&] { Tab(); }, record,
                         [&] { Tab(); }, record, [&] { Tab(); }, record, [&] { ShiftTab(); }, record,
                         [&] { PostMessageW(wizard.Handle(), WM_CLOSE, 0, 0); }});
    wizard.ShowModal();
    EXPECT_FALSE(script.TimedOut());
    const std::vector<std::string> expected = {
        "edtFirst", "First", "Next", "edtFirst", "Next",
        // On the second page its first window takes the focus; Tab goes on in the page's order.
        "edtSecond", "Next", "Second", "edtSecond", "Second"};
    EXPECT_EQ(seen, expected);
}

TEST(KeyboardFocus, APageEnteredOutOfSightActivatesNothingAndItsFirstFieldTakesTheFocusOnActivation)
{
    ResetAppearance(0);
    TPagedWindow wizard;
    // Focusing a field of the hidden window would have activated it out of sight.
    EXPECT_NE(GetActiveWindow(), wizard.Handle());
    EXPECT_EQ(wizard.Focus(), "elsewhere");
    ShowWindow(wizard.Handle(), SW_SHOW);
    ASSERT_TRUE(BringToFront(wizard.Handle()));
    PumpMessages();
    EXPECT_EQ(wizard.Focus(), "edtFirst");
}

TEST(KeyboardFocus, FocusedButtonShowsADottedMarkInsideItsFace)
{
    ResetAppearance(0);
    TFocusWindow dialog;
    const RECT face = dialog.btnOne->BoundsRect();
    // A row of pixels between the mark's side edges (inset 3), or just inside them (inset 4), as the
    // window has drawn them.
    const auto row = [&](int y, int inset = 3) {
        const HDC dc = GetDC(dialog.Handle());
        std::vector<COLORREF> pixels;
        for (int x = face.left + inset; x < face.right - inset; ++x)
            pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(dialog.Handle(), dc);
        return pixels;
    };
    std::vector<COLORREF> plainEdge, markedEdge, leftAgain, plainInside, markedInside;
    std::string focusWhenMarked;
    // Each look is read a step after the key that brings it, once the window has painted it.
    TModalScript script({[] {},
                         [&] {
                             plainEdge = row(face.top + 3);
                             plainInside = row(face.top + 6, 4);
                             Tab();
                         },
                         [&] { UpdateWindow(dialog.Handle()); },
                         [&] {
                             focusWhenMarked = dialog.Focus();
                             markedEdge = row(face.top + 3);
                             markedInside = row(face.top + 6, 4);
                             Tab();
                         },
                         [&] { UpdateWindow(dialog.Handle()); },
                         [&] {
                             leftAgain = row(face.top + 3);
                             PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
                         }});
    dialog.ShowModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(focusWhenMarked, "One");
    ASSERT_EQ(plainEdge.size(), markedEdge.size());
    size_t changed = 0;
    for (size_t i = 0; i < plainEdge.size(); ++i)
        changed += plainEdge[i] != markedEdge[i];
    // Dotted: every other pixel of the edge.
    EXPECT_GE(changed, plainEdge.size() / 2 - 1);
    EXPECT_LE(changed, plainEdge.size() / 2 + 1);
    EXPECT_EQ(plainInside, markedInside) << "the face inside the mark is untouched";
    EXPECT_EQ(leftAgain, plainEdge) << "the mark goes with the focus";
}

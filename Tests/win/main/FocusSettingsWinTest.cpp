// The "Block Mode" dialog of focus mode, shown modally with real messages: its texts, the time
// entry and its check, OK and Cancel by buttons and keys, and the "your list" link.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "main/FocusSettingsFRM.h"
#include "monitor/MonitoredObjects.h"
#include "platform/WinText.h"
#include "skin/MaskEdit_win.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"

using namespace skintest;

namespace {

// Integer halves round down, so a control at (10, 40) that is 75 wide and 21 high gives (47, 50).
POINT Centre(const TGraphicControl& control)
{
    return {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
}

void ClickControl(const TfrmBase& window, const TGraphicControl& control)
{
    // Left and Top are taken as client coordinates of the dialog, the same frame the entry's
    // rectangle is mapped into further down.
    const POINT centre = Centre(control);
    Click(window.Handle(), centre.x, centre.y);
}

// Digits typed into the entry from its start, as the keyboard gives them.
void TypeTime(HWND entry, const std::wstring& digits)
{
    // The entry needs the focus before the characters arrive, and the empty selection at position
    // 0 puts the caret at its start.
    SetFocus(entry);
    SendMessageW(entry, EM_SETSEL, 0, 0);
    // The characters are posted, not sent, so they reach the entry in order through the running
    // dialog's message loop; lParam 1 is a repeat count of one.
    for (const wchar_t c : digits)
        PostMessageW(entry, WM_CHAR, c, 1);
}

// Name and Caption both hold the path; the unique_ptr hands the item over to the list's Add.
std::unique_ptr<TMonitoredItem> Application(const std::string& path)
{
    auto item = std::make_unique<TMonitoredItem>();
    item->Name = path;
    item->Caption = path;
    item->ItemType = ItemTypeApplication;
    return item;
}

TEST(FocusSettings, ShowsItsTextsWithTheEntryAtZero)
{
    ResetAppearance(0);
    TfrmFocusSettings dialog(nullptr, {});
    std::wstring entry;
    std::vector<std::wstring> names;
    // The step reads the entry and every accessible name while the dialog is still open; Escape
    // then ends it, so RunFocusDialog returns false.
    TModalScript script({[&] {
        entry = [&] {
            // Sixteen wide characters hold "00:00" and its terminator with room to spare.
            wchar_t text[16] = {};
            GetWindowTextW(dialog.medTimeLimit, text, 16);
            return std::wstring(text);
        }();
        names = AccessibleNames(dialog.Handle());
        PressKey(GetFocus(), VK_ESCAPE);
    }});
    TMonitoredList work;
    TDateTime duration = 0;
    EXPECT_FALSE(dialog.RunFocusDialog(work, duration));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(entry, L"00:00");
    // Each text must appear among the names; Narrow only turns it into the failure message.
    for (const wchar_t* text : {L"Block Mode", L"Block all sites and applications", L"on your list for ", L"your list",
                                L"hours:minutes",
                                L"Once started, this mode cannot be stopped until the time you have set runs out.",
                                L"OK", L"Cancel"})
        EXPECT_NE(std::find(names.begin(), names.end(), text), names.end()) << Narrow(text);
}

TEST(FocusSettings, TheLinkLiesOverItsWordsInTheSentenceBeforeTheEntry)
{
    ResetAppearance(0);
    TfrmFocusSettings dialog(nullptr, {});
    const TLabel& sentence = *dialog.lblOnYourList;
    const TLabel& link = *dialog.lblAppWizardLink;
    // The link must lie strictly inside the sentence's width and on the same top.
    EXPECT_GT(link.Left(), sentence.Left());
    EXPECT_LT(link.Left() + link.Width(), sentence.Left() + sentence.Width());
    EXPECT_EQ(link.Top(), sentence.Top());
    RECT entry{};
    GetWindowRect(dialog.medTimeLimit, &entry);
    // The rectangle's two corners are mapped from the screen into the dialog's client area, so
    // entry.left compares with the label positions.
    MapWindowPoints(nullptr, dialog.Handle(), reinterpret_cast<POINT*>(&entry), 2);
    EXPECT_GE(entry.left, sentence.Left() + sentence.Width());
}

TEST(FocusSettings, ZeroIsRefusedByButtonAndEnterAndTheDialogStaysOpen)
{
    ResetAppearance(0);
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "OK");
        TfrmFocusSettings dialog(nullptr, {});
        std::vector<std::wstring> notice;
        bool openAfterNotice = false;
        HWND focusAfterNotice = nullptr;
        // Step one confirms the zero entry. Step two finds the notice by its window class and
        // caption, keeps its names and dismisses it with Enter. Step three checks that the dialog
        // is still shown with the focus back on the entry, then closes it with Escape.
        TModalScript script({
            [&] {
                if (byEnter)
                    PressKey(GetFocus(), VK_RETURN);
                else
                    ClickControl(dialog, *dialog.btnOk);
            },
            [&] {
                const HWND box = FindWindowW(L"KeldramiSkinnedWindow", L"Please Note");
                notice = AccessibleNames(box);
                PressKey(box, VK_RETURN);
            },
            [&] {
                openAfterNotice = IsWindowVisible(dialog.Handle());
                focusAfterNotice = GetFocus();
                PressKey(GetFocus(), VK_ESCAPE);
            },
        });
        TMonitoredList work;
        TDateTime duration = 0;
        EXPECT_FALSE(dialog.RunFocusDialog(work, duration));
        EXPECT_FALSE(script.TimedOut());
        EXPECT_NE(std::find(notice.begin(), notice.end(), L"Limit can't be empty"), notice.end());
        EXPECT_TRUE(openAfterNotice);
        EXPECT_EQ(focusAfterNotice, dialog.medTimeLimit);
        // A refused zero leaves the duration as the caller set it.
        EXPECT_EQ(duration, 0);
    }
}

TEST(FocusSettings, ATypedTimeIsTheDurationByButtonOrEnter)
{
    ResetAppearance(0);
    struct TCase {
        const char* Name;
        std::wstring Digits;
        bool ByEnter;
        int Minutes;
    };
    // "0130" is 1 hour 30 minutes, that is 90 minutes; "2359" gives 23 * 60 + 59 = 1439.
    for (const TCase& c : {TCase{"01:30 and OK", L"0130", false, 90}, TCase{"01:30 and Enter", L"0130", true, 90},
                           TCase{"00:01", L"0001", true, 1}, TCase{"23:59", L"2359", false, 23 * 60 + 59}}) {
        SCOPED_TRACE(c.Name);
        TfrmFocusSettings dialog(nullptr, {});
        TModalScript script({
            [&] { TypeTime(dialog.medTimeLimit, c.Digits); },
            [&] {
                if (c.ByEnter)
                    PressKey(GetFocus(), VK_RETURN);
                else
                    ClickControl(dialog, *dialog.btnOk);
            },
        });
        TMonitoredList work;
        TDateTime duration = 0;
        EXPECT_TRUE(dialog.RunFocusDialog(work, duration));
        EXPECT_FALSE(script.TimedOut());
        // The duration counts days, so it is multiplied by 1440 minutes per day: 90 minutes is
        // 0.0625 days, which gives back 90. The tolerance absorbs floating-point rounding.
        EXPECT_NEAR(duration * 1440, c.Minutes, 1e-6);
    }
}

TEST(FocusSettings, CancelAndEscapeEndWithoutADuration)
{
    ResetAppearance(0);
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Cancel");
        TfrmFocusSettings dialog(nullptr, {});
        TModalScript script({
            [&] { TypeTime(dialog.medTimeLimit, L"0200"); },
            [&] {
                if (byEscape)
                    PressKey(GetFocus(), VK_ESCAPE);
                else
                    ClickControl(dialog, *dialog.btnCancel);
            },
        });
        TMonitoredList work;
        TDateTime duration = 0;
        EXPECT_FALSE(dialog.RunFocusDialog(work, duration));
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(duration, 0);
    }
}

TEST(FocusSettings, ItemsAddedThroughTheLinkStayInTheWorkingListAfterCancel)
{
    ResetAppearance(0);
    int clicks = 0;
    // The dialog runs this callback when the link is pressed, passing the working list it was
    // given, so the added item lands in the caller's list.
    TfrmFocusSettings dialog(nullptr, [&](TMonitoredList& work) {
        ++clicks;
        work.Add("C:\\Games\\game.exe", Application("C:\\Games\\game.exe"));
    });
    TModalScript script({
        [&] { ClickControl(dialog, *dialog.lblAppWizardLink); },
        [&] { ClickControl(dialog, *dialog.btnCancel); },
    });
    TMonitoredList work;
    work.Add("C:\\Tools\\chat.exe", Application("C:\\Tools\\chat.exe"));
    TDateTime duration = 0;
    EXPECT_FALSE(dialog.RunFocusDialog(work, duration));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(clicks, 1);
    std::vector<std::string> names;
    for (int i = 0; i < work.Count(); ++i)
        names.push_back(work.Items(i).Name);
    // The order of the list is not part of the check; sorting puts "C:\\Games..." before
    // "C:\\Tools..." because 'G' comes before 'T'.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"C:\\Games\\game.exe", "C:\\Tools\\chat.exe"}));
}

}  // namespace

TEST(FocusSettings, TabWalksTheSentenceTheEntryAndTheButtonsAndSpacePressesTheLinkAndCancel)
{
    ResetAppearance(0);
    int linkPresses = 0;
    TfrmFocusSettings dialog(nullptr, [&](TMonitoredList&) { ++linkPresses; });
    // The entry has no accessible name, so it is given one here to be named in the recorded cycle.
    TTabWalk walk(dialog.Handle(), {{dialog.medTimeLimit, "medTimeLimit"}});
    // Two tab rounds are followed by Space on the link and then on Cancel; that last press ends
    // the dialog without a duration.
    TModalScript script(Steps({walk.Round(false), walk.Round(true), PressOn(walk, "your list", VK_SPACE),
                               PressOn(walk, "Cancel", VK_SPACE)}));
    TMonitoredList work;
    TDateTime duration = 0;
    EXPECT_FALSE(dialog.RunFocusDialog(work, duration));
    EXPECT_FALSE(script.TimedOut());
    // The focus order is the link inside the sentence, the entry, OK and Cancel.
    ExpectTabCycle(walk, {"your list", "medTimeLimit", "OK", "Cancel"});
    EXPECT_EQ(linkPresses, 1);
}

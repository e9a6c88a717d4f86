// The "Time-Up Settings" dialog shown modally with real messages: what it shows, which entries OK
// accepts, and that Cancel and Escape leave the values as they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/ReminderSettingsFRM.h"
#include "platform/WinText.h"
#include "skin/ComboClip_win.h"
#include "skin/MaskEdit_win.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"

using namespace skintest;

namespace {

// Sizes the buffer to the reported length plus the terminator, then trims it to the count copied,
// so no trailing null remains; "01:30" gives length 5, a buffer of 6 and a result of 5 characters.
std::wstring Text(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

POINT Centre(const TGraphicControl& control)
{
    return {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
}

// Clicks the middle of a graphic control, given in the dialog's client coordinates.
void ClickControl(const TfrmBase& window, const TGraphicControl& control)
{
    const POINT centre = Centre(control);
    Click(window.Handle(), centre.x, centre.y);
}

// The entry as the user leaves it: the old text selected and the new digits typed over it.
void TypeEntry(HWND edit, const std::wstring& digits)
{
    SetFocus(edit);
    // Selects from 0 to -1, which is all of the text, so the first digit replaces the old entry;
    // the tests expect the mask to add the colon, so "0245" reads back as "02:45".
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t c : digits)
        PostMessageW(edit, WM_CHAR, c, 1);
}

// Picks an action row with the keyboard, as a closed drop-down list takes the arrow keys.
void ChooseAction(HWND combo, int row)
{
    SetFocus(combo);
    // Home selects row 0 first, so the number of Down presses equals the row index, whatever was
    // selected before.
    PressKey(combo, VK_HOME);
    for (int i = 0; i < row; ++i)
        PressKey(combo, VK_DOWN);
}

}  // namespace

TEST(TimeUpDialog, ShowsTheValuesWithItsTextsAndFieldLimits)
{
    ResetAppearance(0);
    TfrmReminderSettings dialog(nullptr);
    // A limit of "01:30" and action row 2, which the dialog should show as given.
    TTimeUpValues values{"01:30", 2};
    std::wstring shownLimit, title;
    LRESULT shownAction = -1, limit = 0, actionCount = 0;
    std::vector<std::wstring> names;
    TModalScript script({[&] {
        title = Text(dialog.Handle());
        shownLimit = Text(dialog.medTimeLimit);
        shownAction = SendMessageW(dialog.cbxExpirationAction, CB_GETCURSEL, 0, 0);
        actionCount = SendMessageW(dialog.cbxExpirationAction, CB_GETCOUNT, 0, 0);
        // Expected to be 5, the length of an entry such as "01:30".
        limit = SendMessageW(dialog.medTimeLimit, EM_GETLIMITTEXT, 0, 0);
        names = AccessibleNames(dialog.Handle());
        PressKey(GetFocus(), VK_ESCAPE);
    }});
    // Escape ends the dialog, so ShowModal returns false.
    EXPECT_FALSE(dialog.ShowModal(values));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(title, L"Time-Up Settings");
    EXPECT_EQ(shownLimit, L"01:30");
    EXPECT_EQ(shownAction, 2);
    EXPECT_EQ(actionCount, 3);
    EXPECT_EQ(limit, 5);
    for (const char* label : {"Time up action:", "Time Limit:", "hours:minutes"})
        EXPECT_NE(std::find(names.begin(), names.end(), Widen(label)), names.end()) << label;
    EXPECT_NE(std::find(names.begin(), names.end(), Widen(TimeUpExplanation())), names.end());
}

TEST(TimeUpDialog, OkAndEnterWithAValidEntryHandBackTheEntryAndTheAction)
{
    // Runs once clicking OK and once pressing Enter in the limit field; both must accept the
    // entry.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "OK");
        ResetAppearance(0);
        TfrmReminderSettings dialog(nullptr);
        TTimeUpValues values{"01:30", 0};
        // Typing and choosing form one step and closing forms the next, so the posted digits are
        // handled before the dialog is closed.
        TModalScript script({
            [&] {
                TypeEntry(dialog.medTimeLimit, L"0245");
                ChooseAction(dialog.cbxExpirationAction, 1);
            },
            [&] {
                if (byKey)
                    PressKey(dialog.medTimeLimit, VK_RETURN);
                else
                    ClickControl(dialog, *dialog.btnOk);
            },
        });
        EXPECT_TRUE(dialog.ShowModal(values));
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(values.TimeLimit, "02:45");
        EXPECT_EQ(values.Action, 1);
    }
}

TEST(TimeUpDialog, ZeroLimitIsRefusedWithAMessageAndTheDialogStaysOpenOnTheEntry)
{
    ResetAppearance(0);
    TfrmReminderSettings dialog(nullptr);
    TTimeUpValues values{"01:30", 1};
    std::wstring messageTitle;
    std::vector<std::wstring> messageNames;
    bool openAfterMessage = false;
    HWND focusAfterMessage = nullptr;
    TModalScript script({
        [&] {
            // An all-zero limit is refused with the message for an empty limit.
            TypeEntry(dialog.medTimeLimit, L"0000");
            ClickControl(dialog, *dialog.btnOk);
        },
        // In the message's own modal loop.
        [&] {
            // The message box, taken as the first of the thread's windows while its own loop runs.
            const HWND message = ThreadWindows().front();
            messageTitle = Text(message);
            messageNames = AccessibleNames(message);
            PressKey(GetFocus(), VK_RETURN);
        },
        [&] {
            // Visible and enabled means the message closed and handed control back to the open
            // dialog.
            openAfterMessage = IsWindowVisible(dialog.Handle()) && IsWindowEnabled(dialog.Handle());
            focusAfterMessage = GetFocus();
            // Escape then ends the dialog, which must leave both values unchanged.
            PressKey(GetFocus(), VK_ESCAPE);
        },
    });
    EXPECT_FALSE(dialog.ShowModal(values));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(messageTitle, L"Please Note");
    EXPECT_NE(std::find(messageNames.begin(), messageNames.end(), L"Limit can't be empty"), messageNames.end());
    EXPECT_TRUE(openAfterMessage);
    EXPECT_EQ(focusAfterMessage, dialog.medTimeLimit);
    EXPECT_EQ(values.TimeLimit, "01:30");
    EXPECT_EQ(values.Action, 1);
}

TEST(TimeUpDialog, CancelAndEscapeLeaveTheValuesAsTheyWere)
{
    // Runs once with the Cancel button and once with Escape; both must discard the new entry and
    // action.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "Cancel");
        ResetAppearance(0);
        TfrmReminderSettings dialog(nullptr);
        TTimeUpValues values{"01:30", 0};
        TModalScript script({
            [&] {
                TypeEntry(dialog.medTimeLimit, L"0300");
                ChooseAction(dialog.cbxExpirationAction, 2);
            },
            [&] {
                if (byKey)
                    PressKey(dialog.medTimeLimit, VK_ESCAPE);
                else
                    ClickControl(dialog, *dialog.btnCancel);
            },
        });
        EXPECT_FALSE(dialog.ShowModal(values));
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(values.TimeLimit, "01:30");
        EXPECT_EQ(values.Action, 0);
    }
}

TEST(TimeUpDialog, TabWalksTheFieldsTheyOfferAndTheButtonsAndSpaceOnOkHandsBackTheValues)
{
    struct Case {
        const char* name;
        // Set when a policy fixes the value; the field then drops out of the Tab cycle.
        bool limitByPolicy, actionByPolicy;
        std::vector<std::string> cycle;
    };
    const Case cases[] = {
        {"both offered", false, false, {"medTimeLimit", "cbxExpirationAction", "OK", "Cancel"}},
        {"limit set by policy", true, false, {"cbxExpirationAction", "OK", "Cancel"}},
        {"action set by policy", false, true, {"medTimeLimit", "OK", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAppearance(0);
        TfrmReminderSettings dialog(nullptr);
        // The last two members mark the limit and the action as set by policy.
        TTimeUpValues values{"01:30", 2, c.limitByPolicy, c.actionByPolicy};
        bool ok = false;
        WalkWindow(dialog.Handle(),
                   {{dialog.medTimeLimit, "medTimeLimit"}, {dialog.cbxExpirationAction, "cbxExpirationAction"}},
                   c.cycle, "OK", VK_SPACE, [&] { ok = dialog.ShowModal(values); });
        EXPECT_TRUE(ok);
        EXPECT_EQ(values.TimeLimit, "01:30");
        EXPECT_EQ(values.Action, 2);
    }
}

TEST(TimeUpDialog, TheArrowOfAnActionSetByPolicyOpensNoList)
{
    ResetAppearance(0);
    TfrmReminderSettings dialog(nullptr);
    TTimeUpValues values{"01:30", 2, false, true};
    LRESULT dropped = -1;
    TModalScript script({
        [&] {
            // The skin's arrow stands just right of the clipped box.
            RECT box;
            // The clipped box is the combo's parent; its screen rectangle is mapped into dialog
            // coordinates for Click.
            GetWindowRect(GetParent(dialog.cbxExpirationAction), &box);
            MapWindowPoints(nullptr, dialog.Handle(), reinterpret_cast<POINT*>(&box), 2);
            // Half an arrow width to the right of the box's edge aims at the middle of the arrow,
            // at the box's vertical centre.
            Click(dialog.Handle(), box.right + ComboArrowWidth / 2, (box.top + box.bottom) / 2);
        },
        [&] {
            dropped = SendMessageW(dialog.cbxExpirationAction, CB_GETDROPPEDSTATE, 0, 0);
            // Closes a list if one did open, so the Enter that follows reaches the dialog.
            SendMessageW(dialog.cbxExpirationAction, CB_SHOWDROPDOWN, FALSE, 0);
            PressKey(dialog.medTimeLimit, VK_RETURN);
        },
    });
    EXPECT_TRUE(dialog.ShowModal(values));
    EXPECT_FALSE(script.TimedOut());
    // FALSE means the click on the arrow opened no list.
    EXPECT_EQ(dropped, FALSE);
    EXPECT_EQ(values.Action, 2);
}

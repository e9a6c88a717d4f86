// The password prompt, the change dialog and the gate, shown modally with real messages: wrong
// entries answered and the dialog kept, the right ones closing it, Enter and Esc, the masks, the
// tab order, the links, and the store's flag after each entry.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "main/MonitoredListEditor.h"
#include "monitor/ListBox.h"
#include "platform/WebBrowser_win.h"
#include "platform/WinText.h"
#include "settings/PasswordChangeFRM.h"
#include "settings/PasswordCheckFRM.h"
#include "settings/PasswordPrompt_win.h"
#include "storage/Md5.h"
#include "storage/Options.h"
#include "storage/Policy.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/FakeListBox.h"
#include "support/RecordingBrowser.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"

using namespace skintest;

namespace {

// Reads at most 127 characters into a zeroed buffer, so a null handle from a failed FindWindowW
// yields an empty title and the test's comparison fails instead of crashing.
std::wstring Title(HWND window)
{
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    return title;
}

// An exact, case-sensitive match, so a label or message must be given in full as the dialog shows
// it.
bool Contains(const std::vector<std::wstring>& names, const std::wstring& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Midpoint of a graphic control in the coordinates Click takes with the dialog's handle, e.g. Left
// 10, Width 75, Top 20, Height 25 gives (47, 32); integer division rounds down.
POINT Centre(const TGraphicControl& control)
{
    return {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
}

// Replaces the field's whole text in one call instead of typing keys, so a previous entry never
// stays in front of the new one.
void Type(HWND field, const wchar_t* text)
{
    SetWindowTextW(field, text);
}

// A real Tab key to the window in front.
void Tab()
{
    // A press and a release of Tab with its scan code; SendInput delivers them to whichever window
    // has the keyboard focus, unlike PressKey, which is given a target window.
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_TAB;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(VK_TAB, MAPVK_VK_TO_VSC));
    }
    // Only the second event is the release; the first keeps dwFlags zero, which makes it the
    // press.
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// What the skinned message box over a dialog said; it is answered with Enter.
struct TNotice {
    std::wstring Caption;
    // Accessible names of the box's contents, where its message text is looked up.
    std::vector<std::wstring> Names;
};

// Finds the box by the skinned window class and its caption, and records its contents before Enter
// dismisses it, because the window is gone afterwards; the caption read back shows whether the box
// was found at all.
TNotice AnswerNotice(const wchar_t* caption)
{
    const HWND notice = FindWindowW(L"KeldramiSkinnedWindow", caption);
    TNotice seen{Title(notice), AccessibleNames(notice)};
    PressKey(notice, VK_RETURN);
    return seen;
}

// The main window's part for its list commands: the password through the real prompt.
class TPromptingDialogs : public IListEditDialogs {
public:
    // The prompt has no owner and unlocks the store given here.
    explicit TPromptingDialogs(TOptions& options) : FPrompt(nullptr, options) {}
    bool AskPassword() override { return FPrompt.AskPassword(); }
    // Deletions are always declined and notices dropped, so the password prompt is the only window
    // these dialogs can show.
    bool ConfirmDelete(const std::string&) override { return false; }
    void ShowNotice(const std::string&, const std::string&) override {}

private:
    TPasswordPrompt FPrompt;
};

// The editor's list, which asking for permission leaves alone.
// An administered store whose password is set; the test folders hold no settings database, so it
// is never loaded from files and never saved.
class PasswordDialogs : public ::testing::Test {
protected:
    // Each test starts from the administered edition with "Right-1" as its password; a later test
    // shows that the store keeps the password's MD5 hex digest.
    void SetUp() override
    {
        ResetAppearance(0);
        store = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::AdministeredEdition);
        store->SetPassword("Right-1");
        // Forced to false so every test starts locked, whatever SetPassword left behind.
        store->AdminUnlocked = false;
    }

    TFakeProgramClock clock{EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0)};
    std::unique_ptr<TOptions> store;
    TOptions& Store() { return *store; }
};

}  // namespace

TEST_F(PasswordDialogs, PromptAnswersAWrongEntryAndStaysThenTheRightOneClosesWithOk)
{
    Store().AdminUnlocked = true;  // a wrong entry locks again
    TfrmPasswordCheck dialog(nullptr, Store());
    std::wstring title;
    std::vector<std::wstring> names;
    WPARAM mask = 0;
    TNotice notice;
    // Each flag starts opposite to its expected value, so a step that never ran fails the checks.
    bool unlockedAfterWrong = true, openAfterWrong = false;
    HWND focusAfterWrong = nullptr;
    // The steps run one after another while the dialog's modal loop, or the notice's, is active:
    // the wrong entry, the notice answered, then the right entry.
    TModalScript script({
        [&] {
            title = Title(dialog.Handle());
            names = AccessibleNames(dialog.Handle());
            mask = SendMessageW(dialog.edPassword, EM_GETPASSWORDCHAR, 0, 0);
            // Differs from the stored "Right-1" only in the case of its first letter, so it must
            // be refused.
            Type(dialog.edPassword, L"right-1");
            PressKey(GetFocus(), VK_RETURN);
        },
        [&] {
            // Read while the notice is up, that is, after the wrong entry was judged and before
            // the dialog gets control back.
            unlockedAfterWrong = Store().AdminUnlocked;
            notice = AnswerNotice(L"Please Note");
        },
        [&] {
            openAfterWrong = IsWindowVisible(dialog.Handle()) != FALSE;
            focusAfterWrong = GetFocus();
            Type(dialog.edPassword, L"Right-1");
            PressKey(GetFocus(), VK_RETURN);
        },
    });
    // Returns only once the right entry has closed the dialog, so all three steps have run by
    // then.
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(title, L"Enter Password");
    for (const wchar_t* name : {L"Please enter your Administrator password to continue", L"Password:",
                                L"Forgot Password", L"OK", L"Cancel"})
        EXPECT_TRUE(Contains(names, name)) << Narrow(name);
    EXPECT_EQ(mask, static_cast<WPARAM>(L'*'));
    EXPECT_EQ(notice.Caption, L"Please Note");
    EXPECT_TRUE(Contains(notice.Names, L"Invalid password"));
    EXPECT_FALSE(unlockedAfterWrong);
    EXPECT_TRUE(openAfterWrong);
    EXPECT_EQ(focusAfterWrong, dialog.edPassword);
    EXPECT_TRUE(Store().AdminUnlocked);
}

TEST_F(PasswordDialogs, PromptButtonsAndEscapeEndItAsTheirNamesSay)
{
    struct Case {
        const char* name;
        const wchar_t* entry;
        // Presses the button or key in the shown dialog.
        void (*press)(TfrmPasswordCheck& dialog);
        bool ok;
    };
    // Escape cancels even with the right password typed, so unlocking depends on OK and not on the
    // text alone.
    const Case cases[] = {
        {"Escape with the right password typed", L"Right-1", [](TfrmPasswordCheck&) { PressKey(GetFocus(), VK_ESCAPE); },
         false},
        {"Cancel", L"Right-1",
         [](TfrmPasswordCheck& d) { Click(d.Handle(), Centre(*d.btnCancel).x, Centre(*d.btnCancel).y); }, false},
        {"OK", L"Right-1", [](TfrmPasswordCheck& d) { Click(d.Handle(), Centre(*d.btnOk).x, Centre(*d.btnOk).y); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so an unlock from one case does not carry into the next.
        Store().AdminUnlocked = false;
        TfrmPasswordCheck dialog(nullptr, Store());
        TModalScript script({[&] {
            Type(dialog.edPassword, c.entry);
            c.press(dialog);
        }});
        EXPECT_EQ(dialog.Execute(), c.ok);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(Store().AdminUnlocked, c.ok);
    }
}

TEST_F(PasswordDialogs, TabWalksEachDialogInItsLayoutAndSpaceOnAButtonAnswersIt)
{
    // The expected Tab cycle: edits go by the names mapped in WalkWindow, and the link and buttons
    // go by their accessible names.
    const std::vector<std::string> checkCycle = {"edPassword", "Forgot Password", "OK", "Cancel"};
    const std::vector<std::string> changeCycle = {"edOldPassword", "edNewPassword",  "edConfirmPassword",
                                                  "Save Password Online", "OK", "Cancel"};
    struct Case {
        const char* spaceOn;
        bool ok;
    };
    // Space on OK must close with true and unlock the store; Space on Cancel must do neither.
    for (const Case c : {Case{"OK", true}, Case{"Cancel", false}}) {
        SCOPED_TRACE(std::string("Space on ") + c.spaceOn);
        Store().AdminUnlocked = false;
        TfrmPasswordCheck dialog(nullptr, Store());
        // Typed before the dialog is shown, so Space on OK has the right password to accept.
        Type(dialog.edPassword, L"Right-1");
        // Starts opposite to the expected result, so a walk that never reached Execute fails.
        bool ok = !c.ok;
        WalkWindow(dialog.Handle(), {{dialog.edPassword, "edPassword"}}, checkCycle, c.spaceOn, VK_SPACE,
                   [&] { ok = dialog.Execute(); });
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(Store().AdminUnlocked, c.ok);
    }
    // OK of the change dialog ends in a notice of its own (the test above); Space on Cancel ends it.
    TfrmPasswordChange dialog(nullptr, Store());
    bool ok = true;
    WalkWindow(dialog.Handle(),
               {{dialog.edOldPassword, "edOldPassword"},
                {dialog.edNewPassword, "edNewPassword"},
                {dialog.edConfirmPassword, "edConfirmPassword"}},
               changeCycle, "Cancel", VK_SPACE, [&] { ok = dialog.Execute(); });
    EXPECT_FALSE(ok);
    // Cancel left the stored digest at the password set in SetUp.
    EXPECT_EQ(Store().Password(), Md5Hex("Right-1"));
}

TEST_F(PasswordDialogs, ForgotAndSaveOnlineLinksOpenTheLoginPage)
{
    // Collects the pages opened while it lives; each link should add one page.
    TRecordingBrowser browser;
    {
        TfrmPasswordCheck check(nullptr, Store());
        // Clicking the link label opens the page and leaves the dialog open, so Escape ends it
        // afterwards with false.
        TModalScript script({[&] { Click(check.Handle(), Centre(*check.lblForgotPassword).x, Centre(*check.lblForgotPassword).y); },
                             [&] { PressKey(GetFocus(), VK_ESCAPE); }});
        EXPECT_FALSE(check.Execute());
        EXPECT_FALSE(script.TimedOut());
    }
    {
        TfrmPasswordChange change(nullptr, Store());
        TModalScript script(
            {[&] { Click(change.Handle(), Centre(*change.lblSavePasswordOnline).x, Centre(*change.lblSavePasswordOnline).y); },
             [&] { PressKey(GetFocus(), VK_ESCAPE); }});
        EXPECT_FALSE(change.Execute());
        EXPECT_FALSE(script.TimedOut());
    }
    // Both links lead to the same login page, and each opens it exactly once.
    EXPECT_EQ(browser.Opened, (std::vector<std::string>{"https://keldrami.app/login", "https://keldrami.app/login"}));
}

TEST_F(PasswordDialogs, ChangeRefusesAWrongOldPasswordThenAMismatchThenChangesAndSaysSo)
{
    TfrmPasswordChange dialog(nullptr, Store());
    std::wstring title;
    std::vector<std::wstring> names;
    std::vector<WPARAM> masks;
    std::vector<HWND> tabOrder;
    std::vector<TNotice> notices;
    std::vector<HWND> focusAfter;
    // Builds a step that fills all three fields and presses Enter; the captured pointers point to
    // string literals, so they stay valid when the step runs later.
    const auto enter = [&](const wchar_t* oldPassword, const wchar_t* newPassword, const wchar_t* confirmation) {
        return [&dialog, oldPassword, newPassword, confirmation] {
            Type(dialog.edOldPassword, oldPassword);
            Type(dialog.edNewPassword, newPassword);
            Type(dialog.edConfirmPassword, confirmation);
            PressKey(GetFocus(), VK_RETURN);
        };
    };
    TModalScript script({
        [&] {
            title = Title(dialog.Handle());
            names = AccessibleNames(dialog.Handle());
            for (HWND field : {dialog.edOldPassword, dialog.edNewPassword, dialog.edConfirmPassword})
                masks.push_back(SendMessageW(field, EM_GETPASSWORDCHAR, 0, 0));
            // Focus should start on the old password; the two Tabs should move it to the new
            // password and then to the confirmation.
            tabOrder.push_back(GetFocus());
            Tab();
        },
        [&] {
            tabOrder.push_back(GetFocus());
            Tab();
        },
        [&] {
            tabOrder.push_back(GetFocus());
            // Focus is parked on the last field before each entry, so the later focus check shows
            // where the dialog moved it, not where it already was.
            SetFocus(dialog.edConfirmPassword);
        },
        enter(L"Wrong", L"New-2", L"New-2"),
        [&] { notices.push_back(AnswerNotice(L"Please Note")); },
        [&] {
            // After a wrong old password, focus is expected back on the old password field.
            focusAfter.push_back(GetFocus());
            SetFocus(dialog.edConfirmPassword);
        },
        enter(L"Right-1", L"New-2", L"new-2"),
        [&] { notices.push_back(AnswerNotice(L"Please Note")); },
        [&] { focusAfter.push_back(GetFocus()); },
        enter(L"Right-1", L"New-2", L"New-2"),
        [&] { notices.push_back(AnswerNotice(L"Information")); },
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(title, L"Change Password");
    for (const wchar_t* name : {L"Old Password:", L"New Password:", L"Confirm Password:", L"Save Password Online",
                                L"OK", L"Cancel"})
        EXPECT_TRUE(Contains(names, name)) << Narrow(name);
    EXPECT_EQ(masks, (std::vector<WPARAM>(3, L'*')));
    EXPECT_EQ(tabOrder, (std::vector<HWND>{dialog.edOldPassword, dialog.edNewPassword, dialog.edConfirmPassword}));
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].Caption, L"Please Note");
    EXPECT_TRUE(Contains(notices[0].Names, L"Invalid old password"));
    EXPECT_EQ(notices[1].Caption, L"Please Note");
    EXPECT_TRUE(Contains(notices[1].Names, L"Passwords do not match"));
    EXPECT_EQ(notices[2].Caption, L"Information");
    EXPECT_TRUE(Contains(notices[2].Names, L"Password was successfully changed"));
    EXPECT_EQ(focusAfter, (std::vector<HWND>{dialog.edOldPassword, dialog.edNewPassword}));
    // The store keeps the MD5 hex digest of the new password, hence the comparison with Md5Hex.
    EXPECT_EQ(Store().Password(), Md5Hex("New-2"));
    // The store was locked in SetUp, so a successful change must leave it unlocked.
    EXPECT_TRUE(Store().AdminUnlocked);
}

TEST_F(PasswordDialogs, AnEmptyNewPasswordIsSetAndThePromptThenTakesAnEmptyEntry)
{
    TfrmPasswordChange change(nullptr, Store());
    TModalScript changeScript({
        [&] {
            // Only the old password is typed; the new password and its confirmation stay empty and
            // equal, which the change accepts.
            Type(change.edOldPassword, L"Right-1");
            PressKey(GetFocus(), VK_RETURN);
        },
        [&] { AnswerNotice(L"Information"); },
    });
    EXPECT_TRUE(change.Execute());
    EXPECT_FALSE(changeScript.TimedOut());
    // Locked again, so the prompt that follows has to unlock the store.
    Store().AdminUnlocked = false;
    TfrmPasswordCheck check(nullptr, Store());
    // Enter with an empty field, which must now match the empty password.
    TModalScript checkScript({[&] { PressKey(GetFocus(), VK_RETURN); }});
    EXPECT_TRUE(check.Execute());
    EXPECT_FALSE(checkScript.TimedOut());
    EXPECT_TRUE(Store().AdminUnlocked);
}

TEST_F(PasswordDialogs, GateAsksOnlyInTheAdministeredEditionAndAWrongEntryLocksTheStore)
{
    // A separate store in the personal edition.
    TOptions personal(ProgramStoreFiles(), TEdition::PersonalEdition);
    {
        // A prompt would run the step in its modal loop.
        TModalScript script({[] { PressKey(GetFocus(), VK_ESCAPE); }});
        EXPECT_TRUE(CheckEditPermission(nullptr, personal));
        // Finished stays false because the Escape step never ran, which shows that no modal loop
        // was started.
        EXPECT_FALSE(script.Finished()) << "a window was shown in the personal edition";
    }

    // Unlocked first, so the test can show that a wrong entry through the gate locks the store.
    Store().AdminUnlocked = true;
    std::wstring prompt;
    bool unlockedAfterWrong = true;
    TModalScript script({
        [&] {
            const HWND dialog = FindWindowW(L"KeldramiSkinnedWindow", L"Enter Password");
            prompt = Title(dialog);
            PressKey(GetFocus(), VK_RETURN);  // nothing typed: wrong
        },
        [&] { AnswerNotice(L"Please Note"); },
        [&] {
            // Checked after the notice is answered, while the prompt is still open.
            unlockedAfterWrong = Store().AdminUnlocked;
            PressKey(GetFocus(), VK_ESCAPE);
        },
    });
    // Escape after the wrong entry makes the gate refuse.
    EXPECT_FALSE(CheckEditPermission(nullptr, Store()));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(prompt, L"Enter Password");
    EXPECT_FALSE(unlockedAfterWrong);
    EXPECT_FALSE(Store().AdminUnlocked);
}

TEST_F(PasswordDialogs, ListChangesAskThroughThePromptUnlessTheUserMayChangeSettings)
{
    struct Case {
        const char* name;
        bool allowUser;
        // Typed into the prompt and confirmed with Enter; null: Esc.
        const wchar_t* entry;
        bool allowed;
        bool prompted;
    };
    // In the last case permission comes from the store with no window shown, so prompted is false.
    const Case cases[] = {
        {"password entered", false, L"Right-1", true, true},
        {"prompt cancelled", false, nullptr, false, true},
        {"the user may change settings", true, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // True only in the last case, which lets the user change settings without a password.
        Store().AllowUserToChangeSettings = c.allowUser;
        Store().AdminUnlocked = false;
        TPromptingDialogs dialogs(Store());
        TFakeListBox list;
        const TPolicy noPolicy;
        // The editor asks through TPromptingDialogs, so any question reaches the real prompt.
        TMonitoredListEditor editor(Store(), list, dialogs, noPolicy);
        bool prompted = false;
        TModalScript script({[&] {
            // Records whether the step ran inside the prompt; when no prompt is shown the step
            // never runs and prompted stays false.
            prompted = FindWindowW(L"KeldramiSkinnedWindow", L"Enter Password") != nullptr;
            if (c.entry)
                Type(GetFocus(), c.entry);
            PressKey(GetFocus(), c.entry ? VK_RETURN : VK_ESCAPE);
        }});
        EXPECT_EQ(editor.EditAllowed(), c.allowed);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(prompted, c.prompted);
        EXPECT_EQ(script.Finished(), c.prompted);
        // Only an entered password unlocks the store; the user's permission allows editing without
        // unlocking it.
        EXPECT_EQ(Store().AdminUnlocked, c.prompted && c.allowed);
        // Asking for permission must leave the list untouched.
        EXPECT_TRUE(list.Calls.empty());
    }
}

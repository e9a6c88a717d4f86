// The small dialogs and the error window, shown modally with real messages: their keys, buttons,
// texts, the clipboard, the contact page, and the services of the base window that use them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/ErrorMessageFRM.h"
#include "core/ApplicationErrorMessage.h"
#include "core/Errors.h"
#include "platform/WebBrowser_win.h"
#include "platform/WinText.h"
#include "settings/DeleteConfirmFRM.h"
#include "settings/TransparencySettingsFRM.h"
#include "skin/WarningFRM.h"
#include "support/RecordingBrowser.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"

using namespace skintest;

namespace {

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::wstring Title(HWND window)
{
    wchar_t title[128] = {};
    // Titles longer than 127 characters come back cut short.
    GetWindowTextW(window, title, 128);
    return title;
}

std::optional<std::wstring> ClipboardText()
{
    // Empty when the clipboard cannot be opened or holds no Unicode text.
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The text is copied into the string while the memory is locked, before unlocking and
        // closing.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// The centre of a windowless control, for a click.
POINT Centre(const TGraphicControl& control)
{
    // In the coordinates of Left and Top, the same ones passed to Click together with the dialog's
    // handle.
    return {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
}

BYTE LayeredAlpha(HWND window)
{
    // Stays 0 when the window is not layered or the call fails.
    BYTE alpha = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
    return alpha;
}

}  // namespace

TEST(SkinDialogs, EnterAndEscEndEachDialogAsItsButtonsDo)
{
    ResetAppearance(0);
    // Each run shows one dialog, presses the key in the focused window and says how it ended.
    using TRun = std::function<std::string(WPARAM key)>;
    // Builds a step that presses the key in whichever window has the focus when the step runs, not
    // when the step is made.
    const auto press = [](WPARAM key) { return [key] { PressKey(GetFocus(), key); }; };
    const TRun warning = [&](WPARAM key) {
        TfrmWarning dialog(nullptr);
        TModalScript script({press(key)});
        dialog.Execute("Settings saved", "Information");
        // Execute returns nothing here, so the only outcomes are a close or a timed-out script.
        return std::string(script.TimedOut() ? "timed out" : "closed");
    };
    const TRun deleteConfirm = [&](WPARAM key) {
        TfrmDeleteConfirm dialog(nullptr);
        TModalScript script({press(key)});
        const bool ok = dialog.Execute("www.games.com");
        return std::string(script.TimedOut() ? "timed out" : ok ? "ok" : "cancel");
    };
    const TRun transparency = [&](WPARAM key) {
        bool adminUnlocked = true;
        TfrmTransparencySettings dialog(nullptr);
        TModalScript script({press(key)});
        const bool ok = dialog.Execute(adminUnlocked);
        return std::string(script.TimedOut() ? "timed out" : ok ? "ok" : "cancel");
    };
    const TRun error = [&](WPARAM key) {
        TfrmErrorMessage dialog;
        TModalScript script({press(key)});
        dialog.Execute();
        return std::string(script.TimedOut() ? "timed out" : "closed");
    };
    struct Case {
        const char* dialog;
        // A reference to one of the run lambdas above, which outlive the loop below.
        const TRun& run;
        WPARAM key;
        const char* outcome;
    };
    // Enter ends each dialog as its default button would and Esc as its cancel; the warning and
    // the error window close either way.
    const Case cases[] = {
        {"warning", warning, VK_RETURN, "closed"},          {"warning", warning, VK_ESCAPE, "closed"},
        {"delete", deleteConfirm, VK_RETURN, "ok"},         {"delete", deleteConfirm, VK_ESCAPE, "cancel"},
        {"transparency", transparency, VK_RETURN, "ok"},    {"transparency", transparency, VK_ESCAPE, "cancel"},
        {"error", error, VK_RETURN, "closed"},              {"error", error, VK_ESCAPE, "closed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(c.key), c.outcome) << c.dialog << (c.key == VK_RETURN ? " Enter" : " Esc");
    ResetAppearance(0);
}

TEST(SkinDialogs, TabWalksEachDialogInItsLayoutAndSpacePressesTheFocusedButton)
{
    ResetAppearance(0);
    // Each run walks one dialog, presses Space on a control and says how the dialog ended.
    using TRun = std::function<std::string(const std::vector<std::string>& expected, const std::string& spaceOn)>;
    const TRun warning = [](const std::vector<std::string>& expected, const std::string& spaceOn) {
        TfrmWarning dialog(nullptr);
        WalkWindow(dialog.Handle(), {}, expected, spaceOn, VK_SPACE,
                   [&] { dialog.Execute("Settings saved", "Information"); });
        // The warning's Execute returns nothing, so the result is read from the modal result its
        // button left.
        return std::string(dialog.ModalResult() == TModalResult::Ok ? "ok" : "cancel");
    };
    const TRun deleteConfirm = [](const std::vector<std::string>& expected, const std::string& spaceOn) {
        TfrmDeleteConfirm dialog(nullptr);
        bool ok = false;
        WalkWindow(dialog.Handle(), {}, expected, spaceOn, VK_SPACE, [&] { ok = dialog.Execute("www.games.com"); });
        return std::string(ok ? "ok" : "cancel");
    };
    const TRun transparency = [](const std::vector<std::string>& expected, const std::string& spaceOn) {
        bool adminUnlocked = true;
        TfrmTransparencySettings dialog(nullptr);
        bool ok = false;
        // The combo box has no caption, so it is given the name the expected cycle uses for it.
        WalkWindow(dialog.Handle(), {{dialog.cbxTransparency, "cbxTransparency"}}, expected, spaceOn, VK_SPACE,
                   [&] { ok = dialog.Execute(adminUnlocked); });
        return std::string(ok ? "ok" : "cancel");
    };
    const TRun error = [](const std::vector<std::string>& expected, const std::string& spaceOn) {
        TRecordingBrowser browser;
        TfrmErrorMessage dialog;
        TTabWalk walk(dialog.Handle());
        // Space on the link opens its page and leaves the window open for the key that ends it.
        TModalScript script(Steps({walk.Round(false), walk.Round(true), PressOn(walk, "contact us", VK_SPACE),
                                   PressOn(walk, spaceOn, VK_SPACE)}));
        dialog.Execute();
        EXPECT_FALSE(script.TimedOut());
        ExpectTabCycle(walk, expected);
        // Exactly one page opened: the Space on the link, while the later Space on the button
        // opened none.
        EXPECT_EQ(browser.Opened, std::vector<std::string>{"https://keldrami.app/contact"});
        return std::string(dialog.ModalResult() == TModalResult::Ok ? "ok" : "cancel");
    };
    struct Case {
        const char* dialog;
        const TRun& run;
        std::vector<std::string> cycle;
        const char* spaceOn;
        const char* outcome;
    };
    // Each cycle lists the focus order Tab follows; Space on OK ends with ok and Space on Cancel
    // with cancel.
    const Case cases[] = {
        {"warning", warning, {"OK"}, "OK", "ok"},
        {"delete", deleteConfirm, {"OK", "Cancel"}, "OK", "ok"},
        {"delete", deleteConfirm, {"OK", "Cancel"}, "Cancel", "cancel"},
        {"transparency", transparency, {"cbxTransparency", "OK", "Cancel"}, "OK", "ok"},
        {"transparency", transparency, {"cbxTransparency", "OK", "Cancel"}, "Cancel", "cancel"},
        {"error", error, {"contact us", "Copy Error to Clipboard", "OK"}, "OK", "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + ", Space on " + c.spaceOn);
        EXPECT_EQ(c.run(c.cycle, c.spaceOn), c.outcome);
    }
    ResetAppearance(0);
}

TEST(SkinDialogs, WarningShowsItsMessageUnderTheGivenCaption)
{
    ResetAppearance(0);
    TfrmWarning dialog(nullptr);
    std::wstring title;
    std::vector<std::wstring> names;
    TModalScript script({[&] {
        title = Title(dialog.Handle());
        names = AccessibleNames(dialog.Handle());
        Click(dialog.Handle(), Centre(*dialog.btnOk).x, Centre(*dialog.btnOk).y);
    }});
    // Execute takes the message first and the caption second.
    dialog.Execute("Application is already running", "Please Note");
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(title, L"Please Note");
    // Read in order: the caption, the message, then the button.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Please Note", L"Application is already running", L"OK"}));
}

TEST(SkinDialogs, DeleteConfirmationAsksAboutTheNameAsItIsAndAnswersByButton)
{
    ResetAppearance(0);
    // Both buttons are tried, each on a fresh dialog; Execute returns true only for OK.
    for (const bool pressOk : {true, false}) {
        TfrmDeleteConfirm dialog(nullptr);
        std::wstring title;
        std::vector<std::wstring> names;
        TModalScript script({[&] {
            title = Title(dialog.Handle());
            names = AccessibleNames(dialog.Handle());
            const POINT button = Centre(pressOk ? *dialog.btnOk : *dialog.btnCancel);
            Click(dialog.Handle(), button.x, button.y);
        }});
        // The percent signs would be changed or read as arguments by printf-style formatting, so
        // seeing the name whole in the question shows it is inserted as it is.
        EXPECT_EQ(dialog.Execute("100% Fun %s"), pressOk);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_TRUE(Contains(names, L"Are you sure you want to delete \"100% Fun %s\" from your time-limit list?"));
        EXPECT_EQ(title, L"Confirm Delete");
    }
}

TEST(SkinDialogs, TransparencyPreviewsEachChoiceAndCancelStoresTheRememberedValueBack)
{
    for (const WPARAM key : {VK_ESCAPE, VK_RETURN}) {
        // Each round starts from 35, a stored value the combo box does not offer.
        ResetAppearance(35);  // not in the list
        bool adminUnlocked = true;
        TfrmTransparencySettings dialog(nullptr);
        LRESULT openedWith = -1;
        int previewStored = -1;
        BYTE previewAlpha = 0;
        TModalScript script({
            [&] {
                openedWith = SendMessageW(dialog.cbxTransparency, CB_GETCURSEL, 0, 0);
                // End selects the last offered value, which is previewed at once: stored in the
                // appearance and applied as the window's layered alpha.
                PressKey(dialog.cbxTransparency, VK_END);
            },
            [&] {
                previewStored = Appearance().Transparency();
                previewAlpha = LayeredAlpha(dialog.Handle());
                PressKey(GetFocus(), key);
            },
        });
        // adminUnlocked is passed by reference; whichever way the dialog ends, it comes back
        // false.
        const bool ok = dialog.Execute(adminUnlocked);
        SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Esc");
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(openedWith, 0) << "\"0\" is selected when the stored value is not offered";
        EXPECT_EQ(previewStored, 90);
        EXPECT_EQ(previewAlpha, 25);
        EXPECT_EQ(ok, key == VK_RETURN);
        // Enter keeps the previewed 90; Esc stores the remembered 35 back.
        EXPECT_EQ(Appearance().Transparency(), key == VK_RETURN ? 90 : 35);
        EXPECT_FALSE(adminUnlocked);
    }
    ResetAppearance(0);
}

TEST(SkinDialogs, ErrorWindowCopiesExactlyTheMessageAndStaysOpen)
{
    ResetAppearance(0);
    // The escaped bytes and the CR LF check that the copy keeps the text byte for byte once
    // widened.
    const std::string message = "no such table: settings \xE2\x80\x93 K\xC3\xB6ln\r\nline two";
    TfrmErrorMessage window;
    window.SetErrorText(message);
    bool openAfterCopy = false;
    std::wstring title;
    std::vector<std::wstring> names;
    TModalScript script({
        [&] {
            title = Title(window.Handle());
            names = AccessibleNames(window.Handle());
            const POINT copy = Centre(*window.btnCopyErrorToClipboard);
            Click(window.Handle(), copy.x, copy.y);
        },
        [&] {
            // Checked in the step after the click, while the modal loop still runs: copying does
            // not close the window.
            openAfterCopy = IsWindowVisible(window.Handle()) != FALSE;
            PressKey(GetFocus(), VK_RETURN);
        },
    });
    window.Execute();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(openAfterCopy);
    // The clipboard holds the UTF-16 form of the message, no more and no less.
    EXPECT_EQ(ClipboardText(), Widen(message));
    EXPECT_EQ(title, L"Application Error");
    EXPECT_FALSE(Contains(names, Widen(message))) << "the window itself never shows the error text";
    EXPECT_TRUE(Contains(names, L"contact us"));
    EXPECT_TRUE(Contains(names, L"Copy Error to Clipboard"));
}

TEST(SkinDialogs, ErrorWindowApologyLeavesNineteenSpacesUnderTheContactLink)
{
    ResetAppearance(0);
    TfrmErrorMessage window;
    // The adjacent literals join with no space at their seams, so the gap is exactly the nineteen
    // spaces of the middle one.
    EXPECT_EQ(window.lblDescription->Caption(),
              "Sorry: The application has a hiccup. Please continue. If you see this message again then"
              "                   "
              "with a copy of the error message. Apologies for any inconvenience.");
}

TEST(SkinDialogs, ErrorWindowContactLinkOpensTheContactPage)
{
    ResetAppearance(0);
    TRecordingBrowser browser;
    TfrmErrorMessage window;
    TModalScript script({
        [&] {
            const POINT link = Centre(*window.lblContactUs);
            Click(window.Handle(), link.x, link.y);
        },
        [&] { PressKey(GetFocus(), VK_ESCAPE); },
    });
    window.Execute();
    EXPECT_FALSE(script.TimedOut());
    // The click opened the contact page once; Esc opened none.
    EXPECT_EQ(browser.Opened, std::vector<std::string>{"https://keldrami.app/contact"});
}

TEST(SkinDialogs, ExceptionInAButtonHandlerShowsTheErrorWindowAndTheWindowCarriesOn)
{
    ResetAppearance(0);
    TSkinnedErrorWindow errorWindow;
    // The skinned error window is registered first, so an exception escaping a handler reaches it.
    CreateApplicationErrorMessage(errorWindow);
    TfrmBase window(nullptr, "Carries on", 300, 140);
    int clicks = 0;
    // The handler counts the click and throws, so the error window must come up from inside the
    // button's handler while the base window is modal.
    TImageButton& button = window.AddButton("Fail", 100, 60, 100, 32, [&] {
        ++clicks;
        throw Exception("disk full");
    });
    std::wstring errorTitle;
    TModalScript script({
        [&] { Click(window.Handle(), Centre(button).x, Centre(button).y); },
        // Runs inside the error window's own modal loop.
        [&] {
            const HWND error = FindWindowW(L"KeldramiSkinnedWindow", L"Application Error");
            errorTitle = Title(error);
            PressKey(error, VK_RETURN);
        },
        [&] {
            // After the error window closes, the base window is enabled again and its modal loop
            // still runs, which Close ends with Ok.
            EXPECT_TRUE(IsWindowEnabled(window.Handle()));
            window.Close(TModalResult::Ok);
        },
    });
    EXPECT_EQ(window.ShowModal(), TModalResult::Ok);
    // Freed once the modal loop has ended, before the error window object goes.
    FreeApplicationErrorMessage();
    EXPECT_FALSE(script.TimedOut());
    // One click: the exception neither stopped nor repeated the handler.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(errorTitle, L"Application Error");
}

TEST(SkinDialogs, TimeLimitCheckTellsWhatIsWrongAndPutsTheFocusBack)
{
    ResetAppearance(0);
    struct Case {
        const wchar_t* text;
        const wchar_t* message;  // null: the check passes
    };
    // 00:00 counts as empty, 24:00 and a blank time are rejected as invalid, and only 08:30
    // passes.
    const Case cases[] = {
        {L"00:00", L"Limit can't be empty"},
        {L"24:00", L"'24:00' is not a valid time"},
        {L"  :  ", L"'  :  ' is not a valid time"},
        {L"08:30", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        TfrmBase window(nullptr, "Limit", 300, 140);
        // Two tab-stop edit fields as children of the base window; only the first is checked.
        const HWND field = window.AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 20, 60, 80, 22);
        const HWND other = window.AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 120, 60, 80, 22);
        SetWindowTextW(field, c.text);
        window.Show();
        // The focus starts on the other field so that a failed check moving it back to the checked
        // field can be seen.
        SetFocus(other);
        std::wstring noticeTitle;
        std::vector<std::wstring> names;
        TModalScript script({[&] {
            const HWND notice = FindWindowW(L"KeldramiSkinnedWindow", L"Please Note");
            noticeTitle = Title(notice);
            names = AccessibleNames(notice);
            PressKey(notice, VK_RETURN);
        }});
        // A failed check shows its notice modally; the step reads the notice and closes it with
        // Enter.
        const bool passed = window.CheckTimeLimit(field);
        EXPECT_EQ(passed, c.message == nullptr);
        if (c.message) {
            EXPECT_FALSE(script.TimedOut());
            EXPECT_EQ(noticeTitle, L"Please Note");
            EXPECT_TRUE(Contains(names, c.message));
            // After the notice, the focus is on the checked field, not on the other one.
            EXPECT_EQ(GetFocus(), field);
        } else {
            // The step never ran, so no notice came up for a passing time.
            EXPECT_FALSE(script.Finished()) << "no message was shown";
        }
    }
}

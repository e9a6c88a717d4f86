// The "Please change reminders" prompt shown modally with real messages over the settings store
// of the test's own data folder: its text, its place above other windows, and the frequency it
// stores however it is left.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/PathText.h"
#include "core/ProgramClock.h"
#include "platform/ProgramPaths.h"
#include "platform/WinText.h"
#include "reminders/ReminderChangeFRM.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/SchemaDatabase.h"
#include "support/SkinWindows.h"
#include "support/TabWalk.h"

using namespace skintest;

namespace {

// The time the fake program clock reports. SetUp places the last change 8.5 days before it and the
// last showing 8 days before it.
const TDateTime Now = EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0);

std::wstring Text(HWND window)
{
    // One extra character for the terminator GetWindowTextW writes; the string is then cut to the
    // length the call reports.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool Contains(const std::vector<std::wstring>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), Widen(name)) != names.end();
}

// Home moves to the first row, then one Down per row, so the row reached does not depend on the
// selection the combo opened with.
void ChooseRow(HWND combo, int row)
{
    SetFocus(combo);
    PressKey(combo, VK_HOME);
    for (int i = 0; i < row; ++i)
        PressKey(combo, VK_DOWN);
}

// The settings store over databases made from the templates in the test's data folder, taken
// away again afterwards so the other tests find the folder as they left it.
class ReminderChangePromptWin : public ::testing::Test {
protected:
    // Each test starts from a fresh settings store. The options are freed, old databases are
    // removed, and new ones are built from the "settings" and "actmondb" templates. The store then
    // gets a weekly period with its change and showing times set relative to Now.
    void SetUp() override
    {
        ResetAppearance(0);
        FreeOptions();
        RemoveDatabases();
        CreateSchemaDatabase(SettingsDatabaseFileName(), "settings");
        CreateSchemaDatabase(ActivityDatabaseFileName(), "actmondb");
        Options().ReminderChangePeriod = TReminderChangePeriod::Weekly;
        Options().ReminderChangedDateTime = Now - 8.5;
        Options().ReminderShowedDateTime = Now - 8;
    }
    void TearDown() override
    {
        FreeOptions();
        RemoveDatabases();
    }
    static void RemoveDatabases()
    {
        std::filesystem::remove(Utf8Path(SettingsDatabaseFileName()));
        std::filesystem::remove(Utf8Path(ActivityDatabaseFileName()));
    }

    // Replaces the program clock for the fixture's lifetime, so ProgramNow() gives Now.
    TFakeProgramClock clock{Now};
};

}  // namespace

TEST_F(ReminderChangePromptWin, ShowsTheDaysSinceTheLastChangeAboveOtherWindowsWithThePeriodSelected)
{
    TReminderChangePrompt prompt(Options());
    prompt.Prepare(ProgramNow());
    TfrmReminderChange window(nullptr);
    std::wstring title;
    std::vector<std::wstring> names;
    LRESULT selected = -1, rows = 0;
    bool onTop = false;
    // Runs while the prompt is shown modally. It reads the title, the accessible names, the
    // combo's selection and row count, and the topmost style, then clicks the centre of OK to end
    // the prompt.
    TModalScript script({[&] {
        title = Text(window.Handle());
        names = AccessibleNames(window.Handle());
        selected = SendMessageW(window.cbxReminderChangeFrequency, CB_GETCURSEL, 0, 0);
        rows = SendMessageW(window.cbxReminderChangeFrequency, CB_GETCOUNT, 0, 0);
        onTop = (GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        const POINT ok{window.btnOk->Left() + window.btnOk->Width() / 2, window.btnOk->Top() + window.btnOk->Height() / 2};
        Click(window.Handle(), ok.x, ok.y);
    }});
    EXPECT_TRUE(window.ShowChangePrompt(prompt));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(title, L"Please change reminders");
    // 8.5 days, the half to the even day.
    EXPECT_TRUE(Contains(names, "You have not updated your reminders in 8 day(s)"));
    EXPECT_TRUE(Contains(names, "Remind me:"));
    // Row 2 is the weekly period stored in SetUp, and the combo offers five periods.
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(rows, 5);
    EXPECT_TRUE(onTop);
    EXPECT_EQ(Options().ReminderChangePeriod, TReminderChangePeriod::Weekly);
    // Showing the prompt records the showing time from the program clock.
    EXPECT_DOUBLE_EQ(Options().ReminderShowedDateTime, Now);
}

TEST_F(ReminderChangePromptWin, EscapeEnterAndOkEachStoreTheChosenFrequency)
{
    struct Case {
        const char* how;
        int row;
        std::function<void(TfrmReminderChange&)> leave;
    };
    // Each way of leaving first picks a different row, so the stored value can only match when
    // that way stores the choice.
    const Case cases[] = {
        {"Escape", 4, [](TfrmReminderChange& w) { PressKey(w.cbxReminderChangeFrequency, VK_ESCAPE); }},
        {"Enter", 1, [](TfrmReminderChange& w) { PressKey(w.cbxReminderChangeFrequency, VK_RETURN); }},
        {"OK", 0,
         [](TfrmReminderChange& w) {
             Click(w.Handle(), w.btnOk->Left() + w.btnOk->Width() / 2, w.btnOk->Top() + w.btnOk->Height() / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Reset to weekly before each case, so a case cannot pass on the row the previous case
        // stored.
        Options().ReminderChangePeriod = TReminderChangePeriod::Weekly;
        TReminderChangePrompt prompt(Options());
        prompt.Prepare(ProgramNow());
        TfrmReminderChange window(nullptr);
        TModalScript script({[&] { ChooseRow(window.cbxReminderChangeFrequency, c.row); }, [&] { c.leave(window); }});
        EXPECT_TRUE(window.ShowChangePrompt(prompt));
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(static_cast<int>(Options().ReminderChangePeriod), c.row);
        // Kept in the settings database by the store's save.
        Options().Save();
        // Freeing and reloading the options reads the period back from the settings database.
        FreeOptions();
        EXPECT_EQ(static_cast<int>(Options().ReminderChangePeriod), c.row);
    }
}

TEST_F(ReminderChangePromptWin, TabWalksTheFrequencyAndOkAndSpaceOnOkStoresTheFrequency)
{
    TReminderChangePrompt prompt(Options());
    prompt.Prepare(ProgramNow());
    TfrmReminderChange window(nullptr);
    bool ok = false;
    // The expected Tab cycle is the combo, then OK. Space is pressed on OK while the last argument
    // shows the prompt.
    WalkWindow(window.Handle(), {{window.cbxReminderChangeFrequency, "cbxReminderChangeFrequency"}},
               {"cbxReminderChangeFrequency", "OK"}, "OK", VK_SPACE, [&] { ok = window.ShowChangePrompt(prompt); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Options().ReminderChangePeriod, TReminderChangePeriod::Weekly);
}

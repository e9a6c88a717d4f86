// The real Keldrami.exe's add wizard, opened from the restored main window by its add button: a
// site and Wine's notepad added there are saved in settings.sqlite, and notepad in front is then
// counted.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "support/ProgramScenario.h"
#include "support/ProgramWindows.h"
#include "support/ShownTexts.h"

using namespace programwindows;

namespace {

class AddWizard : public TProgramScenarioTest {
protected:
    std::string Listed(const std::string& table)
    {
        auto rows = TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite"))
                        .GetTable("SELECT name || '|' || caption || '|' || active FROM " + table);
        std::string listed;
        for (bool row = rows->MoveFirst(); row && !rows->Eof(); row = rows->Next())
            listed += rows->AsText(0) + "\n";
        return listed;
    }

    std::wstring fixtureExe = TestExecutableFolder() + L"fixture_window.exe";
};

// Whether the activity log has a row of the program.
bool Logged(const std::wstring& dataFolder, const std::string& program)
{
    auto rows = TSQLiteDatabase(Narrow(dataFolder + L"actmondb.sqlite"))
                    .GetTable("SELECT COUNT(*) FROM applications WHERE app_name = '" + program + "'");
    return rows->MoveFirst() && rows->AsInt64(0) > 0;
}

TEST_F(AddWizard, ASiteAndNotepadAddedFromTheMainWindowAreSavedAndNotepadInFrontIsLogged)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    TWindowedProcess unlisted(fixtureExe, L"\"Keldrami e2e unlisted\"", L"KeldramiFixtureWindow");
    ASSERT_NE(notepad.Window(), nullptr);
    ASSERT_NE(unlisted.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    // Scanning every second.
    WriteEarlierStart("('ScanPeriodSeconds', '1')");
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    TTestProcess program(distFolder + L"Keldrami.exe");
    const HWND main = WaitForMainWindow(program);
    ASSERT_TRUE(main);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(main) != FALSE; }, 10000));
    ASSERT_TRUE(RestoreMainWindow(main));

    // The All view from the view menu, then the add button at the right end of the list's title row.
    ASSERT_TRUE(ChooseView(main, program.Id(), 2));
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(program.Id(), L"#32768", nullptr, true) == nullptr; }));
    ASSERT_TRUE(ClickShown(main, L"Add"));
    ASSERT_TRUE(AddThroughTheAddWizard(program.Id(), L"example.org", Widen(notepadPath)));

    // The main window merges and saves once the wizard has gone; its list, in the order of the
    // names, shows when that is done.
    const std::vector<HWND> lists = VisibleChildren(main, L"ListBox");
    ASSERT_EQ(lists.size(), 1u);
    const std::vector<std::wstring> merged{Widen(notepadPath), L"example.org"};
    EXPECT_TRUE(WaitUntil([&] { return RowTexts(lists[0]) == merged; }, 5000));
    EXPECT_EQ(Listed("websites_list"), "example.org|example.org|1\n");
    EXPECT_EQ(Listed("applications_list"), notepadPath + "|" + notepadPath + "|1\n");

    ASSERT_TRUE(BringToFront(notepad.Window()));
    EXPECT_TRUE(WaitUntil([&] { return Logged(dataFolder, notepadPath); }, 10000)) << "notepad in front was not counted";
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    EXPECT_TRUE(program.Running());
}

TEST_F(AddWizard, AnAddThatCannotBeSavedIsToldAndWrittenWithinSecondsOnceTheFileIsFree)
{
    WriteEarlierStart("('ScanPeriodSeconds', '1')");
    TTestProcess program(distFolder + L"Keldrami.exe");
    const HWND main = WaitForMainWindow(program);
    ASSERT_TRUE(main);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(main) != FALSE; }, 10000));
    ASSERT_TRUE(RestoreMainWindow(main));
    ASSERT_TRUE(ChooseView(main, program.Id(), 2));
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(program.Id(), L"#32768", nullptr, true) == nullptr; }));

    // Another program (a backup, a virus scanner) holds the settings file while the user adds.
    TTestProcess locker(TestExecutableFolder() + L"fixture_dblock.exe",
                        L"\"" + dataFolder + L"settings.sqlite\" 120");
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(locker.Id(), L"KeldramiFixtureLock", nullptr, false) != nullptr; }))
        << "the fixture took no lock";
    ASSERT_TRUE(ClickShown(main, L"Add"));
    ASSERT_TRUE(AddThroughTheAddWizard(program.Id(), L"example.org", fixtureExe));

    HWND notice = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (notice = FindWindowOf(program.Id(), L"KeldramiSkinnedWindow", L"Please Note", true)) != nullptr; },
        20000))
        << "the failed save was not told";
    // The change is in force meanwhile: the main list shows it.
    const std::vector<HWND> lists = VisibleChildren(main, L"ListBox");
    ASSERT_EQ(lists.size(), 1u);
    const std::vector<std::wstring> rows = RowTexts(lists[0]);
    EXPECT_NE(std::find(rows.begin(), rows.end(), L"example.org"), rows.end());
    PressKey(notice, VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(notice) || !IsWindowVisible(notice); }, 5000));

    locker.Terminate();
    // Long before the four-minute save, with the program still running.
    EXPECT_TRUE(WaitUntil([&] { return Listed("websites_list") == "example.org|example.org|1\n"; }, 15000));
    EXPECT_TRUE(program.Running());
}

}  // namespace

// The real Keldrami.exe counting and enforcing in a fresh prefix: the test writes its settings and
// lists first, puts Wine's notepad or a fixture in front, and judges by the activity rows, the
// windows that appear and the processes that end.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "monitor/Scanner.h"
#include "platform/Desktop_win.h"
#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "support/ProgramScenario.h"
#include "support/ProgramWindows.h"
#include "support/ShownTexts.h"
#include "support/WinProcess.h"

using namespace programwindows;

namespace {

// Written into the settings as the scan period, so the program ticks once a second; it also sets
// the tolerance of the logged-seconds check below.
constexpr int ScanPeriodSeconds = 1;

// Blocks the test thread while the program goes on ticking.
void Pause(int milliseconds)
{
    Sleep(static_cast<DWORD>(milliseconds));
}

// Elapsed wall time from a GetTickCount64 reading; for example, 4200 ms since the tick gives 4.2.
double SecondsSince(ULONGLONG tick)
{
    return static_cast<double>(GetTickCount64() - tick) / 1000.0;
}

// Local date of tomorrow as "yyyy-mm-dd", the form of the stored day change.
std::string TomorrowText()
{
    // The local time is taken as a FILETIME and shifted without any time-zone conversion, so the
    // result stays in local time.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    FILETIME file{};
    SystemTimeToFileTime(&now, &file);
    // ULARGE_INTEGER joins the two 32-bit halves so that a day can be added as one 64-bit number.
    ULARGE_INTEGER value{{file.dwLowDateTime, file.dwHighDateTime}};
    // FILETIME counts 100-nanosecond units, so one day is 24 × 3600 × 10,000,000 =
    // 864,000,000,000.
    value.QuadPart += 24ULL * 3600 * 10000000;
    file = {value.LowPart, value.HighPart};
    SYSTEMTIME tomorrow{};
    // Converting back carries over into month and year, so the last day of a month becomes the
    // first of the next.
    FileTimeToSystemTime(&file, &tomorrow);
    // "yyyy-mm-dd" takes 10 characters plus the terminator, well within 16.
    char text[16];
    snprintf(text, sizeof text, "%04d-%02d-%02d", tomorrow.wYear, tomorrow.wMonth, tomorrow.wDay);
    return text;
}

// Makes an SQL string literal by doubling each single quote; it's becomes 'it''s'. Paths and
// setting values go through this before they are put into INSERT and SELECT text.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// One row of the activity log, read from the app_name, app_type, duration and origin columns in
// that order.
struct TRow {
    std::string App;
    std::string Type;
    std::int64_t Seconds;
    std::int64_t Origin;
};

class Enforcement : public TProgramScenarioTest {
protected:
    // Both databases from the templates, with the settings given and the one program listed.
    void WriteData(const std::string& timeLimitSeconds, const std::string& action, const std::string& listedPath)
    {
        // The copies overwrite whatever an earlier test left, so every test starts from the
        // templates.
        for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite"})
            ASSERT_TRUE(CopyFileW((distFolder + name).c_str(), (dataFolder + name).c_str(), FALSE));
        // ResetDateTime is set to tomorrow so that no day change is due while a test runs; the
        // deletion test moves it into the past to make one due.
        const std::vector<std::pair<std::string, std::string>> settings = {
            {"IsNotFirstRun", "1"},
            {"ScanPeriodSeconds", std::to_string(ScanPeriodSeconds)},
            {"TimeLimitSeconds", timeLimitSeconds},
            {"ExpirationAction", action},
            {"ResetDateTime", TomorrowText()},
        };
        // One connection is kept open for all the inserts, which each go in as a separate
        // statement.
        TSQLiteDatabase settingsDb(Narrow(dataFolder + L"settings.sqlite"));
        for (const auto& [name, value] : settings)
            settingsDb.ExecSQL("INSERT INTO settings VALUES(" + Quoted(name) + ", " + Quoted(value) + ")");
        // The same listed row goes into both databases. Its caption 'Notepad' is the text that the
        // main window's lists are expected to show.
        const std::string listRow = "INSERT INTO applications_list VALUES(" + Quoted(listedPath) + ", 'Notepad', 1)";
        settingsDb.ExecSQL(listRow);
        TSQLiteDatabase(Narrow(dataFolder + L"actmondb.sqlite")).ExecSQL(listRow);
    }

    // Read only while nothing listed is in front, so the program is not writing meanwhile.
    std::vector<TRow> Rows()
    {
        std::vector<TRow> rows;
        // Ordering by rowid returns the rows in the order the program wrote them.
        auto table = TSQLiteDatabase(Narrow(dataFolder + L"actmondb.sqlite"))
                         .GetTable("SELECT app_name, app_type, duration, origin FROM applications ORDER BY rowid");
        // MoveFirst is false on an empty table, so an empty log gives an empty vector.
        for (bool row = table->MoveFirst(); row && !table->Eof(); row = table->Next())
            rows.push_back({table->AsText(0), table->AsText(1), table->AsInt64(2), table->AsInt64(3)});
        return rows;
    }

    std::string Setting(const std::string& name)
    {
        // The name is quoted, so a quote inside it cannot end the literal.
        auto table = TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite"))
                         .GetTable("SELECT value FROM settings WHERE name = " + Quoted(name));
        // An absent setting and an empty value both come back as "".
        return table->MoveFirst() ? table->AsText(0) : "";
    }

    // Gives nullptr if no reminder appears within WaitUntil's default wait, because the last
    // search result is kept.
    static HWND WaitForReminder(const TTestProcess& program)
    {
        HWND reminder = nullptr;
        // Looks for a visible window of the program's process with the skinned window class and
        // the title "Reminder".
        WaitUntil([&] { return (reminder = FindWindowOf(program.Id(), L"KeldramiSkinnedWindow", L"Reminder", true)); });
        return reminder;
    }

    std::wstring fixtureExe = TestExecutableFolder() + L"fixture_window.exe";
    // Started with a file and a number of seconds; it holds that file until it exits.
    std::wstring lockFixtureExe = TestExecutableFolder() + L"fixture_dblock.exe";
};

TEST_F(Enforcement, NotepadInFrontIsLoggedForAsLongAsItWasInFront)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    TWindowedProcess unlisted(fixtureExe, L"\"Keldrami e2e unlisted\"", L"KeldramiFixtureWindow");
    ASSERT_NE(notepad.Window(), nullptr);
    ASSERT_NE(unlisted.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    WriteData("3600", "Reminder Only", notepadPath);
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    TTestProcess program(distFolder + L"Keldrami.exe");
    ASSERT_TRUE(WaitForMainWindow(program));
    // A few ticks with the unlisted program in front: their seconds must not reach notepad's rows.
    Pause(2000);

    // The clock starts only once notepad is really in front, so the measured time covers the front
    // period alone.
    ASSERT_TRUE(BringToFront(notepad.Window()));
    const ULONGLONG inFront = GetTickCount64();
    Pause(4000);
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    // Taken after the unlisted window is back in front, so it includes the time that switch took.
    const double frontSeconds = SecondsSince(inFront);
    // A tick under way when notepad left the front still writes its row.
    Pause(1500);

    const std::vector<TRow> rows = Rows();
    // About four seconds at one tick a second should give at least three rows.
    ASSERT_GE(rows.size(), 3u);
    std::int64_t total = 0;
    for (const TRow& row : rows) {
        EXPECT_EQ(row.App, notepadPath);
        EXPECT_EQ(row.Type, "Desktop Application");
        // Origin 1 marks a desktop program; the site test below expects 2.
        EXPECT_EQ(row.Origin, 1);
        total += row.Seconds;
    }
    // Each row counts from the tick before it, so the sum may differ by up to one tick.
    EXPECT_LE(std::abs(static_cast<double>(total) - frontSeconds), ScanPeriodSeconds + 0.5)
        << total << " s logged for " << frontSeconds << " s in front";
    EXPECT_TRUE(program.Running());
}

TEST_F(Enforcement, AListedSiteInWinesInternetExplorerIsLoggedByItsListedName)
{
    // The browser is found under the prefix's Program Files folder rather than by a fixed path.
    wchar_t programFiles[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, programFiles, CSIDL_PROGRAM_FILES, FALSE);
    TWindowedProcess browser(std::wstring(programFiles) + L"\\Internet Explorer\\iexplore.exe",
                             L"http://example.org/some/page", L"IEFrame");
    TWindowedProcess unlisted(fixtureExe, L"\"Keldrami e2e unlisted\"", L"KeldramiFixtureWindow");
    ASSERT_NE(browser.Window(), nullptr);
    ASSERT_NE(unlisted.Window(), nullptr);
    // Only the site is listed; the browser's own program is not.
    WriteData("3600", "Reminder Only", "C:\\nothing\\listed.exe");
    // Listed under the caption 'Example' while its name is 'example.org'; the rows must carry the
    // name.
    const std::string siteRow = "INSERT INTO websites_list VALUES('example.org', 'Example', 1)";
    TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite")).ExecSQL(siteRow);
    TSQLiteDatabase(Narrow(dataFolder + L"actmondb.sqlite")).ExecSQL(siteRow);
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    TTestProcess program(distFolder + L"Keldrami.exe");
    ASSERT_TRUE(WaitForMainWindow(program));

    ASSERT_TRUE(BringToFront(browser.Window()));
    Pause(3000);
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    Pause(1500);

    auto table = TSQLiteDatabase(Narrow(dataFolder + L"actmondb.sqlite"))
                     .GetTable("SELECT browser_url, app_type, origin, app_name FROM applications");
    // Three seconds in front should give at least two rows.
    ASSERT_GE(table->RowCount(), 2);
    for (bool row = table->MoveFirst(); row && !table->Eof(); row = table->Next()) {
        // The browser is opened at a longer address, yet the row stores only the listed site's
        // name.
        EXPECT_EQ(table->AsText(0), "example.org") << "the listed name, not the address read";
        EXPECT_EQ(table->AsText(1), "MS Internet Explorer");
        EXPECT_EQ(table->AsInt64(2), 2);
        // For a site row, app_name holds the browser's own path.
        EXPECT_EQ(table->AsText(3), ListedPath(browser.Window()));
    }
}

TEST_F(Enforcement, AnActivityLogLockedAcrossTheStartIsCountedOnceTheLockIsGone)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    TWindowedProcess unlisted(fixtureExe, L"\"Keldrami e2e unlisted\"", L"KeldramiFixtureWindow");
    ASSERT_NE(notepad.Window(), nullptr);
    ASSERT_NE(unlisted.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    WriteData("3600", "Reminder Only", notepadPath);
    // Another program holds the activity log for ten seconds, longer than the program waits for a
    // lock; notepad is in front from the first tick on.
    TTestProcess lock(lockFixtureExe, L"\"" + dataFolder + L"actmondb.sqlite\" 10");
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(lock.Id(), L"KeldramiFixtureLock", nullptr, false) != nullptr; }))
        << "the lock was never taken";
    ASSERT_TRUE(BringToFront(notepad.Window()));
    TTestProcess program(distFolder + L"Keldrami.exe");
    ASSERT_TRUE(WaitForMainWindow(program));
    Pause(2000);
    // If the lock were already gone here, the first ticks would have found the file free and the
    // test would prove nothing.
    ASSERT_TRUE(lock.Running()) << "the first ticks came after the lock";

    ASSERT_TRUE(lock.WaitForExit(20000));
    // Notepad must still be in front after the lock is released, or the rows below would not come
    // from that time.
    EXPECT_EQ(GetForegroundWindow(), notepad.Window());
    Pause(4000);
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    Pause(1500);

    const std::vector<TRow> rows = Rows();
    // Four seconds after the lock should add at least two rows, whatever became of the ticks
    // during it.
    EXPECT_GE(rows.size(), 2u) << "nothing was counted after the lock";
    for (const TRow& row : rows)
        EXPECT_EQ(row.App, notepadPath);
    EXPECT_TRUE(program.Running());
}

TEST_F(Enforcement, AnUnlistedProgramInFrontLogsNothing)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    TWindowedProcess unlisted(fixtureExe, L"\"Keldrami e2e unlisted\"", L"KeldramiFixtureWindow");
    ASSERT_NE(notepad.Window(), nullptr);
    ASSERT_NE(unlisted.Window(), nullptr);
    // Notepad is listed and running, only not in front.
    WriteData("3600", "Reminder Only", ListedPath(notepad.Window()));
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    TTestProcess program(distFolder + L"Keldrami.exe");
    ASSERT_TRUE(WaitForMainWindow(program));
    // About four ticks with the unlisted fixture in front.
    Pause(4000);
    // Fatal if the front window changed, since then an empty log would not show that unlisted
    // programs go uncounted.
    ASSERT_EQ(GetForegroundWindow(), unlisted.Window());
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(program.Running());
}

TEST_F(Enforcement, AtTheLimitWithCloseBrowserAppTheReminderAppearsAndNotepadIsClosed)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    // A one-second limit is reached at the first counted tick. The action text must match the
    // stored value exactly.
    WriteData("1", "Close Browser/App.", ListedPath(notepad.Window()));
    TTestProcess program(distFolder + L"Keldrami.exe");
    ASSERT_TRUE(WaitForMainWindow(program));
    ASSERT_TRUE(BringToFront(notepad.Window()));

    const HWND reminder = WaitForReminder(program);
    ASSERT_NE(reminder, nullptr);
    // At this point the reminder is up but notepad must still be alive.
    EXPECT_TRUE(notepad.Process().Running()) << "nothing is closed while the countdown runs";
    // Escape ends the countdown early; the closing follows all the same.
    PressKey(reminder, VK_ESCAPE);
    EXPECT_TRUE(notepad.Process().WaitForExit(15000)) << "notepad received WM_CLOSE";
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(reminder); }, 5000));
    EXPECT_TRUE(program.Running());
}

TEST_F(Enforcement, FocusModeStartedThroughItsDialogClosesNotepadAtTheNextTickFarFromTheLimit)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    // Eight hours of limit, so any closing here comes from focus mode and not from the time limit.
    WriteData("28800", "Reminder Only", ListedPath(notepad.Window()));
    TTestProcess program(distFolder + L"Keldrami.exe");
    const HWND main = WaitForStartedMainWindow(program);
    ASSERT_NE(main, nullptr);
    // Shown as by a click on its icon, then its "Focus" button.
    PostMessageW(main, WM_USER + 1, 0, WM_LBUTTONDOWN);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) && !IsIconic(main); }, 10000));
    // A posted press and release at client point (190, 20), where the Focus button sits.
    PostMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(190, 20));
    PostMessageW(main, WM_LBUTTONUP, 0, MAKELPARAM(190, 20));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindWindowOf(program.Id(), L"KeldramiSkinnedWindow", L"Block Mode", true)); }, 10000));
    const HWND entry = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
    ASSERT_NE(entry, nullptr);
    // Puts the caret at the start of the field before the characters are typed.
    SendMessageW(entry, EM_SETSEL, 0, 0);
    // Each character is posted as WM_CHAR, the way typed keys reach the field.
    for (const wchar_t c : std::wstring(L"0130"))
        PostMessageW(entry, WM_CHAR, c, 1);
    PressKey(entry, VK_RETURN);
    // Either the dialog is destroyed or it is hidden; both count as closed.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000));
    // Notepad is brought to the front only after the dialog, so the next tick finds it there.
    ASSERT_TRUE(BringToFront(notepad.Window()));

    // Focus mode's own reminder comes first; the closing follows it.
    const HWND reminder = WaitForReminder(program);
    ASSERT_NE(reminder, nullptr);
    PressKey(reminder, VK_ESCAPE);
    EXPECT_TRUE(notepad.Process().WaitForExit(15000)) << "notepad received WM_CLOSE";
    EXPECT_TRUE(program.Running());
}

TEST_F(Enforcement, AtTheLimitWithReminderOnlyTheReminderAppearsAndNotepadKeepsRunning)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    WriteData("1", "Reminder Only", ListedPath(notepad.Window()));
    TTestProcess program(distFolder + L"Keldrami.exe");
    ASSERT_TRUE(WaitForMainWindow(program));
    ASSERT_TRUE(BringToFront(notepad.Window()));

    const HWND reminder = WaitForReminder(program);
    ASSERT_NE(reminder, nullptr);
    // Enter keeps "Continue".
    PressKey(reminder, VK_RETURN);
    // The reminder may have taken the front, so notepad is brought back below.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(reminder); }, 5000));
    // Ticks go on with notepad in front and the limit reached: still nothing is closed.
    ASSERT_TRUE(BringToFront(notepad.Window()));
    // Three more seconds, about three ticks with the limit reached, and notepad must still be
    // running.
    EXPECT_FALSE(notepad.Process().WaitForExit(3000));
    EXPECT_EQ(FindWindowOf(program.Id(), L"KeldramiSkinnedWindow", L"Reminder", true), nullptr)
        << "not again within five minutes";
    EXPECT_TRUE(program.Running());
}

TEST_F(Enforcement, UninstallFlagInTheProgramFolderEndsTheProgramWhichSavesItsSettings)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    WriteData("3600", "Reminder Only", ListedPath(notepad.Window()));
    // Checked before the start, so a value found after exit can only have come from the program's
    // save.
    ASSERT_EQ(Setting("ReminderShowedDateTime"), "") << "written by the program only";
    const TProgramFolderCopy folder(distFolder);
    // An empty flag file in the data folder; the program must remove it when it ends.
    std::ofstream(std::filesystem::path(dataFolder + L"Keldrami.flag")) << "";
    // Started from folder.Folder(), the folder where the uninstall flag is written below.
    TTestProcess program(folder.Folder() + L"Keldrami.exe");
    ASSERT_TRUE(WaitForMainWindow(program));

    // The uninstall flag goes next to the started executable.
    std::ofstream(std::filesystem::path(folder.Folder() + L"uninstall.flag")) << "";
    ASSERT_TRUE(program.WaitForExit(10000));
    // The lock file is no longer held, so the program let go of it on its way out.
    EXPECT_FALSE(HeldOpen(dataFolder + L"Keldrami.lock"));
    EXPECT_FALSE(FileExists(dataFolder + L"Keldrami.flag"));
    // The end of the program rewrote every setting, those it had only defaulted too.
    EXPECT_NE(Setting("ReminderShowedDateTime"), "");
    EXPECT_EQ(Setting("IsNotFirstRun"), "1");
    EXPECT_EQ(Setting("TimeLimitSeconds"), "3600");
    // Still tomorrow, so the save at exit kept the value written before the start.
    EXPECT_EQ(Setting("ResetDateTime"), TomorrowText());
}

// The list boxes of a window of another process, in the order they were made.
std::vector<HWND> ListBoxesOf(HWND window)
{
    std::vector<HWND> lists;
    // EnumChildWindows also visits grandchildren, so list boxes nested in panels are found too.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            // 16 characters hold "ListBox"; a longer class name is cut short and does not match.
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            // List boxes with LBS_COMBOBOX belong to combo boxes and are left out.
            if (_wcsicmp(name, L"ListBox") == 0 && !(GetWindowLongPtrW(child, GWL_STYLE) & LBS_COMBOBOX))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&lists));
    return lists;
}

std::wstring RowText(HWND listBox, int row)
{
    // LB_ERR for a row past the end; the empty result then means "no such row", which the deletion
    // test relies on.
    const LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR)
        return {};
    // One extra character for the terminator that LB_GETTEXT writes, dropped again by the resize.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

TEST_F(Enforcement, TheRestoredMainWindowListsNotepadAndItsUsagePageForTodayToo)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    WriteData("28800", "Reminder Only", ListedPath(notepad.Window()));
    TTestProcess program(distFolder + L"Keldrami.exe");
    const HWND main = WaitForMainWindow(program);
    ASSERT_TRUE(main);
    // The window exists before its construction ends with the minimising, which hides it.
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(main) && !IsWindowVisible(main); }, 10000))
        << "started minimised, out of sight";
    // Three seconds in front give the program rows to list before the window is restored.
    ASSERT_TRUE(BringToFront(notepad.Window()));
    Pause(3000);

    ASSERT_TRUE(RestoreMainWindow(main));
    RECT bounds{}, area{};
    GetWindowRect(main, &bounds);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(bounds.right, area.right) << "at the right edge of the work area";
    const std::vector<HWND> lists = ListBoxesOf(main);
    // Exactly two plain list boxes: the first for the default view, the second for the Usage page.
    ASSERT_EQ(lists.size(), 2u);
    // The row shows the listed caption, not the path.
    EXPECT_EQ(RowText(lists[0], 0), L"Notepad");

    // The view menu's third view, the Usage page.
    ASSERT_TRUE(ChooseView(main, program.Id(), 4));
    // The view switch is judged by the second list becoming visible.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(lists[1]) != FALSE; }, 5000));
    EXPECT_FALSE(IsWindowVisible(lists[0]));
    EXPECT_EQ(RowText(lists[1], 0), L"Notepad");
    RECT client{};
    GetClientRect(main, &client);
    // Client height equals the work area height, so the window is as high as the work area.
    EXPECT_EQ(client.bottom, area.bottom - area.top) << "the full view is as high as the work area";
    EXPECT_TRUE(program.Running());
}

TEST_F(Enforcement, NotepadDeletedInTheMainWindowIsGoneAtOnceTheFirstTimeInTheDay)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    WriteData("28800", "Reminder Only", ListedPath(notepad.Window()));
    // The day change is due since the program last ran; its first tick runs it, which makes the
    // day's one immediate deletion available.
    TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite"))
        .ExecSQL("UPDATE settings SET value = '2020-01-01' WHERE name = 'ResetDateTime'");
    TTestProcess program(distFolder + L"Keldrami.exe");
    const HWND main = WaitForMainWindow(program);
    ASSERT_TRUE(main);
    // ResetDateTime moving to tomorrow shows that the day change ran.
    ASSERT_TRUE(WaitUntil([&] { return Setting("ResetDateTime") == TomorrowText(); }, 10000)) << "no day change";
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(main) != FALSE; }, 10000));
    ASSERT_TRUE(RestoreMainWindow(main));

    // The All view from the view menu.
    ASSERT_TRUE(ChooseView(main, program.Id(), 2));
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // The client height reaching the work area height marks the All view as laid out.
    ASSERT_TRUE(WaitUntil([&] {
        RECT client{};
        GetClientRect(main, &client);
        return client.bottom == area.bottom - area.top;
    }));
    const std::vector<HWND> lists = ListBoxesOf(main);
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(RowText(lists[0], 0), L"Notepad");
    // Row 0 is selected by message so that Delete has a target.
    SendMessageW(lists[0], LB_SETCURSEL, 0, 0);

    // The delete button at the right end of the list's title row, then OK in the confirmation.
    ASSERT_TRUE(ClickShown(main, L"Delete"));
    HWND confirm = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (confirm = FindWindowOf(program.Id(), L"KeldramiSkinnedWindow", L"Confirm Delete", true)); }));
    // Enter confirms the deletion.
    PressKey(confirm, VK_RETURN);
    // Row 0 reads as empty once the list has no rows left.
    EXPECT_TRUE(WaitUntil([&] { return RowText(lists[0], 0).empty(); }, 5000)) << "gone from the list";
    auto listed = TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite")).GetTable("SELECT name FROM applications_list");
    // The deletion is saved to the file at once, not only shown in the window.
    EXPECT_EQ(listed->RowCount(), 0) << "and from the saved list";
    EXPECT_TRUE(program.Running());
}

}  // namespace

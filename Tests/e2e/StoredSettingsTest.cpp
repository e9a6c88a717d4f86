// The real Keldrami.exe starting while another process holds "settings.sqlite" locked, and after a
// crash that left the activity database's copy of the lists behind: the user's limit, action, list
// and activity rows must come through, judged by reading both databases once the program ended.
#include <windows.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "main/MainTimers_win.h"
#include "monitor/Scanner.h"
#include "platform/Desktop_win.h"
#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"
#include "support/ProgramScenario.h"
#include "support/WinProcess.h"

namespace {

constexpr int OldNotepadRows = 11;

// Local date and time some days back in the stored form "yyyy-mm-dd hh:nn:ss".
std::string DateTimeDaysAgo(int days)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    FILETIME file{};
    SystemTimeToFileTime(&now, &file);
    ULARGE_INTEGER value{{file.dwLowDateTime, file.dwHighDateTime}};
    value.QuadPart -= static_cast<ULONGLONG>(days) * 24 * 3600 * 10000000;
    file = {value.LowPart, value.HighPart};
    SYSTEMTIME then{};
    FileTimeToSystemTime(&file, &then);
    char text[32];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", then.wYear, then.wMonth, then.wDay, then.wHour,
             then.wMinute, then.wSecond);
    return text;
}

// Whether another connection holds the file so that even reading it is refused.
bool LockedElsewhere(const std::string& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const int rc = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_BUSY;
}

// Every row of the query, each as its cells joined by '|'.
std::vector<std::string> Rows(const std::string& file, const std::string& sql)
{
    auto table = TSQLiteDatabase(file).GetTable(sql);
    std::vector<std::string> rows;
    for (bool row = table->MoveFirst(); row && !table->Eof(); row = table->Next()) {
        std::string text;
        for (int k = 0; k < table->ColumnCount(); ++k)
            text += (k ? "|" : "") + table->AsText(k);
        rows.push_back(text);
    }
    return rows;
}

class StoredSettings : public TProgramScenarioTest {
protected:
    // The user's settings with notepad listed (in the activity database's copy only when asked)
    // and notepad's activity rows of the last days.
    void WriteData(const std::string& notepadPath, bool listCopied)
    {
        for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite"})
            ASSERT_TRUE(CopyFileW((distFolder + name).c_str(), (dataFolder + name).c_str(), FALSE));
        const std::vector<std::pair<std::string, std::string>> settings = {
            {"IsNotFirstRun", "1"},
            {"ScanPeriodSeconds", "1"},
            {"TimeLimitSeconds", "5400"},
            {"ExpirationAction", "Close Browser/App."},
        };
        TSQLiteDatabase settingsDb(SettingsFile());
        for (const auto& [name, value] : settings)
            settingsDb.ExecSQL("INSERT INTO settings VALUES(" + QuotedSql(name) + ", " + QuotedSql(value) + ")");
        const std::string listRow = "INSERT INTO applications_list VALUES(" + QuotedSql(notepadPath) + ", 'Notepad', 1)";
        settingsDb.ExecSQL(listRow);
        TSQLiteDatabase activityDb(ActivityFile());
        if (listCopied)
            activityDb.ExecSQL(listRow);
        for (int i = 1; i <= OldNotepadRows; ++i)
            activityDb.ExecSQL("INSERT INTO applications VALUES(" + QuotedSql(DateTimeDaysAgo(1 + i % 5)) + ", " +
                               QuotedSql(notepadPath) + ", '', 'Desktop Application', 60, 1)");
    }

    std::string SettingsFile() const { return Narrow(dataFolder + L"settings.sqlite"); }
    std::string ActivityFile() const { return Narrow(dataFolder + L"actmondb.sqlite"); }

    // What the user has stored: settings, lists in both files, and notepad's old rows.
    std::vector<std::string> Stored()
    {
        std::vector<std::string> rows = Rows(SettingsFile(), "SELECT name, value FROM settings ORDER BY name");
        for (const std::string& file : {SettingsFile(), ActivityFile()})
            for (const std::string& row : Rows(file, "SELECT name, caption, active FROM applications_list"))
                rows.push_back(row);
        rows.push_back(Rows(ActivityFile(), "SELECT COUNT(*) FROM applications WHERE duration = 60")[0]);
        return rows;
    }

    std::string Setting(const std::string& name)
    {
        const std::vector<std::string> rows = Rows(SettingsFile(), "SELECT value FROM settings WHERE name = " + QuotedSql(name));
        return rows.empty() ? "" : rows[0];
    }

    // The settings and lists that the program's last save must have kept.
    void ExpectTheUsersSettings(const std::string& notepadPath)
    {
        EXPECT_EQ(Setting("TimeLimitSeconds"), "5400");
        EXPECT_EQ(Setting("ExpirationAction"), "Close Browser/App.");
        EXPECT_EQ(Setting("ScanPeriodSeconds"), "1");
        for (const std::string& file : {SettingsFile(), ActivityFile()})
            EXPECT_EQ(Rows(file, "SELECT name, caption, active FROM applications_list"),
                      std::vector<std::string>{notepadPath + "|Notepad|1"})
                << file;
        EXPECT_EQ(Rows(ActivityFile(), "SELECT COUNT(*) FROM applications WHERE duration = 60"),
                  std::vector<std::string>{std::to_string(OldNotepadRows)});
    }

    // Holds the settings database locked for the seconds given, from another Windows process.
    std::unique_ptr<TTestProcess> LockSettings(int seconds)
    {
        auto locker = std::make_unique<TTestProcess>(TestExecutableFolder() + L"fixture_dblock.exe",
                                                     L"\"" + dataFolder + L"settings.sqlite\" " + std::to_wstring(seconds));
        EXPECT_TRUE(WaitUntil([&] { return LockedElsewhere(SettingsFile()); })) << "the fixture took no lock";
        return locker;
    }

    // The program folder's "uninstall.flag" ends it the normal way, with its last save.
    static void EndProgram(const TProgramFolderCopy& folder, const TTestProcess& program)
    {
        std::ofstream(std::filesystem::path(folder.Folder() + L"uninstall.flag")) << "";
        EXPECT_TRUE(program.WaitForExit(20000));
    }
};

TEST_F(StoredSettings, ALockShorterThanTheBusyTimeoutAtStartIsWaitedFor)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    WriteData(notepadPath, true);
    const TProgramFolderCopy folder(distFolder);
    const auto locker = LockSettings(3);
    TTestProcess program(folder.Folder() + L"Keldrami.exe");
    ASSERT_NE(WaitForMainWindow(program), nullptr);
    ASSERT_TRUE(locker->WaitForExit(20000));
    ASSERT_FALSE(LockedElsewhere(SettingsFile()));

    EndProgram(folder, program);
    ExpectTheUsersSettings(notepadPath);
    EXPECT_NE(Setting("ReminderShowedDateTime"), "") << "the settings were read, so the end saved them";
}

TEST_F(StoredSettings, ALockLongerThanTheBusyTimeoutLeavesEverythingStoredAndTheSettingsLoadOnceItIsGone)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    TWindowedProcess unlisted(TestExecutableFolder() + L"fixture_window.exe", L"\"Keldrami e2e unlisted\"",
                              L"KeldramiFixtureWindow");
    ASSERT_NE(notepad.Window(), nullptr);
    ASSERT_NE(unlisted.Window(), nullptr);
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    const std::string notepadPath = ListedPath(notepad.Window());
    WriteData(notepadPath, true);
    const std::vector<std::string> stored = Stored();
    const TProgramFolderCopy folder(distFolder);
    const auto locker = LockSettings(20);
    TTestProcess program(folder.Folder() + L"Keldrami.exe");
    const HWND mainWindow = WaitForMainWindow(program);
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_TRUE(locker->Running()) << "the program must have come up while the lock was held";
    ASSERT_TRUE(locker->WaitForExit(30000));
    ASSERT_FALSE(LockedElsewhere(SettingsFile()));
    EXPECT_EQ(Stored(), stored);

    // The save timer's tick, without waiting four minutes for it.
    PostMessageW(mainWindow, WM_TIMER, TWindowTimers::IdOf(TMainTimer::SaveOptions), 0);
    // The list is loaded now: notepad in front is counted.
    ASSERT_TRUE(BringToFront(notepad.Window()));
    EXPECT_TRUE(WaitUntil([&] {
        return Rows(ActivityFile(), "SELECT COUNT(*) FROM applications WHERE duration <> 60") != std::vector<std::string>{"0"};
    }));
    ASSERT_TRUE(BringToFront(unlisted.Window()));

    EndProgram(folder, program);
    ExpectTheUsersSettings(notepadPath);
    EXPECT_NE(Setting("ReminderShowedDateTime"), "") << "the settings were read, so the end saved them";
}

TEST_F(StoredSettings, AListCopyLeftBehindByACrashIsRewrittenAtStartSoNoActivityIsPurged)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    // Notepad was listed by a save whose second commit never happened.
    WriteData(notepadPath, false);
    const TProgramFolderCopy folder(distFolder);
    TTestProcess program(folder.Folder() + L"Keldrami.exe");
    ASSERT_NE(WaitForMainWindow(program), nullptr);

    EndProgram(folder, program);
    ExpectTheUsersSettings(notepadPath);
}

TEST_F(StoredSettings, AStoredTextWithANulByteDoesNotStopTheSave)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    WriteData(notepadPath, true);
    // As another program may have written it.
    TSQLiteDatabase(SettingsFile()).ExecSQL("INSERT INTO reminders VALUES(CAST(X'7374726574636800' AS TEXT), 'morning')");
    const TProgramFolderCopy folder(distFolder);
    TTestProcess program(folder.Folder() + L"Keldrami.exe");
    ASSERT_NE(WaitForMainWindow(program), nullptr);

    EndProgram(folder, program);
    ExpectTheUsersSettings(notepadPath);
    EXPECT_NE(Setting("ReminderShowedDateTime"), "") << "the end of the program saved";
    EXPECT_EQ(Rows(SettingsFile(), "SELECT hex(text) FROM reminders WHERE reminder_type = 'morning'"),
              std::vector<std::string>{"7374726574636800"});
}

}  // namespace

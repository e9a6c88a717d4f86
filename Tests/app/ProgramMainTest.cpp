#include "app/ProgramMain.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <vector>

#include "app/DataFiles.h"
#include "app/Errors.h"
#include "app/PathText.h"
#include "storage/Options.h"
#include "storage/SQLiteTable3.h"
#include "support/FakeClockSource.h"
#include "support/FakeFileSystem.h"
#include "support/SchemaDatabase.h"
#include "support/TempDir.h"

namespace {

class TRecordingHost : public IProgramHost {
public:
    std::vector<std::string> calls;
    std::function<void()> duringLoop = [] {};

    void ShowWarning(const std::string& text, const std::string& caption) override
    {
        calls.push_back("warning " + text + " / " + caption);
    }
    void SetUpApplication() override { calls.push_back("set up"); }
    void RunFirstRunWizard() override { calls.push_back("wizard"); }
    void RunMessageLoop() override
    {
        calls.push_back("loop");
        duringLoop();
    }
    void HandleException(const Exception& error) override { calls.push_back("error " + error.Message()); }
};

class ProgramMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(temp.Path() / "program");
        const std::string program = IncludeTrailingDelimiter(temp.File("program"), PathDelim);
        CreateSchemaDatabase(program + "settings.sqlite", "settings");
        CreateSchemaDatabase(program + "actmondb.sqlite", "actmondb");
        InitializeProgramPaths(fs, program + "Keldrami.exe", temp.File("appdata"));
        std::ofstream(Utf8Path(ProgramPaths().FlagFile)) << "";
    }
    std::string StoredSetting(const std::string& name)
    {
        auto table = TSQLiteDatabase(SettingsDatabaseFileName()).GetTable("SELECT value FROM settings WHERE name = '" + name + "'");
        return table->MoveFirst() ? table->AsText(0) : "";
    }

    TTempDir temp;
    TFakeFileSystem fs;
    TFakeProgramClock clock{EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0)};
    TRecordingHost host;
};

TEST_F(ProgramMain, RunsPreparesLoopsAndReleasesInOrder)
{
    host.duringLoop = [&] { EXPECT_TRUE(fs.FileExists(SettingsDatabaseFileName())); };
    EXPECT_EQ(RunProgram(host), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "wizard", "loop"}));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().LockFile));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
    EXPECT_EQ(StoredSetting("IsNotFirstRun"), "1") << "the end of the program saves the settings";

    host.calls.clear();
    EXPECT_EQ(RunProgram(host), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "loop"})) << "no wizard once the first run is saved";
}

TEST_F(ProgramMain, SecondInstanceWarnsTouchesNoDatabaseAndRemovesTheFlag)
{
    std::ofstream(Utf8Path(ProgramPaths().LockFile)) << "";
    fs.HeldElsewhere.insert(ProgramPaths().LockFile);
    RunProgram(host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"warning Application is already running / Please Note"}));
    EXPECT_EQ(fs.Copies, 0);
    EXPECT_TRUE(fs.FileExists(ProgramPaths().LockFile));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
}

TEST_F(ProgramMain, SettingsLockedAtStartShowNoFirstRunWizardAndAreNotSavedOver)
{
    PrepareDatabaseFiles();
    TSQLiteDatabase(SettingsDatabaseFileName()).ExecSQL("INSERT INTO settings VALUES('IsNotFirstRun', '1'), ('TimeLimitSeconds', '5400')");
    // Held past the busy timeout, as a backup at logon may; gone while the program runs.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(SettingsDatabaseFileName().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    host.duringLoop = [&] {
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        holder = nullptr;
    };
    EXPECT_EQ(RunProgram(host), 0);
    sqlite3_close(holder);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "loop"})) << "whether this is the first run is unknown";
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "5400");
    EXPECT_EQ(StoredSetting("IsNotFirstRun"), "1");
}

TEST_F(ProgramMain, ExceptionInTheGuardedStepsReachesTheHandlerAndLeavesTheLockFile)
{
    host.duringLoop = [] { throw Exception("boom"); };
    EXPECT_EQ(RunProgram(host), 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "wizard", "loop", "error boom"}));
    EXPECT_TRUE(fs.FileExists(ProgramPaths().LockFile));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
    ReleaseSingleInstance();
}

}  // namespace

/*
 * Drives RunProgram end to end against a recording host, a fake file system and a fake program
 * clock. Each test checks which host calls happened, in what order, and which files and settings
 * remain afterwards. Every test starts from a temporary program folder that holds both template
 * databases and an empty flag file. Program paths point there and at a separate app-data folder.
 * The host's duringLoop hook lets a test act while the message loop runs, by throwing, ending the
 * session or releasing a database lock. Settings are read back straight from the SQLite file, so
 * the checks see only what was committed.
 */
#include "app/ProgramMain.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <vector>

#include "app/DataFiles.h"
#include "core/Errors.h"
#include "core/PathText.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "storage/SQLiteTable3.h"
#include "support/FakeClockSource.h"
#include "support/FakeFileSystem.h"
#include "support/SchemaDatabase.h"
#include "support/TempDir.h"

namespace {

// Turns each host callback into one text entry in calls, so a test can compare the whole sequence
// with a single vector; a warning joins its text and caption with " / ".
class TRecordingHost : public IProgramHost {
public:
    std::vector<std::string> calls;
    // Runs inside RunMessageLoop after its entry is recorded; the default does nothing, and tests
    // put checks or actions here to observe the program while it runs.
    std::function<void()> duringLoop = [] {};
    // The program is told to end while the first-run wizard is open.
    bool endDuringWizard = false;

    void ShowWarning(const std::string& text, const std::string& caption) override
    {
        calls.push_back("warning " + text + " / " + caption);
    }
    void ShowRunningInstance() override { calls.push_back("show running instance"); }
    void SetUpApplication() override { calls.push_back("set up"); }
    bool RunFirstRunWizard() override
    {
        calls.push_back("wizard");
        // Returning false reports that the program ended inside the wizard; the matching test
        // shows RunProgram then skips the message loop but still runs its end steps.
        return !endDuringWizard;
    }
    void RunMessageLoop(bool afterFirstRun) override
    {
        // The flag RunProgram passes separates a loop that follows the first-run wizard from an
        // ordinary one, so the expected sequences show whether the wizard ran.
        calls.push_back(afterFirstRun ? "loop after the first run" : "loop");
        duringLoop();
    }
    void HandleException(const Exception& error) override { calls.push_back("error " + error.Message()); }
};

class ProgramMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is built from the two template databases, both created from their
        // schemas.
        std::filesystem::create_directories(temp.Path() / "program");
        const std::string program = IncludeTrailingDelimiter(temp.File("program"), PathDelim);
        CreateSchemaDatabase(program + "settings.sqlite", "settings");
        CreateSchemaDatabase(program + "actmondb.sqlite", "actmondb");
        // Program paths are set from a program file inside that folder plus a separate app-data
        // folder.
        InitializeProgramPaths(fs, program + "Keldrami.exe", temp.File("appdata"));
        // Every test expects RunProgram to remove this empty flag file, whichever way the run
        // ends.
        std::ofstream(Utf8Path(ProgramPaths().FlagFile)) << "";
    }
    std::string StoredSetting(const std::string& name)
    {
        // A fresh connection per call reads only what RunProgram committed; an empty string means
        // no row of that name, which tests read as "not saved".
        auto table = TSQLiteDatabase(SettingsDatabaseFileName()).GetTable("SELECT value FROM settings WHERE name = '" + name + "'");
        return table->MoveFirst() ? table->AsText(0) : "";
    }

    TTempDir temp;
    TFakeFileSystem fs;
    // Fixes the program time at 10:00 on a set day; the damaged-database test relies on this for
    // the stamp in the kept file's name.
    TFakeProgramClock clock{EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0)};
    TRecordingHost host;
};

TEST_F(ProgramMain, RunsPreparesLoopsAndReleasesInOrder)
{
    // Checked inside the loop, this shows that the settings database has been copied into place
    // before the loop starts.
    host.duringLoop = [&] { EXPECT_TRUE(fs.FileExists(SettingsDatabaseFileName())); };
    EXPECT_EQ(RunProgram(host), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "wizard", "loop after the first run"}));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().LockFile));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
    // IsNotFirstRun is written by the end steps, and that stored value is what makes the second
    // run skip the wizard.
    EXPECT_EQ(StoredSetting("IsNotFirstRun"), "1") << "the end of the program saves the settings";

    host.calls.clear();
    EXPECT_EQ(RunProgram(host), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "loop"})) << "no wizard once the first run is saved";
}

TEST_F(ProgramMain, AnEndDuringTheFirstRunWizardCreatesNoMainWindowAndRunsTheEndSteps)
{
    host.endDuringWizard = true;
    EXPECT_EQ(RunProgram(host), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "wizard"}));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().LockFile));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
    EXPECT_EQ(StoredSetting("IsNotFirstRun"), "1") << "as after a cancelled wizard";
}

TEST_F(ProgramMain, SecondInstanceWarnsTouchesNoDatabaseAndRemovesTheFlag)
{
    // A lock file that exists and that the fake file system reports as held elsewhere makes this
    // start the second instance.
    std::ofstream(Utf8Path(ProgramPaths().LockFile)) << "";
    fs.HeldElsewhere.insert(ProgramPaths().LockFile);
    RunProgram(host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"warning Application is already running / Please Note",
                                                    "show running instance"}));
    // Zero copies shows that the second instance never copies a template database.
    EXPECT_EQ(fs.Copies, 0);
    // The lock belongs to the other instance, so it stays, while this start still removes its own
    // flag.
    EXPECT_TRUE(fs.FileExists(ProgramPaths().LockFile));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
}

TEST_F(ProgramMain, SettingsLockedAtStartShowNoFirstRunWizardAndAreNotSavedOver)
{
    // The templates are copied first, so the settings table exists before the insert.
    PrepareDatabaseFiles();
    // Marks the first run as done and stores a time limit of 5400, so any later overwrite would
    // show.
    TSQLiteDatabase(SettingsDatabaseFileName()).ExecSQL("INSERT INTO settings VALUES('IsNotFirstRun', '1'), ('TimeLimitSeconds', '5400')");
    // Held past the busy timeout, as a backup at logon may; gone while the program runs.
    sqlite3* holder = nullptr;
    // A separate connection holding an exclusive transaction keeps the settings unreadable when
    // the program starts.
    ASSERT_EQ(sqlite3_open(SettingsDatabaseFileName().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is released inside the loop, so at the end the database is free and a save there
    // would overwrite the stored values.
    host.duringLoop = [&] {
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        holder = nullptr;
    };
    EXPECT_EQ(RunProgram(host), 0);
    // Covers the case where the loop never ran; sqlite3_close on a null handle does nothing.
    sqlite3_close(holder);
    // With the settings unread there is no wizard, and the two checks below show the end steps did
    // not save defaults over 5400 and IsNotFirstRun.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "loop"})) << "whether this is the first run is unknown";
    EXPECT_EQ(StoredSetting("TimeLimitSeconds"), "5400");
    EXPECT_EQ(StoredSetting("IsNotFirstRun"), "1");
}

TEST_F(ProgramMain, ExceptionInTheGuardedStepsReachesTheHandlerAndLeavesTheLockFile)
{
    // An exception from the loop reaches HandleException and makes RunProgram return 1, the lock
    // file stays, and the flag is still removed.
    host.duringLoop = [] { throw Exception("boom"); };
    EXPECT_EQ(RunProgram(host), 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "wizard", "loop after the first run", "error boom"}));
    EXPECT_TRUE(fs.FileExists(ProgramPaths().LockFile));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
    // Releases the single-instance lock this failed run kept, so later tests do not start as a
    // second instance.
    ReleaseSingleInstance();
}

TEST_F(ProgramMain, TheEndOfTheSessionSavesReleasesTheLockAndRemovesTheFlagOnce)
{
    // EndWithTheSession saves the settings at once, releases the lock and removes the flag.
    // Deleting every settings row afterwards lets the check below tell whether the normal end
    // saved again.
    host.duringLoop = [&] {
        Options().ScanPeriodSeconds = 7;
        EndWithTheSession();
        EXPECT_EQ(StoredSetting("ScanPeriodSeconds"), "7");
        EXPECT_FALSE(fs.FileExists(ProgramPaths().LockFile));
        EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
        TSQLiteDatabase(SettingsDatabaseFileName()).ExecSQL("DELETE FROM settings");
    };
    EXPECT_EQ(RunProgram(host), 0);
    // The empty result shows the end steps ran only once, at the end of the session.
    EXPECT_EQ(StoredSetting("ScanPeriodSeconds"), "") << "the normal end saves nothing more";
}

TEST_F(ProgramMain, LockFileThatCannotBeCreatedStopsTheStartAndRemovesTheFlag)
{
    // When creating the lock file fails, RunProgram throws before any host call, yet the flag is
    // still removed.
    fs.FailCreate = true;
    EXPECT_THROW(RunProgram(host), Exception);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
}

TEST_F(ProgramMain, DamagedSettingsDatabaseIsKeptAsideReplacedAndReportedOnce)
{
    // Fills the settings file with 3000 bytes that are not a SQLite database.
    std::ofstream(Utf8Path(SettingsDatabaseFileName()), std::ios::binary) << std::string(3000, '\x5A');
    // The kept name carries the fake clock's day and its 10:00 start as a stamp.
    const std::string kept = ProgramPaths().DataFolder + "settings.damaged-2026-05-04-1000.sqlite";
    // Inside the loop the time limit reads 28800, a value that can only come from the fresh
    // replacement, not from the damaged file.
    host.duringLoop = [&] { EXPECT_EQ(Options().TimeLimitSeconds(), 28800); };
    EXPECT_EQ(RunProgram(host), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "set up",
                              "warning Keldrami could not read \"" + SettingsDatabaseFileName() +
                                  "\" and has replaced it with a new one. The damaged file is kept as \"" + kept +
                                  "\". / Please Note",
                              "wizard", "loop after the first run"}));
    EXPECT_EQ(StoredSetting("IsNotFirstRun"), "1") << "the replacement is a working database";
    std::ifstream keptFile(Utf8Path(kept), std::ios::binary);
    // The kept file holds the damaged bytes unchanged.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), std::string(3000, '\x5A'));

    host.calls.clear();
    RunProgram(host);
    // Neither the warning nor the wizard comes back, since the replacement was saved with
    // IsNotFirstRun.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "loop"})) << "told once";
}

TEST_F(ProgramMain, MissingTemplatesAreReportedAndNoEmptyDatabaseIsLeftBehind)
{
    const std::string program = ProgramPaths().ProgramFolder;
    const std::string stash = temp.File("stash") + PathDelim;
    std::filesystem::create_directories(Utf8Path(stash));
    // Moves both templates out of the program folder so that neither can be copied.
    for (const char* name : {"settings.sqlite", "actmondb.sqlite"})
        std::filesystem::rename(Utf8Path(program + name), Utf8Path(stash + name));

    RunProgram(host);
    // A single warning names both missing files.
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "set up",
                              "warning Keldrami cannot find these files of its installation: \"" + program +
                                  "settings.sqlite\", \"" + program +
                                  "actmondb.sqlite\". Installing Keldrami again puts them back. / Please Note",
                              "loop"}))
        << "no first-run wizard over settings that cannot be read";
    // A failed copy leaves no empty database file that a later start would take for a real one.
    EXPECT_FALSE(fs.FileExists(SettingsDatabaseFileName()));
    EXPECT_FALSE(fs.FileExists(ActivityDatabaseFileName()));

    // Once they are back, the next start copies them.
    for (const char* name : {"settings.sqlite", "actmondb.sqlite"})
        std::filesystem::rename(Utf8Path(stash + name), Utf8Path(program + name));
    host.calls.clear();
    RunProgram(host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "wizard", "loop after the first run"}));
    EXPECT_EQ(StoredSetting("IsNotFirstRun"), "1");
    EXPECT_TRUE(fs.FileExists(ActivityDatabaseFileName()));
}

}  // namespace

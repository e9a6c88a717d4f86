/*
 * Checks the program's file layout and its start-up file handling. That covers paths from the
 * executable and data folder, the single-instance lock, and preparing both databases. Preparing
 * copies templates, sets damaged files aside, and leaves locked or unreachable ones alone. The
 * fixture puts marked templates in a program folder, points the paths at a fake file system and
 * fixes the clock, whose minute appears in the names of files set aside.
 */
#include "app/DataFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/Errors.h"
#include "core/PathText.h"
#include "storage/SQLiteTable3.h"
#include "support/FakeClockSource.h"
#include "support/FakeFileSystem.h"
#include "support/SchemaDatabase.h"
#include "support/TempDir.h"

namespace {

std::string ReadAll(const std::string& path)
{
    // Reads the whole file as bytes, so copies and kept files can be compared exactly.
    std::ifstream in(Utf8Path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(Utf8Path(path), std::ios::binary | std::ios::trunc) << text;
}

// A database of the named template with one row that tells it apart.
void WriteDatabase(const std::string& path, const std::string& schema, const std::string& mark)
{
    // Removed first, so the schema goes into a new file rather than being added to an old one.
    std::filesystem::remove(Utf8Path(path));
    CreateSchemaDatabase(path, schema);
    // The mark makes two files of the same template differ in their bytes, so a comparison shows
    // which one is in place.
    TSQLiteDatabase(path).ExecSQL("INSERT INTO applications_list VALUES('" + mark + "', '', 1)");
}

// A program folder with both templates and an application-data folder, in one test folder.
class DataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(temp.Path() / "program");
        programFolder = IncludeTrailingDelimiter(temp.File("program"), PathDelim);
        WriteDatabase(programFolder + "settings.sqlite", "settings", "settings template");
        WriteDatabase(programFolder + "actmondb.sqlite", "actmondb", "activity template");
        InitializeProgramPaths(fs, programFolder + "Keldrami.exe", temp.File("appdata"));
    }
    // Each test may take the lock; releasing it here keeps one test's lock from refusing the next.
    void TearDown() override { ReleaseSingleInstance(); }

    std::string Template(const char* name) { return ReadAll(programFolder + name); }
    std::string DataFile(const std::string& name) { return ProgramPaths().DataFolder + name; }

    TTempDir temp;
    TFakeFileSystem fs;
    // The kept-aside names below carry this date with hour and minute as 0510; the 42 seconds are
    // not in them.
    TFakeProgramClock clock{EncodeDate(2026, 12, 13) + EncodeTime(5, 10, 42)};
    std::string programFolder;
};

TEST_F(DataFiles, PathsFollowTheExecutableAndTheDataFolder)
{
    const TProgramPaths& p = ProgramPaths();
    const std::string data = temp.File("appdata") + PathDelim + "Keldrami" + PathDelim;
    EXPECT_EQ(p.ProgramFolder, programFolder);
    EXPECT_EQ(p.ExeBaseName, "Keldrami");
    EXPECT_EQ(p.SkinsFolder, programFolder + "Skins" + PathDelim);
    EXPECT_EQ(p.DataFolder, data);
    // Resolving the paths also creates the data folder.
    EXPECT_TRUE(std::filesystem::is_directory(Utf8Path(data)));
    EXPECT_EQ(p.LockFile, data + "Keldrami.lock");
    EXPECT_EQ(p.FlagFile, data + "Keldrami.flag");
    EXPECT_EQ(p.LocalStateFileName, data + "Keldrami.ini");
    EXPECT_EQ(SettingsDatabaseFileName(), data + "settings.sqlite");
    EXPECT_EQ(ActivityDatabaseFileName(), data + "actmondb.sqlite");
}

TEST_F(DataFiles, WindowsAreGivenTheSharedLocalStateTheActivityLogTheSkinsAndTheUninstallFlag)
{
    const TProgramFiles files = ProgramFiles();
    // Compared by address: the windows share the one local state object.
    EXPECT_EQ(&files.LocalState, &LocalStateFile());
    EXPECT_EQ(files.ActivityDatabase, ActivityDatabaseFileName());
    EXPECT_EQ(files.SkinsFolder, ProgramPaths().SkinsFolder);
    EXPECT_FALSE(files.UninstallRequested());
    WriteAll(programFolder + "uninstall.flag", "");
    // The flag is looked for in the program folder on each call, so a file created later turns the
    // answer to true.
    EXPECT_TRUE(files.UninstallRequested());
}

TEST_F(DataFiles, SecondInstanceIsRefusedAndTheFirstKeepsItsLock)
{
    ASSERT_TRUE(AcquireSingleInstance());
    const std::string lock = ProgramPaths().LockFile;
    EXPECT_TRUE(fs.IsHeldByUs(lock));
    // Another process holding the same file open sees the refusal; the lock file stays.
    fs.HeldElsewhere.insert(lock);
    ReleaseSingleInstance();
    EXPECT_FALSE(AcquireSingleInstance());
    // A refused instance leaves the other's lock file in place.
    EXPECT_TRUE(fs.FileExists(lock));
}

TEST_F(DataFiles, StaleLockFileIsAcceptedAndRemovedOnRelease)
{
    // A lock file that exists but is not held open is taken as left over.
    WriteAll(ProgramPaths().LockFile, "");
    ASSERT_TRUE(AcquireSingleInstance());
    ReleaseSingleInstance();
    EXPECT_FALSE(fs.FileExists(ProgramPaths().LockFile));
}

TEST_F(DataFiles, LockFileThatCannotBeCreatedStopsWithItsMessage)
{
    fs.FailCreate = true;
    try {
        AcquireSingleInstance();
        FAIL() << "no exception";
    } catch (const Exception& error) {
        // The message names the lock file and gives the system's error text on a second line.
        EXPECT_EQ(error.Message(), "Unable to create \"" + ProgramPaths().LockFile + "\" file\r\nError: Access is denied.");
    }
}

TEST_F(DataFiles, FirstRunCopiesBothTemplatesAndLaterRunsCopyNothing)
{
    const std::string settingsTemplate = Template("settings.sqlite");
    PrepareDatabaseFiles();
    EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), settingsTemplate);
    EXPECT_EQ(ReadAll(ActivityDatabaseFileName()), Template("actmondb.sqlite"));

    // The template and the user's activity both change before the second run, so any copy would
    // show.
    WriteDatabase(programFolder + "settings.sqlite", "settings", "changed template");
    WriteDatabase(ActivityDatabaseFileName(), "actmondb", "user activity");
    const std::string userActivity = ReadAll(ActivityDatabaseFileName());
    PrepareDatabaseFiles();
    // The settings database still has the first template's bytes: an existing file is not replaced
    // by a changed template.
    EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), settingsTemplate);
    EXPECT_EQ(ReadAll(ActivityDatabaseFileName()), userActivity);
}

TEST_F(DataFiles, MissingSettingsDatabaseReplacesTheActivityDatabaseToo)
{
    WriteDatabase(ActivityDatabaseFileName(), "actmondb", "user activity");
    PrepareDatabaseFiles();
    // With no settings database, the existing activity database is replaced from its template too.
    EXPECT_EQ(ReadAll(ActivityDatabaseFileName()), Template("actmondb.sqlite"));
}

TEST_F(DataFiles, MissingActivityDatabaseAloneIsCopiedFromItsTemplate)
{
    WriteDatabase(SettingsDatabaseFileName(), "settings", "user settings");
    const std::string userSettings = ReadAll(SettingsDatabaseFileName());
    const TDataFilesReport report = PrepareDatabaseFiles();
    EXPECT_EQ(ReadAll(ActivityDatabaseFileName()), Template("actmondb.sqlite"));
    EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), userSettings);
    // Replacing a missing file neither sets anything aside nor reports a template.
    EXPECT_TRUE(report.KeptAside.empty());
    EXPECT_TRUE(report.MissingTemplates.empty());
}

TEST_F(DataFiles, MissingTemplatesAreReportedAndNothingIsCreated)
{
    std::filesystem::remove(Utf8Path(programFolder + "settings.sqlite"));
    const TDataFilesReport report = PrepareDatabaseFiles();
    // Copies counts copies made through the fake file system, so zero means no template was used.
    EXPECT_EQ(fs.Copies, 0);
    EXPECT_FALSE(fs.FileExists(SettingsDatabaseFileName()));
    EXPECT_FALSE(fs.FileExists(ActivityDatabaseFileName())) << "a lone activity template waits for its settings";
    EXPECT_EQ(report.MissingTemplates, std::vector<std::string>{programFolder + "settings.sqlite"});

    std::filesystem::remove(Utf8Path(programFolder + "actmondb.sqlite"));
    WriteDatabase(SettingsDatabaseFileName(), "settings", "user settings");
    // Once settings exist, the missing activity template is reported alone and the activity
    // database stays absent.
    EXPECT_EQ(PrepareDatabaseFiles().MissingTemplates, std::vector<std::string>{programFolder + "actmondb.sqlite"});
    EXPECT_FALSE(fs.FileExists(ActivityDatabaseFileName()));
}

// Files the program cannot use: set aside under a name that says so, with their bytes, and
// replaced with the template.
TEST_F(DataFiles, DamagedSettingsDatabaseIsKeptAsideAndReplaced)
{
    const std::string noReminders = temp.File("no-reminders.sqlite");
    WriteDatabase(noReminders, "settings", "user settings");
    TSQLiteDatabase(noReminders).ExecSQL("DROP TABLE reminders");
    std::string brokenSchema = ReadAll(programFolder + "settings.sqlite");
    // Page 1 after its 100-byte header holds the schema table.
    brokenSchema.replace(100, 200, std::string(200, '\xFF'));
    // Four kinds of unusable settings file, from no bytes at all to a database that opens but
    // lacks a table or has a broken schema.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"random bytes", std::string(4096, '\x3C')},
        {"a table missing", ReadAll(noReminders)},
        {"a malformed schema", brokenSchema},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock does not move, so each round gets the same name; removing the file first keeps
        // the previous round's file from forcing a numbered name.
        const std::string kept = DataFile("settings.damaged-2026-12-13-0510.sqlite");
        std::filesystem::remove(Utf8Path(kept));
        WriteAll(SettingsDatabaseFileName(), c.bytes);
        WriteDatabase(ActivityDatabaseFileName(), "actmondb", "user activity");
        const std::string userActivity = ReadAll(ActivityDatabaseFileName());

        const TDataFilesReport report = PrepareDatabaseFiles();
        EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), Template("settings.sqlite"));
        EXPECT_TRUE(fs.FileExists(kept));
        // The file is moved with its bytes unchanged, even when it is empty.
        EXPECT_EQ(ReadAll(kept), c.bytes);
        EXPECT_EQ(ReadAll(ActivityDatabaseFileName()), userActivity) << "a sound activity database stays";
        // Only the settings file is reported, since the activity database passes its check.
        ASSERT_EQ(report.KeptAside.size(), 1u);
        EXPECT_EQ(report.KeptAside[0].Original, SettingsDatabaseFileName());
        EXPECT_EQ(report.KeptAside[0].Kept, kept);
        EXPECT_TRUE(report.MissingTemplates.empty());
    }
}

TEST_F(DataFiles, DamagedActivityDatabaseIsKeptAsideAndReplaced)
{
    WriteDatabase(SettingsDatabaseFileName(), "settings", "user settings");
    const std::string userSettings = ReadAll(SettingsDatabaseFileName());
    WriteAll(ActivityDatabaseFileName(), "");
    const TDataFilesReport report = PrepareDatabaseFiles();
    EXPECT_EQ(ReadAll(ActivityDatabaseFileName()), Template("actmondb.sqlite"));
    EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), userSettings);
    ASSERT_EQ(report.KeptAside.size(), 1u);
    // The activity file is named from its own base name with the same moment.
    EXPECT_EQ(report.KeptAside[0].Kept, DataFile("actmondb.damaged-2026-12-13-0510.sqlite"));
    EXPECT_TRUE(fs.FileExists(report.KeptAside[0].Kept));
}

TEST_F(DataFiles, KeptFilesNeverOverwriteEachOtherAndNoJournalIsLeftForTheTemplate)
{
    // Takes the name that the damaged file would get first.
    WriteAll(DataFile("settings.damaged-2026-12-13-0510.sqlite"), "kept earlier");
    WriteAll(SettingsDatabaseFileName(), "not a database");
    WriteAll(SettingsDatabaseFileName() + "-journal", "its journal");
    const TDataFilesReport report = PrepareDatabaseFiles();
    ASSERT_EQ(report.KeptAside.size(), 1u);
    // The next free name adds -2 before the extension.
    const std::string kept = DataFile("settings.damaged-2026-12-13-0510-2.sqlite");
    EXPECT_EQ(report.KeptAside[0].Kept, kept);
    EXPECT_EQ(ReadAll(DataFile("settings.damaged-2026-12-13-0510.sqlite")), "kept earlier");
    EXPECT_EQ(ReadAll(kept), "not a database");
    // A journal beside the template would be played back into it.
    EXPECT_FALSE(fs.FileExists(SettingsDatabaseFileName() + "-journal"));
    EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), Template("settings.sqlite"));
}

TEST_F(DataFiles, DamagedFileThatCannotBeMovedIsNeitherOverwrittenNorReported)
{
    WriteAll(SettingsDatabaseFileName(), "not a database");
    // The damaged file cannot be renamed, so it stays in place and no template is copied over it.
    fs.FailRename = true;
    const TDataFilesReport report = PrepareDatabaseFiles();
    EXPECT_TRUE(report.KeptAside.empty());
    EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), "not a database");
}

TEST_F(DataFiles, LockedDatabaseIsNotTakenForADamagedOne)
{
    WriteDatabase(SettingsDatabaseFileName(), "settings", "user settings");
    WriteDatabase(ActivityDatabaseFileName(), "actmondb", "user activity");
    const std::string userSettings = ReadAll(SettingsDatabaseFileName());
    TSQLiteDatabase holder(SettingsDatabaseFileName());
    // An exclusive transaction keeps other connections from reading the file while the holder
    // keeps it open.
    holder.ExecSQL("BEGIN EXCLUSIVE");
    holder.ExecSQL("DELETE FROM settings");
    const TDataFilesReport report = PrepareDatabaseFiles();
    EXPECT_TRUE(report.KeptAside.empty());
    // The locked file is neither set aside nor replaced.
    EXPECT_EQ(fs.Copies, 0);
    holder.ExecSQL("ROLLBACK");
    // Rolling back the uncommitted deletion shows that the file was left as it was.
    EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), userSettings);
}

TEST_F(DataFiles, UnreadyDriveCountsAsMissingAndRaisesNothing)
{
    const std::string file = programFolder + "settings.sqlite";
    EXPECT_TRUE(DriveReadyFileExists(file));
    EXPECT_TRUE(DriveReadyDirectoryExists(programFolder));
    // With the root marked not ready, files and folders on that drive read as absent and no error
    // is raised.
    fs.UnreadyRoots.insert(ExtractFileDrive(file) + PathDelim);
    EXPECT_FALSE(DriveReadyFileExists(file));
    EXPECT_FALSE(DriveReadyDirectoryExists(programFolder));
    EXPECT_NO_THROW(PrepareDatabaseFiles());
    // Nothing is copied, since the templates on that drive count as missing.
    EXPECT_EQ(fs.Copies, 0);
}

TEST_F(DataFiles, FinishRemovesTheFlagFile)
{
    WriteAll(ProgramPaths().FlagFile, "");
    FinishDataFiles();
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
    // With the flag file already gone, a second finish raises nothing.
    EXPECT_NO_THROW(FinishDataFiles());
}

}  // namespace

#include "app/DataFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/Errors.h"
#include "app/PathText.h"
#include "support/FakeFileSystem.h"
#include "support/TempDir.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(Utf8Path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(Utf8Path(path), std::ios::binary | std::ios::trunc) << text;
}

// A program folder with both templates and an application-data folder, in one test folder.
class DataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(temp.Path() / "program");
        programFolder = IncludeTrailingDelimiter(temp.File("program"), PathDelim);
        WriteAll(programFolder + "settings.sqlite", "settings template");
        WriteAll(programFolder + "actmondb.sqlite", "activity template");
        InitializeProgramPaths(fs, programFolder + "Keldrami.exe", temp.File("appdata"));
    }
    void TearDown() override { ReleaseSingleInstance(); }

    TTempDir temp;
    TFakeFileSystem fs;
    std::string programFolder;
};

TEST_F(DataFiles, PathsFollowTheExecutableAndTheDataFolder)
{
    const TProgramPaths& p = ProgramPaths();
    const std::string data = temp.File("appdata") + PathDelim + "Keldrami" + PathDelim;
    EXPECT_EQ(p.ProgramFolder, programFolder);
    EXPECT_EQ(p.ExeBaseName, "Keldrami");
    EXPECT_EQ(p.DataFolder, data);
    EXPECT_TRUE(std::filesystem::is_directory(Utf8Path(data)));
    EXPECT_EQ(p.LockFile, data + "Keldrami.lock");
    EXPECT_EQ(p.FlagFile, data + "Keldrami.flag");
    EXPECT_EQ(p.LocalStateFileName, data + "Keldrami.ini");
    EXPECT_EQ(SettingsDatabaseFileName(), data + "settings.sqlite");
    EXPECT_EQ(ActivityDatabaseFileName(), data + "actmondb.sqlite");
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
    EXPECT_TRUE(fs.FileExists(lock));
}

TEST_F(DataFiles, StaleLockFileIsAcceptedAndRemovedOnRelease)
{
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
        EXPECT_EQ(error.Message(), "Unable to create \"" + ProgramPaths().LockFile + "\" file\r\nError: Access is denied.");
    }
}

TEST_F(DataFiles, FirstRunCopiesBothTemplatesAndLaterRunsCopyNothing)
{
    PrepareDatabaseFiles();
    EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), "settings template");
    EXPECT_EQ(ReadAll(ActivityDatabaseFileName()), "activity template");

    WriteAll(programFolder + "settings.sqlite", "changed template");
    WriteAll(ActivityDatabaseFileName(), "user activity");
    PrepareDatabaseFiles();
    EXPECT_EQ(ReadAll(SettingsDatabaseFileName()), "settings template");
    EXPECT_EQ(ReadAll(ActivityDatabaseFileName()), "user activity");
}

TEST_F(DataFiles, MissingSettingsDatabaseReplacesTheActivityDatabaseToo)
{
    WriteAll(ActivityDatabaseFileName(), "user activity");
    PrepareDatabaseFiles();
    EXPECT_EQ(ReadAll(ActivityDatabaseFileName()), "activity template");
}

TEST_F(DataFiles, NoTemplateCopiesNothing)
{
    std::filesystem::remove(Utf8Path(programFolder + "settings.sqlite"));
    PrepareDatabaseFiles();
    EXPECT_EQ(fs.Copies, 0);
    EXPECT_FALSE(fs.FileExists(SettingsDatabaseFileName()));
}

TEST_F(DataFiles, UnreadyDriveCountsAsMissingAndRaisesNothing)
{
    const std::string file = programFolder + "settings.sqlite";
    EXPECT_TRUE(DriveReadyFileExists(file));
    EXPECT_TRUE(DriveReadyDirectoryExists(programFolder));
    fs.UnreadyRoots.insert(ExtractFileDrive(file) + PathDelim);
    EXPECT_FALSE(DriveReadyFileExists(file));
    EXPECT_FALSE(DriveReadyDirectoryExists(programFolder));
    EXPECT_NO_THROW(PrepareDatabaseFiles());
    EXPECT_EQ(fs.Copies, 0);
}

TEST_F(DataFiles, FinishRemovesTheFlagFile)
{
    WriteAll(ProgramPaths().FlagFile, "");
    FinishDataFiles();
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
    EXPECT_NO_THROW(FinishDataFiles());
}

}  // namespace

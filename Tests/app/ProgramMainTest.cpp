#include "app/ProgramMain.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include "app/DataFiles.h"
#include "app/Errors.h"
#include "app/PathText.h"
#include "support/FakeFileSystem.h"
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
        std::ofstream(Utf8Path(program + "settings.sqlite")) << "s";
        std::ofstream(Utf8Path(program + "actmondb.sqlite")) << "a";
        InitializeProgramPaths(fs, program + "Keldrami.exe", temp.File("appdata"));
        std::ofstream(Utf8Path(ProgramPaths().FlagFile)) << "";
    }
    TTempDir temp;
    TFakeFileSystem fs;
    TRecordingHost host;
};

TEST_F(ProgramMain, RunsPreparesLoopsAndReleasesInOrder)
{
    host.duringLoop = [&] { EXPECT_TRUE(fs.FileExists(SettingsDatabaseFileName())); };
    EXPECT_EQ(RunProgram(host), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "loop"}));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().LockFile));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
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

TEST_F(ProgramMain, ExceptionInTheGuardedStepsReachesTheHandlerAndLeavesTheLockFile)
{
    host.duringLoop = [] { throw Exception("boom"); };
    EXPECT_EQ(RunProgram(host), 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"set up", "loop", "error boom"}));
    EXPECT_TRUE(fs.FileExists(ProgramPaths().LockFile));
    EXPECT_FALSE(fs.FileExists(ProgramPaths().FlagFile));
    ReleaseSingleInstance();
}

}  // namespace

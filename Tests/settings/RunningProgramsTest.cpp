/*
 * Checks the query that lists the executables run by a given user as "path=caption" strings, with
 * the caption from the shell's version texts or else the file name. Processes come from a fake
 * list that can fail after a set number of entries; a failure goes to the log callback as one
 * line, and the entries read before it are kept.
 */
#include "settings/RunningPrograms.h"

#include <gtest/gtest.h>

#include "support/FakeProgramShell.h"
#include "support/FakeRunningProcesses.h"

namespace {

class RunningProgramsFixture : public ::testing::Test {
protected:
    std::vector<std::string> Query()
    {
        return ProcessesExeNamesGet(processes, shell, "Ann", [this](const std::string& line) { logged.push_back(line); });
    }

    TFakeRunningProcesses processes;
    TFakeProgramShell shell;
    std::vector<std::string> logged;
};

}  // namespace

TEST_F(RunningProgramsFixture, TheCurrentUsersProgramsSortedOnceEachWithTheirCaptions)
{
    // Owners match the given user without regard to case, and duplicates are matched the same way,
    // keeping the first spelling seen; entries with no path or no owner are skipped. The result is
    // sorted by path, and only chess.exe has a description to use as its caption.
    processes.Processes = {
        {"C:\\Games\\go.exe", "ann"},
        {"C:\\Windows\\explorer.exe", "ANN"},
        {"C:\\Windows\\System32\\svchost.exe", "SYSTEM"},
        {"C:\\Games\\chess.exe", "Ann"},
        {"C:\\Users\\bob\\bob.exe", "bob"},
        {"c:\\games\\GO.EXE", "Ann"},
        {"", "Ann"},
        {"C:\\Games\\hidden.exe", ""},
        {"C:\\Games\\chess.exe", "Ann"},
    };
    shell.Versions["C:\\Games\\chess.exe"] = {"Chess Titans", "", ""};
    EXPECT_EQ(Query(), (std::vector<std::string>{"C:\\Games\\chess.exe=Chess Titans", "C:\\Games\\go.exe=go",
                                                 "C:\\Windows\\explorer.exe=explorer"}));
    EXPECT_TRUE(logged.empty());
}

TEST_F(RunningProgramsFixture, AFailureIsLoggedAndWhatWasFoundIsKept)
{
    processes.Processes = {{"C:\\Games\\go.exe", "Ann"}, {"C:\\Games\\chess.exe", "Ann"}, {"C:\\x.exe", "Ann"}};
    // Two processes are read before the failure; they are still returned, sorted, with the error
    // logged in full.
    processes.FailAfter = 2;
    EXPECT_EQ(Query(), (std::vector<std::string>{"C:\\Games\\chess.exe=chess", "C:\\Games\\go.exe=go"}));
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "ErrorClassName: EOSError; ProcessesExeNamesGet: System Error.  Code: 5.\r\nAccess is denied."}));
}

TEST_F(RunningProgramsFixture, AFailureBeforeAnyProcessGivesNothing)
{
    processes.Processes = {{"C:\\Games\\go.exe", "Ann"}};
    // Failing before the first entry yields an empty list and still one log line.
    processes.FailAfter = 0;
    EXPECT_TRUE(Query().empty());
    EXPECT_EQ(logged.size(), 1u);
}

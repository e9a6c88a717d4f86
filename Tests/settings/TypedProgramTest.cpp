/*
 * Tests how a typed program name is recognised and resolved. IsBareFileName tells text with no
 * drive, folder or share prefix apart from a path. FindProgramByFileName resolves a bare name
 * through a TProgramLookup built from fake registry, shell and running-process sources. The cases
 * fix the order: an App Paths entry beats the shell search path, which beats running processes,
 * and an unresolved name gives an empty string. A process listing that breaks off partway still
 * serves the processes it listed before the break.
 */
#include "settings/TypedProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeProgramRegistry.h"
#include "support/FakeProgramShell.h"
#include "support/FakeRunningProcesses.h"

TEST(TypedProgram, BareFileNames)
{
    const struct {
        std::string Text;
        bool Bare;
    } cases[] = {
        {"notepad.exe", true}, {"notepad", true},          {"C:\\Tools\\tool.exe", false},
        {"c:/tools/tool.exe", false}, {"C:tool.exe", false}, {"\\\\server\\share\\tool.exe", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBareFileName(c.Text), c.Bare) << c.Text;
}

TEST(TypedProgram, AppPathsThenSearchPathThenARunningProcess)
{
    TFakeProgramRegistry registry;
    TFakeProgramShell shell;
    TFakeRunningProcesses processes;
    registry.AppPaths["both.exe"] = "C:\\Registered\\both.exe";
    shell.SearchPath["both.exe"] = "C:\\Windows\\both.exe";
    shell.SearchPath["tool.exe"] = "C:\\Windows\\tool.exe";
    // The empty path must be passed over, "Other.exe" shows that "ther.exe" does not match a mere
    // tail of a file name, and D:\game.exe comes after GAME.EXE, so the earlier entry wins.
    processes.Processes = {{"", "user"},
                           {"C:\\Games\\Other.exe", "user"},
                           {"C:\\Games\\GAME.EXE", "user"},
                           {"D:\\game.exe", "user"},
                           {"C:\\Windows\\tool.exe", "user"}};
    const TProgramLookup lookup{registry, shell, processes};
    const struct {
        std::string Typed;
        std::string Expected;
    } cases[] = {
        {"both.exe", "C:\\Registered\\both.exe"},
        {"tool.exe", "C:\\Windows\\tool.exe"},
        // The first running process whose file name matches, in any mix of letter case.
        {"game.exe", "C:\\Games\\GAME.EXE"},
        {"game", "C:\\Games\\GAME.EXE"},
        {"ther.exe", ""},
        {"nowhere.exe", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindProgramByFileName(c.Typed, lookup), c.Expected) << c.Typed;
}

TEST(TypedProgram, AProcessListThatBreaksOffStillGivesWhatItListed)
{
    TFakeProgramRegistry registry;
    TFakeProgramShell shell;
    TFakeRunningProcesses processes;
    processes.Processes = {{"C:\\Games\\game.exe", "user"}, {"C:\\Games\\late.exe", "user"}};
    // FailAfter = 1 has the fake break off after the first process, so late.exe is never listed.
    processes.FailAfter = 1;
    const TProgramLookup lookup{registry, shell, processes};
    EXPECT_EQ(FindProgramByFileName("game.exe", lookup), "C:\\Games\\game.exe");
    // A name only past the break resolves to empty, as an unknown name would.
    EXPECT_EQ(FindProgramByFileName("late.exe", lookup), "");
}

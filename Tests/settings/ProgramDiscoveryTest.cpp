/*
 * Drives program discovery over fake shell, folder tree, registry, process list and system
 * objects, and checks which executables end up in the result list. A fast scan reads the Start
 * menu shortcuts; a complete scan walks the folders named by uninstall entries and Program Files;
 * both also list the current user's running programs. The fixture's helpers lay out shortcuts, run
 * a scan with a log callback and the program's own path, and flatten the results to "Caption|Name"
 * strings. Stops go through a scan stop object over a fake message pump, so a test can stop or end
 * a scan at its first check.
 */
#include "settings/ProgramDiscovery.h"

#include <gtest/gtest.h>

#include "monitor/MonitoredObjects.h"
#include "platform/ProgramShell.h"
#include "settings/ScanControl.h"
#include "settings/UninstallRoots.h"
#include "support/FakeFolderTree.h"
#include "support/FakeMessagePump.h"
#include "support/FakeProgramRegistry.h"
#include "support/FakeProgramShell.h"
#include "support/FakeRunningProcesses.h"
#include "support/FakeSystemActions.h"
#include "support/RecordedProgress.h"

namespace {

class ProgramDiscoveryFixture : public ::testing::Test {
protected:
    ProgramDiscoveryFixture()
    {
        // The common and user Start menu folders and the Windows folder; programs inside the last
        // are never offered.
        shell.Folders[CsidlCommonPrograms] = "C:\\Start\\Common";
        shell.Folders[CsidlPrograms] = "C:\\Start\\User";
        shell.Folders[CsidlWindows] = "C:\\Windows";
        // Only processes owned by this user name are listed; the ones owned by "bob" are left out.
        system.UserName = "ann";
        // Program Files exists in the tree, so a complete scan has a folder to walk even when a
        // test adds no file there.
        tree.AddFolder("C:\\Program Files");
    }
    void Shortcut(const std::string& path, const std::string& target)
    {
        // A shortcut needs both the .lnk file in the tree, for the scan to find, and a target in
        // the shell, which gives the executable's path.
        tree.AddFile(path);
        shell.Targets[path] = target;
    }
    void Run(TScanType type)
    {
        // A discovery object is built per run, while results, progress and the stop object belong
        // to the fixture and persist across runs; hence the last test clears results between its
        // two scans.
        TProgramDiscovery(TDiscoverySystem{shell, tree, registry, processes, system},
                          [this](const std::string& line) { logged.push_back(line); }, ownExe)
            .Run(type, results, progress, stop);
    }
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < results.Count(); ++i) {
            const TMonitoredItem& item = results.Items(i);
            items.push_back(item.Caption + "|" + item.Name);
            // Every offered item must be an unticked application, whichever source found it.
            EXPECT_EQ(item.ItemType, ItemTypeApplication) << item.Name;
            EXPECT_FALSE(item.Checked) << item.Name;
        }
        return items;
    }

    TFakeProgramShell shell;
    TFakeFolderTree tree;
    TFakeProgramRegistry registry;
    TFakeRunningProcesses processes;
    TFakeSystemActions system;
    TFakeMessagePump pump;
    TScanStop stop{pump};
    TRecordedProgress progress;
    TMonitoredList results;
    std::vector<std::string> logged;
    std::string ownExe = "C:\\Program Files\\Keldrami\\Keldrami.exe";
};

}  // namespace

TEST_F(ProgramDiscoveryFixture, AProgramFoundByTheScanAndRunningNowAppearsOnce)
{
    Shortcut("C:\\Start\\Common\\Chess.lnk", "C:\\Games\\Chess\\chess.exe");
    // The running chess differs from the shortcut's target only in letter case, so it merges with
    // the shortcut entry, which keeps the target's spelling and the .lnk name as caption; go.exe
    // has no shortcut and takes its file name without extension.
    processes.Processes = {{"c:\\games\\chess\\CHESS.EXE", "ann"}, {"C:\\Games\\go.exe", "ann"}};
    Run(TScanType::Fast);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Chess|C:\\Games\\Chess\\chess.exe", "go|C:\\Games\\go.exe"}));
    // The progress display is started exactly once for the scan.
    EXPECT_EQ(progress.Starts, 1);
}

TEST_F(ProgramDiscoveryFixture, ResultsAlreadyHeldAreKept)
{
    auto held = std::make_unique<TMonitoredItem>();
    held->Name = "C:\\GAMES\\GO.EXE";
    held->Caption = "Go (held)";
    held->ItemType = ItemTypeApplication;
    // The held entry is keyed by its caption; the running go.exe matches its upper-case name, so
    // no second entry is added and the held caption and spelling stay.
    const std::string key = held->Caption;
    results.Add(key, std::move(held));
    processes.Processes = {{"C:\\Games\\go.exe", "ann"}};
    Run(TScanType::Fast);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Go (held)|C:\\GAMES\\GO.EXE"}));
}

TEST_F(ProgramDiscoveryFixture, TheCompleteScanWalksTheUninstallFoldersAndProgramFiles)
{
    registry.SubKeys[UninstallKey] = {"Chess"};
    // A quoted command line with a switch; the scan takes the folder of the quoted executable and
    // walks it.
    registry.Values[std::string(UninstallKey) + "Chess"] = {"\"D:\\Games\\Chess\\uninstall.exe\" /S"};
    tree.AddFile("D:\\Games\\Chess\\chess.exe");
    tree.AddFile("D:\\Games\\Chess\\uninstall.exe");
    tree.AddFile("C:\\Program Files\\Viewer\\viewer.exe");
    // Outside both the uninstall folder and Program Files, so the walk never reaches it; the
    // uninstaller itself is not offered either.
    tree.AddFile("C:\\Elsewhere\\other.exe");
    Run(TScanType::Complete);
    EXPECT_EQ(Items(), (std::vector<std::string>{"chess|D:\\Games\\Chess\\chess.exe",
                                                 "viewer|C:\\Program Files\\Viewer\\viewer.exe"}));
    // The gauge ends at 100 after a complete walk.
    EXPECT_EQ(progress.Positions.back(), 100);
}

TEST_F(ProgramDiscoveryFixture, ACompleteScanStoppedAtOnceStillListsTheRunningPrograms)
{
    tree.AddFile("C:\\Program Files\\Viewer\\viewer.exe");
    processes.Processes = {{"C:\\Games\\go.exe", "ann"}, {"C:\\Games\\theirs.exe", "bob"}};
    // A stop left over from the last scan is cleared first; the click comes at the first check.
    stop.Request();
    // Runs inside the message processing of each check, so the scan's very first check already
    // sees a stop.
    pump.OnMessages = [&] { stop.Request(); };
    Run(TScanType::Complete);
    // The walk stopped before finding viewer.exe, and bob's program is filtered out, leaving only
    // the current user's running program.
    EXPECT_EQ(Items(), (std::vector<std::string>{"go|C:\\Games\\go.exe"}));
    EXPECT_EQ(pump.Processed, 1);
    // A stop is not an error, so nothing is logged.
    EXPECT_TRUE(logged.empty());
}

TEST_F(ProgramDiscoveryFixture, TheProgramsEndDuringAScanEndsItQuietly)
{
    tree.AddFile("C:\\Program Files\\a.exe");
    tree.AddFile("C:\\Program Files\\Viewer\\viewer.exe");
    // A pending quit ends the scan at its first check; no exception leaves Run, and not even the
    // files in the tree are listed.
    pump.QuitPending = true;
    Run(TScanType::Complete);
    EXPECT_EQ(Items(), std::vector<std::string>{});
    EXPECT_EQ(pump.Processed, 1);
}

TEST_F(ProgramDiscoveryFixture, AStopRequestLeftFromBeforeDoesNotEndTheNextScan)
{
    tree.AddFile("C:\\Program Files\\Viewer\\viewer.exe");
    // Left from an earlier scan; Run clears it first, so the walk completes and finds viewer.exe.
    stop.Request();
    Run(TScanType::Complete);
    EXPECT_EQ(Items(), (std::vector<std::string>{"viewer|C:\\Program Files\\Viewer\\viewer.exe"}));
}

TEST_F(ProgramDiscoveryFixture, AnUnreadableProgramFilesFolderReachesTheWizardWithNothingAdded)
{
    // Reading the Program Files location fails with this message.
    registry.ProgramFilesFailure = "Can't open registry values on computer TESTPC";
    processes.Processes = {{"C:\\Games\\go.exe", "ann"}};
    // The exception leaves Run and the results stay empty although go.exe is running, so no
    // partial list is offered.
    EXPECT_THROW(Run(TScanType::Complete), Exception);
    EXPECT_EQ(results.Count(), 0);
}

TEST_F(ProgramDiscoveryFixture, AFailingProcessQueryIsLoggedAndTheScanResultsStay)
{
    Shortcut("C:\\Start\\User\\Chess.lnk", "C:\\Games\\Chess\\chess.exe");
    processes.Processes = {{"C:\\Games\\go.exe", "ann"}};
    // The process query yields one process and then fails.
    processes.FailAfter = 1;
    Run(TScanType::Fast);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Chess|C:\\Games\\Chess\\chess.exe", "go|C:\\Games\\go.exe"}));
    ASSERT_EQ(logged.size(), 1u);
    // rfind from position 0 tests for a prefix: the log line must start with the error class and
    // the failing function's name.
    EXPECT_EQ(logged[0].rfind("ErrorClassName: EOSError; ProcessesExeNamesGet: ", 0), 0u);
}

TEST_F(ProgramDiscoveryFixture, NeitherKeldramiNorTheProgramsOfTheWindowsFolderAreOffered)
{
    // The program's own executable is excluded even when the shortcut spells its path in other
    // letter case.
    Shortcut("C:\\Start\\Common\\Keldrami.lnk", "C:\\PROGRAM FILES\\Keldrami\\keldrami.exe");
    Shortcut("C:\\Start\\User\\Notepad.lnk", "C:\\windows\\notepad.exe");
    // "C:\Windows Games" starts with the Windows folder's text but is another folder, so Solitaire
    // stays offered, while notepad, explorer and svchost in a subfolder are dropped.
    Shortcut("C:\\Start\\User\\Solitaire.lnk", "C:\\Windows Games\\solitaire.exe");
    Shortcut("C:\\Start\\User\\Chess.lnk", "C:\\Games\\chess.exe");
    tree.AddFile("C:\\Program Files\\Keldrami\\Keldrami.exe");
    tree.AddFile("C:\\Program Files\\Viewer\\viewer.exe");
    processes.Processes = {{"C:\\Program Files\\Keldrami\\Keldrami.exe", "ann"},
                           {"C:\\WINDOWS\\system32\\svchost.exe", "ann"},
                           {"C:\\Windows\\explorer.exe", "ann"},
                           {"C:\\Games\\go.exe", "ann"}};
    Run(TScanType::Fast);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Chess|C:\\Games\\chess.exe", "go|C:\\Games\\go.exe",
                                                 "Solitaire|C:\\Windows Games\\solitaire.exe"}));
    // Results persist across runs, so they are emptied before the complete scan, which lists the
    // walk and the running programs but no shortcuts.
    results.Clear();
    Run(TScanType::Complete);
    EXPECT_EQ(Items(), (std::vector<std::string>{"go|C:\\Games\\go.exe",
                                                 "viewer|C:\\Program Files\\Viewer\\viewer.exe"}));
}

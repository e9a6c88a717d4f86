/*
 * Tests for the full-disk program scan, driven through fakes for the shell, folder tree, registry,
 * system actions and message pump. Walk first counts the folders below each root, then walks them.
 * It collects every accepted executable as "path=caption". It moves the progress gauge, checks for
 * a stop before each folder and program, and ends with EScanStopped when asked to stop. Roots
 * reads the program and uninstall folders from the registry of the local computer. Run surfaces
 * registry failures as an Exception.
 */
#include "settings/CompleteScan.h"

#include <gtest/gtest.h>

#include "settings/ScanControl.h"
#include "settings/UninstallRoots.h"
#include "support/FakeFolderTree.h"
#include "support/FakeMessagePump.h"
#include "support/FakeProgramRegistry.h"
#include "support/FakeProgramShell.h"
#include "support/FakeSystemActions.h"
#include "support/RecordedProgress.h"

namespace {

class CompleteScanFixture : public ::testing::Test {
protected:
    // The Windows folder is set here for every test; the roots test expects an uninstall entry
    // below it to give no root.
    CompleteScanFixture() { shell.Folders[CsidlWindows] = "C:\\Windows"; }

    // Each call builds a new TCompleteScan over the same fakes, so counters such as VolumeQueries
    // and Listings add up across calls within one test.
    std::vector<std::string> Walk(const std::vector<std::string>& roots)
    {
        std::vector<std::string> candidates;
        TCompleteScan(shell, tree, registry, system).Walk(roots, candidates, progress, stop);
        return candidates;
    }

    TFakeProgramShell shell;
    TFakeFolderTree tree;
    TFakeProgramRegistry registry;
    TFakeSystemActions system;
    TFakeMessagePump pump;
    // The stop object checks the fake pump, so a test can request a stop from inside
    // pump.OnMessages at a chosen check.
    TScanStop stop{pump};
    TRecordedProgress progress;
};

}  // namespace

// Captions come from the version resource when one is read, else from the file name without its
// extension. Programs in a folder come before those in its subfolders, and roots are taken in the
// given order.
TEST_F(CompleteScanFixture, EveryExecutableBelowTheRootsWithItsCaption)
{
    tree.AddFile("C:\\Games\\Chess\\chess.exe");
    tree.AddFile("C:\\Games\\Chess\\chess.dll");
    tree.AddFile("C:\\Games\\Chess\\Bin\\x64\\Engine.EXE");
    tree.AddFile("C:\\Games\\go.exe");
    tree.AddFile("D:\\Tools\\viewer.exe");
    shell.Versions["C:\\Games\\Chess\\chess.exe"] = {"Chess Titans", "", ""};
    EXPECT_EQ(Walk({"C:\\Games\\", "D:\\Tools\\"}),
              (std::vector<std::string>{"C:\\Games\\go.exe=go", "C:\\Games\\Chess\\chess.exe=Chess Titans",
                                        "C:\\Games\\Chess\\Bin\\x64\\Engine.EXE=Engine",
                                        "D:\\Tools\\viewer.exe=viewer"}));
}

TEST_F(CompleteScanFixture, OnlyExeFilesAndNoInstallersInAnyCase)
{
    // Instant.exe and UnInst.exe are dropped while unins000.exe is kept, so the filter matches the
    // letters of setup and inst anywhere in the name in any case. Only names ending exactly in
    // .exe, in any case, are kept.
    for (const char* name : {"setup.exe", "SETUP64.EXE", "GameSetup.exe", "install.exe", "UnInst.exe", "Instant.exe",
                             "chess.exe", "unins000.exe", "Go.EXE", "go.exe.bak", "go.exe1", "go.ex", "exe"})
        tree.AddFile(std::string("C:\\Games\\") + name);
    EXPECT_EQ(Walk({"C:\\Games\\"}), (std::vector<std::string>{"C:\\Games\\chess.exe=chess",
                                                              "C:\\Games\\unins000.exe=unins000",
                                                              "C:\\Games\\Go.EXE=Go"}));
}

TEST_F(CompleteScanFixture, OnlyEntriesThatAreExactlyADirectoryAreWalked)
{
    tree.AddFile("C:\\Games\\Plain\\plain.exe");
    // Any attribute bit besides FileAttributeDirectory keeps the folder and everything below it
    // out of the walk.
    tree.AddFolder("C:\\Games\\Hidden", FileAttributeDirectory | 0x02);
    tree.AddFile("C:\\Games\\Hidden\\hidden.exe");
    tree.AddFolder("C:\\Games\\Linked", FileAttributeDirectory | 0x400);
    tree.AddFile("C:\\Games\\Linked\\linked.exe");
    tree.AddFolder("C:\\Games\\ReadOnly", FileAttributeDirectory | 0x01);
    tree.AddFile("C:\\Games\\ReadOnly\\readonly.exe");
    // A folder named like a program is not one.
    tree.AddFolder("C:\\Games\\Fake.exe");
    EXPECT_EQ(Walk({"C:\\Games\\"}), (std::vector<std::string>{"C:\\Games\\Plain\\plain.exe=plain"}));
}

TEST_F(CompleteScanFixture, FoldersOnDrivesThatDoNotAnswerAndMissingFoldersAreSkipped)
{
    tree.AddFile("C:\\Games\\chess.exe");
    tree.AddFile("E:\\Card\\Games\\card.exe");
    tree.UnreadyDrives.insert("E:");
    EXPECT_EQ(Walk({"E:\\Card\\", "C:\\Missing\\", "C:\\Games\\"}),
              (std::vector<std::string>{"C:\\Games\\chess.exe=chess"}));
    for (const std::string& listing : tree.Listings)
        EXPECT_EQ(listing.rfind("C:\\Games\\", 0), 0u) << listing;
}

TEST_F(CompleteScanFixture, EachDriveIsAskedAndEachFolderListedOnceAScan)
{
    tree.AddFile("C:\\Games\\Chess\\Data\\chess.exe");
    tree.AddFile("C:\\Tools\\tool.exe");
    tree.AddFile("D:\\Games\\go.exe");
    EXPECT_EQ(Walk({"C:\\Games\\", "C:\\Tools\\", "D:\\Games\\"}).size(), 3u);
    // The volume is asked once per drive per scan, even with two roots on C:.
    EXPECT_EQ(tree.VolumeQueries, (std::vector<std::string>{"C:\\", "D:\\"}));
    // The walk goes by what the count listed.
    EXPECT_EQ(tree.Listings, (std::vector<std::string>{"C:\\Games\\", "C:\\Games\\Chess\\", "C:\\Games\\Chess\\Data\\",
                                                       "C:\\Tools\\", "D:\\Games\\"}));
    // The next scan asks again: a card put in since then is walked.
    Walk({"C:\\Games\\"});
    // The query is not cached between scans, so the third entry is C: again.
    EXPECT_EQ(tree.VolumeQueries, (std::vector<std::string>{"C:\\", "D:\\", "C:\\"}));
}

TEST_F(CompleteScanFixture, TheGaugeMovesAtEveryFolderAfterTheCount)
{
    // Seven subfolders below the two roots.
    for (const char* folder : {"C:\\A\\1\\a", "C:\\A\\1\\b", "C:\\A\\2", "C:\\A\\3", "D:\\B\\1\\x\\y"})
        tree.AddFolder(folder);
    Walk({"C:\\A\\", "D:\\B\\"});
    std::vector<int> expected;
    // With eight visits the first position is 15 + 1*85/8 = 25 in integer division and the last is
    // 15 + 85 = 100. The count fixes the denominator before the walk moves the gauge.
    for (int visited = 1; visited <= 8; ++visited)
        expected.push_back(15 + visited * 85 / 8);
    EXPECT_EQ(progress.Positions, expected);
    // One check before each subfolder in the count and again in the walk.
    EXPECT_EQ(pump.Processed, 16);
}

TEST_F(CompleteScanFixture, AStopEndsTheWalkAtTheNextFolderKeepingWhatWasFound)
{
    tree.AddFile("C:\\Games\\a.exe");
    tree.AddFile("C:\\Games\\One\\one.exe");
    tree.AddFile("C:\\Games\\Two\\two.exe");
    int checks = 0;
    // The click on "Stop" comes while the walk checks before its second folder: after two checks
    // in the count, and one before each program and each folder in the walk.
    pump.OnMessages = [&] {
        // Checks 1 and 2 are the count's, before One and Two. In the walk, 3 comes before a.exe, 4
        // before One, 5 before one.exe and 6 before Two. So Two is never entered, and what was
        // already found stays in candidates.
        if (++checks == 6)
            stop.Request();
    };
    std::vector<std::string> candidates;
    EXPECT_THROW(TCompleteScan(shell, tree, registry, system).Walk({"C:\\Games\\"}, candidates, progress, stop),
                 EScanStopped);
    EXPECT_EQ(candidates, (std::vector<std::string>{"C:\\Games\\a.exe=a", "C:\\Games\\One\\one.exe=one"}));
}

TEST_F(CompleteScanFixture, StopIsAnsweredBeforeTheNextProgramInsideAFolderOfThousands)
{
    for (int i = 0; i < 5000; ++i)
        tree.AddFile("C:\\Games\\game" + std::to_string(i) + ".exe");
    int checks = 0;
    pump.OnMessages = [&] {
        // With no subfolder the count makes no check, so check 100 is the one before the hundredth
        // program. That leaves 99 programs found and 99 captions read.
        if (++checks == 100)
            stop.Request();
    };
    std::vector<std::string> candidates;
    EXPECT_THROW(TCompleteScan(shell, tree, registry, system).Walk({"C:\\Games\\"}, candidates, progress, stop),
                 EScanStopped);
    EXPECT_EQ(candidates.size(), 99u);
    EXPECT_EQ(shell.VersionReads, 99) << "no caption is read after the click";
}

TEST_F(CompleteScanFixture, AFolderThatLeadsBackToItselfEndsTheWalk)
{
    const struct {
        unsigned long loopAttributes;
        bool identityKnown;
        size_t programs;
    } cases[] = {
        {FileAttributeDirectory | FileAttributeReparsePoint, false, 1},
        {FileAttributeDirectory, true, 1},
        {FileAttributeDirectory, false, MaxDiscoveryDepth + 1},
    };
    for (const auto& c : cases) {
        // Each case gives one program per visited level. A reparse point or a repeated identity
        // stops at the root, so one program is found. Without either, the walk goes down to
        // MaxDiscoveryDepth, giving one program per level plus the root's. Each subfolder visited
        // moves the gauge once, hence one position fewer than programs.
        TSelfLinkedFolder folders("game.exe", c.loopAttributes, c.identityKnown);
        std::vector<std::string> candidates;
        TCompleteScan(shell, folders, registry, system).Walk({"C:\\Games\\"}, candidates, progress, stop);
        EXPECT_EQ(candidates.size(), c.programs) << c.loopAttributes << " " << c.identityKnown;
        EXPECT_EQ(progress.Positions.size(), c.programs - 1) << "the count and the walk agree";
        progress.Positions.clear();
    }
}

TEST_F(CompleteScanFixture, AStopDuringTheCountEndsTheScanBeforeTheWalk)
{
    tree.AddFile("C:\\Games\\a.exe");
    tree.AddFile("C:\\Games\\One\\one.exe");
    // The first check happens in the count, before One is counted, so the walk never starts and
    // neither candidates nor gauge positions are produced.
    pump.OnMessages = [&] { stop.Request(); };
    std::vector<std::string> candidates;
    EXPECT_THROW(TCompleteScan(shell, tree, registry, system).Walk({"C:\\Games\\"}, candidates, progress, stop),
                 EScanStopped);
    EXPECT_TRUE(candidates.empty());
    EXPECT_TRUE(progress.Positions.empty());
}

TEST_F(CompleteScanFixture, RootsComeFromTheRegistryOfTheComputerOfTheLocalName)
{
    registry.ProgramFiles = "C:\\Program Files";
    registry.SubKeys[UninstallKey] = {"Chess"};
    registry.Values[std::string(UninstallKey) + "Chess"] = {"C:\\Windows\\Games\\chess.exe", "C:\\Games\\chess.exe"};
    // The root is the program's folder with a trailing backslash; the entry below C:\Windows adds
    // none. The Program Files value also gets a trailing backslash.
    EXPECT_EQ(TCompleteScan(shell, tree, registry, system).Roots(),
              (std::vector<std::string>{"C:\\Games\\", "C:\\Program Files\\"}));
    EXPECT_EQ(registry.ComputersAsked, (std::vector<std::string>{system.ComputerName()}));
}

TEST_F(CompleteScanFixture, AnUnreadableProgramFilesFolderIsRaised)
{
    registry.ProgramFilesFailure = "Can't open registry on computer " + system.ComputerName();
    std::vector<std::string> candidates;
    try {
        // Run must let the registry failure through with its message unchanged rather than
        // scanning without roots.
        TCompleteScan(shell, tree, registry, system).Run(candidates, progress, stop);
        FAIL() << "no failure raised";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Can't open registry on computer " + system.ComputerName());
    }
}

/*
 * Tests for the Start-menu scan. IsOfferedShortcutTarget decides which shortcut targets count as
 * programs. TFastScan walks the common and per-user Start menus, reads each .lnk target through
 * the shell and collects "target=shortcut name". It checks the pump at every entry and throws
 * EScanStopped on a stop or a pending quit.
 */
#include "settings/FastScan.h"

#include <gtest/gtest.h>

#include "platform/ProgramShell.h"
#include "settings/ScanControl.h"
#include "support/FakeFolderTree.h"
#include "support/FakeMessagePump.h"
#include "support/FakeProgramShell.h"

TEST(FastScan, OffersExecutablesThatAreNeitherUninstallersNorSetupsNorInTheInstallerCache)
{
    const struct {
        const char* target;
        bool offered;
    } cases[] = {
        {"C:\\Games\\Chess\\chess.exe", true},
        {"C:\\Games\\Chess\\CHESS.EXE", true},
        {"C:\\Games\\Chess\\chess.Exe", true},
        {"C:\\Games\\Chess\\unins000.exe", false},
        {"C:\\Games\\Chess\\UnInstall.exe", false},
        {"C:\\Games\\Chess\\UNINS001.EXE", false},
        {"C:\\Games\\Chess\\Setup.exe", false},
        {"C:\\Games\\Chess\\chessSETUP64.exe", false},
        {"C:\\Games\\Setup Files\\chess.exe", true},
        {"C:\\Uninstallers\\chess.exe", true},
        {"C:\\Games\\Chess\\readme.txt", false},
        {"C:\\Games\\Chess\\chess.exe.txt", false},
        {"C:\\Games\\Chess\\chess", false},
        {"http://example.org/game.exe.html", false},
        {"", false},
        {"C:\\Windows\\Installer\\{90120000-0030-0000-0000-0000000FF1CE}\\game.exe", false},
        {"C:\\Windows\\installer\\{90120000-0030-0000-0000-0000000FF1CE}\\game.exe", true},
        {"C:\\Windows\\Installer\\game.exe", true},
    };
    // .exe is matched in any case and only in the file name. Uninstaller and setup names are
    // dropped, but folders named Setup Files or Uninstallers are not. The installer cache is
    // matched only as Windows\Installer with that exact case and a braced subfolder: lower-case
    // installer, or a file directly in Installer, is still offered.
    for (const auto& c : cases)
        EXPECT_EQ(IsOfferedShortcutTarget(c.target), c.offered) << c.target;
}

namespace {

class FastScanFixture : public ::testing::Test {
protected:
    FastScanFixture()
    {
        // Both Start menus are set here; a test that erases one checks that the scan runs on with
        // the other.
        shell.Folders[CsidlCommonPrograms] = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
        shell.Folders[CsidlPrograms] = "C:\\Users\\ann\\Start Menu\\Programs";
    }
    // A shortcut file in the tree and the target the shell reads from it.
    void Shortcut(const std::string& path, const std::string& target)
    {
        tree.AddFile(path);
        shell.Targets[path] = target;
    }
    std::vector<std::string> Run()
    {
        std::vector<std::string> candidates;
        TFastScan(shell, tree, stop).Run(candidates);
        return candidates;
    }

    TFakeProgramShell shell;
    TFakeFolderTree tree;
    TFakeMessagePump pump;
    TScanStop stop{pump};
    const std::string common = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\";
    const std::string user = "C:\\Users\\ann\\Start Menu\\Programs\\";
};

}  // namespace

TEST_F(FastScanFixture, EveryShortcutBelowBothStartMenusGivesItsTargetAndItsName)
{
    Shortcut(common + "Games\\Strategy\\Chess.lnk", "C:\\Games\\chess.exe");
    Shortcut(common + "Mail.LNK", "C:\\Mail\\mail.exe");
    Shortcut(user + "My.Puzzle.lnk", "C:\\Users\\ann\\Puzzle\\puzzle.exe");
    Shortcut(user + "Accessories\\Notes.lnk", "C:\\Windows\\notepad.exe");
    // The name is the shortcut file name minus .lnk in any case, keeping inner dots such as
    // My.Puzzle. Shortcuts in subfolders of either menu are found too.
    EXPECT_EQ(Run(), (std::vector<std::string>{
                         "C:\\Games\\chess.exe=Chess",
                         "C:\\Mail\\mail.exe=Mail",
                         "C:\\Windows\\notepad.exe=Notes",
                         "C:\\Users\\ann\\Puzzle\\puzzle.exe=My.Puzzle",
                     }));
}

TEST_F(FastScanFixture, SkipsOtherFilesAndShortcutsThatAreNotOffered)
{
    Shortcut(common + "Chess.lnk", "C:\\Games\\chess.exe");
    Shortcut(common + "Uninstall Chess.lnk", "C:\\Games\\UNINS000.EXE");
    Shortcut(common + "Read me.lnk", "C:\\Games\\readme.txt");
    Shortcut(common + "Office.lnk", "C:\\Windows\\Installer\\{90120000-0030-0000-0000-0000000FF1CE}\\word.exe");
    Shortcut(common + "Broken.lnk", "");
    // Not a shortcut, whatever its target would be.
    Shortcut(common + "chess.exe", "C:\\Games\\chess.exe");
    tree.AddFile(common + "desktop.ini");
    // Unreadable.lnk is listed but has no target in the fake shell, so it gives no candidate and
    // raises no failure.
    tree.AddFile(user + "Unreadable.lnk");
    EXPECT_EQ(Run(), (std::vector<std::string>{"C:\\Games\\chess.exe=Chess"}));
    // The fast scan names programs by their shortcuts and never reads version captions.
    EXPECT_EQ(shell.VersionReads, 0);
}

TEST_F(FastScanFixture, DescendsIntoEveryFolderWhateverItsOtherAttributes)
{
    // Start-menu folders are often read-only or system folders.
    tree.AddFolder(common + "Games", FileAttributeDirectory | 0x01 | 0x04);
    Shortcut(common + "Games\\Chess.lnk", "C:\\Games\\chess.exe");
    EXPECT_EQ(Run(), (std::vector<std::string>{"C:\\Games\\chess.exe=Chess"}));
}

TEST_F(FastScanFixture, AMissingStartMenuIsNoFailure)
{
    // With the common menu folder unknown, only the user menu is walked.
    shell.Folders.erase(CsidlCommonPrograms);
    Shortcut(user + "Chess.lnk", "C:\\Games\\chess.exe");
    EXPECT_EQ(Run(), (std::vector<std::string>{"C:\\Games\\chess.exe=Chess"}));
}

TEST_F(FastScanFixture, AFolderThatLeadsBackToItselfEndsTheWalk)
{
    // A junction or link is skipped; a loop that the system does not mark as one is known by the
    // folder's identity, or else ends at the depth bound.
    const struct {
        unsigned long loopAttributes;
        bool identityKnown;
        int listings;
    } cases[] = {
        {FileAttributeDirectory | FileAttributeReparsePoint, false, 2},
        {FileAttributeDirectory | FileAttributeReparsePoint | 0x01, false, 2},
        {FileAttributeDirectory, true, 1},
        {FileAttributeDirectory, false, 2 * (MaxDiscoveryDepth + 1)},
    };
    for (const auto& c : cases) {
        TSelfLinkedFolder folders("Game.lnk", c.loopAttributes, c.identityKnown);
        std::vector<std::string> candidates;
        TFastScan(shell, folders, stop).Run(candidates);
        // Each of the two Start menus is walked, unless it is the other one.
        EXPECT_EQ(folders.Listings, c.listings) << c.loopAttributes << " " << c.identityKnown;
    }
}

TEST_F(FastScanFixture, StopIsAnsweredAtTheNextEntryInsideAFolderOfThousandsOfShortcuts)
{
    for (int i = 0; i < 5000; ++i)
        Shortcut(common + "Game" + std::to_string(i) + ".lnk", "C:\\Games\\game" + std::to_string(i) + ".exe");
    // The click comes while the shortcuts are listed, or while they are read.
    const struct {
        int clickAtCheck;
        int targetsRead;
    } cases[] = {{100, 0}, {5000, 0}, {5100, 99}};
    for (const auto& c : cases) {
        int checks = 0;
        pump.Processed = 0;
        shell.TargetReads = 0;
        // The counters and the stop request are reset so each case starts unstopped with zero
        // counts.
        stop.Clear();
        pump.OnMessages = [&] {
            if (++checks == c.clickAtCheck)
                stop.Request();
        };
        std::vector<std::string> candidates;
        EXPECT_THROW(TFastScan(shell, tree, stop).Run(candidates), EScanStopped);
        EXPECT_EQ(pump.Processed, c.clickAtCheck) << "the messages are processed at every entry";
        EXPECT_EQ(shell.TargetReads, c.targetsRead);
        EXPECT_EQ(candidates.size(), static_cast<size_t>(c.targetsRead));
    }
}

TEST_F(FastScanFixture, TheProgramsEndStopsTheScan)
{
    Shortcut(common + "Chess.lnk", "C:\\Games\\chess.exe");
    // A pending quit stops the scan at its first check, before any shortcut target is read.
    pump.QuitPending = true;
    std::vector<std::string> candidates;
    EXPECT_THROW(TFastScan(shell, tree, stop).Run(candidates), EScanStopped);
    EXPECT_EQ(pump.Processed, 1);
}

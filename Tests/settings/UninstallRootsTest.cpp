/*
 * Tests how uninstall registry values become folder roots to walk. FolderOfUninstallValue takes
 * one folder out of one value. ExcludedFolders lists the system folders that may not become roots,
 * and RemoveNestedRoots keeps only the outermost of overlapping roots. UninstallRoots combines
 * these over every value of every subkey under UninstallKey, read from a fake registry that the
 * fixture fills. In each fixture case the Program Files folder is a root, the result is sorted,
 * and folders compare without regard to letter case.
 */
#include "settings/UninstallRoots.h"

#include <gtest/gtest.h>

#include "support/FakeProgramRegistry.h"

TEST(UninstallRoots, TheFolderOfAnUninstallValue)
{
    // A value without a drive letter gives no folder. A last component with no dot, such as
    // "Chess", counts as a folder and gains a trailing backslash, while "Chess 1.2" holds a dot
    // and is dropped as a file name.
    const struct {
        const char* value;
        const char* folder;
    } cases[] = {
        {"\"C:\\Games\\Chess\\uninstall.exe\" /S /log=x", "C:\\Games\\Chess\\"},
        {"C:\\Games\\Chess\\chess.exe,0", "C:\\Games\\Chess\\"},
        {"C:\\Games\\Chess", "C:\\Games\\Chess\\"},
        {"C:\\Games\\Chess\\", "C:\\Games\\Chess\\"},
        {"D:\\Tools\\Viewer\\viewer.dll", "D:\\Tools\\Viewer\\"},
        // The first of ".dll" and ".exe" ends the path.
        {"rundll32 C:\\Tools\\Viewer\\setup.dll,Remove C:\\Other\\x.exe", "C:\\Tools\\Viewer\\"},
        {"C:\\Tools\\unins.exe C:\\Other\\lib.dll", "C:\\Tools\\"},
        // In capitals the extension is not found: the value runs to its end, and its last component
        // still holds a dot.
        {"\"C:\\Games\\Chess\\UNINST.EXE\" /S", "C:\\Games\\Chess\\"},
        {"C:\\Games\\Chess\\Chess.EXE", "C:\\Games\\Chess\\"},
        {"C:\\Games\\Chess 1.2", "C:\\Games\\"},
        {"MsiExec.exe /X{90120000-0030-0000-0000-0000000FF1CE}", ""},
        {"chess.exe", ""},
        {"", ""},
        {"C:\\", "C:\\"},
        {":\\Games\\chess.exe", ":\\Games\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderOfUninstallValue(c.value), c.folder) << c.value;
}

TEST(UninstallRoots, ExcludedFoldersNameProgramFilesWindowsSystem32AndTheShortName)
{
    EXPECT_EQ(ExcludedFolders("C:\\Program Files", "C:\\Windows"),
              (std::vector<std::string>{"C:\\Program Files\\", "C:\\Windows\\", "C:\\Windows\\system32\\",
                                        "C:\\PROGRA~1\\"}));
    // The short-name entry sits beside the program-files folder: "D:\Apps\Programs\" gives
    // "D:\Apps\PROGRA~1\", and inputs that already end in a backslash get no second one.
    EXPECT_EQ(ExcludedFolders("D:\\Apps\\Programs\\", "C:\\WINNT\\")[3], "D:\\Apps\\PROGRA~1\\");
}

TEST(UninstallRoots, NestedRootsLeaveTheOuterOne)
{
    std::vector<std::string> roots = {"C:\\Games\\Chess\\", "D:\\Tools\\", "c:\\games\\", "C:\\Games\\Chess\\Data\\",
                                      "C:\\Games Extra\\", "C:\\Games_Old\\", "C:\\GAMES\\Go\\", "C:\\Games\\"};
    // "Games Extra" and "Games_Old" survive because a root only contains paths that continue past
    // a backslash. Of the two spellings of the Games folder, the one listed first, "c:\games\", is
    // kept.
    RemoveNestedRoots(roots);
    // Sorting ignores case, so a space (0x20) sorts before the backslash (0x5C), which sorts
    // before the underscore (0x5F).
    EXPECT_EQ(roots, (std::vector<std::string>{"C:\\Games Extra\\", "c:\\games\\", "C:\\Games_Old\\", "D:\\Tools\\"}));
}

namespace {

class UninstallRootsFixture : public ::testing::Test {
protected:
    // Registers the subkey under UninstallKey and stores its values at the key path UninstallKey +
    // subKey, the two places UninstallRoots reads.
    void Program(const std::string& subKey, std::vector<std::string> values)
    {
        registry.SubKeys[UninstallKey].push_back(subKey);
        registry.Values[UninstallKey + subKey] = std::move(values);
    }
    std::vector<std::string> Roots() { return UninstallRoots(registry, "C:\\Program Files", "C:\\Windows"); }

    TFakeProgramRegistry registry;
};

}  // namespace

TEST_F(UninstallRootsFixture, EveryValueOfEverySubkeyMayNameARoot)
{
    Program("Chess", {"Chess", "\"C:\\Games\\Chess\\uninstall.exe\" /S", "C:\\Games\\Chess\\chess.exe,0"});
    Program("Viewer", {"1.0", "D:\\Tools\\Viewer\\", "http://example.org/help"});
    // Display names, version text and a web address give no folder. Program Files appears even
    // though no value names it.
    EXPECT_EQ(Roots(), (std::vector<std::string>{"C:\\Games\\Chess\\", "C:\\Program Files\\", "D:\\Tools\\Viewer\\"}));
}

TEST_F(UninstallRootsFixture, FoldersInsideWindowsOrProgramFilesAndDriveRootsNeverBecomeRoots)
{
    Program("A", {"C:\\Program Files\\Chess\\uninstall.exe"});
    Program("B", {"C:\\PROGRAM FILES\\Go\\go.exe"});
    Program("C", {"C:\\Windows\\System32\\rundll32.exe"});
    Program("D", {"C:\\windows\\Fonts\\"});
    Program("E", {"C:\\progra~1\\Poker\\poker.exe"});
    Program("F", {"E:\\", "E:\\setup.exe", "MsiExec.exe /X{1234}"});
    EXPECT_EQ(Roots(), (std::vector<std::string>{"C:\\Program Files\\"}));
}

TEST_F(UninstallRootsFixture, AFolderFoundTwiceOrInsideAnotherIsWalkedOnce)
{
    Program("Chess", {"C:\\Games\\Chess\\chess.exe", "c:\\games\\chess\\uninstall.exe"});
    Program("Chess DLC", {"C:\\Games\\Chess\\DLC\\dlc.dll"});
    Program("Games", {"C:\\Games\\"});
    EXPECT_EQ(Roots(), (std::vector<std::string>{"C:\\Games\\", "C:\\Program Files\\"}));
}

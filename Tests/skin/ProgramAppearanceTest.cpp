/*
 * Checks the appearance's picture lookup and the skin list built from a skins folder. The fixture
 * lays out a program folder inside a temporary folder, sets the program paths on a fake file
 * system, and gives TAppearance an ini file and DriveReadyFileExists. Touch writes real files, so
 * BuildSkinList walks the disk, while roots marked unready in the fake file system make a drive
 * count as not ready.
 */
#include "skin/ProgramAppearance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/IniFile.h"
#include "core/PathText.h"
#include "platform/ProgramPaths.h"
#include "platform/SystemFileContents.h"
#include "support/FakeFileSystem.h"
#include "support/TempDir.h"

namespace {

// A program folder and a data folder in one test folder, as start-up lays them out.
class AppearanceFiles : public ::testing::Test {
protected:
    // Runs before each test, after the members are built; the program folder ends in the
    // separator, so relative paths and "Skins" can be appended directly.
    void SetUp() override
    {
        std::filesystem::create_directories(temp.Path() / "program");
        programFolder = IncludeTrailingDelimiter(temp.File("program"), PathDelim);
        skinsFolder = programFolder + "Skins" + PathDelim;
        InitializeProgramPaths(fs, programFolder + "Keldrami.exe", temp.File("appdata"));
    }
    // Parent folders are made first because std::ofstream does not create them; the full path is
    // returned so tests can compare it with list entries.
    std::string Touch(const std::string& relative)
    {
        const std::string path = programFolder + relative;
        std::filesystem::create_directories(Utf8Path(path).parent_path());
        std::ofstream(Utf8Path(path)) << "x";
        return path;
    }

    TTempDir temp;
    TFakeFileSystem fs;
    std::string programFolder;
    std::string skinsFolder;
    // Members are built in declaration order, so temp exists before the ini path is taken from it;
    // the appearance reaches the ini through a lambda capturing this.
    TIniFile ini{temp.File("Keldrami.ini"), SystemFileContents()};
    TAppearance appearance{[this]() -> TIniFile& { return ini; }, DriveReadyFileExists};
};

TEST_F(AppearanceFiles, PicturePathToAMissingFileGivesNoPicture)
{
    // ExistingImageFile gives "" for a path with no file and the path itself once the file exists.
    appearance.SetImage(programFolder + "gone.png");
    EXPECT_EQ(appearance.ExistingImageFile(), "");
    const std::string present = Touch("here.png");
    appearance.SetImage(present);
    EXPECT_EQ(appearance.ExistingImageFile(), present);
    // Marks the picture's drive root as not ready; the same file then counts as missing.
    fs.UnreadyRoots.insert(ExtractFileDrive(present) + PathDelim);
    EXPECT_EQ(appearance.ExistingImageFile(), "") << "a drive that is not ready counts as missing";
}

TEST_F(AppearanceFiles, SkinListHoldsOnlyPicturesByNameWithFullPath)
{
    const std::string png = Touch("Skins" + std::string(1, PathDelim) + "Blue Sky.png");
    Touch("Skins" + std::string(1, PathDelim) + "readme.txt");
    // Each entry is "name=full path" with the name being the file name without its extension; the
    // text file is left out.
    EXPECT_EQ(BuildSkinList(skinsFolder), std::vector<std::string>{"Blue Sky=" + png});
}

TEST_F(AppearanceFiles, SkinListSearchesSubfoldersSortsByNameAndLaterDuplicatesWin)
{
    const char d = PathDelim;
    // Entries are visited in name order, depth first: nature\Wood.gif comes before wood.JPG.
    Touch(std::string("Skins") + d + "nature" + d + "Wood.gif");
    const std::string later = Touch(std::string("Skins") + d + "wood.JPG");
    const std::string bmp = Touch(std::string("Skins") + d + "Amber.bmp");
    const std::string ico = Touch(std::string("Skins") + d + "nature" + d + "leaf.ico");
    const std::string jpeg = Touch(std::string("Skins") + d + "zebra.jpeg");
    Touch(std::string("Skins") + d + "drawing.wmf");
    // Wood.gif and wood.JPG both give the name "wood", and the one visited later, wood.JPG, keeps
    // the entry; the .wmf file is not listed.
    const std::vector<std::string> expected = {"Amber=" + bmp, "leaf=" + ico, "wood=" + later, "zebra=" + jpeg};
    EXPECT_EQ(BuildSkinList(skinsFolder), expected);
}

TEST_F(AppearanceFiles, SkinListWalkSkipsLinksThatLeadBackAbove)
{
    const std::string png = Touch("Skins" + std::string(1, PathDelim) + "Blue Sky.png");
    const std::filesystem::path skins = Utf8Path(programFolder + "Skins");
    // Two links to the folder itself: walked, they would double the work at every level.
    std::error_code failed;
    for (const char* name : {"again", "once more"})
        std::filesystem::create_directory_symlink(skins, skins / name, failed);
    if (failed)
        GTEST_SKIP() << "this system makes no folder links here: " << failed.message();
    EXPECT_EQ(BuildSkinList(skinsFolder), std::vector<std::string>{"Blue Sky=" + png});
}

TEST_F(AppearanceFiles, NoSkinsFolderGivesAnEmptyList)
{
    // SetUp creates only the program folder, so the skins folder is absent and the list is empty
    // rather than an error.
    EXPECT_TRUE(BuildSkinList(skinsFolder).empty());
}

}  // namespace

/*
 * Checks the appearance settings kept in the local state file. It covers their defaults, when a
 * getter reads the file again and when it keeps what it read, and whether setters write at once.
 * It also checks how picture files and the skin list are found in the program folder. The values
 * fixture works on a temp file, and the files fixture lays out program and data folders over a
 * fake file system.
 */
#include "app/Appearance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/DataFiles.h"
#include "app/IniFile.h"
#include "app/PathText.h"
#include "support/FakeFileSystem.h"
#include "support/TempDir.h"

namespace {

class AppearanceValues : public ::testing::Test {
protected:
    void WriteFile(const std::string& text) { std::ofstream(Utf8Path(file), std::ios::binary | std::ios::trunc) << text; }
    bool FileWritten() const { return std::filesystem::exists(Utf8Path(file)); }

    TTempDir temp;
    std::string file = temp.File("Keldrami.ini");
    TIniFile ini{file};
    // The appearance reaches the file only through this getter, so a test can rewrite the file
    // behind it.
    TAppearance appearance{[this]() -> TIniFile& { return ini; }};
};

TEST_F(AppearanceValues, WithoutAFileWindowsAreBlackWithWhiteTextDockedRight)
{
    EXPECT_FALSE(appearance.Autohide());
    EXPECT_EQ(appearance.Align(), AlignRight);
    EXPECT_EQ(appearance.AlignVertical(), 0);
    EXPECT_EQ(appearance.Color(), 0);
    EXPECT_EQ(appearance.Image(), "");
    EXPECT_EQ(appearance.TextColor(), 0xFFFFFF);
    EXPECT_EQ(appearance.Transparency(), 10);
    // Reading defaults must not create the file.
    EXPECT_FALSE(FileWritten());
}

TEST_F(AppearanceValues, SettingAlignToItsCurrentValueWritesNothing)
{
    // Setting the value already held leaves the file unwritten, even right after the default was
    // read; only a real change writes.
    appearance.SetAlign(appearance.Align());
    appearance.SetAlignVertical(0);
    EXPECT_FALSE(FileWritten());
    appearance.SetAlign(AlignLeft);
    // Section and key are read here in lower case, so the match ignores case.
    EXPECT_EQ(TIniFile(file).ReadInteger("position", "align", 0), AlignLeft);
}

TEST_F(AppearanceValues, EachValueFollowsItsCacheRule)
{
    WriteFile("[Position]\nAutohide=0\nAlign=0\nAlignVertical=2\n[Background]\nColor=255\nImage=\nTransparency=30\n");
    // Read once; then another writer changes the file behind the cache.
    const bool autohide = appearance.Autohide();
    const int align = appearance.Align(), alignVertical = appearance.AlignVertical();
    const int color = appearance.Color(), transparency = appearance.Transparency();
    const std::string image = appearance.Image();
    // Every value differs from the first contents, so each expectation below shows whether its
    // getter looked at the file again.
    WriteFile("[Position]\nAutohide=1\nAlign=2\nAlignVertical=1\n[Background]\nColor=7\nImage=a.png\nTransparency=5\n");

    EXPECT_FALSE(autohide);
    EXPECT_TRUE(appearance.Autohide()) << "read every time";
    EXPECT_EQ(align, 0);
    // A stored 0 is not kept as read, so the file's new value comes through.
    EXPECT_EQ(appearance.Align(), AlignLeft) << "a stored 0 is read again";
    EXPECT_EQ(alignVertical, 2);
    EXPECT_EQ(appearance.AlignVertical(), 2) << "cached once read";
    EXPECT_EQ(color, 255);
    EXPECT_EQ(appearance.Color(), 255);
    EXPECT_EQ(transparency, 30);
    EXPECT_EQ(appearance.Transparency(), 30);
    EXPECT_EQ(image, "");
    // An empty path likewise counts as not yet read, so the new path is returned.
    EXPECT_EQ(appearance.Image(), "a.png") << "an empty path is read again";
}

TEST_F(AppearanceValues, SettersWriteAtOnceAndImageAnnouncesTheChange)
{
    int imageChanges = 0;
    // Counts the announcements: the other setters must not raise it, and one image change raises
    // it exactly once.
    appearance.OnImageChanged = [&] { ++imageChanges; };
    appearance.SetAutohide(true);
    appearance.SetColor(0x123456);
    appearance.SetTextColor(0xFF);
    appearance.SetTransparency(35);
    appearance.SetImage("C:\\Skins\\Blue.png");

    const TIniFile stored(file);
    EXPECT_EQ(stored.ReadString("Position", "Autohide", ""), "1");
    EXPECT_EQ(stored.ReadString("Background", "Color", ""), std::to_string(0x123456));
    EXPECT_EQ(stored.ReadString("Background", "TextColor", ""), "255");
    EXPECT_EQ(stored.ReadString("Background", "Transparency", ""), "35");
    EXPECT_EQ(stored.ReadString("Background", "Image", ""), "C:\\Skins\\Blue.png");
    // The setter also updates what the getter returns, not only the file.
    EXPECT_EQ(appearance.Transparency(), 35);
    EXPECT_EQ(imageChanges, 1);
}

// A program folder and a data folder in one test folder, as start-up lays them out.
class AppearanceFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(temp.Path() / "program");
        programFolder = IncludeTrailingDelimiter(temp.File("program"), PathDelim);
        // Start-up paths resolve through the fake file system, which also decides which drive
        // roots are ready.
        InitializeProgramPaths(fs, programFolder + "Keldrami.exe", temp.File("appdata"));
    }
    std::string Touch(const std::string& relative)
    {
        // Creates a one-byte file under the program folder, with any missing folders, and returns
        // its full path.
        const std::string path = programFolder + relative;
        std::filesystem::create_directories(Utf8Path(path).parent_path());
        std::ofstream(Utf8Path(path)) << "x";
        return path;
    }

    TTempDir temp;
    TFakeFileSystem fs;
    std::string programFolder;
    TIniFile ini{temp.File("Keldrami.ini")};
    TAppearance appearance{[this]() -> TIniFile& { return ini; }};
};

TEST_F(AppearanceFiles, PicturePathToAMissingFileGivesNoPicture)
{
    appearance.SetImage(programFolder + "gone.png");
    EXPECT_EQ(appearance.ExistingImageFile(), "");
    const std::string present = Touch("here.png");
    appearance.SetImage(present);
    EXPECT_EQ(appearance.ExistingImageFile(), present);
    fs.UnreadyRoots.insert(ExtractFileDrive(present) + PathDelim);
    // The file still exists; only its drive root is marked not ready.
    EXPECT_EQ(appearance.ExistingImageFile(), "") << "a drive that is not ready counts as missing";
}

TEST_F(AppearanceFiles, SkinListHoldsOnlyPicturesByNameWithFullPath)
{
    const std::string png = Touch("Skins" + std::string(1, PathDelim) + "Blue Sky.png");
    Touch("Skins" + std::string(1, PathDelim) + "readme.txt");
    // An entry is the file name without extension, an equals sign and the full path; the text file
    // is left out.
    EXPECT_EQ(BuildSkinList(), std::vector<std::string>{"Blue Sky=" + png});
}

TEST_F(AppearanceFiles, SkinListSearchesSubfoldersSortsByNameAndLaterDuplicatesWin)
{
    const char d = PathDelim;
    // Entries are visited in name order, depth first: nature\Wood.gif comes before wood.JPG.
    Touch(std::string("Skins") + d + "nature" + d + "Wood.gif");
    // This differs from nature\Wood.gif only in case, so as the later entry it replaces that one,
    // and its own name and path are kept.
    const std::string later = Touch(std::string("Skins") + d + "wood.JPG");
    const std::string bmp = Touch(std::string("Skins") + d + "Amber.bmp");
    const std::string ico = Touch(std::string("Skins") + d + "nature" + d + "leaf.ico");
    const std::string jpeg = Touch(std::string("Skins") + d + "zebra.jpeg");
    // A metafile is not among the picture types taken.
    Touch(std::string("Skins") + d + "drawing.wmf");
    const std::vector<std::string> expected = {"Amber=" + bmp, "leaf=" + ico, "wood=" + later, "zebra=" + jpeg};
    EXPECT_EQ(BuildSkinList(), expected);
}

TEST_F(AppearanceFiles, NoSkinsFolderGivesAnEmptyList)
{
    // A missing skins folder is not an error; it only gives an empty list.
    EXPECT_TRUE(BuildSkinList().empty());
}

}  // namespace

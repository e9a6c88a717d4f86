// On disk, through the system's file contents: a test of the platform layer.
#include "core/Appearance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/IniFile.h"
#include "core/PathText.h"
#include "platform/SystemFileContents.h"
#include "support/TempDir.h"

namespace {

// Members initialise in declaration order: temp, then file, then ini, then appearance. The
// appearance's lambda returns ini, so ini must exist first.
class AppearanceValues : public ::testing::Test {
protected:
    // Writes straight to disk, past TIniFile and the appearance's cache, to imitate another
    // writer. Binary mode keeps "\n" unchanged.
    void WriteFile(const std::string& text) { std::ofstream(Utf8Path(file), std::ios::binary | std::ios::trunc) << text; }
    bool FileWritten() const { return std::filesystem::exists(Utf8Path(file)); }

    TTempDir temp;
    std::string file = temp.File("Keldrami.ini");
    TIniFile ini{file, SystemFileContents()};
    // The second argument is a string predicate that answers false for every input.
    TAppearance appearance{[this]() -> TIniFile& { return ini; }, [](const std::string&) { return false; }};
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
    // Reading the defaults must not create the file.
    EXPECT_FALSE(FileWritten());
}

TEST_F(AppearanceValues, SettingAlignToItsCurrentValueWritesNothing)
{
    appearance.SetAlign(appearance.Align());
    // Setting the current value, or 0 for the vertical alignment, causes no write. Setting a new
    // value then writes at once.
    appearance.SetAlignVertical(0);
    EXPECT_FALSE(FileWritten());
    appearance.SetAlign(AlignLeft);
    // The setter's section and key are read back in lower case, which relies on TIniFile matching
    // names without case.
    EXPECT_EQ(TIniFile(file, SystemFileContents()).ReadInteger("position", "align", 0), AlignLeft);
}

TEST_F(AppearanceValues, TheMainWindowsViewIsLiteUntilAnotherIsChosenAndAnUnknownOneIsLite)
{
    EXPECT_EQ(appearance.View(), TMainView::Lite);
    appearance.SetView(TMainView::Lite);
    EXPECT_FALSE(FileWritten());
    appearance.SetView(TMainView::Usage);
    // Usage is stored as the integer 2.
    EXPECT_EQ(TIniFile(file, SystemFileContents()).ReadInteger("Position", "View", -1), 2);
    // Each text is written after SetView(Usage). Getting Lite back shows that View reads the file
    // again and maps an out-of-range number or a non-number to Lite.
    for (const char* stored : {"4", "-1", "Usage"}) {
        WriteFile(std::string("[Position]\nView=") + stored + "\n");
        EXPECT_EQ(appearance.View(), TMainView::Lite) << stored;
    }
}

TEST_F(AppearanceValues, EachValueFollowsItsCacheRule)
{
    // Every value gets a nonzero or non-empty reading here except Align=0, Autohide=0 and the
    // empty Image, which test the re-read rules.
    WriteFile("[Position]\nAutohide=0\nAlign=0\nAlignVertical=2\n[Background]\nColor=255\nImage=\nTransparency=30\n");
    // Read once; then another writer changes the file behind the cache.
    const bool autohide = appearance.Autohide();
    const int align = appearance.Align(), alignVertical = appearance.AlignVertical();
    const int color = appearance.Color(), transparency = appearance.Transparency();
    const std::string image = appearance.Image();
    WriteFile("[Position]\nAutohide=1\nAlign=2\nAlignVertical=1\n[Background]\nColor=7\nImage=a.png\nTransparency=5\n");

    EXPECT_FALSE(autohide);
    // Autohide is never cached, so it follows the file.
    EXPECT_TRUE(appearance.Autohide()) << "read every time";
    EXPECT_EQ(align, 0);
    // An Align of 0 is not kept, so the stored 2 (AlignLeft) is seen.
    EXPECT_EQ(appearance.Align(), AlignLeft) << "a stored 0 is read again";
    EXPECT_EQ(alignVertical, 2);
    // AlignVertical, Color and Transparency keep the first value read even after the file changes.
    EXPECT_EQ(appearance.AlignVertical(), 2) << "cached once read";
    EXPECT_EQ(color, 255);
    EXPECT_EQ(appearance.Color(), 255);
    EXPECT_EQ(transparency, 30);
    EXPECT_EQ(appearance.Transparency(), 30);
    EXPECT_EQ(image, "");
    // An empty image path is not kept, so the new path is seen.
    EXPECT_EQ(appearance.Image(), "a.png") << "an empty path is read again";
}

TEST_F(AppearanceValues, SettersWriteAtOnceAndImageAnnouncesTheChange)
{
    int imageChanges = 0;
    appearance.OnImageChanged = [&] { ++imageChanges; };
    appearance.SetAutohide(true);
    appearance.SetColor(0x123456);
    appearance.SetTextColor(0xFF);
    appearance.SetTransparency(35);
    appearance.SetImage("C:\\Skins\\Blue.png");

    // A fresh TIniFile reads the disk, so every value must already be written without any flush.
    const TIniFile stored(file, SystemFileContents());
    EXPECT_EQ(stored.ReadString("Position", "Autohide", ""), "1");
    EXPECT_EQ(stored.ReadString("Background", "Color", ""), std::to_string(0x123456));
    EXPECT_EQ(stored.ReadString("Background", "TextColor", ""), "255");
    EXPECT_EQ(stored.ReadString("Background", "Transparency", ""), "35");
    EXPECT_EQ(stored.ReadString("Background", "Image", ""), "C:\\Skins\\Blue.png");
    // The setter also updates the cached transparency.
    EXPECT_EQ(appearance.Transparency(), 35);
    // Only SetImage fires OnImageChanged, once for the one change.
    EXPECT_EQ(imageChanges, 1);
}

}  // namespace

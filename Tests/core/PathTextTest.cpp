/*
 * Tests string-only path helpers that add a trailing delimiter or extract the parent folder, the
 * drive, the folder with its delimiter, and the base name. Backslash and forward slash are both
 * handled where the cases use them.
 */
#include "core/PathText.h"

#include <gtest/gtest.h>

TEST(PathText, IncludeTrailingDelimiter)
{
    struct Case {
        const char* text;
        char ch;
        const char* expected;
    } cases[] = {{"", '\\', ""}, {"C:\\a", '\\', "C:\\a\\"}, {"C:\\a\\", '\\', "C:\\a\\"}, {"a/", '/', "a/"}, {"a", '/', "a/"}};
    for (const Case& c : cases)
        EXPECT_EQ(IncludeTrailingDelimiter(c.text, c.ch), c.expected) << c.text;
}

TEST(PathText, ExtractParentFolder)
{
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {{"C:\\Program Files\\App\\", "C:\\Program Files"},
                 {"C:\\Program Files\\App", "C:\\Program Files"},
                 {"C:/a/b/", "C:/a"},
                 {"plain", "plain"},
                 {"plain\\", "plain"},
                 {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ExtractParentFolder(c.path), c.expected) << c.path;
}

TEST(PathText, DrivesNamesAndFolders)
{
    EXPECT_EQ(ExtractFileDrive("C:\\x\\y.exe"), "C:");
    // For a UNC path the drive is the server together with the share.
    EXPECT_EQ(ExtractFileDrive("\\\\server\\share\\x"), "\\\\server\\share");
    EXPECT_EQ(ExtractFileDrive("/tmp/x"), "");
    EXPECT_EQ(ExtractFilePath("C:\\Apps\\Keldrami.exe"), "C:\\Apps\\");
    EXPECT_EQ(ExtractBaseName("C:\\Apps\\Keldrami.exe"), "Keldrami");
    // A dot in a folder name is not taken as the start of an extension.
    EXPECT_EQ(ExtractBaseName("C:\\my.apps\\tool"), "tool");
}

/*
 * Checks the ini file reader and writer: defaults for a missing file, names matched without case,
 * trimmed and unquoted values, integer parsing, in-place writes, deletes and UTF-8 text.
 */
#include "app/IniFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/PathText.h"
#include "support/TempDir.h"

class IniFile : public ::testing::Test {
protected:
    void Write(const std::string& text) { std::ofstream(Utf8Path(file), std::ios::binary) << text; }
    TTempDir temp;
    std::string file = temp.File("Keldrami.ini");
};

TEST_F(IniFile, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt)
{
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Background", "Image", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("Background", "Color", -1), -1);
    // A missing key gives the default for a bool too, here true.
    EXPECT_TRUE(ini.ReadBool("Common", "MonitoredItemDeleteActionProcessed", true));
    EXPECT_FALSE(ini.SectionExists("Common"));
    ini.WriteBool("Common", "TimeLimitSecondsChanged", true);
    // The reads did not create the file; the first write does.
    EXPECT_TRUE(std::filesystem::exists(Utf8Path(file)));
    EXPECT_TRUE(TIniFile(file).ReadBool("Common", "TimeLimitSecondsChanged", false));
}

TEST_F(IniFile, NamesMatchWithoutCaseAndValuesAreTrimmedAndUnquoted)
{
    // Mixes CRLF and LF line ends, spaces around the equals sign, and a quoted value with a space
    // inside.
    Write("[Position]\r\n  Align = 2 \r\nImage=\"C:\\a b.png\"\r\n\r\n[common]\nShow5MinButton=0\n");
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("POSITION", "align", 0), 2);
    EXPECT_EQ(ini.ReadString("position", "IMAGE", ""), "C:\\a b.png");
    EXPECT_FALSE(ini.ReadBool("Common", "show5minbutton", true));
    EXPECT_TRUE(ini.SectionExists("COMMON"));
    EXPECT_TRUE(ini.ValueExists("Common", "SHOW5MINBUTTON"));
}

TEST_F(IniFile, NumbersThatDoNotParseGiveTheDefault)
{
    // Covers a trailing letter, the $ and 0x hex prefixes, a sign, an empty value and a number too
    // large for 32 bits.
    Write("[s]\r\na=12x\r\nb=$1F\r\nc=0x10\r\nd=-7\r\ne=\r\nf=99999999999\r\n");
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("s", "a", 5), 5);
    // $1F is hex, so 1 × 16 + 15 gives 31.
    EXPECT_EQ(ini.ReadInteger("s", "b", 5), 31);
    EXPECT_EQ(ini.ReadInteger("s", "c", 5), 16);
    EXPECT_EQ(ini.ReadInteger("s", "d", 5), -7);
    EXPECT_EQ(ini.ReadInteger("s", "e", 5), 5);
    // 99999999999 exceeds 2147483647, so the default comes back rather than a truncated value.
    EXPECT_EQ(ini.ReadInteger("s", "f", 5), 5);
}

TEST_F(IniFile, WritesReplaceInPlaceAndDeletesRemove)
{
    TIniFile ini(file);
    ini.WriteInteger("Common", "TimeLimitSeconds", 3600);
    ini.WriteString("Applications", "C:\\Games\\x.exe", "C:\\Games\\x.exe");
    // Written in other case, the value replaces the existing key, which keeps its first spelling
    // and place, as the key list below shows.
    ini.WriteInteger("common", "timelimitseconds", 7200);
    ini.WriteInteger("Common", "ExpirationAction", 1);
    EXPECT_EQ(ini.ReadInteger("Common", "TimeLimitSeconds", 0), 7200);
    EXPECT_EQ(ini.ReadSectionKeys("Common"), (std::vector<std::string>{"TimeLimitSeconds", "ExpirationAction"}));

    ini.DeleteKey("COMMON", "TimeLimitSeconds");
    EXPECT_FALSE(ini.ValueExists("Common", "TimeLimitSeconds"));
    EXPECT_EQ(ini.ReadInteger("Common", "ExpirationAction", -1), 1);

    // Erasing one section leaves the others, and keys in them also match without case.
    ini.EraseSection("common");
    EXPECT_FALSE(ini.SectionExists("Common"));
    EXPECT_EQ(ini.ReadString("Applications", "c:\\games\\X.EXE", ""), "C:\\Games\\x.exe");
}

TEST_F(IniFile, Utf8TextRoundTrips)
{
    // Non-ASCII letters and a CJK character must survive a write and a fresh read as the same
    // UTF-8 bytes.
    const std::string path = "C:\\Users\\Zoë\\Pictures\\Fjällen 山.png";
    TIniFile(file).WriteString("Background", "Image", path);
    EXPECT_EQ(TIniFile(file).ReadString("Background", "Image", ""), path);
}

// On disk, through the system's file contents: a test of the platform layer.
#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/Errors.h"
#include "core/PathText.h"
#include "platform/SystemFileContents.h"
#include "support/FakeFileContents.h"
#include "support/TempDir.h"

class IniFile : public ::testing::Test {
protected:
    // Binary mode writes the "\r\n" and "\n" line endings exactly as given.
    void Write(const std::string& text) { std::ofstream(Utf8Path(file), std::ios::binary) << text; }
    TTempDir temp;
    std::string file = temp.File("Keldrami.ini");
};

TEST_F(IniFile, MissingFileReadsDefaultsAndTheFirstWriteCreatesIt)
{
    TIniFile ini(file, SystemFileContents());
    EXPECT_EQ(ini.ReadString("Background", "Image", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("Background", "Color", -1), -1);
    EXPECT_TRUE(ini.ReadBool("Common", "MonitoredItemDeleteActionProcessed", true));
    // Reading creates nothing, so no section exists yet.
    EXPECT_FALSE(ini.SectionExists("Common"));
    ini.WriteBool("Common", "TimeLimitSecondsChanged", true);
    EXPECT_TRUE(std::filesystem::exists(Utf8Path(file)));
    // A second instance reads from disk, proving the write reached the file.
    EXPECT_TRUE(TIniFile(file, SystemFileContents()).ReadBool("Common", "TimeLimitSecondsChanged", false));
}

TEST_F(IniFile, NamesMatchWithoutCaseAndValuesAreTrimmedAndUnquoted)
{
    // Mixes "\r\n" and "\n" endings and a blank line. It also has spaces around the name and
    // value, a quoted value, and a lower-case section name.
    Write("[Position]\r\n  Align = 2 \r\nImage=\"C:\\a b.png\"\r\n\r\n[common]\nShow5MinButton=0\n");
    TIniFile ini(file, SystemFileContents());
    EXPECT_EQ(ini.ReadInteger("POSITION", "align", 0), 2);
    EXPECT_EQ(ini.ReadString("position", "IMAGE", ""), "C:\\a b.png");
    EXPECT_FALSE(ini.ReadBool("Common", "show5minbutton", true));
    EXPECT_TRUE(ini.SectionExists("COMMON"));
    EXPECT_TRUE(ini.ValueExists("Common", "SHOW5MINBUTTON"));
}

TEST_F(IniFile, NumbersThatDoNotParseGiveTheDefault)
{
    // Values a to f are trailing junk, a `$` hex prefix, a `0x` hex prefix, a negative number, an
    // empty value, and a number beyond the int range.
    Write("[s]\r\na=12x\r\nb=$1F\r\nc=0x10\r\nd=-7\r\ne=\r\nf=99999999999\r\n");
    TIniFile ini(file, SystemFileContents());
    EXPECT_EQ(ini.ReadInteger("s", "a", 5), 5);
    EXPECT_EQ(ini.ReadInteger("s", "b", 5), 31);
    EXPECT_EQ(ini.ReadInteger("s", "c", 5), 16);
    EXPECT_EQ(ini.ReadInteger("s", "d", 5), -7);
    EXPECT_EQ(ini.ReadInteger("s", "e", 5), 5);
    // 99999999999 exceeds 2147483647, so the default comes back instead of a wrapped value.
    EXPECT_EQ(ini.ReadInteger("s", "f", 5), 5);
}

TEST_F(IniFile, WritesReplaceInPlaceAndDeletesRemove)
{
    TIniFile ini(file, SystemFileContents());
    ini.WriteInteger("Common", "TimeLimitSeconds", 3600);
    ini.WriteString("Applications", "C:\\Games\\x.exe", "C:\\Games\\x.exe");
    // A different-case name replaces the existing key in place. The key keeps its first spelling
    // and position, as ReadSectionKeys shows.
    ini.WriteInteger("common", "timelimitseconds", 7200);
    ini.WriteInteger("Common", "ExpirationAction", 1);
    EXPECT_EQ(ini.ReadInteger("Common", "TimeLimitSeconds", 0), 7200);
    EXPECT_EQ(ini.ReadSectionKeys("Common"), (std::vector<std::string>{"TimeLimitSeconds", "ExpirationAction"}));

    ini.DeleteKey("COMMON", "TimeLimitSeconds");
    EXPECT_FALSE(ini.ValueExists("Common", "TimeLimitSeconds"));
    EXPECT_EQ(ini.ReadInteger("Common", "ExpirationAction", -1), 1);

    ini.EraseSection("common");
    EXPECT_FALSE(ini.SectionExists("Common"));
    // EraseSection removes only "Common", and the "Applications" key still matches without case.
    EXPECT_EQ(ini.ReadString("Applications", "c:\\games\\X.EXE", ""), "C:\\Games\\x.exe");
}

TEST_F(IniFile, Utf8TextRoundTrips)
{
    const std::string path = "C:\\Users\\Zoë\\Pictures\\Fjällen 山.png";
    TIniFile(file, SystemFileContents()).WriteString("Background", "Image", path);
    EXPECT_EQ(TIniFile(file, SystemFileContents()).ReadString("Background", "Image", ""), path);
}

TEST_F(IniFile, AByteOrderMarkIsSkippedAndTheFirstSectionKept)
{
    // Starts with a UTF-8 byte order mark. Without skipping it, "[Position]" would not be read as
    // a section. The later write must keep that section and the one after it.
    Write("\xEF\xBB\xBF[Position]\r\nAlign=2\r\n[Background]\r\nColor=255\r\n");
    TIniFile ini(file, SystemFileContents());
    EXPECT_EQ(ini.ReadInteger("Position", "Align", 1), 2);
    ini.WriteInteger("Background", "Transparency", 30);
    EXPECT_EQ(TIniFile(file, SystemFileContents()).ReadInteger("Position", "Align", 1), 2);
    EXPECT_EQ(TIniFile(file, SystemFileContents()).ReadInteger("Background", "Color", 0), 255);
}

// Texts the file's own syntax would cut, trim, unquote or read as a section or comment.
TEST_F(IniFile, OddKeysAndValuesReadBackExactly)
{
    // Each text serves as both key and value. Includes "", "=", control bytes and texts that look
    // like sections, comments or line breaks.
    const std::string texts[] = {
        "example.com/search?q=1&b=2",
        "[Position]",
        ";not a comment",
        "line one\r\n[Position]\r\nAlign=2",
        "only\nnewline",
        "only\rreturn",
        "  padded  ",
        "\ttabbed\t",
        "\"quoted\"",
        "\"",
        "x=\"y\"",
        "ends with ]",
        "a|b",
        "|3D",
        "||",
        "%3D and %20 stay",
        "C:\\Program Files\\Game\\game.exe",
        "Zoë 山",
        "",
        "=",
        "\x01\x02",
    };
    TIniFile ini(file, SystemFileContents());
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Writing after each earlier key appends one more, so back() is this text when the names
        // round-trip exactly.
        ini.WriteString("WebSites", text, text);
        EXPECT_EQ(ini.ReadString("WebSites", text, "<default>"), text);
        EXPECT_EQ(TIniFile(file, SystemFileContents()).ReadSectionKeys("WebSites").back(), text);
        // No text may leak a Position section or an Align key into the file.
        EXPECT_EQ(ini.ReadInteger("Position", "Align", 1), 1);
        EXPECT_FALSE(ini.SectionExists("Position"));
    }
    // The count proves that each text stayed a distinct key and none merged or vanished.
    EXPECT_EQ(ini.ReadSectionKeys("WebSites").size(), std::size(texts));
}

TEST_F(IniFile, OddSectionNamesReadBackExactly)
{
    // Section names holding "]", padding, a line break, a pipe, and brackets.
    const std::string names[] = {"a]b", " padded ", "two\r\nlines", "a|b", "[x]"};
    TIniFile ini(file, SystemFileContents());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ini.WriteString(name, "key", "value");
        EXPECT_TRUE(TIniFile(file, SystemFileContents()).SectionExists(name));
        EXPECT_EQ(TIniFile(file, SystemFileContents()).ReadString(name, "key", ""), "value");
    }
}

TEST_F(IniFile, DeferredDeletionsOfAddressesWithQueriesKeepTheirNames)
{
    TIniFile ini(file, SystemFileContents());
    // Keys holding "?", "=" and brackets must read back through a fresh instance with their names
    // intact.
    ini.WriteString("WebSites", "example.com/watch?v=abc", "example.com/watch?v=abc");
    ini.WriteString("WebSites", "[games]", "[games]");
    EXPECT_EQ(TIniFile(file, SystemFileContents()).ReadSectionKeys("WebSites"),
              (std::vector<std::string>{"example.com/watch?v=abc", "[games]"}));
}

// Files written before names were escaped hold plain text, which must read exactly as it did.
TEST_F(IniFile, PlainFilesReadAsBefore)
{
    // Each case is one line written as given, then the key and value it must read back as.
    struct Case {
        std::string line, key, value;
    };
    const Case cases[] = {
        {"Image=C:\\Users\\me\\Pictures\\sky.png", "Image", "C:\\Users\\me\\Pictures\\sky.png"},
        {"example.com/a%20b=example.com/a%20b", "example.com/a%20b", "example.com/a%20b"},
        {"Key = \"C:\\a b.png\" ", "Key", "C:\\a b.png"},
        {"site.org/?x=1=site.org/?x=1", "site.org/?x", "1=site.org/?x=1"},
        {"pipe|x=a|b|", "pipe|x", "a|b|"},
        {"caret=^3D", "caret", "^3D"},
        {"Empty=", "Empty", ""},
    };
    // Binary writing keeps these "\r\n" endings.
    std::string text = "[S]\r\n";
    for (const Case& c : cases)
        text += c.line + "\r\n";
    Write(text);
    TIniFile ini(file, SystemFileContents());
    std::vector<std::string> keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ini.ReadString("S", c.key, "<default>"), c.value);
        keys.push_back(c.key);
    }
    // Keys are listed in file order, the same order as the cases.
    EXPECT_EQ(ini.ReadSectionKeys("S"), keys);
}

TEST_F(IniFile, AFolderInPlaceOfTheFileIsARefusedReadNotAMissingFile)
{
    // A folder with the file's name: reads fall back to defaults, but a write must throw EOSError
    // rather than treat the file as missing.
    std::filesystem::create_directory(Utf8Path(file));
    TIniFile ini(file, SystemFileContents());
    EXPECT_EQ(ini.ReadInteger("Position", "Align", 1), 1);
    EXPECT_THROW(ini.WriteInteger("Position", "Align", 2), EOSError);
    EXPECT_TRUE(std::filesystem::is_directory(Utf8Path(file)));
}

TEST(IniFileReadFailure, ReadsGiveDefaultsAndChangesAreRefusedWithoutTouchingTheFile)
{
    const std::string path = "C:\\Users\\me\\AppData\\Roaming\\Keldrami\\Keldrami.ini";
    const std::string content = "[Position]\r\nAlign=2\r\n[Common]\r\nTimeLimitSeconds=7200\r\n[WebSites]\r\nx.com=x.com\r\n";
    TFakeFileContents contents;
    // The fake holds the content but fails every read while FailReads is set.
    contents.Files[path] = content;
    contents.FailReads = true;
    TIniFile ini(path, contents);

    EXPECT_EQ(ini.ReadInteger("Position", "Align", 1), 1);
    EXPECT_FALSE(ini.SectionExists("Common"));
    // While reads fail, every query behaves as if the file were empty.
    EXPECT_TRUE(ini.ReadSectionKeys("WebSites").empty());

    const std::function<void()> changes[] = {
        [&] { ini.WriteInteger("Background", "Color", 255); },
        [&] { ini.WriteBool("Common", "TimeLimitSecondsChanged", true); },
        [&] { ini.DeleteKey("Common", "TimeLimitSeconds"); },
        [&] { ini.EraseSection("WebSites"); },
    };
    for (const auto& change : changes) {
        try {
            // Each change must throw rather than write over the file from an empty reading.
            change();
            ADD_FAILURE() << "a change of an unreadable file was not refused";
        } catch (const EOSError& error) {
            EXPECT_EQ(error.Code(), TFakeFileContents::SharingViolation);
        }
    }
    // The stored content is unchanged after all four refused changes.
    EXPECT_EQ(contents.Files[path], content);

    contents.FailReads = false;
    // Once reads succeed, the same instance sees the file, so the failed read was not kept as
    // empty content.
    EXPECT_EQ(ini.ReadInteger("Position", "Align", 1), 2);
    ini.WriteInteger("Background", "Color", 255);
    // The write after recovery kept the other sections.
    EXPECT_EQ(ini.ReadInteger("Common", "TimeLimitSeconds", 0), 7200);
    EXPECT_EQ(ini.ReadSectionKeys("WebSites"), std::vector<std::string>{"x.com"});
}

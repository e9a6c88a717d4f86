/*
 * Tests how StoredRelativePath pulls a relative path out of raw shortcut bytes. The helpers build
 * inputs as an eight-byte prefix followed by counted UTF-16LE strings. The tests expect the text
 * counted from the first UTF-16 `..\` mark to come back as UTF-8. They expect nothing back when
 * there is no mark, when the mark is in 8-bit text, or when the count overruns the data.
 */
#include "platform/AdvertisedShortcut.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes each UTF-16 code unit low byte first. A character outside the BMP is already two
// surrogate units in the u16string, so it becomes four bytes.
std::string Utf16Le(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A count of UTF-16 characters as the two bytes in front of a stored string.
std::string Count(unsigned count)
{
    // Keeps only the low 16 bits, low byte first; for example, Count(9) gives "\x09\x00" and
    // Count(0xFFFF) gives "\xFF\xFF".
    return std::string{static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
}

// Fixed bytes that put the counted strings at an offset in most cases. Only the "mark at the very
// start" case and the third-byte test leave them out.
const std::string Header = std::string("\x4c\0\0\0\x01\x14\x02\0", 8);

}  // namespace

TEST(AdvertisedShortcut, TheCountedTextFromTheFirstRelativeMarkIsThePath)
{
    const std::u16string relative = u"..\\..\\Program Files\\Game\\game.exe";
    // The first string has no `..\` and is skipped; the trailing "..\." string comes after the
    // wanted one, so only the first mark decides.
    const std::string bytes = Header + Count(9) + Utf16Le(u"C:\\x.exe\\") + Count(relative.size()) + Utf16Le(relative) +
                              Count(4) + Utf16Le(u"..\\.");
    EXPECT_EQ(StoredRelativePath(bytes), "..\\..\\Program Files\\Game\\game.exe");
}

TEST(AdvertisedShortcut, TextOutsideAsciiComesBackAsUtf8)
{
    const std::u16string relative = u"..\\..\\Spiele\\Z\u00fcrich \U0001F600.exe";
    // The emoji counts as two units in relative.size(), so the count covers both surrogates.
    const std::string bytes = Header + Count(relative.size()) + Utf16Le(relative);
    EXPECT_EQ(StoredRelativePath(bytes), "..\\..\\Spiele\\Z\xC3\xBCrich \xF0\x9F\x98\x80.exe");
}

TEST(AdvertisedShortcut, NothingWithoutAMarkOrWhenTheCountRunsPastTheEnd)
{
    const std::u16string relative = u"..\\..\\a.exe";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no relative path", Header + Count(8) + Utf16Le(u"C:\\a.exe")},
        {"the mark in 8-bit text", Header + Count(11) + "..\\..\\a.exe"},
        {"one byte short", Header + Count(relative.size()) + Utf16Le(relative).substr(0, 2 * relative.size() - 1)},
        {"a count beyond the file", Header + Count(0xFFFF) + Utf16Le(relative)},
        {"the mark at the very start", Utf16Le(u"..\\.\\a.exe")},
        {"empty file", ""},
    };
    // In order, each case lacks a mark, holds the mark as 8-bit text, has one byte fewer than
    // 2×count, claims 0xFFFF units, has no room for a count before the mark, or is empty.
    for (const auto& c : cases)
        EXPECT_EQ(StoredRelativePath(c.bytes), std::nullopt) << c.what;
}

TEST(AdvertisedShortcut, TheMarkIsSearchedFromTheThirdByte)
{
    // The count may stand in the first two bytes; a mark right behind it is found.
    const std::u16string relative = u"..\\.\\b.exe";
    // The count occupies bytes 0 and 1, so a mark found at byte 2 still has its count in front.
    EXPECT_EQ(StoredRelativePath(Count(relative.size()) + Utf16Le(relative)), "..\\.\\b.exe");
}

/*
 * Reads and writes a sectioned key=value text file through an IFileContents. Every read parses the
 * whole file into a list of sections with their entries, and every change parses it, edits that
 * list and writes all of it back. Load turns an unreadable file into no sections, while
 * LoadForChange raises EOSError, so a change never replaces a file that could not be read. Names
 * are looked up without regard to ASCII case and the first match wins. Store escapes whatever
 * Parse would misread and Parse unescapes it, so written text reads back unchanged.
 */
#include "core/IniFile.h"

#include <algorithm>
#include <iterator>

#include "core/AsciiText.h"
#include "core/Errors.h"

namespace {

// Names and values are written so that they read back exactly. A character that the file's own
// syntax would take for something else is written as '|' and two hexadecimal digits ("|3D" for
// '='): a line break or '|' anywhere, a blank or control character at either end (reading trims
// them), '=' in a key, '[' or ';' opening a key, ']' in a section name, and a '"' opening a value
// that also ends in one (reading unquotes it). Plain text is written as it is, and '|' cannot be
// part of a Windows file name, so files from before read as they did; a '|' not followed by two
// hexadecimal digits reads as itself.
enum class TIniField { Section, Key, Value };

constexpr char EscapeMark = '|';
// The UTF-8 byte-order mark. std::size counts the terminating zero as well, which is why Parse
// removes one byte less than the array holds.
constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// Every byte at or below the space counts. The cast to unsigned keeps UTF-8 bytes above 0x7F,
// which are negative as a signed char, from counting as trimmed.
bool TrimmedAway(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// Judges the character at i on its own, together with its position, and answers whether writing it
// plainly would change how Parse reads the field back. In a value that has a quote at each end,
// only the opening quote is escaped, because that already stops Parse from stripping the pair.
bool NeedsEscape(const std::string& text, size_t i, TIniField field)
{
    const char c = text[i];
    const bool first = i == 0, last = i + 1 == text.size();
    if (c == '\r' || c == '\n' || c == EscapeMark || ((first || last) && TrimmedAway(c)))
        return true;
    switch (field) {
    case TIniField::Section:
        return c == ']';
    case TIniField::Key:
        return c == '=' || (first && (c == '[' || c == ';'));
    case TIniField::Value:
        return first && c == '"' && text.size() >= 2 && text.back() == '"';
    }
    return false;
}

// Each escaped byte becomes three characters: the mark and two upper-case hex digits. For '='
// (0x3D) in a key, c >> 4 gives 3 and c & 0x0F gives 13, which makes "|3D".
std::string Escape(const std::string& text, TIniField field)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (NeedsEscape(text, i, field)) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            result += EscapeMark;
            result += hex[c >> 4];
            result += hex[c & 0x0F];
        } else {
            result += text[i];
        }
    }
    return result;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reverses Escape. A mark followed by two hex digits, in either case, becomes that byte and the
// scan skips both digits. Any other mark is kept as it is, including one in the last two
// characters.
std::string Unescape(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A high digit is looked for only when two characters follow the mark, so text[i + 2]
        // below is always in range.
        const int high = i + 2 < text.size() && text[i] == EscapeMark ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            result += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Returns the first item whose chosen string member matches name without regard to ASCII case, so
// a later duplicate is never found. The list is taken by reference so that the writers get
// iterators they can modify through.
template <typename List>
auto FindName(List& list, const std::string& name, std::string List::value_type::*field)
{
    return std::find_if(list.begin(), list.end(), [&](const auto& item) { return SameTextAscii(item.*field, name); });
}

// Decimal, or hexadecimal after "$" or "0x"; nothing else may follow.
bool ParseInteger(const std::string& text, int& value)
{
    std::string digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.erase(0, 1);
    }
    int base = 10;
    if (!digits.empty() && digits[0] == '$') {
        base = 16;
        digits.erase(0, 1);
    } else if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.erase(0, 2);
    }
    if (digits.empty())
        return false;
    long long result = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // The running result is held at or below 0xFFFFFFFF, so the long long never overflows. Hex
        // may use the full 32 bits: "$FFFFFFFF" is 4294967295 here and becomes -1 in the cast to
        // int.
        result = result * base + digit;
        if (result > 0xFFFFFFFFLL)
            return false;
    }
    // Decimal is held to the int range, with one more allowed on the negative side: "-2147483648"
    // passes and "2147483648" fails.
    if (base == 10 && result > (negative ? 2147483648LL : 2147483647LL))
        return false;
    value = static_cast<int>(negative ? -result : result);
    return true;
}

}  // namespace

std::vector<TIniFile::Section> TIniFile::Parse(std::string_view text)
{
    if (text.starts_with(Utf8ByteOrderMark))
        text.remove_prefix(std::size(Utf8ByteOrderMark) - 1);
    std::vector<Section> sections;
    while (!text.empty()) {
        // A line runs to the next '\n'; the last line needs none.
        const size_t end = text.find('\n');
        const std::string line = TrimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The check is made after trimming, so an indented ';' also starts a comment. This is why
        // Escape guards a key that begins with ';'.
        if (line.empty() || line[0] == ';')
            continue;
        // The section name is the text between '[' and the first ']', or the rest of the line when
        // there is no ']'. Anything after ']' is dropped. A repeated section header adds a second
        // section with the same name.
        if (line[0] == '[') {
            const size_t close = line.find(']');
            const std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            sections.push_back({Unescape(TrimBlanks(name)), {}});
            continue;
        }
        // Entries that come before the first section header are dropped.
        if (sections.empty())
            continue;
        // The key ends at the first '=', so an '=' in a value needs no escape but one in a key
        // does.
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string value = TrimBlanks(line.substr(eq + 1));
        // The quotes come off before unescaping, so an escaped opening quote ("|22") survives as a
        // quote.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        sections.back().entries.push_back({Unescape(TrimBlanks(line.substr(0, eq))), Unescape(value)});
    }
    return sections;
}

// Keeps only a pointer to contents, which must outlive this object. Nothing is read until the
// first call.
TIniFile::TIniFile(std::string fileName, IFileContents& contents) : FFileName(std::move(fileName)), FContents(&contents)
{
}

std::vector<TIniFile::Section> TIniFile::Load() const
{
    // Parses whatever content the read returned, whatever its state.
    return Parse(FContents->Read(FFileName).Content);
}

std::vector<TIniFile::Section> TIniFile::LoadForChange() const
{
    const TFileRead file = FContents->Read(FFileName);
    // Only the Failed state raises. Any other state parses its content.
    if (file.State == TFileRead::Failed)
        throw EOSError::FromLastError(file.ErrorCode, file.ErrorText);
    return Parse(file.Content);
}

// Rebuilds the whole text: each section's header, then its entries, with CRLF line ends and an
// empty line between sections. One Replace call then writes it. An empty list writes an empty
// text.
void TIniFile::Store(const std::vector<Section>& sections) const
{
    std::string text;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += '[' + Escape(sections[i].name, TIniField::Section) + "]\r\n";
        for (const Entry& e : sections[i].entries)
            text += Escape(e.key, TIniField::Key) + '=' + Escape(e.value, TIniField::Value) + "\r\n";
    }
    FContents->Replace(FFileName, text);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    // Each lookup loads and parses the whole file again.
    const std::vector<Section> sections = Load();
    const auto s = FindName(sections, section, &Section::name);
    if (s == sections.end())
        return def;
    const auto e = FindName(s->entries, key, &Entry::key);
    return e == s->entries.end() ? def : e->value;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const
{
    int value = def;
    // An empty, non-numeric or out-of-range value gives def.
    return ParseInteger(ReadString(section, key, ""), value) ? value : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    // Any nonzero integer reads as true. A value that is not an integer gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// The keys come back in file order, with duplicates included.
std::vector<std::string> TIniFile::ReadSectionKeys(const std::string& section) const
{
    std::vector<std::string> keys;
    const std::vector<Section> sections = Load();
    const auto s = FindName(sections, section, &Section::name);
    if (s != sections.end())
        for (const Entry& e : s->entries)
            keys.push_back(e.key);
    return keys;
}

bool TIniFile::SectionExists(const std::string& section) const
{
    const std::vector<Section> sections = Load();
    return FindName(sections, section, &Section::name) != sections.end();
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const
{
    const std::vector<Section> sections = Load();
    const auto s = FindName(sections, section, &Section::name);
    return s != sections.end() && FindName(s->entries, key, &Entry::key) != s->entries.end();
}

// A missing section is appended under the name as given, and a missing key goes at the end of its
// section. An existing key keeps its stored spelling and only its value changes. If the file
// cannot be read, LoadForChange raises before anything is written.
void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    std::vector<Section> sections = LoadForChange();
    auto s = FindName(sections, section, &Section::name);
    if (s == sections.end()) {
        sections.push_back({section, {}});
        // Taken again from end(), because push_back may have invalidated s.
        s = sections.end() - 1;
    }
    const auto e = FindName(s->entries, key, &Entry::key);
    if (e == s->entries.end())
        s->entries.push_back({key, value});
    else
        e->value = value;
    Store(sections);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    // "1" and "0", which ReadBool reads back through ReadInteger.
    WriteString(section, key, value ? "1" : "0");
}

// Only the first matching key is removed. Nothing is written when the section or the key is not
// found.
void TIniFile::DeleteKey(const std::string& section, const std::string& key)
{
    std::vector<Section> sections = LoadForChange();
    const auto s = FindName(sections, section, &Section::name);
    if (s == sections.end())
        return;
    const auto e = FindName(s->entries, key, &Entry::key);
    if (e == s->entries.end())
        return;
    s->entries.erase(e);
    Store(sections);
}

// Only the first section with a matching name is removed, together with its entries. Nothing is
// written when there is none.
void TIniFile::EraseSection(const std::string& section)
{
    std::vector<Section> sections = LoadForChange();
    const auto s = FindName(sections, section, &Section::name);
    if (s == sections.end())
        return;
    sections.erase(s);
    Store(sections);
}

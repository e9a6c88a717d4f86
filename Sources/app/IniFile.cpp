/*
 * Reads and writes an INI file without holding it in memory: each call parses the whole file with
 * Load, and each write edits the parsed sections and has Store rewrite the file in full. Lookups
 * go through FindName, so names match without regard to ASCII case. Comments, blank lines and
 * lines before the first section are not parsed, so any write drops them. A missing or unreadable
 * file parses as empty, so reads give their defaults.
 */
#include "app/IniFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/AsciiText.h"
#include "app/Errors.h"
#include "app/PathText.h"

namespace {

template <typename List>
auto FindName(List& list, const std::string& name, std::string List::value_type::*field)
{
    // Returns the first match, so of duplicate sections or keys only the first is read, changed or
    // removed.
    return std::find_if(list.begin(), list.end(), [&](const auto& item) { return SameTextAscii(item.*field, name); });
}

// Decimal, or hexadecimal after "$" or "0x"; nothing else may follow.
bool ParseInteger(const std::string& text, int& value)
{
    std::string digits = text;
    bool negative = false;
    // A sign comes before any prefix: "-$10" reads as -16, while "$-10" fails.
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
        result = result * base + digit;
        // Checked after each digit so long input stops before long long overflows; hex passes up
        // to FFFFFFFF, and the cast below turns "$FFFFFFFF" into -1.
        if (result > 0xFFFFFFFFLL)
            return false;
    }
    // Decimal stays within int's range: "-2147483648" passes, "2147483648" fails.
    if (base == 10 && result > (negative ? 2147483648LL : 2147483647LL))
        return false;
    value = static_cast<int>(negative ? -result : result);
    return true;
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::vector<TIniFile::Section> TIniFile::Load() const
{
    std::vector<Section> sections;
    std::ifstream in(Utf8Path(fileName_), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        line = TrimBlanks(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            // The name runs to the first ']', or to the line's end when there is none; text after
            // ']' is dropped.
            sections.push_back({TrimBlanks(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)), {}});
            continue;
        }
        // Entries before the first section header are skipped.
        if (sections.empty())
            continue;
        // Splits at the first '=', so a value may itself hold '='.
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string value = TrimBlanks(line.substr(eq + 1));
        // Only one pair that both opens and closes the value is removed; a lone quote stays.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        sections.back().entries.push_back({TrimBlanks(line.substr(0, eq)), value});
    }
    return sections;
}

void TIniFile::Store(const std::vector<Section>& sections) const
{
    std::ostringstream text;
    for (size_t i = 0; i < sections.size(); ++i) {
        // Sections are parted by a blank line, and every line ends in CR LF.
        if (i > 0)
            text << "\r\n";
        text << '[' << sections[i].name << "]\r\n";
        // Values go out as held and unquoted, so one with enclosing blanks or quotes reads back
        // without them.
        for (const Entry& e : sections[i].entries)
            text << e.key << '=' << e.value << "\r\n";
    }
    // Write beside the file and move it into place, so a failed write never leaves half a file.
    const std::filesystem::path target = Utf8Path(fileName_);
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.close();
        // Checked after close so that a failed flush counts too; the target is untouched until the
        // rename.
        if (!out)
            throw Exception("Unable to write \"" + fileName_ + "\"");
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error)
        throw Exception("Unable to write \"" + fileName_ + "\": " + error.message());
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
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
    // Missing text, non-numeric text such as "12abc", or a number out of range gives def.
    return ParseInteger(ReadString(section, key, ""), value) ? value : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    // Any non-zero integer is true; the text "true" is not an integer and gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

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

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    std::vector<Section> sections = Load();
    auto s = FindName(sections, section, &Section::name);
    if (s == sections.end()) {
        sections.push_back({section, {}});
        // push_back may move the elements, so s is taken afresh instead of reused.
        s = sections.end() - 1;
    }
    const auto e = FindName(s->entries, key, &Entry::key);
    // A new key goes after the section's last entry; an existing one keeps its place.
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
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key)
{
    std::vector<Section> sections = Load();
    const auto s = FindName(sections, section, &Section::name);
    // When nothing is found, the file is not rewritten.
    if (s == sections.end())
        return;
    const auto e = FindName(s->entries, key, &Entry::key);
    if (e == s->entries.end())
        return;
    s->entries.erase(e);
    Store(sections);
}

void TIniFile::EraseSection(const std::string& section)
{
    std::vector<Section> sections = Load();
    const auto s = FindName(sections, section, &Section::name);
    if (s == sections.end())
        return;
    sections.erase(s);
    Store(sections);
}

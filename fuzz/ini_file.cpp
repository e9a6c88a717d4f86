// The INI file: starting from a file of arbitrary bytes, a run of writes, deletions and reads never
// crashes or hangs, every name and value that the format can hold reads back as written, and a
// write of anything else (refused or not) leaves the other entries as they were.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "core/AsciiText.h"
#include "core/Errors.h"
#include "core/IniFile.h"
#include "platform/SystemFileContents.h"
#include "support/TempDir.h"

namespace {

const char* const Pieces[] = {"[", "]", "=", ";", "\r\n", "\n", "\r", " ", "\t", "\"", "Common", "common", "Key",
                              "KEY", "a", "1", "-2", "$1F", "\xEF\xBB\xBF", "\xC3\xA4", "\x01"};

bool Trimmed(const std::string& text)
{
    return TrimBlanks(text) == text;
}

bool WithoutLineBreaks(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos;
}

bool HoldableSection(const std::string& name)
{
    return !name.empty() && Trimmed(name) && WithoutLineBreaks(name) && name.find(']') == std::string::npos;
}

bool HoldableKey(const std::string& key)
{
    return !key.empty() && Trimmed(key) && WithoutLineBreaks(key) && key.find('=') == std::string::npos &&
           key[0] != '[' && key[0] != ';';
}

// A value in double quotes loses them when read, as with the system's own INI functions.
bool HoldableValue(const std::string& value)
{
    return Trimmed(value) && WithoutLineBreaks(value) && !(value.size() >= 2 && value.front() == '"' && value.back() == '"');
}

// Mostly a few names, so that writes meet the entries of earlier ones.
std::string Name(FuzzedDataProvider& input)
{
    static const char* const Names[] = {"Common", "common", "Key", "KEY", "a"};
    return input.ConsumeBool() ? Names[input.ConsumeIntegralInRange(0, 4)] : PieceText(input, Pieces, 3);
}

using TName = std::pair<std::string, std::string>;

// Names compare ignoring ASCII case and surrounding blanks.
TName Folded(const std::string& section, const std::string& key)
{
    return {LowerCaseAscii(TrimBlanks(section)), LowerCaseAscii(TrimBlanks(key))};
}

// Every entry of the sections that the few common names stand for, by folded names.
std::map<TName, std::string> Entries(const TIniFile& ini)
{
    std::map<TName, std::string> entries;
    for (const char* section : {"Common", "Key", "a"})
        for (const std::string& key : ini.ReadSectionKeys(section))
            entries.emplace(Folded(section, key), ini.ReadString(section, key, ""));
    return entries;
}

bool HasKey(const std::vector<std::string>& keys, const std::string& key)
{
    for (const std::string& k : keys)
        if (SameTextAscii(k, key))
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static TTempDir folder;
    const std::string fileName = folder.File("state.ini");
    FuzzedDataProvider input(data, size);
    {
        std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
        file << input.ConsumeRandomLengthString(512);
    }
    TIniFile ini(fileName, SystemFileContents());
    // What was written with names and values the file can hold: section and key folded, the
    // names as written and the value.
    std::map<TName, std::pair<TName, std::string>> written;

    const int steps = input.ConsumeIntegralInRange(1, 12);
    for (int step = 0; step < steps; ++step) {
        const int what = input.ConsumeIntegralInRange(0, 4);
        const std::string section = Name(input);
        const std::string key = Name(input);
        const std::map<TName, std::string> before = Entries(ini);
        if (what <= 1) {
            const std::string value = PieceText(input, Pieces, 4);
            if (HoldableSection(section) && HoldableKey(key) && HoldableValue(value)) {
                ini.WriteString(section, key, value);
                written[Folded(section, key)] = {{section, key}, value};
            } else {
                try {
                    ini.WriteString(section, key, value);
                } catch (const Exception&) {
                    // Refusing what the file cannot hold is sound; the other entries still count.
                }
                written.erase(Folded(section, key));
            }
        } else if (what == 2) {
            ini.DeleteKey(section, key);
            written.erase(Folded(section, key));
        } else if (what == 3) {
            ini.EraseSection(section);
            std::erase_if(written, [&](const auto& entry) { return entry.first.first == Folded(section, "").first; });
        } else {
            const std::vector<std::string> keys = ini.ReadSectionKeys(section);
            Check(keys.empty() || ini.SectionExists(section), "a section with keys exists: " + Escaped(section));
            for (const std::string& k : keys)
                Check(ini.ValueExists(section, k), "listed key " + Escaped(k) + " exists in " + Escaped(section));
            const std::string text = ini.ReadString(section, key, "");
            const int number = ini.ReadInteger(section, key, -7);
            if (!text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos)
                Check(number == std::stoi(text), "decimal " + Escaped(text) + " reads as its number");
        }
        if (what <= 3) {
            // Only the entry written or deleted, or the section erased, may have changed.
            const auto touched = [&](const TName& name) {
                return what == 3 ? name.first == Folded(section, "").first : name == Folded(section, key);
            };
            const std::map<TName, std::string> after = Entries(ini);
            for (const auto& [name, value] : before)
                Check(touched(name) || (after.count(name) && after.at(name) == value),
                      "[" + Escaped(name.first) + "] " + Escaped(name.second) + " keeps " + Escaped(value) +
                          " through a change of [" + Escaped(section) + "] " + Escaped(key));
            for (const auto& [name, value] : after)
                Check(touched(name) || before.count(name),
                      "[" + Escaped(name.first) + "] " + Escaped(name.second) + " appears through a change of [" +
                          Escaped(section) + "] " + Escaped(key));
        }
        for (const auto& [folded, entry] : written) {
            const auto& [names, value] = entry;
            Check(ini.ReadString(names.first, names.second, "\x01missing") == value &&
                      HasKey(ini.ReadSectionKeys(names.first), names.second),
                  "[" + Escaped(names.first) + "] " + Escaped(names.second) + " still reads as " + Escaped(value));
        }
    }
    return 0;
}

#pragma once
// A small INI file with the rules of the Windows private-profile functions: section and key
// names match without regard to ASCII case, names and values are trimmed, a value in double
// quotes loses them, and every write goes to the file at once. What the program writes reads
// back exactly: the few characters the syntax would misread are escaped. The file is UTF-8 text;
// a byte-order mark in front of it is skipped.
//
// A file that is there but cannot be read (another program holds it open without sharing, the
// user may not read it) reads as defaults, and every change of it raises EOSError instead of
// replacing it with what little was known: positions, colours and deferred changes survive.
#include <string>
#include <string_view>
#include <vector>

#include "core/FileContents.h"

class TIniFile {
public:
    // Reads and replaces the file through contents, the system's file calls or a test's stand-in.
    TIniFile(std::string fileName, IFileContents& contents);

    const std::string& FileName() const { return FFileName; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    std::vector<std::string> ReadSectionKeys(const std::string& section) const;
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void DeleteKey(const std::string& section, const std::string& key);
    void EraseSection(const std::string& section);

private:
    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    static std::vector<Section> Parse(std::string_view text);
    // What the file holds; nothing when it cannot be read.
    std::vector<Section> Load() const;
    // What the file holds before a change; raises EOSError when it cannot be read.
    std::vector<Section> LoadForChange() const;
    void Store(const std::vector<Section>& sections) const;

    std::string FFileName;
    IFileContents* FContents;
};

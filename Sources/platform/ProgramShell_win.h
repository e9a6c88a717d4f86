#pragma once
#include "platform/ProgramShell.h"

// The shell's special folders and shell link object, the version resource functions and the
// system's file search.
class TWin32ProgramShell : public IProgramShell {
public:
    std::string SpecialFolder(int csidl) override;
    std::string ShortcutTarget(const std::string& shortcut) override;
    std::optional<TVersionTexts> VersionTexts(const std::string& file) override;
    std::string SearchPathFile(const std::string& fileName) override;
};

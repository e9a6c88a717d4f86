#pragma once
#include "platform/ProgramShell.h"

// The shell's special folders and shell link object, and the version resource functions.
class TWin32ProgramShell : public IProgramShell {
public:
    std::string SpecialFolder(int csidl) override;
    std::string ShortcutTarget(const std::string& shortcut) override;
    std::optional<TVersionTexts> VersionTexts(const std::string& file) override;
};

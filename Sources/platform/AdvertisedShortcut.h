#pragma once
// An installer-advertised shortcut points into the installer's cache; the program it stands for
// is found through the relative path that the ".lnk" file also stores.
#include <optional>
#include <string>

// Shortcut targets inside the installer's cache contain this.
inline constexpr char InstallerCacheMark[] = "\\Installer\\{";

// The relative path stored in the bytes of a ".lnk" file, as UTF-8: the first UTF-16LE "..\."
// from byte offset 2 on, with the count of UTF-16 characters in the two bytes before it. Nothing
// when there is no such text or the count runs past the end of the file.
std::optional<std::string> StoredRelativePath(const std::string& shortcutBytes);

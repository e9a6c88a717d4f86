#pragma once
// Text rules that fold only the ASCII letters A-Z, like the file system's name comparison and
// the INI functions; every other byte of the UTF-8 text must match exactly.
#include <string>
#include <string_view>

char LowerAscii(char c);
std::string LowerCaseAscii(std::string text);
// Equal length and equal bytes after folding A-Z.
bool SameTextAscii(std::string_view a, std::string_view b);
// Without leading and trailing blanks and control characters (bytes up to ' ').
std::string TrimBlanks(std::string_view text);

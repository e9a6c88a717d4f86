#pragma once
// The rules for the text of an address: its scheme, and the address an address bar's text stands
// for.
#include <string>

// The text begins with "http://", "https://", "ftp://" or "ftps://" (case-sensitive).
bool HasUrlScheme(const std::string& text);

// The address that an address bar's text stands for: a text with a scheme as it is; a host and
// path as present-day browsers show them with "https://" in front; anything else (a search being
// typed, an empty bar) gives an empty text.
std::string AddressFromBarText(const std::string& text);

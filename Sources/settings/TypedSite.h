#pragma once
// The check of a web site address typed into the add wizard, before it is listed.
#include <cstddef>
#include <string>

inline constexpr char SiteControlCharacterText[] =
    "A web site address cannot contain control characters. Please enter the address again.";
inline constexpr char SiteBlankText[] =
    "A web site address cannot contain blanks. Please enter the address without them.";
inline constexpr char SiteTooLongText[] =
    "A web site address can have at most 253 characters before its first \"/\". Please enter a shorter address.";

// The longest host name the name system allows.
inline constexpr std::size_t MaxHostLength = 253;

// The message that refuses the address (already trimmed); empty when it can be listed.
std::string SiteRefusal(const std::string& address);

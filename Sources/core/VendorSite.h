#pragma once
// The vendor's web site, whose pages the program opens by path (/contact, /help, /download,
// /login). The host lives here and nowhere else.
#include <string>

inline constexpr char VendorHost[] = "https://keldrami.app";

inline std::string VendorPage(const std::string& path)
{
    return VendorHost + path;
}

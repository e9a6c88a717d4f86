#pragma once
// MD5 (RFC 1321), the stored form of the settings password: 32 upper-case hexadecimal digits.
// Linux takes the digest from OpenSSL, Windows from CNG; both give the same text.
#include <string>

std::string Md5Hex(const std::string& text);

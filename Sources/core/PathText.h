#pragma once
// Path texts. Paths are UTF-8; on Windows the delimiter is '\', and '/' is accepted where noted.
#include <filesystem>
#include <string>

#ifdef _WIN32
inline constexpr char PathDelim = '\\';
#else
inline constexpr char PathDelim = '/';
#endif

// The text with ch appended unless it already ends in ch; an empty text stays empty.
std::string IncludeTrailingDelimiter(const std::string& text, char ch);
// Drops one trailing '\' or '/', then the last delimiter and everything after it.
std::string ExtractParentFolder(const std::string& path);
// "C:" of "C:\x", "\\server\share" of a UNC path, else empty.
std::string ExtractFileDrive(const std::string& path);
// The folder part including its trailing delimiter.
std::string ExtractFilePath(const std::string& path);
// The file name without folder and extension.
std::string ExtractBaseName(const std::string& path);
// A std::filesystem path from UTF-8 text (a plain std::string would be read in the ANSI code page).
// Inline, so that only what uses them links the file-system library and the locale code it needs.
inline std::filesystem::path Utf8Path(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}


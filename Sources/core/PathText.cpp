/*
 * Splits path texts by string search alone, without touching the file system. '\' and '/' both
 * count as delimiters, and for the folder part and the base name the drive colon counts as well.
 */
#include "core/PathText.h"

namespace {

bool IsDelimiter(char c)
{
    return c == '\\' || c == '/';
}

size_t LastDelimiter(const std::string& text)
{
    // Because ':' counts, "C:x.txt" has the folder part "C:" and the base name "x".
    return text.find_last_of("\\/:");
}

}  // namespace

std::string IncludeTrailingDelimiter(const std::string& text, char ch)
{
    if (text.empty() || text.back() == ch)
        return text;
    return text + ch;
}

// For example, "C:\a\b\" first loses its trailing '\' to become "C:\a\b", then is cut at the last
// delimiter to give "C:\a". A text with no delimiter comes back unchanged.
std::string ExtractParentFolder(const std::string& path)
{
    std::string result = path;
    if (!result.empty() && IsDelimiter(result.back()))
        result.pop_back();
    const size_t last = result.find_last_of("\\/");
    if (last != std::string::npos)
        result.erase(last);
    return result;
}

std::string ExtractFileDrive(const std::string& path)
{
    if (path.size() >= 2 && path[1] == ':')
        return path.substr(0, 2);
    // For example, "\\server\share\x" gives "\\server\share". A path that ends within the share
    // name comes back whole, and so does "\\server" with no delimiter after it.
    if (path.size() >= 2 && IsDelimiter(path[0]) && IsDelimiter(path[1])) {
        // \\server\share: up to the delimiter after the share name.
        const size_t server = path.find_first_of("\\/", 2);
        if (server == std::string::npos)
            return path;
        const size_t share = path.find_first_of("\\/", server + 1);
        return path.substr(0, share);
    }
    return {};
}

std::string ExtractFilePath(const std::string& path)
{
    const size_t last = LastDelimiter(path);
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string ExtractBaseName(const std::string& path)
{
    const size_t last = LastDelimiter(path);
    std::string name = last == std::string::npos ? path : path.substr(last + 1);
    // Only the last dot starts the extension: "a.tar.gz" gives "a.tar", and ".ini" gives an empty
    // name.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

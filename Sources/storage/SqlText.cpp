#include "storage/SqlText.h"

#include "app/Errors.h"

std::string QuotedSql(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    for (const char c : text) {
        if (c == '\0') {
            // The engine reads a statement only up to its first NUL byte; char(0) keeps the byte.
            quoted += "' || char(0) || '";
            continue;
        }
        if (c == '\'')
            quoted += '\'';
        quoted += c;
    }
    quoted += '\'';
    return quoted;
}

std::string FormatSql(std::string_view format, std::initializer_list<std::string_view> args)
{
    std::string text;
    auto arg = args.begin();
    size_t start = 0;
    for (size_t at; (at = format.find("%s", start)) != std::string_view::npos; start = at + 2) {
        Require(arg != args.end(), "SqlText", "an argument for every placeholder");
        text.append(format, start, at - start);
        text.append(*arg++);
    }
    Require(arg == args.end(), "SqlText", "a placeholder for every argument");
    text.append(format, start);
    return text;
}

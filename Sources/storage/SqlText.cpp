#include "storage/SqlText.h"

#include "core/Errors.h"

std::string QuotedSql(std::string_view text)
{
    // The engine reads a statement only up to its first NUL byte: such a text goes as its bytes in
    // hex, read back as text, which keeps every byte in one expression however many NULs it holds.
    if (text.find('\0') != std::string_view::npos) {
        static const char Digits[] = "0123456789ABCDEF";
        std::string cast = "CAST(X'";
        cast.reserve(text.size() * 2 + 16);
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            cast += Digits[byte >> 4];
            cast += Digits[byte & 0x0F];
        }
        return cast + "' AS TEXT)";
    }
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    for (const char c : text) {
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

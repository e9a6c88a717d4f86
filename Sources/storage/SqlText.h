#pragma once
// Statement texts are built whole: the program never binds parameters, so every value goes into
// the text as a literal.
#include <initializer_list>
#include <string>
#include <string_view>

// An SQL string literal: enclosed in single quotes, each inner single quote doubled. A NUL byte
// cannot stand in a statement text, so a text holding one becomes its bytes as a hex literal cast
// to text (the databases are UTF-8): the same bytes, usable wherever a literal is.
std::string QuotedSql(std::string_view text);

// The format text with each "%s" replaced, in order, by the next argument as it stands. Any other
// '%' is kept, so a text may carry LIKE wildcards; the count of arguments must match.
std::string FormatSql(std::string_view format, std::initializer_list<std::string_view> args);

#include "core/DbDates.h"

#include <cstdio>
#include <vector>

#include "core/Errors.h"
#include "core/FormatSettings.h"

namespace {

std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string DateText(const TDateParts& p)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
    return text;
}

int ParseNumber(const std::string& text)
{
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::logic_error&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        throw Exception("'" + text + "' is not a valid integer value");
    return value;
}

}  // namespace

std::string FormatDbDateTime(TDateTime value)
{
    const TDateParts p = DecodeDateTime(value);
    const std::string& sep = UserFormatSettings().TimeSeparator;
    return DateText(p) + " " + TwoDigits(p.hour) + sep + TwoDigits(p.minute) + sep + TwoDigits(p.second);
}

std::string FormatDbDate(TDateTime value)
{
    return DateText(DecodeDateTime(value));
}

TDateTime ParseDbDate(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dash; (dash = text.find('-', start)) != std::string::npos; start = dash + 1)
        parts.push_back(text.substr(start, dash - start));
    parts.push_back(text.substr(start));
    Require(parts.size() == 3, "ZadoviZeroZirizudovarDefs", "a date text has three parts");
    return EncodeDate(ParseNumber(parts[0]), ParseNumber(parts[1]), ParseNumber(parts[2]));
}

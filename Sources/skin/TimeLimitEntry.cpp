/*
 * Checks a typed daily time limit. Split cuts the text at the user's time separator, ParseNumber
 * reads each field, and ParseTimeOfDay turns two or three of them into a time.
 * TimeLimitEntryProblem words what is wrong with that time, or passes it.
 */
#include "skin/TimeLimitEntry.h"

#include <vector>

namespace {

std::optional<int> ParseNumber(const std::string& field)
{
    size_t first = field.find_first_not_of(' ');
    size_t last = field.find_last_not_of(' ');
    // Only spaces are trimmed; a blank field or one longer than four characters fails, so value
    // never exceeds 9999.
    if (first == std::string::npos || last - first + 1 > 4)
        return std::nullopt;
    int value = 0;
    for (size_t i = first; i <= last; ++i) {
        if (field[i] < '0' || field[i] > '9')
            return std::nullopt;
        value = value * 10 + (field[i] - '0');
    }
    return value;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    // An empty separator yields the whole text as one field, which ParseTimeOfDay then refuses.
    for (size_t at; !separator.empty() && (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        fields.push_back(text.substr(start, at - start));
    fields.push_back(text.substr(start));
    return fields;
}

}  // namespace

std::optional<TDateTime> ParseTimeOfDay(const std::string& text, const TFormatSettings& formats)
{
    const std::vector<std::string> fields = Split(text, formats.TimeSeparator);
    // Seconds default to zero when only two fields come: with ':' as separator, " 9: 05" gives 9,
    // 5 and 0.
    if (fields.size() < 2 || fields.size() > 3)
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::optional<int> number = ParseNumber(fields[i]);
        if (!number)
            return std::nullopt;
        parts[i] = *number;
    }
    // Each part is bounded here, so EncodeTime is only given a real time of day.
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return EncodeTime(parts[0], parts[1], parts[2]);
}

std::optional<std::string> TimeLimitEntryProblem(const std::string& text, const TFormatSettings& formats)
{
    const std::optional<TDateTime> limit = ParseTimeOfDay(text, formats);
    if (!limit)
        return "'" + text + "' is not a valid time";
    // The text must parse first; only then is a time that encodes to zero refused as empty.
    if (*limit == 0)
        return std::string("Limit can't be empty");
    // Seconds count: 23:59:30 parses but lies beyond 23:59 and is refused.
    if (*limit > EncodeTime(23, 59, 0))
        return "Limit can't be greater than 23" + formats.TimeSeparator + "59";
    return std::nullopt;
}

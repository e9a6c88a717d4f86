/*
 * Writes the usage export. CsvField quotes a field when needed, HoursMinutes formats seconds,
 * UsageCsvText joins the header with a line for each day and item, and UsageCsvFileName builds the
 * suggested name from the usage days at the range's two ends.
 */
#include "main/UsageCsv.h"

#include <cstdio>

#include "core/DbDates.h"

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // Doubled inside the quotes, so a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

namespace {

// Spreadsheets read "hh:mm" as a time whatever the user's separator, so it is always a colon.
std::string HoursMinutes(std::int32_t seconds)
{
    char text[32];
    // Hours do not wrap at a day: 90000 s gives "25:00"; any seconds under a minute are dropped.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 3600, seconds / 60 % 60);
    return text;
}

}  // namespace

std::string UsageCsvText(const std::vector<TUsageDayTotal>& totals)
{
    std::string text = "\xEF\xBB\xBF" "Date,Name,Type,Seconds,Time\r\n";
    for (const TUsageDayTotal& total : totals)
        text += total.Date + ',' + CsvField(total.Caption) + ',' + CsvField(total.TypeName) + ',' +
                std::to_string(total.Seconds) + ',' + HoursMinutes(total.Seconds) + "\r\n";
    return text;
}

std::string UsageCsvFileName(const TUsageRange& range)
{
    const std::string first = FormatDbDate(UsageDayStart(range.From));
    const std::string last = FormatDbDate(UsageDayStart(range.To));
    return "Keldrami usage " + first + (first == last ? "" : " to " + last) + ".csv";
}

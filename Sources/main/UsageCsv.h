#pragma once
// The export's file: the usage per day and item as comma-separated values, in UTF-8 with a
// byte-order mark so a spreadsheet reads the names right, lines ended by CR LF.
#include <string>
#include <string_view>
#include <vector>

#include "main/UsageDays.h"

// A field as CSV writes it: in double quotes, with its own quotes doubled, when it holds a comma,
// a quote or a line break; as it is otherwise.
std::string CsvField(std::string_view text);

// "Date,Name,Type,Seconds,Time" and a line per day and item; Time is "hh:mm" of the whole minutes.
std::string UsageCsvText(const std::vector<TUsageDayTotal>& totals);

// The name the save dialog suggests: "Keldrami usage 2026-12-01 to 2026-12-05.csv", one date for
// a day.
std::string UsageCsvFileName(const TUsageRange& range);

#pragma once
// Date texts of both databases: "yyyy-mm-dd hh:nn:ss" and "yyyy-mm-dd", with the user's time
// separator in place of ':'. Text comparison of them orders by time.
#include <string>

#include "core/DateTime.h"

std::string FormatDbDateTime(TDateTime value);
std::string FormatDbDate(TDateTime value);
// Exactly three '-'-separated numbers (year, month, day); anything else is a programming error.
TDateTime ParseDbDate(const std::string& text);

#pragma once
// The user's regional separators, read once at load. Stored floating-point values always use
// ',' as their decimal separator (the storage format), whatever the user's settings.
#include <string>

struct TFormatSettings {
    std::string TimeSeparator = ":";
    char DecimalSeparator = '.';
};

// The user's settings; the Windows start-up fills them from the locale.
TFormatSettings& UserFormatSettings();
// The user's settings with ',' as decimal separator.
TFormatSettings StorageFormatSettings();

// General form, up to 15 significant digits, with the decimal separator of the settings given.
std::string FormatFloat(double value, const TFormatSettings& settings);

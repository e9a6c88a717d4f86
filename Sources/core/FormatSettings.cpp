#include "core/FormatSettings.h"

#include <algorithm>
#include <cstdio>

TFormatSettings& UserFormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

TFormatSettings StorageFormatSettings()
{
    TFormatSettings storage = UserFormatSettings();
    storage.DecimalSeparator = ',';
    return storage;
}

// printf's general form gives the text of std::to_chars with a precision without linking its
// tables; the program never changes the C locale, so printf's separator is always '.'.
std::string FormatFloat(double value, const TFormatSettings& settings)
{
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text(buffer, length > 0 && length < static_cast<int>(sizeof buffer) ? length : 0);
    std::replace(text.begin(), text.end(), '.', settings.DecimalSeparator);
    return text;
}

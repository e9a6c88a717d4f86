#include "core/FormatSettings.h"

#include <algorithm>
#include <array>
#include <charconv>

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

std::string FormatFloat(double value, const TFormatSettings& settings)
{
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, 15);
    std::string text(buffer.data(), ec == std::errc() ? end : buffer.data());
    std::replace(text.begin(), text.end(), '.', settings.DecimalSeparator);
    return text;
}

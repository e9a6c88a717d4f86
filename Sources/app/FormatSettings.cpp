/*
 * Shared user formats, and a copy that uses a comma as decimal separator.
 */
#include "app/FormatSettings.h"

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

#pragma once
// The data files of an earlier start in the program's data folder: the template databases of the
// program folder with the first run done and nothing listed, so that no first-run wizard comes.
// For whole-program tests and the footprint benchmark. Header-only.
#include <windows.h>

#include <string>

#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"

// moreSettings are further rows of the settings table, as SQL values: "('Key', 'value'), ...".
// False when a template could not be copied.
inline bool WriteEarlierStart(const std::wstring& distFolder, const std::wstring& dataFolder,
                              const std::string& moreSettings = "")
{
    for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite"}) {
        if (!CopyFileW((distFolder + name).c_str(), (dataFolder + name).c_str(), FALSE))
            return false;
    }
    TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite"))
        .ExecSQL("INSERT INTO settings VALUES('IsNotFirstRun', '1')" + (moreSettings.empty() ? "" : ", " + moreSettings));
    return true;
}

#pragma once
// Where the settings store keeps what it holds: its own database, the activity log that carries a
// copy of its lists, and the local state file with this computer's changes that wait for 04:00.
#include <string>

class TIniFile;

struct TStoreFiles {
    std::string SettingsDatabase;
    std::string ActivityDatabase;
    TIniFile& State;
};

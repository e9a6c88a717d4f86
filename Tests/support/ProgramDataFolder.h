#pragma once
// A program folder and a data folder of the test's own, with both databases made from the
// template schemas, for logic that reads the settings store and the activity log. Header-only.
#include <filesystem>
#include <string>

#include "core/DbDates.h"
#include "core/PathText.h"
#include "platform/ProgramPaths.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"
#include "support/FakeFileSystem.h"
#include "support/SchemaDatabase.h"
#include "support/TempDir.h"

class TProgramDataFolder {
public:
    TProgramDataFolder()
    {
        std::filesystem::create_directories(Temp.Path() / "program");
        InitializeProgramPaths(Fs, Temp.File("program") + PathDelim + "Keldrami.exe", Temp.File("appdata"));
        CreateSchemaDatabase(SettingsDatabaseFileName(), "settings");
        CreateSchemaDatabase(ActivityDatabaseFileName(), "actmondb");
    }

    static void Exec(const std::string& database, const std::string& sql) { TSQLiteDatabase(database).ExecSQL(sql); }

    // A listed application (type 1) or site (type 2) in both databases, as the store saves it.
    static void List(int itemType, const std::string& name, const std::string& caption, bool active = true)
    {
        const std::string table = itemType == 1 ? "applications_list" : "websites_list";
        for (const std::string& database : {SettingsDatabaseFileName(), ActivityDatabaseFileName()})
            Exec(database, "INSERT INTO " + table + " VALUES(" + QuotedSql(name) + ", " + QuotedSql(caption) + ", " +
                               (active ? "1" : "0") + ")");
    }
    // One activity row of a listed application, written at the time given.
    static void ApplicationRow(TDateTime at, const std::string& name, int seconds)
    {
        Exec(ActivityDatabaseFileName(), "INSERT INTO applications VALUES(" + QuotedSql(FormatDbDateTime(at)) + ", " +
                                             QuotedSql(name) + ", '', 'Desktop Application', " +
                                             std::to_string(seconds) + ", 1)");
    }

    TTempDir Temp;
    TFakeFileSystem Fs;
};

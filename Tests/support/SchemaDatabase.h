#pragma once
// Test databases made from the same schema files as the shipped templates.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

// The schema file Sources/storage/<name>.sql, found from this header's own location.
inline std::string SchemaText(const std::string& name)
{
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Sources" / "storage" / (name + ".sql");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("schema file not found: " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the database file with the tables of the named template ("settings" or "actmondb").
inline void CreateSchemaDatabase(const std::string& databaseFile, const std::string& name)
{
    sqlite3* database = nullptr;
    const int opened = sqlite3_open(databaseFile.c_str(), &database);
    char* error = nullptr;
    const int executed = opened == SQLITE_OK ? sqlite3_exec(database, SchemaText(name).c_str(), nullptr, nullptr, &error) : opened;
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(database);
    if (executed != SQLITE_OK)
        throw std::runtime_error("cannot create " + databaseFile + ": " + message);
}

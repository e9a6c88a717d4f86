#pragma once
// Tells a damaged database file from one that is merely busy, before the program relies on it.
#include <string>
#include <vector>

enum class TDatabaseCondition {
    Sound,
    // Locked by another connection, or not readable just now: a later attempt may succeed.
    Unavailable,
    // Not a database, malformed, or without the tables the program uses (an empty file among them).
    Damaged,
};

// Opens the existing file (never creating it) and reads its schema.
TDatabaseCondition CheckDatabase(const std::string& fileName, const std::vector<std::string>& requiredTables);

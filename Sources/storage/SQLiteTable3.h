#pragma once
// The one door to SQLite: a connection that runs a single statement or query, and a result read
// whole into memory so that no engine resource outlives GetTable. Text is UTF-8 throughout.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Errors.h"

struct sqlite3;

class ESQLiteException : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "ESQLiteException"; }
};

// Equal to SQLite's storage-class codes, so an undeclared column takes its first value's class as is.
enum class TColumnKind : int { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 };

using TSQLiteBlob = std::vector<std::uint8_t>;
// An empty slot (std::monostate) is a NULL value, or a blob of zero bytes.
using TSQLiteCell = std::variant<std::monostate, std::int64_t, double, std::string, TSQLiteBlob>;

class TSQLiteTable {
public:
    TSQLiteTable(const TSQLiteTable&) = delete;
    TSQLiteTable& operator=(const TSQLiteTable&) = delete;

    int RowCount() const { return FRowCount; }
    // Zero for an empty result: the columns are only learnt from the first row.
    int ColumnCount() const { return FColumnCount; }
    bool Eof() const { return FCursor >= FRowCount; }
    bool MoveFirst();
    bool Next();

    // Upper-cased column names (ASCII letters only, so UTF-8 names stay intact).
    const std::vector<std::string>& ColumnNames() const { return FColumnNames; }
    TColumnKind ColumnKind(int index) const;
    int ColumnIndex(std::string_view name) const;

    std::string AsText(int index) const;
    std::string AsText(std::string_view name) const;
    std::int64_t AsInt64(int index) const;
    std::int64_t AsInt64(std::string_view name) const;

private:
    friend class TSQLiteDatabase;
    TSQLiteTable() = default;
    const TSQLiteCell& CellAtCursor(int index) const;

    std::vector<TSQLiteCell> FCells;  // row-major, RowCount x ColumnCount
    int FRowCount = 0;
    int FColumnCount = 0;
    std::vector<std::string> FColumnNames;
    std::vector<TColumnKind> FColumnKinds;
    int FCursor = 0;
};

// How long a statement waits for another process's lock (a backup, a virus scanner) before it
// fails: long enough for a short lock, short enough that the window does not seem to hang.
inline constexpr int BusyTimeoutMilliseconds = 5000;

class TSQLiteDatabase {
public:
    // Opens the existing file named in UTF-8; a missing one raises ESQLiteException.
    explicit TSQLiteDatabase(const std::string& fileName, int busyTimeoutMilliseconds = BusyTimeoutMilliseconds);
    ~TSQLiteDatabase();
    TSQLiteDatabase(const TSQLiteDatabase&) = delete;
    TSQLiteDatabase& operator=(const TSQLiteDatabase&) = delete;

    // Runs the first statement of the text; it must return no rows.
    void ExecSQL(const std::string& sql);
    // Runs the first statement of the text and reads every row it returns.
    std::unique_ptr<TSQLiteTable> GetTable(const std::string& sql);

private:
    sqlite3* FDB = nullptr;
};

std::string ResultCodeText(int code);

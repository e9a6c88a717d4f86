/*
 * Wraps the SQLite C API behind two classes. TSQLiteDatabase prepares a single statement through
 * Prepare and steps it. For GetTable it copies every row into a TSQLiteTable, learning the column
 * names and kinds from the first row, and the statement is finalised before GetTable returns.
 * TSQLiteTable then walks its rows with a cursor and converts each stored cell by its column's
 * kind. Engine failures become ESQLiteException, carrying the result code, its text, the SQL and
 * the engine's message.
 */
#include "storage/SQLiteTable3.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/FormatSettings.h"

namespace {

// Deleter for TStatement, so the statement is finalised whenever the pointer goes, including
// during unwinding.
struct TFinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// Finalises on every path, so a raised error never leaves the connection unable to close.
using TStatement = std::unique_ptr<sqlite3_stmt, TFinalizeStatement>;

[[noreturn]] void RaiseError(sqlite3* db, const std::string& message, const std::string& sql)
{
    // Reads the connection's latest error; when there is no code or no message, only the caller's
    // text is raised.
    const int code = sqlite3_errcode(db);
    const char* engineMessage = sqlite3_errmsg(db);
    if (code != SQLITE_OK && engineMessage != nullptr && *engineMessage != '\0')
        throw ESQLiteException(message + ".\rError [" + std::to_string(code) + "]: " + ResultCodeText(code) +
                               ".\r\"" + sql + "\": " + engineMessage);
    throw ESQLiteException(message);
}

// Only the first statement of the text runs; the rest is ignored.
TStatement Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    // A length of -1 reads the SQL up to its terminating null.
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    // Wrapped before rc is checked, so a handle returned on failure is still finalised.
    TStatement statement(raw);
    if (rc != SQLITE_OK)
        RaiseError(db, "Error executing SQL", sql);
    if (!statement)  // empty or comment-only text
        RaiseError(db, "Could not prepare SQL statement", sql);
    return statement;
}

// ASCII only: a locale-aware upper case would mangle UTF-8 names.
std::string UpperAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// Declared types are compared case-sensitively, so "integer" is text.
TColumnKind KindOfColumn(sqlite3_stmt* statement, int column)
{
    const char* declared = sqlite3_column_decltype(statement, column);
    // Expression columns have no declared type, so the value's storage class is used instead,
    // which the enum matches number for number.
    if (declared == nullptr)
        return static_cast<TColumnKind>(sqlite3_column_type(statement, column));
    const std::string_view type(declared);
    if (type == "INTEGER" || type == "BOOLEAN")
        return TColumnKind::Integer;
    if (type == "NUMERIC" || type == "FLOAT" || type == "DOUBLE" || type == "REAL")
        return TColumnKind::Float;
    if (type == "BLOB")
        return TColumnKind::Blob;
    // Any other declared type, including VARCHAR or a lower-case name, reads as text.
    return TColumnKind::Text;
}

TSQLiteCell ReadCell(sqlite3_stmt* statement, int column, TColumnKind kind)
{
    // A NULL value stays an empty cell, whatever the column's kind.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return {};
    switch (kind) {
    case TColumnKind::Integer:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case TColumnKind::Float:
        return sqlite3_column_double(statement, column);
    case TColumnKind::Blob: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        // SQLite gives no pointer for a zero-byte blob, so that blob also becomes an empty cell.
        if (bytes == nullptr || size == 0)
            return {};
        return TSQLiteBlob(bytes, bytes + size);
    }
    // Text and the null kind both read the value as text; for the null kind this keeps a number in
    // the engine's text form for NumberTextToInt64.
    case TColumnKind::Text:
    case TColumnKind::Null:
        break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(size));
}

std::int64_t TruncateToInt64(double value)
{
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // The negated test also catches NaN, which fails both comparisons. Example: 1e19 raises, and
    // -2.7 truncates to -2.
    if (!(value >= -limit && value < limit))
        throw ESQLiteException("Value out of range for a 64-bit integer");
    return static_cast<std::int64_t>(std::trunc(value));
}

// Text of a column of the null kind, as the engine wrote the number.
std::int64_t NumberTextToInt64(const std::string& text)
{
    if (text.empty())
        return 0;
    const char* first = text.data();
    const char* last = first + text.size();
    std::int64_t whole = 0;
    // The whole text is tried as an integer first; "4.7" stops at the dot, so it falls to the
    // double parse and truncates to 4, while "abc" raises.
    if (const auto [end, ec] = std::from_chars(first, last, whole); ec == std::errc() && end == last)
        return whole;
    double value = 0;
    if (const auto [end, ec] = std::from_chars(first, last, value); ec == std::errc() && end == last)
        return TruncateToInt64(value);
    throw ESQLiteException("Not an integer or numeric field");
}

}  // namespace

bool TSQLiteTable::MoveFirst()
{
    // An empty result leaves the cursor where it is and answers false.
    if (FRowCount <= 0)
        return false;
    FCursor = 0;
    return true;
}

bool TSQLiteTable::Next()
{
    if (Eof())
        return false;
    // Moving off the last row still answers true, and Eof is then what ends the walk. With two
    // rows, Next from row 1 returns true and Eof then holds.
    ++FCursor;
    return true;
}

TColumnKind TSQLiteTable::ColumnKind(int index) const
{
    Require(index >= 0 && index < FColumnCount, "SQLiteTable3", "column index within the result");
    return FColumnKinds[static_cast<size_t>(index)];
}

int TSQLiteTable::ColumnIndex(std::string_view name) const
{
    // An empty result learnt no columns, so every name lookup fails on it.
    if (FColumnNames.empty())
        throw ESQLiteException("Field " + std::string(name) + " Not found. Empty dataset");
    // Names were stored upper-cased, so the lookup ignores ASCII case; with duplicate names the
    // first column wins.
    const auto found = std::find(FColumnNames.begin(), FColumnNames.end(), UpperAscii(name));
    if (found == FColumnNames.end())
        throw ESQLiteException("Field not found in dataset: " + std::string(name));
    return static_cast<int>(found - FColumnNames.begin());
}

const TSQLiteCell& TSQLiteTable::CellAtCursor(int index) const
{
    if (Eof())
        throw ESQLiteException("Table is at End of File");
    Require(index >= 0 && index < FColumnCount, "SQLiteTable3", "column index within the result");
    // Row-major offset: cursor 2, three columns and index 1 give cell 7.
    return FCells[static_cast<size_t>(FCursor) * static_cast<size_t>(FColumnCount) + static_cast<size_t>(index)];
}

std::string TSQLiteTable::AsText(int index) const
{
    const TSQLiteCell& cell = CellAtCursor(index);
    switch (FColumnKinds[static_cast<size_t>(index)]) {
    case TColumnKind::Integer:
        // Goes through AsInt64, so a NULL integer reads as "0".
        return std::to_string(AsInt64(index));
    case TColumnKind::Float: {
        const double* value = std::get_if<double>(&cell);
        // A NULL float is formatted as 0 in the user's number format.
        return FormatFloat(value != nullptr ? *value : 0.0, UserFormatSettings());
    }
    case TColumnKind::Text: {
        const std::string* text = std::get_if<std::string>(&cell);
        return text != nullptr ? *text : std::string();
    }
    case TColumnKind::Blob: {
        const TSQLiteBlob* blob = std::get_if<TSQLiteBlob>(&cell);
        return blob != nullptr ? std::string(blob->begin(), blob->end()) : std::string();
    }
    case TColumnKind::Null:
        break;
    }
    return {};
}

std::string TSQLiteTable::AsText(std::string_view name) const
{
    return AsText(ColumnIndex(name));
}

std::int64_t TSQLiteTable::AsInt64(int index) const
{
    const TSQLiteCell& cell = CellAtCursor(index);
    // NULL reads as zero for every kind, text and blob columns included.
    if (std::holds_alternative<std::monostate>(cell))
        return 0;
    switch (FColumnKinds[static_cast<size_t>(index)]) {
    case TColumnKind::Integer:
        return std::get<std::int64_t>(cell);
    case TColumnKind::Float:
        return TruncateToInt64(std::get<double>(cell));
    case TColumnKind::Null:
        // A column of the null kind holds text, which is parsed as a number.
        return NumberTextToInt64(std::get<std::string>(cell));
    case TColumnKind::Text:
    case TColumnKind::Blob:
        break;
    }
    throw ESQLiteException("Not an integer or numeric field");
}

std::int64_t TSQLiteTable::AsInt64(std::string_view name) const
{
    return AsInt64(ColumnIndex(name));
}

TSQLiteDatabase::TSQLiteDatabase(const std::string& fileName, int busyTimeoutMilliseconds)
{
    sqlite3* db = nullptr;
    // The name is UTF-8 on every platform, so no code-page conversion here. A missing file is an
    // error, not a new empty database: the data files only ever come from the templates.
    const int rc = sqlite3_open_v2(fileName.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        FDB = db;
        // Set on the open connection, so every later statement waits up to this long for a lock.
        sqlite3_busy_timeout(FDB, busyTimeoutMilliseconds);
        return;
    }
    // SQLite leaves the handle null only when it could not allocate one, so there is no message to
    // read.
    if (db == nullptr)
        throw ESQLiteException("Failed to open database \"" + fileName + "\" : unknown error");
    // The message is taken before closing, because closing frees the handle it lives in.
    const std::string message = "Failed to open database \"" + fileName + "\" : " + sqlite3_errmsg(db);
    sqlite3_close(db);
    throw ESQLiteException(message);
}

TSQLiteDatabase::~TSQLiteDatabase()
{
    sqlite3_close(FDB);
}

void TSQLiteDatabase::ExecSQL(const std::string& sql)
{
    const TStatement statement = Prepare(FDB, sql);
    // Any result but SQLITE_DONE is an error, including a statement that returns a row.
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        // Reset before raising; the deleter still finalises the statement as the exception leaves.
        sqlite3_reset(statement.get());
        RaiseError(FDB, "Error executing SQL statement", sql);
    }
}

std::unique_ptr<TSQLiteTable> TSQLiteDatabase::GetTable(const std::string& sql)
{
    const TStatement statement = Prepare(FDB, sql);
    // Built with new because TSQLiteTable's constructor is private and only this friend class may
    // call it.
    std::unique_ptr<TSQLiteTable> table(new TSQLiteTable);
    for (int rc = sqlite3_step(statement.get()); rc != SQLITE_DONE; rc = sqlite3_step(statement.get())) {
        // A lock held past the busy timeout shows up here, as the text callers have always seen.
        if (rc == SQLITE_BUSY)
            throw ESQLiteException("Could not prepare SQL statement");
        if (rc != SQLITE_ROW) {
            sqlite3_reset(statement.get());
            RaiseError(FDB, "Could not retrieve data", sql);
        }
        // Columns are set up on the first row only, so a result with no rows keeps zero columns
        // and no names.
        if (table->FRowCount == 0) {
            // Kinds come from the first row only: an undeclared column keeps its first value's class.
            table->FColumnCount = sqlite3_column_count(statement.get());
            for (int k = 0; k < table->FColumnCount; ++k) {
                const char* name = sqlite3_column_name(statement.get(), k);
                table->FColumnNames.push_back(UpperAscii(name != nullptr ? name : ""));
                table->FColumnKinds.push_back(KindOfColumn(statement.get(), k));
            }
        }
        ++table->FRowCount;
        // Each row appends ColumnCount cells, which keeps FCells row-major for CellAtCursor.
        for (int k = 0; k < table->FColumnCount; ++k)
            table->FCells.push_back(ReadCell(statement.get(), k, table->FColumnKinds[static_cast<size_t>(k)]));
    }
    // The cursor starts on the first row, or already at Eof when nothing came back.
    table->FCursor = 0;
    return table;
}

std::string ResultCodeText(int code)
{
    static constexpr std::array<const char*, 27> texts = {
        "Successful result",
        "SQL error or missing database",
        "An internal logic error in SQLite",
        "Access permission denied",
        "Callback routine requested an abort",
        "The database file is locked",
        "A table in the database is locked",
        "A malloc() failed",
        "Attempt to write a readonly database",
        "Operation terminated by sqlite3_interrupt()",
        "Some kind of disk I/O error occurred",
        "The database disk image is malformed",
        "(Internal Only) Table or record not found",
        "Insertion failed because database is full",
        "Unable to open the database file",
        "Database lock protocol error",
        "Database is empty",
        "The database schema changed",
        "Too much data for one row of a table",
        "Abort due to contraint violation",
        "Data type mismatch",
        "Library used incorrectly",
        "Uses OS features not supported on host",
        "Authorization denied",
        "Auxiliary database format error",
        "2nd parameter to sqlite3_bind out of range",
        "File opened that is not a database file",
    };
    // The table lists the codes in order from 0, so a code is its own index; extended codes and
    // any others outside it fall through.
    if (code >= 0 && code < static_cast<int>(texts.size()))
        return texts[static_cast<size_t>(code)];
    if (code == SQLITE_ROW)
        return "sqlite3_step() has another row ready";
    if (code == SQLITE_DONE)
        return "sqlite3_step() has finished executing";
    return "Unknown SQLite Error Code \"" + std::to_string(code) + "\"";
}

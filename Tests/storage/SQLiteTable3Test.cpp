/*
 * Exercises the SQLite layer. TSQLiteDatabase opens an existing file and runs statements through
 * ExecSQL or GetTable. TSQLiteTable holds the result rows behind a cursor moved by MoveFirst and
 * Next. Column names come back upper-cased and are found without regard to case. Each column's
 * kind follows its declared type, or the first row's value for a bare expression, and AsText and
 * AsInt64 convert by that kind. A failure raises ESQLiteException, whose message joins a fixed
 * text, the result code, its name from ResultCodeText, the SQL and the engine's message. Each test
 * starts from an empty file in a temporary directory.
 */
#include "storage/SQLiteTable3.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/FormatSettings.h"
#include "support/TempDir.h"

namespace {

// The message of the ESQLiteException that the action raises; a failure when it raises none.
std::string SQLiteError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ESQLiteException& e) {
        return e.what();
    }
    // The empty result also makes the caller's comparison fail, next to this failure.
    ADD_FAILURE() << "no ESQLiteException raised";
    return {};
}

std::string EngineError(const std::string& message, int code, const std::string& sql, const std::string& engine)
{
    // Parts are joined by carriage returns. For example, message "Error executing SQL", code 1,
    // SQL "SELEC 1" and the engine's syntax error give "Error executing SQL.\rError [1]: SQL error
    // or missing database.\r\"SELEC 1\": near \"SELEC\": syntax error".
    return message + ".\rError [" + std::to_string(code) + "]: " + ResultCodeText(code) + ".\r\"" + sql + "\": " + engine;
}

// The exact text AsInt64 raises for a text or blob value.
const char* const notNumeric = "Not an integer or numeric field";

// An empty file, which SQLite takes for a database without tables.
void CreateEmptyFile(const std::string& path)
{
    // The temporary stream is created and closed within this one statement, and trunc leaves zero
    // bytes even if the file already existed.
    std::ofstream(TTempDir::FromUtf8(path), std::ios::binary | std::ios::trunc);
}

// One connection per statement, the way the program uses the layer.
class SQLiteTable3 : public ::testing::Test {
protected:
    // The file must exist before any connection, since opening never creates one (see
    // OpenNeverCreatesAMissingFile).
    void SetUp() override { CreateEmptyFile(FFile); }
    void Exec(const std::string& sql) { TSQLiteDatabase(FFile).ExecSQL(sql); }
    // The connection is a temporary destroyed at the end of this statement, and the tests then
    // read the returned table without it.
    std::unique_ptr<TSQLiteTable> Query(const std::string& sql) { return TSQLiteDatabase(FFile).GetTable(sql); }

    TTempDir FTemp;
    // FFile is initialised after FTemp only because it is declared after it; swapping the two
    // members would call File on an unbuilt directory.
    const std::string FFile = FTemp.File("test.sqlite");
};

}  // namespace

TEST_F(SQLiteTable3, EmptyResultHasNoRowsColumnsOrCursor)
{
    Exec("CREATE TABLE t (id INTEGER)");
    const auto table = Query("SELECT id FROM t");
    EXPECT_EQ(table->RowCount(), 0);
    // With no rows even the declared column is not counted, so column lookup fails with the
    // empty-dataset text rather than the not-found one.
    EXPECT_EQ(table->ColumnCount(), 0);
    EXPECT_TRUE(table->Eof());
    EXPECT_FALSE(table->MoveFirst());
    EXPECT_FALSE(table->Next());
    EXPECT_EQ(SQLiteError([&] { table->ColumnIndex("id"); }), "Field id Not found. Empty dataset");
    EXPECT_EQ(SQLiteError([&] { table->AsText(0); }), "Table is at End of File");
}

TEST_F(SQLiteTable3, WalksRowsAndFindsColumnsInAnyCase)
{
    Exec("CREATE TABLE items (Id INTEGER, Caption TEXT)");
    Exec("INSERT INTO items VALUES (2, 'two'), (1, 'one'), (3, 'three')");
    const auto table = Query("SELECT Id, Caption AS Title FROM items ORDER BY Id");
    EXPECT_EQ(table->RowCount(), 3);
    // Names are those of the result, so the alias TITLE is used rather than the table's Caption,
    // and both are upper-cased.
    EXPECT_EQ(table->ColumnNames(), (std::vector<std::string>{"ID", "TITLE"}));
    for (const char* name : {"title", "TITLE", "tItLe"})
        EXPECT_EQ(table->ColumnIndex(name), 1) << name;
    // The table's own column name is unknown once aliased.
    EXPECT_EQ(SQLiteError([&] { table->ColumnIndex("Caption"); }), "Field not found in dataset: Caption");

    std::vector<std::pair<std::int64_t, std::string>> rows;
    for (table->MoveFirst(); !table->Eof(); table->Next())
        rows.emplace_back(table->AsInt64("id"), table->AsText("Title"));
    EXPECT_EQ(rows, (std::vector<std::pair<std::int64_t, std::string>>{{1, "one"}, {2, "two"}, {3, "three"}}));

    // Next at the end returns false and keeps the cursor at the end, where every read raises until
    // MoveFirst rewinds.
    EXPECT_FALSE(table->Next());
    EXPECT_EQ(SQLiteError([&] { table->AsText("title"); }), "Table is at End of File");
    EXPECT_EQ(SQLiteError([&] { table->AsInt64(0); }), "Table is at End of File");
    ASSERT_TRUE(table->MoveFirst());
    EXPECT_EQ(table->AsText(1), "one");
}

TEST_F(SQLiteTable3, ExecSQLRunsOnlyTheFirstStatementOfTheText)
{
    Exec("CREATE TABLE t (id INTEGER)");
    // Only the first INSERT runs and the rest of the text is ignored without an error, so one row
    // exists.
    Exec("INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)");
    EXPECT_EQ(Query("SELECT id FROM t")->RowCount(), 1);
}

TEST_F(SQLiteTable3, DeclaredTypeDecidesTheKindCaseSensitively)
{
    struct Case {
        const char* declared;  // nullptr: a bare expression without a declared type
        const char* value;
        TColumnKind kind;
        std::string text;
        std::optional<std::int64_t> number;  // nullopt: AsInt64 refuses the kind
    };
    // Floats are truncated toward zero by AsInt64: 2.5 gives 2, -2.75 gives -2 and -0.5 gives 0.
    // The text of a float keeps 15 significant digits, so 0.1 + 0.2 reads "0.3" and
    // 12345678901234567.0 reads "1.23456789012346e+16", while its number is the stored double,
    // 12345678901234568. Declared names other than the exact upper-case ones give Text, and blobs
    // return their raw bytes, including zero bytes.
    const Case cases[] = {
        {"INTEGER", "42", TColumnKind::Integer, "42", 42},
        {"BOOLEAN", "1", TColumnKind::Integer, "1", 1},
        {"NUMERIC", "2.5", TColumnKind::Float, "2.5", 2},
        {"FLOAT", "-2.75", TColumnKind::Float, "-2.75", -2},
        {"DOUBLE", "0.1 + 0.2", TColumnKind::Float, "0.3", 0},
        {"REAL", "12345678901234567.0", TColumnKind::Float, "1.23456789012346e+16", 12345678901234568},
        {"BLOB", "x'41420043'", TColumnKind::Blob, std::string("AB\0C", 4), std::nullopt},
        {"boolean", "1", TColumnKind::Text, "1", std::nullopt},
        {"double", "2.5", TColumnKind::Text, "2.5", std::nullopt},
        {"Integer(10)", "7", TColumnKind::Text, "7", std::nullopt},
        {"INT", "7", TColumnKind::Text, "7", std::nullopt},
        // The engine itself spells the standard names INT, INTEGER, REAL, TEXT and BLOB in upper case.
        {"integer", "7", TColumnKind::Integer, "7", 7},
        {"Real", "2.5", TColumnKind::Float, "2.5", 2},
        {"VARCHAR(10)", "'abc'", TColumnKind::Text, "abc", std::nullopt},
        {nullptr, "7", TColumnKind::Integer, "7", 7},
        {nullptr, "-0.5", TColumnKind::Float, "-0.5", 0},
        {nullptr, "'abc'", TColumnKind::Text, "abc", std::nullopt},
        {nullptr, "x'00ff'", TColumnKind::Blob, std::string("\0\xff", 2), std::nullopt},
        {nullptr, "NULL", TColumnKind::Null, "", 0},
    };
    // Each declared case needs its own table (t1, t2, ...), since a column has one declared type.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.declared ? c.declared : "(none)") + " " + c.value);
        std::unique_ptr<TSQLiteTable> table;
        if (c.declared != nullptr) {
            const std::string name = "t" + std::to_string(++n);
            Exec("CREATE TABLE " + name + " (v " + c.declared + ")");
            Exec("INSERT INTO " + name + " VALUES (" + c.value + ")");
            table = Query("SELECT v FROM " + name);
        } else {
            // A bare expression selected without a table has no declared type, so its value
            // decides the kind.
            table = Query(std::string("SELECT ") + c.value + " AS v");
        }
        ASSERT_EQ(table->RowCount(), 1);
        EXPECT_EQ(table->ColumnKind(0), c.kind);
        EXPECT_EQ(table->AsText(0), c.text);
        if (c.number)
            EXPECT_EQ(table->AsInt64(0), *c.number);
        else
            EXPECT_EQ(SQLiteError([&] { table->AsInt64(0); }), notNumeric);
    }
}

TEST_F(SQLiteTable3, EmptySlotsReadAsZeroOrEmptyTextByKind)
{
    // Column e holds a zero-length blob rather than NULL, and it still reads as empty.
    Exec("CREATE TABLE t (i INTEGER, f REAL, s TEXT, b BLOB, e BLOB)");
    Exec("INSERT INTO t VALUES (NULL, NULL, NULL, NULL, x'')");
    const auto table = Query("SELECT * FROM t");
    // The numeric kinds read as "0" for NULL, and text and blob read as empty text.
    const std::pair<const char*, const char*> cases[] = {{"i", "0"}, {"f", "0"}, {"s", ""}, {"b", ""}, {"e", ""}};
    for (const auto& [column, text] : cases) {
        EXPECT_EQ(table->AsText(column), text) << column;
        // An empty slot is 0 before its kind is looked at, so even text and blob give a number.
        EXPECT_EQ(table->AsInt64(column), 0) << column;
    }
}

TEST_F(SQLiteTable3, FloatTextUsesTheUserDecimalSeparator)
{
    // Restores the shared separator however the test ends, so later tests see the original
    // setting.
    struct TRestoreSeparator {
        char saved = UserFormatSettings().DecimalSeparator;
        ~TRestoreSeparator() { UserFormatSettings().DecimalSeparator = saved; }
    } restore;
    UserFormatSettings().DecimalSeparator = ',';
    const auto table = Query("SELECT 2.5 AS a, -0.125 AS b, 3.0 AS c");
    EXPECT_EQ(table->AsText("a"), "2,5");
    EXPECT_EQ(table->AsText("b"), "-0,125");
    // A whole float shows no separator and no fractional digits.
    EXPECT_EQ(table->AsText("c"), "3");
}

// The null kind keeps later values as the engine's text and reads them as numbers on demand.
TEST_F(SQLiteTable3, AggregateStartingWithNullKeepsLaterValuesAsText)
{
    Exec("CREATE TABLE usage (day INTEGER, seconds INTEGER)");
    // Day 1 alone has a NULL maximum, and it comes first in the result, so the whole column takes
    // the Null kind.
    Exec("INSERT INTO usage VALUES (1, NULL), (2, 42), (3, -3.75), (4, 9223372036854775807), (5, 'abc'), (6, 1e300)");
    const auto table = Query("SELECT day, MAX(seconds) AS most FROM usage GROUP BY day ORDER BY day");
    ASSERT_EQ(table->RowCount(), 6);
    EXPECT_EQ(table->ColumnKind(table->ColumnIndex("day")), TColumnKind::Integer);
    EXPECT_EQ(table->ColumnKind(table->ColumnIndex("most")), TColumnKind::Null);

    struct Row {
        std::optional<std::int64_t> number;
        const char* error;
    };
    // The expected numbers show the on-demand conversion: -3.75 is truncated to -3, the largest
    // 64-bit value passes unchanged, 'abc' is not a number, and 1e300 does not fit.
    const Row rows[] = {
        {0, nullptr},
        {42, nullptr},
        {-3, nullptr},
        {std::numeric_limits<std::int64_t>::max(), nullptr},
        {std::nullopt, notNumeric},
        {std::nullopt, "Value out of range for a 64-bit integer"},
    };
    table->MoveFirst();
    for (const Row& row : rows) {
        SCOPED_TRACE("day " + table->AsText("day"));
        // The Null kind reads every row as empty text, even where the engine returned a value.
        EXPECT_EQ(table->AsText("most"), "");
        if (row.number)
            EXPECT_EQ(table->AsInt64("most"), *row.number);
        else
            EXPECT_EQ(SQLiteError([&] { table->AsInt64("most"); }), row.error);
        table->Next();
    }
    EXPECT_TRUE(table->Eof());
}

TEST_F(SQLiteTable3, TextWithoutAStatementCannotBePrepared)
{
    // Empty, blank or comment-only text compiles to no statement, which gives only the bare
    // message, with no code or engine text.
    for (const char* sql : {"", "   ", "-- only a comment", "/* block */ ;"}) {
        TSQLiteDatabase db(FFile);
        EXPECT_EQ(SQLiteError([&] { db.ExecSQL(sql); }), "Could not prepare SQL statement") << sql;
        EXPECT_EQ(SQLiteError([&] { db.GetTable(sql); }), "Could not prepare SQL statement") << sql;
    }
}

TEST_F(SQLiteTable3, PrepareFailureCarriesTheEngineError)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SELEC 1", "near \"SELEC\": syntax error"},
        {"SELECT * FROM missing", "no such table: missing"},
    };
    for (const auto& [sql, engine] : cases) {
        TSQLiteDatabase db(FFile);
        // Result code 1 is the engine's general error for both a syntax error and a missing table.
        const std::string expected = EngineError("Error executing SQL", 1, sql, engine);
        EXPECT_EQ(SQLiteError([&] { db.ExecSQL(sql); }), expected);
        EXPECT_EQ(SQLiteError([&] { db.GetTable(sql); }), expected);
    }
}

TEST_F(SQLiteTable3, FailingStepCarriesTheEngineError)
{
    Exec("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    Exec("INSERT INTO t VALUES (1), (2)");
    const std::string duplicate = "INSERT INTO t VALUES (1)";
    // abs of the smallest 64-bit integer overflows only when row 2 is computed, so the failure
    // comes after one row has been fetched.
    const std::string overflowAtRow2 = "SELECT CASE WHEN id = 2 THEN abs(-9223372036854775807 - 1) ELSE id END FROM t";
    TSQLiteDatabase db(FFile);
    // ExecSQL and GetTable put different leading texts on the same constraint failure, code 19.
    EXPECT_EQ(SQLiteError([&] { db.ExecSQL(duplicate); }),
              EngineError("Error executing SQL statement", 19, duplicate, "UNIQUE constraint failed: t.id"));
    EXPECT_EQ(SQLiteError([&] { db.GetTable(duplicate); }),
              EngineError("Could not retrieve data", 19, duplicate, "UNIQUE constraint failed: t.id"));
    EXPECT_EQ(SQLiteError([&] { db.GetTable(overflowAtRow2); }),
              EngineError("Could not retrieve data", 1, overflowAtRow2, "integer overflow"));
    // A row is not an error to the engine, so only the bare message is left.
    EXPECT_EQ(SQLiteError([&] { db.ExecSQL("SELECT id FROM t"); }), "Error executing SQL statement");
    // The failed statements are gone: the same connection still writes.
    db.ExecSQL("DELETE FROM t");
    EXPECT_EQ(db.GetTable("SELECT id FROM t")->RowCount(), 0);
}

TEST_F(SQLiteTable3, ExclusiveLockHeldPastTheBusyTimeoutFails)
{
    Exec("CREATE TABLE t (id INTEGER)");
    // No waiting here: the texts are the same after any time-out.
    TSQLiteDatabase reader(FFile, 0);
    reader.GetTable("SELECT id FROM t");  // loads the schema, so the next query meets the lock at its step
    TSQLiteDatabase holder(FFile);
    holder.ExecSQL("BEGIN EXCLUSIVE");

    // The connection that has already been used gives only the bare prepare message for the query,
    // but the engine's code 5 text for the write.
    EXPECT_EQ(SQLiteError([&] { reader.GetTable("SELECT id FROM t"); }), "Could not prepare SQL statement");
    const std::string insert = "INSERT INTO t VALUES (1)";
    EXPECT_EQ(SQLiteError([&] { reader.ExecSQL(insert); }),
              EngineError("Error executing SQL statement", 5, insert, "database is locked"));
    // A fresh connection, as the program opens for each statement, meets the lock reading the schema.
    EXPECT_EQ(SQLiteError([&] { TSQLiteDatabase(FFile, 0).GetTable("SELECT id FROM t"); }),
              EngineError("Error executing SQL", 5, "SELECT id FROM t", "database is locked"));

    holder.ExecSQL("COMMIT");
    // Once the holder commits, the same reader connection can write.
    reader.ExecSQL(insert);
    EXPECT_EQ(Query("SELECT id FROM t")->RowCount(), 1);
}

TEST_F(SQLiteTable3, AShortLockOfAnotherConnectionIsWaitedFor)
{
    Exec("CREATE TABLE t (id INTEGER)");
    Exec("INSERT INTO t VALUES (1)");
    // Kept on the heap so that the thread can destroy it and close its connection after
    // committing.
    auto holder = std::make_unique<TSQLiteDatabase>(FFile);
    holder->ExecSQL("BEGIN EXCLUSIVE");
    holder->ExecSQL("INSERT INTO t VALUES (2)");
    // Well inside the busy timeout; the statements below start while the lock is held.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder->ExecSQL("COMMIT");
        holder.reset();
    });
    std::unique_ptr<TSQLiteTable> table;
    std::string failure;
    // The exception is caught rather than allowed to escape, so join always runs; leaving with a
    // joinable thread would call std::terminate.
    try {
        table = Query("SELECT id FROM t");
        Exec("INSERT INTO t VALUES (3)");
    } catch (const ESQLiteException& e) {
        failure = e.what();
    }
    release.join();
    ASSERT_EQ(failure, "");
    // The query saw the lock holder's row: it ran only once the lock was gone.
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM t")->AsInt64(0), 3);
}

TEST_F(SQLiteTable3, OpenNeverCreatesAMissingFile)
{
    // The data files come from the templates; an empty file made here would hide their absence.
    const std::string cases[] = {FTemp.File("missing.sqlite"), FTemp.File("fehlt-ñ/x.sqlite")};
    for (const std::string& missing : cases) {
        try {
            TSQLiteDatabase db(missing);
            ADD_FAILURE() << "opened " << missing;
        } catch (const Exception& e) {
            // The exception is caught as the base Exception to show that ClassName still reports
            // the derived type.
            EXPECT_STREQ(e.ClassName(), "ESQLiteException");
            EXPECT_EQ(e.Message(), "Failed to open database \"" + missing + "\" : unable to open database file");
        }
        // A failed open leaves no file behind.
        EXPECT_FALSE(std::filesystem::exists(TTempDir::FromUtf8(missing)));
    }
}

TEST_F(SQLiteTable3, FileThatIsNotADatabaseFailsAtTheFirstStatement)
{
    // 1024 bytes of 'x'. Opening succeeds, and the first statement fails with code 26.
    std::ofstream(TTempDir::FromUtf8(FFile)) << std::string(1024, 'x');
    TSQLiteDatabase db(FFile);
    const std::string sql = "SELECT name FROM sqlite_master";
    EXPECT_EQ(SQLiteError([&] { db.GetTable(sql); }),
              EngineError("Error executing SQL", 26, sql, "file is not a database"));
}

TEST_F(SQLiteTable3, Utf8TextNamesAndPathsRoundTrip)
{
    const std::string folder = "Ŝtäťé 日本";
    // FromUtf8 turns the UTF-8 names into native paths, so both the folder and the file below use
    // non-ASCII characters.
    std::filesystem::create_directory(FTemp.Path() / TTempDir::FromUtf8(folder));
    const std::string path = FTemp.File(folder + "/dåtå.sqlite");
    CreateEmptyFile(path);
    const std::string text = "Grüße, 日本語 😀";
    TSQLiteDatabase(path).ExecSQL("CREATE TABLE notes (größe TEXT)");
    TSQLiteDatabase(path).ExecSQL("INSERT INTO notes VALUES ('" + text + "')");

    // A non-zero size shows that the data went to this exact path.
    EXPECT_GT(std::filesystem::file_size(TTempDir::FromUtf8(path)), 0u);
    const auto table = TSQLiteDatabase(path).GetTable("SELECT größe FROM notes");
    // Only ASCII letters are upper-cased, so the UTF-8 name stays valid and is found as written.
    EXPECT_EQ(table->ColumnNames(), std::vector<std::string>{"GRößE"});
    EXPECT_EQ(table->AsText("Größe"), text);
}

TEST(SQLiteResultCodeText, NamesKnownCodesAndQuotesOthers)
{
    // Codes without a name, including 27 and negative ones, are quoted in decimal.
    const std::pair<int, const char*> cases[] = {
        {0, "Successful result"},
        {1, "SQL error or missing database"},
        {5, "The database file is locked"},
        {12, "(Internal Only) Table or record not found"},
        {19, "Abort due to contraint violation"},
        {26, "File opened that is not a database file"},
        {100, "sqlite3_step() has another row ready"},
        {101, "sqlite3_step() has finished executing"},
        {27, "Unknown SQLite Error Code \"27\""},
        {999, "Unknown SQLite Error Code \"999\""},
        {-1, "Unknown SQLite Error Code \"-1\""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ResultCodeText(code), text) << code;
}

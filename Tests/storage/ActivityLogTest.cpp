/*
 * Tests the activity database's statements against the schema template, each test on a fresh
 * SQLite file in a temporary directory. Statements run through the program's own helpers, and
 * results are read back either through ActivityTable, as the logger reads them, or directly
 * through sqlite3 with each cell's storage class kept. The fixed tests cover quoting of stored
 * texts, pruning bounds, how listed names match log rows, and query plans that must reach the log
 * only through its date index and the totals only by primary key. RandomTotals fills random lists
 * and logs and compares the replacement and report statements row for row with the Original
 * statements. These comparisons are repeated after deletions and purges, while older schemas get
 * their totals built in slices, and after a TActivityPurge run.
 */
#include "storage/ActivityLog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "storage/ActivityHours.h"
#include "storage/ActivityPurge.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"
#include "support/TempDir.h"

namespace {

// The template's schema, read from the source tree beside this file, so the tests run against
// exactly what the program ships.
std::optional<std::string> ActivitySchema()
{
    // Three parent_path steps climb from this file past storage and Tests to the tree's root,
    // where Sources lives.
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Sources" / "storage" / "actmondb.sql";
    std::ifstream in(file, std::ios::binary);
    // A missing template yields nullopt, which SetUp turns into a fatal failure naming the
    // expected path.
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // Streaming rdbuf copies the whole file; binary mode keeps its bytes as they are.
    text << in.rdbuf();
    return text.str();
}

struct TCloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using TDatabase = std::unique_ptr<sqlite3, TCloseDatabase>;

// One result cell with its storage class, so an integer 0 and a real 0.0 or a NULL differ.
struct TCell {
    // A SQLITE_* storage-class code from sqlite3_column_type; NULL by default.
    int Type = SQLITE_NULL;
    std::string Text;
    // Both the class and the text must match, so an empty TEXT cell and a NULL cell are unequal
    // even though both hold "".
    bool operator==(const TCell&) const = default;
};
using TRows = std::vector<std::vector<TCell>>;

// Lets gtest print cells readably in failure messages.
void PrintTo(const TCell& cell, std::ostream* out)
{
    // Indexed by the storage-class code: SQLITE_INTEGER is 1 and SQLITE_NULL is 5, so index 0 is
    // never a real class.
    static const char* const names[] = {"?", "int", "real", "text", "blob", "null"};
    *out << names[cell.Type] << ":" << cell.Text;
}

// A listed item's result row as the logger reads it.
struct TTotal {
    std::string Caption;
    std::string Name;
    // The listed item's active flag as stored in its list.
    std::int64_t Active = 0;
    // The total_duration column of the totals statement.
    std::int64_t Total = 0;
    bool operator==(const TTotal&) const = default;
};

void PrintTo(const TTotal& total, std::ostream* out)
{
    *out << "{" << total.Caption << ", " << total.Name << ", active " << total.Active << ", " << total.Total << "}";
}

// The test period's start; rows stamped exactly at From or To are inside it.
const char* const From = "2024-03-02 04:00:00";
const char* const To = "2024-03-02 17:30:00";

class ActivityLog : public ::testing::Test {
protected:
    // A fatal failure here ends the test before its body runs.
    void SetUp() override
    {
        const std::optional<std::string> schema = ActivitySchema();
        ASSERT_TRUE(schema) << "cannot read Sources/storage/actmondb.sql next to " << __FILE__;
        sqlite3* raw = nullptr;
        // Opening creates the file inside FTemp, so every test starts from an empty database.
        ASSERT_EQ(sqlite3_open(FFile.c_str(), &raw), SQLITE_OK);
        // Given to FDB before the schema runs, so the handle is closed even when the next
        // assertion returns early.
        FDB.reset(raw);
        // sqlite3_exec runs every statement of the template in turn.
        ASSERT_EQ(sqlite3_exec(raw, schema->c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    }

    // Through the program's own path: a fresh connection per statement.
    void Exec(const std::string& sql) { ExecActivitySql(FFile, sql); }
    // Several statements at once, for the schemas of older databases.
    void ExecScript(const std::string& sql)
    {
        // Uses the fixture's own connection; as a fatal assertion inside a void helper it only
        // returns, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(sqlite3_exec(FDB.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(FDB.get());
    }

    void Insert(const std::string& date, const std::string& app, const std::string& url, int seconds, int origin)
    {
        // Only origin 1 gets the desktop type text; any other origin is labelled as the browser.
        Exec(ActivityInsertSql(date, app, url, origin == 1 ? "Desktop Application" : "Google Chrome", seconds, origin));
    }

    void List(const char* table, const std::string& name, const std::string& caption, int active = 1)
    {
        // Name and caption go through QuotedSql; the table name and active flag are pasted in as
        // given.
        Exec(std::string("INSERT INTO ") + table + "(name, caption, active) VALUES(" + QuotedSql(name) + ", " +
             QuotedSql(caption) + ", " + std::to_string(active) + ")");
    }

    std::vector<TTotal> Totals(const std::string& sql)
    {
        // Read through the program's table reader, by column name, as the logger reads its totals.
        const std::unique_ptr<TSQLiteTable> table = ActivityTable(FFile, sql);
        std::vector<TTotal> totals;
        for (table->MoveFirst(); !table->Eof(); table->Next())
            totals.push_back({table->AsText("caption"), table->AsText("name"), table->AsInt64("active"),
                              table->AsInt64("total_duration")});
        return totals;
    }

    TRows Rows(const std::string& sql)
    {
        sqlite3_stmt* raw = nullptr;
        // A statement that fails to prepare is recorded as a non-fatal failure and gives no rows,
        // so the caller's comparison fails as well.
        if (sqlite3_prepare_v2(FDB.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(FDB.get()) << "\n" << sql;
            return {};
        }
        // Finalises the statement on every return path.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        TRows rows;
        int rc = SQLITE_ROW;
        // rc keeps the last step result, so an error mid-way is caught by the check after the loop
        // instead of passing as a short result.
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            std::vector<TCell>& row = rows.emplace_back();
            for (int k = 0; k < sqlite3_column_count(raw); ++k) {
                // The type first: reading the text may convert the value.
                const int type = sqlite3_column_type(raw, k);
                // A NULL value gives a null pointer, kept as "" with the NULL class telling it
                // apart.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, k));
                row.push_back({type, text != nullptr ? text : ""});
            }
        }
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(FDB.get());
        return rows;
    }

    // Name and declared type of each result column: the reader takes a column's kind from them.
    std::vector<std::string> Columns(const std::string& sql)
    {
        sqlite3_stmt* raw = nullptr;
        // On failure raw stays null, and the loop guard then yields no columns.
        EXPECT_EQ(sqlite3_prepare_v2(FDB.get(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK) << sqlite3_errmsg(FDB.get());
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        std::vector<std::string> columns;
        for (int k = 0; raw != nullptr && k < sqlite3_column_count(raw); ++k) {
            const char* declared = sqlite3_column_decltype(raw, k);
            // Each entry reads like "name TEXT", with "-" where the column has no declared type.
            columns.push_back(std::string(sqlite3_column_name(raw, k)) + " " + (declared != nullptr ? declared : "-"));
        }
        return columns;
    }

    // Declared first so it exists before FFile names a file inside it; FDB, declared last, is
    // closed first when the fixture is destroyed.
    TTempDir FTemp;
    const std::string FFile = FTemp.File("actmondb.sqlite");
    TDatabase FDB;
};

}  // namespace

// Quotes, backslashes and non-ASCII letters must come back byte for byte as TEXT, and the numbers
// as INTEGER.
TEST_F(ActivityLog, InsertStoresEveryTextIntact)
{
    const struct {
        std::string date, app, url, type;
        int seconds, origin;
    } rows[] = {
        {"2024-03-02 10:00:03", "C:\\Users\\O'Brien\\Games\\it's.exe", "", "Desktop Application", 3, 1},
        {"2024-03-02 10:00:06", "C:\\Program Files\\Mozilla Firefox\\firefox.exe", "o'reilly.com", "Mozila FireFox", 4, 2},
        {"2024-03-02 10:00:09", "''", "'", "Opera", 0, 2},
        {"2024-03-02 10:00:12", "C:\\Spiele\\Grüße.exe", "bücher.de", "Google Chrome", 2, 2},
    };
    for (const auto& r : rows)
        Exec(ActivityInsertSql(r.date, r.app, r.url, r.type, r.seconds, r.origin));

    // Rowid order is insertion order here, so stored rows line up with the array.
    const TRows stored = Rows("SELECT date_created, app_name, browser_url, app_type, duration, origin FROM applications "
                              "ORDER BY rowid");
    ASSERT_EQ(stored.size(), std::size(rows));
    for (size_t i = 0; i < stored.size(); ++i) {
        const auto& r = rows[i];
        const std::vector<TCell> expected = {{SQLITE_TEXT, r.date},
                                             {SQLITE_TEXT, r.app},
                                             {SQLITE_TEXT, r.url},
                                             {SQLITE_TEXT, r.type},
                                             {SQLITE_INTEGER, std::to_string(r.seconds)},
                                             {SQLITE_INTEGER, std::to_string(r.origin)}};
        EXPECT_EQ(stored[i], expected) << "row " << i;
    }
}

// The bound itself survives: of five rows, the two earlier than 09:30:00 go and the three at or
// after it stay.
TEST_F(ActivityLog, PruningKeepsTheRowAtTheBound)
{
    const std::string bound = "2024-01-15 09:30:00";
    for (const char* date : {"2023-12-31 23:59:59", "2024-01-15 09:29:59", "2024-01-15 09:30:00", "2024-01-15 09:30:01",
                             "2024-04-14 09:30:00"})
        Insert(date, "C:\\tool.exe", "", 3, 1);
    Exec(PruneOldRowsSql(bound));
    EXPECT_EQ(Rows("SELECT date_created FROM applications ORDER BY date_created"),
              (TRows{{{SQLITE_TEXT, "2024-01-15 09:30:00"}}, {{SQLITE_TEXT, "2024-01-15 09:30:01"}},
                     {{SQLITE_TEXT, "2024-04-14 09:30:00"}}}));
}

// A listed application matches only its exact letter case, so only the 3-second row counts: active
// 1, total 3.
TEST_F(ActivityLog, ApplicationRowInOtherLetterCaseCountsForNothingAndIsPruned)
{
    List("applications_list", "C:\\Apps\\Tool.exe", "Tool");
    List("websites_list", "example.com", "Example");
    Insert("2024-03-02 10:00:00", "C:\\Apps\\Tool.exe", "", 3, 1);
    Insert("2024-03-02 10:00:03", "c:\\apps\\TOOL.EXE", "", 5, 1);
    Insert("2024-03-02 10:00:06", "C:\\APPS\\Tool.exe", "", 7, 1);
    // A site row is never pruned for its unlisted browser.
    Insert("2024-03-02 10:00:09", "C:\\Chrome\\chrome.exe", "example.com", 11, 2);

    EXPECT_EQ(Totals(ApplicationsTotalsSql(From, To)), (std::vector<TTotal>{{"Tool", "C:\\Apps\\Tool.exe", 1, 3}}));

    // The rows in other letter cases are removed, while the browser row with an address stays
    // although its application is unlisted.
    Exec(PruneUnlistedApplicationsSql());
    EXPECT_EQ(Rows("SELECT app_name FROM applications ORDER BY rowid"),
              (TRows{{{SQLITE_TEXT, "C:\\Apps\\Tool.exe"}}, {{SQLITE_TEXT, "C:\\Chrome\\chrome.exe"}}}));
}

// Every row here is either one second outside the period or, for the application total, of origin
// 2; listed items still appear, with total 0 and their own active flags.
TEST_F(ActivityLog, ListedItemsWithoutCountedRowsHaveTotalZero)
{
    List("applications_list", "C:\\b.exe", "B app", 0);
    List("applications_list", "C:\\a.exe", "A app");
    List("websites_list", "b.org", "B site");
    List("websites_list", "a.org", "A site", 0);
    // Rows just outside the period, and rows of the wrong kind for the application total.
    Insert("2024-03-02 03:59:59", "C:\\a.exe", "", 3, 1);
    Insert("2024-03-02 17:30:01", "C:\\b.exe", "a.org", 3, 2);
    Insert("2024-03-02 03:59:59", "C:\\x.exe", "b.org", 3, 2);
    // Origin 2 with an empty address: neither an application row nor a site match.
    Insert("2024-03-02 12:00:00", "C:\\a.exe", "", 3, 2);

    EXPECT_EQ(Totals(ApplicationsTotalsSql(From, To)),
              (std::vector<TTotal>{{"A app", "C:\\a.exe", 1, 0}, {"B app", "C:\\b.exe", 0, 0}}));
    EXPECT_EQ(Totals(WebsitesTotalsSql(From, To)), (std::vector<TTotal>{{"A site", "a.org", 0, 0}, {"B site", "b.org", 1, 0}}));
    // An integer 0, as the logger's reader expects, not NULL or 0.0.
    EXPECT_EQ(Rows(WebsitesTotalsSql(From, To))[0][3], (TCell{SQLITE_INTEGER, "0"}));
}

// Rows at both bounds count, those a second outside do not: 10 + 100 + 1000 = 1110 for each kind.
TEST_F(ActivityLog, RowsOnBothEndsOfThePeriodCount)
{
    List("applications_list", "C:\\a.exe", "A");
    List("websites_list", "a.org", "A");
    const struct {
        const char* date;
        int seconds;
    } rows[] = {{"2024-03-02 03:59:59", 1}, {From, 10}, {"2024-03-02 11:00:00", 100}, {To, 1000}, {"2024-03-02 17:30:01", 10000}};
    for (const auto& r : rows) {
        Insert(r.date, "C:\\a.exe", "", r.seconds, 1);
        Insert(r.date, "C:\\chrome.exe", "a.org", r.seconds, 2);
    }
    EXPECT_EQ(Totals(ApplicationsTotalsSql(From, To)), (std::vector<TTotal>{{"A", "C:\\a.exe", 1, 1110}}));
    EXPECT_EQ(Totals(WebsitesTotalsSql(From, To)), (std::vector<TTotal>{{"A", "a.org", 1, 1110}}));
}

// A site total takes every row whose address contains the listed name as a LIKE pattern, whatever
// the origin; the row with an empty address counts for no site.
TEST_F(ActivityLog, SitesCountEveryAddressContainingTheirNameInAnyAsciiCase)
{
    const struct {
        const char* name;
        std::int64_t total;
    } sites[] = {
        {"example.com", 1 + 2 + 4 + 8 + 16},  // also the rows of the other listed name
        {"mail.example.com", 1 + 4},
        {"ex_mple.com", 1 + 2 + 4 + 8 + 16 + 32},  // '_' stands for any one character
        {"bücher.de", 64 + 128},                   // only ASCII letters ignore case
    };
    for (const auto& s : sites)
        List("websites_list", s.name, s.name);
    // Each duration is its own power of two, so each expected sum spells out exactly which rows
    // matched.
    const struct {
        const char* url;
        int seconds, origin;
    } rows[] = {{"mail.example.com", 1, 2}, {"EXAMPLE.COM", 2, 2}, {"https://Mail.Example.com/inbox", 4, 2},
                {"example.com", 8, 1},      {"exAmple.com", 16, 2}, {"exomple.com", 32, 2},
                {"bücher.de", 64, 2},       {"BüCHER.DE", 128, 2},  {"BÜCHER.DE", 256, 2},
                {"", 512, 1}};
    for (const auto& r : rows)
        Insert("2024-03-02 10:00:00", "C:\\browser.exe", r.url, r.seconds, r.origin);

    std::vector<TTotal> expected;
    for (const auto& s : sites)
        expected.push_back({s.name, s.name, 1, s.total});
    // Captions equal names here; in byte order "bücher.de" sorts before "ex_mple.com", which sorts
    // before "example.com" because '_' comes before 'a'.
    std::sort(expected.begin(), expected.end(), [](const TTotal& a, const TTotal& b) { return a.Name < b.Name; });
    EXPECT_EQ(Totals(WebsitesTotalsSql(From, To)), expected);
}

TEST_F(ActivityLog, ReplacementsReadTheLogOnlyThroughTheDateIndex)
{
    // Any plan step that reads the log, by scan or by search.
    const std::regex logTable(R"(^(SCAN|SEARCH) applications( |$))");
    const std::regex dateIndex(R"(^SEARCH applications USING (COVERING )?INDEX applications_date \(date_created)");
    const std::regex totalsTable(R"(^(SCAN|SEARCH) activity_totals( |$))");
    // A range on key within one level of the totals.
    const std::regex totalsKey(R"(^SEARCH activity_totals USING PRIMARY KEY \(level=\? AND key>\? AND key<\?\))");
    // A period of whole days besides the default's hours.
    const char* const weekFrom = "2024-02-25 04:00:00";
    for (const std::string& sql :
         {ApplicationsTotalsSql(From, To), WebsitesTotalsSql(From, To), ApplicationsReportTotalsSql(From, To),
          WebsitesReportTotalsSql(From, To), ApplicationsReportTotalsSql(weekFrom, To), WebsitesReportTotalsSql(weekFrom, To)}) {
        int reads = 0, totalsReads = 0;
        // The last column of EXPLAIN QUERY PLAN is the step's description.
        for (const auto& row : Rows("EXPLAIN QUERY PLAN " + sql)) {
            const std::string& detail = row.back().Text;
            if (std::regex_search(detail, totalsTable)) {
                ++totalsReads;
                EXPECT_TRUE(std::regex_search(detail, totalsKey)) << detail;
            }
            if (!std::regex_search(detail, logTable))
                continue;
            ++reads;
            EXPECT_TRUE(std::regex_search(detail, dateIndex)) << detail;
        }
        // The period's range and the undated rows, and for sites the empty addresses.
        EXPECT_GE(reads, 2) << sql;
        // The report statements take the period's whole hours and days from the totals.
        EXPECT_EQ(totalsReads > 0, sql.find("FROM activity_totals WHERE") != std::string::npos) << sql;
        // Level 0 holds the daily totals, so they are read exactly when the period is the week;
        // the same-day period takes hours only.
        EXPECT_EQ(sql.find("activity_totals WHERE level = 0") != std::string::npos, sql.find(weekFrom) != std::string::npos)
            << sql;
    }
}

// A tick or a purge touches the totals once per row of the log: each statement of the triggers
// must find its rows by their key, never by reading the table. The trigger bodies are planned with
// a value in place of each NEW or OLD column.
TEST_F(ActivityLog, TheTriggersFindTheirTotalsByKey)
{
    // Every NEW.x or OLD.x reference, replaced below by one date literal so a trigger statement
    // can be planned on its own.
    const std::regex rowColumn(R"((NEW|OLD)\.[a-z_]+)");
    const std::regex byKey(
        R"(^SEARCH activity_totals USING PRIMARY KEY \(level=\? AND key=\? AND app_name=\? AND browser_url=\? AND origin=\?\))");
    int statements = 0;
    for (const auto& trigger : Rows("SELECT sql FROM sqlite_master WHERE type = 'trigger'")) {
        std::string body = std::regex_replace(trigger[0].Text, rowColumn, "'2024-03-02 10:00:00'");
        // The 5 skips the word BEGIN; everything up to the last END is kept.
        body = body.substr(body.find("BEGIN") + 5);
        body = body.substr(0, body.rfind("END"));
        // The body is split on each ';', and the text after the last one, before END, is dropped.
        for (std::size_t start = 0, end; (end = body.find(';', start)) != std::string::npos; start = end + 1) {
            const std::string statement = body.substr(start, end - start);
            ++statements;
            int searches = 0;
            for (const auto& row : Rows("EXPLAIN QUERY PLAN " + statement)) {
                const std::string& detail = row.back().Text;
                // No trigger statement may scan the totals.
                EXPECT_EQ(detail.find("SCAN activity_totals"), std::string::npos) << detail << "\n" << statement;
                searches += std::regex_search(detail, byKey) ? 1 : 0;
            }
            // A delete looks up its row; an upsert finds its rows by the primary key by itself.
            if (statement.find("INSERT") == std::string::npos) {
                EXPECT_EQ(searches, 1) << statement;
            }
        }
    }
    // All triggers of the template hold four statements between them.
    EXPECT_EQ(statements, 4);
}

TEST_F(ActivityLog, PurgeSlicesNeverReadTheWholeLog)
{
    // The hourly totals are few beside the log; reading all of them is fine.
    const std::regex logTable(R"(^(SCAN|SEARCH) applications( |$))");
    // A slice may reach the log by rowid or by the date index, never by a scan.
    const std::regex bounded(
        R"(^SEARCH applications USING (INTEGER PRIMARY KEY \(rowid=\?\)|(COVERING )?INDEX applications_date \(date_created))");
    // Both slice statements are planned with 100 as their second argument.
    for (const std::string& sql : {PruneOldRowsSliceSql(From, 100), PruneUnlistedApplicationsSliceSql(100)}) {
        int reads = 0;
        for (const auto& row : Rows("EXPLAIN QUERY PLAN " + sql)) {
            const std::string& detail = row.back().Text;
            if (!std::regex_search(detail, logTable))
                continue;
            ++reads;
            EXPECT_TRUE(std::regex_search(detail, bounded)) << detail << "\n" << sql;
        }
        // At least two bounded reads of the log for each statement.
        EXPECT_GE(reads, 2) << sql;
    }
}

namespace {

using TValue = std::optional<std::string>;

// Names contained in one another, equal but for case, with LIKE wildcards, quotes, non-ASCII
// letters, empty or missing: each is used for list names, app_name and browser_url alike.
const std::vector<TValue> RandomNames = {
    "example.com",       "EXAMPLE.com",        "mail.example.com",      "https://Mail.Example.com/inbox",
    "ex_mple.com",       "exa%com",            "%",                     "_",
    "",                  "C:\\Apps\\tool.exe", "c:\\apps\\TOOL.EXE",    "C:\\Apps\\tool.exe.bak",
    "C:\\Apps\\to_l.exe", "O'Brien's.org",     "é.org",                 "É.ORG",
    std::nullopt,
};
// Captions include empty and NULL as well as a quote.
const std::vector<TValue> RandomCaptions = {"Tool", "News", "", "O'Brien", std::nullopt};

// JustBefore and JustAfter lie one second outside each end.
struct TPeriod {
    const char* From;
    const char* To;
    const char* JustBefore;
    const char* JustAfter;
};
// Third period: a single instant, where From equals To.
const TPeriod RandomPeriods[] = {
    {"2024-03-02 04:00:00", "2024-03-03 03:59:59", "2024-03-02 03:59:59", "2024-03-03 04:00:00"},
    {"2024-02-25 04:00:00", "2024-03-03 03:59:59", "2024-02-25 03:59:59", "2024-03-03 04:00:00"},
    {"2024-03-02 10:00:00", "2024-03-02 10:00:00", "2024-03-02 09:59:59", "2024-03-02 10:00:01"},
    // Rolling periods whose ends fall inside an hour, one across the leap day's midnight.
    {"2024-02-24 10:17:33", "2024-03-02 10:17:33", "2024-02-24 10:17:32", "2024-03-02 10:17:34"},
    {"2024-02-29 23:59:59", "2024-03-01 23:00:00", "2024-02-29 23:59:58", "2024-03-01 23:00:01"},
    // Days of the program (04:00 to 04:00) across the month's end, read as whole calendar days
    // with hours at both ends; and a period whose whole hours start and end at midnight.
    {"2024-02-21 04:00:00", "2024-03-05 03:59:59", "2024-02-21 03:59:59", "2024-03-05 04:00:00"},
    {"2024-02-22 23:00:00", "2024-03-04 00:00:00", "2024-02-22 22:59:59", "2024-03-04 00:00:01"},
};

// Seeded mt19937, so a seed replays the same lists and logs with the same standard library.
class TRandomLog {
public:
    explicit TRandomLog(unsigned seed) : FRandom(seed) {}

    // Uniform over 0 to bound - 1; bound must be at least 1.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(FRandom); }
    bool Chance(int percent) { return Below(100) < percent; }
    // Returns a reference into the vector, valid as long as the vector lives.
    const TValue& Pick(const std::vector<TValue>& values) { return values[static_cast<size_t>(Below(static_cast<int>(values.size())))]; }

    // Rows crowd the ends of every period, with some far outside and a few without a date.
    TValue Date()
    {
        // About 2% of rows get no date.
        if (Chance(2))
            return std::nullopt;
        const TPeriod& p = RandomPeriods[Below(static_cast<int>(std::size(RandomPeriods)))];
        // Four of the six outcomes land on a period's edge; the other two fall through to a random
        // time.
        switch (Below(6)) {
        case 0: return p.From;
        case 1: return p.To;
        case 2: return p.JustBefore;
        case 3: return p.JustAfter;
        default: break;
        }
        char text[32];
        // Days 20 to 29 are February; 30 to 35 become 1 to 6 March, e.g. 33 gives 2024-03-04.
        const int day = 20 + Below(16);  // 20 February to 6 March, 2024 being a leap year
        std::snprintf(text, sizeof text, "2024-%02d-%02d %02d:%02d:%02d", day <= 29 ? 2 : 3, day <= 29 ? day : day - 29,
                      Below(24), Below(60), Below(60));
        // The buffer is copied into the returned string before it goes out of scope.
        return text;
    }

    void BindValue(sqlite3_stmt* statement, int index, const TValue& value)
    {
        if (value)
            sqlite3_bind_text(statement, index, value->c_str(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(statement, index);
    }

    // Durations are whole seconds as the logger writes them, with the odd NULL and the odd
    // half second, whose sums are exact in any order and make the totals real numbers.
    void BindDuration(sqlite3_stmt* statement, int index, bool wholeSecondsOnly = false)
    {
        // 5% NULL, 4% half seconds unless wholeSecondsOnly, and otherwise an integer from 0 to
        // 900; with wholeSecondsOnly the half-second share goes to integers.
        const int kind = Below(100);
        if (kind < 5)
            sqlite3_bind_null(statement, index);
        else if (kind < 9 && !wholeSecondsOnly)
            sqlite3_bind_double(statement, index, Below(50) + 0.5);
        else
            sqlite3_bind_int(statement, index, Below(901));
    }

    void BindOrigin(sqlite3_stmt* statement, int index)
    {
        const int kind = Below(100);
        // 3% NULL, then origin 0 for kinds 3 to 5 (3%), 1 for 6 to 52 (47%) and 2 for 53 to 99
        // (47%).
        if (kind < 3)
            sqlite3_bind_null(statement, index);
        else
            sqlite3_bind_int(statement, index, kind < 6 ? 0 : kind < 53 ? 1 : 2);
    }

private:
    std::mt19937 FRandom;
};

using TStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// A failed prepare is a non-fatal failure and gives an empty holder, so finalize is never called
// on it.
TStatement Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &raw, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    return TStatement(raw, sqlite3_finalize);
}

using TTotalsSql = std::string (*)(std::string_view, std::string_view);

// Random lists and logs, each round in place of the last, and the totals of every period compared
// with the original statements.
class RandomTotals : public ActivityLog {
protected:
    // The three insert statements are prepared once and reused with reset by every Fill.
    void SetUp() override
    {
        ActivityLog::SetUp();
        // Test set-up speed only; the statements under test run with the file's defaults.
        ASSERT_EQ(sqlite3_exec(FDB.get(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr), SQLITE_OK);
        // Every row gets the same app_type; the other five columns are bound per row.
        FAddRow = Prepare(FDB.get(), "INSERT INTO applications(date_created, app_name, browser_url, app_type, duration, "
                                     "origin) VALUES(?, ?, ?, 'Desktop Application', ?, ?)");
        FAddApplication = Prepare(FDB.get(), "INSERT INTO applications_list(name, caption, active) VALUES(?, ?, ?)");
        FAddSite = Prepare(FDB.get(), "INSERT INTO websites_list(name, caption, active) VALUES(?, ?, ?)");
    }

    // Replaces log and lists within one transaction, so each round starts from nothing but its own
    // random content.
    void Fill(TRandomLog& random, bool wholeSecondsOnly)
    {
        sqlite3* db = FDB.get();
        ASSERT_EQ(sqlite3_exec(db, "BEGIN; DELETE FROM applications; DELETE FROM applications_list; DELETE FROM websites_list;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Up to eight entries from seventeen names, so a name is often listed twice.
        for (sqlite3_stmt* list : {FAddApplication.get(), FAddSite.get()}) {
            // Zero to eight entries per list; names repeat often because seventeen values are
            // drawn from.
            for (int n = random.Below(9); n > 0; --n) {
                random.BindValue(list, 1, random.Pick(RandomNames));
                random.BindValue(list, 2, random.Pick(RandomCaptions));
                // 10% of entries get a NULL active flag, the rest 0 or 1.
                if (random.Chance(10))
                    sqlite3_bind_null(list, 3);
                else
                    sqlite3_bind_int(list, 3, random.Below(2));
                ASSERT_EQ(sqlite3_step(list), SQLITE_DONE);
                // Reset readies the statement for the next entry; all three parameters are bound
                // again anyway.
                sqlite3_reset(list);
            }
        }
        // Zero to 400 rows per round.
        ASSERT_NO_FATAL_FAILURE(AddRows(random, random.Below(401), wholeSecondsOnly));
        ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    }

    void AddRows(TRandomLog& random, int count, bool wholeSecondsOnly)
    {
        for (int n = count; n > 0; --n) {
            random.BindValue(FAddRow.get(), 1, random.Date());
            random.BindValue(FAddRow.get(), 2, random.Pick(RandomNames));
            // 40% empty addresses, besides the empty and NULL ones Pick can return.
            random.BindValue(FAddRow.get(), 3, random.Chance(40) ? TValue("") : random.Pick(RandomNames));
            random.BindDuration(FAddRow.get(), 4, wholeSecondsOnly);
            random.BindOrigin(FAddRow.get(), 5);
            ASSERT_EQ(sqlite3_step(FAddRow.get()), SQLITE_DONE) << sqlite3_errmsg(FDB.get());
            sqlite3_reset(FAddRow.get());
        }
    }

    // Comparing cells by class as well as text means an integer total against a real one, or a
    // NULL against a 0, fails.
    void ExpectOriginalTotals(TTotalsSql applicationsSql, TTotalsSql websitesSql)
    {
        for (const TPeriod& period : RandomPeriods) {
            SCOPED_TRACE(std::string("period ") + period.From + " to " + period.To);
            const TRows applications = Rows(applicationsSql(period.From, period.To));
            // Fatal, so one mismatch stops the round instead of repeating through every later
            // period.
            ASSERT_EQ(applications, Rows(OriginalApplicationsTotalsSql(period.From, period.To)));
            const TRows sites = Rows(websitesSql(period.From, period.To));
            ASSERT_EQ(sites, Rows(OriginalWebsitesTotalsSql(period.From, period.To)));
            auto counted = [](const TRows& rows) {
                return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row[3].Text != "0"; });
            };
            // Accumulates over every period and round of the test and is checked in TearDown.
            FCountedApplications = FCountedApplications || counted(applications);
            FCountedSites = FCountedSites || counted(sites);
        }
    }

    // The hourly and daily totals hold exactly the sums of the log's rows per hour or day and key.
    void ExpectTotalsOfTheLog()
    {
        const char* const order = " ORDER BY 1, 2, 3, 4";
        // Level 1 keys are the first 13 characters, such as "2024-03-02 10"; level 0 keys the
        // first 10, such as "2024-03-02".
        for (const auto& [level, length] : {std::pair{"1", "13"}, {"0", "10"}}) {
            SCOPED_TRACE(std::string("level ") + level);
            // The totals keep NULL key parts as the empty blob x'', as EarlierLevelSql's coalesce
            // shows; nullif turns them back into NULL so they match the log's NULL groups.
            EXPECT_EQ(Rows(std::string("SELECT nullif(key, x''), nullif(app_name, x''), nullif(browser_url, x''), "
                           "nullif(origin, x'') AS origin, duration, row_count FROM activity_totals WHERE level = ") +
                           level + order),
                      Rows(std::string("SELECT substr(date_created, 1, ") + length + ") AS k, app_name, browser_url, "
                           "origin, SUM(coalesce(duration, 0)), COUNT(*) FROM applications GROUP BY 1, 2, 3, 4" + order));
        }
    }

    // Runs after each RandomTotals test, so each one must reach a non-zero total at least once.
    void TearDown() override
    {
        // Guards against logs that never reach a total, where equal results would prove nothing.
        EXPECT_TRUE(FCountedApplications);
        EXPECT_TRUE(FCountedSites);
    }

    // Finalised before the base class closes the database.
    TStatement FAddRow{nullptr, sqlite3_finalize};
    TStatement FAddApplication{nullptr, sqlite3_finalize};
    TStatement FAddSite{nullptr, sqlite3_finalize};
    bool FCountedApplications = false;
    bool FCountedSites = false;
};

}  // namespace

TEST_F(RandomTotals, ReplacementTotalsEqualTheOriginalStatementsRowForRow)
{
    // Same column names and declared types, so the reader takes the same kind for each column.
    EXPECT_EQ(Columns(ApplicationsTotalsSql(From, To)), Columns(OriginalApplicationsTotalsSql(From, To)));
    EXPECT_EQ(Columns(WebsitesTotalsSql(From, To)), Columns(OriginalWebsitesTotalsSql(From, To)));
    // Four seeds of fifty rounds, each round a new log in place of the last.
    for (const unsigned seed : {11u, 23u, 37u, 51u}) {
        TRandomLog random(seed);
        for (int round = 0; round < 50; ++round) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
            ASSERT_NO_FATAL_FAILURE(Fill(random, false));
            ASSERT_NO_FATAL_FAILURE(ExpectOriginalTotals(ApplicationsTotalsSql, WebsitesTotalsSql));
        }
    }
}

// Whole seconds as the program writes them: a real duration taken off again could leave 1.0 where
// the log's own sum is the integer 1.
TEST_F(RandomTotals, ReportTotalsEqualTheOriginalStatementsThroughDeletionsAndPurges)
{
    EXPECT_EQ(Columns(ApplicationsReportTotalsSql(From, To)), Columns(OriginalApplicationsTotalsSql(From, To)));
    EXPECT_EQ(Columns(WebsitesReportTotalsSql(From, To)), Columns(OriginalWebsitesTotalsSql(From, To)));
    for (const unsigned seed : {13u, 29u, 41u}) {
        TRandomLog random(seed);
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
            ASSERT_NO_FATAL_FAILURE(Fill(random, true));
            ASSERT_NO_FATAL_FAILURE(ExpectOriginalTotals(ApplicationsReportTotalsSql, WebsitesReportTotalsSql));
            // Deletes about a fifth of the rows, picked by rowid remainder, so the totals must
            // follow deletions.
            Exec("DELETE FROM applications WHERE rowid % 5 = " + std::to_string(random.Below(5)));
            ASSERT_NO_FATAL_FAILURE(ExpectOriginalTotals(ApplicationsReportTotalsSql, WebsitesReportTotalsSql));
            // An undated draw skips the pruning by age.
            if (const TValue bound = random.Date())
                Exec(PruneOldRowsSql(*bound));
            Exec(PruneUnlistedApplicationsSql());
            ASSERT_NO_FATAL_FAILURE(ExpectOriginalTotals(ApplicationsReportTotalsSql, WebsitesReportTotalsSql));
            // After deletions and both purges, the totals tables must still equal the log's sums.
            ASSERT_NO_FATAL_FAILURE(ExpectTotalsOfTheLog());
        }
    }
}

namespace {

// Every schema object ordered by name, compared with the template's.
const char* const SchemaSql = "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name";
// The build's progress row; no row once the build is complete.
const char* const BuildSql = "SELECT next_rowid, last_rowid FROM activity_totals_build";

// The totals as earlier programs kept them: a table per level, with its triggers.
std::string EarlierLevelSql(const std::string& table, const std::string& key, const std::string& length)
{
    // Finds the totals row of the deleted log row, NULL parts matched as x''.
    const std::string match = " WHERE " + key + " = coalesce(substr(OLD.date_created, 1, " + length +
                              "), x'') AND app_name = coalesce(OLD.app_name, x'') AND browser_url = "
                              "coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'')";
    return "CREATE TABLE " + table + "(" + key + " TEXT, app_name TEXT, browser_url TEXT, origin INTEGER, "
           "duration INTEGER, row_count INTEGER, PRIMARY KEY(" + key + ", app_name, browser_url, origin)) WITHOUT ROWID;"
           "CREATE TRIGGER " + table + "_insert AFTER INSERT ON applications BEGIN INSERT INTO " + table + "(" + key +
           ", app_name, browser_url, origin, duration, row_count) VALUES(coalesce(substr(NEW.date_created, 1, " +
           length + "), x''), coalesce(NEW.app_name, x''), coalesce(NEW.browser_url, x''), coalesce(NEW.origin, x''), "
           "coalesce(NEW.duration, 0), 1) ON CONFLICT DO UPDATE SET duration = duration + excluded.duration, "
           "row_count = row_count + 1; END;"
           "CREATE TRIGGER " + table + "_delete AFTER DELETE ON applications BEGIN UPDATE " + table +
           " SET duration = duration - coalesce(OLD.duration, 0), row_count = row_count - 1" + match + "; DELETE FROM " +
           table + match + " AND row_count <= 0; END;";
}

// Removes the template's totals table and both its triggers.
const std::string WithoutTotals =
    "DROP TRIGGER activity_totals_insert; DROP TRIGGER activity_totals_delete; DROP TABLE activity_totals;";

// Older kinds of the activity database, made from the template.
const struct {
    const char* Name;
    std::string Changes;
} OlderDatabases[] = {
    {"without totals", WithoutTotals + "DROP TABLE activity_totals_build;"},
    {"with hourly totals only", WithoutTotals + "DROP TABLE activity_totals_build;" +
                                    EarlierLevelSql("activity_hours", "hour", "13")},
    {"with a table of hours and one of days",
     WithoutTotals + EarlierLevelSql("activity_hours", "hour", "13") + EarlierLevelSql("activity_days", "day", "10")},
};

}  // namespace

// Between slices the log changes as the running program changes it: ticks add rows, some of them
// taking the rowids of removed last rows, still to be counted; rows go, counted or not; and the
// program quits and starts again. The report stays exact all along, and the build ends in the
// template's schema with totals equal to the log's sums.
TEST_F(RandomTotals, AnOlderDatabaseGetsItsTotalsBuiltInSlicesExactAllAlong)
{
    // Taken right after SetUp, so it is the template's schema.
    const TRows templateSchema = Rows(SchemaSql);
    TRandomLog random(7);
    for (const auto& older : OlderDatabases) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::string(older.Name) + ", round " + std::to_string(round));
            // Each round starts from the template again, as the asserts at the round's end
            // require, so the changes apply anew.
            ASSERT_NO_FATAL_FAILURE(ExecScript(older.Changes));
            ASSERT_NO_FATAL_FAILURE(Fill(random, true));
            const int logRows = std::stoi(Rows("SELECT COUNT(*) FROM applications")[0][0].Text);

            // Starts the build of the totals from the log.
            StartActivityTotals(FFile);
            // One to forty rows a slice.
            const int sliceRows = 1 + random.Below(40);
            int slices = 0;
            bool building = true;
            // The 1000-slice bound stops a build that never ends.
            for (; building && slices < 1000; ++slices) {
                ASSERT_NO_FATAL_FAILURE(ExpectOriginalTotals(ApplicationsReportTotalsSql, WebsitesReportTotalsSql));
                // One outcome of five each: add rows, delete a ninth, replace the last rows,
                // restart, or change nothing.
                switch (random.Below(5)) {
                case 0: ASSERT_NO_FATAL_FAILURE(AddRows(random, 1 + random.Below(5), true)); break;
                case 1: Exec("DELETE FROM applications WHERE rowid % 9 = " + std::to_string(random.Below(9))); break;
                case 2:
                    // Removes the three highest rowids, so the two rows added next may take rowids
                    // that were already counted.
                    Exec("DELETE FROM applications WHERE rowid > (SELECT MAX(rowid) - 3 FROM applications)");
                    ASSERT_NO_FATAL_FAILURE(AddRows(random, 2, true));
                    break;
                case 3: {
                    // Quit and start again: the build goes on where it was.
                    const TRows build = Rows(BuildSql);
                    StartActivityTotals(FFile);
                    EXPECT_EQ(Rows(BuildSql), build);
                    break;
                }
                default: break;
                }
                // True while the build has more to do.
                building = BuildActivityTotalsSlice(FFile, sliceRows);
            }
            EXPECT_FALSE(building);
            // Bounded slices: a log of n rows takes about n / sliceRows of them, never one for all.
            EXPECT_GE(slices, logRows / sliceRows) << logRows << " rows, " << sliceRows << " a slice";
            EXPECT_EQ(Rows(SchemaSql), templateSchema);
            EXPECT_EQ(Rows(BuildSql), TRows{});
            ASSERT_NO_FATAL_FAILURE(ExpectTotalsOfTheLog());
            ASSERT_NO_FATAL_FAILURE(ExpectOriginalTotals(ApplicationsReportTotalsSql, WebsitesReportTotalsSql));
            // A finished build stays finished.
            EXPECT_FALSE(BuildActivityTotalsSlice(FFile, sliceRows));
        }
    }

    // Once complete, the totals are the triggers' to keep: a start adds nothing.
    Exec("INSERT INTO activity_totals VALUES(0, '2030-01-01', 'x', 'y', 1, 5, 1)");
    const TRows totals = Rows("SELECT * FROM activity_totals ORDER BY 1, 2, 3, 4, 5");
    StartActivityTotals(FFile);
    EXPECT_EQ(Rows("SELECT * FROM activity_totals ORDER BY 1, 2, 3, 4, 5"), totals);
    EXPECT_EQ(Rows(SchemaSql), templateSchema);
}

// With no rows to count, the start alone must bring the template's schema, and the first slice
// reports nothing left.
TEST_F(ActivityLog, AnEmptyOlderLogGetsTheTemplatesTotalsAtOnce)
{
    const TRows templateSchema = Rows(SchemaSql);
    for (const auto& older : OlderDatabases) {
        SCOPED_TRACE(older.Name);
        // After each kind the schema is the template's again, so the next kind's changes apply.
        ASSERT_NO_FATAL_FAILURE(ExecScript(older.Changes));
        StartActivityTotals(FFile);
        EXPECT_EQ(Rows(SchemaSql), templateSchema);
        EXPECT_FALSE(BuildActivityTotalsSlice(FFile, 100));
    }
}

// HourKey and DayKey take the first 13 and 10 characters, so "2024-03-02" keeps its whole text as
// an hour key; NextHourKey rolls over days, months and years, with any separators in the time, and
// gives nullopt when the hour is missing or not digits.
TEST(HourKeys, FollowTheClockAcrossDaysMonthsAndYears)
{
    const struct {
        const char* date;
        std::optional<std::string> next;
    } cases[] = {
        {"2024-03-02 10:17:33", "2024-03-02 11"}, {"2024-03-02 09:00:00", "2024-03-02 10"},
        {"2024-02-28 23:59:59", "2024-02-29 00"}, {"2024-02-29 23:00:00", "2024-03-01 00"},
        {"2023-12-31 23:30:00", "2024-01-01 00"}, {"2024-03-02 10.17.33", "2024-03-02 11"},
        {"2024-03-02", std::nullopt},             {"2024-03-02 1x:00:00", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextHourKey(c.date), c.next) << c.date;
        EXPECT_EQ(HourKey(c.date), std::string(c.date).substr(0, 13)) << c.date;
        EXPECT_EQ(DayKey(c.date), std::string(c.date).substr(0, 10)) << c.date;
    }
}

// February has 29 days in 2024 and 28 in 2023.
TEST(DayKeys, FollowTheCalendarAcrossMonthsAndYears)
{
    const struct {
        const char* hour;
        const char* nextDay;
    } cases[] = {
        {"2024-03-02 10", "2024-03-03"}, {"2024-02-28 00", "2024-02-29"}, {"2024-02-29 23", "2024-03-01"},
        {"2023-02-28 05", "2023-03-01"}, {"2023-12-31 23", "2024-01-01"}, {"2024-04-30 04", "2024-05-01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextDayKey(c.hour), c.nextDay) << c.hour;
}

// TActivityPurge run in slices must leave the same log as the two whole pruning statements applied
// to a copy.
TEST_F(RandomTotals, PurgeInSlicesRemovesTheRowsOfBothPruningStatements)
{
    const std::string copy = FTemp.File("copy.sqlite");
    for (const unsigned seed : {5u, 17u}) {
        TRandomLog random(seed);
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
            // Every other round an older log, whose totals the purge builds first.
            if (round % 2 != 0) {
                // Odd rounds 1, 3, 5 and 7 give round / 2 = 0, 1, 2, 3, so the kinds go 0, 1, 2,
                // then 0 again.
                ASSERT_NO_FATAL_FAILURE(ExecScript(OlderDatabases[round / 2 % std::size(OlderDatabases)].Changes));
            }
            ASSERT_NO_FATAL_FAILURE(Fill(random, true));
            if (round % 2 != 0)
                StartActivityTotals(FFile);
            // An undated draw falls back to a fixed bound.
            const std::string bound = random.Date().value_or("2024-03-01 12:00:00");
            // Removed first: mingw's library refuses to copy over an existing file even when told to.
            std::filesystem::remove(copy);
            // The copy is taken before any pruning, so both sides start from the same log.
            std::filesystem::copy_file(FFile, copy);
            ExecActivitySql(copy, PruneOldRowsSql(bound));
            ExecActivitySql(copy, PruneUnlistedApplicationsSql());

            // Purges the working file, with 16 as its slice argument.
            TActivityPurge purge(FFile, bound, 16);
            // At most 1000 steps; Step returns false once nothing is left.
            for (int slice = 0; slice < 1000 && purge.Step(); ++slice) {
            }
            ASSERT_TRUE(purge.Done());
            const std::string attach = "ATTACH DATABASE " + QuotedSql(copy) + " AS pruned";
            ASSERT_EQ(sqlite3_exec(FDB.get(), attach.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            // With rowids included, the same rows must remain, not just equal contents.
            const TRows expected = Rows("SELECT rowid, * FROM pruned.applications ORDER BY rowid");
            ASSERT_EQ(sqlite3_exec(FDB.get(), "DETACH DATABASE pruned", nullptr, nullptr, nullptr), SQLITE_OK);
            EXPECT_EQ(Rows("SELECT rowid, * FROM main.applications ORDER BY rowid"), expected);
            // The slices must also leave the totals equal to the remaining log's sums.
            ASSERT_NO_FATAL_FAILURE(ExpectTotalsOfTheLog());
            ASSERT_NO_FATAL_FAILURE(ExpectOriginalTotals(ApplicationsReportTotalsSql, WebsitesReportTotalsSql));
        }
    }
}

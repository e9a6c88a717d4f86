/*
 * Tests how TOptions loads settings, reminders and monitored lists from the settings database and
 * the local state file. It also covers saving them back, copying the lists into the activity
 * database, the once-a-day change rules, deferred deletions, the password, the activity purge and
 * the global instance. OptionsStore points the program paths at a temporary folder, builds both
 * databases from the schema templates and starts a fake clock at 15:30; its helpers touch the
 * files with SQLite directly. OptionsStatements records which statement inserted each list row.
 * OptionsChanges restarts a store on a known limit for each case.
 */
#include "platform/ProgramPaths.h"
#include "storage/Options.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "core/DbDates.h"
#include "core/IniFile.h"
#include "core/PathText.h"
#include "storage/ProgramOptions.h"
#include "storage/SQLiteTable3.h"
#include "storage/SettingsSql.h"
#include "support/FakeClockSource.h"
#include "support/FakeFileSystem.h"
#include "support/ListedItems.h"
#include "support/TempDir.h"

namespace {

using TRows = std::vector<std::vector<std::string>>;
using TKeyValues = std::vector<std::pair<std::string, std::string>>;

const TDateTime Afternoon = EncodeDate(2011, 4, 20) + EncodeTime(15, 30, 0);
// The first 04:00 after Afternoon. The day change falls at four in the morning, so this is the
// reset a store loaded at Afternoon expects.
const TDateTime NextFourOClock = EncodeDate(2011, 4, 21) + EncodeTime(4, 0, 0);
// TDateTime counts days, so 1e-6 of a day is about 0.09 seconds. That is enough to absorb rounding
// in times computed from the clock.
constexpr double Moment = 1e-6;  // days; well under a second

std::string ReadText(const std::filesystem::path& path)
{
    // Binary mode passes the schema to SQLite byte for byte. A missing file throws instead of
    // yielding an empty schema.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The template schemas beside the sources; __FILE__ is absolute in these builds.
std::string Schema(const char* name)
{
    // __FILE__ lies in Tests/storage under the root, so three parent_path calls reach the root,
    // and the template is taken from Sources/storage.
    return ReadText(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Sources" / "storage" / name);
}

// Makes an SQL string literal by doubling each single quote: it's becomes 'it''s', so names and
// values containing quotes insert as written.
std::string Quoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text) {
        result += c;
        if (c == '\'')
            result += '\'';
    }
    return result + "'";
}

// The tests read and prepare the files with SQLite itself, not through the store's own layer.
void Exec(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    // A fresh connection for each call, closed before returning, so no handle of the test stays
    // open while the store works on the same file.
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, because the exception is built only
    // after the connection is closed.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(message + " in: " + sql);
}

TRows Rows(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    TRows rows;
    // Every column comes back as text, so results compare as plain string vectors.
    const int rc = sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int count, char** values, char**) {
            std::vector<std::string> row;
            for (int i = 0; i < count; ++i)
                row.push_back(values[i] ? values[i] : "NULL");
            static_cast<TRows*>(out)->push_back(row);
            // Returning 0 lets sqlite3_exec go on to the next row; any other value would abort the
            // query.
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("query failed: " + sql);
    return rows;
}

std::vector<std::string> Names(const TMonitoredList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Items(i).Name);
    return names;
}

// A data folder holding both databases made from the templates, and a program clock at 15:30.
class OptionsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartClock(Afternoon);
        // The program folder and the per-user data folder both lie under the temporary directory,
        // so each test gets its own databases and state file.
        InitializeProgramPaths(fs, temp.File("program") + PathDelim + "Keldrami.exe", temp.File("appdata"));
        // Each template runs inside one transaction, so a schema is created whole or not at all.
        Exec(SettingsDb(), "BEGIN;" + Schema("settings.sql") + "COMMIT;");
        Exec(ActivityDb(), "BEGIN;" + Schema("actmondb.sql") + "COMMIT;");
    }

    void StartClock(TDateTime at)
    {
        // The old fake clock is destroyed before the new one is built, so at most one exists at a
        // time.
        clock.reset();
        clock.emplace(at);
    }
    static std::string SettingsDb() { return SettingsDatabaseFileName(); }
    static std::string ActivityDb() { return ActivityDatabaseFileName(); }
    // The local state file holds the day's change flags and deferred values in CommonSection. It
    // holds the names of deferred deletions in the Applications and WebSites sections.
    static TIniFile& Ini() { return LocalStateFile(); }

    static void StoreSettings(const TKeyValues& rows)
    {
        // Rows are inserted one by one in the given order, so a key may be stored twice; the
        // unreadable-value test relies on that.
        for (const auto& [name, value] : rows)
            Exec(SettingsDb(), "INSERT INTO settings(name, value) VALUES(" + Quoted(name) + ", " + Quoted(value) + ")");
    }
    // Empties only settings and reminders. The list tables and the activity database keep their
    // rows.
    static void ClearSettingsDb() { Exec(SettingsDb(), "DELETE FROM settings; DELETE FROM reminders;"); }
    // Every row of the tables a save writes, in both files, in storage order.
    static TRows Snapshot()
    {
        TRows all;
        for (const auto& [file, tables] :
             {std::pair{SettingsDb(), std::vector<std::string>{"settings", "reminders", "applications_list", "websites_list"}},
              std::pair{ActivityDb(), std::vector<std::string>{"applications_list", "websites_list"}}}) {
            for (const std::string& table : tables) {
                // A marker row before each table keeps a row that moved from one table to another
                // from comparing equal.
                all.push_back({"--", table});
                for (auto& row : Rows(file, "SELECT * FROM " + table + " ORDER BY rowid"))
                    all.push_back(row);
            }
        }
        return all;
    }

    TTempDir temp;
    TFakeFileSystem fs;
    // Optional, so StartClock can replace the clock in place.
    std::optional<TFakeProgramClock> clock;
};

// --- Loading -------------------------------------------------------------------------------------

TEST_F(OptionsStore, EmptyTablesLoadTheDefaults)
{
    // Each case gives the edition, the current time, the expected next reset, and whether users
    // may change settings by default. Of the two editions, only the personal one allows that.
    const struct {
        TEdition edition;
        TDateTime now;
        TDateTime reset;
        bool userMayChange;
    } cases[] = {
        {TEdition::AdministeredEdition, Afternoon, NextFourOClock, false},
        {TEdition::PersonalEdition, Afternoon, NextFourOClock, true},
        // Before 04:00 the day change is still due today.
        {TEdition::AdministeredEdition, EncodeDate(2011, 4, 21) + EncodeTime(3, 59, 0), NextFourOClock, false},
        {TEdition::AdministeredEdition, EncodeDate(2011, 4, 21) + EncodeTime(4, 1, 0), NextFourOClock + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatDbDate(c.now) + (c.edition == TEdition::PersonalEdition ? " personal" : " administered"));
        StartClock(c.now);
        {
            TOptions options(ProgramStoreFiles(), c.edition);
            EXPECT_EQ(options.ScanPeriodSeconds, 3);
            EXPECT_EQ(options.TimeLimitSeconds(), 28800);
            EXPECT_EQ(options.ExpirationAction(), TExpirationAction::ReminderOnly);
            EXPECT_EQ(options.ExpirationActionText(), "Reminder Only");
            // The reset is the next 04:00 after now. At 15:30 on the 20th or 03:59 on the 21st
            // that is the 21st; at 04:01 on the 21st it is NextFourOClock + 1, the 22nd.
            EXPECT_NEAR(options.ResetDateTime, c.reset, Moment);
            // Both reminder stamps default to the moment of loading.
            EXPECT_NEAR(options.ReminderChangedDateTime, c.now, Moment);
            EXPECT_NEAR(options.ReminderShowedDateTime, c.now, Moment);
            EXPECT_EQ(options.ReminderChangePeriod, TReminderChangePeriod::Never);
            EXPECT_EQ(options.AllowUserToChangeSettings, c.userMayChange);
            EXPECT_EQ(options.Password(), "");
            EXPECT_FALSE(options.IsNotFirstRun);
            EXPECT_FALSE(options.AdminUnlocked);
            EXPECT_FALSE(options.ExpirationActionChanged);
            EXPECT_FALSE(options.TimeLimitSecondsChanged);
            // The deletion allowance starts as used, so no immediate deletion is possible before
            // the first day change.
            EXPECT_TRUE(options.MonitoredItemDeleteActionProcessed());
            EXPECT_EQ(options.MonitoredList().Count(), 0);
            EXPECT_EQ(options.ReminderText(TReminderType::Morning), "");
            EXPECT_TRUE(options.LoadDiagnostics().empty());
        }
        ClearSettingsDb();  // the store saved itself on the way out
    }
}

TEST_F(OptionsStore, ScanPeriodOfZeroLoadsAsThree)
{
    // 0 lies inside the accepted range but still loads as the default of three. Any other value in
    // range, such as 7, loads as stored.
    for (const auto& [stored, loaded] : std::vector<std::pair<std::string, int>>{{"0", 3}, {"7", 7}}) {
        StoreSettings({{"ScanPeriodSeconds", stored}});
        EXPECT_EQ(TOptions(ProgramStoreFiles(), TEdition::AdministeredEdition).ScanPeriodSeconds, loaded) << stored;
        ClearSettingsDb();
    }
}

TEST_F(OptionsStore, EnumerationTextsMatchInAnyLetterCaseAndUnknownOnesGiveTheFirst)
{
    // Matching ignores letter case. A partial text such as Close Browser, an unknown word such as
    // hourly, or an empty text gives the first value of its enumeration.
    const std::vector<std::tuple<std::string, std::string, TExpirationAction, TReminderChangePeriod>> cases = {
        {"reminder only", "Never", TExpirationAction::ReminderOnly, TReminderChangePeriod::Never},
        {"CLOSE BROWSER/APP.", "FORTNIGHTLY", TExpirationAction::CloseBrowserApp, TReminderChangePeriod::Fortnightly},
        {"Shutdown computer", "Monthly", TExpirationAction::ShutdownComputer, TReminderChangePeriod::Monthly},
        {"Close Browser", "hourly", TExpirationAction::ReminderOnly, TReminderChangePeriod::Never},
        {"", "", TExpirationAction::ReminderOnly, TReminderChangePeriod::Never},
    };
    for (const auto& [action, period, expectedAction, expectedPeriod] : cases) {
        // Key names match without regard to case as well.
        StoreSettings({{"expirationACTION", action}, {"ReminderChangePeriod", period}});
        {
            TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
            EXPECT_EQ(options.ExpirationAction(), expectedAction) << action;
            EXPECT_EQ(options.ReminderChangePeriod, expectedPeriod) << period;
        }
        ClearSettingsDb();
    }
}

TEST_F(OptionsStore, ResetDateTimeStoredAsADateLoadsAtFourInTheMorning)
{
    // A date without a time is taken as 04:00 of that day, the hour of the day change.
    StoreSettings({{"ResetDateTime", "2011-04-21"}});
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    const TDateParts parts = DecodeDateTime(options.ResetDateTime);
    EXPECT_EQ(std::tie(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second),
              std::make_tuple(2011, 4, 21, 4, 0, 0));
}

TEST_F(OptionsStore, ReminderTypesCompareExactlyAndAnUnknownOneCountsAsMorning)
{
    // Only the exact lower-case type word matches. Afternoon with a capital is unknown and counts
    // as morning, so gym is the morning text and read the afternoon one.
    Exec(SettingsDb(), "INSERT INTO reminders VALUES('call mum', 'evening');"
                       "INSERT INTO reminders VALUES('gym', 'Afternoon');"
                       "INSERT INTO reminders VALUES('read', 'afternoon');");
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    EXPECT_EQ(options.ReminderText(TReminderType::Morning), "gym");
    EXPECT_EQ(options.ReminderText(TReminderType::Afternoon), "read");
    EXPECT_EQ(options.ReminderText(TReminderType::Evening), "call mum");
}

TEST_F(OptionsStore, ListsAndChangeFlagsLoadFromTheirPlaces)
{
    Exec(SettingsDb(), "INSERT INTO applications_list VALUES('C:\\Games\\b.exe', 'Beta', 1);"
                       "INSERT INTO applications_list VALUES('C:\\Games\\a.exe', 'alpha', 0);"
                       "INSERT INTO applications_list VALUES('C:\\Games\\c.exe', 'Gamma', 2);"
                       "INSERT INTO websites_list VALUES('news.example', 'News', 1);");
    // The day's change flags come from the local state file, not from the database.
    Ini().WriteString(CommonSection, "ExpirationActionChanged", "1");
    Ini().WriteString(CommonSection, "TimeLimitSecondsChanged", "1");
    Ini().WriteString(CommonSection, "MonitoredItemDeleteActionProcessed", "0");
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);

    const TMonitoredList& list = options.MonitoredList();
    ASSERT_EQ(list.Count(), 4);
    // Sorted by caption; only a stored 1 is active.
    const std::vector<std::tuple<std::string, std::string, int, bool>> expected = {
        {"alpha", "C:\\Games\\a.exe", ItemTypeApplication, false},
        {"Beta", "C:\\Games\\b.exe", ItemTypeApplication, true},
        {"Gamma", "C:\\Games\\c.exe", ItemTypeApplication, false},
        {"News", "news.example", ItemTypeWebSite, true},
    };
    for (int i = 0; i < list.Count(); ++i) {
        const TMonitoredItem& item = list.Items(i);
        // Keys(i) is the caption the list sorts by. alpha comes before Beta, so the order ignores
        // letter case.
        EXPECT_EQ(std::make_tuple(list.Keys(i), item.Name, int(item.ItemType), item.Active), expected[i]);
    }
    EXPECT_TRUE(options.ExpirationActionChanged);
    EXPECT_TRUE(options.TimeLimitSecondsChanged);
    EXPECT_FALSE(options.MonitoredItemDeleteActionProcessed());
}

// --- Saving --------------------------------------------------------------------------------------

TEST_F(OptionsStore, SaveWritesEveryKeyInOrderAndLoadsItBack)
{
    {
        TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
        options.ScanPeriodSeconds = 5;
        // The password is kept as its digest, so the stored value is upper-case hex rather than
        // the text.
        options.SetPassword("it's me");
        options.SetTimeLimitSeconds(3600);
        options.SetExpirationAction(TExpirationAction::ShutdownComputer);
        options.ResetDateTime = NextFourOClock;
        options.AllowUserToChangeSettings = true;
        options.ReminderChangedDateTime = 40654.25;
        options.ReminderChangePeriod = TReminderChangePeriod::Weekly;
        options.ReminderShowedDateTime = 40653.5;
        options.IsNotFirstRun = true;
        options.SetReminderText(TReminderType::Morning, "Don't forget");
        options.SetReminderText(TReminderType::Evening, "sleep");
        options.ReminderChangedDateTime = 40654.25;
        ASSERT_TRUE(options.Save());
    }
    // Keys are written in a fixed order. Floating dates use a comma as decimal separator, so
    // 40654.25 becomes 40654,25, and the reset is stored as its date alone.
    const TRows settings = {
        {"ScanPeriodSeconds", "5"},
        {"TimeLimitSeconds", "3600"},
        {"ExpirationAction", "Shutdown Computer"},
        {"Password", "EFF6CE7EE949A692535246135B074B51"},
        {"ResetDateTime", "2011-04-21"},
        {"AllowUserToChangeSettings", "1"},
        {"ReminderChangedDateTime", "40654,25"},
        {"ReminderChangePeriod", "weekly"},
        {"ReminderShowedDateTime", "40653,5"},
        {"IsNotFirstRun", "1"},
    };
    EXPECT_EQ(Rows(SettingsDb(), "SELECT name, value FROM settings ORDER BY rowid"), settings);
    // Each of the three reminder types gets a row; the unset afternoon one has empty text.
    EXPECT_EQ(Rows(SettingsDb(), "SELECT text, reminder_type FROM reminders ORDER BY rowid"),
              (TRows{{"Don't forget", "morning"}, {"", "afternoon"}, {"sleep", "evening"}}));

    TOptions loaded(ProgramStoreFiles(), TEdition::AdministeredEdition);
    EXPECT_EQ(loaded.ScanPeriodSeconds, 5);
    EXPECT_EQ(loaded.TimeLimitSeconds(), 3600);
    EXPECT_EQ(loaded.ExpirationAction(), TExpirationAction::ShutdownComputer);
    // Loading gives back the digest itself, not the password.
    EXPECT_EQ(loaded.Password(), "EFF6CE7EE949A692535246135B074B51");
    EXPECT_NEAR(loaded.ResetDateTime, NextFourOClock, Moment);
    EXPECT_TRUE(loaded.AllowUserToChangeSettings);
    EXPECT_DOUBLE_EQ(loaded.ReminderChangedDateTime, 40654.25);
    EXPECT_EQ(loaded.ReminderChangePeriod, TReminderChangePeriod::Weekly);
    EXPECT_DOUBLE_EQ(loaded.ReminderShowedDateTime, 40653.5);
    EXPECT_TRUE(loaded.IsNotFirstRun);
    EXPECT_EQ(loaded.ReminderText(TReminderType::Morning), "Don't forget");
    EXPECT_EQ(loaded.ReminderText(TReminderType::Evening), "sleep");
}

TEST_F(OptionsStore, EveryActionAndPeriodIsStoredByItsText)
{
    const std::vector<std::pair<TExpirationAction, std::string>> actions = {
        {TExpirationAction::ReminderOnly, "Reminder Only"},
        {TExpirationAction::CloseBrowserApp, "Close Browser/App."},
        {TExpirationAction::ShutdownComputer, "Shutdown Computer"},
    };
    const std::vector<std::pair<TReminderChangePeriod, std::string>> periods = {
        {TReminderChangePeriod::Never, "never"},     {TReminderChangePeriod::Daily, "daily"},
        {TReminderChangePeriod::Weekly, "weekly"},   {TReminderChangePeriod::Fortnightly, "fortnightly"},
        {TReminderChangePeriod::Monthly, "monthly"},
    };
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    // Unlocked so that every action change applies at once. Otherwise the second change of the day
    // would be deferred and the stored text would lag.
    options.AdminUnlocked = true;
    for (size_t i = 0; i < periods.size(); ++i) {
        // Actions cycle by i % 3, so the five periods meet actions 0, 1, 2, 0, 1 and every action
        // is stored at least once.
        const auto& [action, actionText] = actions[i % actions.size()];
        const auto& [period, periodText] = periods[i];
        options.SetExpirationAction(action);
        options.ReminderChangePeriod = period;
        ASSERT_TRUE(options.Save());
        EXPECT_EQ(Rows(SettingsDb(), "SELECT value FROM settings WHERE name IN ('ExpirationAction', 'ReminderChangePeriod') ORDER BY rowid"),
                  (TRows{{actionText}, {periodText}}));
        EXPECT_EQ(options.ExpirationActionText(), actionText);
        TOptions loaded(ProgramStoreFiles(), TEdition::AdministeredEdition);
        EXPECT_EQ(loaded.ExpirationAction(), action);
        EXPECT_EQ(loaded.ReminderChangePeriod, period);
    }
}

TEST(Options, StatementTextsJoinTheirRowsAsStored)
{
    TMonitoredItem active, inactive;
    active.Name = "a.example";
    active.Caption = "A";
    inactive.Name = "bob's.example";
    inactive.Caption = "Bob's";
    inactive.Active = false;
    // Rows are joined by CRLF and UNION ALL into one INSERT ... SELECT. Single quotes are doubled,
    // reminder types go in double quotes in the order morning, afternoon, evening, and an item's
    // active flag becomes 1 or 0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {SettingsInsertSql({{"Password", ""}, {"Note", "it's"}}),
         "INSERT INTO settings(name, value)\r\nSELECT 'Password', ''\r\nUNION ALL\r\nSELECT 'Note', 'it''s'"},
        {RemindersInsertSql({"a'b", "", "c"}),
         "INSERT INTO reminders(text, reminder_type)\r\nSELECT 'a''b', \"morning\"\r\nUNION ALL\r\n"
         "SELECT '', \"afternoon\"\r\nUNION ALL\r\nSELECT 'c', \"evening\""},
        {ListInsertSql("websites_list", {ListRowSql(active), ListRowSql(inactive)}),
         "INSERT INTO websites_list(name, caption, active)\r\nSELECT 'a.example', 'A', 1\r\nUNION ALL\r\n"
         "SELECT 'bob''s.example', 'Bob''s', 0"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(sql, expected);
}

TEST_F(OptionsStore, EmptyListEmptiesBothListTablesInBothDatabases)
{
    Exec(SettingsDb(), "INSERT INTO applications_list VALUES('C:\\a.exe', 'A', 1);"
                       "INSERT INTO websites_list VALUES('a.example', 'A site', 1);");
    Exec(ActivityDb(), "INSERT INTO applications_list VALUES('C:\\old.exe', 'Old', 1);"
                       "INSERT INTO websites_list VALUES('old.example', 'Old site', 0);");
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    ASSERT_EQ(options.MonitoredList().Count(), 2);
    options.MonitoredList().Clear();
    // Saving an empty list must still delete the old rows, including activity rows that differ
    // from the settings copy.
    ASSERT_TRUE(options.SaveLists());
    for (const std::string& file : {SettingsDb(), ActivityDb()})
        for (const char* table : {"applications_list", "websites_list"})
            EXPECT_EQ(Rows(file, std::string("SELECT COUNT(*) FROM ") + table), (TRows{{"0"}})) << file << " " << table;
}

TEST_F(OptionsStore, ListsAreCopiedIntoTheActivityDatabase)
{
    {
        TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
        // Added inactive, so its row stores active as 0.
        AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\Games\\x.exe", "X", false});
        AddListed(options.MonitoredList(), {ItemTypeWebSite, "x.example", "X site"});
        // An item without a type of its own is not saved.
        AddListed(options.MonitoredList(), {ItemTypeAll, "C:\\nothing", "Nothing"});
        ASSERT_TRUE(options.SaveLists());
    }
    // Both files end with the same rows; the ItemTypeAll entry is in neither.
    for (const std::string& file : {SettingsDb(), ActivityDb()}) {
        EXPECT_EQ(Rows(file, "SELECT name, caption, active FROM applications_list"), (TRows{{"C:\\Games\\x.exe", "X", "0"}})) << file;
        EXPECT_EQ(Rows(file, "SELECT name, caption, active FROM websites_list"), (TRows{{"x.example", "X site", "1"}})) << file;
    }
}

TEST_F(OptionsStore, SingleQuotesInNamesCaptionsAndTextsRoundTrip)
{
    {
        TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
        // Quotes inside names, captions and a reminder text must survive the doubling on save and
        // come back single on load.
        AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\Bob's Games\\it's.exe", "Bob's 'game'"});
        AddListed(options.MonitoredList(), {ItemTypeWebSite, "o'reilly.example", "O'Reilly"});
        options.SetReminderText(TReminderType::Afternoon, "'quoted' and ''doubled''");
        ASSERT_TRUE(options.Save());
    }
    EXPECT_EQ(Rows(ActivityDb(), "SELECT name, caption FROM applications_list"),
              (TRows{{"C:\\Bob's Games\\it's.exe", "Bob's 'game'"}}));
    TOptions loaded(ProgramStoreFiles(), TEdition::AdministeredEdition);
    // Names come back in caption order: Bob's before O'Reilly.
    EXPECT_EQ(Names(loaded.MonitoredList()), (std::vector<std::string>{"C:\\Bob's Games\\it's.exe", "o'reilly.example"}));
    EXPECT_EQ(loaded.MonitoredList().Items(0).Caption, "Bob's 'game'");
    EXPECT_EQ(loaded.MonitoredList().Items(1).Caption, "O'Reilly");
    EXPECT_EQ(loaded.ReminderText(TReminderType::Afternoon), "'quoted' and ''doubled''");
}

// Records, for each row inserted into a list table, which database it went to and the text of the
// statement that inserted it: a trigger in each template calls note_row(), which every connection
// of the process gets while the fixture runs.
class OptionsStatements : public OptionsStore {
protected:
    struct TInsertedRow {
        std::string database, statement;
    };
    // Static because NoteRow is a plain SQLite callback with no way to reach the fixture object.
    // SetUp clears it for each test.
    static inline std::vector<TInsertedRow> insertedRows;

    // Records the database name passed by the trigger and the SQL text of the connection's first
    // prepared statement. It returns NULL, since the trigger's SELECT ignores the result.
    static void NoteRow(sqlite3_context* context, int, sqlite3_value** arguments)
    {
        sqlite3* db = sqlite3_context_db_handle(context);
        // The store runs one statement per connection at a time, so the connection's only
        // statement is the one that fired the trigger.
        sqlite3_stmt* running = sqlite3_next_stmt(db, nullptr);
        insertedRows.push_back({reinterpret_cast<const char*>(sqlite3_value_text(arguments[0])),
                                running ? sqlite3_sql(running) : ""});
        sqlite3_result_null(context);
    }
    static int RegisterNoteRow(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        // Adds note_row with one argument to the connection. The function has the signature of an
        // SQLite extension entry point, so it can be registered as an auto extension.
        return sqlite3_create_function(db, "note_row", 1, SQLITE_UTF8, nullptr, NoteRow, nullptr, nullptr);
    }
    using TEntryPoint = void (*)();

    void SetUp() override
    {
        OptionsStore::SetUp();
        insertedRows.clear();
        // Registered process-wide, so the store's own connections get note_row without any change
        // to the store.
        sqlite3_auto_extension(reinterpret_cast<TEntryPoint>(&RegisterNoteRow));
        for (const auto& [file, name] : {std::pair{SettingsDb(), "settings"}, std::pair{ActivityDb(), "activity"}})
            for (const char* table : {"applications_list", "websites_list"})
                Exec(file, std::string("CREATE TRIGGER note_") + table + " AFTER INSERT ON " + table +
                               " BEGIN SELECT note_row('" + name + "'); END;");
    }
    // Cancelled so that connections opened by later tests do not get the function.
    void TearDown() override { sqlite3_cancel_auto_extension(reinterpret_cast<TEntryPoint>(&RegisterNoteRow)); }

    // Consecutive rows of one statement in one database, as (database, statement, rows).
    static std::vector<std::tuple<std::string, std::string, int>> Statements()
    {
        // Consecutive rows with the same database and statement count as one run. Two identical
        // statements back to back in one database would therefore merge into one run.
        std::vector<std::tuple<std::string, std::string, int>> statements;
        for (const TInsertedRow& row : insertedRows) {
            if (!statements.empty() && std::get<0>(statements.back()) == row.database &&
                std::get<1>(statements.back()) == row.statement)
                ++std::get<2>(statements.back());
            else
                statements.emplace_back(row.database, row.statement, 1);
        }
        return statements;
    }
};

TEST_F(OptionsStatements, SixteenApplicationsMakeTwoInsertsOfFifteenAndOneInEachDatabase)
{
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    for (int i = 1; i <= 16; ++i) {
        // Zero-padded numbers make the captions sort from App 01 to App 16.
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\Apps\\app" + number + ".exe", "App " + number});
    }
    AddListed(options.MonitoredList(), {ItemTypeWebSite, "one.example", "One"});
    AddListed(options.MonitoredList(), {ItemTypeWebSite, "two.example", "Two"});
    ASSERT_TRUE(options.SaveLists());

    const auto statements = Statements();
    // Inserts carry at most fifteen rows: sixteen applications make a batch of 15, then one of 1.
    // Each batch runs in the settings database and then in the activity one before the next batch
    // starts. The two websites fit in one statement.
    const std::vector<std::pair<std::string, int>> expected = {
        {"settings", 15}, {"activity", 15}, {"settings", 1}, {"activity", 1}, {"settings", 2}, {"activity", 2},
    };
    ASSERT_EQ(statements.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::make_pair(std::get<0>(statements[i]), std::get<2>(statements[i])), expected[i]) << i;
    // Both databases get the very same statement.
    EXPECT_EQ(std::get<1>(statements[2]), "INSERT INTO applications_list(name, caption, active)\r\nSELECT 'C:\\Apps\\app16.exe', 'App 16', 1");
    EXPECT_EQ(std::get<1>(statements[3]), std::get<1>(statements[2]));
    // The first batch starts with app01, the lowest caption, and goes on with UNION ALL.
    EXPECT_EQ(std::get<1>(statements[0]).rfind("INSERT INTO applications_list(name, caption, active)\r\nSELECT 'C:\\Apps\\app01.exe', 'App 01', 1\r\nUNION ALL\r\n", 0), 0u);
}

// --- Saving never loses data ---------------------------------------------------------------------

TEST_F(OptionsStore, AFailedStatementKeepsThePreviousSaveInBothDatabases)
{
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    options.AdminUnlocked = true;
    options.SetTimeLimitSeconds(3600);
    options.SetReminderText(TReminderType::Morning, "first");
    AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\a.exe", "A"});
    AddListed(options.MonitoredList(), {ItemTypeWebSite, "a.example", "A site"});
    ASSERT_TRUE(options.Save());
    // Taken after a full successful save: the state that a failed save must leave untouched.
    const TRows previous = Snapshot();

    // The reminders insert is the last statement of a save: everything before it has run by then.
    Exec(SettingsDb(), "CREATE TRIGGER refuse BEFORE INSERT ON reminders BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    options.SetTimeLimitSeconds(7200);
    options.SetReminderText(TReminderType::Morning, "second");
    options.MonitoredList().Delete(0);
    AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\b.exe", "B"});
    // Every change made above, to settings, reminders and lists, must be rolled back in both
    // files, not only the reminders insert that failed.
    EXPECT_FALSE(options.Save());
    EXPECT_EQ(Snapshot(), previous);
    Exec(SettingsDb(), "DROP TRIGGER refuse;");

    // An ordinary save rewrites everything.
    ASSERT_TRUE(options.Save());
    EXPECT_EQ(Rows(SettingsDb(), "SELECT value FROM settings WHERE name = 'TimeLimitSeconds'"), (TRows{{"7200"}}));
    EXPECT_EQ(Rows(SettingsDb(), "SELECT text FROM reminders WHERE reminder_type = 'morning'"), (TRows{{"second"}}));
    // After the retry, a.exe is gone and b.exe added in both files, while the site stays.
    for (const std::string& file : {SettingsDb(), ActivityDb()})
        EXPECT_EQ(Rows(file, "SELECT name FROM applications_list UNION ALL SELECT name FROM websites_list"),
                  (TRows{{"C:\\b.exe"}, {"a.example"}})) << file;
}

TEST_F(OptionsStore, AFailureInTheActivityDatabaseKeepsOnlyItsOwnCopy)
{
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    AddListed(options.MonitoredList(), {ItemTypeWebSite, "a.example", "A site"});
    ASSERT_TRUE(options.Save());

    // The refusing trigger exists only in the activity database, so only its copy of the lists
    // fails.
    Exec(ActivityDb(), "CREATE TRIGGER refuse BEFORE INSERT ON websites_list BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    options.MonitoredList().Clear();
    AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\b.exe", "B"});
    AddListed(options.MonitoredList(), {ItemTypeWebSite, "b.example", "B site"});
    options.ScanPeriodSeconds = 9;
    // The save reports failure even though the settings database kept its changes.
    EXPECT_FALSE(options.Save());

    // The settings database is the one the program loads from: it took the save.
    EXPECT_EQ(Rows(SettingsDb(), "SELECT value FROM settings WHERE name = 'ScanPeriodSeconds'"), (TRows{{"9"}}));
    EXPECT_EQ(Rows(SettingsDb(), "SELECT name FROM applications_list UNION ALL SELECT name FROM websites_list"),
              (TRows{{"C:\\b.exe"}, {"b.example"}}));
    EXPECT_EQ(Rows(ActivityDb(), "SELECT name FROM applications_list UNION ALL SELECT name FROM websites_list"),
              (TRows{{"a.example"}}));
    Exec(ActivityDb(), "DROP TRIGGER refuse;");
}

// --- Unreadable settings -------------------------------------------------------------------------

TEST_F(OptionsStore, UnreadableNumberOrDateFallsBackToItsDefaultWithALogLine)
{
    // ReminderShowedDateTime defaults to the moment of loading, which the fake clock fixes at
    // Afternoon.
    const auto defaultNow = [] { return Afternoon; };
    // Each case gives the key, the unreadable text, the exact log line, a getter and the default.
    // The cases cover a non-number, an empty text, a date that cannot exist, a date not written in
    // three dash-separated parts, and a number with a dot where stored numbers have a comma.
    const struct {
        std::string key, stored, line;
        std::function<double(const TOptions&)> value;
        std::function<double()> expected;
    } cases[] = {
        {"TimeLimitSeconds", "8h", "ErrorClassName: EConvertError; TOptions.Load: '8h' is not a valid integer value",
         [](const TOptions& o) { return o.TimeLimitSeconds(); }, [] { return 28800.0; }},
        {"ScanPeriodSeconds", "", "ErrorClassName: EConvertError; TOptions.Load: '' is not a valid integer value",
         [](const TOptions& o) { return o.ScanPeriodSeconds; }, [] { return 3.0; }},
        {"ResetDateTime", "2011-02-30", "ErrorClassName: Exception; TOptions.Load: Invalid argument to date encode",
         [](const TOptions& o) { return o.ResetDateTime; }, [] { return NextFourOClock; }},
        {"ResetDateTime", "21.04.2011",
         "ErrorClassName: EAssertionFailed; TOptions.Load: Assertion failed: a date text has three parts (ZadoviZeroZirizudovarDefs)",
         [](const TOptions& o) { return o.ResetDateTime; }, [] { return NextFourOClock; }},
        {"ReminderShowedDateTime", "40654.25",
         "ErrorClassName: EConvertError; TOptions.Load: '40654.25' is not a valid floating point value",
         [](const TOptions& o) { return o.ReminderShowedDateTime; }, defaultNow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.stored);
        // A readable value of the same key before it does not survive: the key falls back whole.
        StoreSettings({{c.key, c.key == "ResetDateTime" ? "2011-05-01" : "60"},
                       {c.key, c.stored},
                       {"ExpirationAction", "Shutdown Computer"}});
        {
            TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
            EXPECT_NEAR(c.value(options), c.expected(), Moment);
            EXPECT_EQ(options.LoadDiagnostics(), std::vector<std::string>{c.line});
            EXPECT_EQ(options.ExpirationAction(), TExpirationAction::ShutdownComputer) << "loading went on";
        }
        ClearSettingsDb();
    }
}

TEST_F(OptionsStore, AFailedLoadLeavesTheStoredSettingsAlone)
{
    StoreSettings({{"TimeLimitSeconds", "3600"}});
    // Loaded while the table is still readable, so the store starts in a good state.
    auto options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::AdministeredEdition);
    // A list whose active flags do not read as integers cannot be loaded.
    Exec(SettingsDb(), "DROP TABLE applications_list;"
                       "CREATE TABLE applications_list(name TEXT, caption TEXT, active TEXT);"
                       "INSERT INTO applications_list VALUES('C:\\a.exe', 'A', 'yes');");
    const TRows stored = Snapshot();

    // Load throws on a list it cannot read, and the store stays failed afterwards. Both saves
    // refuse, and freeing the store writes nothing.
    EXPECT_THROW(options->Load(), ESQLiteException);
    options->AdminUnlocked = true;
    options->SetTimeLimitSeconds(60);
    EXPECT_FALSE(options->Save());
    EXPECT_FALSE(options->SaveLists());
    options.reset();
    EXPECT_EQ(Snapshot(), stored);

    // A new store over the same files throws from its constructor.
    EXPECT_THROW((TOptions{ProgramStoreFiles(), TEdition::AdministeredEdition}), ESQLiteException);
    EXPECT_EQ(Snapshot(), stored);
}

TEST_F(OptionsStore, MissingTablesLoadTheDefaultsAndSavingChangesNothing)
{
    // The program still starts without its databases: every statement fails and is swallowed.
    std::filesystem::remove(Utf8Path(SettingsDb()));
    std::filesystem::remove(Utf8Path(ActivityDb()));
    // With no files, the store runs on the personal edition's defaults.
    TOptions options(ProgramStoreFiles(), TEdition::PersonalEdition);
    EXPECT_EQ(options.TimeLimitSeconds(), 28800);
    EXPECT_TRUE(options.AllowUserToChangeSettings);
    EXPECT_FALSE(options.Save());
    // The settings file exists again only because Rows opened it; the store created no tables in
    // it.
    EXPECT_EQ(Rows(SettingsDb(), "SELECT COUNT(*) FROM sqlite_master"), (TRows{{"0"}}));
}

TEST_F(OptionsStore, ALoadThatMetALockSavesNothingUntilItLoadsAgain)
{
    StoreSettings({{"TimeLimitSeconds", "5400"}, {"ExpirationAction", "Close Browser/App."}, {"IsNotFirstRun", "1"}});
    Exec(SettingsDb(), "INSERT INTO applications_list VALUES('C:\\notepad.exe', 'Notepad', 1);"
                       "INSERT INTO reminders VALUES('stretch', 'morning');");
    Exec(ActivityDb(), "INSERT INTO applications_list VALUES('C:\\notepad.exe', 'Notepad', 1);");
    const TRows stored = Snapshot();

    // Another process (a backup, a virus scanner) holds the file past the busy timeout.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(SettingsDb().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Built while another connection holds an exclusive lock. The load cannot read, yet the
    // constructor does not throw.
    auto options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::PersonalEdition);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // Until a load succeeds, the store refuses to save, so its defaults do not overwrite the
    // stored values.
    EXPECT_FALSE(options->Loaded());
    EXPECT_EQ(options->TimeLimitSeconds(), 28800) << "runs on the defaults meanwhile";
    EXPECT_TRUE(options->AllowUserToChangeSettings);
    EXPECT_FALSE(options->Save());
    EXPECT_FALSE(options->SaveLists());
    EXPECT_EQ(Snapshot(), stored);

    // With the lock released, a second Load reads everything and saving works again.
    options->Load();
    ASSERT_TRUE(options->Loaded());
    EXPECT_EQ(options->TimeLimitSeconds(), 5400);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::CloseBrowserApp);
    EXPECT_EQ(Names(options->MonitoredList()), std::vector<std::string>{"C:\\notepad.exe"});
    EXPECT_EQ(options->ReminderText(TReminderType::Morning), "stretch");
    ASSERT_TRUE(options->Save());
    options.reset();
    EXPECT_EQ(Rows(SettingsDb(), "SELECT value FROM settings WHERE name IN ('TimeLimitSeconds', 'ExpirationAction') ORDER BY rowid"),
              (TRows{{"5400"}, {"Close Browser/App."}}));
    for (const std::string& file : {SettingsDb(), ActivityDb()})
        EXPECT_EQ(Rows(file, "SELECT name FROM applications_list"), (TRows{{"C:\\notepad.exe"}})) << file;
}

TEST_F(OptionsStore, ASaveThatCouldNotWriteWaitsUntilATryFindsTheFileFree)
{
    // Switches a trigger on the settings database that makes every insert into the given table
    // fail.
    const auto refuse = [](const std::string& table, bool on) {
        Exec(SettingsDb(), on ? "CREATE TRIGGER refuse BEFORE INSERT ON " + table + " BEGIN SELECT RAISE(ABORT, 'x'); END"
                              : "DROP TRIGGER refuse");
    };
    const auto storedLimit = [] { return Rows(SettingsDb(), "SELECT value FROM settings WHERE name = 'TimeLimitSeconds'"); };
    for (const bool listsOnly : {false, true}) {
        SCOPED_TRACE(listsOnly ? "a list save" : "a whole save");
        ClearSettingsDb();
        for (const std::string& file : {SettingsDb(), ActivityDb()})
            Exec(file, "DELETE FROM applications_list");
        TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
        // With nothing waiting, SaveIfPending has no work and reports success.
        EXPECT_TRUE(options.SaveIfPending()) << "nothing pending";
        options.AdminUnlocked = true;
        options.SetTimeLimitSeconds(5400);
        AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\a.exe", "A"});
        refuse("applications_list", true);
        EXPECT_FALSE(listsOnly ? options.SaveLists() : options.Save());
        // A failed save, whole or lists only, marks the store as pending.
        EXPECT_TRUE(options.SavePending());
        refuse("applications_list", false);
        if (listsOnly) {
            ASSERT_TRUE(options.SaveLists());
            EXPECT_TRUE(options.SavePending()) << "the settings still wait";
        }

        // Another program holds the file: the try fails and the save stays pending.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(SettingsDb().c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // While the exclusive lock is held, the retry fails and the save stays pending.
        EXPECT_FALSE(options.SaveIfPending());
        EXPECT_TRUE(options.SavePending());
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);

        // With the file free, the retry writes both the settings and the lists.
        EXPECT_TRUE(options.SaveIfPending());
        EXPECT_FALSE(options.SavePending());
        EXPECT_EQ(storedLimit(), (TRows{{"5400"}}));
        for (const std::string& file : {SettingsDb(), ActivityDb()})
            EXPECT_EQ(Rows(file, "SELECT name FROM applications_list"), (TRows{{"C:\\a.exe"}})) << file;
    }
}

TEST_F(OptionsStore, AStaleListCopyInTheActivityDatabaseIsRewrittenFromTheSettingsAtLoad)
{
    // A kill between a save's two commits: the settings database has the newer lists.
    Exec(SettingsDb(), "INSERT INTO applications_list VALUES('C:\\old.exe', 'Old', 1);"
                       "INSERT INTO applications_list VALUES('C:\\new.exe', 'New', 1);"
                       "INSERT INTO websites_list VALUES('a.example', 'A', 0);");
    Exec(ActivityDb(), "INSERT INTO applications_list VALUES('C:\\old.exe', 'Old', 1);"
                       "INSERT INTO applications_list VALUES('C:\\gone.exe', 'Gone', 1);"
                       "INSERT INTO websites_list VALUES('a.example', 'A', 1);");
    // Loading alone rewrites the activity copy. C:\gone.exe goes, C:\new.exe comes, and the site's
    // active flag follows the settings database's 0.
    const TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    ASSERT_TRUE(options.Loaded());
    const std::string lists = "SELECT 'app', name, caption, active FROM applications_list UNION ALL "
                              "SELECT 'site', name, caption, active FROM websites_list ORDER BY 1, 2";
    // Both sides are sorted by kind and name, so the row order within the tables does not matter.
    EXPECT_EQ(Rows(ActivityDb(), lists), Rows(SettingsDb(), lists));
}

TEST_F(OptionsStore, AStoredTextWithANulByteDoesNotStopSaving)
{
    // Texts as another program may have written them, NUL bytes and all.
    Exec(SettingsDb(), "INSERT INTO reminders VALUES(CAST(X'61006227' AS TEXT), 'morning');"
                       "INSERT INTO applications_list VALUES(CAST(X'433A5C0078' AS TEXT), CAST(X'5800' AS TEXT), 1);");
    using namespace std::string_literals;
    {
        TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
        // The text is read at its full length, NUL included, not cut short at the NUL.
        ASSERT_EQ(options.ReminderText(TReminderType::Morning), "a\0b'"s);
        options.AdminUnlocked = true;
        options.SetTimeLimitSeconds(3600);
        ASSERT_TRUE(options.Save());
        options.SetTimeLimitSeconds(1800);
        ASSERT_TRUE(options.Save()) << "and every later save";
    }
    const TOptions loaded(ProgramStoreFiles(), TEdition::AdministeredEdition);
    EXPECT_EQ(loaded.TimeLimitSeconds(), 1800);
    EXPECT_EQ(loaded.ReminderText(TReminderType::Morning), "a\0b'"s);
    ASSERT_EQ(loaded.MonitoredList().Count(), 1);
    EXPECT_EQ(loaded.MonitoredList().Items(0).Name, "C:\\\0x"s);
    EXPECT_EQ(loaded.MonitoredList().Items(0).Caption, "X\0"s);
    // hex() shows that the saved name kept its NUL byte in the activity copy.
    EXPECT_EQ(Rows(ActivityDb(), "SELECT hex(name) FROM applications_list"), (TRows{{"433A5C0078"}}));
}

TEST_F(OptionsStore, NumbersOutsideTheirRangeFallBackToTheDefaultWithALogLine)
{
    // Accepted ranges are 0 to 3600 for the scan period and 0 to 86400 for the limit, both ends
    // included. A value out of range gives the default and one ERangeError line; a limit of 0
    // stays 0.
    const struct {
        std::string key, stored;
        std::int32_t expected;
        bool diagnosed;
    } cases[] = {
        {"ScanPeriodSeconds", "-1", 3, true},
        {"ScanPeriodSeconds", "3601", 3, true},
        {"ScanPeriodSeconds", "100000", 3, true},
        {"ScanPeriodSeconds", "1", 1, false},
        {"ScanPeriodSeconds", "3600", 3600, false},
        {"TimeLimitSeconds", "-1", 28800, true},
        {"TimeLimitSeconds", "86401", 28800, true},
        {"TimeLimitSeconds", "0", 0, false},
        {"TimeLimitSeconds", "86400", 86400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.stored);
        StoreSettings({{c.key, c.stored}});
        {
            TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
            EXPECT_EQ(c.key == "ScanPeriodSeconds" ? options.ScanPeriodSeconds : options.TimeLimitSeconds(), c.expected);
            const std::string range = c.key == "ScanPeriodSeconds" ? "0 and 3600" : "0 and 86400";
            EXPECT_EQ(options.LoadDiagnostics(),
                      c.diagnosed ? std::vector<std::string>{"ErrorClassName: ERangeError; TOptions.Load: '" + c.stored +
                                                             "' is not between " + range}
                                  : std::vector<std::string>{});
        }
        ClearSettingsDb();
    }
}

// --- The change discipline -----------------------------------------------------------------------

class OptionsChanges : public OptionsStore {
protected:
    void SetUp() override
    {
        OptionsStore::SetUp();
        Restart();
    }
    void TearDown() override { options.reset(); }

    // A fresh store on a limit of one hour that the user may change, with no change used up yet.
    void Restart()
    {
        // The old store is freed first. It saves itself on the way out and would otherwise write
        // its values back after the tables are cleared.
        options.reset();
        ClearSettingsDb();
        StoreSettings({{"TimeLimitSeconds", "3600"}, {"AllowUserToChangeSettings", "1"}});
        // Erasing the section gives back the day's allowances and drops any deferred value.
        Ini().EraseSection(CommonSection);
        options.emplace(ProgramStoreFiles(), TEdition::AdministeredEdition);
    }

    // Returns absent for a missing key, so tests can tell an empty value from no value.
    std::string Common(const std::string& key) { return Ini().ReadString(CommonSection, key, "absent"); }

    std::optional<TOptions> options;
};

TEST_F(OptionsChanges, FirstRaiseAppliesAtOnceTheSecondWaitsForTheDayChange)
{
    // 3600 to 7200 is a raise. The first raise applies at once and uses up the day's allowance,
    // recorded in the state file so that a restart keeps it.
    options->SetTimeLimitSeconds(7200);
    EXPECT_EQ(options->TimeLimitSeconds(), 7200);
    EXPECT_TRUE(options->TimeLimitSecondsChanged);
    EXPECT_EQ(Common("TimeLimitSecondsChanged"), "1");

    // A second raise is kept as a deferred value in the state file, while the limit stays at 7200.
    options->SetTimeLimitSeconds(10800);
    EXPECT_EQ(options->TimeLimitSeconds(), 7200);
    EXPECT_EQ(Common("TimeLimitSeconds"), "10800");

    // The day change applies the deferred 10800.
    options->ApplyPendingChanges();
    EXPECT_EQ(options->TimeLimitSeconds(), 10800);
}

TEST_F(OptionsChanges, ACutAppliesAtOnceAndKeepsTheDaysRaise)
{
    // A cut to 1800 applies at once and leaves the raise allowance unused.
    options->SetTimeLimitSeconds(1800);
    EXPECT_EQ(options->TimeLimitSeconds(), 1800);
    EXPECT_FALSE(options->TimeLimitSecondsChanged);
    options->SetTimeLimitSeconds(7200);
    EXPECT_EQ(options->TimeLimitSeconds(), 7200);
    EXPECT_TRUE(options->TimeLimitSecondsChanged);

    // A cut after a deferred raise drops the deferred value.
    options->SetTimeLimitSeconds(9000);
    EXPECT_EQ(Common("TimeLimitSeconds"), "9000");
    // 3000 lies below both the deferred 9000 and the current 7200. It applies at once and erases
    // the deferred raise, so the day change keeps 3000.
    options->SetTimeLimitSeconds(3000);
    EXPECT_EQ(options->TimeLimitSeconds(), 3000);
    EXPECT_EQ(Common("TimeLimitSeconds"), "absent");
    options->ApplyPendingChanges();
    EXPECT_EQ(options->TimeLimitSeconds(), 3000);
}

TEST_F(OptionsChanges, WhoMayChangeTheLimitOnceTheRaiseIsUsed)
{
    // Every case starts with the raise already used and the limit at 3600. An unlocked admin sets
    // any value at once. A user who may change settings gets a cut at once and a raise deferred. A
    // user who may not gets neither.
    const struct {
        bool adminUnlocked, userMayChange;
        std::int32_t requested, limit;
        std::string deferred;
    } cases[] = {
        {true, false, 9000, 9000, "absent"},
        {true, true, 1000, 1000, "absent"},
        {false, true, 9000, 3600, "9000"},
        {false, true, 1000, 1000, "absent"},
        {false, false, 9000, 3600, "absent"},
        {false, false, 1000, 3600, "absent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.adminUnlocked) + std::to_string(c.userMayChange) + " " + std::to_string(c.requested));
        Restart();
        options->TimeLimitSecondsChanged = true;
        options->AdminUnlocked = c.adminUnlocked;
        options->AllowUserToChangeSettings = c.userMayChange;
        options->SetTimeLimitSeconds(c.requested);
        EXPECT_EQ(options->TimeLimitSeconds(), c.limit);
        EXPECT_EQ(Common("TimeLimitSeconds"), c.deferred);
    }
}

TEST_F(OptionsChanges, TheActionChangesOnceADayThenWaits)
{
    options->SetExpirationAction(TExpirationAction::CloseBrowserApp);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::CloseBrowserApp);
    EXPECT_TRUE(options->ExpirationActionChanged);
    EXPECT_EQ(Common("ExpirationActionChanged"), "1");

    options->SetExpirationAction(TExpirationAction::ShutdownComputer);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::CloseBrowserApp);
    // The deferred action is stored by its number, 2 for ShutdownComputer, not by its text.
    EXPECT_EQ(Common("ExpirationAction"), "2");

    // The password lifts the wait and drops the deferred change.
    options->AdminUnlocked = true;
    options->SetExpirationAction(TExpirationAction::ReminderOnly);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::ReminderOnly);
    EXPECT_EQ(Common("ExpirationAction"), "absent");
    options->AdminUnlocked = false;

    options->SetExpirationAction(TExpirationAction::ShutdownComputer);
    options->ApplyPendingChanges();
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::ShutdownComputer);
}

TEST_F(OptionsChanges, ApplyPendingChangesErasesCommonAndGivesTheDaysAllowancesAgain)
{
    // Deferred values are written straight into the state file. A limit of 0, a negative one or
    // one above 86400 is ignored, as is an action number that names no action, such as 3 or -1.
    // Nothing deferred applies when the user may not change settings.
    const struct {
        bool userMayChange;
        std::string limit, action;
        std::int32_t expectedLimit;
        TExpirationAction expectedAction;
    } cases[] = {
        {true, "5400", "1", 5400, TExpirationAction::CloseBrowserApp},
        {true, "0", "3", 3600, TExpirationAction::ReminderOnly},
        {true, "-5", "-1", 3600, TExpirationAction::ReminderOnly},
        // The limit never goes past a whole day, deferred or not.
        {true, "86401", "1", 3600, TExpirationAction::CloseBrowserApp},
        {true, "86400", "2", 86400, TExpirationAction::ShutdownComputer},
        {false, "5400", "1", 3600, TExpirationAction::ReminderOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit + " " + c.action);
        Restart();
        options->SetMonitoredItemDeleteActionProcessed(false);
        options->TimeLimitSecondsChanged = true;
        options->ExpirationActionChanged = true;
        options->AllowUserToChangeSettings = c.userMayChange;
        Ini().WriteString(CommonSection, "TimeLimitSecondsChanged", "1");
        Ini().WriteString(CommonSection, "ExpirationActionChanged", "1");
        Ini().WriteString(CommonSection, "TimeLimitSeconds", c.limit);
        Ini().WriteString(CommonSection, "ExpirationAction", c.action);
        // An unrelated key in the section, which the day change erases too.
        Ini().WriteString(CommonSection, "Show5MinButton", "0");

        // The deletion allowance is marked used before the day change, which must give it back as
        // 0.
        options->SetMonitoredItemDeleteActionProcessed(true);
        options->ApplyPendingChanges();
        EXPECT_EQ(options->TimeLimitSeconds(), c.expectedLimit);
        EXPECT_EQ(options->ExpirationAction(), c.expectedAction);
        // Only the day's immediate deletion is left in the section, available: its absence
        // would read as used.
        EXPECT_EQ(Ini().ReadSectionKeys(CommonSection), std::vector<std::string>{"MonitoredItemDeleteActionProcessed"});
        EXPECT_EQ(Common("MonitoredItemDeleteActionProcessed"), "0");
        // A copy that runs for days has the allowances again, as a restart gives them.
        EXPECT_FALSE(options->TimeLimitSecondsChanged);
        EXPECT_FALSE(options->ExpirationActionChanged);
        EXPECT_FALSE(options->MonitoredItemDeleteActionProcessed());

        TOptions next(ProgramStoreFiles(), TEdition::AdministeredEdition);
        EXPECT_FALSE(next.TimeLimitSecondsChanged);
        EXPECT_FALSE(next.ExpirationActionChanged);
        EXPECT_FALSE(next.MonitoredItemDeleteActionProcessed());
    }
}

TEST_F(OptionsChanges, AfterTheDayChangeARaiseAndAnActionChangeApplyAtOnceAgain)
{
    options->SetTimeLimitSeconds(7200);
    options->SetExpirationAction(TExpirationAction::CloseBrowserApp);
    // The day change clears both allowances, so the next raise and action change apply at once, as
    // on the first day.
    options->ApplyPendingChanges();

    options->SetTimeLimitSeconds(10800);
    options->SetExpirationAction(TExpirationAction::ShutdownComputer);
    EXPECT_EQ(options->TimeLimitSeconds(), 10800);
    EXPECT_EQ(options->ExpirationAction(), TExpirationAction::ShutdownComputer);
    EXPECT_EQ(Common("TimeLimitSeconds"), "absent") << "nothing deferred";
    EXPECT_EQ(Common("ExpirationAction"), "absent");
    // And the allowances are used up for the new day.
    options->SetTimeLimitSeconds(14400);
    EXPECT_EQ(options->TimeLimitSeconds(), 10800);
}

// --- Deleting listed items -----------------------------------------------------------------------

TEST_F(OptionsStore, OneImmediateDeletionThenDeletionsOnlyMarkInactiveUntilTheDayChange)
{
    TOptions options(ProgramStoreFiles(), TEdition::PersonalEdition);
    TMonitoredList& list = options.MonitoredList();
    AddListed(list, {ItemTypeApplication, "C:\\a.exe", "A"});
    AddListed(list, {ItemTypeApplication, "C:\\b.exe", "B"});
    AddListed(list, {ItemTypeWebSite, "c.example", "C"});
    AddListed(list, {ItemTypeApplication, "C:\\d.exe", "D", false});
    AddListed(list, {ItemTypeApplication, "C:\\e.exe", "E"});
    // The logger's copy of today's list goes along at the day change.
    TMonitoredList today;
    // today is filled from list before any deletion; f.example exists only in today and is
    // inactive.
    today.CopyFrom(&list, ItemTypeAll, "");
    AddListed(today, {ItemTypeWebSite, "f.example", "F", false});

    // Before the first day change the allowance reads as used.
    EXPECT_EQ(options.DeleteMonitoredItem(list.Items(0)), UserChanges);
    list.Items(0).Active = true;
    Ini().EraseSection(ApplicationsSection);
    // The day change frees the allowance and writes 0 to the state file.
    options.ApplyPendingChanges();
    EXPECT_EQ(Ini().ReadString(CommonSection, "MonitoredItemDeleteActionProcessed", ""), "0");

    // Names match without regard to case.
    EXPECT_EQ(options.DeleteMonitoredItem(*MakeListedItem({ItemTypeApplication, "c:\\A.EXE", ""})), AdminChanges);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"C:\\b.exe", "c.example", "C:\\d.exe", "C:\\e.exe"}));
    EXPECT_TRUE(options.MonitoredItemDeleteActionProcessed());
    // Used up in the file too: a restart the same day gives no second one.
    EXPECT_EQ(Ini().ReadString(CommonSection, "MonitoredItemDeleteActionProcessed", ""), "1");

    // Later deletions keep the items but mark them inactive and name them in the Applications or
    // WebSites section, to be carried out at the day change.
    EXPECT_EQ(options.DeleteMonitoredItem(list.Items(0)), UserChanges);
    EXPECT_EQ(options.DeleteMonitoredItem(list.Items(1)), UserChanges);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"C:\\b.exe", "c.example", "C:\\d.exe", "C:\\e.exe"}));
    EXPECT_FALSE(list.Items(0).Active);
    EXPECT_FALSE(list.Items(1).Active);
    EXPECT_EQ(Ini().ReadString(ApplicationsSection, "C:\\b.exe", ""), "C:\\b.exe");
    EXPECT_EQ(Ini().ReadString(WebSitesSection, "c.example", ""), "c.example");

    // Deferred deletions remove named and inactive items from both lists: b.exe and c.example by
    // name, d.exe and f.example as inactive. a.exe stays in today, since only list lost it, and
    // both sections are erased.
    options.ApplyDeferredDeletions(&today);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"C:\\e.exe"}));
    EXPECT_EQ(Names(today), (std::vector<std::string>{"C:\\a.exe", "C:\\e.exe"}));
    EXPECT_FALSE(Ini().SectionExists(ApplicationsSection));
    EXPECT_FALSE(Ini().SectionExists(WebSitesSection));
}

TEST_F(OptionsStore, TheEditModeDecidesWhatADeletionDoes)
{
    // The edit mode comes from the edition, the user's permission and the unlock. An unlocked
    // admin deletes at once, leaving one item. With the day's allowance used, UserChanges only
    // marks the item and NoChanges does nothing, so both leave two.
    const struct {
        TEdition edition;
        bool userMayChange, adminUnlocked;
        TEditMode mode;
        int countAfter;
    } cases[] = {
        {TEdition::AdministeredEdition, false, false, NoChanges, 2},
        {TEdition::AdministeredEdition, false, true, AdminChanges, 1},
        {TEdition::AdministeredEdition, true, false, UserChanges, 2},
        {TEdition::PersonalEdition, false, false, UserChanges, 2},
        {TEdition::PersonalEdition, false, true, AdminChanges, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        StoreSettings({{"AllowUserToChangeSettings", c.userMayChange ? "1" : "0"}});
        {
            TOptions options(ProgramStoreFiles(), c.edition);
            options.AdminUnlocked = c.adminUnlocked;
            AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\a.exe", "A"});
            AddListed(options.MonitoredList(), {ItemTypeWebSite, "b.example", "B"});
            EXPECT_EQ(options.EditMode(), c.mode);
            // An item that is not listed changes nothing, whatever the mode.
            EXPECT_EQ(options.DeleteMonitoredItem(*MakeListedItem({ItemTypeApplication, "C:\\other.exe", ""})), c.mode);
            EXPECT_EQ(options.MonitoredList().Count(), 2);
            EXPECT_EQ(options.DeleteMonitoredItem(*MakeListedItem({ItemTypeApplication, "C:\\a.exe", ""})), c.mode);
            EXPECT_EQ(options.MonitoredList().Count(), c.countAfter);
            options.MonitoredList().Clear();
        }
        ClearSettingsDb();
        // Clears the names a user deletion wrote.
        Ini().EraseSection(ApplicationsSection);
    }
}

TEST_F(OptionsStore, TheDayChangeKeepsNamedEntriesWhenTheUserMayNotChangeSettings)
{
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\a.exe", "A"});
    AddListed(options.MonitoredList(), {ItemTypeApplication, "C:\\b.exe", "B", false});
    // a.exe is named for deletion, but with the user barred from changing settings the day change
    // keeps it. Only the inactive b.exe goes, and the section is erased either way.
    Ini().WriteString(ApplicationsSection, "C:\\a.exe", "C:\\a.exe");
    options.ApplyDeferredDeletions();
    EXPECT_EQ(Names(options.MonitoredList()), std::vector<std::string>{"C:\\a.exe"});
    EXPECT_FALSE(Ini().SectionExists(ApplicationsSection));
}

// --- Password and reminders ----------------------------------------------------------------------

TEST_F(OptionsStore, PasswordDigestIsUpperCaseHexAndComparesIgnoringCase)
{
    const std::string digest = "33E1B232A4E6FA0028A6670753749A17";  // MD5 of "s3cret"
    {
        TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
        EXPECT_FALSE(options.CheckPassword("")) << "no password set: nothing matches";
        options.SetPassword("s3cret");
        EXPECT_EQ(options.Password(), digest);
        EXPECT_TRUE(options.AdminUnlocked);
        EXPECT_EQ(options.EditMode(), AdminChanges);
        // The text is compared exactly, and a wrong text locks the store again.
        EXPECT_FALSE(options.CheckPassword("S3CRET"));
        EXPECT_FALSE(options.AdminUnlocked);
        EXPECT_TRUE(options.CheckPassword("s3cret"));
        EXPECT_TRUE(options.AdminUnlocked);
        options.SetPassword("");
        // An empty password stores the digest of the empty text, the same value Md5Test lists.
        EXPECT_EQ(options.Password(), "D495655882F9D46F63A4F23FEACB0C09");
    }
    ClearSettingsDb();
    std::string lower = digest;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A lower-case digest in the database still matches, since digests compare ignoring case.
    StoreSettings({{"Password", lower}});
    TOptions stored(ProgramStoreFiles(), TEdition::AdministeredEdition);
    // Loading does not unlock, even with a password stored.
    EXPECT_FALSE(stored.AdminUnlocked);
    EXPECT_TRUE(stored.CheckPassword("s3cret"));
}

TEST_F(OptionsStore, OnlyARealChangeOfAReminderStampsTheTime)
{
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    const TDateTime loadedAt = options.ReminderChangedDateTime;
    clock->Source.AdvanceSeconds(600);
    // Setting the empty evening text to empty is no change and leaves the stamp.
    options.SetReminderText(TReminderType::Evening, "");
    EXPECT_EQ(options.ReminderChangedDateTime, loadedAt);
    options.SetReminderText(TReminderType::Evening, "walk");
    EXPECT_EQ(options.ReminderText(TReminderType::Evening), "walk");
    // 600 seconds after Afternoon, in days: 600 / 86400 ≈ 0.00694.
    EXPECT_NEAR(options.ReminderChangedDateTime, Afternoon + 600 / SecondsPerDay, Moment);
    clock->Source.AdvanceSeconds(600);
    // The same text again is no change, so the stamp keeps the earlier time even though the clock
    // moved.
    options.SetReminderText(TReminderType::Evening, "walk");
    EXPECT_NEAR(options.ReminderChangedDateTime, Afternoon + 600 / SecondsPerDay, Moment);
}

TEST_F(OptionsStore, TimeLimitIsAFractionOfADay)
{
    StoreSettings({{"TimeLimitSeconds", "5400"}});
    // 5400 seconds is 5400 / 86400 = 0.0625 of a day.
    EXPECT_DOUBLE_EQ(TOptions(ProgramStoreFiles(), TEdition::AdministeredEdition).TimeLimit(), 5400 / 86400.0);
}

// --- Activity log and the global store -----------------------------------------------------------

TEST_F(OptionsStore, PurgeDropsRowsOlderThanNinetyDaysAndRowsOfUnlistedApplications)
{
    Exec(SettingsDb(), "INSERT INTO applications_list VALUES('C:\\a.exe', 'A', 1);");
    // The clock reads 2011-04-20 15:30:00, and ninety days before is 2011-01-20 15:30:00. The
    // 15:29:59 row is purged and the 15:30:00 row kept.
    Exec(ActivityDb(),
         "INSERT INTO applications_list VALUES('C:\\a.exe', 'A', 1);"
         "INSERT INTO applications VALUES('2011-01-20 15:29:59', 'C:\\a.exe', '', 'Desktop Application', 3, 1);"
         "INSERT INTO applications VALUES('2011-01-20 15:30:00', 'C:\\a.exe', '', 'Desktop Application', 3, 1);"
         "INSERT INTO applications VALUES('2011-04-20 10:00:00', 'C:\\gone.exe', '', 'Desktop Application', 3, 1);"
         "INSERT INTO applications VALUES('2011-04-20 10:00:00', 'C:\\A.EXE', '', 'Desktop Application', 3, 1);"
         "INSERT INTO applications VALUES('2011-04-20 10:00:00', '', 'gone.example', 'Google Chrome', 3, 2);");
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    const std::unique_ptr<TActivityPurge> purge = options.StartActivityPurge();
    // The purge works in slices; ten steps bound the loop in case Step kept returning true.
    for (int slice = 0; slice < 10 && purge->Step(); ++slice) {
    }
    EXPECT_TRUE(purge->Done());
    // gone.exe and the upper-case C:\A.EXE are dropped as unlisted, so the name compare here is
    // exact. The website row stays, since only application rows are checked against the list.
    EXPECT_EQ(Rows(ActivityDb(), "SELECT date_created, app_name, browser_url FROM applications ORDER BY rowid"),
              (TRows{{"2011-01-20 15:30:00", "C:\\a.exe", ""}, {"2011-04-20 10:00:00", "", "gone.example"}}));
}

// The log of an older program, without the totals: the start adds them and the purge builds them
// between its slices, before it looks for the unlisted applications' rows through them.
TEST_F(OptionsStore, PurgeOfAnOlderLogBuildsItsTotalsFirst)
{
    // Dropping the totals tables and triggers makes the log look like an older one without them.
    Exec(ActivityDb(), "DROP TABLE activity_totals; DROP TABLE activity_totals_build;"
                       "DROP TRIGGER activity_totals_insert; DROP TRIGGER activity_totals_delete;");
    Exec(SettingsDb(), "INSERT INTO applications_list VALUES('C:\\a.exe', 'A', 1);");
    Exec(ActivityDb(),
         "INSERT INTO applications_list VALUES('C:\\a.exe', 'A', 1);"
         "INSERT INTO applications VALUES('2011-04-20 10:00:00', 'C:\\a.exe', '', 'Desktop Application', 3, 1);"
         "INSERT INTO applications VALUES('2011-04-20 10:00:00', 'C:\\gone.exe', '', 'Desktop Application', 3, 1);"
         "INSERT INTO applications VALUES('2011-04-21 10:00:00', 'C:\\a.exe', '', 'Desktop Application', 4, 1);");
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    const std::unique_ptr<TActivityPurge> purge = options.StartActivityPurge();
    for (int slice = 0; slice < 10 && purge->Step(); ++slice) {
    }
    EXPECT_TRUE(purge->Done());
    EXPECT_EQ(Rows(ActivityDb(), "SELECT date_created, app_name FROM applications ORDER BY rowid"),
              (TRows{{"2011-04-20 10:00:00", "C:\\a.exe"}, {"2011-04-21 10:00:00", "C:\\a.exe"}}));
    // Level 0 holds one total per day and application. gone.exe has no total left once its rows
    // are purged.
    EXPECT_EQ(Rows(ActivityDb(), "SELECT key, app_name, duration FROM activity_totals WHERE level = 0 ORDER BY key"),
              (TRows{{"2011-04-20", "C:\\a.exe", "3"}, {"2011-04-21", "C:\\a.exe", "4"}}));
    // The build table is empty once the purge is done.
    EXPECT_EQ(Rows(ActivityDb(), "SELECT COUNT(*) FROM activity_totals_build"), (TRows{{"0"}}));
}

TEST_F(OptionsStore, PurgeKeepsTheRowsOfApplicationsListedByPolicy)
{
    Exec(ActivityDb(),
         "INSERT INTO applications VALUES('2011-04-20 10:00:00', 'C:\\policy.exe', '', 'Desktop Application', 3, 1);"
         "INSERT INTO applications VALUES('2011-04-20 10:00:00', 'C:\\it''s.exe', '', 'Desktop Application', 4, 1);"
         "INSERT INTO applications VALUES('2011-04-20 10:00:00', 'C:\\gone.exe', '', 'Desktop Application', 5, 1);");
    TOptions options(ProgramStoreFiles(), TEdition::AdministeredEdition);
    // Applications listed by policy are passed in and keep their rows, though neither list table
    // names them. The quote in it's checks that such names reach the SQL intact.
    const std::unique_ptr<TActivityPurge> purge = options.StartActivityPurge({"C:\\policy.exe", "C:\\it's.exe"});
    for (int slice = 0; slice < 10 && purge->Step(); ++slice) {
    }
    EXPECT_TRUE(purge->Done());
    EXPECT_EQ(Rows(ActivityDb(), "SELECT app_name FROM applications ORDER BY rowid"),
              (TRows{{"C:\\policy.exe"}, {"C:\\it's.exe"}}));
}

TEST_F(OptionsStore, TheGlobalStoreIsCreatedOnceAndSavedWhenFreed)
{
    // Options() creates the store on first use and returns the same one afterwards.
    TOptions& first = Options();
    EXPECT_EQ(&Options(), &first);
    EXPECT_EQ(first.Edition(), TEdition::PersonalEdition);
    first.ScanPeriodSeconds = 9;
    // Freeing the store saves it, so the 9 reaches the database.
    FreeOptions();
    EXPECT_EQ(Rows(SettingsDb(), "SELECT value FROM settings WHERE name = 'ScanPeriodSeconds'"), (TRows{{"9"}}));
    // A second FreeOptions, with no store left, must pass without error.
    FreeOptions();
}

TEST_F(OptionsStore, TheGlobalStoreIsOfTheEditionTheEntryPointSet)
{
    for (const TEdition edition : {TEdition::AdministeredEdition, TEdition::PersonalEdition}) {
        // The edition is set before Options() creates the store, and FreeOptions at the end lets
        // the next round create a new one.
        SetProgramEdition(edition);
        TOptions& options = Options();
        EXPECT_EQ(options.Edition(), edition);
        // Only the personal edition lets every user change the settings.
        EXPECT_EQ(options.AllowUserToChangeSettings, edition == TEdition::PersonalEdition);
        FreeOptions();
    }
}

}  // namespace

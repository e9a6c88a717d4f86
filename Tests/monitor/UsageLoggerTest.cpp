/*
 * Tests for TZadoviZeroZirizudovarLogger against a real database built from the schema, with a
 * fake clock set to ten in the morning. On construction the logger builds its today list either
 * from the stored application and site lists or from an items callback that returns true. It then
 * adds up the logged seconds since the day began at four o'clock into item durations and Total.
 * Log adds a tick to the matching today item and inserts one row; Total grows only when the insert
 * works. LoadPeriod fills a separate report list and leaves Total alone.
 */
#include "monitor/UsageLogger.h"

#include <gtest/gtest.h>

#include "core/PathText.h"
#include "monitor/Scanner.h"
#include "platform/ProgramPaths.h"
#include "storage/SQLiteTable3.h"
#include "support/FakeClockSource.h"
#include "support/FakeDesktop.h"
#include "support/FakeFileSystem.h"
#include "support/ListedItems.h"
#include "support/SchemaDatabase.h"
#include "support/TempDir.h"
#include "support/UnopenableFile.h"

namespace {

const std::string Game = "C:\\Games\\game.exe";
const std::string Editor = "C:\\Tools\\editor.exe";
// Listed by the policy alone: not in the activity log's copies of the lists.
const std::string Notes = "C:\\Tools\\notes.exe";

class UsageLogger : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Program paths point into a temporary directory, which is where ActivityDatabaseFileName
        // places the database.
        InitializeProgramPaths(fs, temp.File("Keldrami.exe"), temp.File("appdata"));
        CreateSchemaDatabase(ActivityDatabaseFileName(), "actmondb");
        Exec("INSERT INTO applications_list VALUES('" + Game + "', 'Game', 1)");
        // The editor shares the caption "News" with the site, which the ordering test relies on.
        Exec("INSERT INTO applications_list VALUES('" + Editor + "', 'News', 1)");
        Exec("INSERT INTO websites_list VALUES('news.example', 'News', 1)");
        // Log ticks go to the game unless a test sets another name.
        scanner.AppName = Game;
    }
    void Exec(const std::string& sql) { TSQLiteDatabase(ActivityDatabaseFileName()).ExecSQL(sql); }
    // Row columns: time, application path, URL, application type text, seconds, and origin, where
    // the tests use 1 for applications and 2 for sites.
    void LogRow(const std::string& date, const std::string& app, const std::string& url, int seconds, int origin)
    {
        Exec("INSERT INTO applications VALUES('" + date + "', '" + app + "', '" + url + "', 'x', " +
             std::to_string(seconds) + ", " + std::to_string(origin) + ")");
    }
    int64_t Count(const std::string& where = "1", const std::string& table = "applications")
    {
        auto rows = TSQLiteDatabase(ActivityDatabaseFileName()).GetTable("SELECT COUNT(*) FROM " + table + " WHERE " + where);
        rows->MoveFirst();
        return rows->AsInt64(0);
    }
    // A name that is not listed fails the expectation, and then Items(-1) throws.
    const TMonitoredItem& TodayItem(TZadoviZeroZirizudovarLogger& logger, const std::string& name)
    {
        const int index = logger.TodayList().IndexOfName(name);
        EXPECT_NE(index, -1) << name;
        return logger.TodayList().Items(index);
    }

    TTempDir temp;
    TFakeFileSystem fs;
    TFakeProgramClock clock{EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0)};
    TFakeDesktop desktop;
    TZadoviZeroZirizudovar scanner{desktop};
};

TEST_F(UsageLogger, StartsFromTodaysRowsSinceFourOClock)
{
    // The row at 04:00:00 counts and the one at 03:59:59 does not; the site row, which has no
    // application path, counts for the site: 30 + 7 = 37.
    LogRow("2026-05-04 04:00:00", Game, "", 30, 1);
    LogRow("2026-05-04 03:59:59", Game, "", 1000, 1);
    LogRow("2026-05-04 09:00:00", "", "https://news.example/a", 7, 2);
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    EXPECT_EQ(logger.Total, 37);
    EXPECT_EQ(TodayItem(logger, Game).Duration, 30);
    EXPECT_EQ(TodayItem(logger, "news.example").Duration, 7);
    // A listed item with no rows is still in the list, with zero duration.
    EXPECT_EQ(TodayItem(logger, Editor).Duration, 0);
}

TEST_F(UsageLogger, AListWithoutSitesOrWithoutApplicationsLoadsWhatItHas)
{
    LogRow("2026-05-04 09:00:00", Game, "", 12, 1);
    Exec("DELETE FROM websites_list");
    {
        TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
        EXPECT_EQ(logger.Total, 12);
        // With no sites listed, the two applications still load and the game's 12 seconds count.
        EXPECT_EQ(logger.TodayList().Count(), 2);
    }
    Exec("INSERT INTO websites_list VALUES('news.example', 'News', 1)");
    Exec("DELETE FROM applications_list");
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    EXPECT_EQ(logger.TodayList().Count(), 1);
    EXPECT_EQ(TodayItem(logger, "news.example").Duration, 0);
}

TEST_F(UsageLogger, TodaysTotalsAreLoadedAgainOnlyAfterALoadThatFailed)
{
    LogRow("2026-05-04 09:00:00", Game, "", 30, 1);
    // The database is held unopenable, so the constructor's load fails and leaves an empty list.
    TUnopenableFile held(ActivityDatabaseFileName());
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    EXPECT_FALSE(logger.TodayLoaded());
    EXPECT_EQ(logger.TodayList().Count(), 0);
    // RetryLoadToday returns true whenever it tries a load, even one that fails again.
    EXPECT_TRUE(logger.RetryLoadToday());
    EXPECT_FALSE(logger.TodayLoaded());

    held.Restore();
    EXPECT_TRUE(logger.RetryLoadToday());
    EXPECT_TRUE(logger.TodayLoaded());
    EXPECT_EQ(logger.Total, 30);
    EXPECT_EQ(TodayItem(logger, Game).Duration, 30);
    EXPECT_EQ(logger.TodayList().Count(), 3);

    // A load that worked is not repeated.
    LogRow("2026-05-04 09:30:00", Game, "", 5, 1);
    // After a load has worked, it returns false without reading, so the row logged later does not
    // change Total.
    EXPECT_FALSE(logger.RetryLoadToday());
    EXPECT_EQ(logger.Total, 30);
}

TEST_F(UsageLogger, BeforeFourTheDayBeganAtFourTheDayBefore)
{
    // Sixteen hours after ten is two the next morning, so the day began at four the day before: 10
    // + 5 = 15, and the 03:59:59 row stays out.
    clock.Source.AdvanceSeconds(16 * 3600.0);  // 02:00 on the 5th
    LogRow("2026-05-04 04:00:00", Game, "", 10, 1);
    LogRow("2026-05-04 03:59:59", Game, "", 1000, 1);
    LogRow("2026-05-05 01:00:00", Game, "", 5, 1);
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    EXPECT_EQ(logger.Total, 15);
}

TEST_F(UsageLogger, SitesLoadBeforeApplicationsSoEqualCaptionsStandApplicationFirst)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    const TMonitoredList& today = logger.TodayList();
    ASSERT_EQ(today.Count(), 3);
    // Sorted by caption, "Game" comes first. The two "News" items follow with the application
    // ahead, because a new equal key goes in front and the applications are added after the sites.
    EXPECT_EQ(today.Items(0).Name, Game);
    EXPECT_EQ(today.Items(1).Name, Editor);
    EXPECT_EQ(today.Items(1).ItemType, ItemTypeApplication);
    EXPECT_EQ(today.Items(2).Name, "news.example");
    EXPECT_EQ(today.Items(2).ItemType, ItemTypeWebSite);
}

TEST_F(UsageLogger, TickAddsToItemAndTotalAndWritesOneRowEvenOfZeroSeconds)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    // A zero-second tick still writes its row; both rows carry origin 1, the name of type 0 and
    // the clock's time.
    logger.Log(&scanner, 3);
    logger.Log(&scanner, 0);
    EXPECT_EQ(logger.Total, 3);
    EXPECT_EQ(TodayItem(logger, Game).Duration, 3);
    EXPECT_EQ(Count("app_name = '" + Game + "' AND origin = 1 AND app_type = 'Desktop Application' AND "
                    "date_created = '2026-05-04 10:00:00'"),
              2);
    EXPECT_EQ(Count("duration = 0"), 1);
}

TEST_F(UsageLogger, SiteTickIsStoredWithOriginTwo)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    scanner.AppName = "C:\\Browsers\\browser.exe";
    scanner.AppType = 3;
    scanner.BrowserUrl = "news.example";
    // AppType 3 is stored by its name, and the URL's row carries origin 2.
    logger.Log(&scanner, 4);
    EXPECT_EQ(Count("browser_url = 'news.example' AND origin = 2 AND app_type = 'Google Chrome'"), 1);
    EXPECT_EQ(TodayItem(logger, "news.example").Duration, 4);
}

TEST_F(UsageLogger, ItemListedInSettingsButNotInTodayListWritesNothing)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    // Listing an item after construction does not reach the today list, and Log writes only for
    // items in that list.
    Exec("INSERT INTO applications_list VALUES('C:\\New\\new.exe', 'New', 1)");
    scanner.AppName = "C:\\New\\new.exe";
    logger.Log(&scanner, 3);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(logger.Total, 0);
}

TEST_F(UsageLogger, FailedInsertGrowsTheItemButNotTheTotal)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    // With the table gone the insert fails, yet the item's duration still grows.
    Exec("DROP TABLE applications");
    logger.Log(&scanner, 3);
    EXPECT_EQ(TodayItem(logger, Game).Duration, 3);
    EXPECT_EQ(logger.Total, 0);
}

TEST_F(UsageLogger, FailedTotalsReadLeavesTheListAsItWas)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    Exec("DROP TABLE websites_list");
    // Reloading with the site list gone still yields the two applications and no site.
    logger.LoadToday(false);
    ASSERT_EQ(logger.TodayList().Count(), 2) << "the applications still load";
    EXPECT_EQ(logger.TodayList().Items(0).ItemType, ItemTypeApplication);
}

TEST_F(UsageLogger, PeriodLoadsIntoTheReportListWithoutTouchingTotal)
{
    LogRow("2026-04-20 12:00:00", Game, "", 100, 1);
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    // The end of the period comes first and its start second; the row from an earlier week falls
    // inside.
    logger.LoadPeriod(false, EncodeDate(2026, 5, 4), EncodeDate(2026, 4, 1));
    EXPECT_EQ(logger.Total, 0);
    const int index = logger.ReportList().IndexOfName(Game);
    ASSERT_NE(index, -1);
    EXPECT_EQ(logger.ReportList().Items(index).Duration, 100);
}

TEST_F(UsageLogger, RemoveItemDeactivatesOrDeletes)
{
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    TMonitoredItem game;
    game.Name = "c:\\games\\GAME.exe";
    // Mode 0 leaves the item, 1 marks it inactive and 2 deletes it; the name is found with ASCII
    // case folded.
    logger.RemoveItem(&game, 0);
    EXPECT_TRUE(TodayItem(logger, Game).Active);
    logger.RemoveItem(&game, 1);
    EXPECT_FALSE(TodayItem(logger, Game).Active);
    logger.RemoveItem(&game, 2);
    EXPECT_EQ(logger.TodayList().IndexOfName(Game), -1);
    EXPECT_THROW(logger.RemoveItem(nullptr, 1), EAssertionFailed);
}

// The items the policy shapes: a policy-only application and site beside the listed game.
bool PolicyShapedItems(TMonitoredList& list)
{
    // Returning true makes these three items replace the stored lists. The site caption holds an
    // apostrophe, and the test checks it comes through unchanged.
    AddListed(list, {.Name = Notes, .Caption = "Notes"});
    AddListed(list, {.Type = ItemTypeWebSite, .Name = "quotes.example", .Caption = "It's quoted"});
    AddListed(list, {.Name = Game, .Caption = "Game"});
    return true;
}

TEST_F(UsageLogger, ItemsOfItsOwnCountInsteadOfTheCopiedListsForToday)
{
    LogRow("2026-05-04 08:00:00", Notes, "", 20, 1);
    LogRow("2026-05-04 08:00:03", "", "https://quotes.example/a", 5, 2);
    LogRow("2026-05-04 08:00:06", Game, "", 7, 1);
    LogRow("2026-05-04 08:00:09", Editor, "", 1000, 1);
    LogRow("2026-05-04 03:00:00", Notes, "", 500, 1);
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName(), PolicyShapedItems);
    // Only the policy items count: 20 + 5 + 7 = 32. The editor's 1000 seconds are ignored, and the
    // 500 logged before four fall on the previous day.
    EXPECT_EQ(logger.Total, 32) << "the editor of the copied list does not count, yesterday's notes neither";
    ASSERT_EQ(logger.TodayList().Count(), 3);
    EXPECT_EQ(TodayItem(logger, Notes).Duration, 20);
    EXPECT_EQ(TodayItem(logger, "quotes.example").Duration, 5);
    EXPECT_EQ(TodayItem(logger, "quotes.example").Caption, "It's quoted");
    EXPECT_EQ(TodayItem(logger, Game).Duration, 7);

    scanner.AppName = Notes;
    logger.Log(&scanner, 3);
    EXPECT_EQ(logger.Total, 35);
    EXPECT_EQ(TodayItem(logger, Notes).Duration, 23);
    EXPECT_EQ(Count("app_name = '" + Notes + "' AND duration = 3 AND origin = 1"), 1);
    // Logging under the policy items writes no rows into the stored lists.
    EXPECT_EQ(Count("1", "applications_list") + Count("1", "websites_list"), 3) << "the copies stay as they were";

    logger.LoadPeriod(false, EncodeDate(2026, 5, 4) + EncodeTime(12, 0, 0), EncodeDate(2026, 5, 3));
    const int notes = logger.ReportList().IndexOfName(Notes);
    ASSERT_NE(notes, -1);
    // The report period spans the previous day to noon, so Notes has 500 + 20 + 3 = 523, and Total
    // keeps today's 35.
    EXPECT_EQ(logger.ReportList().Items(notes).Duration, 523);
    EXPECT_EQ(logger.Total, 35);
}

TEST_F(UsageLogger, WithoutItemsOfItsOwnTheCopiedListsCount)
{
    LogRow("2026-05-04 08:00:00", Editor, "", 10, 1);
    // A callback that returns false leaves the stored lists in charge, so the editor's 10 seconds
    // count.
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName(), [](TMonitoredList&) { return false; });
    EXPECT_EQ(logger.Total, 10);
    EXPECT_EQ(logger.TodayList().Count(), 3);
}

TEST_F(UsageLogger, ReloadingTodayTakesTheTotalAnewFromTheLog)
{
    LogRow("2026-05-04 08:00:00", Game, "", 10, 1);
    TZadoviZeroZirizudovarLogger logger(ActivityDatabaseFileName());
    logger.Log(&scanner, 4);
    LogRow("2026-05-04 09:00:00", Editor, "", 6, 1);
    logger.ReloadToday();
    // The reload adds up every logged row again: the game's 10 and 4 plus the editor's 6 gives 20,
    // not the old Total plus anything.
    EXPECT_EQ(logger.Total, 20);
    EXPECT_EQ(TodayItem(logger, Game).Duration, 14);
    EXPECT_TRUE(logger.TodayLoaded());
}

}  // namespace

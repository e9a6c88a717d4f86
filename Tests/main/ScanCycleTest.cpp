/*
 * Exercises TScanCycle by driving its timer handlers by hand. A fake program clock, fake desktop
 * windows, fake timers and a recording view surround real SQLite settings and activity databases
 * in a temporary folder. SetUp lays out the program paths and both schema databases, lists the
 * game, the editor and the site in each, and places three windows; Start then builds fresh timers
 * and a cycle over the program's stores. Tests move the fake clock with Tick (one scan period,
 * then the scan handler) or Run (second by second, firing whichever fake timers are due), then
 * check the rows written, the view's recorded calls and the windows closed. StartClock must come
 * before Start, because it throws away the cycle, the timers and the view's recordings.
 */
#include "main/ScanCycle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/DbDates.h"
#include "core/IniFile.h"
#include "core/PathText.h"
#include "core/ProgramClock.h"
#include "monitor/UsageLogger.h"
#include "platform/ProgramPaths.h"
#include "storage/Options.h"
#include "storage/PolicyInForce.h"
#include "storage/ProgramOptions.h"
#include "storage/ProgramPolicy.h"
#include "storage/SQLiteTable3.h"
#include "support/FakeClockSource.h"
#include "support/FakeDesktop.h"
#include "support/FakeFileContents.h"
#include "support/FakeFileSystem.h"
#include "support/FakePolicySource.h"
#include "support/ProgramScanCycleStores.h"
#include "support/SchemaDatabase.h"
#include "support/TempDir.h"
#include "support/UnopenableFile.h"

namespace {

// TDateTime counts days, with the time of day as the fraction, so adding 1 moves to the same hour
// of the next day.
const TDateTime Monday = EncodeDate(2026, 5, 4);
const TDateTime Tuesday = Monday + 1;
const TDateTime Wednesday = Monday + 2;
const TDateTime MondayMorning = Monday + EncodeTime(10, 0, 0);

// Game and Editor are listed in both databases in SetUp. The game window's device path maps onto
// Game through the "C:" device entry.
const std::string Game = "C:\\Games\\game.exe";
const std::string Editor = "C:\\Tools\\editor.exe";
const std::string Site = "news.example";

// Windows on the fake desktop.
constexpr TWindowHandle GameWindow = 10;
// Its executable is not listed, so ticks with it in front write no row unless a policy lists it.
constexpr TWindowHandle NotesWindow = 11;    // an unlisted program
// The browser's own executable is not listed; only the address that TFakeBrowserReader puts on it
// matches the listed site.
constexpr TWindowHandle BrowserWindow = 12;  // an unlisted browser showing the listed site

// Tick always advances this many seconds, whatever interval the scan timer was given.
constexpr int ScanSeconds = 3;
// Rows written before the cycle runs carry this application type, so the rows of the ticks stand apart.
const char* const PreloadedType = "preloaded";

// The difference in days times SecondsPerDay gives seconds, so values within a millisecond match;
// 0.0005 s apart passes, 0.002 s fails.
bool Near(TDateTime a, TDateTime b)
{
    return std::fabs(a - b) * SecondsPerDay < 0.001;
}

// Window timers over the program clock: each counts its interval from the moment it was last
// enabled, given a new interval or fired, the way the window's timers do.
class TFakeTimers : public IMainTimers {
public:
    // Each timer starts from its design's enabled state and interval, counting from the program
    // clock at construction.
    TFakeTimers()
    {
        for (const TMainTimerDesign& design : MainTimerDesigns)
            FTimers[design.Timer] = {design.EnabledAtStart, design.IntervalMilliseconds, ProgramNow()};
    }

    // Enabling a timer that is already on keeps its count, so the interval is not restarted; only
    // an off-to-on switch restarts it. Changes counts every call, even a no-op, so a handler that
    // turns its timer off and back on adds exactly two.
    void SetTimerEnabled(TMainTimer timer, bool enabled) override
    {
        TTimer& t = FTimers[timer];
        if (enabled && !t.Enabled)
            t.CountFrom = ProgramNow();
        t.Enabled = enabled;
        ++Changes[timer];
    }
    // The count restarts even when the interval is unchanged, as a real window timer does when it
    // is given an interval.
    void SetTimerInterval(TMainTimer timer, std::uint32_t milliseconds) override
    {
        TTimer& t = FTimers[timer];
        t.Interval = milliseconds;
        t.CountFrom = ProgramNow();
    }

    bool Enabled(TMainTimer timer) const { return FTimers.at(timer).Enabled; }
    std::uint32_t Interval(TMainTimer timer) const { return FTimers.at(timer).Interval; }
    // True when the timer fires now; firing starts its next interval.
    bool Fire(TMainTimer timer)
    {
        TTimer& t = FTimers[timer];
        // The elapsed days become milliseconds; the half-millisecond slack keeps floating rounding
        // from delaying a firing. After three one-second steps, 2999.9999 ms still counts as a
        // 3000 ms interval reached.
        if (!t.Enabled || (ProgramNow() - t.CountFrom) * SecondsPerDay * 1000 < t.Interval - 0.5)
            return false;
        t.CountFrom = ProgramNow();
        return true;
    }

    // How often each timer was switched on or off.
    std::map<TMainTimer, int> Changes;

private:
    // Per-timer state: whether it is on, its interval in milliseconds, and the clock reading its
    // current interval counts from.
    struct TTimer {
        bool Enabled = false;
        std::uint32_t Interval = 0;
        TDateTime CountFrom = 0;
    };
    std::map<TMainTimer, TTimer> FTimers;
};

// Thrown by the fake view so tests can check that the cycle lets a view failure out while still
// restoring its timers.
class EViewFailure : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EViewFailure"; }
};

// Picks the one view method that throws; None lets every call succeed.
enum class TViewCall { None, UpdatePeriod, ShowFocusDisplay, ShowReminder, DayChanged };

// Records every call the cycle makes on the view, and can simulate time spent with a reminder on
// screen and how that reminder ends.
class TFakeView : public IScanCycleView {
public:
    // A snapshot taken when the reminder appeared, before the clock moves on.
    struct TReminder {
        TDateTime At;
        TWindowHandle Window;
        bool InFocus;
        bool FiveMinutesAllowed;
    };
    // The logger's total and today's item names as they stood when the view was told of the day
    // change.
    struct TDayChange {
        std::int32_t Total;
        std::vector<std::string> TodayNames;
    };

    // The clock that a reminder on screen lets run.
    TFakeClockSource* Clock = nullptr;
    // The reminder stays on screen this long.
    double ReminderSeconds = 0;
    // How the next reminders end; closed once these are used up.
    std::deque<TReminderEnd> Ends;
    // Set by a test to make the matching view method throw before it records anything.
    TViewCall FailIn = TViewCall::None;

    int UpdatePeriods = 0;
    std::vector<bool> FocusDisplays;
    std::vector<TReminder> Reminders;
    std::vector<TDayChange> DayChanges;
    int TodayReloads = 0;
    int Terminations = 0;

    void UpdatePeriod() override
    {
        FailAt(TViewCall::UpdatePeriod);
        ++UpdatePeriods;
    }
    void ShowFocusDisplay(bool show) override
    {
        FailAt(TViewCall::ShowFocusDisplay);
        FocusDisplays.push_back(show);
    }
    // The reminder is recorded at the moment it appears; the clock then moves by ReminderSeconds,
    // so the tick that showed it counts that time as well, 3 + 40 = 43 seconds in one test. Clock
    // must point at the live source, which StartClock sees to.
    TReminderEnd ShowReminder(TZadoviZeroZirizudovar& scanner, bool inFocus, bool fiveMinutesAllowed) override
    {
        FailAt(TViewCall::ShowReminder);
        Reminders.push_back({ProgramNow(), scanner.Window, inFocus, fiveMinutesAllowed});
        Clock->AdvanceSeconds(ReminderSeconds);
        if (Ends.empty())
            return TReminderEnd::Closed;
        const TReminderEnd end = Ends.front();
        Ends.pop_front();
        return end;
    }
    void DayChanged(TZadoviZeroZirizudovarLogger& logger) override
    {
        FailAt(TViewCall::DayChanged);
        // Copies the new logger's total and names at call time, since later ticks change the
        // logger.
        TDayChange change{logger.Total, {}};
        for (int i = 0; i < logger.TodayList().Count(); ++i)
            change.TodayNames.push_back(logger.TodayList().Items(i).Name);
        DayChanges.push_back(change);
    }
    void TodayReloaded() override { ++TodayReloads; }
    void Terminate() override { ++Terminations; }
    void ShowSaveFailure() override { ++SaveFailuresShown; }
    int SaveFailuresShown = 0;
    void SettingsChanged() override { ++SettingsShown; }
    int SettingsShown = 0;

private:
    // It throws before any counter or list is touched, so a failing call leaves no trace in the
    // recordings.
    void FailAt(TViewCall call) const
    {
        if (FailIn == call)
            throw EViewFailure("the view failed");
    }
};

// A browser on the desktop: its window shows an address on the listed site.
class TFakeBrowserReader : public IChildWindowExaminer {
public:
    bool ExamineChildWindow(TZadoviZeroZirizudovar&, TWindowHandle) override { return false; }
    void AfterChildWindows(TZadoviZeroZirizudovar& scanner, TWindowHandle window) override
    {
        if (window != BrowserWindow)
            return;
        scanner.AppType = 3;
        scanner.BrowserUrl = "https://www." + Site + "/today?page=2";
    }
};

class ScanCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock comes first, since everything built afterwards reads program time.
        StartClock(MondayMorning);
        std::filesystem::create_directories(temp.Path() / "program");
        InitializeProgramPaths(fs, ProgramExe(), temp.File("appdata"));
        CreateSchemaDatabase(SettingsDatabaseFileName(), "settings");
        CreateSchemaDatabase(ActivityDatabaseFileName(), "actmondb");
        // Both databases get the same three listed entries, so whichever database the stores read,
        // the game, the editor and the site are listed.
        for (const std::string& db : {SettingsDatabaseFileName(), ActivityDatabaseFileName()}) {
            Exec(db, "INSERT INTO applications_list VALUES('" + Game + "', 'Game', 1)");
            Exec(db, "INSERT INTO applications_list VALUES('" + Editor + "', 'Editor', 1)");
            Exec(db, "INSERT INTO websites_list VALUES('" + Site + "', 'News', 1)");
        }
        // The device entry lets the desktop's device paths be rewritten with a drive letter; only
        // the game's rewritten path is on the list.
        desktop.Devices["C:"] = "\\Device\\HarddiskVolume2";
        desktop.AddWindow(GameWindow, 100, "\\Device\\HarddiskVolume2\\Games\\game.exe");
        desktop.AddWindow(NotesWindow, 101, "\\Device\\HarddiskVolume2\\Tools\\notes.exe");
        desktop.AddWindow(BrowserWindow, 102, "\\Device\\HarddiskVolume2\\Browsers\\browser.exe");
        desktop.Foreground = GameWindow;
    }
    void TearDown() override
    {
        // The cycle is destroyed first, before the shared options are freed.
        cycle.reset();
        FreeOptions();
    }

    std::string ProgramExe() const { return temp.File("program") + PathDelim + "Keldrami.exe"; }

    // The cycle and the timers go before the clock they read. The view is replaced, so every
    // recording starts empty, and it is pointed at the new clock source. Start must follow before
    // any handler is called.
    void StartClock(TDateTime at)
    {
        cycle.reset();
        timers.reset();
        clock.reset();
        clock.emplace(at);
        view = TFakeView();
        view.Clock = &clock->Source;
    }
    // A new main window: fresh timers and cycle over the settings as they stand.
    void Start()
    {
        // The old cycle is destroyed before its timers are replaced, so no cycle is left holding
        // timers that have been replaced.
        cycle.reset();
        timers.emplace();
        cycle.emplace(ProgramScanCycleStores(), desktop, *timers, view, &browserReader);
    }

    // Each statement opens its own connection and runs on its own.
    static void Exec(const std::string& db, const std::string& sql) { TSQLiteDatabase(db).ExecSQL(sql); }
    static void StoreSetting(const std::string& name, const std::string& value)
    {
        // The name and value go into the SQL unquoted, so neither may contain a single quote.
        Exec(SettingsDatabaseFileName(), "INSERT INTO settings VALUES('" + name + "', '" + value + "')");
    }
    // Time spent on the game before the cycle runs.
    static void Preload(TDateTime at, int seconds)
    {
        Exec(ActivityDatabaseFileName(), "INSERT INTO applications VALUES('" + FormatDbDateTime(at) + "', '" + Game +
                                             "', '', '" + PreloadedType + "', " + std::to_string(seconds) + ", 1)");
    }
    // The limit and the action as the administrator sets them: at once.
    static void SetLimit(std::int32_t seconds, TExpirationAction action)
    {
        Options().AdminUnlocked = true;
        Options().SetTimeLimitSeconds(seconds);
        Options().SetExpirationAction(action);
        Options().AdminUnlocked = false;
    }

    struct TRow {
        std::string App, Url, Type;
        std::int64_t Seconds;
        std::int64_t Origin;
    };
    // The rows the ticks wrote, in order.
    static std::vector<TRow> Logged()
    {
        // Preloaded rows are filtered out, and rowid order gives the order the ticks wrote them
        // in.
        auto table = TSQLiteDatabase(ActivityDatabaseFileName())
                         .GetTable("SELECT app_name, browser_url, app_type, duration, origin FROM applications "
                                   "WHERE app_type <> '" + std::string(PreloadedType) + "' ORDER BY rowid");
        std::vector<TRow> rows;
        for (bool row = table->MoveFirst(); row && !table->Eof(); table->Next())
            rows.push_back({table->AsText(0), table->AsText(1), table->AsText(2), table->AsInt64(3), table->AsInt64(4)});
        return rows;
    }
    static std::vector<std::int64_t> LoggedSeconds()
    {
        std::vector<std::int64_t> seconds;
        for (const TRow& row : Logged())
            seconds.push_back(row.Seconds);
        return seconds;
    }

    // One scan period passes and the scan timer fires.
    void Tick()
    {
        // The handler is called directly, so the fake timers' enabled state and interval play no
        // part here.
        clock->Source.AdvanceSeconds(ScanSeconds);
        cycle->tmrScanTimer();
    }
    // Time passes a second at a time, and the reminder and scan timers fire whenever they are due.
    void Run(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            clock->Source.AdvanceSeconds(1);
            if (timers->Fire(TMainTimer::ReminderOnly))
                cycle->tmrReminderOnlyTimer();
            if (timers->Fire(TMainTimer::Scan)) {
                ++scanTicks;
                cycle->tmrScanTimer();
            }
        }
    }

    TTempDir temp;
    TFakeFileSystem fs;
    // The clock, the timers and the cycle are optional so StartClock and Start can rebuild them in
    // a fixed order.
    std::optional<TFakeProgramClock> clock;
    TFakeDesktop desktop;
    TFakeBrowserReader browserReader;
    std::optional<TFakeTimers> timers;
    TFakeView view;
    std::optional<TScanCycle> cycle;
    int scanTicks = 0;
};

// Most tests start the window at Monday 10:00.
class ScanCycleStarted : public ScanCycle {
protected:
    void SetUp() override
    {
        ScanCycle::SetUp();
        Start();
    }
};

// --- Counting -------------------------------------------------------------------------------------

TEST_F(ScanCycleStarted, NothingListedInFrontDropsItsSecondsAndTheNextTickCountsFromItsEnd)
{
    // The first tick logs the game. Then come ticks with the notes window, with no window at all
    // (handle 0) and with notes again; none writes a row. The last game tick logs 3 seconds rather
    // than 12, since the scan time moved on at each dropped tick. Every one of the five ticks
    // updates the period.
    Tick();
    for (const TWindowHandle front : {NotesWindow, TWindowHandle(0), NotesWindow}) {
        desktop.Foreground = front;
        Tick();
    }
    desktop.Foreground = GameWindow;
    Tick();
    const std::vector<TRow> rows = Logged();
    ASSERT_EQ(rows.size(), 2u);
    for (const TRow& row : rows) {
        EXPECT_EQ(row.App, Game);
        EXPECT_EQ(row.Seconds, ScanSeconds);
        EXPECT_EQ(row.Origin, 1);
    }
    EXPECT_EQ(view.UpdatePeriods, 5);
}

TEST_F(ScanCycleStarted, SecondsOfATickAreRoundedToTheNearest)
{
    const struct {
        double seconds;
        std::int64_t logged;
    } cases[] = {{2.4, 2}, {3.6, 4}, {0.4, 0}};
    for (const auto& c : cases) {
        clock->Source.AdvanceSeconds(c.seconds);
        cycle->tmrScanTimer();
        EXPECT_EQ(LoggedSeconds().back(), c.logged) << c.seconds;
    }
}

TEST_F(ScanCycleStarted, ALockedHourIsNeverCounted)
{
    Tick();
    // Run fires the scan timer about 1200 times over the hour; none updates the period or moves
    // the scan time, and the timer stays on.
    cycle->SetSessionInactive(true);
    const int periodsBefore = view.UpdatePeriods;
    const TDateTime lastScan = cycle->LastScanTime();
    Run(3600);
    EXPECT_EQ(view.UpdatePeriods, periodsBefore);
    EXPECT_EQ(cycle->LastScanTime(), lastScan);
    EXPECT_TRUE(timers->Enabled(TMainTimer::Scan));

    cycle->SetSessionInactive(false);
    // Resetting the scan time keeps the locked hour out of the next tick, which logs only its own
    // 3 seconds.
    cycle->ResetLastScanTime();
    Tick();
    EXPECT_EQ(LoggedSeconds(), (std::vector<std::int64_t>{ScanSeconds, ScanSeconds}));
}

TEST_F(ScanCycleStarted, AReminderOnScreenFortySecondsIsCountedByTheTickThatShowedIt)
{
    // A preloaded 60 seconds against a 60-second limit means the first tick reaches the limit.
    Preload(MondayMorning - OneHour, 60);
    SetLimit(60, TExpirationAction::ReminderOnly);
    view.ReminderSeconds = 40;
    Tick();
    Tick();
    ASSERT_EQ(view.Reminders.size(), 1u);
    // The second tick falls inside five minutes of the first reminder, so it shows none and logs
    // only its own seconds.
    EXPECT_EQ(LoggedSeconds(), (std::vector<std::int64_t>{ScanSeconds + 40, ScanSeconds}));
}

TEST_F(ScanCycleStarted, ABrowserTickStoresTheListedSiteNameAsItsAddress)
{
    // TFakeBrowserReader gives the browser window an address on the listed site.
    desktop.Foreground = BrowserWindow;
    Tick();
    const std::vector<TRow> rows = Logged();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Url, Site);
    EXPECT_EQ(rows[0].Type, "Google Chrome");
    EXPECT_EQ(rows[0].Origin, 2);
    // Today's list counts the tick under the site name as well.
    EXPECT_EQ(cycle->Logger().TodayList().Items(cycle->Logger().TodayList().IndexOfName(Site)).Duration, ScanSeconds);
}

TEST_F(ScanCycleStarted, TodaysTotalsThatCouldNotBeReadAreReadAgainAtTheNextTick)
{
    Preload(MondayMorning - OneHour, 60);
    // The limit is 63 seconds: the preloaded 60 plus one tick.
    SetLimit(60 + ScanSeconds, TExpirationAction::CloseBrowserApp);
    // The activity log cannot be opened at the first listed tick, which makes the logger.
    TUnopenableFile held(ActivityDatabaseFileName());
    // This tick's 3 seconds are lost and no row is written; the today list has not been read, so
    // nothing is reloaded.
    Tick();
    held.Restore();
    EXPECT_TRUE(Logged().empty());
    EXPECT_EQ(view.TodayReloads, 0);

    // Counting goes on with the day's earlier time, and so the limit is reached. The view's rows,
    // which showed the items of the list read before, are refilled.
    Tick();
    EXPECT_EQ(view.TodayReloads, 1);
    EXPECT_EQ(cycle->Logger().Total, 60 + ScanSeconds);
    EXPECT_TRUE(view.Reminders.empty());
    Tick();
    EXPECT_EQ(LoggedSeconds(), (std::vector<std::int64_t>{ScanSeconds, ScanSeconds}));
    EXPECT_EQ(view.Reminders.size(), 1u);
    EXPECT_EQ(desktop.Closed, std::vector<TWindowHandle>{GameWindow});
    EXPECT_EQ(view.TodayReloads, 1) << "a list read in full is not read again";
}

// --- The limit ------------------------------------------------------------------------------------

TEST_F(ScanCycleStarted, ATotalEqualToTheLimitCountsAsReached)
{
    // Each case starts a new cycle, so its logger reads the preloaded 600 seconds before the limit
    // is set against that total.
    Preload(MondayMorning - OneHour, 600);
    const struct {
        int limitAboveTotal;
        bool reached;
    } cases[] = {{1, false}, {0, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limitAboveTotal);
        view.Reminders.clear();
        desktop.Closed.clear();
        Start();
        SetLimit(cycle->Logger().Total + c.limitAboveTotal, TExpirationAction::CloseBrowserApp);
        Tick();
        EXPECT_EQ(view.Reminders.size(), c.reached ? 1u : 0u);
        EXPECT_EQ(desktop.Closed, c.reached ? std::vector<TWindowHandle>{GameWindow} : std::vector<TWindowHandle>{});
    }
}

// The cycle runs on what it is given, not on the program's one store, policy and state file.
TEST_F(ScanCycle, TheCycleRunsOnTheStoresItIsGiven)
{
    // A separate TOptions over the program's database files, but with a state file held in memory
    // that turns the five-minute offer off, an empty policy, and an uninstall check the test
    // controls.
    Preload(MondayMorning - OneHour, 600);
    TFakeFileContents stateContents;
    stateContents.Files["state.ini"] = "[Common]\r\nShow5MinButton=0\r\n";
    TIniFile state("state.ini", stateContents);
    TStoreFiles files = ProgramStoreFiles();
    TOptions store({files.SettingsDatabase, files.ActivityDatabase, state}, TEdition::PersonalEdition);
    store.AdminUnlocked = true;
    store.SetTimeLimitSeconds(60);
    store.SetExpirationAction(TExpirationAction::CloseBrowserApp);
    TPolicyInForce policy;
    bool uninstall = false;
    timers.emplace();
    cycle.emplace(TScanCycleStores{store, policy, state, ActivityDatabaseFileName(), [&] { return uninstall; }},
                  desktop, *timers, view);

    EXPECT_FALSE(cycle->FiveMinutesAllowed()) << "the state file given turns the offer off";
    Tick();
    EXPECT_EQ(view.Reminders.size(), 1u) << "the limit of the store given is reached; the program's is eight hours";
    EXPECT_EQ(desktop.Closed, std::vector<TWindowHandle>{GameWindow});
    // The program's own options keep their limit of 28800 seconds, eight hours.
    EXPECT_EQ(Options().TimeLimitSeconds(), 28800);
    // The shutdown timer consults the check given to the cycle: false leaves the program running;
    // true ends it.
    cycle->tmrShutdownTimer();
    EXPECT_EQ(view.Terminations, 0);
    uninstall = true;
    cycle->tmrShutdownTimer();
    EXPECT_EQ(view.Terminations, 1);
    // The cycle goes here, while the store, the state file and the policy it was given are still
    // alive; the fixture member would otherwise outlive these locals.
    cycle.reset();
}

TEST_F(ScanCycleStarted, EachActionClosesWhatItShouldAndTheReminderReturnsAtMostEveryFiveMinutes)
{
    Preload(MondayMorning - OneHour, 60);
    const struct {
        TExpirationAction action;
        bool tickCloses;
    } cases[] = {
        {TExpirationAction::ReminderOnly, false},
        {TExpirationAction::CloseBrowserApp, true},
        // The shutdown is the reminder's to start; the tick itself closes nothing.
        {TExpirationAction::ShutdownComputer, false},
    };
    // SetLimit comes before Start in each case, and scanTicks is reset so the count of closings
    // can be compared with this case's ticks alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(ExpirationActionText(c.action));
        view.Reminders.clear();
        desktop.Closed.clear();
        SetLimit(60, c.action);
        Start();
        scanTicks = 0;
        // Over seven minutes the reminders come on the first tick and then again after five
        // minutes. The gap is at least 300 s and at most one scan period more, as the reminder
        // waits for the next tick.
        Run(7 * 60);

        ASSERT_EQ(view.Reminders.size(), 2u);
        for (size_t i = 0; i < view.Reminders.size(); ++i) {
            EXPECT_EQ(view.Reminders[i].Window, GameWindow);
            EXPECT_FALSE(view.Reminders[i].InFocus);
            EXPECT_TRUE(view.Reminders[i].FiveMinutesAllowed);
            if (i > 0) {
                const double gap = (view.Reminders[i].At - view.Reminders[i - 1].At) * SecondsPerDay;
                EXPECT_GE(gap, 300 - 0.001);
                EXPECT_LE(gap, 300 + ScanSeconds + 0.001);
            }
        }
        // With the game always in front, the closing action closes it at every tick; the other two
        // actions close nothing from the tick.
        EXPECT_EQ(desktop.Closed, std::vector<TWindowHandle>(c.tickCloses ? scanTicks : 0, GameWindow));
    }
}

TEST_F(ScanCycleStarted, GiveMeFiveMinutesHoldsClosingBackFiveMinutesAndIsOfferedOnceUntilFourOClock)
{
    Preload(MondayMorning - OneHour, 60);
    // Tuesday's preloaded 60 seconds mean the limit is reached again once the day has changed.
    Preload(Tuesday + EncodeTime(4, 30, 0), 60);
    SetLimit(60, TExpirationAction::CloseBrowserApp);
    // Only the first reminder ends with the five minutes; later ones end closed.
    view.Ends = {TReminderEnd::FiveMinutes};
    // During the granted five minutes nothing is closed.
    Run(299);
    ASSERT_EQ(view.Reminders.size(), 1u);
    EXPECT_TRUE(view.Reminders[0].FiveMinutesAllowed);
    EXPECT_TRUE(desktop.Closed.empty());

    Run(60);
    ASSERT_EQ(view.Reminders.size(), 2u);
    EXPECT_FALSE(view.Reminders[1].FiveMinutesAllowed);
    // The tick that showed the second reminder and every tick after it close the game:
    // floor(elapsed / 3) + 1, with 1e-6 absorbing rounding when elapsed is an exact multiple of 3.
    const int ticksAfterSecondReminder =
        static_cast<int>(std::floor((ProgramNow() - view.Reminders[1].At) * SecondsPerDay / ScanSeconds + 1e-6)) + 1;
    EXPECT_EQ(desktop.Closed, std::vector<TWindowHandle>(ticksAfterSecondReminder, GameWindow));

    // Tuesday 05:00: the day change offers the five minutes again.
    clock->Source.AdvanceSeconds((Tuesday + EncodeTime(5, 0, 0) - ProgramNow()) * SecondsPerDay);
    cycle->tmrScanTimer();
    ASSERT_EQ(view.Reminders.size(), 3u);
    EXPECT_TRUE(view.Reminders[2].FiveMinutesAllowed);
}

TEST_F(ScanCycleStarted, AReminderEndedByTheProgramsEndClosesNothingAndLogsNothing)
{
    Preload(MondayMorning - OneHour, 60);
    SetLimit(60, TExpirationAction::CloseBrowserApp);
    for (const bool inFocus : {false, true}) {
        SCOPED_TRACE(inFocus ? "focus mode" : "limit");
        view.Reminders.clear();
        Start();
        if (inFocus)
            cycle->SetFocus(ProgramNow(), 30.0 / 1440);
        // In both flavours a reminder ended by the program's end closes nothing, and even the tick
        // that showed it writes no row.
        view.Ends = {TReminderEnd::ProgramEnding};
        Tick();
        EXPECT_EQ(view.Reminders.size(), 1u);
        EXPECT_TRUE(desktop.Closed.empty());
        EXPECT_TRUE(Logged().empty());
    }
}

// --- Focus mode ------------------------------------------------------------------------------------

TEST_F(ScanCycleStarted, InFocusModeEveryListedWindowClosesWithTheFocusReminderOnceADay)
{
    for (const bool limitReached : {false, true}) {
        SCOPED_TRACE(limitReached ? "limit reached" : "limit not reached");
        // Each round starts on its own day. In the round where the limit is reached, Wednesday's
        // preload of 60 seconds meets the 60-second limit.
        StartClock(limitReached ? Wednesday + EncodeTime(10, 0, 0) : MondayMorning);
        if (limitReached)
            Preload(Wednesday + EncodeTime(9, 0, 0), 60);
        SetLimit(limitReached ? 60 : 28800, TExpirationAction::ReminderOnly);
        Start();
        desktop.Closed.clear();

        cycle->SetFocus(ProgramNow(), 30.0 / 1440);
        // Both game ticks close the game; only the first shows the focus reminder. The notes tick
        // closes nothing, since notes is not listed.
        Tick();
        Tick();
        desktop.Foreground = NotesWindow;
        Tick();
        desktop.Foreground = GameWindow;
        ASSERT_EQ(view.Reminders.size(), 1u);
        EXPECT_TRUE(view.Reminders[0].InFocus);
        EXPECT_EQ(desktop.Closed, (std::vector<TWindowHandle>{GameWindow, GameWindow}));
        EXPECT_TRUE(view.FocusDisplays.empty());
        // The focus flavour took the place of the limit's reminder, which is still to come.
        EXPECT_TRUE(cycle->LimitReminderArmed());

        // After the period the header returns to the time on the list and only the limit matters.
        clock->Source.AdvanceSeconds(30 * 60);
        desktop.Closed.clear();
        Tick();
        EXPECT_EQ(view.FocusDisplays, std::vector<bool>{false});
        EXPECT_EQ(view.Reminders.size(), limitReached ? 2u : 1u);
        EXPECT_TRUE(desktop.Closed.empty());

        // A second period the same day closes without a reminder.
        cycle->SetFocus(ProgramNow(), 10.0 / 1440);
        const size_t reminders = view.Reminders.size();
        Tick();
        EXPECT_EQ(view.Reminders.size(), reminders);
        EXPECT_EQ(desktop.Closed, std::vector<TWindowHandle>{GameWindow});

        // The next day the first listed window in focus mode brings the reminder again.
        const TDateTime nextDay = std::floor(ProgramNow()) + 1 + EncodeTime(6, 0, 0);
        clock->Source.AdvanceSeconds((nextDay - ProgramNow()) * SecondsPerDay);
        cycle->SetFocus(ProgramNow(), 10.0 / 1440);
        Tick();
        ASSERT_EQ(view.Reminders.size(), reminders + 1);
        EXPECT_TRUE(view.Reminders.back().InFocus);
    }
}

// --- The day change ----------------------------------------------------------------------------------

TEST_F(ScanCycle, TheDayChangeRunsOnTheFirstTickAfterFourBeforeTheMatchWhateverIsInFront)
{
    for (const TWindowHandle front : {NotesWindow, GameWindow}) {
        SCOPED_TRACE(front);
        // Monday's time reached the limit.
        Preload(Monday + EncodeTime(20, 0, 0), 60);
        StartClock(Tuesday + EncodeTime(3, 59, 55));
        SetLimit(60, TExpirationAction::CloseBrowserApp);
        Options().ResetDateTime = Tuesday + EncodeTime(4, 0, 0);
        Start();
        desktop.Foreground = front;
        desktop.Closed.clear();

        // The first tick lands at 03:59:58, before the match; the second, at 04:00:01, changes the
        // day with whatever is in front.
        Tick();
        EXPECT_TRUE(view.DayChanges.empty());
        const size_t remindersBefore = view.Reminders.size();
        Tick();
        ASSERT_EQ(view.DayChanges.size(), 1u);
        EXPECT_EQ(view.DayChanges[0].Total, 0);
        EXPECT_TRUE(Near(Options().ResetDateTime, Wednesday + EncodeTime(4, 0, 0)));
        // The new day's total starts from nothing, so Monday's limit no longer holds.
        EXPECT_EQ(view.Reminders.size(), remindersBefore);
        // The game in front is counted after the change, giving 3; notes gives nothing.
        EXPECT_EQ(cycle->Logger().Total, front == GameWindow ? ScanSeconds : 0);
        Tick();
        EXPECT_EQ(view.DayChanges.size(), 1u);
        // The rows go so the next round's preload is not added to this one's.
        Exec(ActivityDatabaseFileName(), "DELETE FROM applications");
    }
}

TEST_F(ScanCycle, ADayChangeBetweenMidnightAndFourSetsTheNextForFourOfTheFollowingDay)
{
    const struct {
        TDateTime now;
        TDateTime due;
        TDateTime next;
    } cases[] = {
        // The program was not running at Monday's 04:00 and its Tuesday's would be in three hours.
        {Tuesday + EncodeTime(1, 0, 0), Monday + EncodeTime(4, 0, 0), Wednesday + EncodeTime(4, 0, 0)},
        {Tuesday + EncodeTime(4, 0, 1), Tuesday + EncodeTime(4, 0, 0), Wednesday + EncodeTime(4, 0, 0)},
        {Tuesday + EncodeTime(23, 59, 0), Tuesday + EncodeTime(4, 0, 0), Wednesday + EncodeTime(4, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatDbDateTime(c.now));
        // The clock starts one scan period early, so the single tick lands on the case's time.
        StartClock(c.now - ScanSeconds / SecondsPerDay);
        Options().ResetDateTime = c.due;
        Start();
        Tick();
        EXPECT_EQ(view.DayChanges.size(), 1u);
        EXPECT_TRUE(Near(Options().ResetDateTime, c.next)) << FormatDbDateTime(Options().ResetDateTime);
    }
}

TEST_F(ScanCycle, TheDayChangeAppliesTheDeferredChangesSavesAndHandsTheNewLoggerToTheView)
{
    // Half a period before 04:00, so the one tick lands 1.5 seconds after it.
    StartClock(Tuesday + EncodeTime(4, 0, 0) - ScanSeconds / SecondsPerDay / 2);
    Preload(Monday + EncodeTime(20, 0, 0), 60);
    Start();
    EXPECT_EQ(cycle->Logger().Total, 60);
    // During Monday the user raised the limit a second time and asked for the editor to go.
    LocalStateFile().WriteInteger(CommonSection, "TimeLimitSeconds", 7200);
    LocalStateFile().WriteString(ApplicationsSection, Editor, Editor);

    Tick();
    ASSERT_EQ(view.DayChanges.size(), 1u);
    EXPECT_EQ(Options().TimeLimitSeconds(), 7200);
    EXPECT_EQ(Options().MonitoredList().IndexOfName(Editor), -1);
    EXPECT_EQ(view.DayChanges[0].Total, 0);
    // The editor is gone from today's list, which holds the game and the site.
    EXPECT_EQ(view.DayChanges[0].TodayNames, (std::vector<std::string>{Game, Site}));
    // The applied changes are removed from the state file, and the lists are saved to the settings
    // database.
    EXPECT_FALSE(LocalStateFile().SectionExists(ApplicationsSection));
    auto saved = TSQLiteDatabase(SettingsDatabaseFileName())
                     .GetTable("SELECT COUNT(*) FROM applications_list WHERE name = '" + Editor + "'");
    saved->MoveFirst();
    EXPECT_EQ(saved->AsInt64(0), 0);
    auto limit = TSQLiteDatabase(SettingsDatabaseFileName()).GetTable("SELECT value FROM settings WHERE name = 'TimeLimitSeconds'");
    ASSERT_TRUE(limit->MoveFirst());
    EXPECT_EQ(limit->AsText(0), "7200");
}

TEST_F(ScanCycle, ADayChangeThatCannotWriteTheStateFileStillRunsEveryStepAndStartsTheNewDayFromNothing)
{
    // Monday's time reached the limit.
    Preload(Monday + EncodeTime(20, 0, 0), 60);
    StartClock(Tuesday + EncodeTime(4, 0, 0) - ScanSeconds / SecondsPerDay / 2);
    SetLimit(60, TExpirationAction::CloseBrowserApp);
    Options().ResetDateTime = Tuesday + EncodeTime(4, 0, 0);
    Start();
    ASSERT_EQ(cycle->Logger().Total, 60);
    // During Monday the user raised the limit and asked for the editor to go; then a folder took
    // the place where the state file's replacement is written, so every write of it fails.
    LocalStateFile().WriteInteger(CommonSection, "TimeLimitSeconds", 7200);
    LocalStateFile().WriteString(ApplicationsSection, Editor, Editor);
    // A folder at the path of the replacement file makes every write of the state file fail.
    std::filesystem::create_directory(Utf8Path(LocalStateFile().FileName() + ".tmp"));

    // The day change swallows the failed writes and still applies the limit, moves the due time
    // and saves the lists.
    EXPECT_NO_THROW(Tick());
    ASSERT_EQ(view.DayChanges.size(), 1u);
    EXPECT_EQ(view.DayChanges[0].Total, 0);
    EXPECT_TRUE(Near(Options().ResetDateTime, Wednesday + EncodeTime(4, 0, 0)));
    EXPECT_EQ(Options().TimeLimitSeconds(), 7200);
    // Monday's total no longer holds: the game in front is counted, not closed.
    EXPECT_TRUE(view.Reminders.empty());
    EXPECT_TRUE(desktop.Closed.empty());
    EXPECT_EQ(cycle->Logger().Total, ScanSeconds);
    // The lists were saved after the failed writes.
    auto saved = TSQLiteDatabase(SettingsDatabaseFileName())
                     .GetTable("SELECT COUNT(*) FROM applications_list WHERE name = '" + Editor + "'");
    saved->MoveFirst();
    EXPECT_EQ(saved->AsInt64(0), 0);
}

TEST_F(ScanCycle, ADayChangeWhileTheSettingsAreUnreadKeepsTheirDeferredChangesForADayChangeThatHasThem)
{
    StoreSetting("TimeLimitSeconds", "5400");
    StartClock(Tuesday + EncodeTime(4, 0, 0) - ScanSeconds / SecondsPerDay / 2);
    // During Monday the user raised the limit and asked for the editor to go.
    LocalStateFile().WriteInteger(CommonSection, "TimeLimitSeconds", 7200);
    LocalStateFile().WriteString(ApplicationsSection, Editor, Editor);
    {
        // Another program holds the settings from the start until after 04:00.
        TSQLiteDatabase holder(SettingsDatabaseFileName());
        holder.ExecSQL("BEGIN EXCLUSIVE");
        Start();
        ASSERT_FALSE(Options().Loaded());
        Options().ResetDateTime = Tuesday + EncodeTime(4, 0, 0);
        Tick();
        holder.ExecSQL("COMMIT");
    }
    ASSERT_EQ(view.DayChanges.size(), 1u);
    // With no settings loaded, the day change leaves both deferred changes in the state file.
    EXPECT_EQ(LocalStateFile().ReadInteger(CommonSection, "TimeLimitSeconds", -1), 7200);
    EXPECT_TRUE(LocalStateFile().SectionExists(ApplicationsSection));

    // The save timer now reads the stored 5400 and the still-listed editor, and does not apply the
    // state file's changes.
    cycle->tmrSaveOptionsTimer();
    ASSERT_TRUE(Options().Loaded());
    EXPECT_EQ(Options().TimeLimitSeconds(), 5400);
    EXPECT_NE(Options().MonitoredList().IndexOfName(Editor), -1);

    // The lock gone, the next day change carries them out.
    clock->Source.AdvanceSeconds(SecondsPerDay);
    Tick();
    ASSERT_EQ(view.DayChanges.size(), 2u);
    EXPECT_EQ(Options().TimeLimitSeconds(), 7200);
    EXPECT_EQ(Options().MonitoredList().IndexOfName(Editor), -1);
}

TEST_F(ScanCycle, TheSystemClockSetBackTwoHoursMovesNeitherTheCountedTimeNorTheDayChange)
{
    StartClock(Tuesday + EncodeTime(3, 59, 0));
    Options().ResetDateTime = Tuesday + EncodeTime(4, 0, 0);
    Start();

    // Only the system clock moves back two hours; the synchronization timer keeps program time
    // where it was, so the next tick still logs 3.
    clock->Source.ShiftSystemClock(-2 * 3600);
    cycle->tmrTimeSynchronizationTimer();
    Tick();
    EXPECT_EQ(LoggedSeconds(), std::vector<std::int64_t>{ScanSeconds});

    // The minute of Run crosses 04:00 in program time while the system clock reads about 02:00;
    // the day changes once.
    Run(60);
    EXPECT_EQ(view.DayChanges.size(), 1u);
    EXPECT_TRUE(Near(Options().ResetDateTime, Wednesday + EncodeTime(4, 0, 0)));

    // Put right again and two seconds ahead: a drift that small is followed.
    clock->Source.ShiftSystemClock(2 * 3600 + 2);
    cycle->tmrTimeSynchronizationTimer();
    Tick();
    EXPECT_EQ(LoggedSeconds().back(), ScanSeconds + 2);
}

TEST_F(ScanCycleStarted, AClockReAlignedBackwardsByMoreThanATickLogsNoNegativeSeconds)
{
    Tick();
    const std::int32_t total = cycle->Logger().Total;
    // Going back 10 seconds makes the next tick's span 3 − 10 = −7; it is logged as 0 and adds
    // nothing to the total.
    clock->Source.ShiftSystemClock(-10);
    cycle->tmrTimeSynchronizationTimer();
    Tick();
    Tick();
    EXPECT_EQ(LoggedSeconds(), (std::vector<std::int64_t>{ScanSeconds, 0, ScanSeconds}));
    EXPECT_EQ(cycle->Logger().Total, total + ScanSeconds);
}

// --- Failures and the other timers --------------------------------------------------------------

TEST_F(ScanCycleStarted, AFailureInAStepStillEnablesTheScanTimerAndSetsTheScanTime)
{
    Preload(MondayMorning - OneHour, 60);
    SetLimit(60, TExpirationAction::CloseBrowserApp);
    for (const TViewCall failing :
         {TViewCall::UpdatePeriod, TViewCall::ShowFocusDisplay, TViewCall::ShowReminder, TViewCall::DayChanged}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // The day change runs only when it is due, so the due time is set to now for the case that
        // fails inside it.
        if (failing == TViewCall::DayChanged)
            Options().ResetDateTime = ProgramNow();
        view.FailIn = failing;
        clock->Source.AdvanceSeconds(ScanSeconds);
        const int changes = timers->Changes[TMainTimer::Scan];
        EXPECT_THROW(cycle->tmrScanTimer(), EViewFailure);
        EXPECT_TRUE(timers->Enabled(TMainTimer::Scan));
        // The handler turns the scan timer off at its start and back on at its end even when a
        // view call throws, and the scan time still moves to now.
        EXPECT_EQ(timers->Changes[TMainTimer::Scan], changes + 2);
        EXPECT_EQ(cycle->LastScanTime(), ProgramNow());
        view.FailIn = TViewCall::None;
    }
    // The next tick counts only its own seconds.
    const size_t rows = Logged().size();
    Tick();
    ASSERT_EQ(Logged().size(), rows + 1);
    EXPECT_EQ(LoggedSeconds().back(), ScanSeconds);
}

TEST_F(ScanCycleStarted, AReminderThatFailsIsNotTriedAgainAtTheNextTicks)
{
    Preload(MondayMorning - OneHour, 60);
    SetLimit(60, TExpirationAction::ReminderOnly);
    for (const bool inFocus : {true, false}) {
        SCOPED_TRACE(inFocus ? "focus mode" : "limit");
        Start();
        if (inFocus)
            cycle->SetFocus(ProgramNow(), 30.0 / 1440);
        view.FailIn = TViewCall::ShowReminder;
        EXPECT_THROW(Tick(), EViewFailure);
        // Showing failed, yet the reminder is disarmed, and the reminder-only timer is on to bring
        // it back later.
        EXPECT_FALSE(inFocus ? cycle->FocusReminderArmed() : cycle->LimitReminderArmed());
        EXPECT_TRUE(timers->Enabled(TMainTimer::ReminderOnly));
        // A minute of listed use while the reminder would still fail: it is not shown again.
        EXPECT_NO_THROW(Run(60));
        view.FailIn = TViewCall::None;
    }
    // Five minutes after the failure the limit's reminder comes back.
    Run(300);
    EXPECT_EQ(view.Reminders.size(), 1u);
}

TEST_F(ScanCycleStarted, TheShutdownTimerEndsTheProgramOnlyForTheFlagInTheProgramFolder)
{
    const struct {
        const char* flagIn;
        int terminations;
    } cases[] = {{"", 0}, {"appdata/Keldrami", 0}, {"program", 1}};
    for (const auto& c : cases) {
        for (const bool paused : {false, true}) {
            SCOPED_TRACE(std::string(c.flagIn) + (paused ? " paused" : ""));
            view.Terminations = 0;
            cycle->SetSuspended(paused);
            std::filesystem::remove(temp.Path() / "program" / "uninstall.flag");
            std::filesystem::remove(temp.Path() / "appdata" / "Keldrami" / "uninstall.flag");
            if (*c.flagIn)
                std::ofstream(temp.Path() / c.flagIn / "uninstall.flag").put('1');
            const int changes = timers->Changes[TMainTimer::Shutdown];
            cycle->tmrShutdownTimer();
            EXPECT_EQ(view.Terminations, c.terminations);
            EXPECT_TRUE(timers->Enabled(TMainTimer::Shutdown));
            // Paused or not, the handler turns its timer off and back on, leaving it enabled.
            EXPECT_EQ(timers->Changes[TMainTimer::Shutdown], changes + 2);
        }
    }
}

TEST_F(ScanCycleStarted, WhilePausedThePausedHandlersReturnAtOnce)
{
    Preload(MondayMorning - OneHour, 60);
    SetLimit(60, TExpirationAction::CloseBrowserApp);
    Tick();
    ASSERT_EQ(view.Reminders.size(), 1u);
    const auto savedScanPeriod = [] {
        auto table = TSQLiteDatabase(SettingsDatabaseFileName()).GetTable("SELECT value FROM settings WHERE name = 'ScanPeriodSeconds'");
        return table->MoveFirst() ? table->AsText(0) : std::string();
    };
    // Changed without saving, so the saved value shows whether the save timer ran.
    Options().ScanPeriodSeconds = 9;

    for (const bool suspended : {true, false}) {
        SCOPED_TRACE(suspended ? "suspended" : "session inactive");
        // Paused through either the suspension or an inactive session.
        cycle->SetSuspended(suspended);
        cycle->SetSessionInactive(!suspended);
        ASSERT_TRUE(cycle->IsPaused());
        const int periods = view.UpdatePeriods;
        const size_t rows = Logged().size();
        const size_t closed = desktop.Closed.size();
        const TDateTime lastScan = cycle->LastScanTime();
        const std::map<TMainTimer, int> changes = timers->Changes;

        clock->Source.AdvanceSeconds(300);
        cycle->tmrScanTimer();
        cycle->tmrReminderOnlyTimer();
        cycle->tmrSaveOptionsTimer();

        EXPECT_EQ(view.UpdatePeriods, periods);
        EXPECT_EQ(Logged().size(), rows);
        EXPECT_EQ(desktop.Closed.size(), closed);
        EXPECT_EQ(cycle->LastScanTime(), lastScan);
        // While paused, none of the three handlers touches any timer, closes anything, writes any
        // row, moves the scan time or saves.
        EXPECT_EQ(timers->Changes, changes);
        EXPECT_FALSE(cycle->LimitReminderArmed());
        EXPECT_TRUE(timers->Enabled(TMainTimer::ReminderOnly));
        EXPECT_NE(savedScanPeriod(), "9");
    }

    cycle->SetSuspended(false);
    cycle->SetSessionInactive(false);
    // Once running again, the reminder-only timer arms the limit's reminder and turns itself off,
    // and the save timer writes the 9.
    cycle->tmrReminderOnlyTimer();
    cycle->tmrSaveOptionsTimer();
    EXPECT_TRUE(cycle->LimitReminderArmed());
    EXPECT_FALSE(timers->Enabled(TMainTimer::ReminderOnly));
    EXPECT_EQ(savedScanPeriod(), "9");
}

TEST_F(ScanCycle, TheScanTimerRunsAtTheScanPeriodAndANegativePeriodIsARangeError)
{
    const struct {
        std::int32_t seconds;
        std::uint32_t interval;
    } cases[] = {{3, 3000}, {7, 7000}};
    for (const auto& c : cases) {
        Options().ScanPeriodSeconds = c.seconds;
        Start();
        EXPECT_EQ(timers->Interval(TMainTimer::Scan), c.interval) << c.seconds;
    }
    // Too long for the timer as well as negative.
    for (const std::int32_t seconds : {-1, 5'000'000}) {
        Options().ScanPeriodSeconds = seconds;
        timers.emplace();
        EXPECT_THROW({ TScanCycle failing(ProgramScanCycleStores(), desktop, *timers, view); }, ERangeError) << seconds;
    }
}

TEST_F(ScanCycle, SettingsThatCouldNotBeReadAtStartAreReadAtTheSaveTimerNotSavedOver)
{
    StoreSetting("TimeLimitSeconds", "5400");
    StoreSetting("ScanPeriodSeconds", "7");
    const auto storedSettings = [] {
        auto table = TSQLiteDatabase(SettingsDatabaseFileName()).GetTable("SELECT name, value FROM settings ORDER BY rowid");
        std::vector<std::string> rows;
        for (bool row = table->MoveFirst(); row && !table->Eof(); row = table->Next())
            rows.push_back(table->AsText(0) + "=" + table->AsText(1));
        return rows;
    };
    const std::vector<std::string> stored = storedSettings();
    {
        // Held past the busy timeout while the main window comes up.
        TSQLiteDatabase holder(SettingsDatabaseFileName());
        holder.ExecSQL("BEGIN EXCLUSIVE");
        Start();
        holder.ExecSQL("COMMIT");
    }
    ASSERT_FALSE(Options().Loaded());
    EXPECT_EQ(timers->Interval(TMainTimer::Scan), 3000u);

    // The first save timer reads the stored settings, moves the scan timer to 7000 ms and writes
    // nothing over them.
    cycle->tmrSaveOptionsTimer();
    ASSERT_TRUE(Options().Loaded());
    EXPECT_EQ(Options().TimeLimitSeconds(), 5400);
    EXPECT_EQ(timers->Interval(TMainTimer::Scan), 7000u) << "the scan timer follows the period read";
    EXPECT_EQ(storedSettings(), stored);

    // From now on the timer saves.
    Options().ScanPeriodSeconds = 9;
    cycle->tmrSaveOptionsTimer();
    const std::vector<std::string> saved = storedSettings();
    EXPECT_NE(std::find(saved.begin(), saved.end(), "ScanPeriodSeconds=9"), saved.end());
    EXPECT_NE(std::find(saved.begin(), saved.end(), "TimeLimitSeconds=5400"), saved.end());
    EXPECT_EQ(view.SaveFailuresShown, 0);
}

TEST_F(ScanCycleStarted, AFailingSaveIsShownOnceARun)
{
    const auto refuseSaves = [](bool refuse) {
        // The trigger refuses inserts into reminders, which makes each save fail.
        Exec(SettingsDatabaseFileName(), refuse ? "CREATE TRIGGER refuse BEFORE INSERT ON reminders BEGIN SELECT RAISE(ABORT, 'refused'); END"
                                                : "DROP TRIGGER refuse");
    };
    refuseSaves(true);
    cycle->tmrSaveOptionsTimer();
    EXPECT_EQ(view.SaveFailuresShown, 1);
    cycle->tmrSaveOptionsTimer();
    refuseSaves(false);
    cycle->tmrSaveOptionsTimer();
    refuseSaves(true);
    cycle->tmrSaveOptionsTimer();
    // Failure, failure, success and failure again: the view is told only once in the run.
    EXPECT_EQ(view.SaveFailuresShown, 1);
}

TEST_F(ScanCycle, TheFiveMinuteOfferStartsFromTheLocalStateFile)
{
    for (const bool stored : {false, true}) {
        // The offer the first reminder shows follows the value stored in the local state file at
        // start.
        LocalStateFile().WriteBool(CommonSection, "Show5MinButton", stored);
        Preload(MondayMorning - OneHour, 60);
        SetLimit(60, TExpirationAction::ReminderOnly);
        view.Reminders.clear();
        Start();
        Tick();
        ASSERT_EQ(view.Reminders.size(), 1u);
        EXPECT_EQ(view.Reminders[0].FiveMinutesAllowed, stored);
    }
}

}  // namespace

TEST_F(ScanCycle, TheDayChangeGivesBackTheDaysAllowancesAlsoToACopyThatKeepsRunning)
{
    // Half a period before 04:00, so the one tick changes the day.
    StartClock(Tuesday + EncodeTime(4, 0, 0) - ScanSeconds / SecondsPerDay / 2);
    Start();
    // Monday's raise and change of the action are used up; the immediate deletion reads as used
    // until a day change makes it available.
    Options().SetTimeLimitSeconds(Options().TimeLimitSeconds() + 60);
    Options().SetExpirationAction(TExpirationAction::CloseBrowserApp);
    ASSERT_TRUE(Options().TimeLimitSecondsChanged);
    ASSERT_TRUE(Options().ExpirationActionChanged);
    ASSERT_TRUE(Options().MonitoredItemDeleteActionProcessed());

    // The day change clears both flags and makes the immediate deletion available again.
    Tick();
    ASSERT_EQ(view.DayChanges.size(), 1u);
    EXPECT_FALSE(Options().TimeLimitSecondsChanged);
    EXPECT_FALSE(Options().ExpirationActionChanged);
    EXPECT_FALSE(Options().MonitoredItemDeleteActionProcessed());

    const std::int32_t limit = Options().TimeLimitSeconds();
    Options().SetTimeLimitSeconds(limit + 60);
    EXPECT_EQ(Options().TimeLimitSeconds(), limit + 60) << "the new day's raise applies at once";
    Options().SetExpirationAction(TExpirationAction::ShutdownComputer);
    EXPECT_EQ(Options().ExpirationAction(), TExpirationAction::ShutdownComputer);
    TMonitoredList& listed = Options().MonitoredList();
    // The first deletion of the day takes the item off the list and reports AdminChanges; the
    // second reports UserChanges and only marks the item inactive.
    EXPECT_EQ(Options().DeleteMonitoredItem(listed.Items(listed.IndexOfName(Game))), AdminChanges);
    EXPECT_EQ(listed.IndexOfName(Game), -1) << "the first deletion of the day goes at once";
    EXPECT_EQ(Options().DeleteMonitoredItem(listed.Items(listed.IndexOfName(Editor))), UserChanges);
    EXPECT_FALSE(listed.Items(listed.IndexOfName(Editor)).Active) << "the second waits for 04:00";
}

TEST_F(ScanCycleStarted, ASaveThatCouldNotWriteIsTriedAgainWithinSecondsUntilWritten)
{
    // The retry timer must be on from the start and fire at least every five seconds.
    EXPECT_TRUE(MainTimerDesign(TMainTimer::SaveRetry).EnabledAtStart);
    EXPECT_LE(MainTimerDesign(TMainTimer::SaveRetry).IntervalMilliseconds, 5000u);
    const auto refuseSaves = [](bool refuse) {
        Exec(SettingsDatabaseFileName(), refuse ? "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END"
                                                : "DROP TRIGGER refuse");
    };
    const auto savedScanPeriod = [] {
        auto table = TSQLiteDatabase(SettingsDatabaseFileName()).GetTable("SELECT value FROM settings WHERE name = 'ScanPeriodSeconds'");
        return table->MoveFirst() ? table->AsText(0) : std::string();
    };
    Options().ScanPeriodSeconds = 9;
    refuseSaves(true);
    // Save is called directly here, so the cycle's view is never told of this failure.
    ASSERT_FALSE(Options().Save());
    cycle->tmrSaveRetryTimer();
    // While inserts are still refused the retry fails again, and the save stays pending.
    EXPECT_TRUE(Options().SavePending());
    refuseSaves(false);

    // An inactive session keeps the retry from writing; once the session is back, it writes the 9
    // and clears the pending save.
    cycle->SetSessionInactive(true);
    cycle->tmrSaveRetryTimer();
    EXPECT_NE(savedScanPeriod(), "9") << "not while the session is away";
    cycle->SetSessionInactive(false);
    cycle->tmrSaveRetryTimer();
    EXPECT_EQ(savedScanPeriod(), "9");
    EXPECT_FALSE(Options().SavePending());
    EXPECT_EQ(view.SaveFailuresShown, 0) << "the one who saved told the user";
}

// The program's policy read from a fake source for the test's lifetime.
class TTestPolicy {
public:
    TTestPolicy()
    {
        auto source = std::make_unique<TFakePolicySource>();
        Source = source.get();
        ProgramPolicyInForce().SetSource(std::move(source));
    }
    ~TTestPolicy()
    {
        // Removing the source and refreshing returns the policy in force to having no source for
        // the tests after this one.
        ProgramPolicyInForce().SetSource(nullptr);
        ProgramPolicyInForce().Refresh();
    }
    // Owned by the policy in force; usable only while this object is alive.
    TFakePolicySource* Source;
};

TEST_F(ScanCycleStarted, APolicyReadAtTheSaveTimerHoldsFromTheNextTickAndItsRemovalGivesTheStoredSettingsBack)
{
    TTestPolicy policy;
    Preload(MondayMorning - OneHour, 600);
    desktop.Foreground = NotesWindow;
    // Before the policy, notes is unlisted, so its tick writes nothing.
    Tick();
    ASSERT_TRUE(LoggedSeconds().empty());

    constexpr TPolicyScope computer = TPolicyScope::Computer;
    policy.Source->SetNumber(computer, "TimeLimitSeconds", 60);
    policy.Source->SetText(computer, "ExpirationAction", "Close Browser/App.");
    policy.Source->SetNumber(computer, "ScanPeriodSeconds", 5);
    policy.Source->SetNumber(computer, "Show5MinButton", 0);
    policy.Source->SetText(computer, "C:\\Tools\\notes.exe", "Notes", PolicyApplicationsKey);
    // The save timer reads the policy: the view is told once, and the scan timer takes the
    // policy's 5 seconds, while the store keeps its own limit.
    cycle->tmrSaveOptionsTimer();
    EXPECT_EQ(view.SettingsShown, 1);
    EXPECT_EQ(timers->Interval(TMainTimer::Scan), 5000u);
    EXPECT_EQ(Options().TimeLimitSeconds(), 28800) << "the store keeps its own";

    // The lowered limit counts what was already used today.
    Tick();
    ASSERT_EQ(view.Reminders.size(), 1u);
    EXPECT_EQ(view.Reminders[0].Window, NotesWindow);
    EXPECT_FALSE(view.Reminders[0].FiveMinutesAllowed);
    EXPECT_EQ(desktop.Closed, std::vector<TWindowHandle>{NotesWindow});

    // With every key gone, reading the policy tells the view again and restores the 3-second scan;
    // a second read with nothing changed tells the view nothing.
    policy.Source->Keys.clear();
    cycle->ReadPolicy();
    EXPECT_EQ(view.SettingsShown, 2);
    EXPECT_EQ(timers->Interval(TMainTimer::Scan), 3000u);
    cycle->ReadPolicy();
    EXPECT_EQ(view.SettingsShown, 2) << "nothing changed";
    // Notes is no longer listed: nothing in front to close.
    Tick();
    // Notes is unlisted again, so this tick closes nothing new and shows no reminder.
    EXPECT_EQ(desktop.Closed, std::vector<TWindowHandle>{NotesWindow});
    EXPECT_EQ(view.Reminders.size(), 1u);
}

// The administrator types the path; Windows may report it in another letter case.
TEST_F(ScanCycle, AnItemListedByPolicyAloneCountsTodayAndAfterARestartWithoutEnteringEitherList)
{
    TTestPolicy policy;
    const std::string notes = "C:\\Tools\\notes.exe";
    // The typed path differs from the window's only in letter case and still matches it; rows
    // store the path as the window reports it.
    const std::string typed = "c:\\TOOLS\\Notes.EXE";
    policy.Source->SetText(TPolicyScope::Computer, typed, "Notes", PolicyApplicationsKey);
    ProgramPolicyInForce().Refresh();
    Preload(MondayMorning - OneHour, 600);
    Start();
    desktop.Foreground = NotesWindow;
    Tick();
    Tick();
    EXPECT_EQ(LoggedSeconds(), (std::vector<std::int64_t>{3, 3}));
    EXPECT_EQ(Logged()[0].App, notes);
    // 600 preloaded seconds on the game plus two 3-second notes ticks give 606.
    EXPECT_EQ(cycle->Logger().Total, 606) << "the game's own time and the policy's notes";
    const TMonitoredList& today = cycle->Logger().TodayList();
    ASSERT_NE(today.IndexOfName(notes), -1) << "the main window's list shows it";
    EXPECT_EQ(today.Items(today.IndexOfName(notes)).Duration, 6);

    // The next start: the purge keeps the policy's rows and the new logger counts them.
    FreeOptions();
    Start();
    // The purge is given the policy's application names to keep their rows; it runs until Step
    // returns false, or for ten slices at most.
    const std::unique_ptr<TActivityPurge> purge = Options().StartActivityPurge(PolicyApplicationNames(ProgramPolicy()));
    for (int slice = 0; slice < 10 && purge->Step(); ++slice) {
    }
    EXPECT_EQ(cycle->Logger().Total, 606);
    for (const std::string& db : {SettingsDatabaseFileName(), ActivityDatabaseFileName()}) {
        // SQLite's LIKE ignores ASCII letter case, so no spelling of the notes path is in either
        // database's list.
        const auto listed = TSQLiteDatabase(db).GetTable("SELECT COUNT(*) FROM applications_list WHERE name LIKE '" + notes + "'");
        EXPECT_EQ(listed->AsInt64(0), 0) << db;
    }

    // Only the policy's items count now: the game's time leaves the total, and the list shows notes alone.
    policy.Source->SetNumber(TPolicyScope::Computer, "AllowUserItems", 0);
    const int reloads = view.TodayReloads;
    cycle->ReadPolicy();
    EXPECT_EQ(view.TodayReloads, reloads + 1);
    EXPECT_EQ(cycle->Logger().Total, 6);
    EXPECT_EQ(cycle->Logger().TodayList().Count(), 1);

    // Without the policy the store's list alone counts again.
    policy.Source->Keys.clear();
    cycle->ReadPolicy();
    EXPECT_EQ(cycle->Logger().Total, 600);
    EXPECT_EQ(cycle->Logger().TodayList().IndexOfName(notes), -1);
}

// Speed of the activity database's statements on a synthetic log of 90 days, 8 hours a day at
// 3-second ticks (864,000 rows; 15 listed applications, 15 listed sites), built once per run.
// Every statement runs the way the program runs it: a fresh connection, the whole result read,
// the connection closed. The totals statements are timed in interleaved rounds, so a change of
// machine load between them cannot tilt the ratios; the table at the end gives the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>

#include "core/DateTime.h"
#include "core/DbDates.h"
#include "storage/ActivityLog.h"
#include "storage/SQLiteTable3.h"
#include "SyntheticActivityLog.h"

namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;
using synthetic_log::Days;
using synthetic_log::Now;
using synthetic_log::TicksPerDay;
using synthetic_log::TickSeconds;
using synthetic_log::Today;

// Every period bound and prune bound goes through this one formatter, so the texts the statements
// compare with date_created all share FormatDbDateTime's format.
std::string DateText(TDateTime value)
{
    return FormatDbDateTime(value);
}

// --- The synthetic log ------------------------------------------------------------------------

class TBenchFiles {
public:
    // A random number in the directory name keeps separate runs from sharing files. The log is
    // built once, then copied to Floor before the index is created, so Log itself never carries
    // floor_cover.
    TBenchFiles()
    {
        FDir = fs::temp_directory_path() / ("keldrami-bench-" + std::to_string(std::random_device()()));
        fs::create_directories(FDir);
        Log = (FDir / "actmondb.sqlite").string();
        Floor = (FDir / "floor.sqlite").string();
        Scratch = (FDir / "scratch.sqlite").string();
        // Build reports how many rows it wrote for unlisted applications; the report prints that
        // number beside the unlisted prune timing.
        UnlistedRows = synthetic_log::Build(Log);
        // The floor's covering index lives in its own copy, so no statement of the log sees it.
        fs::copy_file(Log, Floor);
        // The index lists every column the floor statements read, with date_created first for the
        // BETWEEN range.
        Exec(Floor, "CREATE INDEX floor_cover ON applications(date_created, origin, app_name, browser_url, duration)");
    }
    ~TBenchFiles()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(FDir, ignored);
    }

    // A fresh copy of the log for a statement that changes it.
    const std::string& FreshCopy()
    {
        // Each call overwrites the previous scratch copy, so a statement that changes data always
        // starts from the full log.
        fs::copy_file(Log, Scratch, fs::copy_options::overwrite_existing);
        // A journal file left beside the scratch database by an earlier statement is removed, so
        // it is not paired with the new copy.
        fs::remove(Scratch + "-journal");
        // The returned reference is always the same Scratch member and stays valid while this
        // object lives.
        return Scratch;
    }

    // Returns the first column of the first row as an int, or 0 when the result has no row; the
    // report uses it for COUNT(*) and for byte sizes.
    static int Count(const std::string& file, const std::string& sql)
    {
        const std::unique_ptr<TSQLiteTable> table = ActivityTable(file, sql);
        return table->MoveFirst() ? static_cast<int>(table->AsInt64(0)) : 0;
    }

    static void Exec(const std::string& file, const std::string& sql) { synthetic_log::Exec(file, sql); }

    std::string Log, Floor, Scratch;
    int UnlistedRows = 0;

private:
    fs::path FDir;
};

// Set in main only after the files are built, and cleared before they are removed; every benchmark
// function and the report dereference it, so they may run only in between.
TBenchFiles* Files = nullptr;

// --- Samples ----------------------------------------------------------------------------------

// Milliseconds by statement and period: elapsed, and the CPU time of this thread, which another
// process's load on the machine disturbs less.
std::map<std::string, std::vector<double>> Samples, CpuSamples;
std::map<std::string, std::string> Results;           // first result of each totals statement

// Takes a copy so sorting leaves the stored samples in order. {3, 1, 2} gives 2; {4, 1, 3, 2}
// sorts to {1, 2, 3, 4} and gives (2 + 3) / 2 = 2.5; an empty vector gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each column is followed by '|' and each row by a newline; a row "app01", 120 becomes
// "app01|120|\n". The report compares these texts, so row order counts as well as values.
std::string ResultText(TSQLiteTable& table)
{
    std::string text;
    for (table.MoveFirst(); !table.Eof(); table.Next()) {
        for (int k = 0; k < table.ColumnCount(); ++k)
            text += table.AsText(k) + '|';
        text += '\n';
    }
    return text;
}

// Uses POSIX CLOCK_THREAD_CPUTIME_ID. For example, 2 s and 500,000,000 ns give 2000 + 500 = 2500
// ms.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times one action into the samples of key; returns the elapsed seconds.
double Timed(const std::string& key, const std::function<void()>& action)
{
    // The CPU readings enclose the wall-clock readings, so both measure the same call of action.
    const double cpuStart = ThreadCpuMs();
    const TClock::time_point start = TClock::now();
    action();
    const double ms = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    CpuSamples[key].push_back(ThreadCpuMs() - cpuStart);
    Samples[key].push_back(ms);
    // Seconds are returned because SetIterationTime takes seconds: 250 ms returns 0.25.
    return ms / 1000;
}

// --- Totals -----------------------------------------------------------------------------------

struct TPeriodCase {
    const char* Name;
    // Start of the period; every period ends at Now. Since Today + 1 is the next day, TDateTime
    // counts in days and Now - 7 is seven days back.
    TDateTime From;
    // The exact iteration count registered for this period; shorter periods get more rounds.
    int Rounds;
};
const TPeriodCase Periods[] = {
    {"today", Today + 4 * OneHour, 31},
    {"7 days", Now - 7, 21},
    {"90 days", Now - 90, 9},
};
// The original site statement compares every row with every site whatever the period (seconds per
// call), so it is timed in the first rounds only.
constexpr int SlowRounds = 3;

struct TStatement {
    std::string Key;
    // A pointer to member, so the table can name Log or Floor before any TBenchFiles exists; it is
    // resolved against Files at run time.
    const std::string TBenchFiles::*File;
    // Slow statements are timed only in rounds below SlowRounds.
    bool Slow;
    // Builds the statement text from the from and to bounds.
    std::string (*Sql)(std::string_view, std::string_view);
};

// The floor is the divisor of every ratio: a filter on the date range and origin 1, grouped by
// app_name. The websites form below uses origin 2 and browser_url.
std::string FloorApplicationsSql(std::string_view from, std::string_view to)
{
    return "SELECT app_name, SUM(duration) FROM applications WHERE date_created BETWEEN '" + std::string(from) +
           "' AND '" + std::string(to) + "' AND origin = 1 GROUP BY app_name";
}

std::string FloorWebsitesSql(std::string_view from, std::string_view to)
{
    return "SELECT browser_url, SUM(duration) FROM applications WHERE date_created BETWEEN '" + std::string(from) +
           "' AND '" + std::string(to) + "' AND origin = 2 GROUP BY browser_url";
}

// Built once on first use. The "covered" entries run the replacement SQL on Floor, so they show
// the replacements with floor_cover present.
const std::vector<TStatement>& Statements()
{
    static const std::vector<TStatement> statements = {
        {"applications original", &TBenchFiles::Log, false, OriginalApplicationsTotalsSql},
        {"applications replacement", &TBenchFiles::Log, false, ApplicationsTotalsSql},
        {"applications floor", &TBenchFiles::Floor, false, FloorApplicationsSql},
        {"applications covered", &TBenchFiles::Floor, false, ApplicationsTotalsSql},
        {"sites original", &TBenchFiles::Log, true, OriginalWebsitesTotalsSql},
        {"sites replacement", &TBenchFiles::Log, false, WebsitesTotalsSql},
        {"sites floor", &TBenchFiles::Floor, false, FloorWebsitesSql},
        {"sites covered", &TBenchFiles::Floor, false, WebsitesTotalsSql},
    };
    return statements;
}

void BM_Totals(benchmark::State& state, const TPeriodCase& period)
{
    // Both bounds are formatted once, outside the rounds; to is always Now.
    const std::string from = DateText(period.From), to = DateText(Now);
    const std::vector<TStatement>& statements = Statements();
    int round = 0;
    for (auto _ : state) {
        double roundSeconds = 0;
        // A rotating order, so no statement always runs after the same one.
        for (size_t i = 0; i < statements.size(); ++i) {
            // Round r starts at statement r mod 8. For example, round 3 begins with index 3,
            // "applications covered", and wraps round to "applications floor".
            const TStatement& s = statements[(i + static_cast<size_t>(round)) % statements.size()];
            // With SlowRounds = 3, "sites original" gets exactly three samples per period.
            if (s.Slow && round >= SlowRounds)
                continue;
            const std::string key = s.Key + "/" + period.Name;
            const std::string sql = s.Sql(from, to);
            std::unique_ptr<TSQLiteTable> table;
            // Only ActivityTable is timed; building the key and SQL and reading ResultText stay
            // outside the sample.
            roundSeconds += Timed(key, [&] { table = ActivityTable(Files->*s.File, sql); });
            // Only the first round's result is kept, and it is used only for the report's
            // comparison.
            if (Results[key].empty())
                Results[key] = ResultText(*table);
        }
        // One iteration is a whole round, so its time is the sum of the statements timed in that
        // round.
        state.SetIterationTime(roundSeconds);
        ++round;
    }
}

// --- Insert and pruning -----------------------------------------------------------------------

void BM_Insert(benchmark::State& state)
{
    // One copy serves all iterations, so each insert adds one more row to the same scratch file.
    const std::string& file = Files->FreshCopy();
    const std::string when = DateText(Now);
    const std::string sql = ActivityInsertSql(when, "C:\\Program Files\\Vendor 01\\Application 01\\app01.exe", "",
                                              "Desktop Application", TickSeconds, 1);
    for (auto _ : state)
        state.SetIterationTime(Timed("insert", [&] { ExecActivitySql(file, sql); }));
}

// At a start on the morning after the last logged day, the first hour of the oldest day is due.
const TDateTime PruneStart = Today + 1 + EncodeTime(10, 0, 0);

// FreshCopy runs inside the loop but outside Timed, so every prune starts from the full log and
// the copy time is not measured.
void BM_Prune(benchmark::State& state, const std::string& key, const std::string& sql)
{
    for (auto _ : state) {
        const std::string& file = Files->FreshCopy();
        state.SetIterationTime(Timed(key, [&] { ExecActivitySql(file, sql); }));
    }
}

// 90 days before PruneStart, which is Today - 89 at 10:00. The report also counts the Log rows
// below this bound.
const std::string PruneBound = DateText(PruneStart - 90);

void RegisterAll()
{
    // Fixed iterations make each period's round count exact; manual time makes the reported time
    // the sum that BM_Totals passes to SetIterationTime.
    for (const TPeriodCase& period : Periods)
        benchmark::RegisterBenchmark((std::string("Totals/") + period.Name).c_str(), BM_Totals, period)
            ->Iterations(period.Rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Insert/fresh connection", BM_Insert)->Iterations(101)->UseManualTime()->Unit(benchmark::kMillisecond);
    // The SQL is built once, at registration, and passed to BM_Prune by value.
    benchmark::RegisterBenchmark("Prune/older than 90 days", BM_Prune, "prune old", PruneOldRowsSql(PruneBound))
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Prune/unlisted applications", BM_Prune, "prune unlisted", PruneUnlistedApplicationsSql())
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// --- Report -----------------------------------------------------------------------------------

std::string Cell(const std::string& key)
{
    // Gives "-" for a key with no samples. Otherwise it gives the median to two decimals and the
    // sample count, so samples {1, 2, 4} give "2.00 (3)".
    const auto found = Samples.find(key);
    if (found == Samples.end())
        return "-";
    char text[48];
    std::snprintf(text, sizeof text, "%.2f (%zu)", Median(found->second), found->second.size());
    return text;
}

// Uses at(), so both keys must have samples; a run whose filter skipped a Totals period throws
// std::out_of_range here.
double Ratio(const std::map<std::string, std::vector<double>>& samples, const std::string& key, const std::string& floorKey)
{
    return Median(samples.at(key)) / Median(samples.at(floorKey));
}

void PrintReport()
{
    std::printf("\nActivity totals on %d rows: median ms per call on a fresh connection (samples);\n"
                "ratio = replacement / floor, by elapsed time and by this thread's CPU time\n",
                Days * TicksPerDay);
    std::printf("%-8s %-13s %-13s %-13s %-5s %-5s | %-13s %-13s %-13s %-5s %-5s\n", "period", "apps original",
                "apps replaced", "apps floor", "ratio", "cpu", "sites original", "sites replaced", "sites floor", "ratio",
                "cpu");
    // Each flag holds only if its test passes in every period and for both kinds.
    bool withinTarget = true, withinTargetCpu = true, sameResults = true;
    for (const TPeriodCase& period : Periods) {
        const std::string p = std::string("/") + period.Name;
        std::printf("%-8s", period.Name);
        for (const std::string kind : {"applications", "sites"}) {
            const double ratio = Ratio(Samples, kind + " replacement" + p, kind + " floor" + p);
            const double cpuRatio = Ratio(CpuSamples, kind + " replacement" + p, kind + " floor" + p);
            // 1.5 is the limit: medians of 3.0 ms against 2.0 ms give exactly 1.5, which still
            // counts as met.
            withinTarget = withinTarget && ratio <= 1.5;
            withinTargetCpu = withinTargetCpu && cpuRatio <= 1.5;
            // Both the replacement and the covered result must match the original's first-round
            // text exactly.
            sameResults = sameResults && Results[kind + " replacement" + p] == Results[kind + " original" + p] &&
                          Results[kind + " covered" + p] == Results[kind + " original" + p];
            std::printf(" %-13s %-13s %-13s %-5.2f %-5.2f %s", Cell(kind + " original" + p).c_str(),
                        Cell(kind + " replacement" + p).c_str(), Cell(kind + " floor" + p).c_str(), ratio, cpuRatio,
                        kind == "applications" ? "|" : "");
        }
        std::printf("\n");
    }
    std::printf("target ratio <= 1.50 in every period: %s by elapsed time, %s by CPU time\n",
                withinTarget ? "met" : "MISSED", withinTargetCpu ? "met" : "MISSED");
    std::printf("replacements return the original statements' rows on this log: %s\n", sameResults ? "yes" : "NO");

    std::printf("\nThe replacements where the floor's covering index exists (its copy of the log):\n");
    std::printf("%-8s %-13s %-5s %-5s | %-13s %-5s %-5s\n", "period", "apps", "ratio", "cpu", "sites", "ratio", "cpu");
    for (const TPeriodCase& period : Periods) {
        const std::string p = std::string("/") + period.Name;
        std::printf("%-8s", period.Name);
        for (const std::string kind : {"applications", "sites"})
            std::printf(" %-13s %-5.2f %-5.2f %s", Cell(kind + " covered" + p).c_str(),
                        Ratio(Samples, kind + " covered" + p, kind + " floor" + p),
                        Ratio(CpuSamples, kind + " covered" + p, kind + " floor" + p),
                        kind == "applications" ? "|" : "");
        std::printf("\n");
    }

    // Counted in Log, which the prunes never touch; they change only Scratch.
    const int oldRows =
        TBenchFiles::Count(Files->Log, "SELECT COUNT(*) FROM applications WHERE date_created < '" + PruneBound + "'");
    std::printf("\nOther statements: median ms (samples)\n");
    std::printf("  insert, fresh connection                 %s\n", Cell("insert").c_str());
    std::printf("  prune rows older than 90 days (%5d rows) %s\n", oldRows, Cell("prune old").c_str());
    std::printf("  prune unlisted applications (%5d rows)  %s\n", Files->UnlistedRows, Cell("prune unlisted").c_str());
    // page_count times page_size is the database size in bytes. Floor is Log plus floor_cover, so
    // the difference between the two sizes is the index.
    const std::string used = "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()";
    const double logMb = TBenchFiles::Count(Files->Log, used) / 1e6;
    std::printf("  database file %.1f MB; the covering index adds %.1f MB\n", logMb,
                TBenchFiles::Count(Files->Floor, used) / 1e6 - logMb);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Any argument left over after Initialize takes the benchmark flags ends the program with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const TClock::time_point start = TClock::now();
    // The log is built before registration, because PruneBound and the registered SQL do not
    // depend on it but every benchmark does; its destructor removes the directory at return.
    TBenchFiles files;
    Files = &files;
    std::printf("Synthetic log built in %.1f s: %s\n", std::chrono::duration<double>(TClock::now() - start).count(),
                files.Log.c_str());
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    // Runs after every benchmark, because it reads the samples and results that they collected.
    PrintReport();
    benchmark::Shutdown();
    Files = nullptr;
    return 0;
}

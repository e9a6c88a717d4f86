#pragma once
// The benchmarks' synthetic activity log: 90 days, 8 hours a day at 3-second ticks (864,000
// rows), sessions on 15 listed applications and 15 listed sites, and in the first month a few on
// an application no longer listed. Made from the template schema, the same on every run.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/DbDates.h"

namespace synthetic_log {

constexpr int Days = 90;
constexpr int TicksPerDay = 8 * 3600 / 3;
constexpr int TickSeconds = 3;
constexpr int Rows = Days * TicksPerDay;

// The program's clock at the end of the last logged day.
inline const TDateTime Today = EncodeDate(2024, 6, 28);
inline const TDateTime Now = Today + EncodeTime(17, 0, 0);

struct TSqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

inline void Check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

inline void Exec(sqlite3* db, const std::string& sql)
{
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
}

// One statement on a connection of its own.
inline void Exec(const std::string& file, const std::string& sql)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(file.c_str(), &raw);
    const std::unique_ptr<sqlite3, TSqliteCloser> db(raw);
    Check(opened, raw, "open");
    Exec(raw, sql);
}

inline std::string ReadSchema()
{
    // Normal form first: a bench beside this header includes it by a path through its own folder.
    const std::filesystem::path file = std::filesystem::path(__FILE__).lexically_normal().parent_path().parent_path() /
                                       "Sources" / "storage" / "actmondb.sql";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the schema " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TBrowser {
    const char* Path;
    const char* TypeName;
};

// Writes the log into file, a database without tables; returns the rows of the unlisted application.
// Other lengths and tick periods give logs of other sizes over the same hours of the day.
inline int Build(const std::string& file, int days = Days, int tickSeconds = TickSeconds)
{
    const int ticksPerDay = 8 * 3600 / tickSeconds;
    Exec(file, ReadSchema());
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(file.c_str(), &raw);
    const std::unique_ptr<sqlite3, TSqliteCloser> db(raw);
    Check(opened, raw, "open");

    std::vector<std::string> applications, sites;
    for (int i = 1; i <= 15; ++i) {
        char path[96];
        std::snprintf(path, sizeof path, "C:\\Program Files\\Vendor %02d\\Application %02d\\app%02d.exe", i, i, i);
        applications.emplace_back(path);
    }
    // Two names inside others, as users list a site and one of its parts.
    sites = {"news.example",  "mail.example", "video.example",   "shop.example",  "forum.example",
             "wiki.example",  "en.wiki.example", "games.example", "music.example", "photos.example",
             "maps.example",  "docs.example", "chat.example",    "sport.example", "m.sport.example"};
    const std::string unlisted = "C:\\Program Files\\Removed\\old.exe";
    const TBrowser browsers[] = {{"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe", "Google Chrome"},
                                 {"C:\\Program Files\\Mozilla Firefox\\firefox.exe", "Mozila FireFox"},
                                 {"C:\\Program Files\\Internet Explorer\\iexplore.exe", "MS Internet Explorer"},
                                 {"C:\\Program Files\\Opera\\opera.exe", "Opera"}};

    Exec(raw, "BEGIN");
    for (size_t i = 0; i < applications.size(); ++i)
        Exec(raw, "INSERT INTO applications_list VALUES('" + applications[i] + "', 'Application " +
                      std::to_string(i + 1) + "', 1)");
    for (size_t i = 0; i < sites.size(); ++i)
        Exec(raw, "INSERT INTO websites_list VALUES('" + sites[i] + "', 'Site " + std::to_string(i + 1) + "', 1)");

    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(raw, "INSERT INTO applications VALUES(?, ?, ?, ?, ?, ?)", -1, &insert, nullptr), raw,
          "prepare");
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(insert, sqlite3_finalize);
    std::mt19937 random(20240628);
    auto below = [&random](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    // Sessions of one item each, 1 to 10 minutes long, half on applications and half on sites; in
    // the first month an application now removed from the list has a few, for the pruning of
    // unlisted rows. Sessions are timed in seconds, so logs of other tick periods record the same
    // day's variety of items, only sampled more or less often.
    int left = 0, item = 0, unlistedRows = 0;
    for (int day = 0; day < days; ++day) {
        const TDateTime date = Today - (days - 1 - day) + EncodeTime(9, 0, 0);
        for (int tick = 1; tick <= ticksPerDay; ++tick) {
            left -= tickSeconds;
            if (left < 0) {
                left = (20 + below(180)) * TickSeconds;
                item = day < 30 && below(50) == 0 ? -1 : below(30);
            }
            const std::string when = FormatDbDateTime(date + tick * tickSeconds / SecondsPerDay);
            sqlite3_bind_text(insert, 1, when.c_str(), -1, SQLITE_TRANSIENT);
            if (item < 15) {
                const std::string& app = item < 0 ? unlisted : applications[static_cast<size_t>(item)];
                unlistedRows += item < 0;
                sqlite3_bind_text(insert, 2, app.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, "", -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 4, "Desktop Application", -1, SQLITE_STATIC);
                sqlite3_bind_int(insert, 6, 1);
            } else {
                const TBrowser& browser = browsers[item % 4];
                sqlite3_bind_text(insert, 2, browser.Path, -1, SQLITE_STATIC);
                sqlite3_bind_text(insert, 3, sites[static_cast<size_t>(item - 15)].c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 4, browser.TypeName, -1, SQLITE_STATIC);
                sqlite3_bind_int(insert, 6, 2);
            }
            sqlite3_bind_int(insert, 5, tickSeconds);
            Check(sqlite3_step(insert), raw, "insert");
            sqlite3_reset(insert);
        }
    }
    Exec(raw, "COMMIT");
    return unlistedRows;
}

}  // namespace synthetic_log

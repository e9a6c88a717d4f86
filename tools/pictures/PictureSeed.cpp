// Prepares the data folder of an installed Keldrami the way a month of use leaves it, for the
// README's pictures: past its first run, a few sites and applications on the list, a daily limit,
// reminders, and about a month of activity up to a few minutes ago. Run under Wine before the
// program starts:  picture_seed.exe "C:\Program Files\Keldrami\Keldrami.exe"
// The same figures on every run; only the dates follow the clock.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/DataFiles.h"
#include "core/DateTime.h"
#include "core/DbDates.h"
#include "core/ProgramClock.h"
#include "platform/ClockSource_win.h"
#include "platform/FileSystem_win.h"
#include "platform/ProgramPaths.h"
#include "platform/WinText.h"
#include "storage/ActivityLog.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "storage/SQLiteTable3.h"
#include "support/WinProcess.h"

namespace {

struct TSeedItem {
    std::uint8_t ItemType;
    const char* Name;
    const char* Caption;
    // How the day's time on the list is shared among the items.
    int Weight;
    // What the activity log holds for a tick in front of it.
    const char* Program;
    const char* Address;
    const char* ProgramType;
};

const char* const Chrome = "C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe";

const std::vector<TSeedItem>& SeedItems()
{
    static const std::vector<TSeedItem> items = {
        {ItemTypeWebSite, "youtube.com", "YouTube", 30, Chrome, "https://www.youtube.com/watch?v=", "Google Chrome"},
        {ItemTypeWebSite, "reddit.com", "Reddit", 20, Chrome, "https://www.reddit.com/r/", "Google Chrome"},
        {ItemTypeWebSite, "twitch.tv", "Twitch", 8, Chrome, "https://www.twitch.tv/", "Google Chrome"},
        {ItemTypeWebSite, "instagram.com", "Instagram", 6, Chrome, "https://www.instagram.com/", "Google Chrome"},
        {ItemTypeApplication, "C:\\Program Files (x86)\\Steam\\steam.exe", "Steam", 18,
         "C:\\Program Files (x86)\\Steam\\steam.exe", "", "Desktop Application"},
        {ItemTypeApplication, "C:\\Program Files\\Discord\\Discord.exe", "Discord", 12,
         "C:\\Program Files\\Discord\\Discord.exe", "", "Desktop Application"},
        {ItemTypeApplication, "C:\\Program Files\\Minecraft Launcher\\MinecraftLauncher.exe", "Minecraft Launcher", 6,
         "C:\\Program Files\\Minecraft Launcher\\MinecraftLauncher.exe", "", "Desktop Application"},
    };
    return items;
}

constexpr int Days = 30;
constexpr int LimitSeconds = 2 * 3600;
// Today stays well under the limit, so that no reminder or warning covers the windows.
constexpr int TodayMinutes = 84;
constexpr int RowSeconds = 60;

void ListItems(TOptions& options)
{
    for (const TSeedItem& seed : SeedItems()) {
        auto item = std::make_unique<TMonitoredItem>();
        item->ItemType = seed.ItemType;
        item->Name = seed.Name;
        item->Caption = seed.Caption;
        options.MonitoredList().Add(seed.Caption, std::move(item));
    }
}

// Sessions on the items from 08:00 until the day's minutes are spent or the day's end is near,
// one row a minute.
void LogDay(TSQLiteDatabase& log, std::mt19937& random, TDateTime date, int minutes, TDateTime end)
{
    auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<int> weights;
    for (const TSeedItem& seed : SeedItems())
        weights.push_back(seed.Weight);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    TDateTime at = date + EncodeTime(8, between(0, 40), 0);
    while (minutes > 0) {
        const TSeedItem& seed = SeedItems()[static_cast<size_t>(pick(random))];
        const int length = std::min(minutes, between(4, 35));
        for (int minute = 0; minute < length; ++minute, at += RowSeconds / SecondsPerDay) {
            if (at >= end)
                return;
            const std::string address = *seed.Address ? seed.Address + std::to_string(between(1000, 9999)) : "";
            log.ExecSQL(ActivityInsertSql(FormatDbDateTime(at), seed.Program, address, seed.ProgramType, RowSeconds,
                                          seed.ItemType == ItemTypeWebSite ? MatchKindWebSite : MatchKindApplication));
        }
        minutes -= length;
        at += between(10, 75) / (24.0 * 60);
    }
}

void LogMonth(TDateTime now)
{
    // The program's day begins at 04:00.
    const TDateTime today = std::floor(now - EncodeTime(4, 0, 0));
    std::mt19937 random(20241214);
    TSQLiteDatabase log(ActivityDatabaseFileName());
    log.ExecSQL("BEGIN");
    for (int day = Days - 1; day >= 0; --day) {
        const TDateTime date = today - day;
        const int minutes = day == 0 ? TodayMinutes : std::uniform_int_distribution<int>(55, 170)(random);
        LogDay(log, random, date, minutes, day == 0 ? now - EncodeTime(0, 5, 0) : date + EncodeTime(23, 50, 0));
    }
    log.ExecSQL("COMMIT");
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_seed.exe <installed Keldrami.exe>\n");
        return 2;
    }
    try {
        TWin32ClockSource clock;
        SetProgramClockSource(&clock);
        StartProgramClock();
        TWin32FileSystem fileSystem;
        InitializeProgramPaths(fileSystem, Narrow(argv[1]), Narrow(AppDataFolder()));
        const TDataFilesReport prepared = PrepareDatabaseFiles();
        if (!prepared.MissingTemplates.empty() || !prepared.KeptAside.empty()) {
            std::fprintf(stderr, "picture_seed: the data folder could not be made from the program's templates\n");
            return 1;
        }
        {
            TOptions options(ProgramStoreFiles());
            if (!options.Loaded()) {
                std::fprintf(stderr, "picture_seed: the new settings could not be read\n");
                return 1;
            }
            options.IsNotFirstRun = true;
            options.SetTimeLimitSeconds(LimitSeconds);
            options.SetExpirationAction(TExpirationAction::CloseBrowserApp);
            options.SetReminderText(TReminderType::Morning, "Answer yesterday's e-mails before anything else");
            options.SetReminderText(TReminderType::Afternoon, "Finish the slides for Thursday's meeting");
            options.SetReminderText(TReminderType::Evening, "Call Grandma, then go for a run");
            ListItems(options);
            if (!options.Save()) {
                std::fprintf(stderr, "picture_seed: the settings could not be saved\n");
                return 1;
            }
        }
        LogMonth(ProgramNow());
        CloseLocalStateFile();
        StopProgramClock();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "picture_seed: %s\n", error.what());
        return 1;
    }
    std::printf("picture_seed: data folder %s ready\n", ProgramPaths().DataFolder.c_str());
    return 0;
}

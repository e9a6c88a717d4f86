// The settings store loaded from a settings database whose rows are arbitrary: loading never
// crashes, every setting lands in its documented range, a readable value is taken as stored, and
// what is saved loads again as the same settings.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "app/DataFiles.h"
#include "core/AsciiText.h"
#include "core/DateTime.h"
#include "core/PathText.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/FakeFileSystem.h"
#include "support/SchemaDatabase.h"
#include "support/TempDir.h"

namespace {

const char* const SettingNames[] = {"Password", "ScanPeriodSeconds", "TimeLimitSeconds", "ExpirationAction",
                                    "ReminderChangePeriod", "ResetDateTime", "AllowUserToChangeSettings",
                                    "IsNotFirstRun", "ReminderChangedDateTime", "ReminderShowedDateTime"};
const char* const ValuePieces[] = {"0", "1", "3", "3600", "3601", "86400", "86401", "-", "+", ",", ".", "5",
                                   "2147483648", "2011-04-21", "40653,5", "1e308", "nan", "inf", " ", "'",
                                   "Reminder Only", "close browser/app.", "Shutdown Computer", "weekly", "MONTHLY"};
const char* const ReminderTypes[] = {"morning", "afternoon", "evening", "Afternoon", ""};

// A value as it goes into a cell: NULL, an integer, a real, a text or a blob.
using TCell = std::variant<std::monostate, std::int64_t, double, std::string, std::vector<std::uint8_t>>;

TCell ArbitraryCell(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return std::monostate{};
    case 1:
        return input.ConsumeIntegral<std::int64_t>();
    case 2:
        return input.ConsumeFloatingPoint<double>();
    case 3:
        return input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 8));
    case 4:
        // Numbers around the ranges of the settings, as text.
        return std::to_string(input.ConsumeIntegralInRange(-100000, 100000));
    default:
        return PieceText(input, ValuePieces, 4);
    }
}

// The text a cell holds when it was stored as text and the store can take it whole.
std::optional<std::string> PlainText(const TCell& cell)
{
    const std::string* text = std::get_if<std::string>(&cell);
    if (text == nullptr || text->find('\0') != std::string::npos)
        return std::nullopt;
    return *text;
}

void Bind(sqlite3_stmt* statement, int index, const TCell& cell)
{
    if (const auto* i = std::get_if<std::int64_t>(&cell))
        sqlite3_bind_int64(statement, index, *i);
    else if (const auto* d = std::get_if<double>(&cell))
        sqlite3_bind_double(statement, index, *d);
    else if (const auto* t = std::get_if<std::string>(&cell))
        sqlite3_bind_text(statement, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    else if (const auto* b = std::get_if<std::vector<std::uint8_t>>(&cell))
        sqlite3_bind_blob(statement, index, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, index);
}

// The rows go in through SQLite itself, with every kind of value a cell can hold.
class TRowWriter {
public:
    explicit TRowWriter(const std::string& file) { sqlite3_open(file.c_str(), &FDatabase); }
    ~TRowWriter() { sqlite3_close(FDatabase); }
    TRowWriter(const TRowWriter&) = delete;
    TRowWriter& operator=(const TRowWriter&) = delete;

    void Insert(const std::string& sql, const std::vector<TCell>& cells)
    {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(FDatabase, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK, "prepare " + sql);
        for (size_t i = 0; i < cells.size(); ++i)
            Bind(statement, static_cast<int>(i + 1), cells[i]);
        const int done = sqlite3_step(statement);
        sqlite3_finalize(statement);
        Check(done == SQLITE_DONE, "insert " + sql);
    }

private:
    sqlite3* FDatabase = nullptr;
};

bool IsDigits(const std::string& text)
{
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Settings rows as they were written; the last row of a name decides.
struct TSettingRow {
    std::string Name;
    TCell Value;
};

const TCell* LastValue(const std::vector<TSettingRow>& rows, const char* name)
{
    const TCell* value = nullptr;
    for (const TSettingRow& row : rows)
        if (SameTextAscii(row.Name, name))
            value = &row.Value;
    return value;
}

// A whole number in range is taken as stored, a whole number outside falls back to the default.
void CheckNumberSetting(const std::vector<TSettingRow>& rows, const char* name, std::int32_t loaded,
                        std::int32_t low, std::int32_t high, std::int32_t fallBack)
{
    Check(loaded >= low && loaded <= high, std::string(name) + " " + std::to_string(loaded) + " is within range");
    const TCell* value = LastValue(rows, name);
    const std::optional<std::string> text = value ? PlainText(*value) : std::nullopt;
    if (!text || !IsDigits(*text))
        return;
    const long long stored = std::stoll(*text);
    const std::int32_t expected = stored >= low && stored <= high ? static_cast<std::int32_t>(stored) : fallBack;
    Check(loaded == expected, std::string(name) + " stored as " + Escaped(*text) + " loads as " + std::to_string(expected));
}

bool IsShowableDate(TDateTime value)
{
    return std::isfinite(value) && value >= EncodeDate(1, 1, 1) && value < EncodeDate(9999, 12, 31) + 1;
}

// A data folder whose two databases start from the templates at every input.
struct TDataFolder {
    TTempDir Temp;
    TFakeFileSystem FileSystem;
    TFakeProgramClock Clock{EncodeDate(2011, 4, 20) + EncodeTime(15, 30, 0)};
    std::filesystem::path SettingsTemplate = Temp.Path() / "settings.template";
    std::filesystem::path ActivityTemplate = Temp.Path() / "actmondb.template";

    TDataFolder()
    {
        InitializeProgramPaths(FileSystem, Temp.File("program") + PathDelim + "Keldrami.exe", Temp.File("appdata"));
        CreateSchemaDatabase(TTempDir::ToUtf8(SettingsTemplate), "settings");
        CreateSchemaDatabase(TTempDir::ToUtf8(ActivityTemplate), "actmondb");
    }
    void Reset()
    {
        std::filesystem::remove(TTempDir::FromUtf8(ProgramPaths().LocalStateFileName));
        const auto overwrite = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(SettingsTemplate, TTempDir::FromUtf8(SettingsDatabaseFileName()), overwrite);
        std::filesystem::copy_file(ActivityTemplate, TTempDir::FromUtf8(ActivityDatabaseFileName()), overwrite);
    }
};

// The list's items, ordered by their fields.
std::multiset<std::tuple<std::string, std::string, int, bool>> Items(const TMonitoredList& list)
{
    std::multiset<std::tuple<std::string, std::string, int, bool>> items;
    for (int i = 0; i < list.Count(); ++i) {
        const TMonitoredItem& item = list.Items(i);
        items.emplace(item.Name, item.Caption, item.ItemType, item.Active);
    }
    return items;
}

struct TListRow {
    TCell Name, Caption, Active;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static TDataFolder folder;
    folder.Reset();
    FuzzedDataProvider input(data, size);
    const TEdition edition = input.ConsumeBool() ? TEdition::PersonalEdition : TEdition::AdministeredEdition;

    std::vector<TSettingRow> settings;
    std::vector<std::pair<TCell, TCell>> reminders;
    std::vector<TListRow> lists[2];
    {
        TRowWriter writer(SettingsDatabaseFileName());
        for (int i = input.ConsumeIntegralInRange(0, 12); i > 0; --i) {
            std::string name = input.ConsumeBool() ? SettingNames[input.ConsumeIntegralInRange<size_t>(0, 9)]
                                                   : input.ConsumeRandomLengthString(24);
            if (input.ConsumeBool())
                name = LowerCaseAscii(name);
            settings.push_back({name, ArbitraryCell(input)});
            writer.Insert("INSERT INTO settings(name, value) VALUES(?, ?)", {settings.back().Name, settings.back().Value});
        }
        for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
            const TCell type = input.ConsumeBool() ? TCell(std::string(ReminderTypes[input.ConsumeIntegralInRange<size_t>(0, 4)]))
                                                   : ArbitraryCell(input);
            reminders.emplace_back(ArbitraryCell(input), type);
            writer.Insert("INSERT INTO reminders(text, reminder_type) VALUES(?, ?)", {reminders.back().first, type});
        }
        const char* tables[2] = {"applications_list", "websites_list"};
        for (int t = 0; t < 2; ++t)
            for (int i = input.ConsumeIntegralInRange(0, 3); i > 0; --i) {
                const TCell active = input.ConsumeBool() ? TCell(std::int64_t{input.ConsumeIntegralInRange(0, 2)})
                                                         : ArbitraryCell(input);
                lists[t].push_back({ArbitraryCell(input), ArbitraryCell(input), active});
                writer.Insert(std::string("INSERT INTO ") + tables[t] + "(name, caption, active) VALUES(?, ?, ?)",
                              {lists[t].back().Name, lists[t].back().Caption, active});
            }
    }

    TOptions options(ProgramStoreFiles(), edition);
    CheckNumberSetting(settings, "ScanPeriodSeconds", options.ScanPeriodSeconds, 1, 3600, 3);
    CheckNumberSetting(settings, "TimeLimitSeconds", options.TimeLimitSeconds(), 0, 86400, 28800);
    const int action = static_cast<int>(options.ExpirationAction());
    const int period = static_cast<int>(options.ReminderChangePeriod);
    Check(action >= 0 && action <= 2 && period >= 0 && period <= 4, "action and reminder period are known ones");
    Check(IsShowableDate(options.ResetDateTime) && IsShowableDate(options.ReminderChangedDateTime) &&
              IsShowableDate(options.ReminderShowedDateTime),
          "the stored moments are dates of the years 1 to 9999");
    if (const TCell* password = LastValue(settings, "Password"))
        if (const std::optional<std::string> text = PlainText(*password))
            Check(options.Password() == *text, "the password " + Escaped(*text) + " is taken as stored");
    if (edition == TEdition::PersonalEdition)
        Check(options.AllowUserToChangeSettings, "the personal edition lets its user change settings");

    // An unknown reminder type counts as morning; a later row of a type replaces an earlier one.
    const TCell* reminderTexts[3] = {};
    for (const auto& [text, type] : reminders) {
        const std::string* typeText = std::get_if<std::string>(&type);
        int index = 0;
        for (int i = 0; i < 3; ++i)
            if (typeText && *typeText == ReminderTypes[i])
                index = i;
        reminderTexts[index] = &text;
    }
    for (int i = 0; i < 3; ++i) {
        const std::optional<std::string> text = reminderTexts[i] ? PlainText(*reminderTexts[i]) : std::string();
        if (text)
            Check(options.ReminderText(static_cast<TReminderType>(i)) == *text,
                  "reminder " + std::to_string(i) + " reads " + Escaped(*text));
    }

    const TMonitoredList& list = options.MonitoredList();
    Check(list.Count() == static_cast<int>(lists[0].size() + lists[1].size()), "every list row becomes an item");
    for (int t = 0; t < 2; ++t)
        for (const TListRow& row : lists[t]) {
            const std::optional<std::string> name = PlainText(row.Name), caption = PlainText(row.Caption);
            const std::int64_t* active = std::get_if<std::int64_t>(&row.Active);
            if (!name || !caption || !active)
                continue;
            bool found = false;
            for (int i = 0; i < list.Count() && !found; ++i) {
                const TMonitoredItem& item = list.Items(i);
                found = item.Name == *name && item.Caption == *caption && item.ItemType == t + 1 && item.Active == (*active == 1);
            }
            Check(found, "list row " + Escaped(*name) + " = " + Escaped(*caption) + " is loaded as stored");
        }

    // Nothing else holds the files, so a save of what was loaded succeeds, and loads again as the
    // same settings.
    Check(options.Save(), "what was loaded can be saved");
    TOptions again(ProgramStoreFiles(), edition);
    Check(again.ScanPeriodSeconds == options.ScanPeriodSeconds && again.TimeLimitSeconds() == options.TimeLimitSeconds() &&
              again.ExpirationAction() == options.ExpirationAction() &&
              again.ReminderChangePeriod == options.ReminderChangePeriod && again.Password() == options.Password() &&
              again.AllowUserToChangeSettings == options.AllowUserToChangeSettings &&
              again.IsNotFirstRun == options.IsNotFirstRun && again.ResetDateTime == options.ResetDateTime,
          "saved settings load again unchanged");
    Check(std::fabs(again.ReminderChangedDateTime - options.ReminderChangedDateTime) < 1e-6 &&
              std::fabs(again.ReminderShowedDateTime - options.ReminderShowedDateTime) < 1e-6,
          "saved moments load again within a tenth of a second");
    for (int i = 0; i < 3; ++i)
        Check(again.ReminderText(static_cast<TReminderType>(i)) == options.ReminderText(static_cast<TReminderType>(i)),
              "saved reminder " + std::to_string(i) + " loads again unchanged");
    // Items of equal captions may come back in another order.
    Check(Items(again.MonitoredList()) == Items(list), "the saved list loads again unchanged");
    return 0;
}

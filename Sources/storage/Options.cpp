/*
 * Implements the settings store declared in Options.h. Load reads the once-a-day flags from the
 * local state file, resets the members to defaults, and then fills them from the list, reminder
 * and settings tables of the settings database. It stops at the first failed query and leaves
 * FLoaded false. Saves rewrite every row through a TSaveSession, and the list tables are mirrored
 * into the activity database. FLoaded gates every save, and FSavePending marks a failed save for
 * SaveIfPending to retry. Limit, action and deletion changes either apply at once or wait in the
 * state file until ApplyPendingChanges and ApplyDeferredDeletions run at the day change.
 */
#include "storage/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>
#include <utility>

#include "core/AsciiText.h"
#include "core/DbDates.h"
#include "core/ErrorLog.h"
#include "core/Errors.h"
#include "core/FormatSettings.h"
#include "core/IniFile.h"
#include "core/ProgramClock.h"
#include "storage/ActivityHours.h"
#include "storage/ActivityLog.h"
#include "storage/ActivityPurge.h"
#include "storage/Md5.h"
#include "storage/Policy.h"
#include "storage/SaveSession.h"
#include "storage/SettingsSql.h"
#include "storage/SQLiteTable3.h"

namespace {

// A stored setting that is not a number or date of the expected form.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EConvertError"; }
};

// Where a setting that fell back to its default is reported from.
constexpr char OpOptionsLoad[] = "; TOptions.Load: ";

// Each array is indexed by its enumeration's value, so its order must follow the enum declaration;
// these texts are what the settings table stores.
const std::array<const char*, 3> ExpirationActionTexts = {"Reminder Only", "Close Browser/App.", "Shutdown Computer"};
const std::array<const char*, 5> ReminderChangePeriodTexts = {"never", "daily", "weekly", "fortnightly", "monthly"};
const std::array<const char*, 3> ReminderTypeTexts = {"morning", "afternoon", "evening"};

// Used by SetDefaults and by the load fallbacks when a stored value cannot be read.
constexpr std::int32_t DefaultScanPeriodSeconds = 3;
constexpr std::int32_t DefaultTimeLimitSeconds = 28800;
// A double because it is subtracted from a TDateTime, which counts in days.
constexpr double PurgeAfterDays = 90;

// Keys compare without regard to ASCII case; the texts are all ASCII.

// Position of the text among the enumeration's texts, ignoring case; 0 when it is none of them.
template <size_t N>
int EnumIndexOf(const std::array<const char*, N>& texts, const std::string& text)
{
    // The texts are distinct, so at most one can match; an unknown text reads as the first
    // enumerator.
    for (size_t i = 0; i < N; ++i)
        if (SameTextAscii(texts[i], text))
            return static_cast<int>(i);
    return 0;
}

// Accepts an optional leading '+', then decimal digits only: " 5", "5x", "" and "+" all throw, and
// so does a value past the int32 range, which from_chars reports as result_out_of_range.
std::int32_t ParseInt32(const std::string& text)
{
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not accept a '+' sign, so it is skipped here.
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || end != last)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

// A stored setting outside the values the program can work with.
std::int32_t ParseInt32Within(const std::string& text, std::int32_t lowest, std::int32_t highest)
{
    // For example, "0" passes with a lowest bound of 0, while "-1" throws ERangeError, which
    // LoadSettings handles like a conversion error.
    const std::int32_t value = ParseInt32(text);
    if (value < lowest || value > highest)
        throw ERangeError("'" + text + "' is not between " + std::to_string(lowest) + " and " + std::to_string(highest));
    return value;
}

// Only the storage separator is a decimal separator: "45403.5" is as unreadable as "soon".
TDateTime ParseStorageDateTime(const std::string& text)
{
    const auto fail = [&]() -> TDateTime { throw EConvertError("'" + text + "' is not a valid floating point value"); };
    // The check must come before the replacement below, which turns the storage separator into the
    // '.' that from_chars needs; after that the two could no longer be told apart.
    if (text.find('.') != std::string::npos)
        return fail();
    std::string digits = text;
    std::replace(digits.begin(), digits.end(), StorageFormatSettings().DecimalSeparator, '.');
    double value = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (first != last && *first == '+')
        ++first;
    // from_chars also reads "inf" and "nan"; the isfinite test below rejects both, and a NaN would
    // otherwise pass both range comparisons.
    const auto [end, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || end != last)
        return fail();
    // Outside years 1 to 9999 the value is no date the program could show or compare.
    if (!std::isfinite(value) || value < EncodeDate(1, 1, 1) || value >= EncodeDate(9999, 12, 31) + 1)
        return fail();
    return value;
}

// Deletes the first entry with that name, if any.
void DeleteFirstNamed(TMonitoredList& list, const std::string& name)
{
    const int index = list.IndexOfName(name);
    if (index >= 0)
        list.Delete(index);
}

}  // namespace

std::string ExpirationActionText(TExpirationAction action)
{
    const int index = static_cast<int>(action);
    // Require guards the index before the array read, so an enum value outside the table never
    // indexes past it.
    Require(index >= 0 && index < static_cast<int>(ExpirationActionTexts.size()), "Options", "a known action");
    return ExpirationActionTexts[index];
}

std::string ReminderChangePeriodText(TReminderChangePeriod period)
{
    const int index = static_cast<int>(period);
    Require(index >= 0 && index < static_cast<int>(ReminderChangePeriodTexts.size()), "Options", "a known period");
    return ReminderChangePeriodTexts[index];
}

std::string ReminderTypeText(TReminderType type)
{
    const int index = static_cast<int>(type);
    Require(index >= 0 && index < static_cast<int>(ReminderTypeTexts.size()), "Options", "a known reminder type");
    return ReminderTypeTexts[index];
}

std::string DeferredDeletionSection(std::uint8_t itemType)
{
    if (itemType == ItemTypeApplication)
        return ApplicationsSection;
    if (itemType == ItemTypeWebSite)
        return WebSitesSection;
    return {};
}

TOptions::TOptions(TStoreFiles files, TEdition edition) : FFiles(std::move(files)), FEdition(edition)
{
    // Loading here means the object is filled, or left on defaults and not Loaded, before anyone
    // uses it.
    Load();
}

TOptions::~TOptions()
{
    try {
        // Save returns false without writing when the load failed. Exceptions are caught because
        // they must not leave a destructor.
        Save();
    } catch (const Exception& e) {
        LogException(e, OpSettingsDBExecSQL);
    } catch (...) {
        // Program end: there is nobody left to tell.
    }
}

void TOptions::Load()
{
    FLoaded = false;
    FLoadDiagnostics.clear();
    AdminUnlocked = false;
    TIniFile& state = FFiles.State;
    // These flags come from the state file, not the database, so they hold even when a query fails
    // below.
    ExpirationActionChanged = state.ReadBool(CommonSection, "ExpirationActionChanged", false);
    TimeLimitSecondsChanged = state.ReadBool(CommonSection, "TimeLimitSecondsChanged", false);
    FMonitoredItemDeleteActionProcessed = state.ReadBool(CommonSection, "MonitoredItemDeleteActionProcessed", true);
    FMonitoredList.Clear();
    FReminders = {};
    // Defaults are set before any table is read; LoadSettings captures some of them as its
    // fallback values.
    SetDefaults();
    // The first failed query ends the load: the rest would only wait for the same lock again.
    const bool read = LoadLists() && LoadReminders() && LoadSettings();
    // Also when the database could not be read: the personal edition never locks its user out.
    if (FEdition == TEdition::PersonalEdition)
        AllowUserToChangeSettings = true;
    if (!read)
        return;
    FLoaded = true;
    // Only after a complete load, so the copy is never rewritten from lists that were not fully
    // read.
    RefreshActivityListCopy();
}

bool TOptions::LoadLists()
{
    for (const std::uint8_t itemType : {ItemTypeApplication, ItemTypeWebSite}) {
        // One pass per item type; each row gets the type of the table it came from.
        const auto table = SettingsDBGetTable("SELECT * FROM " + ListTableName(itemType));
        if (!table)
            return false;
        // Grows the capacity by this table's rows, keeping room for the entries of the earlier
        // type.
        FMonitoredList.SetCapacity(FMonitoredList.Capacity() + table->RowCount());
        for (table->MoveFirst(); !table->Eof(); table->Next()) {
            auto item = std::make_unique<TMonitoredItem>();
            item->Name = table->AsText("name");
            item->Caption = table->AsText("caption");
            item->ItemType = itemType;
            // Any stored value other than 1 reads as inactive.
            item->Active = table->AsInt64("active") == 1;
            const std::string key = item->Caption;
            FMonitoredList.Add(key, std::move(item));
        }
    }
    return true;
}

bool TOptions::LoadReminders()
{
    const auto table = SettingsDBGetTable("SELECT * FROM reminders");
    if (!table)
        return false;
    for (table->MoveFirst(); !table->Eof(); table->Next()) {
        // Exact comparison here, unlike the settings: an unknown type counts as morning.
        const std::string typeText = table->AsText("reminder_type");
        size_t type = 0;
        for (size_t i = 0; i < ReminderTypeTexts.size(); ++i)
            if (typeText == ReminderTypeTexts[i])
                type = i;
        // Several rows of one type leave the text of the last row read.
        FReminders[type] = table->AsText("text");
    }
    return true;
}

void TOptions::SetDefaults()
{
    const TDateTime now = ProgramNow();
    const TDateTime resetBase = ProgramResetBase();
    AllowUserToChangeSettings = false;
    FExpirationAction = TExpirationAction::ReminderOnly;
    IsNotFirstRun = false;
    FPassword.clear();
    ReminderChangedDateTime = now;
    ReminderChangePeriod = TReminderChangePeriod::Never;
    ReminderShowedDateTime = now;
    // ResetDateTime is a TDateTime counted in days, so +1 is the same time one day later: before
    // the base the next reset is the base itself; at or after it, the base of the next day.
    ResetDateTime = now < resetBase ? resetBase : resetBase + 1;
    ScanPeriodSeconds = DefaultScanPeriodSeconds;
    FTimeLimitSeconds = DefaultTimeLimitSeconds;
}

bool TOptions::LoadSettings()
{
    // Captured after SetDefaults and before any row is read, so a fallback restores the default
    // and not a value read from an earlier row.
    const TDateTime defaultNow = ReminderChangedDateTime;
    const TDateTime defaultReset = ResetDateTime;

    // Each key: how its stored form is read, and how it falls back when it cannot be.
    struct TKey {
        const char* name;
        std::function<void(const std::string&)> read;
        std::function<void()> fallBack;
    };
    const std::vector<TKey> keys = {
        {"Password", [&](const std::string& v) { FPassword = v; }, [] {}},
        // A stored 0 is the one out-of-range period that has always meant the default.
        {"ScanPeriodSeconds", [&](const std::string& v) { ScanPeriodSeconds = ParseInt32Within(v, 0, MaxScanPeriodSeconds); },
         [&] { ScanPeriodSeconds = DefaultScanPeriodSeconds; }},
        {"TimeLimitSeconds", [&](const std::string& v) { FTimeLimitSeconds = ParseInt32Within(v, 0, MaxTimeLimitSeconds); },
         [&] { FTimeLimitSeconds = DefaultTimeLimitSeconds; }},
        {"ExpirationAction",
         [&](const std::string& v) { FExpirationAction = static_cast<TExpirationAction>(EnumIndexOf(ExpirationActionTexts, v)); },
         [] {}},
        {"ReminderChangePeriod",
         [&](const std::string& v) {
             // Read and fall-back lambdas capture this object and local values by reference; they
             // are only called inside this method.
             ReminderChangePeriod = static_cast<TReminderChangePeriod>(EnumIndexOf(ReminderChangePeriodTexts, v));
         },
         [] {}},
        {"ResetDateTime", [&](const std::string& v) { ResetDateTime = ParseDbDate(v) + 4 * OneHour; },
         [&] { ResetDateTime = defaultReset; }},
        {"AllowUserToChangeSettings", [&](const std::string& v) { AllowUserToChangeSettings = v == "1"; }, [] {}},
        {"IsNotFirstRun", [&](const std::string& v) { IsNotFirstRun = v == "1"; }, [] {}},
        {"ReminderChangedDateTime", [&](const std::string& v) { ReminderChangedDateTime = ParseStorageDateTime(v); },
         [&] { ReminderChangedDateTime = defaultNow; }},
        {"ReminderShowedDateTime", [&](const std::string& v) { ReminderShowedDateTime = ParseStorageDateTime(v); },
         [&] { ReminderShowedDateTime = defaultNow; }},
    };

    const auto table = SettingsDBGetTable("SELECT * FROM settings");
    if (!table)
        return false;
    for (table->MoveFirst(); !table->Eof(); table->Next()) {
        const std::string name = table->AsText("name");
        // Names match ignoring ASCII case; unknown names are skipped, and a repeated name
        // overwrites the value read before it.
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const TKey& k) { return SameTextAscii(k.name, name); });
        if (key == keys.end())
            continue;
        const std::string value = table->AsText("value");
        try {
            // Reads that cannot throw (Password, the enumerations, the two flags) have empty
            // fallbacks.
            key->read(value);
        } catch (const Exception& e) {
            // One unreadable value must not stop the program at every start.
            key->fallBack();
            // For example, ScanPeriodSeconds stored as "abc" throws EConvertError: the period goes
            // back to 3, and the line is kept and also logged.
            const std::string line = DiagnosticLine(e, OpOptionsLoad);
            FLoadDiagnostics.push_back(line);
            WriteLogLine(line);
        }
    }
    // Runs after the loop, so a stored "0" becomes the default 3, and a default that was never
    // overwritten stays as it is.
    if (ScanPeriodSeconds == 0)
        ScanPeriodSeconds = DefaultScanPeriodSeconds;
    return true;
}

void TOptions::RefreshActivityListCopy()
{
    // The rows as the last save would have left them; order does not matter to the statements
    // that read the copy.
    const auto storedRows = [](std::unique_ptr<TSQLiteTable> table) {
        std::vector<std::string> rows;
        for (table->MoveFirst(); !table->Eof(); table->Next()) {
            TMonitoredItem item;
            item.Name = table->AsText("name");
            item.Caption = table->AsText("caption");
            item.Active = table->AsInt64("active") == 1;
            rows.push_back(ListRowSql(item));
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    try {
        // Because of the short-circuit, once one table differs the other one is not queried.
        bool same = true;
        for (const std::uint8_t itemType : {ItemTypeApplication, ItemTypeWebSite}) {
            std::vector<std::string> listed;
            for (int i = 0; i < FMonitoredList.Count(); ++i)
                if (FMonitoredList.Items(i).ItemType == itemType)
                    listed.push_back(ListRowSql(FMonitoredList.Items(i)));
            std::sort(listed.begin(), listed.end());
            const std::string table = ListTableName(itemType);
            // A read failure throws, which leads to the catch below instead of a rewrite.
            same = same && storedRows(ActivityTable(FFiles.ActivityDatabase,
                                                    "SELECT name, caption, active FROM " + table)) == listed;
        }
        if (same)
            return;
    } catch (const Exception& e) {
        // The copy stays as it is until the next save rewrites it.
        LogException(e, OpLogDBExecSQL);
        return;
    }
    // Rewrites both list tables, in the activity database only, from the lists just loaded.
    TSaveSession session(FFiles, TSaveSession::ActivityCopyOnly);
    WriteLists(session);
    session.Commit();
}

std::vector<std::pair<std::string, std::string>> TOptions::StoredSettings() const
{
    // These texts are what LoadSettings reads back; the enumeration texts and "1"/"0" match its
    // parsers.
    return {
        {"ScanPeriodSeconds", std::to_string(ScanPeriodSeconds)},
        {"TimeLimitSeconds", std::to_string(FTimeLimitSeconds)},
        {"ExpirationAction", ::ExpirationActionText(FExpirationAction)},
        {"Password", FPassword},
        {"ResetDateTime", FormatDbDate(ResetDateTime)},
        {"AllowUserToChangeSettings", AllowUserToChangeSettings ? "1" : "0"},
        {"ReminderChangedDateTime", FormatFloat(ReminderChangedDateTime, StorageFormatSettings())},
        {"ReminderChangePeriod", ReminderChangePeriodText(ReminderChangePeriod)},
        {"ReminderShowedDateTime", FormatFloat(ReminderShowedDateTime, StorageFormatSettings())},
        {"IsNotFirstRun", IsNotFirstRun ? "1" : "0"},
    };
}

bool TOptions::Save()
{
    // Waits the full busy timeout, unlike SaveIfPending, which is called repeatedly.
    return SaveWaitingAtMost(BusyTimeoutMilliseconds);
}

bool TOptions::SaveIfPending()
{
    // Nothing pending counts as success.
    if (!FSavePending)
        return true;
    return SaveWaitingAtMost(SaveRetryBusyTimeoutMilliseconds);
}

bool TOptions::SaveWaitingAtMost(int busyTimeoutMilliseconds)
{
    // A failed load must not overwrite the settings it could not read.
    if (!FLoaded)
        return false;
    TSaveSession session(FFiles, TSaveSession::BothFiles, busyTimeoutMilliseconds);
    // The deletions and inserts run in the same session, so a failed commit leaves the previous
    // rows.
    session.Settings("DELETE FROM settings;");
    session.Settings("DELETE FROM reminders;");
    session.Settings(SettingsInsertSql(StoredSettings()));
    WriteLists(session);
    session.Settings(RemindersInsertSql(FReminders));
    // A failed commit keeps everything in memory for SaveIfPending; a success clears any earlier
    // pending state.
    FSavePending = !session.Commit();
    return !FSavePending;
}

bool TOptions::SaveLists()
{
    if (!FLoaded)
        return false;
    TSaveSession session(FFiles);
    WriteLists(session);
    // Success does not clear FSavePending: the settings and reminders of an earlier failed save
    // may still be unwritten.
    if (session.Commit())
        return true;
    // The whole save that follows writes the lists along with everything else.
    FSavePending = true;
    return false;
}

void TOptions::WriteLists(TSaveSession& session)
{
    // The tables are emptied in both databases before the early return, so an empty list also
    // clears the stored rows.
    session.Settings("DELETE FROM applications_list;");
    session.Settings("DELETE FROM websites_list;");
    session.Log("DELETE FROM applications_list;");
    session.Log("DELETE FROM websites_list;");
    if (FMonitoredList.Count() == 0)
        return;
    for (const std::uint8_t itemType : {ItemTypeApplication, ItemTypeWebSite})
        for (const std::string& sql : ListInsertStatements(ListTableName(itemType), FMonitoredList, itemType)) {
            session.Settings(sql);
            session.Log(sql);
        }
}

void TOptions::SetTimeLimitSeconds(std::int32_t seconds)
{
    TIniFile& state = FFiles.State;
    // Example: a limit of 3600 with no change yet. Setting 7200 applies and uses up the raise.
    // Setting 10800 next is only written to the state file. Setting 1800 then applies at once and
    // drops that deferred raise.
    if (AdminUnlocked) {
        // Applying a value directly removes any deferred one, so the day change cannot later
        // overwrite it.
        state.DeleteKey(CommonSection, "TimeLimitSeconds");
        FTimeLimitSeconds = seconds;
    } else if (!TimeLimitSecondsChanged) {
        // A cut does not use up the day's one raise.
        if (seconds > FTimeLimitSeconds)
            TimeLimitSecondsChanged = true;
        state.DeleteKey(CommonSection, "TimeLimitSeconds");
        FTimeLimitSeconds = seconds;
        state.WriteBool(CommonSection, "TimeLimitSecondsChanged", TimeLimitSecondsChanged);
    } else if (AllowUserToChangeSettings) {
        if (seconds < FTimeLimitSeconds) {
            state.DeleteKey(CommonSection, "TimeLimitSeconds");
            FTimeLimitSeconds = seconds;
        } else {
            // The deferred raise waits in the state file until ApplyPendingChanges reads it.
            state.WriteInteger(CommonSection, "TimeLimitSeconds", seconds);
        }
    }
}

void TOptions::SetExpirationAction(TExpirationAction action)
{
    TIniFile& state = FFiles.State;
    if (AdminUnlocked) {
        FExpirationAction = action;
        state.DeleteKey(CommonSection, "ExpirationAction");
    } else if (!ExpirationActionChanged) {
        FExpirationAction = action;
        state.DeleteKey(CommonSection, "ExpirationAction");
        // Unlike the limit, any first change of the action uses up the day's allowance.
        ExpirationActionChanged = true;
        state.WriteBool(CommonSection, "ExpirationActionChanged", true);
    } else if (AllowUserToChangeSettings) {
        // Stored as the enumeration's integer value, which ApplyPendingChanges checks against the
        // known range.
        state.WriteInteger(CommonSection, "ExpirationAction", static_cast<int>(action));
    }
}

void TOptions::ApplyPendingChanges()
{
    TIniFile& state = FFiles.State;
    if (AllowUserToChangeSettings) {
        // A missing key reads as -1 and is ignored; so are values outside 1 to
        // MaxTimeLimitSeconds.
        const int limit = state.ReadInteger(CommonSection, "TimeLimitSeconds", -1);
        if (limit > 0 && limit <= MaxTimeLimitSeconds)
            FTimeLimitSeconds = limit;
        const int action = state.ReadInteger(CommonSection, "ExpirationAction", -1);
        if (action >= 0 && action <= static_cast<int>(TExpirationAction::ShutdownComputer))
            FExpirationAction = static_cast<TExpirationAction>(action);
    }
    // Erasing Common also removes the stored change flags, and the in-memory flags are reset below
    // to match.
    if (state.SectionExists(CommonSection))
        state.EraseSection(CommonSection);
    // A new day: a copy that runs for days has its allowances again, as a restart would.
    TimeLimitSecondsChanged = false;
    ExpirationActionChanged = false;
    // Written after the erase, or the erase would remove it again.
    SetMonitoredItemDeleteActionProcessed(false);
}

void TOptions::ApplyDeferredDeletions(TMonitoredList* todayList)
{
    TIniFile& state = FFiles.State;
    const char* const sections[] = {ApplicationsSection, WebSitesSection};
    // Without permission the recorded names are only discarded, but inactive entries are still
    // removed below.
    if (AllowUserToChangeSettings) {
        for (const char* section : sections) {
            for (const std::string& name : state.ReadSectionKeys(section)) {
                DeleteFirstNamed(FMonitoredList, name);
                if (todayList)
                    DeleteFirstNamed(*todayList, name);
            }
        }
    }
    // Also removes entries that were deactivated by deferred deletions, whatever sections were
    // recorded.
    FMonitoredList.RemoveInactive();
    if (todayList)
        todayList->RemoveInactive();
    for (const char* section : sections)
        if (state.SectionExists(section))
            state.EraseSection(section);
}

void TOptions::CancelDeferredDeletionsOfActiveItems()
{
    TIniFile& state = FFiles.State;
    // Names in a section that are not in the list at all, or are inactive, keep waiting.
    for (const char* section : {ApplicationsSection, WebSitesSection}) {
        for (const std::string& name : state.ReadSectionKeys(section)) {
            const int index = FMonitoredList.IndexOfName(name);
            if (index >= 0 && FMonitoredList.Items(index).Active)
                state.DeleteKey(section, name);
        }
    }
}

TEditMode TOptions::EditMode() const
{
    // The unlocked password outranks the user permission.
    if (AdminUnlocked)
        return AdminChanges;
    if (AllowUserToChangeSettings)
        return UserChanges;
    return NoChanges;
}

TEditMode TOptions::DeleteMonitoredItem(const TMonitoredItem& item)
{
    const TEditMode mode = EditMode();
    if (mode == NoChanges)
        return NoChanges;
    // The item may be the listed entry itself, which the deletion frees.
    const std::string name = item.Name;
    const int index = FMonitoredList.IndexOfName(name);
    if (index < 0)
        return mode;
    if (mode == AdminChanges) {
        FMonitoredList.Delete(index);
        return AdminChanges;
    }
    // The first deletion of the day removes the entry at once; the flag is stored in the state
    // file too, so a restart does not grant another immediate deletion.
    if (!FMonitoredItemDeleteActionProcessed) {
        SetMonitoredItemDeleteActionProcessed(true);
        FMonitoredList.Delete(index);
        return AdminChanges;
    }
    TMonitoredItem& entry = FMonitoredList.Items(index);
    // The entry stays in the list as inactive until ApplyDeferredDeletions removes it.
    entry.Active = false;
    const std::string section = DeferredDeletionSection(entry.ItemType);
    // Recorded with the name as both key and value; an unknown item type gets no section and is
    // only deactivated.
    if (!section.empty())
        FFiles.State.WriteString(section, name, name);
    return UserChanges;
}

void TOptions::SetMonitoredItemDeleteActionProcessed(bool value)
{
    FMonitoredItemDeleteActionProcessed = value;
    FFiles.State.WriteBool(CommonSection, "MonitoredItemDeleteActionProcessed", value);
}

bool TOptions::CheckPassword(const std::string& text)
{
    // The stored digest is compared ignoring case; a wrong password also locks an earlier unlock
    // again.
    AdminUnlocked = SameTextAscii(Md5Hex(text), FPassword);
    return AdminUnlocked;
}

void TOptions::SetPassword(const std::string& text)
{
    // Only the digest is kept in memory and stored.
    FPassword = Md5Hex(text);
    AdminUnlocked = true;
}

std::string TOptions::ReminderText(TReminderType type) const
{
    const int index = static_cast<int>(type);
    Require(index >= 0 && index < static_cast<int>(FReminders.size()), "Options", "a known reminder type");
    return FReminders[index];
}

void TOptions::SetReminderText(TReminderType type, const std::string& text)
{
    const int index = static_cast<int>(type);
    Require(index >= 0 && index < static_cast<int>(FReminders.size()), "Options", "a known reminder type");
    // An equal text returns early, so ReminderChangedDateTime is not moved.
    if (FReminders[index] == text)
        return;
    FReminders[index] = text;
    ReminderChangedDateTime = ProgramNow();
}

double TOptions::TimeLimit() const
{
    return FTimeLimitSeconds / SecondsPerDay;
}

std::string TOptions::ExpirationActionText() const
{
    return ::ExpirationActionText(FExpirationAction);
}

std::unique_ptr<TActivityPurge> TOptions::StartActivityPurge(std::vector<std::string> policyApplications)
{
    try {
        // A failure here does not stop the purge object from being created.
        StartActivityTotals(FFiles.ActivityDatabase);
    } catch (const Exception& e) {
        // The purge then fails as well and is logged; the log itself keeps growing as before.
        LogException(e, OpLogDBExecSQL);
    }
    // The cutoff is the current time minus 90 days, in the activity database's date-time format.
    return std::make_unique<TActivityPurge>(FFiles.ActivityDatabase, FormatDbDateTime(ProgramNow() - PurgeAfterDays),
                                            TActivityPurge::DefaultSliceRows, std::move(policyApplications));
}

void TOptions::LogDBExecSQL(const std::string& sql)
{
    try {
        // Each call opens its own connection to the activity database, closed when the statement
        // is done.
        TSQLiteDatabase(FFiles.ActivityDatabase).ExecSQL(sql);
    } catch (const Exception& e) {
        LogException(e, OpLogDBExecSQL);
    }
}

void TOptions::SettingsDBExecSQL(const std::string& sql)
{
    try {
        TSQLiteDatabase(FFiles.SettingsDatabase).ExecSQL(sql);
    } catch (const Exception& e) {
        LogException(e, OpSettingsDBExecSQL);
    }
}

std::unique_ptr<TSQLiteTable> TOptions::SettingsDBGetTable(const std::string& sql)
{
    try {
        // The table is returned to the caller, who owns it.
        return TSQLiteDatabase(FFiles.SettingsDatabase).GetTable(sql);
    } catch (const Exception& e) {
        LogException(e, OpSettingsDBGetTable);
        // Load treats null as a failed query and stops reading further tables.
        return nullptr;
    }
}

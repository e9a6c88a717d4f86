#pragma once
// The settings store: the daily limit and what happens when it is reached, the scan period, the
// settings password, the reminder texts and the monitored list. It lives in "settings.sqlite",
// mirrors the two list tables into "actmondb.sqlite", and keeps the once-a-day change flags and
// deferred changes in the local state file.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "monitor/MonitoredObjects.h"
#include "storage/ActivityPurge.h"
#include "storage/StoreFiles.h"

class TSQLiteTable;
class TSaveSession;

enum class TExpirationAction : int { ReminderOnly = 0, CloseBrowserApp = 1, ShutdownComputer = 2 };
enum class TReminderChangePeriod : int { Never = 0, Daily = 1, Weekly = 2, Fortnightly = 3, Monthly = 4 };
enum class TReminderType : int { Morning = 0, Afternoon = 1, Evening = 2 };

// What a change of the settings is allowed to do right now.
enum TEditMode : int { NoChanges = 0, UserChanges = 1, AdminChanges = 2 };

// Fixed by the executable that runs (Keldrami.exe or KeldramiAdmin.exe); the administered edition
// protects settings with a password.
enum class TEdition { PersonalEdition, AdministeredEdition };

// The texts under which the enumerations are stored and shown.
std::string ExpirationActionText(TExpirationAction action);
std::string ReminderChangePeriodText(TReminderChangePeriod period);
std::string ReminderTypeText(TReminderType type);

// Sections and keys of the local state file that belong to the store.
inline constexpr char CommonSection[] = "Common";
inline constexpr char ApplicationsSection[] = "Applications";
inline constexpr char WebSitesSection[] = "WebSites";
// "Applications" or "WebSites"; empty for any other item type.
std::string DeferredDeletionSection(std::uint8_t itemType);

// Told to the user, with the caption "Please Note", when a change could not be written.
inline constexpr char SaveFailureText[] =
    "Keldrami could not save its settings just now. Your change is kept and will be saved as soon as the "
    "settings file can be written.";
// A save that waits in SavePending tries again with no more than this wait for another program's
// lock, so that trying every few seconds never stalls the windows.
inline constexpr int SaveRetryBusyTimeoutMilliseconds = 100;

class TOptions {
public:
    // Loads at once from the files, which must outlive the store; a load that raises leaves an
    // object that is never saved.
    explicit TOptions(TStoreFiles files, TEdition edition = TEdition::PersonalEdition);
    // Saves everything, unless loading failed.
    ~TOptions();
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    bool AllowUserToChangeSettings = false;
    bool ExpirationActionChanged = false;
    // The password was entered or set in this run: changes apply at once.
    bool AdminUnlocked = false;
    bool IsNotFirstRun = false;
    TDateTime ReminderChangedDateTime = 0;
    TReminderChangePeriod ReminderChangePeriod = TReminderChangePeriod::Never;
    TDateTime ReminderShowedDateTime = 0;
    // When the next 04:00 day change is due.
    TDateTime ResetDateTime = 0;
    std::int32_t ScanPeriodSeconds = 3;
    bool TimeLimitSecondsChanged = false;

    TEdition Edition() const { return FEdition; }
    TExpirationAction ExpirationAction() const { return FExpirationAction; }
    std::int32_t TimeLimitSeconds() const { return FTimeLimitSeconds; }
    // The MD5 digest in upper-case hex, or empty when no password is set.
    const std::string& Password() const { return FPassword; }
    bool MonitoredItemDeleteActionProcessed() const { return FMonitoredItemDeleteActionProcessed; }
    TMonitoredList& MonitoredList() { return FMonitoredList; }
    const TMonitoredList& MonitoredList() const { return FMonitoredList; }

    // Reads everything anew: flags from the local state file, then lists, reminders and settings
    // from the settings database. A stored value that is not a valid number or date, or lies
    // outside its key's range, keeps its key's default and leaves a line in LoadDiagnostics. When
    // a query fails (a file locked past the busy timeout, a missing table) the store runs on the
    // defaults and counts as not loaded. After a load the activity database's copy of the lists
    // is rewritten when it differs from the lists read, as a crash between a save's two commits
    // leaves it.
    void Load();
    // The last load read every table; until then nothing is saved, so what could not be read
    // stays as it is in the files.
    bool Loaded() const { return FLoaded; }
    // The diagnostic lines of the last load, one per setting that fell back to its default; each
    // also went to the log sink.
    const std::vector<std::string>& LoadDiagnostics() const { return FLoadDiagnostics; }

    // Rewrites settings, lists and reminders inside one transaction per database file, so a
    // failure keeps the previous save's rows. False when something was not written; also, with
    // nothing written, while the store is not Loaded.
    bool Save();
    // Rewrites both list tables in both databases, likewise in one transaction per file.
    bool SaveLists();
    // A save or a list save of the loaded store failed, and no whole save has succeeded since:
    // what is in memory waits to be written. (A store that is not Loaded has nothing pending: it
    // reads its settings again instead.)
    bool SavePending() const { return FSavePending; }
    // Saves when a save is pending, waiting only briefly for a lock. True when nothing is pending
    // any more.
    bool SaveIfPending();

    // The change discipline: an ordinary user gets one immediate raise of the limit and one
    // immediate change of the action per day; later ones wait for the day change. A cut of the
    // limit always applies at once.
    void SetTimeLimitSeconds(std::int32_t seconds);
    void SetExpirationAction(TExpirationAction action);
    // The day change: deferred limit and action take effect, section Common is erased, and the
    // day's allowances are there again: one raise, one change of the action and one immediate
    // deletion (written as "0", the key's absence reads as used).
    void ApplyPendingChanges();
    // The day change's part of the lists: the deletions asked for during the day (only while the
    // user may change settings), then every inactive entry; also from todayList when given. The
    // Applications and WebSites sections are erased.
    void ApplyDeferredDeletions(TMonitoredList* todayList = nullptr);
    // Entries that are listed and active again (added or ticked anew) no longer wait for removal
    // at the day change.
    void CancelDeferredDeletionsOfActiveItems();

    TEditMode EditMode() const;
    // NoChanges: nothing done; UserChanges: deletion deferred to the day change; AdminChanges:
    // deleted now (also the user's one immediate deletion of the day, which is then used up in
    // the local state file too, so a restart does not give it again).
    TEditMode DeleteMonitoredItem(const TMonitoredItem& item);
    void SetMonitoredItemDeleteActionProcessed(bool value);

    bool CheckPassword(const std::string& text);
    void SetPassword(const std::string& text);

    std::string ReminderText(TReminderType type) const;
    // Stamps ReminderChangedDateTime only when the text really changes.
    void SetReminderText(TReminderType type, const std::string& text);

    // TimeLimitSeconds as a fraction of a day.
    double TimeLimit() const;
    std::string ExpirationActionText() const;

    // Gives an older activity database its hourly totals, then returns the purge of activity rows
    // older than 90 days and of applications no longer listed (by the store or, in
    // policyApplications, by the policy), to be run a slice at a time.
    std::unique_ptr<TActivityPurge> StartActivityPurge(std::vector<std::string> policyApplications = {});

    // One statement on a connection of its own; a failure goes to the log sink and is swallowed.
    void LogDBExecSQL(const std::string& sql);
    void SettingsDBExecSQL(const std::string& sql);
    // Null when the query failed.
    std::unique_ptr<TSQLiteTable> SettingsDBGetTable(const std::string& sql);

private:
    void SetDefaults();
    // Each false when its query failed.
    bool LoadLists();
    bool LoadReminders();
    bool LoadSettings();
    void RefreshActivityListCopy();
    // The settings rows in the order a save writes them: key and stored form.
    std::vector<std::pair<std::string, std::string>> StoredSettings() const;
    void WriteLists(TSaveSession& session);
    bool SaveWaitingAtMost(int busyTimeoutMilliseconds);

    TStoreFiles FFiles;
    TEdition FEdition;
    bool FLoaded = false;
    bool FSavePending = false;
    TExpirationAction FExpirationAction = TExpirationAction::ReminderOnly;
    bool FMonitoredItemDeleteActionProcessed = true;
    TMonitoredList FMonitoredList;
    std::string FPassword;
    std::array<std::string, 3> FReminders;
    std::int32_t FTimeLimitSeconds = 28800;
    std::vector<std::string> FLoadDiagnostics;
};

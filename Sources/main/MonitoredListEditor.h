#pragma once
// What the main window does to the user's list: who may change it, merging the add wizard's
// choices into it, and deleting an item now or at 04:00. The window shows the dialogs this asks
// for and repaints its list after each change.
#include <functional>
#include <string>

#include "settings/PasswordGate.h"

class IListBox;
class TMonitoredItem;
class TMonitoredList;
class TOptions;
class TZadoviZeroZirizudovarLogger;
struct TPolicy;

// The windows the list's changes need from the main window, the password prompt among them.
class IListEditDialogs : public IPasswordPrompt {
public:
    // The delete confirmation for the item's text; true when the user confirmed.
    virtual bool ConfirmDelete(const std::string& text) = 0;
    // A notice in the program's message box.
    virtual void ShowNotice(const std::string& text, const std::string& caption) = 0;
};

inline constexpr char RemovalPendingText[] = "\"%s\" will be removed from time-limit list after 4:00 AM";
// The notice for an item whose removal already waits for the day change, the caption in place
// of "%s" as it is.
std::string RemovalPendingNotice(const std::string& caption);

// How a deletion from the main list ended.
enum class TDeleteOutcome {
    // Nothing selected, the change not allowed, or the confirmation declined.
    NotAsked,
    // Confirmed, but the settings allow no change now: the item stays as it was.
    Kept,
    // Confirmed: the item turns inactive and goes at the next 04:00.
    Deferred,
    // Confirmed: the item is gone from the list.
    Removed,
    // The item already waits for 04:00; the user was told so.
    AlreadyPending,
};

// The logger as it is now: the day change replaces it, also while a dialog is open.
using TLoggerSource = std::function<TZadoviZeroZirizudovarLogger&()>;

class TMonitoredListEditor {
public:
    // mainList is the main window's list of today's items, refilled after every change; policy is
    // the administrator's policy in force, whatever it becomes while the editor lives.
    TMonitoredListEditor(TOptions& options, IListBox& mainList, IListEditDialogs& dialogs, const TPolicy& policy);

    // The password prompt, which the personal edition passes without asking.
    bool CheckEditPermission();
    // Adding, deleting and editing the limit are allowed in the personal edition, when the user may
    // change settings, or after the password; never while the policy forbids the user changes,
    // which the user is told with the note that the administrator set it.
    bool EditAllowed();
    // As EditAllowed, and refused with the same note when the policy's list replaces the user's.
    bool AddAllowed();

    // Takes the add wizard's working list into the user's list and into today's list: ticked items
    // are added, or update the listed item's caption and state; unticked listed items are deleted
    // when the working copy is active, otherwise they turn inactive. The program's own executable
    // is never listed. An item listed again no longer waits for removal at 04:00. Saves the lists
    // and refills the main list when anything was chosen.
    void MergeWizardResult(const TMonitoredList& work, const TLoggerSource& logger);

    // Deletes the main list's selected entry, shown as text, after the confirmation. selected is
    // read at once: the dialogs may free it. An item the policy lists is not deleted: the user is
    // told that the administrator set it.
    TDeleteOutcome DeleteItem(const std::string& text, const TMonitoredItem* selected, const TLoggerSource& logger);

    // After a save of a change: when it did not write and waits in the store, the user is told
    // that the change is kept and will be saved as soon as the file can be written.
    void ReportSave(bool saved);

private:
    void MergeItem(const TMonitoredItem& chosen, TMonitoredList& today);
    // item takes the state of its entry in today's list now; false when the list has none.
    static bool FindToday(TMonitoredItem& item, TZadoviZeroZirizudovarLogger& logger);
    void RefillMainList(TZadoviZeroZirizudovarLogger& logger);

    TOptions& FOptions;
    IListBox& FMainList;
    IListEditDialogs& FDialogs;
    const TPolicy& FPolicy;
};

#pragma once
// What the site and application add wizard does with its lists, apart from its window: the user's
// listed items split by kind, the applications added by name and found by a scan, the views its
// pages show, ticking and unticking by what the settings allow, and the result the caller merges.
#include <cstdint>
#include <string>

#include "core/ProgramIdentity.h"
#include "monitor/MonitoredObjects.h"
#include "settings/TypedProgram.h"

class TOptions;

// What the wizard asks of the user through its window.
class IAddWizardPrompts {
public:
    virtual ~IAddWizardPrompts() = default;
    // A notice in the program's message box.
    virtual void ShowNotice(const std::string& text, const std::string& caption) = 0;
    // The settings password prompt; true when the user passed it.
    virtual bool AskPassword() = 0;
};

inline constexpr char NotAddedText[] = "\"%s\" could not be added to time-limit list";
inline constexpr char DuplicateCaption[] = "Please note";
inline constexpr char SiteListedAsApplicationText[] =
    "You have already added an application with the same filename. Please choose another URL.";
inline constexpr char SiteListedAsSiteText[] =
    "You have already added an site with the same URL to the list. Please choose another URL.";
inline constexpr char ApplicationListedAsSiteText[] =
    "You have already added an site with the same URL to the list. Please choose filename.";
inline constexpr char ApplicationListedAsApplicationText[] =
    "You have already added an application with the same filename. Please choose another filename.";

// How a tick or untick ended, for the row that shows the item.
enum class TToggleOutcome {
    // Nothing changed (the password prompt was declined).
    Unchanged,
    Changed,
    // The item turned inactive, its removal deferred to the day change; the row loses the selection.
    Deferred,
};

class TAddWizard {
public:
    // current gives the listed items (both kinds), copied and ticked; result receives the items
    // the caller merges. Both belong to the caller and must outlive the wizard, as must what
    // lookup refers to: it finds a program typed by its file name.
    TAddWizard(TOptions& store, const TMonitoredList& current, TMonitoredList& result, IAddWizardPrompts& prompts,
               TProgramLookup lookup, std::string ownExePath = OwnExecutablePath());
    TAddWizard(const TAddWizard&) = delete;
    TAddWizard& operator=(const TAddWizard&) = delete;

    // The site list shows these, the application lists the views.
    TMonitoredList& ExistingSites() { return FExistingSites; }
    TMonitoredList& ScanView() { return FScanView; }
    TMonitoredList& AppsView() { return FAppsView; }
    // Discovery adds the programs it finds here.
    TMonitoredList& ScanResults() { return FScanResults; }

    bool ScanFirst() const { return FScanFirst; }
    bool NameFirst() const { return FNameFirst; }
    bool DeletionUsed() const { return FDeletionUsed; }

    // The text typed into the address or file field with its tag; true when it was added, renamed a
    // listed entry, or brought one back, so the window refills its list and clears both fields.
    // The text is trimmed; a site that cannot be an address and a program file name that is not
    // found are refused with a notice.
    bool AddTyped(const std::string& text, const std::string& tag, std::uint8_t itemType);

    // Ticks an unticked item, unticks a ticked one. item is the row's item, in one of the wizard's
    // own lists or views; the lists behind a view follow it by name.
    TToggleOutcome Toggle(TMonitoredItem& item);
    // The site list's pop-up "&Delete" on its selected site: one added in this run goes at once
    // (Changed), a listed one is unticked; the window refills the site list in either case.
    TToggleOutcome DeleteSite(TMonitoredItem& site);

    // A scan starts: the scan results are emptied for discovery to fill.
    void BeginScan();
    // Only the applications whose caption contains filter, ignoring case.
    void RebuildScanView(const std::string& filter);
    // The window refills the application list after this; its rows point at the view's items.
    void RebuildAppsView();
    void RebuildResult();
    // The result list, and the user's one immediate deletion marked used when this run used it.
    void Finish();

private:
    std::string ListableName(const std::string& text, std::uint8_t itemType);
    void AddNew(std::unique_ptr<TMonitoredItem> item);
    // What the apps view shows, into view.
    void BuildAppsView(TMonitoredList& view) const;
    // apps is the apps view as it would be rebuilt now.
    bool UpdateListed(const TMonitoredItem& added, const TMonitoredList& apps);
    bool HeldByStore(const TMonitoredItem& item) const;
    bool ExistingApplication(const TMonitoredItem& item) const;
    TMonitoredList& ExistingListOf(std::uint8_t itemType);
    // The listed item of that name in the existing list of its kind becomes active and ticked.
    void TickExisting(std::uint8_t itemType, const std::string& name);
    void Tick(TMonitoredItem& shown);
    TToggleOutcome Untick(TMonitoredItem& shown);
    TToggleOutcome UntickExisting(TMonitoredItem& shown);

    TOptions& FStore;
    TMonitoredList& FResult;
    IAddWizardPrompts& FPrompts;
    TProgramLookup FLookup;
    std::string FOwnExePath;

    TMonitoredList FExistingApps;
    TMonitoredList FExistingSites;
    TMonitoredList FAddedByName;
    TMonitoredList FUntickedByName;
    TMonitoredList FScanResults;
    TMonitoredList FChosenFromScan;
    TMonitoredList FScanView;
    TMonitoredList FAppsView;

    bool FScanFirst = false;
    bool FNameFirst = false;
    bool FDeletionUsed = false;
    // The listed item whose untick used the day's immediate deletion; ticking it again gives it back.
    std::string FDeletionUsedBy;
};

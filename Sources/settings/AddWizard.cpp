/*
 * Handles the add wizard's bookkeeping over several working lists. Existing applications and sites
 * are copied from the current list, and new applications come from typing or from a scan. Unticked
 * new applications are parked in FScanResults or FUntickedByName, and ticking or unticking moves
 * entries between these pairs. FResult is rebuilt from the existing and chosen lists after each
 * add and on Finish. FNameFirst and FScanFirst record which way of adding came first, and they set
 * the merge order of the views. Unticking a stored item follows the store's edit mode: it may need
 * a password, it may use up the day's single deletion, or it may have no limit.
 */
#include "settings/AddWizard.h"

#include <memory>
#include <utility>

#include "core/AsciiText.h"
#include "core/Errors.h"
#include "core/PathText.h"
#include "settings/TypedSite.h"
#include "skin/TimeLimitEntry.h"
#include "storage/Options.h"

namespace {

std::string WithName(std::string text, const std::string& name)
{
    // Only the first "%s" is replaced by the name.
    return text.replace(text.find("%s"), 2, name);
}

std::unique_ptr<TMonitoredItem> CopyOf(const TMonitoredItem& item)
{
    auto copy = std::make_unique<TMonitoredItem>();
    copy->Assign(item);
    return copy;
}

// Moves the entry of that name from one list to the other under its key; false when from has none.
bool MoveItem(TMonitoredList& from, TMonitoredList& to, const std::string& name, bool checked)
{
    const int index = from.IndexOfName(name);
    if (index < 0)
        return false;
    auto moved = CopyOf(from.Items(index));
    moved->Checked = checked;
    // The key is read before Delete, because the index no longer applies after it.
    const std::string key = from.Keys(index);
    from.Delete(index);
    to.Add(key, std::move(moved));
    return true;
}

// The lists stay sorted by caption, so a renamed entry goes to its new place.
void Rename(TMonitoredList& list, int index, const std::string& caption)
{
    // The copy is taken before Delete and added back under the new caption as its key.
    auto renamed = CopyOf(list.Items(index));
    renamed->Caption = caption;
    list.Delete(index);
    list.Add(caption, std::move(renamed));
}

// The item of that name in the list, and the row's copy of it, take the state.
void SetState(TMonitoredList& list, TMonitoredItem& shown, bool checked, bool active)
{
    // The row's item is matched to the list's own entry through IndexOfItem, and both take the
    // state. If the list has no match, only the row changes.
    const int index = list.IndexOfItem(&shown);
    if (index >= 0) {
        list.Items(index).Checked = checked;
        list.Items(index).Active = active;
    }
    shown.Checked = checked;
    shown.Active = active;
}

const char* DuplicateText(std::uint8_t addedType, bool listedAsSite)
{
    if (addedType == ItemTypeWebSite)
        return listedAsSite ? SiteListedAsSiteText : SiteListedAsApplicationText;
    return listedAsSite ? ApplicationListedAsSiteText : ApplicationListedAsApplicationText;
}

}  // namespace

TAddWizard::TAddWizard(TOptions& store, const TMonitoredList& current, TMonitoredList& result,
                       IAddWizardPrompts& prompts, TProgramLookup lookup, std::string ownExePath)
    : FStore(store), FResult(result), FPrompts(prompts), FLookup(lookup), FOwnExePath(std::move(ownExePath))
{
    // Every existing entry starts ticked in the wizard, whatever its state in the current list.
    FExistingApps.CopyFrom(&current, ItemTypeApplication, "");
    FExistingSites.CopyFrom(&current, ItemTypeWebSite, "");
    for (TMonitoredList* list : {&FExistingApps, &FExistingSites})
        for (int i = 0; i < list->Count(); ++i)
            list->Items(i).Checked = true;
}

bool TAddWizard::AddTyped(const std::string& typed, const std::string& tag, std::uint8_t itemType)
{
    const std::string text = TrimBlanks(typed);
    if (text.empty())
        return false;
    // Only applications and web sites can be typed in; any other type throws.
    if (itemType != ItemTypeApplication && itemType != ItemTypeWebSite)
        throw Exception("AMonitoredItemType type = " + std::to_string(itemType) + " is not allowed");
    // ListableName shows its own notice and returns empty when the text cannot be listed.
    const std::string name = ListableName(text, itemType);
    if (name.empty())
        return false;
    // The application list's rows point at the apps view's items and are refilled only after an
    // add that was done, so the add is judged by a view of its own and the shown one stays.
    TMonitoredList apps;
    BuildAppsView(apps);
    auto item = std::make_unique<TMonitoredItem>();
    item->Name = name;
    const std::string trimmedTag = TrimBlanks(tag);
    // The trimmed tag becomes the caption when there is one; otherwise the typed text does.
    item->Caption = trimmedTag.empty() ? text : trimmedTag;
    item->Checked = true;
    item->ItemType = itemType;

    // The result is rebuilt so that ItemStatus judges the item against the lists as they stand
    // now; ItemStatus also fills index.
    RebuildResult();
    int index = -1;
    bool done = true;
    switch (FResult.ItemStatus(item.get(), index, FOwnExePath)) {
    case ItemStatusNotListed:
        AddNew(std::move(item));
        break;
    case ItemStatusOwnProgram:
        FPrompts.ShowNotice(WithName(NotAddedText, ExtractBaseName(FOwnExePath)), PleaseNoteCaption);
        done = false;
        break;
    case ItemStatusActiveChecked:
        done = UpdateListed(*item, apps);
        break;
    default:
        // Inactive, or active but unticked: the listed entry is back, ticked.
        TickExisting(FResult.Items(index).ItemType, item->Name);
        break;
    }
    if (!done)
        return false;
    // An application typed before any scan makes the typed names come first in the views.
    if (itemType == ItemTypeApplication && !FScanFirst)
        FNameFirst = true;
    // A window closed without Finish hands over what was added up to here.
    RebuildResult();
    return true;
}

// An entry that could never match is not listed: the user is told why instead.
std::string TAddWizard::ListableName(const std::string& text, std::uint8_t itemType)
{
    if (itemType == ItemTypeWebSite) {
        const std::string refusal = SiteRefusal(text);
        if (!refusal.empty())
            FPrompts.ShowNotice(refusal, DuplicateCaption);
        return refusal.empty() ? text : std::string();
    }
    // A name listed already, of either kind, meets the rules for listed items as it is.
    RebuildResult();
    // A path, or a name listed already, is kept as typed. Only a bare file name that is not yet
    // listed is looked up: it becomes the path FindProgramByFileName returns, or it gives a notice
    // and an empty result.
    if (!IsBareFileName(text) || FResult.IndexOfName(text) >= 0)
        return text;
    const std::string path = FindProgramByFileName(text, FLookup);
    if (path.empty())
        FPrompts.ShowNotice(WithName(ProgramNotFoundText, text), DuplicateCaption);
    return path;
}

void TAddWizard::AddNew(std::unique_ptr<TMonitoredItem> item)
{
    // New sites join the existing site list, and new applications go to FAddedByName; both are
    // keyed by caption.
    TMonitoredList& list = item->ItemType == ItemTypeWebSite ? FExistingSites : FAddedByName;
    const std::string key = item->Caption;
    list.Add(key, std::move(item));
}

bool TAddWizard::UpdateListed(const TMonitoredItem& added, const TMonitoredList& apps)
{
    const bool addingSite = added.ItemType == ItemTypeWebSite;
    const TMonitoredList& sameKind = addingSite ? FExistingSites : apps;
    const TMonitoredList& otherKind = addingSite ? apps : FExistingSites;
    const TMonitoredList* found = &sameKind;
    // The same kind is searched first and then the other kind, so an item listed as a site is
    // found when typed as an application, and the reverse.
    int index = sameKind.IndexOfItem(&added);
    if (index < 0) {
        found = &otherKind;
        index = otherKind.IndexOfItem(&added);
    }
    if (index < 0)
        return false;
    const bool listedAsSite = found == &FExistingSites;
    // A matching caption would change nothing, so the user gets a duplicate notice and nothing is
    // added.
    if (found->Items(index).Caption == added.Caption) {
        FPrompts.ShowNotice(DuplicateText(added.ItemType, listedAsSite), DuplicateCaption);
        return false;
    }
    if (listedAsSite) {
        Rename(FExistingSites, index, added.Caption);
        return true;
    }
    // The view holds copies; the entry behind it is renamed.
    for (TMonitoredList* list : {&FChosenFromScan, &FAddedByName, &FExistingApps}) {
        const int behind = list->IndexOfItem(&added);
        if (behind >= 0) {
            Rename(*list, behind, added.Caption);
            return true;
        }
    }
    // False when none of the lists behind the view holds the entry.
    return false;
}

TMonitoredList& TAddWizard::ExistingListOf(std::uint8_t itemType)
{
    return itemType == ItemTypeWebSite ? FExistingSites : FExistingApps;
}

void TAddWizard::TickExisting(std::uint8_t itemType, const std::string& name)
{
    TMonitoredList& list = ExistingListOf(itemType);
    const int index = list.IndexOfName(name);
    if (index >= 0) {
        list.Items(index).Checked = true;
        list.Items(index).Active = true;
    }
    // Ticking the item whose untick used the day's deletion again gives that deletion back.
    if (FDeletionUsed && SameTextAscii(FDeletionUsedBy, name)) {
        FDeletionUsed = false;
        FDeletionUsedBy.clear();
    }
}

bool TAddWizard::HeldByStore(const TMonitoredItem& item) const
{
    return FStore.MonitoredList().IndexOfItem(&item) >= 0;
}

bool TAddWizard::ExistingApplication(const TMonitoredItem& item) const
{
    return item.ItemType == ItemTypeApplication && FExistingApps.IndexOfItem(&item) >= 0;
}

TToggleOutcome TAddWizard::Toggle(TMonitoredItem& item)
{
    if (item.Checked)
        return Untick(item);
    Tick(item);
    return TToggleOutcome::Changed;
}

void TAddWizard::Tick(TMonitoredItem& shown)
{
    // Sites and existing applications are ticked in place. A new application is brought back from
    // the scan results first, and from the unticked names otherwise.
    if (shown.ItemType == ItemTypeWebSite || ExistingApplication(shown)) {
        TickExisting(shown.ItemType, shown.Name);
    } else if (!MoveItem(FScanResults, FChosenFromScan, shown.Name, true)) {
        MoveItem(FUntickedByName, FAddedByName, shown.Name, true);
    }
    shown.Checked = true;
    shown.Active = true;
}

TToggleOutcome TAddWizard::Untick(TMonitoredItem& shown)
{
    // A new application is not in the store, so it is moved back without any prompt.
    if (shown.ItemType == ItemTypeApplication && !ExistingApplication(shown)) {
        if (!MoveItem(FChosenFromScan, FScanResults, shown.Name, false))
            MoveItem(FAddedByName, FUntickedByName, shown.Name, false);
        shown.Checked = false;
        return TToggleOutcome::Changed;
    }
    // A site that the store does not hold is simply unticked in FExistingSites.
    if (shown.ItemType == ItemTypeWebSite && !HeldByStore(shown)) {
        SetState(FExistingSites, shown, false, shown.Active);
        return TToggleOutcome::Changed;
    }
    return UntickExisting(shown);
}

TToggleOutcome TAddWizard::UntickExisting(TMonitoredItem& shown)
{
    TMonitoredList& list = ExistingListOf(shown.ItemType);
    switch (FStore.EditMode()) {
    case NoChanges:
        // When the password is refused, nothing changes.
        if (!FPrompts.AskPassword())
            return TToggleOutcome::Unchanged;
        break;
    case UserChanges:
        // The day's one immediate deletion counts once, also within this run.
        if (FStore.MonitoredItemDeleteActionProcessed() || FDeletionUsed) {
            SetState(list, shown, false, false);
            return TToggleOutcome::Deferred;
        }
        // The name is kept so that ticking the same item again in this run gives the deletion
        // back.
        FDeletionUsed = true;
        FDeletionUsedBy = shown.Name;
        break;
    case AdminChanges:
        break;
    }
    // Active stays as it was here; only the deferred path clears it.
    SetState(list, shown, false, shown.Active);
    return TToggleOutcome::Changed;
}

TToggleOutcome TAddWizard::DeleteSite(TMonitoredItem& site)
{
    // A site the store does not hold is dropped outright. A stored site is handled as an untick,
    // and a stored site already unticked is left as it is.
    if (!HeldByStore(site)) {
        const int index = FExistingSites.IndexOfItem(&site);
        if (index >= 0)
            FExistingSites.Delete(index);
        return TToggleOutcome::Changed;
    }
    if (!site.Checked)
        return TToggleOutcome::Unchanged;
    return UntickExisting(site);
}

void TAddWizard::BeginScan()
{
    // A scan counts as first only if no name was typed before it.
    if (!FNameFirst)
        FScanFirst = true;
    // Each scan starts with an empty result list, while entries chosen from earlier scans stay in
    // FChosenFromScan.
    FScanResults.Clear();
}

void TAddWizard::RebuildScanView(const std::string& filter)
{
    // The existing applications always come first; the other lists follow in the order of the way
    // of adding used first.
    FScanView.CopyFrom(&FExistingApps, ItemTypeAll, filter);
    if (FNameFirst) {
        for (TMonitoredList* list : {&FAddedByName, &FChosenFromScan, &FScanResults})
            FScanView.MergeFrom(list, filter);
    } else {
        for (TMonitoredList* list : {&FChosenFromScan, &FScanResults, &FAddedByName})
            FScanView.MergeFrom(list, filter);
    }
}

void TAddWizard::RebuildAppsView()
{
    BuildAppsView(FAppsView);
}

void TAddWizard::BuildAppsView(TMonitoredList& view) const
{
    view.CopyFrom(&FExistingApps, ItemTypeAll, "");
    if (FScanFirst) {
        for (const TMonitoredList* list : {&FChosenFromScan, &FAddedByName, &FUntickedByName})
            view.MergeFrom(list, "");
    } else {
        for (const TMonitoredList* list : {&FAddedByName, &FUntickedByName, &FChosenFromScan})
            view.MergeFrom(list, "");
    }
}

void TAddWizard::RebuildResult()
{
    // FUntickedByName and FScanResults are left out, so unticked new applications never reach the
    // result.
    FResult.Clear();
    for (TMonitoredList* list : {&FExistingApps, &FExistingSites, &FAddedByName, &FChosenFromScan})
        FResult.MergeFrom(list, "");
}

void TAddWizard::Finish()
{
    RebuildResult();
    // The day's deletion is marked as used in the store only here, when the wizard finishes.
    if (FDeletionUsed)
        FStore.SetMonitoredItemDeleteActionProcessed(true);
}

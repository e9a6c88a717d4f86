#include "main/MonitoredListEditor.h"

#include <memory>

#include "main/AdminLock.h"
#include "monitor/ListBox.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/UsageLogger.h"
#include "skin/TimeLimitEntry.h"
#include "storage/EffectiveSettings.h"
#include "storage/Options.h"

namespace {

// The list box draws the changes once, when the whole change is done.
class TUpdateHold {
public:
    explicit TUpdateHold(IListBox& listBox) : FListBox(listBox) { FListBox.BeginUpdate(); }
    ~TUpdateHold() { FListBox.EndUpdate(); }
    TUpdateHold(const TUpdateHold&) = delete;
    TUpdateHold& operator=(const TUpdateHold&) = delete;

private:
    IListBox& FListBox;
};

void AddCopy(TMonitoredList& list, const TMonitoredItem& item)
{
    auto copy = std::make_unique<TMonitoredItem>();
    copy->Assign(item);
    list.Add(item.Caption, std::move(copy));
}

}  // namespace

std::string RemovalPendingNotice(const std::string& caption)
{
    std::string text = RemovalPendingText;
    return text.replace(text.find("%s"), 2, caption);
}

TMonitoredListEditor::TMonitoredListEditor(TOptions& options, IListBox& mainList, IListEditDialogs& dialogs,
                                           const TPolicy& policy)
    : FOptions(options), FMainList(mainList), FDialogs(dialogs), FPolicy(policy)
{
}

bool TMonitoredListEditor::CheckEditPermission()
{
    return ::CheckEditPermission(FOptions, FDialogs);
}

bool TMonitoredListEditor::EditAllowed()
{
    if (TEffectiveSettings(FOptions, FPolicy).ChangesForbiddenByPolicy()) {
        FDialogs.ShowNotice(SetByAdministratorNote, PleaseNoteCaption);
        return false;
    }
    return FOptions.Edition() == TEdition::PersonalEdition || FOptions.AllowUserToChangeSettings ||
           CheckEditPermission();
}

bool TMonitoredListEditor::AddAllowed()
{
    // The policy's list replaces the user's: an item added now would never count.
    if (!TEffectiveSettings(FOptions, FPolicy).UserItemsCount()) {
        FDialogs.ShowNotice(SetByAdministratorNote, PleaseNoteCaption);
        return false;
    }
    return EditAllowed();
}

void TMonitoredListEditor::MergeWizardResult(const TMonitoredList& work, const TLoggerSource& logger)
{
    const TAdminLock lock(FOptions);
    if (work.Count() == 0)
        return;
    for (int i = 0; i < work.Count(); ++i)
        MergeItem(work.Items(i), logger().TodayList());
    FOptions.CancelDeferredDeletionsOfActiveItems();
    // The list shows the change before the message box can open.
    const bool saved = FOptions.SaveLists();
    RefillMainList(logger());
    ReportSave(saved);
}

void TMonitoredListEditor::MergeItem(const TMonitoredItem& chosen, TMonitoredList& today)
{
    TMonitoredList& listed = FOptions.MonitoredList();
    const int todayIndex = today.IndexOfItem(&chosen);
    int index = -1;
    // Today's list follows every change of the listed item.
    const auto changeBoth = [&](auto change) {
        change(listed.Items(index));
        if (todayIndex >= 0)
            change(today.Items(todayIndex));
    };
    if (chosen.Checked) {
        const std::uint8_t status = listed.ItemStatus(&chosen, index);
        if (status == ItemStatusOwnProgram)
            return;
        if (status == ItemStatusNotListed) {
            // Listed as inactive when the wizard opened and removed by a day change since.
            if (!chosen.Active)
                return;
            AddCopy(listed, chosen);
            AddCopy(today, chosen);
            return;
        }
        changeBoth([&](TMonitoredItem& item) {
            item.Active = chosen.Active;
            item.Caption = chosen.Caption;
        });
        return;
    }
    index = listed.IndexOfItem(&chosen);
    if (index < 0)
        return;
    if (chosen.Active) {
        listed.Delete(index);
        if (todayIndex >= 0)
            today.Delete(todayIndex);
        return;
    }
    changeBoth([](TMonitoredItem& item) {
        item.Active = false;
        item.Checked = false;
    });
}

TDeleteOutcome TMonitoredListEditor::DeleteItem(const std::string& text, const TMonitoredItem* selected,
                                                const TLoggerSource& logger)
{
    if (selected == nullptr || text.empty())
        return TDeleteOutcome::NotAsked;
    // The dialogs run the main window's timers: a day change replaces the logger and a reload of
    // today's totals its list, either of which frees the row's item. It is held by value and found
    // again after each dialog.
    TMonitoredItem item;
    item.Assign(*selected);
    if (TEffectiveSettings(FOptions, FPolicy).ItemByPolicy(item.ItemType, item.Name)) {
        FDialogs.ShowNotice(SetByAdministratorNote, PleaseNoteCaption);
        return TDeleteOutcome::NotAsked;
    }
    // Also when the user declines: the password opened this deletion and nothing else.
    const TAdminLock lock(FOptions);
    if (!EditAllowed() || !FindToday(item, logger()))
        return TDeleteOutcome::NotAsked;
    if (!item.Active) {
        FDialogs.ShowNotice(RemovalPendingNotice(item.Caption), PleaseNoteCaption);
        return TDeleteOutcome::AlreadyPending;
    }
    if (!FDialogs.ConfirmDelete(text) || !FindToday(item, logger()))
        return TDeleteOutcome::NotAsked;
    const TUpdateHold hold(FMainList);
    const TEditMode result = FOptions.DeleteMonitoredItem(item);
    logger().RemoveItem(&item, static_cast<std::uint8_t>(result));
    const bool saved = FOptions.SaveLists();
    RefillMainList(logger());
    ReportSave(saved);
    switch (result) {
    case AdminChanges:
        return TDeleteOutcome::Removed;
    case UserChanges:
        return TDeleteOutcome::Deferred;
    case NoChanges:
        break;
    }
    return TDeleteOutcome::Kept;
}

void TMonitoredListEditor::ReportSave(bool saved)
{
    if (!saved && FOptions.SavePending())
        FDialogs.ShowNotice(SaveFailureText, PleaseNoteCaption);
}

bool TMonitoredListEditor::FindToday(TMonitoredItem& item, TZadoviZeroZirizudovarLogger& logger)
{
    const TMonitoredList& today = logger.TodayList();
    const int index = today.IndexOfItem(&item);
    if (index < 0)
        return false;
    item.Assign(today.Items(index));
    return true;
}

void TMonitoredListEditor::RefillMainList(TZadoviZeroZirizudovarLogger& logger)
{
    FillListBox(FMainList, &logger.TodayList(), ItemTypeAll);
}

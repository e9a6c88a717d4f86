/*
 * Builds and drives the reminder controls: the period combo box and its memo on the All page, and
 * three labelled memos, one per reminder type, on the Reminders page. The selected period, the
 * texts and the check marks are also held in fields, and the setters test for a missing window
 * handle, so they can run before AddControls; AddControls then seeds the new controls from those
 * fields. Memo edits reach FTexts through EN_CHANGE, while the setters call FTexts themselves
 * because text set from code raises no change event. The combo box is owner-drawn and shows a
 * check picture beside marked periods.
 */
#include "main/MainReminders_win.h"

#include "platform/WinText.h"
#include "skin/ComboSelection_win.h"
#include "skin/SkinArt.h"
#include "skin/WindowText_win.h"

namespace {

constexpr int Margin = 7, Width = 305;
constexpr int LabelWidth = 118, LabelHeight = 24, ComboWidth = 150;
// PeriodMemoTop is 24 + 6 = 30, so the period memo's frame spans top + 30 to top + 114.
constexpr int PeriodMemoTop = LabelHeight + 6, PeriodMemoHeight = 84, MemoInset = 5, BlockGap = 8;
constexpr int TypeMemoHeight = 110;

// A row of the period list is in its dropped list, not in the closed box.
bool InOpenList(const DRAWITEMSTRUCT& row)
{
    // ODS_COMBOBOXEDIT marks the closed box's selection field; CB_GETDROPPEDSTATE is nonzero while
    // the list is dropped down.
    return (row.itemState & ODS_COMBOBOXEDIT) == 0 && SendMessageW(row.hwndItem, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

}  // namespace

// FTexts receives this object, so it can call back into the view.
TMainReminders::TMainReminders(TfrmBase& form, TOptions& options) : FForm(form), FTexts(options, *this)
{
}

// For top = 10 this is 10 + 30 + 84 = 124, the bottom of the memo's frame.
int TMainReminders::PeriodMemoBottom(int top)
{
    return top + PeriodMemoTop + PeriodMemoHeight;
}

void TMainReminders::AddControls(TTabSheet& allPage, TTabSheet& remindersPage, int top)
{
    lblReminder = &FForm.AddLabel(ReminderPeriodLabel, Margin, top, LabelWidth, LabelHeight);
    lblReminder->SetVerticalCenter(true);
    allPage.Adopt(*lblReminder);
    cbxReminder = FForm.AddComboBox(Margin + LabelWidth, top, ComboWidth, LabelHeight, ReminderPeriodItems(),
                                    [this] { FTexts.cbxReminderChange(); }, &allPage,
                                    TOwnerDraw{ReminderItemHeight, [this](const DRAWITEMSTRUCT& row) {
                                                   cbxReminderDrawItem(row);
                                               }});
    // Uses a period selected through SelectPeriod before the combo box existed.
    SetComboItemIndex(cbxReminder, FSelectedPeriod);
    mmReminder = AddFramedMemo(allPage, top + PeriodMemoTop, PeriodMemoHeight, pnlReminder,
                               [this] { FTexts.mmReminderChange(WindowText(mmReminder)); });
    // A memo raises no change event for text set this way, and the texts are the store's already.
    SetControlText(mmReminder, FPeriodText);

    // The type blocks on the Reminders page start at the same top; each block is 24 + 110 + 8 =
    // 142 pixels, with the label at blockTop and the memo 24 pixels below it.
    int blockTop = top;
    for (int type = 0; type < 3; ++type) {
        lblReminderTypes[type] = &FForm.AddLabel(ReminderMemoLabels()[type], Margin, blockTop, Width, LabelHeight);
        lblReminderTypes[type]->SetVerticalCenter(true);
        remindersPage.Adopt(*lblReminderTypes[type]);
        // The type memos' frames are created and adopted but not kept.
        TImagePanel* frame = nullptr;
        mmReminderTypes[type] =
            AddFramedMemo(remindersPage, blockTop + LabelHeight, TypeMemoHeight, frame, [this, type] {
                FTexts.TypeMemoChange(static_cast<TReminderType>(type), WindowText(mmReminderTypes[type]));
            });
        SetControlText(mmReminderTypes[type], FTypeTexts[type]);
        blockTop += LabelHeight + TypeMemoHeight + BlockGap;
    }
}

HWND TMainReminders::AddFramedMemo(TTabSheet& page, int top, int height, TImagePanel*& frame,
                                   std::function<void()> onChange)
{
    frame = &FForm.Add<TImagePanel>(ResourcePicture(SkinArt::Field));
    frame->SetSides(SkinArt::FieldSide, SkinArt::FieldSide);
    frame->SetBounds(Margin, top, Width, height);
    page.Adopt(*frame);
    const HWND memo = FForm.AddMemo(Margin + MemoInset, top + MemoInset, Width - 2 * MemoInset, height - 2 * MemoInset,
                                    [onChange = std::move(onChange)](WORD code) {
                                        if (code == EN_CHANGE)
                                            onChange();
                                    });
    page.Adopt(memo);
    return memo;
}

int TMainReminders::SelectedPeriod() const
{
    // Once the combo box exists, this reads its current selection rather than FSelectedPeriod.
    return cbxReminder ? ComboItemIndex(cbxReminder) : FSelectedPeriod;
}

void TMainReminders::SelectPeriod(int row)
{
    FSelectedPeriod = row;
    if (cbxReminder)
        SetComboItemIndex(cbxReminder, row);
}

// A multi-line edit does not notify a change of its text by WM_SETTEXT; the view's contract is
// that of the memo it stands for, which does.
void TMainReminders::SetPeriodText(const std::string& text)
{
    FPeriodText = text;
    if (mmReminder) {
        SetControlText(mmReminder, text);
        // The stored copy is read back from the memo, so it holds what the control actually
        // contains.
        FPeriodText = WindowText(mmReminder);
    }
    // FTexts is notified even when no memo exists yet.
    FTexts.mmReminderChange(FPeriodText);
}

void TMainReminders::SetTypeText(TReminderType type, const std::string& text)
{
    const auto index = static_cast<std::size_t>(type);
    FTypeTexts[index] = text;
    if (const HWND memo = mmReminderTypes[index]) {
        SetControlText(memo, text);
        FTypeTexts[index] = WindowText(memo);
    }
    FTexts.TypeMemoChange(type, FTypeTexts[index]);
}

void TMainReminders::SetPeriodMarks(const std::array<bool, 3>& marks)
{
    FMarks = marks;
    if (cbxReminder)
        InvalidateRect(cbxReminder, nullptr, FALSE);
}

void TMainReminders::cbxReminderDrawItem(const DRAWITEMSTRUCT& row) const
{
    // Only rows with a mark entry are drawn; an itemID of -1, which Windows uses for an empty box,
    // fails this test as an unsigned value.
    if (row.itemID >= FMarks.size())
        return;
    const HDC dc = row.hDC;
    const RECT& r = row.rcItem;
    const bool selected = (row.itemState & ODS_SELECTED) != 0;
    FillSolid(dc, r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The layout's margins are designed pixels; the row is drawn at the window's scale.
    const TDpiScale& scale = FForm.Scale();
    // The row rectangle is converted to designed pixels for the layout, and the layout's results
    // are converted back to device pixels below.
    const TReminderItemLayout layout =
        ReminderItemLayout(scale.ToDesigned(r.left), scale.ToDesigned(r.top), scale.ToDesigned(r.right),
                           scale.ToDesigned(r.bottom), InOpenList(row), FMarks[row.itemID]);
    if (layout.CheckShown) {
        if (const TPictureRef check = ResourcePicture(SkinArt::Check)) {
            const int width = scale.ToDevice(check->Width()), height = scale.ToDevice(check->Height());
            // The check is centred horizontally between CheckLeft and CheckRight and vertically in
            // the row.
            const int left = (scale.ToDevice(layout.CheckLeft) + scale.ToDevice(layout.CheckRight) - width) / 2;
            const int top = (r.top + r.bottom - height) / 2;
            // The picture is taller than the row: it stays inside the row.
            const int saved = SaveDC(dc);
            IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
            DrawPicture(dc, *check, RECT{left, top, left + width, top + height});
            RestoreDC(dc, saved);
        }
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // The text ends at the layout's TextRight, or at the row's right edge if that comes first.
    RECT text{r.left, r.top, std::min<LONG>(r.right, scale.ToDevice(layout.TextRight)), r.bottom};
    // itemID also indexes the period captions, the same list the combo box was filled with.
    const std::wstring caption = Widen(ReminderPeriodItems()[row.itemID]);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

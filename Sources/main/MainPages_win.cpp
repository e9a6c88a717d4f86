// The main window's All and Usage pages: the list of today's items with its column headers and
// buttons, the limit and the action, and the usage report with its period list.
#include "main/MainFRM.h"

#include "main/ActivityRows_win.h"
#include "main/MainLayout_win.h"
#include "main/UsageChart_win.h"
#include "main/UsageReport.h"
#include "skin/ComboSelection_win.h"
#include "skin/SkinArt.h"
#include "storage/EffectiveSettings.h"

using namespace MainLayout;

namespace {

// Font of the column header captions on both pages.
const TFont ColumnFont{L"Arial", 12, true, false};

}  // namespace

void TfrmMain::AddAllPage()
{
    TTabSheet& page = *tsMain;
    // The All page starts 10 pixels below the reminder frame, so the reminder controls must
    // already exist and have their bounds.
    const RECT reminder = Reminders->pnlReminder->BoundsRect();
    int top = reminder.bottom + LiteMargin;
    page.Adopt(AddLabel("Sites/Apps to time limit:", Margin, top, 200, LabelHeight));
    // ListWidth is 171 + 42 + 92 = 305, so Add sits at 7 + 305 - 52 - 4 = 256 and Delete at 286,
    // ending at the list's right edge, 312.
    btnApp_Add = &AddButton("", ColumnsLeft + ListWidth - 2 * SmallButtonWidth - 4, top, SmallButtonWidth,
                            SmallButtonHeight, [this] { btnApp_AddClick(); });
    btnApp_Add->SetPicture(ResourcePicture(SkinArt::GlyphAdd));
    btnApp_Add->SetHint("Add");
    btnApp_Delete = &AddButton("", ColumnsLeft + ListWidth - SmallButtonWidth, top, SmallButtonWidth,
                               SmallButtonHeight, [this] { btnApp_DeleteClick(); });
    btnApp_Delete->SetPicture(ResourcePicture(SkinArt::GlyphDelete));
    btnApp_Delete->SetHint("Delete");
    page.Adopt(*btnApp_Add);
    page.Adopt(*btnApp_Delete);
    top += LabelHeight + 2;
    // Zero-filled; AddColumnHeaders stores the three panels in it.
    std::array<TImagePanel*, 3> columns{};
    AddColumnHeaders(page, top, columns);
    pnlApp_Name = columns[0];
    pnlApp_Type = columns[1];
    pnlApp_Time = columns[2];
    top += ColumnHeight;
    // Eight rows of ActivityListItemHeight plus 2 pixels.
    const int listHeight = MainListRows * ActivityListItemHeight + 2;
    lbxMain_Applications = AddListBox(ColumnsLeft, top, ListWidth, listHeight,
                                      TOwnerDraw{ActivityListItemHeight, [this](const DRAWITEMSTRUCT& row) {
                                                     DrawActivityRow(row);
                                                 }});
    page.Adopt(lbxMain_Applications);
    // The wrapper holds the list's handle; both pages' lists draw their rows with DrawActivityRow.
    FMainList = std::make_unique<TWin32ListBox>(lbxMain_Applications);
    top += listHeight + 8;

    page.Adopt(AddLabel("Action when time limit is reached:", Margin, top, FieldWidth, LabelHeight));
    top += LabelHeight;
    // Only the edit's handle is kept; its frame panel is held by the page alone.
    edtAction = AddReadOnlyField(page, Margin, top, FieldWidth);
    top += FieldHeight + 8;
    constexpr int limitLabelWidth = 80, limitFieldWidth = 70;
    TLabel& limitLabel = AddLabel("Time Limit:", Margin, top, limitLabelWidth, FieldHeight);
    // Level with the text of the field beside it.
    limitLabel.SetVerticalCenter(true);
    page.Adopt(limitLabel);
    // Field at 7 + 80 = 87, 70 wide; the Edit button follows 8 pixels later, at 165.
    edtTimeLimit = AddReadOnlyField(page, Margin + limitLabelWidth, top, limitFieldWidth);
    btnTimeEdit = &AddButton("Edit", Margin + limitLabelWidth + limitFieldWidth + 8, top, 60, FieldHeight,
                             [this] { actTimeEditExecute(); });
    page.Adopt(*btnTimeEdit);
    top += FieldHeight + 4;
    lblTimeUpNote = &AddLabel("", Margin, top, FieldWidth, LabelHeight);
    // Hidden and empty until a caption is given.
    lblTimeUpNote->SetVisible(false);
    page.Adopt(*lblTimeUpNote);
}

void TfrmMain::AddUsagePage()
{
    TTabSheet& page = *tsUsage;
    // Unlike the All page, the Usage page starts at the fixed BodyTop (78 + 4 = 82).
    int top = BodyTop;
    constexpr int periodWidth = 130, stepWidth = 24, stepGap = 2;
    cbxUsage_Period = AddComboBox(Margin, top, periodWidth, FieldHeight, UsagePeriodItems(),
                                  [this] { cbxUsage_PeriodChange(); }, &page);
    // The first period is selected at start.
    SetComboItemIndex(cbxUsage_Period, 0);
    int left = Margin + periodWidth + 4;
    btnUsage_DayBack = &AddButton("\u2039", left, top, stepWidth, FieldHeight, [this] { btnUsage_DayBackClick(); });
    btnUsage_DayBack->SetHint("Previous day");
    left += stepWidth + stepGap;
    btnUsage_DayForward =
        &AddButton("\u203A", left, top, stepWidth, FieldHeight, [this] { btnUsage_DayForwardClick(); });
    btnUsage_DayForward->SetHint("Next day");
    left += stepWidth + 6;
    // Fills the rest of the row: left = 7 + 130 + 4 + 26 + 30 = 197, so the width is 319 - 7 - 197
    // = 115.
    lblUsage_Day = &AddLabel("", left, top, FormWidth - Margin - left, FieldHeight);
    lblUsage_Day->SetVerticalCenter(true);
    page.Adopt(*btnUsage_DayBack);
    page.Adopt(*btnUsage_DayForward);
    page.Adopt(*lblUsage_Day);
    top += FieldHeight + 8;
    chtUsage = &Add<TUsageChart>();
    chtUsage->SetBounds(Margin, top, FieldWidth, UsageChartHeight);
    chtUsage->OnBarClick = [this](const TUsageChartBar& bar) { UsageBarClick(bar); };
    page.Adopt(*chtUsage);
    top += UsageChartHeight + 6;
    page.Adopt(AddLabel("Time spent on these applications/websites:", Margin, top, FieldWidth, LabelHeight));
    top += LabelHeight + 2;
    std::array<TImagePanel*, 3> columns{};
    // Also fills lblUsage_Columns with the caption labels, so the clicks below can be wired to
    // them.
    AddColumnHeaders(page, top, columns, &lblUsage_Columns);
    // Index i maps to the sort column whose caption AddColumnHeaders puts at i: Name, Type, Time.
    static constexpr std::array<TUsageColumn, 3> sortColumns = {TUsageColumn::Name, TUsageColumn::Type,
                                                                TUsageColumn::Time};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TUsageColumn column = sortColumns[i];
        columns[i]->OnClick = [this, column] { UsageColumnClick(column); };
        // The caption label lies over its panel, so it gets the same handler; a click on the text
        // also sorts.
        lblUsage_Columns[i]->OnClick = columns[i]->OnClick;
    }
    top += ColumnHeight;
    // Sixteen rows, twice the All page's list.
    const int listHeight = UsageListRows * ActivityListItemHeight + 2;
    lbxUsage_Applications = AddListBox(ColumnsLeft, top, ListWidth, listHeight,
                                       TOwnerDraw{ActivityListItemHeight, [this](const DRAWITEMSTRUCT& row) {
                                                      DrawActivityRow(row);
                                                  }});
    page.Adopt(lbxUsage_Applications);
    FUsageList = std::make_unique<TWin32ListBox>(lbxUsage_Applications);
    top += listHeight + 6;
    constexpr int exportWidth = 80;
    // Leaves room for the Export button: 305 - 80 - 4 = 221 pixels wide.
    lblUsage_Total = &AddLabel("", Margin, top, FieldWidth - exportWidth - 4, FieldHeight);
    lblUsage_Total->SetVerticalCenter(true);
    page.Adopt(*lblUsage_Total);
    // Right-aligned with the list: 7 + 305 - 80 = 232.
    btnUsage_Export = &AddButton("Export\u2026", ColumnsLeft + ListWidth - exportWidth, top, exportWidth,
                                 FieldHeight, [this] { btnUsage_ExportClick(); });
    page.Adopt(*btnUsage_Export);
}

void TfrmMain::AddColumnHeaders(TTabSheet& page, int top, std::array<TImagePanel*, 3>& panels,
                                std::array<TLabel*, 3>* labels)
{
    // The order here fixes what each column index means for callers.
    static const std::array<const char*, 3> captions = {"Name", "Type", "Time"};
    int left = ColumnsLeft;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        panels[i] = &Add<TImagePanel>(ResourcePicture(SkinArt::ListHeader));
        panels[i]->SetSides(4, 4);
        panels[i]->SetBounds(left, top, ColumnWidths[i], ColumnHeight);
        page.Adopt(*panels[i]);
        TLabel& caption = AddLabel(captions[i], left, top, ColumnWidths[i], ColumnHeight);
        caption.SetFont(ColumnFont);
        // The name column is left-aligned and moved 4 pixels in; the other two are centred over
        // their full width.
        caption.SetAlignment(i == 0 ? TTextAlign::Left : TTextAlign::Center);
        caption.SetVerticalCenter(true);
        if (i == 0)
            caption.SetBounds(left + 4, top, ColumnWidths[i] - 4, ColumnHeight);
        page.Adopt(caption);
        // Labels are optional; the All page passes none and keeps only the panels.
        if (labels)
            (*labels)[i] = &caption;
        left += ColumnWidths[i];
    }
}

HWND TfrmMain::AddReadOnlyField(TTabSheet& page, int left, int top, int width)
{
    TImagePanel& frame = Add<TImagePanel>(ResourcePicture(SkinArt::Field));
    frame.SetSides(SkinArt::FieldSide, SkinArt::FieldSide);
    frame.SetBounds(left, top, width, FieldHeight);
    page.Adopt(frame);
    // The edit sits FieldInset = 4 pixels inside its frame on each side, so it is width - 8 wide
    // and 16 high.
    const HWND field = AddChildWindow(L"EDIT", WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL, left + FieldInset,
                                      top + FieldInset, width - 2 * FieldInset, FieldHeight - 2 * FieldInset);
    page.Adopt(field);
    return field;
}

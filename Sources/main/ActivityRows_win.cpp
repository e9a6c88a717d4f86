/*
 * Paints the rows of the activity lists. The separators fall under the ends of the name and type
 * headers. Each row's caption, type name and activity time go into the three spaces they mark off,
 * drawn in the DPI-scaled row font and in the colour that ItemRowTextColor picks for the item.
 */
#include "main/ActivityRows_win.h"

#include "main/UsageReport.h"
#include "monitor/MonitoredObjects.h"
#include "platform/ScopedHandle_win.h"
#include "skin/ItemRows_win.h"
#include "skin/SkinDrawing_win.h"

namespace {

const TFont RowFont{L"Arial", 12, false, false};
constexpr int TextInset = 2;

}  // namespace

TActivitySeparators ActivitySeparators(int rowLeft, const TActivityColumns& columns, const TDpiScale& scale)
{
    // Under the last pixel of each header, where the header draws its own line.
    return {rowLeft + scale.ToDevice(columns.NameWidth) - 1,
            rowLeft + scale.ToDevice(columns.NameWidth + columns.TypeWidth) - 1};
}

void DrawActivityRow(const DRAWITEMSTRUCT& row, const TActivityColumns& columns, const TDpiScale& scale)
{
    const RECT& r = row.rcItem;
    const TActivitySeparators x = ActivitySeparators(r.left, columns, scale);
    const TMonitoredItem* item = DrawItemRowFrame(row, {x.NameRight, x.TypeRight}, scale);
    // A padding row already has its background and separators from DrawItemRowFrame.
    if (!item)
        return;
    const HDC dc = row.hDC;
    const TSelectObject fontSelection(dc, SharedFont(RowFont, scale));
    const COLORREF color = ItemRowTextColor(row, *item);
    const int inset = scale.ToDevice(TextInset);
    DrawRowText(dc, item->Caption, RECT{r.left + inset, r.top, x.NameRight - inset, r.bottom}, DT_LEFT, color);
    // Text after a separator starts two insets to its right, so the text stays clear of the
    // separator line.
    DrawRowText(dc, item->ItemTypeName(), RECT{x.NameRight + 2 * inset, r.top, x.TypeRight - inset, r.bottom},
                DT_CENTER, color);
    DrawRowText(dc, ActivityTimeText(*item), RECT{x.TypeRight + 2 * inset, r.top, r.right - inset, r.bottom},
                DT_CENTER, color);
}

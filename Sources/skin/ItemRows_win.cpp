/*
 * Draws the shared frame of an owner-drawn list row: a background that alternates by index or
 * shows the selection, vertical column lines at the given x positions, and a closing line under
 * the last row. The caller then picks a text colour for each item and draws each cell's text on
 * one line, ending in an ellipsis when it does not fit.
 */
#include "skin/ItemRows_win.h"

#include <algorithm>

#include "monitor/MonitoredObjects.h"
#include "platform/WinText.h"
#include "skin/ListBox_win.h"
#include "skin/SkinDrawing_win.h"

const TMonitoredItem* DrawItemRowFrame(const DRAWITEMSTRUCT& row, std::initializer_list<int> columnLines,
                                       const TDpiScale& scale)
{
    // The list passes -1 as the item id when it has no items to draw; no item is returned then.
    if (row.itemID == static_cast<UINT>(-1))
        return nullptr;
    const HDC dc = row.hDC;
    const RECT& r = row.rcItem;
    const bool selected = (row.itemState & ODS_SELECTED) != 0;
    // The selection colour takes precedence over the alternating colours; rows 0, 2, 4 get
    // EvenRowColor.
    FillSolid(dc, r, selected ? GetSysColor(COLOR_HIGHLIGHT) : row.itemID % 2 == 0 ? EvenRowColor : OddRowColor);
    // Lines stay at least one pixel wide even when the scale maps 1 to 0.
    const int line = std::max(1, scale.ToDevice(1));
    for (const int x : columnLines)
        FillSolid(dc, RECT{x, r.top, x + line, r.bottom}, RowSeparatorColor);
    // The count is asked for at each draw, so when a row is added the bottom line moves to the new
    // last row.
    if (static_cast<LRESULT>(row.itemID) == SendMessageW(row.hwndItem, LB_GETCOUNT, 0, 0) - 1)
        FillSolid(dc, RECT{r.left, r.bottom - line, r.right, r.bottom}, RowSeparatorColor);
    return TWin32ListBox::ItemOf(row);
}

COLORREF ItemRowTextColor(const DRAWITEMSTRUCT& row, const TMonitoredItem& item)
{
    if (row.itemState & ODS_SELECTED)
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    // An inactive item is shown in InactiveItemColor unless it is selected.
    return item.Active ? RGB(0, 0, 0) : InactiveItemColor;
}

void DrawRowText(HDC dc, const std::string& text, RECT cell, UINT align, COLORREF color)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    const std::wstring wide = Widen(text);
    // The cell is one line, centred vertically, with DT_NOPREFIX keeping '&' literal.
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &cell,
              align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

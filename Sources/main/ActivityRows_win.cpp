#include "main/ActivityRows_win.h"

#include <string>

#include "main/UsageReport.h"
#include "monitor/MonitoredObjects.h"
#include "platform/ListBox_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"
#include "skin/SkinDrawing_win.h"

namespace {

const TFont RowFont{L"Arial", 12, false, false};
constexpr int TextInset = 2;

void DrawLine(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void DrawCell(HDC dc, const std::string& text, int left, int top, int right, int bottom, int inset, UINT align)
{
    RECT cell{left + inset, top, right - inset, bottom};
    const std::wstring wide = Widen(text);
    // A name too long for its column ends in an ellipsis, as in the wizards' lists.
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &cell,
              align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

TActivitySeparators ActivitySeparators(int rowLeft, const TActivityColumns& columns, const TDpiScale& scale)
{
    // Under the last pixel of each header, where the header draws its own line.
    return {rowLeft + scale.ToDevice(columns.NameWidth) - 1,
            rowLeft + scale.ToDevice(columns.NameWidth + columns.TypeWidth) - 1};
}

void DrawActivityRow(const DRAWITEMSTRUCT& row, const TActivityColumns& columns, const TDpiScale& scale)
{
    // An empty list asks for its focus rectangle only.
    if (row.itemID == static_cast<UINT>(-1))
        return;
    const HDC dc = row.hDC;
    const RECT& r = row.rcItem;
    const bool selected = (row.itemState & ODS_SELECTED) != 0;
    FillSolid(dc, r, selected ? GetSysColor(COLOR_HIGHLIGHT) : row.itemID % 2 == 0 ? EvenRowColor : OddRowColor);

    const TScopedHandle<HPEN, TGdiObjectCloser> pen(CreatePen(PS_SOLID, 1, RowSeparatorColor));
    const TSelectObject penSelection(dc, pen.Get());
    const TActivitySeparators x = ActivitySeparators(r.left, columns, scale);
    DrawLine(dc, x.NameRight, r.top, x.NameRight, r.bottom);
    DrawLine(dc, x.TypeRight, r.top, x.TypeRight, r.bottom);
    const HWND list = row.hwndItem;
    if (static_cast<int>(row.itemID) == static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)) - 1)
        DrawLine(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);

    const TMonitoredItem* item = TWin32ListBox::ItemOf(row);
    if (!item)
        return;
    const TSelectObject fontSelection(dc, SharedFont(RowFont, scale));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected        ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                     : item->Active ? GetSysColor(COLOR_WINDOWTEXT)
                                    : InactiveItemColor);
    const int inset = scale.ToDevice(TextInset);
    DrawCell(dc, item->Caption, r.left, r.top, x.NameRight, r.bottom, inset, DT_LEFT);
    DrawCell(dc, item->ItemTypeName(), x.NameRight + inset, r.top, x.TypeRight, r.bottom, inset, DT_CENTER);
    DrawCell(dc, ActivityTimeText(*item), x.TypeRight + inset, r.top, r.right, r.bottom, inset,
             DT_CENTER);
}

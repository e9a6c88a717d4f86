#pragma once
// The rows of the program's item lists (the main window's activity lists, the settings' list,
// the add wizard's list), drawn alike: white and light grey by turns, the selection in the
// system's colours, a light line after each column but the last and under the last row, and
// black text, grey for an inactive item.
#include <windows.h>

#include <initializer_list>
#include <string>

#include "skin/DpiScale.h"

class TMonitoredItem;

inline constexpr COLORREF EvenRowColor = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF OddRowColor = RGB(0xF1, 0xF1, 0xF1);
inline constexpr COLORREF RowSeparatorColor = RGB(0xD4, 0xD4, 0xD4);
inline constexpr COLORREF InactiveItemColor = RGB(0x80, 0x80, 0x80);

// Paints a row's background and lines (WM_DRAWITEM), the column lines at the x positions given in
// device pixels. Returns the row's item, to write its columns; null when there is none: a padding
// row, or an empty list's focus call, which paints nothing.
const TMonitoredItem* DrawItemRowFrame(const DRAWITEMSTRUCT& row, std::initializer_list<int> columnLines,
                                       const TDpiScale& scale);
// The colour of the item's text in its row.
COLORREF ItemRowTextColor(const DRAWITEMSTRUCT& row, const TMonitoredItem& item);
// One line of text in a cell of a row, in the font selected into dc, vertically centred; a text too
// long for the cell ends in an ellipsis.
void DrawRowText(HDC dc, const std::string& text, RECT cell, UINT align, COLORREF color);

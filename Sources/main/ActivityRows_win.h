#pragma once
// The rows of the main window's two activity lists (the All page's today list and the Usage
// page's report), drawn as every item list is (ItemRows_win.h): the caption, type and time of the
// row's item, grey for an item whose removal waits for 04:00.
#include <windows.h>

#include "skin/DpiScale.h"

// Both lists' row height, in designed pixels: the wizards' lists have the same.
inline constexpr int ActivityListItemHeight = 16;

// Both lists take their separators from the All page's column headers: the widths of the name
// and type headers, in designed pixels.
struct TActivityColumns {
    int NameWidth = 0;
    int TypeWidth = 0;
};

// The separators' x positions in device pixels, for a row starting at rowLeft (the lists stand
// as far left as the headers): under the line at the end of each header.
struct TActivitySeparators {
    int NameRight = 0;
    int TypeRight = 0;
};
TActivitySeparators ActivitySeparators(int rowLeft, const TActivityColumns& columns, const TDpiScale& scale);

// Paints one row of an activity list (WM_DRAWITEM); the row's data is its TMonitoredItem, or
// null for a padding row, which gets its background and separators only.
void DrawActivityRow(const DRAWITEMSTRUCT& row, const TActivityColumns& columns, const TDpiScale& scale);

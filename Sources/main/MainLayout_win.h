#pragma once
// Where the main window's controls stand, in designed pixels: a side panel 319 pixels wide whose
// views set the height they need.
#include <array>

#include "main/MainHeader_win.h"

namespace MainLayout {

inline constexpr int FormWidth = 319, FormHeight = 480;
inline constexpr int Margin = 7, FieldWidth = FormWidth - 2 * Margin;
inline constexpr int BodyTop = TMainHeader::Bottom + 4;
inline constexpr int LabelHeight = 24, FieldHeight = 24, FieldInset = 4;
// The column headers: name, type and time; the lists stand under them, as wide as the fields.
inline constexpr int ColumnsLeft = Margin, ColumnHeight = 22;
inline constexpr std::array<int, 3> ColumnWidths = {171, 42, 92};
inline constexpr int ListWidth = ColumnWidths[0] + ColumnWidths[1] + ColumnWidths[2];
inline constexpr int MainListRows = 8, UsageListRows = 16;
inline constexpr int UsageChartHeight = 110;
inline constexpr int SmallButtonWidth = 26, SmallButtonHeight = 22;
inline constexpr int PageButtonWidth = 85, PageButtonHeight = 30, PageButtonsFromBottom = 40;
// Under the reminder memo's frame in lite view.
inline constexpr int LiteMargin = 10;

}  // namespace MainLayout

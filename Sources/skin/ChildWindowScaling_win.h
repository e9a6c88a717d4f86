#pragma once
// The real child windows of a skinned window at its DPI: combo boxes sized to a closed height,
// and every child moved and given a font for a new DPI.
#include <windows.h>

#include "skin/DpiScale.h"

// Gives a drop-down list the closed height (device pixels; the field height is what can be set, so
// it is corrected until the whole box fits) and room for dropDownRows items when it is open.
void FitComboBox(HWND combo, int width, int height, int dropDownRows);

// Moves and sizes every child window of window, drawn at from, to its place at to, and gives each
// the same font made for to. A child that holds a combo box (the skin's clip) passes the new
// width and closed height on to it.
void RescaleChildWindows(HWND window, const TDpiScale& from, const TDpiScale& to, int dropDownRows);

#pragma once
// The real child windows of a skinned window moved and given fonts for a new DPI.
#include <windows.h>

#include "skin/DpiScale.h"

// Moves and sizes every child window of window, drawn at from, to its place at to, and gives each
// the same font made for to. A child that holds a combo box (the skin's clip) passes the new
// width and closed height on to it.
void RescaleChildWindows(HWND window, const TDpiScale& from, const TDpiScale& to);

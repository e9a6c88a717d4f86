#pragma once
// Combo boxes whose own arrow is clipped away, so the skin's arrow button can stand in its place:
// each combo box sits in a clip window of its own that shows all of it but its rightmost pixels.
// A window region on the combo box would do the same on Windows, but Wine ignores regions of child
// windows when painting.
#include <windows.h>

#include <string>
#include <vector>

#include "skin/DpiScale.h"

// The width of the arrow that is clipped away, in designed pixels.
constexpr int ComboArrowWidth = 26;

// A drop-down list with the items in a clip window in parent at the given bounds (designed pixels,
// placed at the scale); the parent holds the clip like its other child windows. height is that of
// the closed box; up to 20 items show when it is open. An owner-drawn one has its rows drawn by
// the parent.
HWND CreateClippedComboBox(HWND parent, int id, const TDpiScale& scale, int left, int top, int width, int height,
                           HFONT font, const std::vector<std::string>& items, bool ownerDrawn = false);
// Gives a combo box the closed height (device pixels; the field height is what can be set, so it
// is corrected until the whole box fits) and room for 20 items when it is open.
void FitComboBox(HWND combo, int width, int height);
// Clips each combo box of parent, drawn at the scale, again, whatever size it was given since.
void ClipComboBoxes(HWND parent, const TDpiScale& scale);
bool IsComboBox(HWND window);

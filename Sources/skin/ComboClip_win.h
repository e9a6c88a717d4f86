#pragma once
// Combo boxes whose own arrow is clipped away, so the skin's arrow button can stand in its place:
// each combo box sits in a clip window of its own that shows all of it but its rightmost pixels.
// A window region on the combo box would do the same on Windows, but Wine ignores regions of child
// windows when painting.
#include <windows.h>

#include <string>
#include <vector>

// The width of the arrow that is clipped away.
constexpr int ComboArrowWidth = 26;

// A drop-down list with the items in a clip window in parent at the given bounds; the parent holds
// the clip like its other child windows. height is that of the closed box; up to 20 items show
// when it is open. An owner-drawn one has its rows drawn by the parent.
HWND CreateClippedComboBox(HWND parent, int id, int left, int top, int width, int height, HFONT font,
                           const std::vector<std::string>& items, bool ownerDrawn = false);
// Clips each combo box of parent again, whatever size it was given since.
void ClipComboBoxes(HWND parent);
bool IsComboBox(HWND window);

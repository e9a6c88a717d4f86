#pragma once
// A single-line edit draws its line at the top of its box. A centred edit pads the box above and
// below the line, as non-client area painted in the edit's own background, so the text stands in
// the middle; clicks in the padding still land in the edit. For edits without a border.
#include <windows.h>

// Recomputed whenever the edit's size or font changes.
void CentreEditText(HWND edit);

#pragma once
// The selected row of a drop-down list, by its index.
#include <windows.h>

// -1 when no row is selected.
int ComboItemIndex(HWND combo);
// -1 clears the selection.
void SetComboItemIndex(HWND combo, int row);

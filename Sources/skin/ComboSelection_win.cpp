/*
 * Thin wrappers over CB_GETCURSEL and CB_SETCURSEL that convert the row index to and from int.
 */
#include "skin/ComboSelection_win.h"

int ComboItemIndex(HWND combo)
{
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

void SetComboItemIndex(HWND combo, int row)
{
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

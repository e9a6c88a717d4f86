#pragma once
// Sees a press on a list box before the list box selects the row, so a press in a tick column
// ticks first and selects after, as one action; and Space, which ticks the selected row as a check
// box's Space does.
#include <windows.h>

#include <functional>

class TListPressHook {
public:
    // onPress gets the point in the list's client area, onSpace acts on the selected row; each says
    // whether the row loses the selection once the list has handled the key or press.
    TListPressHook(HWND list, std::function<bool(POINT)> onPress, std::function<bool()> onSpace);
    ~TListPressHook();
    TListPressHook(const TListPressHook&) = delete;
    TListPressHook& operator=(const TListPressHook&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);

    HWND FList;
    std::function<bool(POINT)> FOnPress;
    std::function<bool()> FOnSpace;
};

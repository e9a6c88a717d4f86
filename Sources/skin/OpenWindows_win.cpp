/*
 * Walks the current thread's windows once, handing the callback a copy of the excluded handles
 * through its LPARAM, and stops at the first visible window not among them.
 */
#include "skin/OpenWindows_win.h"

#include <algorithm>
#include <vector>

bool ThreadShowsWindowBesides(std::initializer_list<HWND> windows)
{
    struct TSearch {
        std::vector<HWND> Besides;
        bool Found = false;
    } search{std::vector<HWND>(windows), false};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<TSearch*>(param);
            if (IsWindowVisible(window) &&
                std::find(search.Besides.begin(), search.Besides.end(), window) == search.Besides.end())
                search.Found = true;
            // Returning FALSE ends the walk at the first match.
            return !search.Found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

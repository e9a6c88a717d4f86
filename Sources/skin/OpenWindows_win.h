#pragma once
// Which of the program's windows are on screen: every window of the program runs on this thread.
#include <windows.h>

#include <initializer_list>

// Whether this thread shows a top-level window other than the ones given: a dialog, a wizard, a
// message box, the reminder, a pop-up menu or a dropped list.
bool ThreadShowsWindowBesides(std::initializer_list<HWND> windows);

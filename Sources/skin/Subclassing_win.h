#pragma once
// The common controls' window subclassing, looked up when the first control that needs it is made
// (the start does not load the common controls for it).
#include <windows.h>
#include <commctrl.h>

#include "platform/SystemLibrary_win.h"

struct TSubclassing {
    decltype(&SetWindowSubclass) Set =
        SystemFunction<decltype(SetWindowSubclass)>(L"comctl32.dll", "SetWindowSubclass");
    decltype(&DefSubclassProc) Default = SystemFunction<decltype(DefSubclassProc)>(L"comctl32.dll", "DefSubclassProc");
    decltype(&RemoveWindowSubclass) Remove =
        SystemFunction<decltype(RemoveWindowSubclass)>(L"comctl32.dll", "RemoveWindowSubclass");
};

inline const TSubclassing& Subclassing()
{
    static const TSubclassing functions;
    return functions;
}

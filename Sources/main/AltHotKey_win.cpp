#include "main/AltHotKey_win.h"

#include "platform/OSError_win.h"

TAltHotKey::TAltHotKey(HWND window) : FWindow(window), FAtom(GlobalAddAtomA("OTA_ALT_Hotkey"))
{
    if (FAtom == 0)
        RaiseLastOSError();
    // No key with the modifier: the system reports Alt pressed and released on its own.
    FRegistered = RegisterHotKey(FWindow, FAtom, MOD_ALT, 0) != FALSE;
}

TAltHotKey::~TAltHotKey()
{
    if (FRegistered)
        UnregisterHotKey(FWindow, FAtom);
    GlobalDeleteAtom(FAtom);
}

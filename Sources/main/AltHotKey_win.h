#pragma once
// The Alt key alone as the window's global hot key, registered under the global atom
// "OTA_ALT_Hotkey" for as long as the object lives. Each press arrives as WM_HOTKEY at the window;
// pairing two presses into one toggle is the caller's rule.
//
//   TAltHotKey FHotKey{Handle()};
//   // in the window procedure:
//   if (message == WM_HOTKEY && FHotKey.IsOwn(wParam)) ...
#include <windows.h>

class TAltHotKey {
public:
    // Raises EOSError when the atom cannot be added. Another program holding the key already
    // leaves it unregistered (Registered() false), without a failure.
    explicit TAltHotKey(HWND window);
    ~TAltHotKey();
    TAltHotKey(const TAltHotKey&) = delete;
    TAltHotKey& operator=(const TAltHotKey&) = delete;

    bool Registered() const { return FRegistered; }
    ATOM Id() const { return FAtom; }
    // The WM_HOTKEY's wParam is this hot key's id.
    bool IsOwn(WPARAM id) const { return FRegistered && id == FAtom; }

private:
    HWND FWindow;
    ATOM FAtom;
    bool FRegistered;
};

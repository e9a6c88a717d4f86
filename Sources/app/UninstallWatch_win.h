#pragma once
// Watches for "uninstall.flag" while the main window, which watches it for the rest of the run,
// does not exist yet: during the first-run wizard.
#include <windows.h>

class TUninstallWatch {
public:
    // Checks as often as the main window does; ends the program through the application object.
    TUninstallWatch();
    ~TUninstallWatch();
    TUninstallWatch(const TUninstallWatch&) = delete;
    TUninstallWatch& operator=(const TUninstallWatch&) = delete;

    // The flag was found and the program told to end.
    bool Fired() const { return FFired; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);

    UINT_PTR FTimer = 0;
    bool FFired = false;
};

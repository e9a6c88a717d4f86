#include <windows.h>

#include "app/ProgramEntry_win.h"

// KeldramiAdmin.exe: the administered edition, whose settings an administrator protects with a password.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return RunWindowsProgram(TEdition::AdministeredEdition);
}

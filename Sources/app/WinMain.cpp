#include <windows.h>

#include "app/ProgramEntry_win.h"

// Keldrami.exe: the personal edition, where every user may change the settings.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return RunWindowsProgram(TEdition::PersonalEdition);
}

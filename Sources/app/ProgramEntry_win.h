#pragma once
// What each executable runs: the same program in the edition the executable stands for.
#include "storage/Options.h"

// Load-time set-up, main body and end; returns the process exit code.
int RunWindowsProgram(TEdition edition);

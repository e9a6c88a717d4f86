#pragma once
// A second start of the program brings the running one forward: it tells every top-level window
// with a message registered under the program's own name, which only the main window answers.
#include <windows.h>

// The message, the same in every process of the session (never one the system has a meaning for).
bool IsShowRunningInstanceMessage(UINT message);
// From the refused start; the running instance may take the foreground from it.
void ShowRunningInstance();

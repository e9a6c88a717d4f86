/*
 * Shows the error text in the system's task-modal message box with an error icon.
 */
#include "app/MessageBoxErrorWindow_win.h"

#include <windows.h>

#include "platform/WinText.h"

void TMessageBoxErrorWindow::ShowErrorWindow(const std::string& message)
{
    MessageBoxW(nullptr, Widen(message).c_str(), L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

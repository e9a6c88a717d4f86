/*
 * Carries a window's text between UTF-16 and UTF-8.
 */
#include "skin/WindowText_win.h"

#include "platform/WinText.h"

std::string WindowText(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // The buffer leaves room for the terminator; the length GetWindowTextW returns bounds what is
    // converted.
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return Narrow(text.data(), length);
}

void SetControlText(HWND window, const std::string& text)
{
    SetWindowTextW(window, Widen(text).c_str());
}

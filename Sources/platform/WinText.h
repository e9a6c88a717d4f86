#pragma once
// UTF-8 <-> UTF-16 at the Win32 boundary, and the system's message texts. Windows only.
#include <string>

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);
std::string Narrow(const wchar_t* text, int length);
// The system's message text for an error code, without the trailing line break.
std::string SystemErrorText(unsigned long code);

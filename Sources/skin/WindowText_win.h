#pragma once
// A window's or control's text in UTF-8, read and written.
#include <windows.h>

#include <string>

std::string WindowText(HWND window);
void SetControlText(HWND window, const std::string& text);

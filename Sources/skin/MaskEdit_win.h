#pragma once
// An edit control held to an edit mask (see EditMask.h): typed and pasted characters land only
// where the mask takes them, its literals stay in place, empty positions show the mask's blank.
#include <windows.h>

#include <string>

// Puts the edit under the mask and empties it. The edit's text (WM_GETTEXT) is what it shows;
// text set into it (WM_SETTEXT) is taken as a value and shown through the mask.
void ApplyEditMask(HWND edit, const std::string& mask);
// The value of a masked edit (EditMask.h: TEditMask::Value); the plain text of any other window.
std::string FieldValue(HWND field);

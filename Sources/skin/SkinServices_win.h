#pragma once
// What every skinned window offers its handlers: the skinned message box, the web browser, list
// padding and the check of a time-limit field.
#include <windows.h>

#include <string>

// The skinned message box, modal over owner.
void ShowSkinnedMessage(HWND owner, const std::string& text, const std::string& caption);
void OpenWebPageInBrowser(const std::string& url);
// Appends empty rows to a filled list box until its rows reach the bottom of the box.
void PadListBoxRows(HWND listBox);
// Checks the time-limit field; tells the user what is wrong over owner and puts the focus back in it.
bool CheckTimeLimitField(HWND owner, HWND field);

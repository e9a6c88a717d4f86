#pragma once
// How both password dialogs answer OK: the message first, then the dialog closes with OK, or the
// focus goes back to the field the refusal names and the dialog stays open.
#include <windows.h>

#include "settings/PasswordRules.h"

class TfrmBase;

void ApplyPasswordAnswer(TfrmBase& dialog, const TPasswordAnswer& answer, HWND refusedField);

#pragma once
// The few functions of COM (ole32) and automation (oleaut32) that the program calls, looked up on
// first use: a start that reads no browser and decodes no picture loads neither library, nor the
// RPC and COM base libraries behind them.
#include <objbase.h>
#include <oleauto.h>

HRESULT ComInitializeApartment();
void ComUninitialize();
// An object of an in-process server.
HRESULT ComCreateInstance(REFCLSID type, REFIID interfaceId, void** object);
BSTR AllocateBstr(const wchar_t* text, UINT length);
void FreeBstr(BSTR text);
UINT BstrLength(BSTR text);
void InitVariant(VARIANT* value);
void ClearVariant(VARIANT* value);

// COM on the calling thread from the first call until the thread ends: the program's thread
// joins when it first reads a browser, answers an accessibility client, or opens a shell dialog.
void JoinThreadApartment();

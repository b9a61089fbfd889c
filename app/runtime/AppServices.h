#pragma once
// Small services of the application layer: resource strings in one shared
// buffer, the texts of the program's version record, a test whether a file
// can be opened, and a one-line message box.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The string resource's text, else `fallback`, else "". The text lives in
// one buffer that the next call overwrites; it serves the GUI thread.
LPCSTR LoadResString(UINT id, LPCSTR fallback = nullptr);

// "ProductName", "ProductVersion", "FileVersion", "FileDescription" or
// "CompanyName" of the program's version record; "" for a null or unknown
// key.
CString GetVersionString(LPCSTR key);
CString GetVersionProductName();

// Whether the file can be opened for reading while nobody else has it open
// (no sharing); the handle is closed again.
bool CanOpenFile(LPCSTR path);

// A box with only OK through the application's message-box route.
int ShowMessage(LPCSTR text);

#pragma once
// The system's version, asked once per process, and the program's own file.

#include "platform/base/CString.h"
#include "platform/diag/SystemInfo.h"

// Fills the process's version record on first use; whether it is valid.
BOOL GetOsVersionInfo();
// The record filled by GetOsVersionInfo (all zero when it is not valid).
const OSVERSIONINFO& GetCachedOsVersionInfo();
// The record is valid and its major version is above 5.
BOOL IsVistaOrLater();
// The program file in drive form; the temporary folder when the system does
// not tell where the program is.
void GetProgramFilePath(CString& path);

#pragma once
// What the usage statistics record about the machine of each run. All
// stateless, callable from any thread.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// "x86", "x64", "WOW64", or "unknwon" (the spelling stored records use).
CString GetProcessorArchitectureName();
int GetProcessorCount();
// The first processor's clock in MHz; 0 when the system does not tell.
DWORD GetProcessorMHz();
// The vendor string of the processor's identification; "unknown" without.
CString GetProcessorVendor();
// Installed memory in whole MB; `rounded` replaces a value near a usual
// module size by that size (255 → 256).
DWORD GetPhysicalMemoryMB(bool rounded);
DWORD RoundPhysicalMemoryMB(DWORD megabytes);
// The distribution's name and version ("Debian_GNU/Linux_12", 12, 0);
// "Linux_unknown" and zeros when it cannot be read. Service packs are 0.
void GetWindowsVersionName(CString& name, DWORD& major, DWORD& minor, DWORD& servicePackMajor,
                           DWORD& servicePackMinor);
// Deleted files go to the desktop's trash.
bool IsRecycleBinUsed();

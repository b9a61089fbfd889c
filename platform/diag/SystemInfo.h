#pragma once
// Queries of the system the program runs on: its version, its memory and
// the rights of the user who runs it.

#include "platform/base/WinTypes.h"

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// Filled from the kernel: the release "6.1.0-18-amd64" gives major 6,
// minor 1, build 0; szCSDVersion holds the distribution's name
// (PRETTY_NAME of os-release), else the kernel's name. The platform id is
// that of the NT family, whose behaviour this system shares.
struct OSVERSIONINFO {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
using LPOSVERSIONINFO = OSVERSIONINFO*;

// FALSE when the size field is not that of the record.
BOOL GetVersionEx(LPOSVERSIONINFO info);

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;  // memory plus swap
  SIZE_T dwAvailPageFile;  // free memory plus free swap
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
};
void GlobalMemoryStatus(MEMORYSTATUS* status);

// Fills the name of this machine; FALSE with ERROR_INSUFFICIENT_BUFFER and the
// needed size (with the terminator) when it does not fit.
BOOL GetComputerName(LPSTR buffer, LPDWORD size);

namespace platform {

// Whether the program runs as the superuser.
bool IsSuperUser();
// Whether the user running the program belongs to the group, by name
// (its primary group or a supplementary one).
bool IsUserInGroup(const char* group);

}  // namespace platform

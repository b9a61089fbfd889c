#pragma once
// Whether the current user may read, write, execute or add files at a path.

#include "platform/base/WinTypes.h"

constexpr DWORD FILE_ACCESS_READ = 0x1;
constexpr DWORD FILE_ACCESS_WRITE = 0x2;
constexpr DWORD FILE_ACCESS_EXECUTE = 0x4;
constexpr DWORD FILE_ACCESS_ADD_FILES = 0x8;

enum EFileAccessResult { FILE_ACCESS_ALLOWED = 0, FILE_ACCESS_DENIED = 1, FILE_ACCESS_UNDETERMINED = 2, FILE_ACCESS_NOT_FOUND = 3 };

// `wanted` is a combination of FILE_ACCESS_*. Roots ("C:\") are not looked
// up; for a longer path trailing separators are cut and a missing path gives
// FILE_ACCESS_NOT_FOUND.
int CheckFileAccess(LPCSTR path, DWORD wanted);

#pragma once
// The process's environment variables, as the kernel hands them out.

#include "platform/base/WinTypes.h"

// Copies the value and its terminator into `buffer` and returns its length;
// when `size` is too small, returns the size needed (terminator included) and
// leaves the buffer alone. 0 with ERROR_ENVVAR_NOT_FOUND for a variable that
// is not set, 0 with ERROR_SUCCESS for an empty one. Names match exactly:
// Linux variable names keep their case.
DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size);
inline DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  return GetEnvironmentVariable(name, buffer, size);
}

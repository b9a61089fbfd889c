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

namespace platform {

// Sets a variable for a library that reads its settings from the
// environment (the database engine). Only while the process runs a single
// thread: setenv beside another thread's getenv can hand that thread freed
// memory. False, and nothing set, when other threads run or the name is not
// valid; true without a change when the variable is set and `replace` is
// false.
bool SetEnvironmentBeforeThreads(const char* name, const char* value, bool replace);

// The threads the process runs now (0 when the kernel cannot tell).
int ProcessThreadCount();

}  // namespace platform

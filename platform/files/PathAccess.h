#pragma once
// Whether the process's effective user may read, write or search (execute)
// a path, asked of the kernel without opening, creating or changing
// anything: no change notification fires, no folder time moves, no file of
// the user's is touched, and a pipe in the path's place cannot block the
// caller. A write on a read-only volume is refused for every user, the
// super-user too.

#include "platform/base/WinTypes.h"

constexpr DWORD PATH_ACCESS_EXISTS = 0;
constexpr DWORD PATH_ACCESS_EXECUTE = 1;  // search, for a folder
constexpr DWORD PATH_ACCESS_WRITE = 2;
constexpr DWORD PATH_ACCESS_READ = 4;

// TRUE when every right asked for is granted. FALSE with the last error
// otherwise: ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT (a read-only volume),
// ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND, or what else went wrong.
BOOL CheckPathAccess(LPCSTR path, DWORD access);

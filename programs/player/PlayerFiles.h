#pragma once
// The player's file calls: thin wrappers over the system's that answer 0
// or the system's last error, and 0x80070057 for a missing name, handle or
// output place.

#include "platform/base/WinTypes.h"

constexpr DWORD kFileInvalidArgument = 0x80070057u;

enum FileOpenMode : int {
  kFileRead = 1,        // read access, share read, existing file
  kFileCreate = 2,      // write access, share write, always create
  kFileOpenOrCreate = 3 // write access, share write, open or create
};

DWORD FileOpen(LPCSTR path, int mode, HANDLE* file);
// A count of 0 succeeds without touching the file. `done` may be null.
DWORD FileRead(HANDLE file, void* buffer, DWORD count, DWORD* done);
DWORD FileWrite(HANDLE file, const void* buffer, DWORD count, DWORD* done);
DWORD FileSeek(HANDLE file, LONGLONG distance, DWORD method, ULONGLONG* position = nullptr);
DWORD FileGetSize(HANDLE file, ULONGLONG* size);
// An already cleared handle succeeds.
DWORD FileClose(HANDLE* file);
// Reads exactly `count` bytes at `offset`; ERROR_HANDLE_EOF for a short read.
DWORD FileReadAt(HANDLE file, ULONGLONG offset, void* buffer, DWORD count);
// The whole file in a new memory block; an empty file fails as well.
DWORD ReadWholeFile(LPCSTR path, BYTE** block, DWORD* size);

#pragma once
// Loading shared libraries by name. A name ending in ".dll" (or without an
// extension) is looked for as given and as "lib<name>.so", in the program's
// folder first and then where the system keeps its libraries. Module file
// names are given in the program's drive form ("C:\usr\lib\...").

#include "platform/base/WinTypes.h"

constexpr DWORD DONT_RESOLVE_DLL_REFERENCES = 0x00000001u;
constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002u;
constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008u;
constexpr DWORD LOAD_LIBRARY_AS_IMAGE_RESOURCE = 0x00000020u;

// Null with ERROR_MOD_NOT_FOUND when no candidate loads.
HMODULE LoadLibrary(LPCSTR name);
// Loading a library only to read its resources would run its code here:
// LOAD_LIBRARY_AS_DATAFILE and LOAD_LIBRARY_AS_IMAGE_RESOURCE fail with
// ERROR_NOT_SUPPORTED. Other flags change nothing.
HMODULE LoadLibraryEx(LPCSTR name, HANDLE reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
// Null with ERROR_PROC_NOT_FOUND for an unknown name or an ordinal.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// The module of that name if it is loaded (no reference is taken); the
// program itself for null.
HMODULE GetModuleHandle(LPCSTR name);
// The module's file in drive form; the program's for null. Returns the
// length copied; a buffer too small gets a cut, terminated text, the result
// `size` and ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size);

inline HMODULE LoadLibraryA(LPCSTR name) { return LoadLibrary(name); }
inline HMODULE LoadLibraryExA(LPCSTR name, HANDLE reserved, DWORD flags) { return LoadLibraryEx(name, reserved, flags); }
inline HMODULE GetModuleHandleA(LPCSTR name) { return GetModuleHandle(name); }
inline DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  return GetModuleFileName(module, fileName, size);
}

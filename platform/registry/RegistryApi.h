#pragma once
// The registry over ini-style files: HKEY_CURRENT_USER is
// $XDG_CONFIG_HOME/lumira/registry/current_user.ini, HKEY_LOCAL_MACHINE the
// common application-data folder's registry/local_machine.ini, and
// HKEY_CLASSES_ROOT the user's Software\Classes, where Windows merges it
// from. Each key is a section named by its path; each value a line
// "name=type:data" that keeps the data's bytes exactly. Writes lock the file
// against other writers and replace it through a temporary file. Other
// predefined roots exist but hold nothing.

#include <cstdint>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/kernel/Synch.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;

#define LUMIRA_PREDEFINED_KEY(value) (reinterpret_cast<HKEY>(static_cast<uintptr_t>(value)))
#define HKEY_CLASSES_ROOT LUMIRA_PREDEFINED_KEY(0x80000000u)
#define HKEY_CURRENT_USER LUMIRA_PREDEFINED_KEY(0x80000001u)
#define HKEY_LOCAL_MACHINE LUMIRA_PREDEFINED_KEY(0x80000002u)
#define HKEY_USERS LUMIRA_PREDEFINED_KEY(0x80000003u)
#define HKEY_PERFORMANCE_DATA LUMIRA_PREDEFINED_KEY(0x80000004u)
#define HKEY_CURRENT_CONFIG LUMIRA_PREDEFINED_KEY(0x80000005u)
#define HKEY_DYN_DATA LUMIRA_PREDEFINED_KEY(0x80000006u)

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = 0x20019;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);
LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM desired,
                    LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);
// A null or empty name is the key's default value. Without `data` only the
// size is told; a buffer too small gives ERROR_MORE_DATA and the size needed.
LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
// Values in the order they were first set; `nameLength` is in characters,
// with the NUL going in and without it coming out.
LONG RegEnumValue(HKEY key, DWORD index, LPSTR valueName, LPDWORD nameLength, LPDWORD reserved, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize);
// Subkeys in case-insensitive alphabetical order, as the registry lists them.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPSTR keyClass,
                  LPDWORD classLength, FILETIME* lastWriteTime);
LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD nameLength);
LONG RegDeleteValue(HKEY key, LPCSTR valueName);
// Only a key without subkeys can be deleted (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKey(HKEY key, LPCSTR subKey);
LONG RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classLength, LPDWORD reserved, LPDWORD subKeys,
                     LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                     LPDWORD maxValueLength, LPDWORD securityDescriptor, FILETIME* lastWriteTime);
LONG RegFlushKey(HKEY key);

inline constexpr auto& RegOpenKeyExA = RegOpenKeyEx;
inline constexpr auto& RegOpenKeyA = RegOpenKey;
inline constexpr auto& RegCreateKeyExA = RegCreateKeyEx;
inline constexpr auto& RegCreateKeyA = RegCreateKey;
inline constexpr auto& RegQueryValueExA = RegQueryValueEx;
inline constexpr auto& RegSetValueExA = RegSetValueEx;
inline constexpr auto& RegEnumValueA = RegEnumValue;
inline constexpr auto& RegEnumKeyExA = RegEnumKeyEx;
inline constexpr auto& RegEnumKeyA = RegEnumKey;
inline constexpr auto& RegDeleteValueA = RegDeleteValue;
inline constexpr auto& RegDeleteKeyA = RegDeleteKey;
inline constexpr auto& RegQueryInfoKeyA = RegQueryInfoKey;

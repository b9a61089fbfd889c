#pragma once
// System services of the player: names and folders of the system, the
// processor's features, a pseudo-random generator, folder walks, small
// key-value tables and the player's own strings.

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/kernel/Synch.h"

enum SystemNameKind : int {
  kSystemUserName = 1,
  kSystemComputerName = 2,
  kSystemFolder = 3,
  kSystemFontsFolder = 4,  // always ends in a backslash
};
// 0 or the system's error; 0x80070057 for another kind or no buffer. A
// zero size does nothing.
DWORD GetSystemName(int kind, char* buffer, DWORD size);

enum CpuFeature : DWORD {
  kCpuFpu = 1,
  kCpuMmx = 2,
  kCpuCmov = 8,
  kCpuSse2Or3DNow = 0x10,
  kCpuExtended3DNow = 0x20,
  kCpuSse = 0x40,
};
// The feature bits; 0 on a processor without identification or of a
// vendor other than Intel and AMD. The result is kept for the raster code.
DWORD DetectCpuFeatures();
DWORD CpuFeatures();

// The minimal-standard generator (seed × 16807 mod 2^31 − 1). The window
// thread seeds it once at start-up from the tick count.
void SeedRandom(DWORD seed);
DWORD RandomBelow(DWORD n);

// Calls `callback` with each file (not folder) of `folder` matching
// `pattern`; 1 when the folder was walked, 0 when it or a first match
// cannot be found. The current folder is the walked one during the
// callbacks and is restored on every exit.
using EnumFilesCallback = int (*)(const char* name, void* context);
int EnumFiles(const char* folder, const char* pattern, EnumFilesCallback callback, void* context);

// Tables of {key, value} pairs ended by the key 0.
struct KeyValuePair {
  LONG key;
  LONG value;
};
// The first pair's value when the key is absent.
LONG LookupPairValue(LONG key, const KeyValuePair* table);
// 0 when absent.
int LookupPairOut(LONG key, const KeyValuePair* table, LONG* value);
// base + value when the 32-bit word there is non-zero, else null.
const BYTE* LookupPairField(LONG key, const BYTE* base, const KeyValuePair* table);

// The caller's critical section.
void EnterLock(CRITICAL_SECTION* lock);
void LeaveLock(CRITICAL_SECTION* lock);
// Deletes the object and clears the handle; a cleared handle is left alone.
void DeleteGdiObject(HGDIOBJ* object);

// The player's strings, compiled in: the UTF-16 text cut to the buffer
// (its zero always inside), an empty text for a missing id. Returns the
// number of characters written.
int LoadOwnString(HINSTANCE module, UINT id, WCHAR* buffer, DWORD bufferBytes);
// The same text in UTF-8; empty when missing.
const char* OwnStringText(UINT id);
// The program icon (its group, and again as the application icon) and the
// hand cursor, 32 pixels and drawn into the program; null for any other
// group.
constexpr UINT kOwnProgramIcon = 102, kOwnHandCursor = 103, kOwnApplicationIcon = 104;
HICON LoadOwnIcon(HINSTANCE module, UINT groupId);
HCURSOR LoadOwnCursor(HINSTANCE module, UINT groupId);
// The picture of an own icon at `size` (16 to 512) pixels: ARGB rows, top
// row first, straight alpha; empty for another group or size.
std::vector<uint32_t> OwnIconPicture(UINT groupId, int size);
// An icon (or, with `isIcon` FALSE, a cursor pointing at the hot spot) of
// a square picture in that form; null when it cannot be made.
HICON MakeIconFromPicture(const std::vector<uint32_t>& picture, int size, BOOL isIcon, DWORD hotX, DWORD hotY);

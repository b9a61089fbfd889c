#pragma once
// The player's own small text routines on 8-bit text: number literals,
// integer text, a minimal formatter and scanner, packed string lists and
// the file types of names.

#include "platform/base/WinTypes.h"

enum NumberKind : int {
  kNumberDecimal = 1,
  kNumberNegative = 2,  // for NumberToText: signed decimal
  kNumberHex = 3,       // "1Ah"
  kNumberFloat = 5,     // the value holds the bits of a 32-bit float
};

// E_INVALIDARG for no text, E_FAIL for a malformed number.
HRESULT ParseNumber(const char* text, LONG* value, int* kind);
// Writes the digits and a zero when a buffer is given; always returns the
// number of characters, so that a first call without buffer measures.
DWORD NumberToText(LONG value, int kind, char* buffer);
// "%%", "%u", "%d", "%x" and "%s"; a new zero-terminated memory block, or
// null for any other conversion.
BYTE* FormatText(const char* format, ...);
// "%d" reads up to 10 digits into a LONG*; "%s" copies up to a zero or a
// double quote into a char* buffer whose size (DWORD) follows it as the
// next argument; all other characters match literally. 0 matched, 1
// unknown conversion, 2 more than 10 digits, 3 mismatch, 4 the format
// ended before the input, 5 the input ended before the format.
int ScanText(const char* input, const char* format, ...);

// Strings one after another, each with its zero, ended by an empty one.
bool FindInMultiString(const char* list, const char* text, int* position, DWORD* offset);
bool FindInMultiStringNoCase(const char* list, const char* text, int* position, DWORD* offset);
DWORD MultiStringLength(const char* list);
// A u32 byte count, then zero-terminated strings without a closing empty one.
using CountedStringCallback = int (*)(const char* text, DWORD number, void* user);
DWORD ForEachCountedString(const BYTE* list, CountedStringCallback callback, void* user);
DWORD CommonPrefixLength(const char* a, const char* b);

// The file type code of a name's extension; 0 when unknown or when the
// name has 4 characters or fewer.
DWORD FileTypeOfName(const char* name);
// The extensions of a type, ended by a null entry; null for 0 and 0x1000.
const char* const* ExtensionsOfType(DWORD code);
DWORD FileNameOffset(const char* path);
constexpr DWORD kFileTypeIsFileName = 0x1000;

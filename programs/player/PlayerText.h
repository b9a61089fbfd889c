#pragma once
// Text conversions of the player: UTF-8 to the code page of a font's
// character set, UTF-16 and the ANSI code page, double-byte counting and
// Base64 for mail attachments.

#include "platform/base/WinTypes.h"

// The code page of a Windows character set; E_FAIL for an unknown one.
HRESULT CharsetToCodePage(DWORD charset, UINT* codePage);
// UTF-8 text to the code page of `charset`, zero-terminated in `output`.
DWORD Utf8ToCharset(const char* text, char* output, DWORD outputSize, DWORD charset);
// Zero-terminated UTF-16 in `output` (units); 0 or the system's error.
DWORD Utf8ToWide(const char* text, WCHAR* output, DWORD outputUnits);
DWORD WideToAnsi(const WCHAR* text, char* output, DWORD outputSize);
// Characters of a zero-terminated double-byte text: a byte of 0x80 or
// above starts a two-byte character.
DWORD CountDbcsChars(const char* text);
// The system's string functions, on zero-terminated text.
DWORD StringLength(const char* text);
DWORD WideStringLength(const WCHAR* text);
char* StringCopy(char* destination, const char* source);
// At most `count` characters and always a terminating zero (count + 1 bytes).
char* StringCopyN(char* destination, const char* source, DWORD count);
char* StringAppend(char* destination, const char* source);
int StringCompare(const char* a, const char* b);
int StringCompareNoCase(const char* a, const char* b);
// A message box of UTF-16 text.
int MessageBoxWide(HWND owner, const WCHAR* text, const WCHAR* caption, UINT style);

// Base64 with a CR LF pair after every 80 characters, in a new memory
// block with a terminating zero; an empty input fails (0x80070057).
DWORD Base64Encode(const BYTE* bytes, DWORD count, BYTE** text);

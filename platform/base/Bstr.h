#pragma once
// Counted wide strings: UTF-16 text preceded by its length in bytes (a
// 32-bit word) and followed by a terminator. A BSTR points at the first
// character, so it reads as an ordinary terminated wide string, while the
// stored length lets it hold terminators of its own.

#include "platform/base/WinTypes.h"

using BSTR = WCHAR*;

// A new string of `length` characters copied from `text` (left zero when
// `text` is null); null when the memory cannot be had.
BSTR SysAllocStringLen(const WCHAR* text, UINT length);
// Same for a terminated string; null for a null `text`.
BSTR SysAllocString(const WCHAR* text);
// Frees a string of SysAllocString*; null is allowed.
void SysFreeString(BSTR text);
// Characters (not counting the terminator); 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

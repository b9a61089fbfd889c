#pragma once
// The platform's wide strings are made from 8-bit text in the program's
// code page, which here is UTF-8.

#include "platform/base/Bstr.h"

// A new counted UTF-16 string of the first `length` bytes of `text`, or of
// the whole terminated text when `length` is -1 (the terminator is not
// counted). Malformed bytes become U+FFFD. Null for a null text, any other
// negative length, or when the memory cannot be had; free with SysFreeString.
BSTR AnsiToBSTR(LPCSTR text, int length);

#pragma once
// Code pages: text here is UTF-8 throughout, which plays the part of the
// active ANSI code page. Other Windows code pages (the single-byte 874 and
// 1250 to 1258, the double-byte 932, 936, 949, 950 and 1361, the Macintosh
// and OEM pages) are converted through iconv for the formats that store
// text in them.

#include "platform/base/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_MACCP = 2;
constexpr UINT CP_UTF8 = 65001;

// The active ANSI code page: always CP_UTF8.
UINT GetACP();

// As on Windows: a source length of -1 takes the text with its terminating
// zero; an output size of 0 measures. Returns the number of units written
// (or needed), 0 with ERROR_INVALID_PARAMETER for an unknown code page or
// missing text, ERROR_INSUFFICIENT_BUFFER when the output is too small and
// ERROR_NO_UNICODE_TRANSLATION for bytes that are not text of that page.
// Characters a page cannot hold become "?". The flags are ignored.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int outUnits);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int outBytes,
                        LPCSTR defaultChar, BOOL* usedDefaultChar);

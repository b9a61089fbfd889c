/*
 * Supplies Windows type names, constants, packing helpers and records as plain header definitions,
 * with no state and no calls into a system. Packing and unpacking helpers form pairs that must
 * agree on bit positions, and the handle types rely on the compiler to keep kinds apart. The
 * assertions at the end stop the build when a basic width or record size departs from what the
 * code expects.
 */
#pragma once
// The fixed-width Windows types, handles and small records that the program's
// code is written against. Integer types keep their 32-bit Windows widths on
// this 64-bit system; handles and message parameters are pointer-sized.

#include <cstddef>
#include <cstdint>

using BOOL = int32_t;
using BOOLEAN = uint8_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using WCHAR = char16_t;
using TCHAR = char;
using INT64 = int64_t;
using UINT64 = uint64_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using DWORD64 = uint64_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using SIZE_T = size_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HRESULT = int32_t;
using COLORREF = DWORD;
using ATOM = WORD;
using FLOAT = float;

using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPINT = int*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Calling conventions expand to nothing, so declarations that carry them compile unchanged.
#define CONST const
#define WINAPI
#define CALLBACK
// Literals stay narrow, in step with TCHAR being char.
#define _T(x) x
#define TEXT(x) x

// By Windows convention the count includes the terminating zero.
constexpr UINT MAX_PATH = 260;
constexpr DWORD INFINITE = 0xFFFFFFFFu;

// Handles are opaque pointers, each kind its own type so that they do not mix.
#define LUMIRA_DECLARE_HANDLE(name) \
  struct name##__ { int unused; };  \
  using name = name##__*

using HANDLE = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
// Every kind points to its own struct, so an HDC passed for an HWND does not compile. All of them
// still convert implicitly to HANDLE, which is void*.
LUMIRA_DECLARE_HANDLE(HWND);
LUMIRA_DECLARE_HANDLE(HINSTANCE);
LUMIRA_DECLARE_HANDLE(HKEY);
LUMIRA_DECLARE_HANDLE(HDC);
LUMIRA_DECLARE_HANDLE(HBITMAP);
LUMIRA_DECLARE_HANDLE(HBRUSH);
LUMIRA_DECLARE_HANDLE(HPEN);
LUMIRA_DECLARE_HANDLE(HFONT);
LUMIRA_DECLARE_HANDLE(HRGN);
LUMIRA_DECLARE_HANDLE(HPALETTE);
LUMIRA_DECLARE_HANDLE(HICON);
LUMIRA_DECLARE_HANDLE(HMENU);
LUMIRA_DECLARE_HANDLE(HACCEL);
LUMIRA_DECLARE_HANDLE(HMONITOR);
using HGDIOBJ = void*;
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
// void(*)() is the one function type that casts to any other without a warning.
using FARPROC = void (*)();

// A macro because a reinterpret_cast cannot appear in a constexpr initializer. The value differs
// from null, so a null test alone does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// Written unsigned and then cast: the set top bit makes the 32-bit value negative, which is what
// FAILED tests.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
// S_FALSE is 1 and therefore counts as success; code that must tell it from S_OK has to compare
// directly.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr WORD LOWORD(DWORD_PTR v) { return static_cast<WORD>(v & 0xFFFF); }
// For 0x00120034 this gives 0x0012 and LOWORD 0x0034; bits above the lower 32 are ignored.
constexpr WORD HIWORD(DWORD_PTR v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(DWORD_PTR v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// Both halves are masked, so excess bits of `lo` cannot spill into the high byte.
constexpr WORD MAKEWORD(DWORD_PTR lo, DWORD_PTR hi) {
  return static_cast<WORD>((lo & 0xFF) | ((hi & 0xFF) << 8));
}
// Assembled as unsigned and cast last. MAKELONG(0x34, 0x12) is 0x00120034; a high half of 0x8000
// or more makes the result negative.
constexpr LONG MAKELONG(DWORD_PTR lo, DWORD_PTR hi) {
  return static_cast<LONG>(static_cast<DWORD>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
// Goes from LONG to a pointer-sized signed type, so a negative value is sign-extended through the
// upper 32 bits.
constexpr LPARAM MAKELPARAM(DWORD_PTR lo, DWORD_PTR hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
// The step through DWORD keeps the upper 32 bits zero, where MAKELPARAM would fill them with the
// sign.
constexpr WPARAM MAKEWPARAM(DWORD_PTR lo, DWORD_PTR hi) {
  return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi)));
}
constexpr LRESULT MAKELRESULT(DWORD_PTR lo, DWORD_PTR hi) { return static_cast<LRESULT>(MAKELONG(lo, hi)); }
// Coordinates packed in an LPARAM are signed 16-bit values.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))); }
// The cast to SHORT restores the sign: a high half of 0xFFFB is -5, not 65531. HIWORD alone would
// lose coordinates left of or above the origin.
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))); }

// Red is the lowest byte: RGB(0x11, 0x22, 0x33) is 0x00332211. Components are masked, not clamped,
// so 256 becomes 0.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct POINT {
  LONG x;
  LONG y;
};
using LPPOINT = POINT*;

struct POINTS {
  SHORT x;
  SHORT y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};
using LPSIZE = SIZE*;

// By Windows convention `right` and `bottom` lie just outside, so the width is right - left.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Two DWORDs need only 4-byte alignment, so for arithmetic the halves are copied into a
// ULARGE_INTEGER rather than the pointer cast to a 64-bit one.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// The halves overlay QuadPart with the low one first, which matches a little-endian machine.
// HighPart is signed because it carries the sign of the whole.
union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};

union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
};

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

// Compares field by field; QueryInterface implementations use it to recognize the interface asked
// for.
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

// Records that are copied as raw bytes depend on these sizes, so a changed alias or added padding
// must fail here.
static_assert(sizeof(BOOL) == 4 && sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(WORD) == 2);
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
static_assert(sizeof(RECT) == 16 && sizeof(SYSTEMTIME) == 16 && sizeof(FILETIME) == 8 && sizeof(GUID) == 16);

#pragma once
// Texts of the system's error codes, the local heap that FormatMessage
// allocates from, and the debugger output.

#include <cstdarg>

#include "platform/base/WinTypes.h"

constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100u;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200u;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400u;
constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800u;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000u;
constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000u;
constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FFu;

constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr DWORD MAKELANGID(WORD primary, WORD sub) { return (static_cast<DWORD>(sub) << 10) | primary; }

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// Null on success, the block itself on failure (as the original).
HLOCAL LocalFree(HLOCAL block);

// FORMAT_MESSAGE_FROM_SYSTEM gives the English text of the codes this
// program reports, ending in "\r\n" as the originals do (no line end with
// FORMAT_MESSAGE_MAX_WIDTH_MASK). FORMAT_MESSAGE_FROM_STRING copies the
// string when inserts are ignored. Module message tables do not exist here:
// FORMAT_MESSAGE_FROM_HMODULE finds no text. Without text the result is 0
// and the last error ERROR_MR_MID_NOT_FOUND. With
// FORMAT_MESSAGE_ALLOCATE_BUFFER, `buffer` is really a char** that receives
// a block to be freed with LocalFree; otherwise `size` is the buffer's size,
// and a text that does not fit gives 0 and ERROR_INSUFFICIENT_BUFFER.
// Returns the length of the text.
DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                    va_list* arguments);
inline DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                            va_list* arguments) {
  return FormatMessage(flags, source, messageId, languageId, buffer, size, arguments);
}

// The process's error mode. No system dialog asks about a missing disc or a
// failing drive here, so the mode is only kept and handed back.
constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
constexpr UINT SEM_NOALIGNMENTFAULTEXCEPT = 0x0004;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
// Returns the mode before the call.
UINT SetErrorMode(UINT mode);
UINT GetErrorMode();

// Writes the text to standard error while the environment variable
// LUMIRA_DEBUG is set; does nothing otherwise.
void OutputDebugString(LPCSTR text);
inline void OutputDebugStringA(LPCSTR text) { OutputDebugString(text); }

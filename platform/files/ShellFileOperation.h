#pragma once
// The shell's file operation: copy, move, rename or delete a list of files and
// folders in one request, folders with everything in them, deletes with undo
// going to the desktop's trash.
//
// There is no shell window here to ask the user anything: missing target
// folders are made without asking, and a file that would be overwritten
// without FOF_NOCONFIRMATION is left alone (the request then reports
// fAnyOperationsAborted and ERROR_CANCELLED) rather than replaced unasked.
// There is no progress window and no error box either, so FOF_SILENT,
// FOF_NOERRORUI and FOF_SIMPLEPROGRESS change nothing; no name mappings are
// made.

#include "platform/base/WinTypes.h"

constexpr UINT FO_MOVE = 0x0001;
constexpr UINT FO_COPY = 0x0002;
constexpr UINT FO_DELETE = 0x0003;
constexpr UINT FO_RENAME = 0x0004;

using FILEOP_FLAGS = WORD;
constexpr FILEOP_FLAGS FOF_MULTIDESTFILES = 0x0001;
constexpr FILEOP_FLAGS FOF_CONFIRMMOUSE = 0x0002;
constexpr FILEOP_FLAGS FOF_SILENT = 0x0004;
constexpr FILEOP_FLAGS FOF_RENAMEONCOLLISION = 0x0008;
constexpr FILEOP_FLAGS FOF_NOCONFIRMATION = 0x0010;
constexpr FILEOP_FLAGS FOF_WANTMAPPINGHANDLE = 0x0020;
constexpr FILEOP_FLAGS FOF_ALLOWUNDO = 0x0040;
constexpr FILEOP_FLAGS FOF_FILESONLY = 0x0080;
constexpr FILEOP_FLAGS FOF_SIMPLEPROGRESS = 0x0100;
constexpr FILEOP_FLAGS FOF_NOCONFIRMMKDIR = 0x0200;
constexpr FILEOP_FLAGS FOF_NOERRORUI = 0x0400;
constexpr FILEOP_FLAGS FOF_NOCOPYSECURITYATTRIBS = 0x0800;

// pFrom and pTo are lists of paths, each ended by a NUL, the list by a second
// NUL. The last element of a source may hold '*' and '?'.
struct SHFILEOPSTRUCT {
  HWND hwnd;
  UINT wFunc;
  LPCSTR pFrom;
  LPCSTR pTo;
  FILEOP_FLAGS fFlags;
  BOOL fAnyOperationsAborted;
  LPVOID hNameMappings;
  LPCSTR lpszProgressTitle;
};
using SHFILEOPSTRUCTA = SHFILEOPSTRUCT;
using LPSHFILEOPSTRUCT = SHFILEOPSTRUCT*;

// 0 when every item was done; otherwise the Win32 code of the first failure
// (the items before it stay done, the rest are not tried).
// - Copy and move: with FOF_MULTIDESTFILES each source has its own target
//   name; otherwise one source that is not an existing folder's name goes to
//   the target as its new name, and several sources (or a target that is an
//   existing folder) go into the target folder, which is made when missing.
//   A folder that meets an existing folder is merged into it. A folder is
//   never copied or moved into itself, and a file copied onto itself is
//   refused (ERROR_ALREADY_EXISTS): no "- Copy" name is made.
// - Rename: one source, one new name that must not exist.
// - Delete: with FOF_ALLOWUNDO to the trash (an item that cannot go there
//   stays, with an error), otherwise removed for good, read-only files too.
//   A file open without FILE_SHARE_DELETE stays (ERROR_SHARING_VIOLATION).
int SHFileOperation(LPSHFILEOPSTRUCT operation);
inline constexpr auto& SHFileOperationA = SHFileOperation;

#pragma once
// What the file lists' Cut and Copy put on the clipboard: one player file
// record per file in one block under the file-record format and, so that
// the desktop's file managers can paste them, the same files as a file
// list. Records and paths are given in the same order.

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// `records` holds `count` consecutive 1,328-byte records. False when the
// clipboard cannot be opened or a block cannot be made; the clipboard then
// keeps what it had, or is left empty when it was already emptied.
BOOL CopyFilesToClipboard(HWND owner, const BYTE* records, size_t count, const std::vector<CString>& paths);

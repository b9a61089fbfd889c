#pragma once
// The file-list block (CF_HDROP): a 20-byte DROPFILES header, then the names,
// each zero-terminated, and one more zero. Names are UTF-16 when the wide
// flag is set and UTF-8 (the program's code page) otherwise. Blocks come
// from other programs, so every read is checked against the block's size.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct DROPFILES {
  DWORD pFiles = 0;  // offset of the names from the start of the block
  POINT pt{};
  BOOL fNC = FALSE;
  BOOL fWide = FALSE;
};
using HDROP = HANDLE;

// A name of the global block `drop` (copied into `file`, cut to `size` - 1
// characters); with index 0xFFFFFFFF the number of names; with a null buffer
// the name's length. 0 for a damaged block or an index past the end.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR file, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);

namespace lumira::user {

constexpr size_t kDropFilesHeaderSize = 20;
// More names than this are not read: a forged block stops here.
constexpr size_t kMaxDropFileNames = 100000;

// The names of a file-list block in their order; false (and no names) when
// the header, the offset or a name runs past the block or the list has no end.
bool ReadDropFileNames(const void* block, size_t size, std::vector<std::string>& names, POINT* point = nullptr);
// A block with these names, UTF-16 when `wide`.
std::vector<BYTE> MakeDropFilesBlock(const std::vector<std::string>& names, POINT point, bool wide);

}  // namespace lumira::user

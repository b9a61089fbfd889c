/*
 * Copies the file records and a matching drop list into two global memory blocks and places both
 * on the clipboard. Both blocks are made before the clipboard is opened and emptied, so a failed
 * allocation leaves its contents alone.
 */
#include "ui/clipboard/CopyFilesToClipboard.h"

#include <algorithm>
#include <string>

#include "platform/kernel/GlobalMemory.h"
#include "platform/user/DropFiles.h"
#include "platform/user/User.h"
#include "ui/clipboard/ClipboardBlocks.h"
#include "ui/clipboard/ClipboardFormats.h"

namespace {

HGLOBAL BlockOf(const BYTE* bytes, size_t size) {
  // A movable block of zero bytes would be created as discarded and could not be locked, hence at
  // least one byte.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size ? size : 1);
  if (!block) return nullptr;
  BYTE* p = static_cast<BYTE*>(GlobalLock(block));
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::copy_n(bytes, size, p);
  GlobalUnlock(block);
  return block;
}

}  // namespace

BOOL CopyFilesToClipboard(HWND owner, const BYTE* records, size_t count, const std::vector<CString>& paths) {
  if (!records || count == 0) return FALSE;
  HGLOBAL recordBlock = BlockOf(records, count * clipboard_blocks::kPlayerRecordSize);
  std::vector<std::string> names;
  for (const CString& path : paths) names.emplace_back(path.GetString());
  const std::vector<BYTE> list = lumira::user::MakeDropFilesBlock(names, POINT{0, 0}, false);
  HGLOBAL listBlock = BlockOf(list.data(), list.size());
  if (!recordBlock || !listBlock || !OpenClipboard(owner)) {
    if (recordBlock) GlobalFree(recordBlock);
    if (listBlock) GlobalFree(listBlock);
    return FALSE;
  }
  EmptyClipboard();
  const bool setRecords = SetClipboardData(CF_TESSO_QZFILEINFO, recordBlock) != nullptr;
  // After a successful SetClipboardData the system owns the block; only a refused one is still
  // ours to free.
  if (!setRecords) GlobalFree(recordBlock);
  const bool setList = SetClipboardData(CF_HDROP, listBlock) != nullptr;
  if (!setList) GlobalFree(listBlock);
  CloseClipboard();
  return setRecords && setList;
}

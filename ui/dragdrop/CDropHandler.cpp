/*
 * Turns the dragged list items into two global-memory blocks, the first file's path and the whole
 * file list, and caches both in the drag's data source. The registered IDragOutFiles decides which
 * items count as files and how wide the listed names are. Both blocks are made before either is
 * cached, so a failure leaves the source as it was.
 */
#include "ui/dragdrop/CDropHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/com/COleDataSource.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/DropFiles.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "ui/dragdrop/IDragOutFiles.h"

namespace {

constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;

// Copies at most `blockSize` bytes into a new block that the caller owns. The block starts zeroed,
// so a shorter text is ended by the bytes left over. Null when it cannot be allocated or locked.
HGLOBAL DropHandlerBlockOf(const BYTE* bytes, size_t size, size_t blockSize) {
  HGLOBAL block = GlobalAlloc(kBlockFlags, blockSize);
  if (!block) return nullptr;
  BYTE* p = static_cast<BYTE*>(GlobalLock(block));
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::copy_n(bytes, std::min(size, blockSize), p);
  GlobalUnlock(block);
  return block;
}

}  // namespace

CDropHandler::CDropHandler() : m_fileNameFormat(static_cast<WORD>(RegisterClipboardFormat("FileName"))) {}

BOOL CDropHandler::FillDataSource(CRV_RVTLCDropContainer* container, COleDataSource* source) {
  IDragOutFiles* files = GetDragOutFiles();
  if (!container || !source || !files) return FALSE;
  std::vector<std::string> names;
  for (CRV_RVTLCViewItem* item = container->GetFirstItem(); item; item = container->GetNextItem(item)) {
    CString path;
    if (files->GetPlainFilePath(item, path) && !path.IsEmpty()) names.emplace_back(path.GetString());
  }
  if (names.empty()) return FALSE;

  // The first file, cut at a whole character to what the block holds.
  const std::string& first = names.front();
  // At most 260 bytes are taken, so the last byte stays 0. A two-byte character starting at offset
  // 259 would not fit, and the path then ends at 259 bytes.
  const size_t fits = utf8::FitLength(first.data(), first.size(), kFileNameBlockSize - 1);
  HGLOBAL nameBlock = DropHandlerBlockOf(reinterpret_cast<const BYTE*>(first.data()), fits, kFileNameBlockSize);
  if (!nameBlock) return FALSE;

  const int version = files->GetWindowsVersionCode();
  // Version codes 6 to 10 ask for wide names; 0 and the others get single-byte ones.
  const bool wide = version >= 6 && version <= 10;
  const std::vector<BYTE> list = lumira::user::MakeDropFilesBlock(names, container->GetDropPoint(), wide);
  HGLOBAL listBlock = DropHandlerBlockOf(list.data(), list.size(), list.size());
  if (!listBlock) {
    // Not cached yet, so the first block must still be freed here.
    GlobalFree(nameBlock);
    return FALSE;
  }
  FORMATETC description{m_fileNameFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  source->CacheGlobalData(m_fileNameFormat, nameBlock, &description);
  description.cfFormat = static_cast<CLIPFORMAT>(CF_HDROP);
  source->CacheGlobalData(static_cast<CLIPFORMAT>(CF_HDROP), listBlock, &description);
  return TRUE;
}

/*
 * Turns clipboard contents into items and saves a clipboard picture as a file. ReadClipboard opens
 * the clipboard separately for each private format through OpenBlock, lets the block checks pick
 * out the records and copies each into an item. When a bitmap is present too, it then asks the
 * host for a file name and passes the picture to the registered exporter or the built-in one. The
 * host and exporter are looked up at each use, and without a host no picture is saved by
 * ReadClipboard.
 */
#include "ui/clipboard/CClipboardManager.h"

#include <new>

#include "platform/gdi/PackedDib.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"
#include "ui/clipboard/CPictureFileExport.h"
#include "ui/clipboard/ClipboardBlocks.h"
#include "ui/clipboard/ClipboardFormats.h"
#include "ui/clipboard/IClipboardServices.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kNewImageName = 64633;
constexpr UINT kSaveFilter = 64632;

CString ClipboardManagerText(UINT id, const char* fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

// The locked block of one format for the time of a read, closed again on
// every way out.
class OpenBlock {
 public:
  OpenBlock(HWND owner, UINT format) {
    // The format is tested first, so a clipboard without it is not opened at all. m_open records
    // success, because the destructor may close only a clipboard opened here.
    if (!IsClipboardFormatAvailable(format) || !OpenClipboard(owner)) return;
    m_open = true;
    m_handle = GetClipboardData(format);
    if (m_handle) m_data = static_cast<const BYTE*>(GlobalLock(m_handle));
  }
  ~OpenBlock() {
    // The block is unlocked before the clipboard closes, as the handle belongs to the clipboard
    // and must not be used afterwards.
    if (m_data) GlobalUnlock(m_handle);
    if (m_open) CloseClipboard();
  }
  OpenBlock(const OpenBlock&) = delete;
  OpenBlock& operator=(const OpenBlock&) = delete;

  const BYTE* Data() const { return m_data; }
  // GlobalSize may report more than the writer asked for, since allocations can be rounded up.
  size_t Size() const { return m_data ? GlobalSize(m_handle) : 0; }

 private:
  bool m_open = false;
  HANDLE m_handle = nullptr;
  const BYTE* m_data = nullptr;
};

// Looks up the registered exporter on each call; the static fallback lives as long as the process,
// so the returned reference stays valid.
IClipboardPictureExport& Exporter() {
  static CPictureFileExport files;
  IClipboardPictureExport* registered = GetClipboardPictureExport();
  return registered ? *registered : files;
}

}  // namespace

CClipboardManager::~CClipboardManager() { Clear(); }

void CClipboardManager::Clear() { m_items.clear(); }

void CClipboardManager::ReadClipboard(HWND owner) {
  Clear();
  using Source = CClipboardItem::Source;
  auto append = [&](Source source, const BYTE* block) {
    try {
      m_items.push_back(std::make_unique<CClipboardItem>(source, block));
    } catch (const std::bad_alloc&) {
      // An item that cannot be allocated is left out.
    }
  };
  {
    // Each format has its own scope, so the clipboard is closed again before the next OpenBlock
    // opens it. The entry pointers are valid only inside the scope; append copies the records in
    // time.
    OpenBlock block(owner, CF_TESSO_PLAYLISTENTRY);
    for (const BYTE* entry : clipboard_blocks::PlaylistEntriesOf(block.Data(), block.Size()))
      append(Source::PlaylistEntry, entry);
  }
  {
    OpenBlock block(owner, CF_TESSO_QZFILEINFO);
    for (const BYTE* record : clipboard_blocks::FileRecordsOf(block.Data(), block.Size()))
      append(Source::FileRecord, record);
  }
  {
    OpenBlock block(owner, CF_TESSO_WEBRADIO);
    // The item takes no bytes from the block; a block that can be locked is enough to add one
    // station.
    if (block.Data()) append(Source::WebRadio, nullptr);
  }
  // Runs after the scopes above, so the clipboard is not held open while the user is asked for a
  // file name.
  if (IsClipboardFormatAvailable(CF_DIB)) SaveClipboardBitmap(owner);
}

CClipboardItem* CClipboardManager::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

// Asks only which formats are available and does not open the clipboard, so a list may be told yes
// and ReadClipboard still find no sound record.
BOOL CClipboardManager::CanPaste(int listId) {
  switch (listId) {
    case 2950:
    case 2951:
    case 2952:
    case 2954:
    case 2957:
      return IsClipboardFormatAvailable(CF_TESSO_PLAYLISTENTRY) || IsClipboardFormatAvailable(CF_TESSO_QZFILEINFO) ||
             IsClipboardFormatAvailable(CF_DIB);
    case 2962:
      return IsClipboardFormatAvailable(CF_TESSO_WEBRADIO);
    default:
      return FALSE;
  }
}

RvOSAL::RvPath CClipboardManager::GetDefaultImagePath() {
  RvOSAL::RvPath path;
  CString folder;
  if (IClipboardHost* host = GetClipboardHost(); host && host->GetActiveExplorerFolder(folder)) {
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
    path.SetPath(folder);
  }
  path.SetFileName(ClipboardManagerText(kNewImageName, "New image.jpg"));
  return path;
}

void CClipboardManager::SaveClipboardBitmap(HWND owner) {
  IClipboardHost* host = GetClipboardHost();
  CString chosen;
  const CString filter =
      ClipboardManagerText(kSaveFilter, "Jpeg images (*.jpg)|*.jpg|BMP images (*.bmp)|*.bmp|All files|*.*||");
  if (!host || !host->AskSaveFileName(GetDefaultImagePath().GetFullPath(), filter, "jpg", chosen)) return;
  const SaveResult result = SaveClipboardBitmapTo(owner, chosen);
  // The positive results double as text ids for the box; kSaved (0) and kEndedSilently (-1) show
  // nothing.
  if (result > 0) InfoMessageBox(nullptr, static_cast<UINT>(result), MB_OK, -1, nullptr, nullptr);
}

CClipboardManager::SaveResult CClipboardManager::SaveClipboardBitmapTo(HWND owner, const char* path) {
  SaveResult result = kEndedSilently;
  std::vector<uint8_t> converted;
  {
    // The clipboard stays open until the export is done, because picture may point straight into
    // the locked block. The scope ends before the notification is posted.
    OpenBlock block(owner, CF_DIB);
    if (!block.Data()) return kEndedSilently;
    // The header comes from another program: its sizes are checked against
    // the block before a row is read, in 64 bits.
    lumira::gdi::PackedDib dib;
    if (!lumira::gdi::ReadPackedDib(block.Data(), block.Size(), dib)) return kUnsupportedImage;
    const BYTE* picture = block.Data();
    size_t size = block.Size();
    // Only an uncompressed 24-bit picture whose rows start right after the 40-byte header is
    // passed on as it is. Others, such as a 32-bit one, are first converted into a buffer of their
    // own.
    const bool usable =
        dib.format.BitCount() == 24 && dib.format.Compression() == BI_RGB && dib.bitsOffset == sizeof(BITMAPINFOHEADER);
    if (!usable) {
      try {
        if (!lumira::gdi::ToPackedDib24(dib, converted)) return kUnsupportedImage;
      } catch (const std::bad_alloc&) {
        return kNotEnoughMemory;
      }
      picture = converted.data();
      size = converted.size();
    }
    // The exporter's failure codes, for instance 1 for a refused extension and 2 for a failed
    // write, all become kSaveFailed.
    result = Exporter().ExportDib24(path, picture, size) == 0 ? kSaved : kSaveFailed;
  }
  if (result == kSaved) {
    if (IClipboardHost* host = GetClipboardHost()) host->PostFileChangeNotification(path);
  }
  return result;
}

/*
 * Adapts the acquisition module's raw item pointers to the interface the camera rows use. The
 * device asks the module for items one after another and hands out a new wrapper for each, which
 * the caller ends with Release. The wrappers turn null strings, negative sizes and damaged
 * previews into empty, zero or FALSE answers, so callers need not know the module's conventions.
 */
#include "acquire/devices/CAcquisitionDevice.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/base/DibTypes.h"
#include "plugins/RVWIA/IRVWIA.h"

namespace {

// Bytes of a packed bitmap of 24-bit rows (header and rows, no palette);
// 0 for any other or a damaged header.
size_t AcquisitionPreviewBytes(const BYTE* packed) {
  // Copied out rather than cast, since the bytes come as a plain BYTE pointer with no promise of
  // alignment.
  BITMAPINFOHEADER header{};
  std::memcpy(&header, packed, sizeof header);
  if (header.biSize < sizeof header || header.biBitCount != 24 || header.biWidth <= 0 || header.biHeight == 0)
    return 0;
  // Rows are padded to four bytes: a width of 5 gives 15 bytes of pixels and a stride of 16.
  const uint64_t stride = (static_cast<uint64_t>(header.biWidth) * 3 + 3) & ~uint64_t{3};
  // A negative height marks a top-down bitmap, so only its magnitude counts; widening first keeps
  // the smallest LONG from overflowing.
  const uint64_t rows = static_cast<uint64_t>(std::llabs(static_cast<long long>(header.biHeight)));
  // A device's preview is small; anything larger is a damaged header.
  constexpr uint64_t kMaxPreviewBytes = 64u << 20;
  const uint64_t bytes = header.biSize + stride * rows;
  return bytes > kMaxPreviewBytes ? 0 : static_cast<size_t>(bytes);
}

}  // namespace

CAcquisitionDeviceItem::~CAcquisitionDeviceItem() {
  if (m_item) m_item->Release();
}

// The destructor is private, so this is how a holder ends a wrapper, which must therefore come
// from new.
void CAcquisitionDeviceItem::Release() { delete this; }

int CAcquisitionDeviceItem::GetKind() { return m_item->GetKind() == RVWIA_KIND_CONTAINER ? kFolderKind : 0; }

int CAcquisitionDeviceItem::GetFormat() { return m_item->GetFormat(); }

CString CAcquisitionDeviceItem::GetName() { return CString(m_item->GetName() ? m_item->GetName() : ""); }

CString CAcquisitionDeviceItem::GetFullItemName() {
  return CString(m_item->GetFullName() ? m_item->GetFullName() : "");
}

CString CAcquisitionDeviceItem::GetExtension() {
  return CString(m_item->GetExtension() ? m_item->GetExtension() : "");
}

BOOL CAcquisitionDeviceItem::GetDimensions(int* width, int* height) {
  LONG pixels = 0, lines = 0;
  // Both outputs stay untouched on failure.
  if (!width || !height || !m_item->GetImageSize(&pixels, &lines) || pixels <= 0 || lines <= 0) return FALSE;
  *width = pixels;
  *height = lines;
  return TRUE;
}

BOOL CAcquisitionDeviceItem::GetDate(SYSTEMTIME* date) { return date && m_item->GetItemTime(date); }

ULONGLONG CAcquisitionDeviceItem::GetSize() {
  const LONG size = m_item->GetItemSize();
  return size > 0 ? static_cast<ULONGLONG>(size) : 0;
}

BOOL CAcquisitionDeviceItem::GetThumbnail(std::vector<BYTE>* packed) {
  if (!packed) return FALSE;
  const BYTE* dib = m_item->GetThumbDIB();
  const size_t size = dib ? AcquisitionPreviewBytes(dib) : 0;
  if (size == 0) return FALSE;
  // The caller gets its own copy, independent of the item's lifetime; on failure the vector keeps
  // its old content.
  packed->assign(dib, dib + size);
  return TRUE;
}

IAcquisitionDeviceItem* CAcquisitionDevice::Wrap(IRVWIAItem* item) {
  // Null passes through, so the end of the module's items reaches the caller as null.
  return item ? new CAcquisitionDeviceItem(item) : nullptr;
}

IAcquisitionDeviceItem* CAcquisitionDevice::GetFirstItem() { return m_module ? Wrap(m_module->GetFirstItem()) : nullptr; }

IAcquisitionDeviceItem* CAcquisitionDevice::GetNextItem() { return m_module ? Wrap(m_module->GetNextItem()) : nullptr; }

BOOL CAcquisitionDevice::SetCurrentItem(IAcquisitionDeviceItem* item) {
  if (!m_module) return FALSE;
  if (!item) {
    m_module->SetCurrentItem(nullptr);
    return TRUE;
  }
  // The module keeps no item of another's making.
  auto* own = dynamic_cast<CAcquisitionDeviceItem*>(item);
  if (!own) return FALSE;
  // The pointer is only lent here; the wrapper still releases it.
  m_module->SetCurrentItem(own->ModuleItem());
  return TRUE;
}

BOOL CAcquisitionDevice::TransferItem(const char* fullItemName, const char* targetPath) {
  return m_module && fullItemName && targetPath && m_module->TransferItem(fullItemName, targetPath);
}

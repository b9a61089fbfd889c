/*
 * Converts between the bytes of a stored thumbnail and packed 24-bit DIBs, steered by registry
 * settings that the constructor loads. Reading compares the leading format word with the
 * configured format, then copies a raw DIB or decodes a JPEG stream into a block from the virtual
 * Alloc, so a derived class decides which memory the caller receives. Writing puts the format word
 * at offset 0 and the payload at offset 4. The settings functions at the end build a temporary
 * object or write the registry directly, so a changed setting reaches only objects constructed
 * afterwards.
 */
#include "thumbs/thumbnail/CThumbnailCacheObjectBase.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/memory/TypedAlloc.h"
#include "files/cache/CDCacheFolder.h"
#include "files/cache/IFileRelatedCacheObject.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/registry/Registry.h"
#include "platform/registry/SettingsBatch.h"

namespace {

constexpr int kTypedAllocThumbnailCache = 7;
constexpr DWORD kThumbnailCacheObjectBaseHeaderSize = sizeof(BITMAPINFOHEADER);

// DIB rows are padded to a multiple of four bytes: a width of 5 gives 15 pixel bytes and a stride
// of 16.
DWORD ThumbnailCacheObjectBaseStride(LONG width) { return (static_cast<DWORD>(width) * 3 + 3) & ~3u; }

// Reads the DWORD `name`; writes `fallback` when it is missing.
int ReadOrWriteDefault(HKEY key, const char* name, int fallback) {
  DWORD value = 0, type = 0, size = sizeof(value);
  // A value of another type or size counts as missing too and is replaced by the default.
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
      type == REG_DWORD && size == sizeof(value))
    return static_cast<int>(value);
  const DWORD stored = static_cast<DWORD>(fallback);
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof(stored));
  return fallback;
}

}  // namespace

CThumbnailCacheObjectBase::CThumbnailCacheObjectBase() {
  // Missing defaults (a first start) are written in one go.
  platform::SettingsBatch defaults;
  HKEY key = OpenThumbnailCacheKey();
  // Without the key the member initialisers stand: enabled, JPEG, edge 48, quality 75.
  if (!key) return;
  m_enabled = ReadOrWriteDefault(key, "Enabled", 1);
  // While the cache is disabled the other settings are neither read nor written, so GetSize then
  // reports 48 whatever the registry holds.
  if (m_enabled != 0) {
    m_format = ReadOrWriteDefault(key, "Format", FormatJpeg);
    m_size = ReadOrWriteDefault(key, "Size", 48);
    m_jpgQuality = ReadOrWriteDefault(key, "JpgQuality", 75);
  }
  RegCloseKey(key);
}

void* CThumbnailCacheObjectBase::Alloc(unsigned size) {
  return TypedAlloc(static_cast<int>(size), kTypedAllocThumbnailCache);
}

void CThumbnailCacheObjectBase::Free(void* block, unsigned size) {
  TypedFree(block, static_cast<int>(size), kTypedAllocThumbnailCache);
}

// With a size of 48, pictures of 48 × 32 and 20 × 48 fit, while 32 × 32 (no side meets the edge)
// and 48 × 64 (one side too long) do not.
bool CThumbnailCacheObjectBase::FitsSize(LONG width, LONG height) const {
  return (width == m_size && height <= m_size) || (height == m_size && width <= m_size);
}

BOOL CThumbnailCacheObjectBase::ReadThumbnail(IFileRelatedCacheObjectData* data, BITMAPINFOHEADER** block,
                                              unsigned* size, BOOL anySize) {
  *block = nullptr;
  *size = 0;
  if (!data) return FALSE;
  BYTE formatBytes[4] = {};
  if (!data->ReadObject(ThumbnailObject, formatBytes, 4, 0)) return FALSE;
  // The word is stored low byte first. The top byte is widened to DWORD before the shift so that
  // it cannot run into the sign bit of an int.
  const int format = static_cast<int>(formatBytes[0] | (formatBytes[1] << 8) | (formatBytes[2] << 16) |
                                      (static_cast<DWORD>(formatBytes[3]) << 24));
  // After a change of the Format setting, thumbnails stored in the other format are no longer
  // accepted.
  if (format != m_format) return FALSE;
  const DWORD objectSize = data->GetObjectSize(ThumbnailObject);
  // An object without payload ends here, which also keeps the subtraction below from wrapping
  // around.
  if (objectSize <= 4) return FALSE;
  const DWORD count = objectSize - 4;
  if (format == FormatRaw) {
    // Outside input: only a plain 24-bit picture whose pixels fill exactly
    // the rest of the object is handed on.
    if (count < kThumbnailCacheObjectBaseHeaderSize) return FALSE;
    void* memory = Alloc(count);
    if (!memory) return FALSE;
    auto* header = static_cast<BITMAPINFOHEADER*>(memory);
    // The order matters: the header fields mean something only once the read has succeeded, and
    // the sides must be positive before they enter the size sum. The sum is done in 64 bits. A
    // picture of 48 × 32 has a stride of 144 and must fill exactly 144 * 32 + 40 = 4648 bytes.
    const bool sound = data->ReadObject(ThumbnailObject, memory, count, 4) && header->biSize == kThumbnailCacheObjectBaseHeaderSize &&
                       header->biBitCount == 24 && header->biCompression == BI_RGB && header->biWidth > 0 &&
                       header->biHeight > 0 && FitsSize(header->biWidth, header->biHeight) &&
                       static_cast<ULONGLONG>(ThumbnailCacheObjectBaseStride(header->biWidth)) * static_cast<ULONGLONG>(header->biHeight) +
                               kThumbnailCacheObjectBaseHeaderSize ==
                           count;
    if (!sound) {
      Free(memory, count);
      return FALSE;
    }
    *block = header;
    *size = count;
    return TRUE;
  }
  if (format == FormatJpeg) {
    std::vector<BYTE> jpeg;
    // The length comes from the stored object, so a failed allocation is treated as an unreadable
    // thumbnail instead of letting the exception out.
    try {
      jpeg.resize(count);
    } catch (const std::bad_alloc&) {
      return FALSE;
    }
    if (!data->ReadObject(ThumbnailObject, jpeg.data(), count, 4)) return FALSE;
    return DecodeJpeg(jpeg.data(), count, block, size, anySize);
  }
  return FALSE;
}

BOOL CThumbnailCacheObjectBase::DecodeJpeg(const BYTE* bytes, unsigned count, BITMAPINFOHEADER** block,
                                           unsigned* size, BOOL anySize) {
  *block = nullptr;
  *size = 0;
  void* memory = nullptr;
  unsigned allocated = 0;
  // The block can be sized only when the decoder knows the picture's sides, so the callback
  // allocates it and returns the address just behind the header for the pixels. A null return
  // refuses the picture.
  const bool decoded = lumira::imaging::DecodeJpegMemory(
      bytes, count, [&](int width, int height, int stride) -> uint8_t* {
        if (!anySize && !FitsSize(width, height)) return nullptr;
        const ULONGLONG total = static_cast<ULONGLONG>(stride) * static_cast<ULONGLONG>(height) + kThumbnailCacheObjectBaseHeaderSize;
        // Alloc hands the size on as a signed int, so larger totals must not reach it.
        if (total > 0x7FFFFFFF) return nullptr;
        allocated = static_cast<unsigned>(total);
        memory = Alloc(allocated);
        if (!memory) return nullptr;
        auto* header = static_cast<BITMAPINFOHEADER*>(memory);
        *header = DibHeader(width, height, 24);
        header->biSizeImage = allocated - kThumbnailCacheObjectBaseHeaderSize;
        return static_cast<uint8_t*>(memory) + kThumbnailCacheObjectBaseHeaderSize;
      });
  if (!decoded) {
    // Decoding can fail after the callback has made the block; both variables live outside the
    // callback so that it can be released here.
    if (memory) Free(memory, allocated);
    return FALSE;
  }
  *block = static_cast<BITMAPINFOHEADER*>(memory);
  *size = allocated;
  return TRUE;
}

BOOL CThumbnailCacheObjectBase::EncodeJpeg(const BITMAPINFOHEADER* dib, unsigned length, std::vector<BYTE>& jpeg) {
  jpeg.clear();
  if (!dib || length == 0 || dib->biWidth <= 0 || dib->biHeight == 0 || dib->biBitCount != 24) return FALSE;
  // A negative height marks a top-down DIB. The size check needs the absolute value, while the
  // sign goes to the encoder as the row order.
  const LONG height = dib->biHeight < 0 ? -dib->biHeight : dib->biHeight;
  if (static_cast<ULONGLONG>(ThumbnailCacheObjectBaseStride(dib->biWidth)) * static_cast<ULONGLONG>(height) + kThumbnailCacheObjectBaseHeaderSize > length)
    return FALSE;
  // The coded stream must fit the room a thumbnail gets: the DIB's own size,
  // or more for tiny pictures whose JPEG headers outweigh their pixels.
  unsigned limit = length;
  // A 10 × 10 picture has 32 * 10 + 40 = 360 bytes and may take 3600 as JPEG; a 4 × 4 one has 88
  // and gets the minimum of 2048.
  if (dib->biWidth < 19 || height < 19) limit = std::max(10 * length, 2048u);
  const auto* bits = reinterpret_cast<const uint8_t*>(dib) + kThumbnailCacheObjectBaseHeaderSize;
  if (!lumira::imaging::EncodeJpegMemory(bits, dib->biWidth, height, dib->biHeight > 0, m_jpgQuality, jpeg) ||
      jpeg.size() > limit) {
    jpeg.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL CThumbnailCacheObjectBase::WriteThumbnail(IFileRelatedCacheObjectData* data, const BITMAPINFOHEADER* dib,
                                               unsigned length) {
  if (!data || !dib) return FALSE;
  // Writes the format word at the start of the object and announces the size of the whole object,
  // word included; the payload write passes the same total.
  auto writeFormat = [&](DWORD total) {
    const BYTE format[4] = {static_cast<BYTE>(m_format), 0, 0, 0};
    return data->WriteObject(ThumbnailObject, format, 4, 0, total) != FALSE;
  };
  if (m_format == FormatRaw) {
    return writeFormat(length + 4) && data->WriteObject(ThumbnailObject, dib, length, 4, length + 4);
  }
  if (m_format == FormatJpeg) {
    std::vector<BYTE> jpeg;
    // Encoding comes before the first write, so a picture that cannot be encoded leaves the stored
    // object as it was.
    if (!EncodeJpeg(dib, length, jpeg)) return FALSE;
    const DWORD count = static_cast<DWORD>(jpeg.size());
    return writeFormat(count + 4) && data->WriteObject(ThumbnailObject, jpeg.data(), count, 4, count + 4);
  }
  return FALSE;
}

BOOL IsRVC2ThumbnailCacheEnabled() { return CThumbnailCacheObjectBase().IsEnabled() != 0; }

int GetRVC2ThumbnailSize() { return CThumbnailCacheObjectBase().GetSize(); }

BOOL SetRVC2ThumbnailSize(int size) {
  HKEY key = OpenThumbnailCacheKey();
  if (!key) return FALSE;
  const DWORD value = static_cast<DWORD>(size);
  const LONG result = RegSetValueExA(key, "Size", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

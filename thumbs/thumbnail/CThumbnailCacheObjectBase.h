#pragma once
// Thumbnails in a folder's per-file cache (object type 1): a 4-byte format
// word, then a packed 24-bit DIB (format 1) or a JPEG stream (format 2).
// The settings say whether such thumbnails are used at all, which format is
// written and accepted, the edge of the thumbnails accepted and the JPEG
// quality; they are read anew for every object.

#include <vector>

#include "platform/base/DibTypes.h"
#include "platform/base/WinTypes.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

class IFileRelatedCacheObjectData;

class CThumbnailCacheObjectBase {
 public:
  enum : LONG { ThumbnailObject = 1, StampObject = 2, SourcePathObject = 5 };
  enum : int { FormatRaw = 1, FormatJpeg = 2 };

  CThumbnailCacheObjectBase();
  virtual ~CThumbnailCacheObjectBase() = default;

  // The memory of the blocks that reads hand out.
  virtual void* Alloc(unsigned size);
  virtual void Free(void* block, unsigned size);

  // A block of `*size` bytes from Alloc, a 40-byte header and bottom-up BGR
  // rows; null and 0 on failure. A stored thumbnail fits when one side
  // equals the Size setting and the other is no longer; `anySize` lifts that
  // for JPEG thumbnails.
  BOOL ReadThumbnail(IFileRelatedCacheObjectData* data, BITMAPINFOHEADER** block, unsigned* size, BOOL anySize);
  // `length` is the DIB's biSizeImage + 40.
  BOOL WriteThumbnail(IFileRelatedCacheObjectData* data, const BITMAPINFOHEADER* dib, unsigned length);

  BOOL DecodeJpeg(const BYTE* bytes, unsigned count, BITMAPINFOHEADER** block, unsigned* size, BOOL anySize);
  BOOL EncodeJpeg(const BITMAPINFOHEADER* dib, unsigned length, std::vector<BYTE>& jpeg);

  int IsEnabled() const { return m_enabled; }
  int GetFormat() const { return m_format; }
  int GetSize() const { return m_size; }
  int GetJpgQuality() const { return m_jpgQuality; }

 private:
  bool FitsSize(LONG width, LONG height) const;

  int m_enabled = 1;
  int m_format = FormatJpeg;
  int m_size = 48;
  int m_jpgQuality = 75;
};

// Variant whose blocks come from the counted thumbnail memory, so that a
// read block can be handed to a thumbnail.
template <typename Base>
class WithThumbnailMemory : public Base {
 public:
  using Base::Base;
  void* Alloc(unsigned size) override { return ThumbnailAlloc(size); }
  void Free(void* block, unsigned size) override { ThumbnailFree(block, size); }
};

class CTessoThumbnailCacheObjectBase final : public WithThumbnailMemory<CThumbnailCacheObjectBase> {};

// The settings functions of the folder caches' thumbnails.
BOOL IsRVC2ThumbnailCacheEnabled();
int GetRVC2ThumbnailSize();
// FALSE when the setting cannot be written.
BOOL SetRVC2ThumbnailSize(int size);

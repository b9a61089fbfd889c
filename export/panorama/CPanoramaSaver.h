#pragma once
// Receives the stitched panorama row by row from the panorama library and
// writes it as a picture file: JPEG with the export quality, or PNG or BMP
// when the destination's name asks for them.

#include <cstddef>
#include <cstdint>

#include "platform/base/DibTypes.h"
#include "platform/base/WinTypes.h"

class IPanoramaPicture {
 public:
  virtual ~IPanoramaPicture() = default;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual bool Init(int width, int height) = 0;
  // The buffer for `row` (4 bytes a pixel); null without a picture.
  virtual uint8_t* GetRowBuffer(int row) = 0;
  virtual bool Save(const char* path, bool replaceExisting) = 0;
};

class CPanoramaSaver : public IPanoramaPicture {
 public:
  static constexpr int kAllocType = 40;
  // The library hands out at most this many pixels a side.
  static constexpr int kMaxSide = 65535;

  CPanoramaSaver() = default;
  ~CPanoramaSaver() override;
  CPanoramaSaver(const CPanoramaSaver&) = delete;
  CPanoramaSaver& operator=(const CPanoramaSaver&) = delete;

  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override;
  bool Init(int width, int height) override;
  uint8_t* GetRowBuffer(int row) override;
  // Written under a temporary name and renamed into place; an existing
  // file is replaced only with `replaceExisting`.
  bool Save(const char* path, bool replaceExisting) override;

  // The packed 24-bit bottom-up picture (header, then the rows), with every
  // row that arrived.
  const BITMAPINFOHEADER* GetPicture();
  void SetJpegQuality(int quality) { m_quality = quality; }
  // The date a JPEG result carries as its Exif shooting date.
  void SetShootingDate(const SYSTEMTIME& date) {
    m_date = date;
    m_hasDate = true;
  }

  static void* Alloc(size_t size);
  static void Free(void* block, size_t size);

 private:
  void StoreRow(int row);
  void StorePending();
  int Stride() const;

  ULONG m_refs = 0;
  uint8_t* m_picture = nullptr;
  size_t m_pictureSize = 0;
  uint8_t* m_row = nullptr;
  size_t m_rowSize = 0;
  int m_pending = -1;
  int m_width = 0;
  int m_height = 0;
  int m_quality = 90;
  SYSTEMTIME m_date{};
  bool m_hasDate = false;
};

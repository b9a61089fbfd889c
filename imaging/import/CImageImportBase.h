#pragma once
// The reads every importer shares, built on its GetImageInfo and
// ReadPixels: a check, a read into the caller's DIB, and reads into new
// memory (one block, or header and pixels apart) taken from Alloc, which a
// derived importer may replace so that a thumbnail can adopt the block.

#include "imaging/import/IImageImportInterface.h"

class CImageImportBase : public IImageImportInterface {
 public:
  CImageImportBase() = default;
  // Buffers handed out belong to the caller: they are not freed here.
  ~CImageImportBase() override = default;
  CImageImportBase(const CImageImportBase&) = delete;
  CImageImportBase& operator=(const CImageImportBase&) = delete;

  int Check() override;
  int ReadInto(BITMAPINFOHEADER* dib, unsigned size, const IMAGE_READ_OPTIONS* options) override;
  int ReadSplit(BITMAPINFOHEADER** header, BYTE** pixels, unsigned* size, const IMAGE_READ_OPTIONS* options) override;
  int ReadNew(BITMAPINFOHEADER** dib, unsigned* size, const IMAGE_READ_OPTIONS* options) override;

  // Zeroed memory, null when there is none. Free is given the size Alloc
  // was asked for, which counted allocators need.
  virtual void* Alloc(unsigned size);
  virtual void Free(void* memory, unsigned size);
  // Frees what the last ReadNew or ReadSplit handed out.
  virtual void FreeBuffers();
  virtual void DefaultOptions(IMAGE_READ_OPTIONS* options);

 private:
  // The picture's 24-bit pixel bytes, or 0 when the size is refused.
  static unsigned PixelBytes(const IMAGE_IMPORT_INFO& info);
  static void PrepareHeader(BITMAPINFOHEADER* header, const IMAGE_IMPORT_INFO& info);
  // The caller's options or the defaults, then the picture's information;
  // every read starts here.
  int PrepareRead(const IMAGE_READ_OPTIONS* options, IMAGE_READ_OPTIONS* opts, IMAGE_IMPORT_INFO* info);

  BITMAPINFOHEADER* m_header = nullptr;
  unsigned m_headerSize = 0;
  BYTE* m_pixels = nullptr;
  unsigned m_pixelSize = 0;
  bool m_oneBlock = false;
};

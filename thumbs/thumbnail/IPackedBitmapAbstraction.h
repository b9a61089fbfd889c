#pragma once
// A bitmap held as one packed block: the 40-byte header, then the bottom-up
// 24-bit rows.

#include "thumbs/thumbnail/IBitmapAbstraction.h"

struct BITMAPINFOHEADER;

class IPackedBitmapAbstraction : public IBitmapAbstraction {
 public:
  virtual BITMAPINFOHEADER* GetHeader() = 0;
  virtual const BITMAPINFOHEADER* GetHeader() const = 0;
  virtual DWORD GetBlockSize() const = 0;
  // Stride × height; 0 without a block.
  virtual DWORD GetImageSize() const = 0;
  // Makes a zeroed block for the size; 0 when refused.
  virtual int AllocateDib(int width, int height) = 0;
  virtual void FreeDib() = 0;
};

#pragma once
// Where a control is visible: one bit per pixel, rows padded to a multiple
// of 16 bits, bit 7 of a byte first. Built from a picture's alpha channel
// or from a colour key; answers hit tests.

#include <vector>

#include "platform/base/WinTypes.h"

class CBitmap;
class CRV_DIB;

class CVisibilityMask {
 public:
  CVisibilityMask() = default;
  virtual ~CVisibilityMask();
  CVisibilityMask(const CVisibilityMask&) = delete;
  CVisibilityMask& operator=(const CVisibilityMask&) = delete;

  // False outside the covered area (negative coordinates included).
  bool Contains(int x, int y) const;
  // Visible where the bitmap's fourth byte is not 0.
  bool BuildFromAlpha(HBITMAP bitmap);
  // Visible where the colour lies closer than 32 to the colour at `point`.
  bool BuildFromColorKey(const CRV_DIB& dib, POINT point);
  // Makes the monochrome bitmap once; false when one exists already.
  bool CreateMaskBitmap();
  // Rescales a mask that has its bitmap to the new size.
  void Scale(int width, int height);
  void Clear();

  unsigned int GetStride() const { return m_stride; }
  int GetRows() const { return m_rows; }
  unsigned int GetWidth() const { return m_width; }
  unsigned int GetHeight() const { return m_height; }
  CBitmap* GetMaskBitmap() const { return m_bitmap; }

 private:
  static unsigned int StrideFor(unsigned int width) { return (width + 15) / 16 * 16; }
  bool Reset(unsigned int width, unsigned int height);
  void SetBit(unsigned int x, unsigned int y) { m_bits[(y * m_stride + x) / 8] |= static_cast<BYTE>(0x80 >> (x % 8)); }

  unsigned int m_stride = 0;
  int m_rows = 0;
  unsigned int m_width = 0;
  unsigned int m_height = 0;
  std::vector<BYTE> m_bits;
  CBitmap* m_bitmap = nullptr;
};

#pragma once
// A picture drawn into a new screen-compatible GDI bitmap of a given size,
// scaled with its aspect ratio kept so that it covers the bitmap.

#include "gfx/dib/IRV_DIBWriter.h"
#include "platform/base/WinTypes.h"

namespace rvlibs::graphics {

class CRV_DIBWriterToBitmap : public IRV_DIBWriter {
 public:
  // `bitmap` receives the new bitmap; what it held before is deleted.
  CRV_DIBWriterToBitmap(HBITMAP& bitmap, int width, int height, COLORREF background)
      : m_bitmap(bitmap), m_width(width), m_height(height), m_background(background) {}
  bool Write(const DIBData& data) override;

 private:
  HBITMAP& m_bitmap;
  int m_width;
  int m_height;
  COLORREF m_background;
};

}  // namespace rvlibs::graphics

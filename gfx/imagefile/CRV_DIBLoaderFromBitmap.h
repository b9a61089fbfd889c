#pragma once
// The pixels of a GDI bitmap, in the bitmap's own format.

#include "gfx/dib/IRV_DIBLoader.h"
#include "platform/base/WinTypes.h"

namespace rvlibs::graphics {

class CRV_DIBLoaderFromBitmap : public IRV_DIBLoader {
 public:
  explicit CRV_DIBLoaderFromBitmap(HBITMAP bitmap) : m_bitmap(bitmap) {}
  bool Load(DIBData& data) override;

 private:
  HBITMAP m_bitmap;
};

}  // namespace rvlibs::graphics

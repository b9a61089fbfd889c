#pragma once
// The picture type other subsystems instantiate; adds loading by extension.

#include "gfx/dib/CRV_DIBBase.h"

class CRV_DIB : public CRV_DIBBase {
 public:
  DECLARE_SERIAL(CRV_DIB)

  CRV_DIB() = default;
  CRV_DIB(const CRV_DIB& source) : CRV_DIBBase(source) {}

  // ".jpg"/".jpeg" JPEG, ".bmp" BMP, ".png" PNG (premultiplied); any other
  // extension loads nothing. The name becomes the path and the placement
  // the picture now held, whatever the outcome.
  bool LoadFromFile(const char* path);
};

#pragma once
// A PNG file. Pixel format code 6 gives 32-bit premultiplied pixels and the
// premultiplied flag, 2 gives 32-bit pixels without alpha, anything else
// 24-bit pixels.

#include <string>

#include "gfx/dib/IRV_DIBLoader.h"

namespace rvlibs::graphics {

class CRV_DIBLoaderFromGDIPlus : public IRV_DIBLoader {
 public:
  CRV_DIBLoaderFromGDIPlus(const char* path, int pixelFormat) : m_path(path ? path : ""), m_format(pixelFormat) {}
  bool Load(DIBData& data) override;

 private:
  std::string m_path;
  int m_format;
};

}  // namespace rvlibs::graphics

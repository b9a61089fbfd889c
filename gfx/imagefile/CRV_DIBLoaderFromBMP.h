#pragma once
// A BMP file (info or core header, uncompressed or bit-field pixels).

#include <string>

#include "gfx/dib/IRV_DIBLoader.h"

namespace rvlibs::graphics {

class CRV_DIBLoaderFromBMP : public IRV_DIBLoader {
 public:
  explicit CRV_DIBLoaderFromBMP(const char* path) : m_path(path ? path : "") {}
  bool Load(DIBData& data) override;

 private:
  std::string m_path;
};

}  // namespace rvlibs::graphics

#pragma once
// A BMP image read from a byte stream; reads both the standard layout and
// the one earlier stream writers produced.

#include "gfx/dib/IRV_DIBLoader.h"

class IRVInputStream;

namespace rvlibs::graphics {

class CRV_DIBLoaderFromStream : public IRV_DIBLoader {
 public:
  explicit CRV_DIBLoaderFromStream(IRVInputStream& stream) : m_stream(stream) {}
  bool Load(DIBData& data) override;

 private:
  IRVInputStream& m_stream;
};

}  // namespace rvlibs::graphics

#pragma once
// A picture written to a byte stream as a standard BMP image: file header,
// 40-byte info header, colour table, pixels at offset 54 + 4 × colours.

#include "gfx/dib/IRV_DIBWriter.h"

class IRVOutputStream;

namespace rvlibs::graphics {

class CRV_DIBWriterToStream : public IRV_DIBWriter {
 public:
  explicit CRV_DIBWriterToStream(IRVOutputStream& stream) : m_stream(stream) {}
  bool Write(const DIBData& data) override;

 private:
  IRVOutputStream& m_stream;
};

}  // namespace rvlibs::graphics

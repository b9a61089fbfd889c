#pragma once
// A 24-bit picture saved as a JPEG file; quality 0…1 (clamped).

#include <string>

#include "gfx/dib/IRV_DIBWriter.h"

class CRV_DIBWriterToJPG : public IRV_DIBWriter {
 public:
  CRV_DIBWriterToJPG(const char* path, float quality) : m_path(path ? path : ""), m_quality(quality) {}
  bool Write(const DIBData& data) override;

 private:
  std::string m_path;
  float m_quality;
};

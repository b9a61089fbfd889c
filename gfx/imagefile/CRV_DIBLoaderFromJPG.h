#pragma once
// A JPEG file, grey or colour, as a 24-bit bottom-up picture.

#include <string>

#include "gfx/dib/IRV_DIBLoader.h"

class CRV_DIBLoaderFromJPG : public IRV_DIBLoader {
 public:
  explicit CRV_DIBLoaderFromJPG(const char* path) : m_path(path ? path : "") {}
  bool Load(DIBData& data) override;

 private:
  std::string m_path;
};

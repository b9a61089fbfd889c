#pragma once
// The base of the fractal visualisers: a picture (the renderer's text, or
// its own default) is drawn into the frame as bright as the music is loud,
// over its own last output turned and shrunk about the centre, so the
// picture repeats inwards like a fractal. Options: byte 0 the mix ratio
// (0..255, the share of the new picture), byte 1 the turn per frame in
// hundredths of a radian (-127..127).

#include <cstdint>
#include <string>
#include <vector>

#include "effects/visualiser/CVisRenderer.h"

class CFractalizer : public CVisRenderer {
 public:
  explicit CFractalizer(const char* defaultPicture);
  void Render(BYTE* bits, int byteCount, int width, int height, int reserved, CVidParam* analysis) override;

 private:
  bool LoadPicture();

  std::string m_defaultPicture;
  std::string m_loadedPath;
  std::vector<BYTE> m_picture;
  int m_pictureWidth = 0, m_pictureHeight = 0;
  std::vector<BYTE> m_last;
  int m_lastWidth = 0, m_lastHeight = 0;
  float m_angle = 0;
};

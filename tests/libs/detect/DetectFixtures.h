#pragma once
// What the detector tests share: a host bitmap over bottom-up B, G, R
// rows, the hand-written three-stage cascade and the synthetic face it
// finds.

#include <cstdint>
#include <string>
#include <vector>

#include "libs/lentix/IGXRBitmap.h"

namespace detect_test {

// The host's bitmap: rows padded to 4 bytes, the first row in memory the
// bottom row of the picture.
class HostBitmap : public IGXRBitmap {
 public:
  HostBitmap(int width, int height) : m_width(width), m_height(height), m_stride((width * 3 + 3) & ~3) {
    m_bits.assign(static_cast<std::size_t>(m_stride) * height, 0);
  }
  int AddRef() override { return ++m_refs; }
  int Release() override { return --m_refs; }
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override {
    bits = m_bits.data();
    height = m_height;
    width = m_width;
    stride = m_stride;
    return GXR_Ok;
  }

  int width() const { return m_width; }
  int height() const { return m_height; }
  int stride() const { return m_stride; }
  std::vector<uint8_t>& bits() { return m_bits; }
  // (x, y) with y counted from the picture's top row.
  void SetPixel(int x, int yFromTop, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = &m_bits[static_cast<std::size_t>(m_height - 1 - yFromTop) * m_stride + 3 * x];
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
  void Fill(uint8_t grey) {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) SetPixel(x, y, grey, grey, grey);
  }

 private:
  int m_width;
  int m_height;
  int m_stride;
  int m_refs = 1;
  std::vector<uint8_t> m_bits;
};

// A 24 x 24 cascade of three stages over a face of horizontal bands: dark
// eyes below a bright forehead and above bright cheeks, a dark mouth, and
// eyes that stop short of the face's sides. Rectangles are counted from
// the window's top.
inline std::string ThreeStageCascade() {
  return "24 24 3 4 9\n"
         "1 0\n"
         "2\n4 7 16 4 1\n4 12 16 4 -1\n-0.25 1 -1\n"
         "1 0\n"
         "2\n4 7 16 4 1\n4 2 16 4 -1\n-0.25 1 -1\n"
         "2 1\n"
         "2\n7 18 10 3 1\n7 13 10 3 -1\n-0.1 1 -1\n"
         "3\n4 7 16 4 1\n0 7 4 4 -2\n20 7 4 4 -2\n-0.15 1 -1\n";
}

// The face of ThreeStageCascade drawn at (left, top) with the given side on
// a background of 120.
inline void DrawBandFace(HostBitmap& bitmap, int left, int top, int side) {
  bitmap.Fill(120);
  auto band = [&](double x0, double y0, double w, double h, uint8_t v) {
    const double u = side / 24.0;
    for (int y = static_cast<int>(top + y0 * u); y < static_cast<int>(top + (y0 + h) * u); ++y)
      for (int x = static_cast<int>(left + x0 * u); x < static_cast<int>(left + (x0 + w) * u); ++x)
        bitmap.SetPixel(x, y, v, v, v);
  };
  band(0, 0, 24, 24, 150);
  band(4, 2, 16, 4, 190);
  band(4, 7, 16, 4, 60);
  band(4, 12, 16, 5, 210);
  band(7, 18, 10, 3, 50);
}

}  // namespace detect_test

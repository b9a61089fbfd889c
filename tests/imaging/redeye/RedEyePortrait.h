#pragma once
// A synthetic portrait for the red-eye search: a skin-coloured face on a
// grey ground with two pure-red discs where the eyes are, and a face finder
// that reports the skin-coloured area, as a detector would the face.

#include <algorithm>
#include <vector>

#include "imaging/dib/DibUtility.h"
#include "imaging/redeye/IRedEyeFaceFinder.h"

namespace redeye_test {

struct Portrait {
  int width = 640, height = 480;
  RECT face{120, 60, 520, 360};  // rows from the top
  int eyeRadius = 12;
  bool redEyes = true;

  POINT Eye(int i) const {
    const LONG w = face.right - face.left, h = face.bottom - face.top;
    return {face.left + w * (i == 0 ? 3 : 7) / 10, face.top + h * 35 / 100};
  }

  // A packed bottom-up 24-bit DIB.
  std::vector<BYTE> Dib() const {
    const int stride = (3 * width + 3) & ~3;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + size_t(stride) * height);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    InitDibHeader(header, width, height, 24);
    BYTE* bits = PackedDibBits(header);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        BYTE* p = bits + size_t(height - 1 - y) * stride + 3 * size_t(x);
        p[0] = p[1] = p[2] = 128;
        if (x >= face.left && x < face.right && y >= face.top && y < face.bottom) p[0] = 150, p[1] = 180, p[2] = 220;
        for (int i = 0; i < 2 && redEyes; ++i) {
          const POINT e = Eye(i);
          if ((x - e.x) * (x - e.x) + (y - e.y) * (y - e.y) <= eyeRadius * eyeRadius) p[0] = 0, p[1] = 0, p[2] = 255;
        }
      }
    return dib;
  }
};

// The bounding box of the skin-coloured pixels, in memory rows.
class SkinFinder : public IRedEyeFaceFinder {
 public:
  bool FindFaces(const BYTE* bits, int width, int height, int stride, std::vector<RECT>& faces) override {
    ++calls;
    faces.clear();
    RECT box{width, height, -1, -1};
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        const BYTE* p = bits + size_t(r) * stride + 3 * size_t(c);
        if (p[2] < 200 || p[1] < 160 || p[1] > 200 || p[0] < 130 || p[0] > 170) continue;
        box.left = std::min<LONG>(box.left, c), box.right = std::max<LONG>(box.right, c + 1);
        box.top = std::min<LONG>(box.top, r), box.bottom = std::max<LONG>(box.bottom, r + 1);
      }
    if (box.right > box.left) faces.push_back(box);
    return true;
  }
  int calls = 0;
};

inline bool Around(const RECT& eye, POINT centre, int radius) {
  const int slack = radius + 4;
  return eye.left <= centre.x && eye.right > centre.x && eye.top <= centre.y && eye.bottom > centre.y &&
         eye.left >= centre.x - slack && eye.right <= centre.x + slack && eye.top >= centre.y - slack &&
         eye.bottom <= centre.y + slack;
}

}  // namespace redeye_test

/*
 * Fills an RGB buffer with three repeating ramps plus seeded grain, and writes such a buffer out
 * as a PPM.
 */
#include "bench/support/GrainPicture.h"

#include <cstdio>
#include <random>

namespace lumira::bench {

// The steps must not be zero. One grain value shifts all three channels of a pixel, and sums wrap
// at 256: x 600, xStep 2 and grain 7 make 307, stored as 51.
std::vector<unsigned char> GrainPictureRgb(int width, int height, const GrainRamps& ramps) {
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  std::mt19937 random(ramps.seed);
  unsigned char* p = rgb.data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, p += 3) {
      const int grain = static_cast<int>(random() & ramps.grainMask);
      p[0] = static_cast<unsigned char>((x / ramps.xStep + grain) & 0xFF);
      p[1] = static_cast<unsigned char>((y / ramps.yStep + grain) & 0xFF);
      p[2] = static_cast<unsigned char>(((x + y) / ramps.diagonalStep + grain) & 0xFF);
    }
  return rgb;
}

bool WritePpm(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  // fclose comes first so that the file is closed even after a short write; its result counts
  // because buffered bytes may fail only then.
  return std::fclose(file) == 0 && written;
}

}  // namespace lumira::bench

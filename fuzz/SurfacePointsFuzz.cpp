// Feeds arbitrary text to the reader of the skin's point lists (window
// outlines) and checks that its bounds hold: never more points than the
// limit, nor more than the text has numbers for, and every coordinate
// within the bound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/skin/SurfaceIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t limit = size % 7 + 1;
  const auto points = ParseSurfacePoints(text.c_str(), limit);
  if (points.size() > limit || points.size() > size / 2 + 1) std::abort();
  for (const POINT& p : points)
    if (p.x < -100000 || p.x > 100000 || p.y < -100000 || p.y > 100000) std::abort();
  return 0;
}

// Values of skin files and bitmap-font descriptions from any skin a user
// installs: every reader takes any text, never reads past it, and never
// crashes or hangs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "skin/render/CRVTexFontDescription.h"
#include "skin/render/SkinValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the field and the separator's length; the rest is
  // the value, cut at its first NUL as skin text is.
  const uint8_t control = size ? data[0] : 0;
  const std::string raw(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
  const std::string text = raw.substr(0, raw.find('\0'));

  int quad[4];
  ParseIntQuad(text.c_str(), quad);
  COLORREF colour = 0;
  ParseColor(text.c_str(), &colour);

  std::vector<RegionPoint> points;
  if (ParseRegionPoints(text.c_str(), points) > 0) {
    POINT* polygon = nullptr;
    RegionPointsToPolygon(&polygon, points, RECT{-5, -5, 2147483647, 2147483647});
    delete[] polygon;
  }

  const std::string separator = text.substr(0, 1 + (control >> 6));
  std::string field;
  GetNthField(text.c_str(), field, separator.c_str(), (control & 0x3F) + 1);
  int number = 0;
  GetNthFieldInt(text.c_str(), &number, separator.c_str(), (control & 0x3F) + 1);

  CRVTexFontDescription description;
  description.Parse(raw);
  RoundToNearest(static_cast<double>(quad[0]) * quad[1] / 3.0);
  return 0;
}

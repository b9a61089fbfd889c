#include "programs/packshow/PackshowIcon.h"

#include <cmath>

#include "programs/player/PlayerSystem.h"

namespace {

// The parcel's colour at a point of the unit square, or 0 outside it: a
// brown box with a gold band, over the lower left corner.
uint32_t ParcelAt(double x, double y) {
  if (x < 0.04 || x > 0.52 || y < 0.5 || y > 0.98) return 0;
  if (x < 0.07 || x > 0.49 || y < 0.53 || y > 0.95) return 0xFF4A2E12;
  if (std::abs(x - 0.28) < 0.05 || std::abs(y - 0.74) < 0.05) return 0xFFF2C230;
  return 0xFFA86A32;
}

}  // namespace

std::vector<uint32_t> PackshowIconPicture(int size) {
  std::vector<uint32_t> picture = OwnIconPicture(kOwnProgramIcon, size);
  if (picture.empty()) return picture;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (const uint32_t parcel = ParcelAt((x + 0.5) / size, (y + 0.5) / size))
        picture[static_cast<size_t>(y) * size + x] = parcel;
  return picture;
}

HICON PackshowIcon() {
  static const HICON icon = [] {
    constexpr int kSize = 32;
    const std::vector<uint32_t> picture = PackshowIconPicture(kSize);
    return picture.empty() ? nullptr : MakeIconFromPicture(picture, kSize, TRUE, kSize / 2, kSize / 2);
  }();
  return icon;
}

// The player's own icon and cursor. They are drawn here rather than read
// from files, so that a packaged program (a copy of the player carrying its
// presentation) shows them without anything beside it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "programs/player/PlayerSystem.h"

namespace {

// The error dialog's "application icon" is the program's picture again.
constexpr UINT kProgramIcon = kOwnProgramIcon, kApplicationIcon = kOwnApplicationIcon, kHandCursor = kOwnHandCursor;

// The hand over clickable elements: '#' black, 'o' white, blank clear. It
// points with the tip of its finger.
constexpr std::array<const char*, 21> kHand = {
    "     ##          ",
    "    #oo#         ",
    "    #oo#         ",
    "    #oo#         ",
    "    #oo#         ",
    "    #oo###       ",
    "    #oo#oo###    ",
    "    #oo#oo#oo##  ",
    "    #oo#oo#oo#o# ",
    " ## #oo#oo#oo#oo#",
    "#oo##oooooooo#oo#",
    "#ooo#ooooooooooo#",
    " #oooooooooooooo#",
    "  #ooooooooooooo#",
    "  #oooooooooooo# ",
    "   #ooooooooooo# ",
    "   #oooooooooo#  ",
    "    #ooooooooo#  ",
    "    #ooooooooo#  ",
    "    #ooooooooo#  ",
    "    ###########  ",
};
constexpr DWORD kHandHotX = 5;
constexpr DWORD kHandHotY = 0;

struct OwnPicturesColour {
  double r, g, b, a;
};

bool InRoundedBox(double x, double y, double left, double top, double right, double bottom, double radius) {
  if (x < left || x > right || y < top || y > bottom) return false;
  const double cx = x < left + radius ? left + radius : (x > right - radius ? right - radius : x);
  const double cy = y < top + radius ? top + radius : (y > bottom - radius ? bottom - radius : y);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Right of the edge a→b, for a triangle given clockwise.
double Side(double x, double y, double ax, double ay, double bx, double by) {
  return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
}

// The icon at one point of the unit square: a framed screen with a sky, a
// hill and a play mark.
OwnPicturesColour IconAt(double x, double y) {
  const OwnPicturesColour frame{0x22, 0x39, 0x97, 1};
  const OwnPicturesColour play{0xF2, 0x8C, 0x28, 1};
  const OwnPicturesColour outline{0xFF, 0xFF, 0xFF, 1};
  const double tx[3] = {0.46, 0.88, 0.46}, ty[3] = {0.38, 0.62, 0.86};
  double inside = 1e9;
  for (int i = 0; i < 3; ++i) inside = std::min(inside, Side(x, y, tx[i], ty[i], tx[(i + 1) % 3], ty[(i + 1) % 3]));
  if (inside >= 0.012) return play;
  if (inside >= -0.012) return outline;
  if (InRoundedBox(x, y, 0.16, 0.2, 0.84, 0.7, 0.04)) {
    const double hill = (x - 0.3) * (x - 0.3) + (y - 0.95) * (y - 0.95);
    if (hill < 0.4 * 0.4) return OwnPicturesColour{0x3C, 0x9A, 0x48, 1};
    const double t = (y - 0.2) / 0.5;
    return OwnPicturesColour{0x8E + 0x60 * t, 0xC8 + 0x30 * t, 0xF5, 1};
  }
  if (InRoundedBox(x, y, 0.04, 0.08, 0.96, 0.82, 0.14)) return frame;
  if (InRoundedBox(x, y, 0.36, 0.8, 0.64, 0.94, 0.03)) return frame;
  return OwnPicturesColour{0, 0, 0, 0};
}

}  // namespace

HICON MakeIconFromPicture(const std::vector<uint32_t>& picture, int size, BOOL isIcon, DWORD hotX, DWORD hotY) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  HICON made = nullptr;
  if (colour != nullptr && mask != nullptr && bits != nullptr) {
    std::copy(picture.begin(), picture.end(), static_cast<uint32_t*>(bits));
    ICONINFO iconInfo{isIcon, hotX, hotY, mask, colour};
    made = CreateIconIndirect(&iconInfo);
  }
  if (colour != nullptr) DeleteObject(colour);
  if (mask != nullptr) DeleteObject(mask);
  return made;
}

std::vector<uint32_t> OwnIconPicture(UINT groupId, int size) {
  if ((groupId != kProgramIcon && groupId != kApplicationIcon) || size < 16 || size > 512) return {};
  std::vector<uint32_t> picture(static_cast<size_t>(size) * static_cast<size_t>(size));
  constexpr int kSamples = 4;  // per axis, for smooth edges
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const OwnPicturesColour c = IconAt((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      }
      if (a <= 0) continue;
      const auto channel = [a](double v) { return static_cast<uint32_t>(std::lround(std::min(255.0, v / a))); };
      const auto alpha = static_cast<uint32_t>(std::lround(a * 255.0 / (kSamples * kSamples)));
      picture[static_cast<size_t>(py) * size + px] = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  }
  return picture;
}

HICON LoadOwnIcon(HINSTANCE, UINT groupId) {
  constexpr int kSize = 32;
  const std::vector<uint32_t> picture = OwnIconPicture(groupId, kSize);
  return picture.empty() ? nullptr : MakeIconFromPicture(picture, kSize, TRUE, kSize / 2, kSize / 2);
}

HCURSOR LoadOwnCursor(HINSTANCE, UINT groupId) {
  if (groupId != kHandCursor) return nullptr;
  constexpr int kSize = 32;
  std::vector<uint32_t> picture(kSize * kSize, 0);
  for (size_t y = 0; y < kHand.size(); ++y)
    for (int x = 0; kHand[y][x] != '\0' && x < kSize; ++x)
      if (kHand[y][x] != ' ') picture[y * kSize + x] = kHand[y][x] == '#' ? 0xFF000000u : 0xFFFFFFFFu;
  return MakeIconFromPicture(picture, kSize, FALSE, kHandHotX, kHandHotY);
}

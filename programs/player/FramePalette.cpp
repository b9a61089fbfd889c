/*
 * Reduces the colours of a picture to at most 256 palette entries. MedianCutPalette counts the
 * pixels in a histogram, starts with one box around the occupied cells, keeps halving the box with
 * the most distinct colours and averages each box into an entry. BuildPagePalette feeds it the
 * page, rendered into a temporary surface that stands in for the player's own, and stores the
 * colours with the real frame.
 */
#include "programs/player/FramePalette.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/RasterEngine.h"

namespace {

constexpr int kMaxBoxes = 256;
// Counts stop here instead of wrapping around in a WORD; a colour covering more pixels weighs no
// more than this in Mean.
constexpr WORD kCountCap = 32767;

// Bounds are inclusive. A score of 0 means the box is a single cell and cannot be split; occupied
// counts distinct cells, not pixels.
struct Box {
  int r0, r1, g0, g1, b0, b1;
  DWORD score = 0;
  DWORD occupied = 0;
};

// Red and blue run from 0 to 31, green from 0 to 63, so the largest index is 65535. Cell (1, 2, 3)
// is 2048 + 64 + 3 = 2115.
size_t Cell(int r, int g, int b) { return static_cast<size_t>(r << 11 | g << 5 | b); }

class Histogram {
 public:
  explicit Histogram(const FrameSurface* surface) : counts_(65536, 0) {
    for (LONG y = 0; y < surface->frameRect.height; ++y) {
      for (LONG x = 0; x < surface->frameRect.width; ++x) {
        const DWORD c = ReadPixel(surface, x, y);
        // The top 5, 6 and 5 bits of red, green and blue: 0xFF8040 goes to cell (31, 32, 8).
        WORD& count = counts_[Cell((c >> 19) & 0x1F, (c >> 10) & 0x3F, (c >> 3) & 0x1F)];
        if (count < kCountCap) ++count;
      }
    }
  }
  WORD At(int r, int g, int b) const { return counts_[Cell(r, g, b)]; }

  // Whether any cell of the box with one axis fixed at `at` is occupied.
  bool PlaneOccupied(const Box& box, int axis, int at) const {
    for (int r = axis == 0 ? at : box.r0; r <= (axis == 0 ? at : box.r1); ++r)
      for (int g = axis == 1 ? at : box.g0; g <= (axis == 1 ? at : box.g1); ++g)
        for (int b = axis == 2 ? at : box.b0; b <= (axis == 2 ? at : box.b1); ++b)
          if (At(r, g, b) != 0) return true;
    return false;
  }

  // Pulls each side in until it touches an occupied cell, then refreshes score and occupied. An
  // empty box ends as one cell with both at 0.
  void Shrink(Box& box) const {
    while (box.r0 < box.r1 && !PlaneOccupied(box, 0, box.r0)) ++box.r0;
    while (box.g0 < box.g1 && !PlaneOccupied(box, 1, box.g0)) ++box.g0;
    while (box.b0 < box.b1 && !PlaneOccupied(box, 2, box.b0)) ++box.b0;
    while (box.r1 > box.r0 && !PlaneOccupied(box, 0, box.r1)) --box.r1;
    while (box.g1 > box.g0 && !PlaneOccupied(box, 1, box.g1)) --box.g1;
    while (box.b1 > box.b0 && !PlaneOccupied(box, 2, box.b1)) --box.b1;
    const DWORD dr = static_cast<DWORD>(32 * (box.r1 - box.r0)), dg = static_cast<DWORD>(64 * (box.g1 - box.g0));
    const DWORD db = static_cast<DWORD>(32 * (box.b1 - box.b0));
    box.score = dr * dr + dg * dg + db * db;
    box.occupied = 0;
    for (int r = box.r0; r <= box.r1; ++r)
      for (int g = box.g0; g <= box.g1; ++g)
        for (int b = box.b0; b <= box.b1; ++b) box.occupied += At(r, g, b) != 0;
  }

  RGBQUAD Mean(const Box& box) const {
    uint64_t n = 0, sr = 0, sg = 0, sb = 0;
    for (int r = box.r0; r <= box.r1; ++r) {
      for (int g = box.g0; g <= box.g1; ++g) {
        for (int b = box.b0; b <= box.b1; ++b) {
          const uint64_t count = At(r, g, b);
          n += count;
          // Each cell stands for the colour at its middle, weighted by its pixels, so an all-white
          // surface gives red 252, green 254 and blue 252.
          sr += count * static_cast<uint64_t>(r * 8 + 4);
          sg += count * static_cast<uint64_t>(g * 4 + 2);
          sb += count * static_cast<uint64_t>(b * 8 + 4);
        }
      }
    }
    if (n == 0) return RGBQUAD{};
    return RGBQUAD{static_cast<BYTE>((sb + n / 2) / n), static_cast<BYTE>((sg + n / 2) / n),
                   static_cast<BYTE>((sr + n / 2) / n), 0};
  }

 private:
  std::vector<WORD> counts_;
};

}  // namespace

int MedianCutPalette(const FrameSurface* surface, RGBQUAD palette[256]) {
  std::fill(palette, palette + 256, RGBQUAD{});
  if (surface == nullptr || surface->bits == nullptr) return 0;
  const Histogram histogram(surface);
  std::vector<Box> boxes;
  boxes.push_back(Box{0, 31, 0, 63, 0, 31});
  histogram.Shrink(boxes[0]);
  if (boxes[0].occupied == 0) return 0;
  while (boxes.size() < kMaxBoxes) {
    int chosen = -1;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].score == 0) continue;
      // Strictly greater, so the earliest box wins a tie.
      if (chosen < 0 || boxes[i].occupied > boxes[static_cast<size_t>(chosen)].occupied) chosen = static_cast<int>(i);
    }
    if (chosen < 0) break;
    Box& box = boxes[static_cast<size_t>(chosen)];
    // Extents in 8-bit colour steps, to compare axes of different resolution: 10 green cells (40)
    // lose to 6 red ones (48).
    const int red = (box.r1 - box.r0) * 8, green = (box.g1 - box.g0) * 4, blue = (box.b1 - box.b0) * 8;
    int axis = 0;
    if (red < green) axis = green < blue ? 2 : 1;
    else axis = red < blue ? 2 : 0;
    // Both outer planes of a shrunk box are occupied, so each half receives at least one colour
    // and no empty box arises. Red 0 to 31 splits into 0 to 15 and 16 to 31.
    Box upper = box;
    switch (axis) {
      case 0: box.r1 = (box.r0 + box.r1) / 2, upper.r0 = box.r1 + 1; break;
      case 1: box.g1 = (box.g0 + box.g1) / 2, upper.g0 = box.g1 + 1; break;
      default: box.b1 = (box.b0 + box.b1) / 2, upper.b0 = box.b1 + 1; break;
    }
    histogram.Shrink(box);
    histogram.Shrink(upper);
    // This may move the vector's storage and invalidate the reference box, so both halves are
    // finished first.
    boxes.push_back(upper);
  }
  for (size_t i = 0; i < boxes.size(); ++i) palette[i] = histogram.Mean(boxes[i]);
  return static_cast<int>(boxes.size());
}

void BuildPagePalette(Player* player) {
  if (player == nullptr || !player->surface || player->surface->bitsPerPixel > 8) return;
  FrameSurface* offscreen = nullptr;
  if (CreateMemorySurface(256, 256, 24, &offscreen) != S_OK) return;
  const int mode = player->mode;
  std::unique_ptr<FrameSurface> frame(offscreen);
  // From here until the second swap, frame owns the real surface and the player draws into the
  // temporary one. Mode and surface must both be put back before the real frame's colours are
  // written.
  player->surface.swap(frame);
  player->mode = kModeOffscreen;
  RenderOnce(player);
  RGBQUAD colours[256];
  MedianCutPalette(player->surface.get(), colours);
  player->mode = mode;
  player->surface.swap(frame);
  // Released by hand because the smart pointer would delete the struct but not its DC and bitmap.
  DestroyMemorySurface(frame.release());
  {
    PlayerLockGuard guard(player);
    std::copy(colours, colours + 256, player->surface->bitmapInfo.colors);
  }
  ClearPaletteCache();
}

void UseSystemPalette(Player* player) {
  // Without an 8-bit display there is no system palette to take over.
  if (player == nullptr || !player->surface || player->surface->bitsPerPixel > 8) return;
  ClearPaletteCache();
}

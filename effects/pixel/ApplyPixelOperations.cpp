/*
 * Runs the selected operations one after another on the same buffer, each working on the result of
 * the one before. The order is that of the tests in ApplyPixelOperations, not of the bit values,
 * and changing it changes combined effects: kNegative before kThreshold turns 100 into 155 and
 * then 255. The mirrors, flips and channel operations go through whole rows, while the byte
 * operations run over the entire buffer. The frame fade level is process-wide state beside this,
 * held in an atomic.
 */
#include "effects/pixel/ApplyPixelOperations.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace pixelops {

namespace {

std::atomic<int> g_frameFadeLevel{255};

struct Frame {
  BYTE* bits;
  size_t bytes;  // the whole buffer
  int width;
  int height;  // rows that lie wholly inside the buffer
  size_t stride;

  BYTE* Row(int i) const { return bits + static_cast<size_t>(i) * stride; }
};

void CopyRow(const Frame& f, int to, int from) { std::memcpy(f.Row(to), f.Row(from), static_cast<size_t>(f.width) * 3); }

// The picture is bottom-up, so the upper half is the last rows in memory and is copied over the
// first ones. With 5 rows, 0 and 1 take 4 and 3, and row 2 stays.
void MirrorUpperHalf(const Frame& f) {
  for (int i = 0; i < f.height / 2; ++i) CopyRow(f, i, f.height - 1 - i);
}

void FlipVertical(const Frame& f) {
  for (int i = 0; i < f.height / 2; ++i)
    std::swap_ranges(f.Row(i), f.Row(i) + static_cast<size_t>(f.width) * 3, f.Row(f.height - 1 - i));
}

// Copies the left half reversed onto the right. At width 5, pixel 4 takes 0, pixel 3 takes 1, and
// pixel 2 stays.
void MirrorRow(BYTE* row, int width) {
  for (int j = 0; j < width / 2; ++j) std::memcpy(row + static_cast<size_t>(width - 1 - j) * 3, row + j * 3, 3);
}

void MirrorLeftHalf(const Frame& f) {
  for (int i = 0; i < f.height; ++i) MirrorRow(f.Row(i), f.width);
}

void FlipHorizontal(const Frame& f) {
  for (int i = 0; i < f.height; ++i) {
    BYTE* row = f.Row(i);
    for (int j = 0; j < f.width / 2; ++j)
      std::swap_ranges(row + j * 3, row + j * 3 + 3, row + static_cast<size_t>(f.width - 1 - j) * 3);
  }
}

void MirrorQuarter(const Frame& f) {
  // The upper half's rows (the last h2 in memory): with an odd height,
  // counting them from h2 would mirror the middle row and miss the top one.
  const int h2 = f.height / 2;
  for (int i = f.height - h2; i < f.height; ++i) MirrorRow(f.Row(i), f.width);
  // This must come after the row mirroring, because it copies the finished upper rows down; done
  // first, the lower half would stay unmirrored.
  MirrorUpperHalf(f);
}

template <typename PixelFn>
void ForEachPixel(const Frame& f, PixelFn fn) {
  for (int i = 0; i < f.height; ++i) {
    BYTE* p = f.Row(i);
    for (int j = 0; j < f.width; ++j, p += 3) fn(p);
  }
}

template <typename ByteFn>
void ForEachByte(const Frame& f, ByteFn fn) {
  // Row padding is changed too, which is harmless to the picture and spares the row arithmetic.
  for (size_t i = 0; i < f.bytes; ++i) f.bits[i] = fn(f.bits[i]);
}

}  // namespace

void SetFrameFadeLevel(int level) { g_frameFadeLevel = std::clamp(level, 0, 255); }
int GetFrameFadeLevel() { return g_frameFadeLevel; }

}  // namespace pixelops

void ApplyPixelOperations(uint32_t flags, BYTE* bits, int byteCount, int width, int height) {
  using namespace pixelops;
  // Done before the argument check, so even a call with a null frame resets the level.
  SetFrameFadeLevel(255);
  if (!bits || byteCount <= 0 || width <= 0 || height <= 0) return;
  // Rows are padded to 4 bytes: a width of 5 has 15 bytes of pixels and a stride of 16.
  const size_t stride = (static_cast<size_t>(width) * 24 + 31) / 32 * 4;
  const size_t bytes = static_cast<size_t>(byteCount);
  // A short buffer is processed only as far as it holds whole rows.
  const int rows = static_cast<int>(std::min<size_t>(static_cast<size_t>(height), bytes / stride));
  const Frame f{bits, bytes, width, rows, stride};

  if (flags & kMirrorUpperHalf) MirrorUpperHalf(f);
  if (flags & kFlipVertical) FlipVertical(f);
  if (flags & kMirrorLeftHalf) MirrorLeftHalf(f);
  if (flags & kFlipHorizontal) FlipHorizontal(f);
  if (flags & kMirrorQuarter) MirrorQuarter(f);
  if (flags & kGrey)
    ForEachPixel(f, [](BYTE* p) { p[0] = p[1] = p[2] = static_cast<BYTE>((p[0] + p[1] + p[2]) / 3); });
  if (flags & kNegative) ForEachByte(f, [](BYTE x) { return static_cast<BYTE>(255 - x); });
  // Blue, green, red (1, 2, 3) become (2, 3, 1). The reverse rotation below runs afterwards, so
  // setting both flags restores the pixel.
  if (flags & kRotateChannels)
    ForEachPixel(f, [](BYTE* p) {
      const BYTE b = p[0];
      p[0] = p[1];
      p[1] = p[2];
      p[2] = b;
    });
  if (flags & kRotateChannelsBack)
    ForEachPixel(f, [](BYTE* p) {
      const BYTE b = p[0];
      p[0] = p[2];
      p[2] = p[1];
      p[1] = b;
    });
  if (flags & kPosterise)
    ForEachPixel(f, [](BYTE* p) {
      p[0] &= 0x70;
      p[1] &= 0x70;
      p[2] &= 0xE0;
    });
  if (flags & kOr1F) ForEachByte(f, [](BYTE x) { return static_cast<BYTE>(x | 0x1F); });
  if (flags & kOr3F) ForEachByte(f, [](BYTE x) { return static_cast<BYTE>(x | 0x3F); });
  if (flags & kThreshold) ForEachByte(f, [](BYTE x) { return static_cast<BYTE>(x >= 128 ? 255 : 0); });
}

/*
 * Walks the destination rectangle row by row and picks source pixels with 16.16 fixed-point steps.
 * The arguments are checked and the rectangle placed first; equal sizes then take a plain row
 * copy. Other sizes go through two accumulators that carry the fraction from step to step, one for
 * the rows and one that restarts with each row for the columns.
 */
#include "imaging/dib/BlitScaled.h"

#include <cstdint>
#include <cstdlib>

#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/dib/FastMemory.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr int64_t kOne = 65536;

long Stride(const BITMAPINFOHEADER* header) { return DibStride(header->biWidth, header->biBitCount); }

BYTE* Bits(BITMAPINFOHEADER* header) { return reinterpret_cast<BYTE*>(header) + header->biSize; }
const BYTE* Bits(const BITMAPINFOHEADER* header) { return reinterpret_cast<const BYTE*>(header) + header->biSize; }

}  // namespace

int BlitScaled(const BITMAPINFOHEADER* source, BITMAPINFOHEADER* destination, int x, int y, int width, int height) {
  if (!source || !destination || source->biSize != 40 || source->biCompression == BI_RLE8 ||
      source->biCompression == BI_RLE4 || source->biBitCount != 24 || source->biWidth <= 0 || source->biHeight == 0 ||
      width <= 0 || height <= 0)
    return 0;
  const long sourceHeight = std::labs(source->biHeight);
  const long destinationHeight = std::labs(destination->biHeight);
  if (x < 0) x = 0;
  // Turns the top-down y into a row counted from the start of the pixels, where a bottom-up DIB
  // keeps its lowest line: height 100, y 10 and 20 rows give row 70.
  long row = destinationHeight - y - height;
  if (row < 0) row = 0;
  // The rectangle is the caller's to fit; what would run past the frame is
  // refused rather than written outside it.
  if (x + width > destination->biWidth || row + height > destinationHeight) return 0;
  const long targetStride = Stride(destination);
  const long sourceStride = Stride(source);
  BYTE* target = Bits(destination) + row * targetStride + 3L * x;
  const BYTE* from = Bits(source);
  const int64_t fx = static_cast<int64_t>(source->biWidth) * kOne / width;
  const int64_t fy = static_cast<int64_t>(sourceHeight) * kOne / height;
  const int rowBytes = 3 * width;
  if (fx == kOne && fy == kOne) {
    for (int r = 0; r < height; ++r) FastCopyMemory(target + r * targetStride, from + r * sourceStride, rowBytes);
    return 1;
  }
  int64_t a = 0;
  const BYTE* p = from;
  const BYTE* last = from + (sourceHeight - 1) * sourceStride;
  for (int r = 0; r < height; ++r) {
    BYTE* out = target + r * targetStride;
    a += fy;
    // Less than one source row gathered means the row before is repeated: 1 source row spread over
    // 4 steps by 16384, so rows 1 and 2 are copies. Row 0 has no finished row to copy from.
    if (r > 0 && a < kOne) {
      FastCopyMemory(out, out - targetStride, rowBytes);
      continue;
    }
    int64_t h = 0;
    long column = 0;
    for (int i = 0; i < width; ++i) {
      h += fx;
      while (h >= kOne) h -= kOne, ++column;
      // The accumulator runs one pixel ahead of the source at the row's end.
      const long c = column < source->biWidth ? column : source->biWidth - 1;
      out[3 * i] = p[3 * c];
      out[3 * i + 1] = p[3 * c + 1];
      out[3 * i + 2] = p[3 * c + 2];
    }
    while (a > kOne) {
      a -= kOne;
      // Stops at the last source row, so the read cannot run past the pixels.
      if (p < last) p += sourceStride;
    }
  }
  return 1;
}

/*
 * Inverts pixels along a line by stepping one column or one row at a time from the first point to
 * the second. Both public functions share Draw, which takes a negative dash as solid and times
 * each call with one static meter, even when the points are refused.
 */
#include "imaging/dib/InvertedLines.h"

#include <cstdlib>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "gfx/dib/DibPixelFunctions.h"

namespace {

CAsynchPerformanceMeter& LineMeter() {
  static CAsynchPerformanceMeter meter("DrawLine", 10, "VideoEngine", nullptr, 0);
  return meter;
}

void Invert(BYTE* pixel) {
  pixel[0] = static_cast<BYTE>(255 - pixel[0]);
  pixel[1] = static_cast<BYTE>(255 - pixel[1]);
  pixel[2] = static_cast<BYTE>(255 - pixel[2]);
}

// dash < 0 draws solid.
void Draw(BYTE* bits, int width, int height, int x0, int y0, int x1, int y1, int dash) {
  CPerformanceMeterScope timing(&LineMeter());
  if (!bits || x0 < 0 || x1 < 0 || x0 >= width || x1 >= width || y0 < 0 || y1 < 0 || y0 >= height || y1 >= height)
    return;
  const long stride = DibStride(width, 24);
  BYTE* p = bits + static_cast<long>(height - y0 - 1) * stride + 3L * x0;
  int dy = y0 - y1;
  long rowStep = stride;
  if (dy < 0) dy = -dy, rowStep = -stride;
  const long columnStep = x1 >= x0 ? 3 : -3;
  const int n = std::abs(x1 - x0);
  Invert(p);
  int l = 0;
  const auto step = [&](long by) {
    p += by;
    if (dash < 0) {
      Invert(p);
      return;
    }
    ++l;
    if (l <= dash) Invert(p);
    if (l > 2 * dash) l = 0;
  };
  if (n != 0 && dy != 0) {
    long c = n, d = dy;
    const long limit = static_cast<long>(n) * dy;
    // c and d are the positions of the next row and column crossing on a scale of n * dy, and the
    // nearer one is taken. For n = 2, dy = 1 the steps are column, row, column: n + dy in total.
    while (c <= limit || d <= limit) {
      if (d < c) {
        step(columnStep);
        d += dy;
      } else {
        step(rowStep);
        c += n;
      }
    }
  } else if (n != 0) {
    for (int i = 0; i < n; ++i) step(columnStep);
  } else {
    for (int i = 0; i < dy; ++i) step(rowStep);
  }
}

}  // namespace

void DrawInvertedLine(BYTE* bits, int width, int height, int x0, int y0, int x1, int y1) {
  Draw(bits, width, height, x0, y0, x1, y1, -1);
}

void DrawInvertedDashedLine(BYTE* bits, int width, int height, int x0, int y0, int x1, int y1, int dash) {
  // A negative dash must not reach Draw, where it means solid; 0 inverts the start pixel alone.
  Draw(bits, width, height, x0, y0, x1, y1, dash < 0 ? 0 : dash);
}

#include "libs/lentix/BlockMeans.h"

#include <algorithm>
#include <string>

#include "libs/lentix/VXtrException.h"

namespace {

struct Grid {
  const float* cells;
  uint32_t cols;
  uint32_t rows;
  uint32_t length;
};

// The mean of the cells of columns c0..c1-1 and rows r0..r1-1, summed in
// float cell by cell (row by row) and scaled by 1 / count.
void RegionMean(const Grid& g, uint32_t c0, uint32_t c1, uint32_t r0, uint32_t r1, bool columnFirst, float* out) {
  std::fill_n(out, g.length, 0.0f);
  auto addCell = [&](uint32_t r, uint32_t c) {
    const float* cell = g.cells + (std::size_t{r} * g.cols + c) * g.length;
    for (uint32_t i = 0; i < g.length; ++i) {
      out[i] += cell[i];
    }
  };
  if (columnFirst) {
    for (uint32_t c = c0; c < c1; ++c) {
      for (uint32_t r = r0; r < r1; ++r) {
        addCell(r, c);
      }
    }
  } else {
    for (uint32_t r = r0; r < r1; ++r) {
      for (uint32_t c = c0; c < c1; ++c) {
        addCell(r, c);
      }
    }
  }
  const float factor = 1.0f / static_cast<float>((c1 - c0) * (r1 - r0));
  for (uint32_t i = 0; i < g.length; ++i) {
    out[i] *= factor;
  }
}

float* WriteGlobalColumnsRows(const Grid& g, uint32_t globalCopies, float* out) {
  for (uint32_t k = 0; k < globalCopies; ++k, out += g.length) {
    RegionMean(g, 0, g.cols, 0, g.rows, false, out);
  }
  for (uint32_t c = 0; c < g.cols; ++c, out += g.length) {
    RegionMean(g, c, c + 1, 0, g.rows, true, out);
  }
  for (uint32_t r = 0; r < g.rows; ++r, out += g.length) {
    RegionMean(g, 0, g.cols, r, r + 1, false, out);
  }
  return out;
}

}  // namespace

uint32_t makeMeans5(const float* cells, uint32_t cols, uint32_t rows, uint32_t length, float* out, uint32_t space) {
  const uint64_t vectors = uint64_t{cols} + rows + 8;
  if (space < vectors) {
    throw std::string("MakeMeans not enough space");
  }
  if (cols < 4 || rows < 4 || length == 0) {
    throw VXtrException("MakeMeans grid too small for quadrant and centre means");
  }
  const Grid g{cells, cols, rows, length};
  out = WriteGlobalColumnsRows(g, 3, out);
  const uint32_t hc = cols / 2;
  const uint32_t hr = rows / 2;
  RegionMean(g, 0, hc, 0, hr, false, out);
  RegionMean(g, hc, cols, 0, hr, false, out + length);
  RegionMean(g, 0, hc, hr, rows, false, out + 2 * length);
  RegionMean(g, hc, cols, hr, rows, false, out + 3 * length);
  const uint32_t qc = cols / 4;
  const uint32_t qr = rows / 4;
  RegionMean(g, qc, 3 * qc, qr, 3 * qr, false, out + 4 * length);
  return static_cast<uint32_t>(vectors * length);
}

uint32_t makeMeans3(const float* cells, uint32_t cols, uint32_t rows, uint32_t length, float* out, uint32_t space) {
  const uint64_t vectors = uint64_t{cols} + rows + 1;
  if (space < vectors) {
    throw std::string("MakeMeans not enough space");
  }
  if (cols == 0 || rows == 0 || length == 0) {
    throw VXtrException("MakeMeans grid is empty");
  }
  WriteGlobalColumnsRows(Grid{cells, cols, rows, length}, 1, out);
  return static_cast<uint32_t>(vectors * length);
}

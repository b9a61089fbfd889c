/*
 * Builds a pair of float images that give, for each target pixel, the source x and y to fetch.
 * Update allocates them when the size changes, lets the derived class prepare its constants, then
 * asks MapPoint for the grid points only. Fill spreads those values over the pixels between, so
 * the costly formula runs for few pixels.
 */
#include "skin/render/CRV_IplEffectMaps.h"

#include <algorithm>
#include <vector>


CRV_IplEffectMaps::~CRV_IplEffectMaps() { FreeMaps(); }

// Also cleans up a half-made pair, and clearing the pointers makes a second call harmless.
void CRV_IplEffectMaps::FreeMaps() {
  if (mapX) iplDeallocate(mapX, IPL_IMAGE_HEADER | IPL_IMAGE_DATA);
  if (mapY) iplDeallocate(mapY, IPL_IMAGE_HEADER | IPL_IMAGE_DATA);
  mapX = mapY = nullptr;
}

// widthStep counts bytes and includes row padding, so the row is found on the char pointer before
// the cast to float.
float& CRV_IplEffectMaps::At(IplImage* map, int x, int y) {
  return reinterpret_cast<float*>(map->imageData + static_cast<size_t>(y) * map->widthStep)[x];
}

void CRV_IplEffectMaps::ClampedPoint(int x, int y, float& sx, float& sy) const {
  MapPoint(x, y, &sx, &sy);
  if (!clamp) return;
  sx = std::clamp(sx, 0.0f, static_cast<float>(width - 1));
  sy = std::clamp(sy, 0.0f, static_cast<float>(height - 1));
}

namespace {
// 0, step, 2 step ... below `size`, and size - 1.
std::vector<int> GridLines(int size, int step) {
  std::vector<int> lines;
  for (int v = 0; v < size; v += std::max(step, 1)) lines.push_back(v);
  if (lines.back() != size - 1) lines.push_back(size - 1);
  return lines;
}
}  // namespace

bool CRV_IplEffectMaps::Update(int w, int h, int strength) {
  if (w <= 0 || h <= 0) return false;
  if (!IsDirty() && IsReady() && w == width && h == height && strength == parameter) return true;
  if (w != width || h != height || !IsReady()) {
    FreeMaps();
    width = height = 0;
    for (IplImage** map : {&mapX, &mapY}) {
      *map = iplCreateImageHeader(1, 0, IPL_DEPTH_32F, "GRAY", "GRAY", IPL_DATA_ORDER_PIXEL, IPL_ORIGIN_TL,
                                  IPL_ALIGN_4BYTES, w, h, nullptr, nullptr, nullptr, nullptr);
      if (*map) iplAllocateImageFP(*map, 0, 0.0f);
      if (!*map || !(*map)->imageData) {
        FreeMaps();
        return false;
      }
    }
    width = w;
    height = h;
  }
  // Prepare reads the strength and the size from the members, so all three must be stored before
  // it runs.
  parameter = strength;
  Prepare();
  const std::vector<int> rows = GridLines(h, gridY);
  const std::vector<int> cols = GridLines(w, gridX);
  for (int y : rows)
    for (int x : cols) ClampedPoint(x, y, At(mapX, x, y), At(mapY, x, y));
  if (gridX != 1 || gridY != 1) {
    Fill(mapX);
    Fill(mapY);
  }
  return true;
}

// Between the grid rows each grid column is interpolated down the band;
// along each row the segment right of a grid column takes min(gridX,
// columns left) steps towards the next grid column's value.
void CRV_IplEffectMaps::Fill(IplImage* map) {
  const std::vector<int> rows = GridLines(height, gridY);
  const std::vector<int> cols = GridLines(width, gridX);
  std::vector<float> top(cols.size()), next(cols.size()), line(cols.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const bool last = k + 1 == rows.size();
    const int band = last ? 1 : rows[k + 1] - rows[k];
    // Both grid rows are copied before the band is written. A band ends just above the next grid
    // row, so that row still holds exact values when its turn comes.
    for (size_t m = 0; m < cols.size(); ++m) {
      top[m] = At(map, cols[m], rows[k]);
      next[m] = last ? top[m] : At(map, cols[m], rows[k + 1]);
    }
    for (int i = 0; i < band; ++i) {
      const int y = rows[k] + i;
      for (size_t m = 0; m < cols.size(); ++m) line[m] = top[m] + static_cast<float>(i) * (next[m] - top[m]) / band;
      // The last column keeps its own value unless a short last segment reaches it.
      At(map, cols.back(), y) = line.back();
      for (size_t m = 0; m + 1 < cols.size(); ++m) {
        const int n = std::min(gridX, width - cols[m]);
        for (int j = 0; j < n; ++j)
          At(map, cols[m] + j, y) = line[m] + (line[m + 1] - line[m]) * static_cast<float>(j) / n;
      }
    }
  }
}

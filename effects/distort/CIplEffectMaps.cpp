/*
 * Builds two float images that give, for each target pixel, the source x and y to fetch. The
 * formula comes from a derived class's Compute, called through Sample, which can limit the result
 * to the picture. Update decides whether the maps are still valid and otherwise has Build evaluate
 * the formula on a coarse grid; Interpolate fills in the pixels between. Size and strength are
 * stored before Prepare and the first Sample, because clamping depends on the size.
 */
#include "effects/distort/CIplEffectMaps.h"

#include <algorithm>

#include "foundation/ipl/IplWrappers.h"
#include "platform/imaging/Ipl.h"

namespace {

void FreeMap(IplImage*& map) {
  if (map) WrapIplDeallocate(map, IPL_IMAGE_ALL);
  map = nullptr;
}

// The header and the pixel data are allocated in two steps. If the second fails, the header is
// freed too, so a caller gets a complete map or null.
IplImage* NewMap(int width, int height) {
  IplImage* map = WrapIplCreateImageHeader(1, 0, IPL_DEPTH_32F, "GRAY", "GRAY", IPL_DATA_ORDER_PIXEL, IPL_ORIGIN_TL,
                                           IPL_ALIGN_4BYTES, width, height, nullptr, nullptr, nullptr, nullptr);
  if (map) WrapIplAllocateImageFP(map, 0, 0.0f);
  if (map && !map->imageData) FreeMap(map);
  return map;
}

// widthStep counts bytes, so the row offset is added before the cast to float.
float* Row(IplImage* map, int y) { return reinterpret_cast<float*>(map->imageData + static_cast<long>(y) * map->widthStep); }

// Sampled positions along one axis: every step-th, and always the last.
std::vector<int> SamplePositions(int length, int step) {
  std::vector<int> positions;
  // The bound lets p run past the end once, where it is cut to the last position: length 10 with
  // step 4 gives 0, 4, 8, 9, while length 9 gives 0, 4, 8.
  for (int p = 0; p < length + step - 1; p += step) positions.push_back(std::min(p, length - 1));
  if (positions.empty() || positions.back() != length - 1) positions.push_back(length - 1);
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

}  // namespace

CIplEffectMaps::CIplEffectMaps(int gridX, int gridY, int clamp) : m_gridX(gridX), m_gridY(gridY), m_clamp(clamp) {}

CIplEffectMaps::~CIplEffectMaps() {
  FreeMap(m_xMap);
  FreeMap(m_yMap);
}

int CIplEffectMaps::GetParamInfo(int, CEffectParamValue*, CString*, CString*) const { return 0; }

// True means the maps were rebuilt. False covers an empty size, maps that are still current and a
// failed allocation.
bool CIplEffectMaps::Update(int width, int height, int strength) {
  if (width <= 0 || height <= 0) return false;
  if (!NeedsRebuild() && width == m_width && height == m_height && strength == m_strength && m_xMap) return false;
  Build(width, height, strength);
  return m_xMap != nullptr;
}

void CIplEffectMaps::Sample(int x, int y, float* srcx, float* srcy) {
  Compute(x, y, srcx, srcy);
  if (!m_clamp) return;
  *srcx = std::clamp(*srcx, 0.0f, static_cast<float>(m_width - 1));
  *srcy = std::clamp(*srcy, 0.0f, static_cast<float>(m_height - 1));
  // Also NaN from a formula at its singular point.
  if (!(*srcx > 0)) *srcx = 0;
  // NaN passes through std::clamp, as its comparisons are false; the negated test catches it and
  // gives 0.
  if (!(*srcy > 0)) *srcy = 0;
}

void CIplEffectMaps::Build(int width, int height, int strength) {
  if (width != m_width || height != m_height || !m_xMap || !m_yMap) {
    FreeMap(m_xMap);
    FreeMap(m_yMap);
    // Zeroed sizes keep a failed allocation from passing for a finished map, so the next Update
    // tries again.
    m_width = m_height = 0;
    m_xMap = NewMap(width, height);
    m_yMap = NewMap(width, height);
    if (!m_xMap || !m_yMap) {
      FreeMap(m_xMap);
      FreeMap(m_yMap);
      return;
    }
    m_width = width;
    m_height = height;
  }
  m_strength = strength;
  Prepare();
  WrapIplSetFP(m_xMap, -1.0f);
  WrapIplSetFP(m_yMap, -1.0f);
  // A step below 1 would keep the sampling loop from advancing.
  const int stepX = std::max(1, static_cast<int>(m_gridX));
  const int stepY = std::max(1, static_cast<int>(m_gridY));
  const std::vector<int> columns = SamplePositions(width, stepX);
  const std::vector<int> rows = SamplePositions(height, stepY);
  // The samples stay apart from the maps: interpolating the last column
  // block overwrites the sampled last column, which later rows still need.
  std::vector<float> sx(rows.size() * columns.size()), sy(sx.size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < columns.size(); ++c) {
      float* px = &sx[r * columns.size() + c];
      float* py = &sy[r * columns.size() + c];
      Sample(columns[c], rows[r], px, py);
      Row(m_xMap, rows[r])[columns[c]] = *px;
      Row(m_yMap, rows[r])[columns[c]] = *py;
    }
  // With both steps at 1 every pixel was computed directly and nothing is left to fill in.
  if (stepX == 1 && stepY == 1) return;
  Interpolate(columns, rows, sx, sy);
}

void CIplEffectMaps::Interpolate(const std::vector<int>& columns, const std::vector<int>& rows,
                                 const std::vector<float>& sx, const std::vector<float>& sy) {
  const int stepX = std::max(1, static_cast<int>(m_gridX));
  const int stepY = std::max(1, static_cast<int>(m_gridY));
  const size_t nc = columns.size();
  // Block b of an axis starts at sample b and ends at sample b + 1 (the last
  // block ends where it starts when the last sample is its own start).
  for (size_t rb = 0; rb * stepY < static_cast<size_t>(m_height); ++rb) {
    // For height 10 and step 4 the blocks start at 0, 4 and 8 and have 4, 4 and 2 rows. The last
    // one spans 9 % 4 = 1 row, from sample 8 to sample 9, so its second row meets the final sample
    // exactly.
    const int y0 = static_cast<int>(rb) * stepY;
    const int blockRows = std::min(stepY, m_height - y0);
    const bool lastRowBlock = y0 + stepY > m_height - 1;
    const int vspan = lastRowBlock ? (m_height - 1) % stepY : stepY;
    const size_t top = rb, bottom = std::min(rb + 1, rows.size() - 1);
    for (int i = 0; i < blockRows; ++i) {
      float* outX = Row(m_xMap, y0 + i);
      float* outY = Row(m_yMap, y0 + i);
      const auto at = [&](const std::vector<float>& s, size_t c) {
        const float t = s[top * nc + c];
        // A zero span occurs when the last block is a single row, as with height 9 and step 4;
        // returning here avoids dividing by zero.
        if (i == 0 || vspan == 0) return t;
        return t + static_cast<float>(i) * (s[bottom * nc + c] - t) / static_cast<float>(vspan);
      };
      for (size_t cb = 0; cb * stepX < static_cast<size_t>(m_width); ++cb) {
        const int x0 = static_cast<int>(cb) * stepX;
        const int n = std::min(stepX, m_width - x0);
        const bool lastColumnBlock = x0 + stepX > m_width - 1;
        // If the last block is one column wide, its start is the last sample and serves as both
        // edges; there is no sample cb + 1.
        const size_t right = lastColumnBlock && (m_width - 1) % stepX == 0 ? cb : std::min(cb + 1, nc - 1);
        const float lx = at(sx, cb), rx = at(sx, right);
        const float ly = at(sy, cb), ry = at(sy, right);
        for (int j = 0; j < n; ++j) {
          // In a full block the right edge belongs to the next block: with step 4, edges 10 and 18
          // give 10, 12, 14, 16, and the next block begins with 18.
          outX[x0 + j] = lx + static_cast<float>(j) * (rx - lx) / static_cast<float>(n);
          outY[x0 + j] = ly + static_cast<float>(j) * (ry - ly) / static_cast<float>(n);
        }
      }
    }
  }
}

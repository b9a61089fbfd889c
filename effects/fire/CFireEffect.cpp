/*
 * Simulates fire on a grid of pixel blocks and paints it over the frame. In Process, Detect puts
 * heat from the picture into m_heat, Propagate moves, spreads and cools it into the spare buffers,
 * and these are swapped in before the drawing. Heat and intensity thus feed the next frame; a new
 * frame size clears both.
 */
#include "effects/fire/CFireEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/colour/FrameRows.h"
#include "effects/core/CVidParam.h"

CFireEffect::CFireEffect(int blockSize, const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_blockSize(std::max(1, blockSize)) {
  m_groupMask = CEffectMask(0);
  m_palette.Load("Palette\\Fire.bmp");
  AddParam(kParamInt, &m_heatDetection, "Heat detection",
           "Burn algorithm:\r\n1 - Blue\t2 - Green\t3 - Red\r\n4 - adaptive bright pixels\t5 - adaptive dark pixels\r\n");
  AddParam(kParamDouble, &m_percent, "Percent",
           "Number of burning pixels as a percentage of the total image \r\n(only for adaptive heat-detection actions)");
  AddParam(kParamInt, &m_adhesion, "Adhesion", "Number of pixels for adhesion of fire\r\n (0 .... 200)");
  AddParam(kParamInt, &m_dxOnMusic, "DxOnMusic", "Adjustment of the directional flow x axis to the bass\r\n(0 ... 10)");
  AddParam(kParamInt, &m_dyOnMusic, "DyOnMusic", "Adjustment of the directional flow y axis to the highs\r\n(0 ... 10)");
  AddParam(kParamFloat, &m_ampOnMusic, "AmpOnMusic",
           "Increase/Reduction of fire during the music:\r\n < 0 change in beats only (Beat-detection)\r\n >0 change "
           "corresponding to volume (> -6 dB)");
  AddParam(kParamInt, &m_usage, "Usage", "Lifespan of flames: \r\n(0 ... 200)");
  AddParam(kParamInt, &m_usageOnMusic, "UsageOnMusic", "Reduction in lifespan for quiet music\r\n(0 ... 200)");
  AddParam(kParamInt, &m_lump, "Lump",
           "Experimental parameters for the strength of the flame adhesion, only meaningful if the adhesion is > 0 "
           "\r\n(1 .... 1000)");
  AddParam(kParamInt, &m_hotPoint, "HotPoint", "Hottest point in the flame\r\n 0 .... 400");
}

// A bell curve that peaks with 255 at the hot point. With a hot point of 100, heat 50 gives q = -1
// and so 127, as does heat 228 on the upper side.
int CFireEffect::IntensityOf(int v, int hotPoint) {
  if (v == 0) return 0;
  const double q = v >= hotPoint ? 2.0 * (v - hotPoint) / 256 : 2.0 * (v - hotPoint) / std::max(1, hotPoint);
  return static_cast<int>(255 / (1 + q * q));
}

// Silence costs the full sum per frame, and loudness takes the second part away: with 10 and 20, a
// loudness of 16384 gives 10 + 20 - 10 = 20.
int CFireEffect::DecayAt(int loudness) const {
  return static_cast<int>(m_usage + m_usageOnMusic - static_cast<int64_t>(m_usageOnMusic) * loudness / 32768);
}

// Writes into the heat left from the last frame without clearing it. Where pixels share a cell,
// modes 1 and 3 keep the last non-zero one and mode 2 the largest.
void CFireEffect::Detect(const BYTE* frame, int width, int height) {
  const long stride = static_cast<long>(FrameStride(width));
  const auto cell = [&](int x, int y) -> BYTE& {
    return m_heat[static_cast<size_t>((y / m_blockSize) * m_columns + x / m_blockSize)];
  };
  const int mode = m_heatDetection >= 2 && m_heatDetection <= 5 ? m_heatDetection : 1;
  if (mode <= 3) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const BYTE* p = frame + y * stride + 3L * x;
        if (mode == 1 && p[0] != 0) cell(x, y) = p[0];
        if (mode == 3 && p[2] != 0) cell(x, y) = p[2];
        if (mode == 2) cell(x, y) = std::max(cell(x, y), p[1]);
      }
    return;
  }
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const BYTE* p = frame + y * stride + 3L * x;
      const int sum = p[0] + p[1] + p[2];
      if (mode == 4 ? sum < m_threshold : sum > m_threshold) {
        cell(x, y) = 255;
        ++n;
      }
    }
  const double scale = mode == 4 ? 0.01 : 0.001;
  // The wanted number of burning pixels: 3840 for mode 4 with 5 percent of 320 x 240. A miss by
  // more than a tenth moves the threshold by 20, a smaller one by 1, and the new value counts from
  // the next frame.
  const int t = static_cast<int>(height * m_percent * width * scale);
  // Raising the threshold lights more pixels for 4 and fewer for 5.
  const bool raise = mode == 4 ? n < t : n > t;
  const int gap = std::abs(n - t);
  if (raise) {
    m_threshold += gap > t / 10 ? 20 : 1;
    if (m_threshold > 768) m_threshold = 767;
  } else {
    m_threshold -= gap > t / 10 ? 20 : 1;
    if (m_threshold < 0) m_threshold = 0;
  }
}

void CFireEffect::Propagate(CVidParam* analysis) {
  const int C = m_columns, R = m_rows;
  // The spreading below adds into this buffer, so it must start empty.
  std::fill(m_spareHeat.begin(), m_spareHeat.end(), 0);
  int s = 0, loudness = 0;
  if (analysis) {
    int count = 0;
    if (const BYTE* bars = analysis->GetSpectrum(0, 1, 5, &count); bars && count > 0) s = bars[0];
    loudness = std::clamp(analysis->GetPeak(), 0, 32767);
  }
  double factor = 1;
  const double a = m_ampOnMusic;
  if (a < 0)
    factor = 1;
  else if (std::fabs(a - 1) <= 0.0001)
    factor = a;
  else
    factor = loudness <= 16384 ? 1 : 2 - a + loudness * (a - 1) / 16384;
  // Weights fall with distance, 1 for the centre, 9/13 beside it and 9/17 at the corners. Dividing
  // by their total makes them sum to the gain, so at 1 spreading creates no heat.
  double weights[3][3], total = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) total += weights[dy + 1][dx + 1] = 1 / (1 + (dx * dx + dy * dy) * 4.0 / 9);
  for (auto& row : weights)
    for (double& w : row) w *= factor / total;
  const int flowX = (m_dxOnMusic / 2) * s / 256;
  // Heat moves on by 2 rows even in silence; a setting of 4 with a bar of 128 adds 2 more.
  const int flowY = m_dyOnMusic * s / 256 + 2;
  const int lump = std::max(m_lump, 1);
  const int adhesion = std::max(0, m_adhesion);
  const auto above = [&](int r, int col) { return static_cast<int>(m_intensity[static_cast<size_t>(r * C + col)]); };
  for (int r = 0; r < R; ++r) {
    const int ra = r + flowY;
    const bool search = adhesion > 0 && ra < R;
    int best = 0, bestcol = 0;
    if (search)
      for (int col = 0; col < std::min(adhesion, C); ++col)
        if (above(ra, col) > best) best = above(ra, col), bestcol = col;
    for (int c = 0; c < C; ++c) {
      if (search) {
        // The best column is carried along the row, and the window is scanned again only once that
        // column is out of reach.
        if (c > bestcol + adhesion) {
          best = 0;
          for (int col = c + adhesion; col > c - adhesion; --col)
            if (col >= 0 && col < C && above(ra, col) >= best) best = above(ra, col), bestcol = col;
        } else if (c + adhesion < C && above(ra, c + adhesion) > best) {
          best = above(ra, c + adhesion);
          bestcol = c;
        }
      }
      const int h = m_heat[static_cast<size_t>(r * C + c)];
      if (h <= 0) continue;
      // A mean of the plain flow and the brightest column nearby, weighted by its brightness. With
      // lump 1 and best 128, targets 40 and 50 give 45; a larger lump weakens the pull.
      const int tc = ((256 * lump - best) * (c + flowX) + best * bestcol) / (256 * lump);
      const int tr = r + flowY;
      if (tc < 0 || tc >= C || tr < 0 || tr >= R) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int index = (tr + dy) * C + tc + dx;
          if (index <= 0 || index >= C * R) continue;
          BYTE& target = m_spareHeat[static_cast<size_t>(index)];
          // Cutting the fraction at each addition lets weak heat die out: at gain 1, heat 5 adds
          // at most 0.85 to a cell, which is lost.
          target = static_cast<BYTE>(std::min(255.0, std::trunc(target + h * weights[dy + 1][dx + 1])));
        }
    }
  }
  const int decay = DecayAt(loudness);
  for (size_t i = 0; i < m_spareHeat.size(); ++i) {
    const int v = m_spareHeat[i];
    // The cooled heat is kept, while the brightness comes from the heat before cooling.
    m_spareHeat[i] = static_cast<BYTE>(v > decay ? v - decay : 0);
    m_spareIntensity[i] = static_cast<BYTE>(IntensityOf(v, m_hotPoint));
  }
}

void CFireEffect::Process(BYTE* frame, int size, int width, int height, int, CVidParam* analysis) {
  const long stride = static_cast<long>(FrameStride(width));
  if (!frame || width <= 0 || height <= 0 || size < stride * height) return;
  if (width != m_bufferWidth || height != m_bufferHeight) {
    // Rounded up so that a partial block gets a cell: width 322 with blocks of 4 gives 81 columns.
    m_columns = (width - 1) / m_blockSize + 1;
    m_rows = (height - 1) / m_blockSize + 1;
    const size_t cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    m_intensity.assign(cells, 0);
    m_spareIntensity.assign(cells, 0);
    m_heat.assign(cells, 0);
    m_spareHeat.assign(cells, 0);
    m_bufferWidth = width;
    m_bufferHeight = height;
  }
  Detect(frame, width, height);
  Propagate(analysis);
  m_intensity.swap(m_spareIntensity);
  m_heat.swap(m_spareHeat);
  const CVidEffPalette::Colour* palette = m_palette.Entries();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int v = m_intensity[static_cast<size_t>((y / m_blockSize) * m_columns + x / m_blockSize)];
      // Dim cells let the picture show through; the others use palette entries 120 to 765.
      if (v < 40) continue;
      const CVidEffPalette::Colour& c = palette[3 * v];
      BYTE* p = frame + y * stride + 3L * x;
      p[0] = c.blue, p[1] = c.green, p[2] = c.red;
    }
}

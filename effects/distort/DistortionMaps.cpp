// The formulas of the distortion map builders, each a few lines.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/colour/FrameRows.h"
#include "effects/distort/CIplBonusMaps.h"
#include "effects/distort/CIplExplodeMaps.h"
#include "effects/distort/CIplFisheyeMaps.h"
#include "effects/distort/CIplFloatMap.h"
#include "effects/distort/CIplInvovMaps.h"
#include "effects/distort/CIplPlaneProjection.h"
#include "effects/distort/CIplWhirlpoolMaps.h"
#include "effects/distort/CIsoSpeedMap.h"
#include "effects/distort/CRandomTable.h"

// With a grid of 1 every pixel is computed; interpolating between samples would smooth the noise.
CIplExplodeMaps::CIplExplodeMaps() : CIplEffectMaps(1, 1, 1) {}

void CIplExplodeMaps::Compute(int x, int y, float* srcx, float* srcy) {
  const float p = static_cast<float>(m_strength);
  CRandomTable& table = CRandomTable::Shared();
  *srcx = static_cast<float>(x) + p * table.Next();
  *srcy = static_cast<float>(y) + p * table.Next();
}

CIplBonusMaps::CIplBonusMaps(float factor) : CIplEffectMaps(10, 10, 1), m_default(factor), m_factor(factor) {}

bool CIplBonusMaps::NeedsRebuild() const { return std::fabs(m_factor - m_default) > 1e-6f; }

void CIplBonusMaps::Prepare() {
  m_cx = static_cast<float>(m_width) / 2;
  m_cy = static_cast<float>(m_height) / 2;
}

// The gain is the factor at the centre, zero at a distance equal to the strength and negative
// beyond. With factor 0.5 and strength 100, a pixel 50 from the centre gets 0.5 - 2500 * 0.5 /
// 10000 = 0.375 and reads from 68.75.
void CIplBonusMaps::Compute(int x, int y, float* srcx, float* srcy) {
  const float dx = static_cast<float>(x) - m_cx, dy = static_cast<float>(y) - m_cy;
  const float d2 = dx * dx + dy * dy;
  // Squared in 64 bits: a strength of 50000 gives 2.5 billion, too much for a signed 32-bit value.
  const int64_t p2 = static_cast<int64_t>(m_strength) * m_strength;
  // Strength 0 would divide by zero; it stands for no distortion.
  const float g = p2 == 0 ? 0.0f : m_factor - d2 * m_factor / static_cast<float>(p2);
  *srcx = static_cast<float>(x) + g * dx;
  *srcy = static_cast<float>(y) + g * dy;
}

void CIplBonusMaps::SetParam(const CEffectParamValue* value) {
  if (!value || value->id != 0) return;
  float factor;
  std::memcpy(&factor, &value->value[0], sizeof factor);
  // A NaN or infinity would spread into the map entries, so the last good factor stays.
  if (std::isfinite(factor)) m_factor = factor;
}

void CIplBonusMaps::ResetParams() { m_factor = m_default; }

int CIplBonusMaps::GetParamInfo(int index, CEffectParamValue* out, CString* name, CString* description) const {
  if (index != 0) return 0;
  if (out) {
    out->id = 0;
    out->type = kParamFloat;
    std::memcpy(&out->value[0], &m_default, sizeof m_default);
    out->value[1] = 0;
  }
  if (name) *name = "Map Distortion";
  if (description) *description = "speed of distortion  [0.0 ... 2.0]";
  return 1;
}

CIplWhirlpoolMaps::CIplWhirlpoolMaps() : CIplEffectMaps(10, 10, 1) {}

void CIplWhirlpoolMaps::Prepare() {
  m_cx = static_cast<float>(m_width) / 2;
  m_cy = static_cast<float>(m_height) / 2;
  // The angle at the centre in radians: strength 4096 gives about 1.571, a quarter turn.
  m_angle = static_cast<float>(m_strength) * 0.000383484f;
  m_radius = std::min(m_cx, m_cy);
}

void CIplWhirlpoolMaps::Compute(int x, int y, float* srcx, float* srcy) {
  const float dx = static_cast<float>(x) - m_cx, dy = static_cast<float>(y) - m_cy;
  const float t = std::sqrt(dx * dx + dy * dy) / m_radius;
  // Negated so that a NaN from a zero radius also ends in the identity.
  if (!(t < 1)) {
    *srcx = static_cast<float>(x);
    *srcy = static_cast<float>(y);
    return;
  }
  // The square makes the turn fade out smoothly at the circle: halfway out, a quarter of the angle
  // is left.
  const float phi = m_angle * (t - 1) * (t - 1);
  *srcx = m_cx + dx * std::cos(phi) - dy * std::sin(phi);
  *srcy = m_cy + dy * std::cos(phi) + dx * std::sin(phi);
}

CIplFisheyeMaps::CIplFisheyeMaps() : CIplEffectMaps(10, 10, 1) {}

void CIplFisheyeMaps::Prepare() {
  m_cx = static_cast<float>(m_width) / 2;
  m_cy = static_cast<float>(m_height) / 2;
  // Compute below already uses m_scale and m_radius2, so both must be set before the corner is
  // measured; with a scale of 1 it returns the corner's unscaled source.
  m_scale = 1;
  const float p = static_cast<float>(m_strength);
  const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
  // A corner's squared distance is (w * w + h * h) / 4. The added 1 and a factor of at least 1
  // keep m_radius2 above it, so the root in Compute stays finite. A larger strength brings the
  // factor nearer to 1 and bends more.
  m_radius2 = m_strength == 0 ? 0.0f : ((w * w + h * h) * 0.25f + 1) * (99 / (p * p) + 1);
  float x0 = 0, y0 = 0;
  Compute(0, 0, &x0, &y0);
  // A one-pixel-wide frame has its corner at the centre: no scale to keep.
  if (m_cx - x0 != 0) m_scale = m_cx / (m_cx - x0);
}

void CIplFisheyeMaps::Compute(int x, int y, float* srcx, float* srcy) {
  const float dx = static_cast<float>(x) - m_cx, dy = static_cast<float>(y) - m_cy;
  const float d2 = dx * dx + dy * dy;
  // The value is zero or negative, so sources move outward, more so towards the corners. The scale
  // then draws them all in again, which leaves the middle enlarged.
  const float e = m_radius2 >= 1 ? -2 * std::sqrt(d2 / (m_radius2 - d2)) : 0.0f;
  const float sx = static_cast<float>(x) - e * dx, sy = static_cast<float>(y) - e * dy;
  *srcx = m_cx + (sx - m_cx) * m_scale;
  *srcy = m_cy + (sy - m_cy) * m_scale;
}

CIplPlaneProjection::CIplPlaneProjection() : CIplEffectMaps(10, 2, 0) { m_strength = 160; }

void CIplPlaneProjection::SetProjection(float widthFactor, float scale) {
  // Zeroing the remembered strength makes the next Update with a non-zero strength see a change.
  if (std::fabs(widthFactor - m_widthFactor) > 0.4f || std::fabs(scale - m_scale) > 0.4f) m_strength = 0;
  m_widthFactor = widthFactor;
  m_scale = scale;
}

void CIplPlaneProjection::Prepare() {
  // Strength 160 puts the horizon at row 160 of a 240-row frame.
  m_horizon = static_cast<float>(m_height) * static_cast<float>(m_strength) * 0.004166667f;
  m_offset = (m_widthFactor - 1) * static_cast<float>(m_width) * 0.5f;
}

void CIplPlaneProjection::Compute(int x, int y, float* srcx, float* srcy) {
  const float fy = static_cast<float>(y);
  // The divisor d - fy shrinks to zero at the horizon, so the plane ends 4 rows short of it.
  if (fy >= m_horizon - 4) {
    *srcx = *srcy = -1;
    return;
  }
  // With horizon 160, width factor 1 and scale 150, row 0 reads itself unchanged, while row 80
  // reads row 80 * 150 / 80 = 150 and spans twice the width about the same middle column.
  const float d = m_horizon;
  *srcx = (2 * d * (static_cast<float>(x) * m_widthFactor - m_offset) - fy * static_cast<float>(m_width)) /
          (2 * (d - fy));
  *srcy = fy * m_scale / (d - fy);
}

CIplFloatMap::CIplFloatMap(float scale, float angle) : CIplEffectMaps(5, 5, 0), m_scale(scale), m_angleAmount(angle) {}

void CIplFloatMap::Compute(int x, int y, float* srcx, float* srcy) {
  const float dx = (static_cast<float>(x) - 100) * m_scale, dy = (static_cast<float>(y) - 80) * m_scale;
  // The turn is the full angle at the fixed point and falls with distance; the added 1 avoids a
  // division by zero. An angle of 1.04 is down to 0.02 at a scaled distance of 51.
  const float phi = m_angleAmount / (std::sqrt(dx * dx + dy * dy) + 1);
  if (phi > 0.001f) {
    *srcx = 100 + dx * std::cos(phi) - dy * std::sin(phi);
    *srcy = 80 + dy * std::cos(phi) + dx * std::sin(phi);
  } else {
    *srcx = 100 + dx;
    *srcy = 80 + dy;
  }
}

CIsoSpeedMap::CIsoSpeedMap() : CIplEffectMaps(10, 10, 1) {}

void CIsoSpeedMap::Prepare() {
  m_factor = 0.2f;
  m_centreX = m_width / 2;
  m_centreY = m_height / 2;
  m_zoom = 1.0f / static_cast<float>(m_width);
}

void CIsoSpeedMap::Compute(int x, int y, float* srcx, float* srcy) {
  const float u = static_cast<float>(y - m_centreY) * m_zoom, v = static_cast<float>(x - m_centreX) * m_zoom;
  // m_factor keeps both divisions finite on the centre lines, where each gives 5. As phi is itself
  // a sine within -1 to 1, the row offset stays between about 1.08 and 2, while the column offset
  // swings both ways.
  const float phi = std::sin(1 / (u * u + m_factor) + 1 / (v * v + m_factor));
  *srcx = static_cast<float>(x) + kAmplitude * std::sin(phi);
  *srcy = static_cast<float>(y) + kAmplitude * std::cos(phi);
}

CIplInvovMaps::CIplInvovMaps() : CIplEffectMaps(1, 1, 1) {}

void CIplInvovMaps::Prepare() {
  const bool fine = m_strength == 0;
  // Prepare runs before the sampling, so the new grid already holds for this build.
  m_gridX = m_gridY = fine ? 1 : 5;
  m_pull = fine ? 0.6f : 1.0f;
  m_threshold = fine ? 25.0f : 3.0f;
  m_stride = static_cast<long>(FrameStride(m_width));
}

float CIplInvovMaps::Level(int x, int y) const {
  const BYTE* p = m_source + y * m_stride + 3L * x;
  const float level = static_cast<float>(p[0] + p[1] + p[2]) * (1.0f / 3.0f);
  // Dark pixels count as black, so faint noise among them makes no edge.
  return level >= m_threshold ? level : 0.0f;
}

void CIplInvovMaps::Compute(int x, int y, float* srcx, float* srcy) {
  *srcx = static_cast<float>(x);
  *srcy = static_cast<float>(y);
  // The first column and row have no previous neighbour to compare with.
  if (!m_source || x == 0 || y == 0) return;
  const float here = Level(x, y);
  const float alongX = here - Level(x - 1, y), alongY = here - Level(x, y - 1);
  // The jump is signed: a level of 130 after 30 gives 100 and, with a pull of 0.6, a source 60
  // columns further on; a drop moves it back. The clamp keeps it inside the frame.
  if (std::fabs(alongX) > m_threshold)
    *srcx = std::clamp(static_cast<float>(x) + m_pull * alongX, 0.0f, static_cast<float>(m_width - 1));
  if (std::fabs(alongY) > m_threshold)
    *srcy = std::clamp(static_cast<float>(y) + m_pull * alongY, 0.0f, static_cast<float>(m_height - 1));
}

/*
 * Turns correction parameters into byte lookup tables, runs pixel rows through them, and measures
 * pictures by histogram to choose such parameters. The tint, temperature, white balance and
 * channel gamma builders fill m_channel, which ApplyChannels reads; the other builders fill
 * m_master, which Apply and MapHistogram read. Build is the cached way in, while the estimating
 * and automatic-level methods write the same tables directly. A table has to be built before it is
 * applied, since Reset clears only the key.
 */
#include "effects/tone/CToneTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "effects/tone/ToneCurve.h"

namespace {

// Rounds a row up to a multiple of 4 bytes: width 5 gives 15 pixel bytes and a stride of 16.
int DibStride(int width) { return (3 * width + 3) & ~3; }

// Truncates rather than rounds, so 153.6 becomes 153, and clamps before the cast so that nothing
// wraps.
BYTE ClampByte(double v) { return static_cast<BYTE>(std::clamp(std::trunc(v), 0.0, 255.0)); }

void Identity(BYTE table[256]) {
  for (int i = 0; i < 256; ++i) table[i] = static_cast<BYTE>(i);
}

// A parabola through 0 and 255 that takes level 128 to 128 * k. With a = 8192, k is 1.2 and 128
// becomes 153; with a = 0 the table is the identity.
void GammaInto(BYTE table[256], int a) {
  const double k = 1 + a / 40960.0;
  // The curve passes through 255 exactly; rounding of the terms must not
  // let white truncate to 254.
  constexpr double kEpsilon = 1e-9;
  for (int i = 0; i < 256; ++i) table[i] = ClampByte(i * ((255 * k - 128) / 127 + i * (1 - k) / 127) + kEpsilon);
}

// Stretches black..white over 0..255: with 50 and 200, level 100 becomes 255 * 50 / 150 = 85. An
// empty or reversed range gives the identity, which also keeps the divisor above zero. The 64-bit
// arithmetic lets the bounds be any int.
void LevelsInto(BYTE table[256], int black, int white) {
  if ((black <= 0 && white >= 255) || black >= white) {
    Identity(table);
    return;
  }
  for (int i = 0; i < 256; ++i)
    table[i] = i < black ? 0
               : i >= white
                   ? 255
                   : static_cast<BYTE>(255 * (int64_t{i} - black) / (int64_t{white} - black));
}

// The gap after a row's pixel bytes: the caller's stride, or the DIB
// padding when the stride cannot hold the row.
int RowGap(int width, int stride) { return stride >= 3 * width ? stride - 3 * width : width % 4; }

// Planck's radiation at `lambda` metres for `kelvin`.
double Planck(double lambda, double kelvin) {
  constexpr double c1 = 3.7417710672534557e-16, c2 = 0.014387752209501652;
  return c1 / (std::pow(lambda, 5) * (std::exp(c2 / (lambda * kelvin)) - 1));
}

// The radiation at the red, green and blue wavelengths over their mean.
void NormalisedRadiation(double kelvin, double out[3]) {
  const double lambda[3] = {475e-9, 540e-9, 620e-9};  // blue, green, red
  double b[3], sum = 0;
  for (int c = 0; c < 3; ++c) sum += b[c] = Planck(lambda[c], kelvin);
  for (int c = 0; c < 3; ++c) out[c] = b[c] / (sum / 3);
}

}  // namespace

// The single-channel modes start at that channel's byte offset and step by 3, leaving the other
// two bytes alone. The row gap is never touched.
void ApplyTable(const BYTE table[256], int mode, BYTE* bits, int width, int height, int stride) {
  if (!bits || width < 1 || height < 1 || mode < 1 || mode > 4) return;
  const int gap = RowGap(width, stride);
  const int only = mode == 2 ? 2 : mode == 3 ? 1 : 0;
  BYTE* row = bits;
  for (int y = 0; y < height; ++y, row += 3 * width + gap) {
    if (mode == 1) {
      for (int x = 0; x < 3 * width; ++x) row[x] = table[row[x]];
    } else {
      for (int x = only; x < 3 * width; x += 3) row[x] = table[row[x]];
    }
  }
}

void CToneTable::Reset() { std::fill(std::begin(m_key), std::end(m_key), 0u); }

// ToneKind starts at 1, so the zero key left by Reset matches none of its kinds. All three
// parameters count in the key, even those a kind ignores. Builders called directly,
// ApplyAutoLevels and EstimateAutoCorrection overwrite tables without updating the key, so call
// Reset before relying on Build after them.
void CToneTable::Build(uint32_t kind, int a, int b, int c) {
  const uint32_t key[4] = {kind, uint32_t(a), uint32_t(b), uint32_t(c)};
  if (std::equal(std::begin(key), std::end(key), std::begin(m_key))) return;
  switch (kind) {
    case ToneLinear: BuildLinear(a); break;
    case ToneGamma: BuildGamma(a); break;
    case ToneSCurve: BuildSCurve(a); break;
    case ToneContrast: BuildContrast(a); break;
    case ToneSelective: BuildSelective(a, b, c); break;
    case ToneLevels: BuildLevels(a, b); break;
    case ToneMidtone: BuildMidtone(a); break;
    case ToneTint: BuildTint(a, b); break;
    case ToneTemperature: BuildTemperature(a); break;
    default: break;
  }
  std::copy(std::begin(key), std::end(key), std::begin(m_key));
}

// Darkening scales towards 0, brightening scales towards 256. For level 100, a = -16384 gives k =
// 0.5 and 50, while a = 16384 gives k = 1.5 and 50 + 128 = 178.
void CToneTable::BuildLinear(int a) {
  const double k = 1 + a / 32768.0;
  for (int i = 0; i < 256; ++i)
    m_master[i] = ClampByte(k <= 1 ? i * k : i * (2 - k) + (k - 1) * 256);
}

void CToneTable::BuildGamma(int a) { GammaInto(m_master, a); }

void CToneTable::BuildChannelGamma(int channel, int a) {
  if (channel >= 0 && channel < 3) GammaInto(m_channel[channel], a);
}

// Bends the lower half and mirrors it into the upper half. With a = 32768, k is 0.5 and the lower
// half is i * i / 128, so 64 becomes 32 and its mirror 191 becomes 223.
void CToneTable::BuildSCurve(int a) {
  const double k = (32768.0 - a) / 65536.0 + 0.5;
  for (int i = 0; i < 128; ++i) m_master[i] = static_cast<BYTE>(std::clamp(i * ((2 * k - 1) + i * (1 - k) / 64), 0.0, 128.0));
  // Reads entries 0..127, so the first loop must have finished.
  for (int i = 128; i < 256; ++i) m_master[i] = static_cast<BYTE>(255 - m_master[255 - i]);
}

// Positive values move the two inner points along the bottom and top edges, giving an S shape: a =
// 16384 puts them at (127.5, 0) and (127.5, 255). Negative values lift the first inner point up
// the left edge instead, which raises the dark levels. At 0 the points lie on the diagonal.
void CToneTable::BuildContrast(int a) {
  const double s = 255.0 * a / 32768;
  ToneCurvePoint p[4] = {{0, 0}, {0, 0}, {0, 0}, {255, 255}};
  if (a > 0) {
    p[1] = {s, 0};
    p[2] = {255 - s, 255};
  } else {
    p[1] = {0, -s};
    p[2] = {255, 255};
  }
  double curve[256];
  SampleToneCurve(p, 4, curve);
  for (int i = 0; i < 256; ++i) m_master[i] = ClampByte(curve[i]);
}

// Raises or lowers the levels around `position` by a five-point curve that rejoins the diagonal g
// levels to either side. What the peak cannot take within 0..255 goes into `excess`, which widens
// the bump. With a = 16384, position 200 and width 64, d is 127, the peak is cut from 327 to 255,
// excess is 72 and g is 99.5.
void CToneTable::BuildSelective(int a, int position, int width) {
  if (a == 0) {
    Identity(m_master);
    return;
  }
  // In 64 bits: a value from outside may lie far beyond the sliders' range.
  const double d = static_cast<double>(255 * static_cast<int64_t>(a) / 32768);
  const double b = position;
  double peak = b + d, excess = 0;
  if (peak > 255) excess = peak - 255, peak = 255;
  if (peak < 0) excess = -peak, peak = 0;
  const double g = width / 128.0 * (std::abs(d) + excess);
  ToneCurvePoint p[5] = {{0, 0}, {b - g, b - g}, {b, peak}, {b + g, b + g}, {255, 255}};
  // The left foot would fall below level 0. When brightening, the start of the curve is lifted by
  // the excess; otherwise the foot is pinned to black.
  if (b - g < 0) {
    if (a > 0)
      p[0] = p[1] = {0, excess};
    else
      p[1] = {0, 0};
  }
  // The same at the white end, where darkening lowers the end of the curve by the excess.
  if (b + g > 255) {
    p[3].x = 255;
    if (a < 0)
      p[3] = p[4] = {255, 255 - excess};
    else
      p[3].y = 255;
  }
  double curve[256];
  SampleToneCurve(p, 5, curve);
  for (int i = 0; i < 256; ++i) m_master[i] = ClampByte(curve[i]);
}

void CToneTable::BuildLevels(int black, int white) { LevelsInto(m_master, black, white); }

// Level c is moved to mid grey, with a straight line on each side of it. With a = 16384, c is 128
// - 56 = 72, so level 36 becomes 128 * 36 / 72 = 64.
void CToneTable::BuildMidtone(int a) {
  const int64_t c = 128 - 113 * static_cast<int64_t>(a) / 32768;
  // The table has no entry for such a c, and m_master keeps its former content.
  if (c < 0 || c > 255) return;
  for (int i = 0; i < c; ++i) m_master[i] = static_cast<BYTE>(128 * i / c);
  // Handled apart because q below would divide by 255 - c = 0.
  if (c == 255) {
    m_master[255] = 128;
    return;
  }
  const double q = 127.0 / (255 - c);
  for (int i = c; i < 256; ++i) m_master[i] = ClampByte(i * q + (1 - q) * 255);
}

// Splits `a` between two channels by hue: red at 0, blue at 21845, green at -21845, and green with
// blue beyond those. With a = 10000 and hue 4369, m is 0.2, so red gets about 8000 and blue about
// 2000. The third channel gets 0, which is the identity table.
void CToneTable::BuildTint(int a, int hue) {
  constexpr double u = 21845;
  const double h = hue;
  double red = 0, green = 0, blue = 0;
  if (h < -u) {
    const double f = (-u - h) / u;
    green = a * (1 - f), blue = a * f;
  } else if (h > u) {
    const double f = 1 - (h - u) / u;
    green = a * (1 - f), blue = a * f;
  } else if (h < 0) {
    const double m = -h / u;
    red = a * (1 - m), green = a * m;
  } else {
    const double m = h / u;
    red = a * (1 - m), blue = a * m;
  }
  // A hue beyond its sectors weighs a channel past the int range.
  const auto strength = [](double v) { return static_cast<int>(std::clamp(v, double(INT32_MIN), double(INT32_MAX))); };
  BuildChannelGamma(2, strength(red));
  BuildChannelGamma(1, strength(green));
  BuildChannelGamma(0, strength(blue));
}

// Scales each channel by its share of the radiation at the chosen temperature relative to 5500 K,
// so a = 0 leaves the picture unchanged.
void CToneTable::BuildTemperature(int a) {
  // The sliders reach 3,500 K to 9,000 K; a value beyond stops at the
  // physical end of the range (no negative or zero temperature).
  const double kelvin =
      std::clamp(a < 0 ? 5500 - a * 0.1068115234375 : 5500 - a * 0.06103515625, 500.0, 1.0e6);
  double now[3], neutral[3];
  NormalisedRadiation(kelvin, now);
  NormalisedRadiation(5500, neutral);
  for (int c = 0; c < 3; ++c) {
    // 16.16 fixed point: a ratio of 1.25 gives 81920, and level 100 becomes 125.
    const int64_t step = static_cast<int64_t>(now[c] / neutral[c] * 65536);
    for (int i = 0; i < 256; ++i) {
      const int64_t v = (i * step) >> 16;
      m_channel[c][i] = static_cast<BYTE>(std::clamp<int64_t>(v, 0, 255));
    }
  }
}

// Multiplies each channel by avg / v. For red 200, green 150 and blue 100 the average is 150, so
// red 200 falls to 150 and blue 100 rises to 150; blue levels from 170 up clamp to 255.
void CToneTable::BuildWhiteBalance(COLORREF colour) {
  const int reference[3] = {int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF), int(colour & 0xFF)};
  const int avg = (reference[0] + reference[1] + reference[2]) / 3;
  for (int c = 0; c < 3; ++c) {
    const int v = reference[c];
    for (int i = 0; i < 256; ++i) {
      // A full channel uses a shift by 8 instead of a division. The factor avg + 1 makes 255 land
      // on avg: with avg 200, 255 * 201 >> 8 is 200.
      if (v >= 255) {
        const int s = avg < 255 ? avg + 1 : 256;
        m_channel[c][i] = static_cast<BYTE>((i * s) >> 8);
      } else {
        // A zero reference would divide by zero, so that channel is blanked.
        m_channel[c][i] = v == 0 ? 0 : ClampByte(double(i) * avg / v);
      }
    }
  }
}

void CToneTable::Apply(int mode, BYTE* bits, int width, int height) {
  ApplyTable(m_master, mode, bits, width, height, DibStride(width));
}

// The stride is taken as given: unlike in ApplyTable and BuildHistogram, 0 does not stand for the
// DIB padding.
void CToneTable::ApplyChannels(BYTE* bits, int width, int height, int stride) {
  if (!bits || width < 1 || height < 1) return;
  const int gap = stride - 3 * width;
  BYTE* p = bits;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = m_channel[0][p[0]];
      p[1] = m_channel[1][p[1]];
      p[2] = m_channel[2][p[2]];
    }
    p += gap;
  }
}

void CToneTable::BuildHistogram(const BYTE* bits, int width, int height, int stride) {
  if (!bits || width < 1 || height < 1) return;
  std::memset(m_histogram, 0, sizeof m_histogram);
  // DIB padding equals width % 4, because 3 * width + width is a multiple of 4.
  const int gap = stride >= 1 ? stride - 3 * width : width % 4;
  const BYTE* p = bits;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, p += 3) {
      ++m_histogram[0][p[0]];
      ++m_histogram[1][p[1]];
      ++m_histogram[2][p[2]];
    }
    p += gap;
  }
}

// Counts go to a separate array because an in-place move could move the same count twice. Levels
// that share an output are added, so the total stays the same.
void CToneTable::MapHistogram() {
  for (auto& channel : m_histogram) {
    uint32_t mapped[256] = {};
    for (int i = 0; i < 256; ++i) mapped[m_master[i]] += channel[i];
    std::copy(std::begin(mapped), std::end(mapped), channel);
  }
}

// Searches inwards from both ends for a level holding at least `threshold` pixels. If none does,
// low stays 256 and high -1, which callers can tell by low > high. A threshold of 0, from a
// picture under 2560 pixels, accepts empty levels too and gives 0..255.
void CToneTable::FindChannelRange(int channel, int64_t threshold, int* low, int* high) const {
  *low = 256;
  *high = -1;
  for (int i = 0; i < 256; ++i)
    if (m_histogram[channel][i] >= threshold) {
      *low = i;
      break;
    }
  for (int i = 255; i >= 0; --i)
    if (m_histogram[channel][i] >= threshold) {
      *high = i;
      break;
    }
}

// Weighs the three channel ranges into one: lows of 30 red, 20 green and 10 blue give 21.85,
// truncated to 21.
bool CToneTable::FindLumaRange(int64_t pixelCount, int* low, int* high) {
  const int64_t threshold = pixelCount / 2560;
  int lo[3], hi[3];
  for (int c = 0; c < 3; ++c) FindChannelRange(c, threshold, &lo[c], &hi[c]);
  *low = static_cast<int>(0.587 * lo[1] + 0.299 * lo[2] + 0.114 * lo[0]);
  *high = static_cast<int>(0.587 * hi[1] + 0.299 * hi[2] + 0.114 * hi[0]);
  return *low > 0 || *high < 255;
}

// Keeps the bounds at least 60 apart so the stretch stays moderate: 130..150 becomes 120..180. The
// 256 and -1 of a failed search become 0..255.
void CToneTable::SanitiseChannelRange(int* low, int* high) {
  if (*low >= *high || *low < 0 || *high > 255) *low = 0, *high = 255;
  *high = std::max(*high, 180);
  *low = std::min(*low, 120);
}

// Works on histograms alone and never changes pixels. A first guess from the luma range is tried
// out on the histogram, gamma is refined from the result, and contrast is then refined on a
// histogram mapped with the new gamma.
bool CToneTable::EstimateAutoCorrection(int* gamma, int* contrast, const BYTE* bits, int width, int height) {
  *gamma = *contrast = 0;
  if (!bits || width < 1 || height < 1) return false;
  BuildHistogram(bits, width, height, 0);
  const int64_t n = int64_t{width} * height;
  int low = 0, high = 0;
  const bool changed = FindLumaRange(n, &low, &high);
  auto clampParam = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -32768, 32767)); };
  int g = 0, c = 0;
  if (changed) {
    // With low 20 and high 200, gv is 35 * 32768 / 100 = 11468 and cv is 37 * 32768 / 100 = 12124.
    // A strong gamma cuts the contrast by a fifth.
    int64_t gv = int64_t{255 - high - low} * 32768 / 100;
    int64_t cv = int64_t(std::trunc((255 - (high - low)) * 0.5)) * 32768 / 100;
    if (gv > 32768) cv = static_cast<int64_t>(std::trunc(cv * 0.8));
    g = clampParam(gv);
    c = clampParam(cv);
    BuildGamma(g);
    MapHistogram();
    BuildContrast(c);
    MapHistogram();
  }
  const int64_t m = n / 256;
  double deficitCount = 0, deficitSum = 0, deficitMoment = 0, surplusCount = 0, surplusSum = 0, surplusMoment = 0;
  double sumRed = 0, sumGreen = 0, sumBlue = 0;
  for (int i = 0; i < 256; ++i) {
    const int64_t h = int64_t{m_histogram[0][i]} + m_histogram[1][i] + m_histogram[2][i];
    if (h < m) {
      deficitCount += 1, deficitSum += double(m - h), deficitMoment += double(i) * double(m - h);
    } else {
      surplusCount += 1, surplusSum += double(h), surplusMoment += double(i) * double(h);
    }
    sumBlue += double(i) * m_histogram[0][i];
    sumGreen += double(i) * m_histogram[1][i];
    sumRed += double(i) * m_histogram[2][i];
  }
  double estimate;
  // Compares the mean position of the thinly filled levels with that of the well filled ones: 150
  // against 100 adds 50 * 128 = 6400 to gamma. Neither sum can be zero here, since a deficit needs
  // m of at least 1.
  if (deficitCount > 30 && surplusCount > 10) {
    estimate = (deficitMoment / deficitSum - surplusMoment / surplusSum) * 128 + g;
  } else {
    const double mean = 0.587 * sumGreen / n + 0.299 * sumRed / n + 0.114 * sumBlue / n;
    estimate = (128 - mean) * 256 + g;
  }
  g = clampParam(static_cast<int64_t>(std::trunc(estimate)));
  // The histogram has been mapped by the first guess, and the new gamma must start from the
  // original counts.
  if (changed) BuildHistogram(bits, width, height, 0);
  BuildGamma(g);
  MapHistogram();
  if (changed) {
    BuildContrast(c);
    MapHistogram();
  }
  double f = 0;
  for (int i = 0; i < 256; ++i) {
    const double h = double(m_histogram[0][i]) + m_histogram[1][i] + m_histogram[2][i];
    f += (i < 128 ? i : 256 - i) * h;
  }
  // f / (3 * n) is the mean distance of the levels from the nearer end of the scale. A mean of 80
  // adds 10 * 512 = 5120 to the contrast; below 70 it is reduced.
  c = clampParam(static_cast<int64_t>(std::trunc((f / (3.0 * n) - 70) * 512 + c)));
  *gamma = g;
  *contrast = c;
  return true;
}

// Each request flag is cleared once served. When both are set, the channel bounds are stored too,
// but luminance comes last and leaves only its own valid flag set.
bool CToneTable::MeasureLevels(const ToneMeasureRequest& request) {
  if (!request.bits || request.width < 1 || request.height < 1 || !request.block) return false;
  BuildHistogram(request.bits, request.width, request.height, request.stride);
  const int64_t threshold = int64_t{request.width} * request.height / 2560;
  int lo[3], hi[3];
  for (int c = 0; c < 3; ++c) {
    FindChannelRange(c, threshold, &lo[c], &hi[c]);
    SanitiseChannelRange(&lo[c], &hi[c]);
  }
  AutoLevelBlock& block = *request.block;
  bool result = false;
  if (block.channelsRequested) {
    block.blueLow = lo[0], block.blueHigh = hi[0];
    block.greenLow = lo[1], block.greenHigh = hi[1];
    block.redLow = lo[2], block.redHigh = hi[2];
    block.channelsValid = 1;
    block.luminanceValid = 0;
    block.channelsRequested = 0;
    result = true;
  }
  if (block.luminanceRequested) {
    auto luma = [](int b, int g, int r) { return ClampByte(0.587 * g + 0.299 * r + 0.114 * b); };
    block.luminanceLow = luma(lo[0], lo[1], lo[2]);
    block.luminanceHigh = luma(hi[0], hi[1], hi[2]);
    block.luminanceValid = 1;
    block.channelsValid = 0;
    block.luminanceRequested = 0;
    return true;
  }
  return result;
}

// Channel levels take precedence over luminance levels. Bounds that do not form a range within
// 0..256 leave their channel unchanged.
int CToneTable::ApplyAutoLevels(BYTE* bits, int width, int height, const AutoLevelBlock& block) {
  if (block.channelsValid) {
    const int points[3][2] = {
        {block.blueLow, block.blueHigh}, {block.greenLow, block.greenHigh}, {block.redLow, block.redHigh}};
    for (int c = 0; c < 3; ++c) {
      const int low = points[c][0], high = points[c][1];
      if (0 <= low && low < high && high <= 256)
        LevelsInto(m_channel[c], low, high);
      else
        Identity(m_channel[c]);
    }
    ApplyChannels(bits, width, height, DibStride(width));
    return 1;
  }
  const bool full = block.luminanceLow <= 0 && block.luminanceHigh >= 255;
  if (block.luminanceValid && !full && block.luminanceLow < block.luminanceHigh) {
    LevelsInto(m_master, block.luminanceLow, block.luminanceHigh);
    Apply(1, bits, width, height);
  }
  return 0;
}

// RGB and HLS of 8-bit three-channel images: hue in degrees halved (0..180),
// lightness and saturation scaled to 0..255. The channel sequence decides
// whether the first sample is blue ("BGR") or red.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/imaging/Ipl.h"
#include "platform/imaging/IplAccess.h"

namespace {

using lumira::imaging::Plane;
using lumira::imaging::PlaneOf;

bool IsBgr(const IplImage* image) { return std::strncmp(image->channelSeq, "BGR", 3) == 0; }

bool Planes(IplImage* a, IplImage* b, Plane& pa, Plane& pb) {
  if (!PlaneOf(a, pa) || !PlaneOf(b, pb) || pa.channels < 3 || pb.channels < 3) return false;
  pa.width = pb.width = std::min(pa.width, pb.width);
  pa.height = pb.height = std::min(pa.height, pb.height);
  return true;
}

}  // namespace

// Both conversions work a row at a time: the samples are spread into one
// float array per channel, converted without branches (so the compiler can
// use vector instructions) and gathered back.

namespace {

struct ChannelRows {
  std::vector<float> a, b, c;
  explicit ChannelRows(int width) : a(width), b(width), c(width) {}
};

// To the nearest byte, ties to even (the processor's rounding, which other
// colour libraries use too): adding and taking away 1.5 x 2^23 leaves a
// float with no fraction bits, rounded the processor's way, and unlike a
// call to lrint it vectorises.
uint8_t ToByte(float v) {
  constexpr float kRound = 12582912.0f;
  const float rounded = (v + kRound) - kRound;
  return static_cast<uint8_t>(std::clamp(static_cast<int>(rounded), 0, 255));
}

// The share of a colour channel at hue position t (degrees, wrapped to
// 0..360): rising over 60 degrees, full for 120, falling over 60.
float HueRamp(float t) {
  t = t < 0.0f ? t + 360.0f : t;
  t = t >= 360.0f ? t - 360.0f : t;
  return std::clamp(std::min(t, 240.0f - t) * (1.0f / 60.0f), 0.0f, 1.0f);
}

}  // namespace

void iplRGB2HLS(IplImage* rgb, IplImage* hls) {
  Plane s, d;
  if (!Planes(rgb, hls, s, d)) return;
  const bool bgr = IsBgr(rgb);
  const int rIndex = bgr ? 2 : 0, bIndex = bgr ? 0 : 2;
  // Locals, so that stores through the byte rows cannot alias the bounds.
  const int width = s.width, inChannels = s.channels, outChannels = d.channels;
  ChannelRows rows(width);
  float* rs = rows.a.data();
  float* gs = rows.b.data();
  float* bs = rows.c.data();
  for (int y = 0; y < s.height; ++y) {
    const uint8_t* in = s.Row(y);
    for (int x = 0; x < width; ++x) {
      rs[x] = in[x * inChannels + rIndex] * (1.0f / 255.0f);
      gs[x] = in[x * inChannels + 1] * (1.0f / 255.0f);
      bs[x] = in[x * inChannels + bIndex] * (1.0f / 255.0f);
    }
    for (int x = 0; x < width; ++x) {
      const float r = rs[x], g = gs[x], b = bs[x];
      const float vmax = std::max(std::max(r, g), b), vmin = std::min(std::min(r, g), b);
      const float l = (vmax + vmin) * 0.5f;
      const float diff = vmax - vmin;
      const bool grey = diff <= 1e-6f;
      // Every quotient is formed and the wanted one selected afterwards:
      // no division hides behind a branch.
      const float scale = 60.0f / (grey ? 1.0f : diff);
      const float sum = vmax + vmin;
      const float denominator = l < 0.5f ? sum : 2.0f - sum;
      const float sat = diff / (grey ? 1.0f : denominator);
      const float fromRed = (g - b) * scale, fromGreen = 120.0f + (b - r) * scale, fromBlue = 240.0f + (r - g) * scale;
      float h = vmax == r ? fromRed : (vmax == g ? fromGreen : fromBlue);
      h = h < 0.0f ? h + 360.0f : h;
      rs[x] = grey ? 0.0f : h * 0.5f;
      gs[x] = l * 255.0f;
      bs[x] = grey ? 0.0f : sat * 255.0f;
    }
    uint8_t* out = d.Row(y);
    for (int x = 0; x < width; ++x) {
      out[x * outChannels] = ToByte(rs[x]);
      out[x * outChannels + 1] = ToByte(gs[x]);
      out[x * outChannels + 2] = ToByte(bs[x]);
    }
  }
}

void iplHLS2RGB(IplImage* hls, IplImage* rgb) {
  Plane s, d;
  if (!Planes(hls, rgb, s, d)) return;
  const bool bgr = IsBgr(rgb);
  const int rIndex = bgr ? 2 : 0, bIndex = bgr ? 0 : 2;
  const int width = s.width, inChannels = s.channels, outChannels = d.channels;
  ChannelRows rows(width);
  float* hs = rows.a.data();
  float* ls = rows.b.data();
  float* ss = rows.c.data();
  for (int y = 0; y < s.height; ++y) {
    const uint8_t* in = s.Row(y);
    for (int x = 0; x < width; ++x) {
      hs[x] = in[x * inChannels] * 2.0f;
      ls[x] = in[x * inChannels + 1] * (1.0f / 255.0f);
      ss[x] = in[x * inChannels + 2] * (1.0f / 255.0f);
    }
    for (int x = 0; x < width; ++x) {
      const float h = hs[x], l = ls[x], sat = ss[x];
      const float q = l <= 0.5f ? l * (1.0f + sat) : l + sat - l * sat;
      const float p = 2.0f * l - q;
      // Without saturation q equals p and every channel is the lightness.
      hs[x] = (p + (q - p) * HueRamp(h + 120.0f)) * 255.0f;
      ls[x] = (p + (q - p) * HueRamp(h)) * 255.0f;
      ss[x] = (p + (q - p) * HueRamp(h - 120.0f)) * 255.0f;
    }
    uint8_t* out = d.Row(y);
    for (int x = 0; x < width; ++x) {
      out[x * outChannels + rIndex] = ToByte(hs[x]);
      out[x * outChannels + 1] = ToByte(ls[x]);
      out[x * outChannels + bIndex] = ToByte(ss[x]);
    }
  }
}

// RGB and HLS of 8-bit three-channel images: hue in degrees halved (0..180),
// lightness and saturation scaled to 0..255. The channel sequence decides
// whether the first sample is blue ("BGR") or red.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/imaging/Ipl.h"
#include "platform/imaging/IplAccess.h"

namespace {

using lumira::imaging::Plane;
using lumira::imaging::PlaneOf;

bool IsBgr(const IplImage* image) { return std::strncmp(image->channelSeq, "BGR", 3) == 0; }

uint8_t Round8(float v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255)); }

bool Planes(IplImage* a, IplImage* b, Plane& pa, Plane& pb) {
  if (!PlaneOf(a, pa) || !PlaneOf(b, pb) || pa.channels < 3 || pb.channels < 3) return false;
  pa.width = pb.width = std::min(pa.width, pb.width);
  pa.height = pb.height = std::min(pa.height, pb.height);
  return true;
}

}  // namespace

void iplRGB2HLS(IplImage* rgb, IplImage* hls) {
  Plane s, d;
  if (!Planes(rgb, hls, s, d)) return;
  const bool bgr = IsBgr(rgb);
  for (int y = 0; y < s.height; ++y) {
    const uint8_t* in = s.Row(y);
    uint8_t* out = d.Row(y);
    for (int x = 0; x < s.width; ++x, in += s.channels, out += d.channels) {
      const float r = (bgr ? in[2] : in[0]) / 255.0f, g = in[1] / 255.0f, b = (bgr ? in[0] : in[2]) / 255.0f;
      const float vmax = std::max({r, g, b}), vmin = std::min({r, g, b});
      const float l = (vmax + vmin) * 0.5f;
      float h = 0.0f, sat = 0.0f;
      const float diff = vmax - vmin;
      if (diff > 1e-6f) {
        sat = l < 0.5f ? diff / (vmax + vmin) : diff / (2.0f - vmax - vmin);
        if (vmax == r)
          h = 60.0f * (g - b) / diff;
        else if (vmax == g)
          h = 120.0f + 60.0f * (b - r) / diff;
        else
          h = 240.0f + 60.0f * (r - g) / diff;
        if (h < 0.0f) h += 360.0f;
      }
      out[0] = Round8(h * 0.5f);
      out[1] = Round8(l * 255.0f);
      out[2] = Round8(sat * 255.0f);
    }
  }
}

void iplHLS2RGB(IplImage* hls, IplImage* rgb) {
  Plane s, d;
  if (!Planes(hls, rgb, s, d)) return;
  const bool bgr = IsBgr(rgb);
  for (int y = 0; y < s.height; ++y) {
    const uint8_t* in = s.Row(y);
    uint8_t* out = d.Row(y);
    for (int x = 0; x < s.width; ++x, in += s.channels, out += d.channels) {
      const float h = in[0] * 2.0f, l = in[1] / 255.0f, sat = in[2] / 255.0f;
      float r = l, g = l, b = l;
      if (sat > 0.0f) {
        const float q = l <= 0.5f ? l * (1.0f + sat) : l + sat - l * sat;
        const float p = 2.0f * l - q;
        auto channel = [&](float t) {
          t = std::fmod(t + 360.0f, 360.0f);
          if (t < 60.0f) return p + (q - p) * t / 60.0f;
          if (t < 180.0f) return q;
          if (t < 240.0f) return p + (q - p) * (240.0f - t) / 60.0f;
          return p;
        };
        r = channel(h + 120.0f);
        g = channel(h);
        b = channel(h - 120.0f);
      }
      out[bgr ? 2 : 0] = Round8(r * 255.0f);
      out[1] = Round8(g * 255.0f);
      out[bgr ? 0 : 2] = Round8(b * 255.0f);
    }
  }
}

/*
 * Shows the peak level as a needle over a scaled picture. Render has LoadBackground supply the
 * picture for the frame's width class, copies it over the whole frame, then converts the peak to
 * decibels, the decibels to an angle, and draws the needle last so that it stays on top. The
 * picture is cached between frames; the needle has no inertia and follows each frame's peak
 * directly.
 */
#include "effects/visualiser/CPowerOut.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "effects/core/CVidParam.h"
#include "platform/files/SpecialFolders.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

// The background for a frame width, and the meter's range in decibels.
const char* BackgroundFor(int width) {
  // These limits must agree with those in LoadBackground, whose choice decides when a cached
  // picture is still the right one.
  if (width >= 1024) return "PowerOut1024.jpg";
  if (width >= 800) return "PowerOut800.jpg";
  return "PowerOut320.jpg";
}
constexpr float kRangeDb = 40.0f;
constexpr float kSwing = std::numbers::pi_v<float> / 3;  // either side of upright

}  // namespace

CPowerOut::CPowerOut() = default;

bool CPowerOut::LoadBackground(int width) {
  const int choice = width >= 1024 ? 1024 : width >= 800 ? 800 : 320;
  // Set before decoding, so a failed load is not repeated until the width class changes; the
  // initial -1 matches no class and forces the first load.
  if (m_loadedFor == choice) return !m_background.empty();
  m_loadedFor = choice;
  m_background.clear();
  const std::string path = platform::GetProgramDataFolder() + "\\Palette\\" + BackgroundFor(width);
  const bool ok = lumira::imaging::DecodeJpegFile(path.c_str(), [&](int w, int h, int stride) -> uint8_t* {
    m_backgroundWidth = w;
    m_backgroundHeight = h;
    m_background.assign(static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
    return m_background.data();
  });
  if (!ok) m_background.clear();
  return !m_background.empty();
}

void CPowerOut::Render(BYTE* bits, int, int width, int height, int, CVidParam* analysis) {
  if (!bits || width <= 0 || height <= 0) return;
  const long stride = Stride(width);
  // Without a picture the frame keeps what it held and only the needle is drawn.
  if (LoadBackground(width)) {
    // Nearest-pixel scaling into the frame; both bottom-up.
    const long from = Stride(m_backgroundWidth);
    for (int y = 0; y < height; ++y) {
      // With 240 frame rows and a 480-row picture, row 100 reads picture row 200.
      const BYTE* src = m_background.data() + static_cast<long>(y) * m_backgroundHeight / height * from;
      BYTE* dst = bits + y * stride;
      for (int x = 0; x < width; ++x) {
        const BYTE* p = src + 3L * (static_cast<long>(x) * m_backgroundWidth / width);
        dst[3 * x] = p[0], dst[3 * x + 1] = p[1], dst[3 * x + 2] = p[2];
      }
    }
  }
  // Silence rests the needle at the scale's start: a meter without one
  // reads as a picture, not as a meter showing nothing.
  const int peak = analysis ? analysis->GetPeak() : 0;
  // The logarithm of 0 is not finite, hence the test; quieter peaks than -40 dB also rest at the
  // start.
  const float db =
      peak > 0 ? std::max(-kRangeDb, 20 * std::log10(static_cast<float>(peak) / 32768.0f)) : -kRangeDb;
  // A peak of 3277 is about -20 dB, half the range, and stands upright; 0 dB leans 60 degrees to
  // the right.
  const float angle = -kSwing + 2 * kSwing * (db + kRangeDb) / kRangeDb;
  const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 10;
  const float length = static_cast<float>(height) * 0.75f;
  // The angle is measured from upright, so sine moves across and cosine up. The pivot is a tenth
  // of the height above the bottom, and an upright needle ends near 85 percent.
  for (int s = 0; s < static_cast<int>(length); ++s)
    PutPixel(bits, width, height, static_cast<int>(cx + std::sin(angle) * static_cast<float>(s)),
             static_cast<int>(cy + std::cos(angle) * static_cast<float>(s)), 30, 30, 230);
}

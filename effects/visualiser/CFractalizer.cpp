/*
 * Feeds its own last output back into each new frame to build an inward-repeating picture. Render
 * turns and shrinks m_last, blends in the picture from LoadPicture scaled by the peak level,
 * stores the result as the next m_last, and finally merges it into the caller's frame. The angle,
 * the past and the decoded picture persist between calls, so successive frames depend on one
 * another.
 */
#include "effects/visualiser/CFractalizer.h"

#include <algorithm>
#include <cmath>

#include "effects/core/CVidParam.h"
#include "platform/files/SpecialFolders.h"
#include "platform/imaging/ImageCodecs.h"

namespace {
// The past shrinks by this much a frame, so each copy sits inside the last.
constexpr float kShrink = 0.92f;
}  // namespace

CFractalizer::CFractalizer(const char* defaultPicture) : m_defaultPicture(defaultPicture) {}

bool CFractalizer::LoadPicture() {
  std::string name = m_text.IsEmpty() ? m_defaultPicture : std::string(m_text.GetString());
  // A relative name lies below the program's folder.
  const std::string path = name.size() > 1 && name[1] == ':' ? name : platform::GetProgramDataFolder() + "\\" + name;
  // The path is remembered even when decoding fails, so a missing file is not tried again every
  // frame but only after the path has changed.
  if (path == m_loadedPath) return !m_picture.empty();
  m_loadedPath = path;
  m_picture.clear();
  // The decoder reports the size first and writes into the buffer returned here; after a failure
  // the buffer is dropped, and an empty m_picture means no picture.
  const bool ok = lumira::imaging::DecodeJpegFile(path.c_str(), [&](int w, int h, int stride) -> uint8_t* {
    m_pictureWidth = w;
    m_pictureHeight = h;
    m_picture.assign(static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
    return m_picture.data();
  });
  if (!ok) m_picture.clear();
  return !m_picture.empty();
}

void CFractalizer::Render(BYTE* bits, int, int width, int height, int, CVidParam* analysis) {
  if (!bits || width <= 0 || height <= 0) return;
  const long stride = Stride(width);
  const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height);
  // A new size starts from a black past; the old buffer would not fit the indexing below.
  if (m_lastWidth != width || m_lastHeight != height) {
    m_last.assign(size, 0);
    m_lastWidth = width;
    m_lastHeight = height;
  }
  // A mix byte of 0 selects 96, about 38 percent new picture.
  const int mix = (m_options & 0xFF) ? static_cast<int>(m_options & 0xFF) : 96;
  // The turn byte is signed, so 0xFD turns by -0.03 radians; 0 selects 3, so the picture cannot
  // stand still.
  const int turn = static_cast<int8_t>((m_options >> 8) & 0xFF);
  m_angle += static_cast<float>(turn ? turn : 3) * 0.01f;
  const int peak = analysis ? std::clamp(analysis->GetPeak(), 0, 32767) : 0;
  const int level = peak * 255 / 32767;
  const bool picture = LoadPicture();
  const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
  // This is the inverse mapping from output to past: dividing by kShrink makes a pixel 92 from the
  // centre read the past at distance 100.
  const float c = std::cos(m_angle) / kShrink, s = std::sin(m_angle) / kShrink;
  std::vector<BYTE> out(size, 0);
  for (int y = 0; y < height; ++y) {
    BYTE* o = out.data() + y * stride;
    const float dy = static_cast<float>(y) - cy;
    for (int x = 0; x < width; ++x, o += 3) {
      const float dx = static_cast<float>(x) - cx;
      // The past, turned and shrunk: sample it further out.
      const int px = static_cast<int>(cx + dx * c - dy * s), py = static_cast<int>(cy + dx * s + dy * c);
      int past[3] = {0, 0, 0};
      if (px >= 0 && py >= 0 && px < width && py < height) {
        const BYTE* p = m_last.data() + py * stride + 3L * px;
        past[0] = p[0], past[1] = p[1], past[2] = p[2];
      }
      int now[3] = {0, 0, 0};
      if (picture && level > 0) {
        // Rows are addressed by Stride(m_pictureWidth), which the decoder's stride has to equal.
        const BYTE* q = m_picture.data() + static_cast<long>(y) * m_pictureHeight / height * Stride(m_pictureWidth) +
                        3L * (static_cast<long>(x) * m_pictureWidth / width);
        for (int k = 0; k < 3; ++k) now[k] = q[k] * level / 255;
      }
      // The weights add up to 255, so the sum fits a byte: with mix 96, a new 255 over a black
      // past gives 96.
      for (int k = 0; k < 3; ++k) o[k] = static_cast<BYTE>((now[k] * mix + past[k] * (255 - mix)) / 255);
    }
  }
  // Saved before the merge, so a background already in the frame never enters the feedback.
  m_last = out;
  for (int y = 0; y < height; ++y) {
    const BYTE* o = out.data() + y * stride;
    BYTE* f = bits + y * stride;
    // Taking the brighter value keeps the background visible wherever the fractal is darker.
    for (int i = 0; i < 3 * width; ++i) f[i] = std::max(f[i], o[i]);
  }
}

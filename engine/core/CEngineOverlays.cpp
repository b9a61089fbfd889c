/*
 * Loads the overlay panels into bottom-up 24-bit buffers, keeps their changing contents up to date
 * and blends them into a frame. Load must come first, since it fills the panels and places that
 * Draw relies on. AddFrameTime feeds a ring of samples whose average becomes the digits. Draw
 * repaints digits or tag texts only when their input has changed, then blends the prepared panel
 * in on each call. Places are counted from the top while pixels are stored bottom row first, so
 * every access to rows turns them over.
 */
#include "engine/core/CEngineOverlays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "effects/mix/CRectBlender.h"
#include "gfx/dib/CRV_DIBBase.h"
#include "gfx/dib/DibPixelFunctions.h"

namespace {

constexpr int kMargin = 8;
// Panels larger than this are not overlays: they are not loaded.
constexpr int kMaxPanelSide = 4096;
constexpr const char* kTagKeys[CEngineOverlays::kTagTexts] = {
    "MP3TagPosSong",    "MP3TagPosArtist", "MP3TagPosAlbum",  "MP3TagPosGenre",
    "MP3TagPosComment", "MP3TagPosYear",   "MP3TagPosLength", "MP3Bitrate"};
enum { kSong, kArtist, kAlbum, kGenre, kComment, kYear, kLength, kBitRate };

// Bytes from one row to the next: 10 pixels take 30 bytes, padded to 32.
int Stride(int width) { return DibStride(width, 24); }

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The texts of a tag panel where the skin names no places: title, artist
// and album on lines of their own, genre, year, length and bit rate along
// the bottom.
std::array<RECT, CEngineOverlays::kTagTexts> DefaultTagRects(int width, int height) {
  std::array<RECT, CEngineOverlays::kTagTexts> r{};
  const int line = std::max(1, (height - 2 * 6) / 4);
  for (int i = 0; i < 3; ++i) r[static_cast<size_t>(i)] = RECT{kMargin, 6 + i * line, width - kMargin, 6 + (i + 1) * line};
  const int cell = std::max(1, (width - 2 * kMargin) / 4);
  const int top = 6 + 3 * line, bottom = std::min(height - 2, top + line);
  const int bottomRow[] = {kGenre, kYear, kLength, kBitRate};
  for (int i = 0; i < 4; ++i)
    r[static_cast<size_t>(bottomRow[i])] = RECT{kMargin + i * cell, top, kMargin + (i + 1) * cell, bottom};
  return r;
}

}  // namespace

bool CEngineOverlays::Panel::Load(const std::string& path) {
  CRV_DIBBase dib;
  // Cleared before anything can fail, because Empty() looks at the bits alone: a failed load must
  // not leave an old picture behind.
  bits.clear();
  if (!dib.LoadBMP(path.c_str()) || dib.IsEmpty()) return false;
  const int w = dib.GetWidth(), h = dib.GetHeight();
  if (w <= 0 || h <= 0 || w > kMaxPanelSide || h > kMaxPanelSide) return false;
  width = w, height = h;
  bits.assign(static_cast<size_t>(Stride(w)) * h, 0);
  for (int y = 0; y < h; ++y) {
    // Row 0 goes to the last stored row; the three bytes of a pixel are blue, green, red.
    BYTE* row = bits.data() + static_cast<size_t>(h - 1 - y) * Stride(w);
    for (int x = 0; x < w; ++x) {
      const COLORREF c = dib.GetPixelColor(POINT{x, y});
      row[x * 3] = GetBValue(c), row[x * 3 + 1] = GetGValue(c), row[x * 3 + 2] = GetRValue(c);
    }
  }
  return true;
}

void CEngineOverlays::Load(const std::string& folder, const RectReader& readRect) {
  for (Panel* p : {&m_descriptor[0], &m_descriptor[1], &m_digits}) *p = Panel();
  // The second panel is tried only when the first has loaded, so HasDescriptor can answer from the
  // first alone.
  if (m_descriptor[0].Load(folder + "VidDescA.bmp")) m_descriptor[1].Load(folder + "VidDescB.bmp");
  m_digits.Load(folder + "VidDigits.bmp");
  bool allTags = true;
  for (int i = 0; i < kTagPanels; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "mp3tag%02d.bmp", i + 1);
    m_tagPanels[static_cast<size_t>(i)].Load(folder + name);
    m_tagWork[static_cast<size_t>(i)] = m_tagPanels[static_cast<size_t>(i)];
    allTags = allTags && !m_tagPanels[static_cast<size_t>(i)].Empty();
  }
  // All or none: PickTagPanel compares the widths of several panels and may choose any of them, so
  // one missing file switches the tags off.
  if (!allTags)
    for (int i = 0; i < kTagPanels; ++i) m_tagPanels[static_cast<size_t>(i)] = m_tagWork[static_cast<size_t>(i)] = Panel();
  // A skin's numbers are outside input: kept within reach of a frame so
  // that no sum with a panel's size overflows.
  const auto read = [&](const char* section, const char* key, RECT fallback) {
    RECT r{};
    if (!readRect || !readRect(section, key, r) || IsEmpty(r)) return fallback;
    constexpr int64_t kReach = 1 << 20;
    // The size is taken in 64 bits before the corner moves. A place from -2000000000 to 2000000000
    // has its width cut to 1048576 and its left moved to -1048576, which puts its right at 0.
    const int64_t w = std::min<int64_t>(int64_t{r.right} - r.left, kReach), h = std::min<int64_t>(int64_t{r.bottom} - r.top, kReach);
    r.left = static_cast<LONG>(std::clamp<int64_t>(r.left, -kReach, kReach));
    r.top = static_cast<LONG>(std::clamp<int64_t>(r.top, -kReach, kReach));
    r.right = static_cast<LONG>(r.left + w), r.bottom = static_cast<LONG>(r.top + h);
    return r;
  };
  if (HasDescriptor()) {
    const Panel& d = m_descriptor[0];
    m_descriptorRect = read("Video", "VidDesc", RECT{kMargin, kMargin, kMargin + d.width, kMargin + d.height});
    // The digits stand at the right end of the panel, vertically centred.
    const int dw = m_digits.Empty() ? 8 : std::max(1, m_digits.width / 10), dh = m_digits.Empty() ? 12 : m_digits.height;
    const int top = std::max(0, (d.height - dh) / 2);
    for (int i = 0; i < 3; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "VidDescNum%d", i + 1);
      // In a panel 200 wide with digits 12 wide the places start at 156, 168 and 180, ending 8
      // short of the right edge.
      const int left = d.width - kMargin - (3 - i) * dw;
      m_digitRects[static_cast<size_t>(i)] = read("Video", key, RECT{left, top, left + dw, top + dh});
    }
  }
  if (HasTags())
    for (int i = 0; i < kTagPanels; ++i) {
      char section[16];
      std::snprintf(section, sizeof section, "MP3Tag%u", static_cast<unsigned>(i + 1));
      const Panel& p = m_tagPanels[static_cast<size_t>(i)];
      const auto fallback = DefaultTagRects(p.width, p.height);
      for (int t = 0; t < kTagTexts; ++t)
        m_tagRects[static_cast<size_t>(i)][static_cast<size_t>(t)] = read(section, kTagKeys[t], fallback[static_cast<size_t>(t)]);
    }
  m_text.SetFaceName("Comic Sans MS");
  m_text.SetScrollingAllowed(false);
  m_text.SetShadow(false, 0, 0, 0);
  m_text.SetTextColour(RGB(230, 230, 230));
  // Values that Draw never compares equal to, so the first draw after a load paints digits and
  // texts into the new panels.
  m_drawnValue = -1;
  m_drawnPanel = m_drawnWidth = -1;
}

bool CEngineOverlays::HasTags() const {
  return std::none_of(m_tagPanels.begin(), m_tagPanels.end(), [](const Panel& p) { return p.Empty(); });
}

void CEngineOverlays::AddFrameTime(double milliseconds) {
  if (m_frameTimes.size() < kFrameTimeSamples) {
    m_frameTimes.push_back(milliseconds);
  } else {
    // Once 25 samples are held, the oldest is overwritten: the 26th replaces the first, and the
    // average follows the last 25 frames.
    m_frameTimes[m_nextTime] = milliseconds;
    m_nextTime = (m_nextTime + 1) % kFrameTimeSamples;
  }
}

int CEngineOverlays::FrameTimeValue() const {
  if (m_frameTimes.size() < kFrameTimeSamples) return -1;
  double sum = 0;
  for (double t : m_frameTimes) sum += t;
  // An average of 16.67 ms gives 167. The upper limit keeps the number at the three characters
  // DrawDigits reads.
  return std::clamp(static_cast<int>(std::lround(sum / kFrameTimeSamples * 10)), 0, 999);
}

int CEngineOverlays::PickTagPanel(int width) const {
  if (!HasTags()) return -1;
  // Tried from the last panel down, which relies on the widths growing with the index. With widths
  // of 200, 400 and 600, a frame of 500 takes panel 1.
  if (width >= m_tagPanels[2].width) return 2;
  if (width >= m_tagPanels[1].width) return 1;
  return 0;
}

std::string CEngineOverlays::FormatLength(int seconds) {
  seconds = std::max(0, seconds);
  char text[32];
  // Exactly 3600 seconds still reads "60:00", while 3661 reads "01:01:01".
  if (seconds > 3600)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void CEngineOverlays::Blend(const Panel& panel, const RECT& at, int alpha, BYTE* bits, int width, int height) {
  // At weight 0 the blend's own target weight is 0 as well: it would paint
  // the place black instead of leaving the frame.
  if (panel.Empty() || !bits || alpha <= 0 || width <= 0 || height <= 0) return;
  // Both pictures are stored bottom row first: the place counted from the
  // top becomes rows counted in memory order, the panel's first stored row
  // lying on the place's lowest.
  const LONG right = std::min<LONG>(at.right, at.left + panel.width);
  const LONG bottom = std::min<LONG>(at.bottom, at.top + panel.height);
  // For a frame 480 high, a panel 40 high and a place from 8 to 38, the rows run from 442 to 472.
  // The whole panel would begin at row 432, so the blend starts 10 rows into its stored rows, and
  // the top of the panel stays at the top of the place.
  const RECT rows{at.left, height - bottom, right, height - at.top};
  const int panelFirstRow = height - at.top - panel.height;
  CRectBlender blender;
  blender.SetBlendAlpha(std::min(alpha, 255));
  blender.BlendRect(bits, width, height, panel.bits.data(), panel.width, panel.height, rows, 0,
                    static_cast<int>(rows.top) - panelFirstRow);
}

// Expects 0 to 999: a minus sign would give an index outside the strip. Digits are copied over the
// old ones in both descriptors, so nothing has to be erased and a change of deck needs no new
// drawing.
void CEngineOverlays::DrawDigits(int value) {
  if (m_digits.Empty()) return;
  char text[8];
  std::snprintf(text, sizeof text, "%03i", value);
  const int dw = std::max(1, m_digits.width / 10);
  for (Panel& d : m_descriptor) {
    if (d.Empty()) continue;
    for (int i = 0; i < 3; ++i) {
      const int digit = text[i] - '0';
      const RECT& r = m_digitRects[static_cast<size_t>(i)];
      // Rows are limited by the panel, the place and the strip's height, and columns likewise by
      // one digit's width, since a skin may name a place that reaches beyond the panel.
      for (int y = std::max<int>(0, r.top); y < std::min<int>({d.height, static_cast<int>(r.bottom), static_cast<int>(r.top) + m_digits.height}); ++y) {
        BYTE* out = d.bits.data() + static_cast<size_t>(d.height - 1 - y) * Stride(d.width);
        const BYTE* in = m_digits.bits.data() + static_cast<size_t>(m_digits.height - 1 - (y - r.top)) * Stride(m_digits.width);
        for (int x = std::max<int>(0, r.left); x < std::min<int>({d.width, static_cast<int>(r.right), static_cast<int>(r.left) + dw}); ++x)
          std::memcpy(out + x * 3, in + (digit * dw + x - r.left) * 3, 3);
      }
    }
  }
}

void CEngineOverlays::DrawTagTexts(int panel, const SongTags& tags) {
  Panel& work = m_tagWork[static_cast<size_t>(panel)];
  // Starting from the untouched panel removes the previous song's texts.
  work = m_tagPanels[static_cast<size_t>(panel)];
  char bitRate[32] = "";
  // Rounds to the nearest thousand: 191600 becomes "192 kBit". Zero or less leaves the text empty,
  // and its place is skipped.
  if (tags.bitRate > 0) std::snprintf(bitRate, sizeof bitRate, "%d kBit", (tags.bitRate + 500) / 1000);
  const std::string length = tags.lengthSeconds > 0 ? FormatLength(tags.lengthSeconds) : std::string();
  const std::string rate = bitRate;
  const std::string* texts[kTagTexts] = {&tags.title, &tags.artist, &tags.album, &tags.genre,
                                         &tags.comment, &tags.year, &length, &rate};
  for (int t = 0; t < kTagTexts; ++t) {
    const RECT& r = m_tagRects[static_cast<size_t>(panel)][static_cast<size_t>(t)];
    if (texts[t]->empty() || IsEmpty(r)) continue;
    m_text.SetFontHeight(t == kSong ? 16 : 14);
    // The position is the place's centre as a fraction of the panel: from 8 to 292 in a width of
    // 300 gives 0.5. Dividing by 2.0 keeps this out of integer arithmetic.
    m_text.SetPosition((r.left + r.right) / 2.0 / work.width, (r.top + r.bottom) / 2.0 / work.height);
    m_text.SetText(texts[t]->c_str());
    m_text.Render(work.bits.data(), work.width, work.height, 0, 0);
  }
}

void CEngineOverlays::Draw(int flags, int fadeLevel, BYTE* bits, int width, int height, int deck,
                           const SongTags* tags) {
  if (!bits || width <= 0 || height <= 0) return;
  if ((flags & kDescriptor) && HasDescriptor()) {
    const int value = FrameTimeValue();
    // Until enough frames are timed the value is -1, and the descriptor is blended without digits.
    if (value >= 0 && value != m_drawnValue) {
      DrawDigits(value);
      m_drawnValue = value;
    }
    const Panel& panel = deck == 1 && !m_descriptor[1].Empty() ? m_descriptor[1] : m_descriptor[0];
    Blend(panel, m_descriptorRect, fadeLevel, bits, width, height);
  }
  if ((flags & kTags) && HasTags()) {
    const int panel = PickTagPanel(width);
    static const SongTags kNoSong;
    const SongTags& shown = tags ? *tags : kNoSong;
    // Rendering texts is needed only for another panel, frame width or song; otherwise the work
    // panel from an earlier frame is blended again.
    if (panel != m_drawnPanel || width != m_drawnWidth || !(shown == m_drawnTags)) {
      DrawTagTexts(panel, shown);
      m_drawnPanel = panel, m_drawnWidth = width, m_drawnTags = shown;
    }
    const Panel& work = m_tagWork[static_cast<size_t>(panel)];
    // Lower left corner, 8 pixels from both edges: in a frame 480 high a panel of 80 covers 392 to
    // 472.
    const RECT at{kMargin, height - kMargin - work.height, kMargin + work.width, height - kMargin};
    Blend(work, at, fadeLevel, bits, width, height);
  }
}

/*
 * Lays out one line of text and draws it through GDI into a 24-bit frame. Setters store values,
 * and several of them set m_laidOutWidth to -1 so that the next Render calls LayOut again. Render
 * either fits the text into the placement rectangle or runs AdaptFontToWidth, LayOut when needed,
 * Advance and Place, in that order. Both ways end in DrawText, after the box if one is on.
 * Measuring and drawing both go through Measure, so they use the same font.
 */
#include "effects/text/CScrollingTextGenerator.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Kernel.h"
#include "platform/user/User.h"

namespace {

// Floor for AdaptFontToWidth only; FitFontHeight may go down to 1.
constexpr int kMinAdaptedHeight = 14;
constexpr int kMaxPadding = 30;
constexpr uint32_t kFirstRenderWaitMs = 500;

// Bytes per row, rounded up to a multiple of 4: a width of 5 needs 15 bytes and takes 16.
int Stride(int width) { return (width * 3 + 3) & ~3; }

}  // namespace

// A memory device context with the generator's font selected, for one
// measurement or drawing.
struct CScrollingTextGenerator::Measure {
  HDC screen = nullptr;
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;

  // A failure leaves dc or font null instead of throwing, so users check before drawing. Without
  // the font, the device context still measures with its default one.
  explicit Measure(const CScrollingTextGenerator& g) {
    screen = GetDC(nullptr);
    dc = screen ? CreateCompatibleDC(screen) : nullptr;
    if (!dc) return;
    LOGFONT lf{};
    lf.lfHeight = g.m_fontHeight;
    lf.lfWeight = (g.m_style & 1) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (g.m_style & 2) ? 1 : 0;
    lf.lfUnderline = (g.m_style & 4) ? 1 : 0;
    lf.lfStrikeOut = (g.m_style & 8) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", g.m_face.c_str());
    font = CreateFontIndirect(&lf);
    if (font) oldFont = SelectObject(dc, font);
  }
  ~Measure() {
    // GDI does not delete a font that is still selected, so the old one goes back first.
    if (dc && font) SelectObject(dc, oldFont);
    if (font) DeleteObject(font);
    if (dc) DeleteDC(dc);
    if (screen) ReleaseDC(nullptr, screen);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
};

CScrollingTextGenerator::CScrollingTextGenerator() = default;
CScrollingTextGenerator::~CScrollingTextGenerator() = default;

// Null counts as empty. Setting the same text again returns early, which keeps a running scroll
// where it is.
void CScrollingTextGenerator::SetText(const char* text) {
  const std::string next = text ? text : "";
  if (next == m_text) return;
  m_text = next;
  m_laidOutWidth = -1;
}

void CScrollingTextGenerator::SetFontHeight(int height) {
  if (height == m_fontHeight) return;
  m_fontHeight = std::max(1, height);
  m_laidOutWidth = -1;
}

void CScrollingTextGenerator::SetRelativeSize(int size) { m_relativeSize = std::max(0, size); }
void CScrollingTextGenerator::SetTextColour(COLORREF colour) { m_colour = colour; }

void CScrollingTextGenerator::SetFaceName(const char* face) {
  const char* next = face && *face ? face : "Comic Sans MS";
  if (m_face == next) return;
  m_face = next;
  m_laidOutWidth = -1;
}

void CScrollingTextGenerator::SetShadow(bool on, int dx, int dy, COLORREF colour) {
  m_shadow = on, m_shadowX = dx, m_shadowY = dy, m_shadowColour = colour;
}

void CScrollingTextGenerator::SetStyle(DWORD style) {
  if (style == m_style) return;
  m_style = style;
  m_laidOutWidth = -1;
}

void CScrollingTextGenerator::SetPlacement(double left, double top, double right, double bottom) {
  m_placement[0] = left, m_placement[1] = top, m_placement[2] = right, m_placement[3] = bottom;
}

void CScrollingTextGenerator::StopScrolling() {
  m_scrolling = false;
  m_offset = 0;
  m_offsetFraction = 0;
}

// Extent of the text plus shadow, box margins and one spare pixel. It also refreshes m_boxMargin,
// which DrawText reads later. For a text of 100 x 30 with a 2, 2 shadow and a box, the height
// becomes 32, the margin 10, and the result is 123 x 33.
SIZE CScrollingTextGenerator::TextSize(const std::string& text) {
  SIZE size{0, 0};
  Measure m(*this);
  if (m.dc) GetTextExtentPoint32(m.dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (m_shadow) {
    size.cx += std::abs(m_shadowX);
    size.cy += std::abs(m_shadowY);
  }
  m_boxMargin = size.cy / 3;
  if (m_box) size.cx += 2 * m_boxMargin;
  size.cx += 1;
  size.cy += 1;
  return size;
}

// The bare width, without the shadow, margin and spare pixel that TextSize adds, because Advance
// needs what the character itself takes up in the line.
int CScrollingTextGenerator::CharWidth(char c) {
  SIZE size{0, 0};
  Measure m(*this);
  if (m.dc) GetTextExtentPoint32(m.dc, &c, 1, &size);
  return size.cx;
}

int CScrollingTextGenerator::FitFontHeight(int areaWidth, int frameWidth) {
  // At relative size 100 a frame 1920 wide starts the search at 50. Each step down sets the font
  // before TextSize measures with it, and the search ends at 1 even if the text is still too wide.
  int h = std::max(frameWidth * m_relativeSize / 3840, std::max(1, 2 * frameWidth / 3840));
  SetFontHeight(h);
  while (h > 1 && TextSize(m_text).cx > areaWidth) SetFontHeight(--h);
  return h;
}

int CScrollingTextGenerator::RelativeSizeOf(int fontHeight, int frameWidth) {
  if (frameWidth <= 0) return 0;
  // Rounds to nearest, in 64 bits so the product cannot overflow. Height 20 in a frame 720 wide
  // gives 107, and 720 * 107 / 3840 leads back to 20.
  return static_cast<int>((static_cast<int64_t>(fontHeight) * 3840 + frameWidth / 2) / frameWidth);
}

void CScrollingTextGenerator::AdaptFontToWidth(int frameWidth) {
  if (m_relativeSize <= 0) return;
  // In a width of 640, relative size 60 would give 10 and is raised to 14.
  SetFontHeight(std::max(kMinAdaptedHeight, frameWidth * m_relativeSize / 3840));
}

void CScrollingTextGenerator::LayOut(int frameWidth) {
  // Render compares this with the current width, so the layout stays until the width, the font or
  // a setter changes it.
  m_laidOutWidth = frameWidth;
  if (m_ticker)
    m_scrolling = true;
  else
    m_scrolling = m_scrollAllowed && TextSize(m_text).cx > frameWidth;
  if (!m_scrolling) {
    m_display = m_text;
    // Text that may not scroll is cut with an ellipsis when it is too wide.
    m_format = DT_CENTER | DT_WORD_ELLIPSIS;
    m_offset = 0;
    return;
  }
  // Blanks separate the end of the text from its start as it goes round. A short ticker text gets
  // more, 8 per pass and at most 30 passes, until it fills the width. The hyphen then marks the
  // seam.
  m_display = std::string(8, ' ') + m_text + std::string(8, ' ');
  for (int i = 0; i < kMaxPadding && TextSize(m_display).cx < frameWidth; ++i)
    m_display = "    " + m_display + "    ";
  m_display += "-";
  m_format = 0;
  // Makes the next Advance begin with the waiting time again.
  m_started = false;
  m_offset = 0;
  m_offsetFraction = 0;
}

// x and y are fractions that give the centre. With width 640, x 0.5 and a text 101 wide, the
// centre is 320 and the rectangle runs from 270 to 371. Adding the full size to the left edge
// keeps odd sizes whole.
void CScrollingTextGenerator::Place(int width, int height, double x, double y) {
  const SIZE size = TextSize(m_scrolling ? m_display : m_text);
  const int cx = static_cast<int>(x * width), cy = static_cast<int>(y * height);
  m_rect = RECT{cx - size.cx / 2, cy - size.cy / 2, cx - size.cx / 2 + size.cx, cy - size.cy / 2 + size.cy};
  if (size.cx >= width) m_rect.left = 0, m_rect.right = width - 1;
  if (size.cy >= height) m_rect.top = 0, m_rect.bottom = height - 1;
  MoveInside(width, height);
}

// Right and bottom are corrected before left and top, so a rectangle too large for the area would
// end up aligned to the top left corner.
void CScrollingTextGenerator::MoveInside(int width, int height) {
  if (m_rect.right > width) OffsetRect(&m_rect, width - m_rect.right, 0);
  if (m_rect.bottom > height) OffsetRect(&m_rect, 0, height - m_rect.bottom);
  if (m_rect.left < 0) OffsetRect(&m_rect, -m_rect.left, 0);
  if (m_rect.top < 0) OffsetRect(&m_rect, 0, -m_rect.top);
}

void CScrollingTextGenerator::Advance(int width) {
  if (!m_scrolling) {
    m_offset = 0;
    return;
  }
  const uint32_t now = GetTickCount();
  if (!m_started) {
    // The text stands still for a moment before it starts to move.
    m_started = true;
    // Lies in the future, so the signed difference below stays negative until the wait is over.
    // The signed comparison also holds when the tick count wraps round.
    m_lastTime = now + kFirstRenderWaitMs;
    return;
  }
  if (static_cast<int32_t>(now - m_lastTime) <= 0) return;
  const double elapsed = now - m_lastTime;
  m_lastTime = now;
  // At speed 20 and width 1000, 40 ms move the text by 8 pixels; at a rate of 100 they move it by
  // 4.
  const double advance = m_rate > 0 ? elapsed * m_rate / 1000.0 : elapsed * m_speed * width / 100000.0;
  // Keeps the part below one pixel, without which slow scrolling at a high frame rate would never
  // move.
  m_offsetFraction += advance;
  m_offset = static_cast<int>(m_offsetFraction);
  // Past the lead, the first character goes to the end and the offset shrinks by its width less 2,
  // so the line looks continuous. Offset 45 and a character 12 wide give 35. The step is at least
  // 1, so the offset always falls, and the limit on turns bounds the work after a long pause.
  for (int turns = 0; m_offset > kScrollLead && !m_display.empty() && turns < 1000; ++turns) {
    const char first = m_display.front();
    const int step = std::max(1, CharWidth(first) - 2);
    m_display.erase(m_display.begin());
    m_display.push_back(first);
    m_offset -= step;
    m_offsetFraction -= step;
  }
}

void CScrollingTextGenerator::DrawBackgroundBox(BYTE* bits, int width, int height, const RECT& rect) const {
  const int alpha = std::clamp(m_boxAlpha, 0, 255);
  const BYTE box[3] = {GetBValue(m_boxColour), GetGValue(m_boxColour), GetRValue(m_boxColour)};
  const int left = std::max(0, static_cast<int>(rect.left)), right = std::min(width, static_cast<int>(rect.right));
  const int top = std::max(0, static_cast<int>(rect.top)), bottom = std::min(height, static_cast<int>(rect.bottom));
  for (int y = top; y < bottom; ++y) {
    // The rectangle counts rows from the top while the frame stores the bottom row first, so y 0
    // is row height - 1 in memory.
    BYTE* p = bits + static_cast<size_t>(height - 1 - y) * Stride(width) + static_cast<size_t>(left) * 3;
    // Weighs box against picture by alpha and divides by 256, so the result always fits a byte.
    // With alpha 128, a black box turns 200 into 127 * 200 / 256 = 99.
    for (int x = left; x < right; ++x, p += 3)
      for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>((alpha * box[c] - (alpha - 255) * p[c]) >> 8);
  }
}

// Copies the rows the text covers into a bitmap, draws on them and copies them back, so smoothed
// edges blend with the picture already there.
void CScrollingTextGenerator::DrawText(BYTE* frame, int width, int height, const RECT& rect, int shift,
                                       UINT format) {
  const int top = std::max(0, static_cast<int>(rect.top));
  const int bottom = std::min(height, static_cast<int>(rect.bottom));
  if (bottom <= top) return;
  const int rows = bottom - top;
  Measure m(*this);
  if (!m.dc || !m.font) return;
  // Made from the screen, since a fresh memory device context holds a monochrome bitmap and would
  // yield another.
  HBITMAP bitmap = CreateCompatibleBitmap(m.screen, width, rows);
  if (!bitmap) return;
  // The rows of the text band, bottom-up as the frame holds them.
  BYTE* band = frame + static_cast<size_t>(height - bottom) * Stride(width);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A positive height means bottom-up rows, the same order as the frame.
  info.bmiHeader.biHeight = rows;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HGDIOBJ oldBitmap = SelectObject(m.dc, bitmap);
  SetDIBits(m.dc, bitmap, 0, static_cast<UINT>(rows), band, &info, DIB_RGB_COLORS);
  SetBkMode(m.dc, TRANSPARENT);
  // A centred text keeps to its rectangle; a scrolling one runs on to the
  // right of the frame, shifted left by the scroll offset.
  const int margin = m_box ? m_boxMargin : 0;
  // Vertical positions are relative to the band. If the rectangle was clipped at the top, the area
  // starts above 0 and the text keeps its true position.
  RECT area{rect.left + margin - shift, rect.top - top, (format & DT_CENTER) ? rect.right - margin : width + shift,
            rect.bottom - top};
  // Text and shadow share the rectangle less the shadow's extent, the
  // shadow moved by its offset.
  const int sx = m_shadow ? m_shadowX : 0, sy = m_shadow ? m_shadowY : 0;
  // With a shadow offset of -3 the text starts 3 pixels further right and the shadow at the old
  // left edge; with +2 the right edge gives way instead.
  area.left += std::max(0, -sx), area.top += std::max(0, -sy);
  area.right -= std::max(0, sx), area.bottom -= std::max(0, sy);
  // DT_NOPREFIX draws an ampersand as it is, and DT_VCENTER works only together with
  // DT_SINGLELINE.
  const UINT flags = format | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
  if (m_shadow) {
    RECT shadow = area;
    OffsetRect(&shadow, sx, sy);
    SetTextColor(m.dc, m_shadowColour);
    ::DrawText(m.dc, m_display.c_str(), static_cast<int>(m_display.size()), &shadow, flags);
  }
  SetTextColor(m.dc, m_colour);
  ::DrawText(m.dc, m_display.c_str(), static_cast<int>(m_display.size()), &area, flags);
  // GetDIBits requires a bitmap that is not selected, and DeleteObject cannot free one that is.
  SelectObject(m.dc, oldBitmap);
  GetDIBits(m.dc, bitmap, 0, static_cast<UINT>(rows), band, &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
}

void CScrollingTextGenerator::Render(BYTE* frame, int width, int height, int marginX, int marginY) {
  if (!frame || width <= 0 || height <= 0 || m_text.empty()) return;
  const bool placed = m_placement[2] > m_placement[0] && m_placement[3] > m_placement[1];
  if (!m_ticker && !m_scrollAllowed && placed) {
    // Fitted into the placement rectangle inside the margins.
    m_scrolling = false;
    m_display = m_text;
    const int areaW = std::max(1, width - 2 * marginX), areaH = std::max(1, height - 2 * marginY);
    RECT area{marginX + static_cast<int>(m_placement[0] * areaW), marginY + static_cast<int>(m_placement[1] * areaH),
              marginX + static_cast<int>(m_placement[2] * areaW), marginY + static_cast<int>(m_placement[3] * areaH)};
    const int areaWidth = area.right - area.left;
    const int textWidth = TextSize(m_text).cx;
    // For an area 400 wide, a text of 390 to 400 keeps its font; otherwise the search starts over
    // from the relative size.
    if (textWidth > areaWidth || textWidth < areaWidth - 10) FitFontHeight(areaWidth, width);
    // Measured again because the fit may have changed the font. Only the height is used, as
    // DT_CENTER centres the text across the area.
    const SIZE size = TextSize(m_text);
    const int top = area.top + (area.bottom - area.top - size.cy) / 2;
    m_rect = RECT{area.left, top, area.right, top + size.cy};
    if (m_box) DrawBackgroundBox(frame, width, height, m_rect);
    DrawText(frame, width, height, m_rect, 0, DT_CENTER | DT_WORD_ELLIPSIS);
    return;
  }
  // Placed inside the margins, drawn into the whole frame.
  const int innerWidth = std::max(1, width - 2 * marginX), innerHeight = std::max(1, height - 2 * marginY);
  const int before = m_fontHeight;
  // Must come before LayOut, which measures with this font. Advance then needs the laid-out text,
  // and Place measures it after characters have moved round.
  AdaptFontToWidth(innerWidth);
  if (innerWidth != m_laidOutWidth || before != m_fontHeight) LayOut(innerWidth);
  Advance(innerWidth);
  Place(innerWidth, innerHeight, m_x, m_y);
  // Place works within the margins, from 0, so its result is moved into frame coordinates here.
  OffsetRect(&m_rect, marginX, marginY);
  if (m_box) {
    RECT box = m_rect;
    // A moving text gets a box across the whole inner width, which stays still while the text
    // passes.
    if (m_scrolling) box.left = marginX, box.right = marginX + innerWidth;
    DrawBackgroundBox(frame, width, height, box);
  }
  DrawText(frame, width, height, m_rect, m_scrolling ? m_offset : 0, m_format);
}

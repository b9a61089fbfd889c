/*
 * Loads a bitmap font by cutting one wide image into a glyph per character code, then draws text
 * by scaling each glyph and blending it pixel by pixel into an off-screen canvas that is copied to
 * the device context at the end. Load must succeed before measuring or drawing gives anything.
 * MeasureText and DrawText share Codes and the same rounding, so the measured width is the width
 * of the canvas.
 */
#include "skin/render/CRVTexFontMapper.h"

#include <cstring>

#include "gfx/dib/CRVDCLayer.h"
#include "platform/base/Utf8.h"
#include "platform/files/CFile.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "skin/render/SkinValues.h"

namespace {

// Weights of red, green and blue in the glyph's darkness, each already
// divided by 256.
constexpr double kRedWeight = 0.001167578125;
constexpr double kGreenWeight = 0.00229140625;
// The three weights add up to 1/256, so a white pixel sums to 255/256 and not quite to 1.
constexpr double kBlueWeight = 0.000447265625;

bool ReadDescription(const std::string& path, std::string& text) {
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return false;
  const ULONGLONG length = file.GetLength();
  // The size is checked before the buffer is allocated. An empty file passes here and is refused
  // by Parse for having too few lines.
  if (length > CRVTexFontDescription::kMaxFileSize) return false;
  text.resize(static_cast<size_t>(length));
  return length == 0 || file.Read(text.data(), static_cast<UINT>(length)) == length;
}

// The cast drops the fraction: a = 0.5 with text 0 and background 255 gives 127.
BYTE Blend(double a, BYTE text, BYTE background) { return static_cast<BYTE>(a * text + (1 - a) * background); }

}  // namespace

CRVTexFontMapper::CRVTexFontMapper() = default;
CRVTexFontMapper::~CRVTexFontMapper() = default;

bool CRVTexFontMapper::Load(const char* name) {
  // Cleared first, so any failure below leaves the mapper unloaded even if the description or some
  // glyphs were already replaced.
  m_loaded = false;
  if (!name || !*name) return false;
  const std::string imagePath = std::string(name) + ".bmp";
  const DWORD attributes = GetFileAttributes(imagePath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  std::string text;
  if (!ReadDescription(imagePath + ".description.txt", text)) return false;
  if (!m_description.Parse(text)) return false;
  CRV_DIB font;
  if (!font.LoadFromFile(imagePath.c_str())) return false;
  // The image's real height replaces the one read from the file, so this has to follow Parse.
  // Scaling then matches the glyphs as they are cut.
  m_description.fontHeight = font.GetHeight();
  // The left edge of the next glyph, in 64 bits so that adding a very large width from the file
  // cannot overflow before the check. Widths 10, 0 and 8 for codes 65 to 67 cut 0 to 10, nothing,
  // and 10 to 18. Without glyph lines firstCode is 255 and lastCode 0, and the loop does not run.
  int64_t x = 0;
  for (int code = m_description.firstCode; code <= m_description.lastCode; ++code) {
    const int width = m_description.widths[static_cast<size_t>(code)];
    if (x + width > font.GetWidth()) return false;
    // A code without width has no glyph to cut and is never drawn.
    if (width == 0) {
      m_glyphs[static_cast<size_t>(code)].Free();
      continue;
    }
    const RECT part{static_cast<LONG>(x), 0, static_cast<LONG>(x + width), font.GetHeight()};
    if (!m_glyphs[static_cast<size_t>(code)].CopyFrom(font, part)) return false;
    x += width;
  }
  m_loaded = true;
  return true;
}

// Turns UTF-8 into one byte per drawable character. The text ends at its terminator or at length
// bytes, whichever comes first, and codes outside the font's range are dropped, so the results can
// index widths and glyphs directly.
std::string CRVTexFontMapper::Codes(const char* text, int length) const {
  std::string codes;
  if (!text) return codes;
  const char* p = text;
  const char* end = text;
  while (*end && (length < 0 || end - text < length)) ++end;
  while (p < end) {
    size_t step = 0;
    const int byte = utf8::ToWindows1252(utf8::Decode(p, end, &step));
    if (step == 0) break;
    p += step;
    if (byte >= m_description.firstCode && byte <= m_description.lastCode) codes += static_cast<char>(byte);
  }
  return codes;
}

int CRVTexFontMapper::MeasureText(const char* text, int length, int height) const {
  if (!m_loaded || height <= 0 || m_description.fontHeight <= 0) return 0;
  // Each glyph is rounded before adding, as DrawText does. At height 25 with a font height of 20,
  // two glyphs of width 5 scale to 6.25, count as 6 each and give 12, where rounding the sum would
  // give 13.
  const double scale = static_cast<double>(height) / m_description.fontHeight;
  double total = 0;
  for (const char c : Codes(text, length))
    total += static_cast<double>(RoundToNearest(scale * m_description.widths[static_cast<unsigned char>(c)]));
  return static_cast<int>(RoundToNearest(total));
}

bool CRVTexFontMapper::DrawText(HDC dc, int x, int y, const char* text, int length, int height) {
  if (!m_loaded || !dc) return false;
  const int totalWidth = MeasureText(text, length, height);
  CRV_DIB canvas;
  // Text with nothing to draw also returns false here.
  if (totalWidth <= 0 || !canvas.Create(totalWidth, height, 24, 0)) return false;
  const bool scan = (m_flags & kScanBackground) && m_background && m_background->GetSafeHdc();
  const HDC backgroundDc = scan ? m_background->GetSafeHdc() : nullptr;
  // Glyphs that cannot be scaled leave this colour in their place, also when the background is
  // scanned.
  canvas.Fill(m_backgroundColour);

  const double scale = static_cast<double>(height) / m_description.fontHeight;
  const BYTE textRed = GetRValue(m_textColour), textGreen = GetGValue(m_textColour),
             textBlue = GetBValue(m_textColour);
  double position = 0;
  for (const char c : Codes(text, length)) {
    const unsigned char code = static_cast<unsigned char>(c);
    const int glyphWidth = static_cast<int>(RoundToNearest(scale * m_description.widths[code]));
    const int glyphX = static_cast<int>(RoundToNearest(position));
    position += glyphWidth;
    if (glyphWidth <= 0) continue;
    CRV_DIB scaled;
    if (!scaled.CopyScaled(m_glyphs[code], nullptr, glyphWidth, height, 1, 1)) continue;
    for (int row = 0; row < height; ++row) {
      BYTE* out = canvas.GetRow(row);
      // The second condition keeps the writes inside the canvas row.
      for (int k = 0; k < glyphWidth && glyphX + k < totalWidth; ++k) {
        const COLORREF pixel = scaled.GetPixelColor(POINT{k, row});
        const COLORREF background =
            scan ? ::GetPixel(backgroundDc, glyphX + k + x, row + y) : m_backgroundColour;
        const BYTE red = GetRValue(pixel), green = GetGValue(pixel), blue = GetBValue(pixel);
        BYTE* p = out + 3 * (glyphX + k);
        // Pure white is handled apart because the formula below would give a = 1/256 and could
        // tint the background slightly. Canvas pixels are stored blue, green, red.
        if (red == 255 && green == 255 && blue == 255) {
          p[0] = GetBValue(background);
          p[1] = GetGValue(background);
          p[2] = GetRValue(background);
          continue;
        }
        // The share of the text colour: black gives 1, a grey of 128 gives 0.5.
        const double a = 1 - (kRedWeight * red + kGreenWeight * green + kBlueWeight * blue);
        p[0] = Blend(a, textBlue, GetBValue(background));
        p[1] = Blend(a, textGreen, GetGValue(background));
        p[2] = Blend(a, textRed, GetRValue(background));
      }
    }
  }
  canvas.Draw(dc, x, y, SRCCOPY);
  return true;
}

// Replaces an earlier capture. DrawText reads it only while kScanBackground is set, using the same
// coordinates as the target.
bool CRVTexFontMapper::SetBackgroundLayer(HDC dc, const RECT& rect) {
  m_background = std::make_unique<CRVDCLayer>(dc, rect, true);
  m_backgroundRect = rect;
  return true;
}

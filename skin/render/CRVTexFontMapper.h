#pragma once
// Caption text drawn with a bitmap font: the glyphs of consecutive character
// codes side by side in name.bmp, their widths in name.bmp.description.txt.
// Text is scaled to any height and blended, black on white glyphs giving the
// text colour and the background, against a solid background colour or a
// captured copy of the background.
//
// The font maps the codes 0 to 255 of Windows-1252; captions are UTF-8 here
// and are converted, a character outside that code page drawing nothing.

#include <array>
#include <memory>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/render/CRVTexFontDescription.h"

class CRVDCLayer;

class CRVTexFontMapper {
 public:
  // Blend against the background layer instead of the background colour.
  static constexpr DWORD kScanBackground = 1;

  CRVTexFontMapper();
  virtual ~CRVTexFontMapper();
  CRVTexFontMapper(const CRVTexFontMapper&) = delete;
  CRVTexFontMapper& operator=(const CRVTexFontMapper&) = delete;

  bool Load(const char* name);
  // The first `length` bytes of `text` (all of it for a negative length)
  // with the top-left corner at x, y, scaled to `height`.
  bool DrawText(HDC dc, int x, int y, const char* text, int length, int height);
  void SetTextColor(COLORREF colour) { m_textColour = colour; }
  void SetBackgroundColor(COLORREF colour) { m_backgroundColour = colour; }
  void SetFlags(DWORD flags) { m_flags = flags; }
  // Captures that area of the device context as the background.
  bool SetBackgroundLayer(HDC dc, const RECT& rect);

  bool IsLoaded() const { return m_loaded; }
  int GetFontHeight() const { return m_description.fontHeight; }
  int GetGlyphWidth(unsigned char code) const { return m_description.widths[code]; }
  // The width DrawText gives a text at `height`; 0 when not loaded.
  int MeasureText(const char* text, int length, int height) const;

 private:
  std::string Codes(const char* text, int length) const;

  CRVTexFontDescription m_description;
  std::array<CRV_DIB, 256> m_glyphs;
  COLORREF m_textColour = 0;
  COLORREF m_backgroundColour = 0xFFFFFF;
  DWORD m_flags = 0;
  std::unique_ptr<CRVDCLayer> m_background;
  RECT m_backgroundRect{0, 0, 0, 0};
  bool m_loaded = false;
};

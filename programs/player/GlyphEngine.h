#pragma once
// Drawing and measuring text with the player's own glyph engine: each
// character's outline is taken from its TrueType font, transformed from
// font units to frame coordinates in 1/256 pixel (size, frame scale,
// synthetic bold and slant, small capitals, sub- and superscript) and
// filled by the raster engine's anti-aliased outline fill. Measuring uses
// the same transform, so measured and drawn advances agree.

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/FrameSurface.h"
#include "programs/player/TextModel.h"

enum GlyphFlag : int {
  kGlyphSmallCap = 0x1,
  kGlyphSuperscript = 0x2,
  kGlyphSubscript = 0x4,
};

struct GlyphPlacement {
  int glyph = 0;
  double penX = 0;  // 1/256 pixel, before the transform
  double penY = 0;
  int glyphFlags = 0;
};

// Capitals, lower case and small capitals of the format, on one code point.
uint32_t ApplyCase(const CharFormat& format, uint32_t codePoint, int* glyphFlags);
// Font units to frame coordinates (1/256 pixel).
void TransformPoint(const TrueTypeFont& font, const GlyphPlacement& placement, double x, double y,
                    const CharFormat& format, LONG out[2]);
// The pen advance in 1/256 pixel before the transform.
double ScaleAdvance(const TrueTypeFont& font, const GlyphPlacement& placement, double advance,
                    const CharFormat& format);
// A vertical distance in font units as 1/256 pixel of the frame.
LONG ScaleVertical(const TrueTypeFont& font, double value, const CharFormat& format);
// Moves every point outwards by units per em / 60 (synthetic bold).
void OffsetOutline(const TrueTypeFont& font, lumira::gdi::GlyphOutline* outline);

void DrawGlyph(FrameSurface* surface, const TrueTypeFont& font, const GlyphPlacement& placement,
               const CharFormat& format, const PixelRect& layoutRect, const PixelRect* clip);
// `rect` is left, top, right, bottom in pixels; `format`'s origin is set
// from it. Characters right of the rectangle or the clip are not drawn.
HRESULT DrawText(FrameSurface* surface, const char* text, size_t length, const TrueTypeFont* font,
                 CharFormat* format, const float rect[4], const PixelRect* clip);

struct MeasuredChar {
  size_t offset = 0;  // bytes into the text
  LONG advance = 0;   // 1/256 pixel
};
struct TextExtent {
  LONG width = 0;   // 1/256 pixel
  LONG height = 0;  // pixels
};
// With a `limit` (1/256 pixel) measuring stops after the first character
// that ends past it.
HRESULT MeasureText(const TrueTypeFont* font, const char* text, size_t length, const CharFormat& format,
                    TextExtent* size, std::vector<MeasuredChar>* advances, LONG limit = -1);
// Ascent and descent from the font's Windows metrics and a line gap of 0,
// in pixels of the frame.
void FontVerticalMetrics(const TrueTypeFont& font, const CharFormat& format, float out[3]);

/*
 * Draws and measures text by turning glyph outlines into filled paths. DrawText and MeasureText
 * both walk the text one code point at a time, apply the case effects, map the result to a glyph
 * and move a pen by ScaleAdvance. TransformPoint carries font units to frame positions in 1/256
 * pixel. DrawGlyph thickens, slants and transforms the outline, adds underline and strikeout bars
 * to the same path and fills it. Measuring has to follow the same steps as drawing, or widths and
 * glyphs drift apart.
 */
#include "programs/player/GlyphEngine.h"

#include <cmath>
#include <cstring>

#include "platform/base/Utf8.h"
#include "platform/gdi/FontFace.h"
#include "programs/player/RasterEngine.h"

using lumira::gdi::GlyphOutline;

namespace {

// Points to pixels at 96 pixels per inch: 96 / 72.
constexpr double kPointToPixel = 4.0 / 3.0;
constexpr double kItalicSlant = 0.207911;
constexpr double kSmallCapScale = 0.7;

LONG Round(double v) { return static_cast<LONG>(std::lround(v)); }

uint32_t ToUpper(uint32_t c) { return static_cast<uint32_t>(utf8::ToUpper(static_cast<char32_t>(c))); }
uint32_t ToLower(uint32_t c) { return static_cast<uint32_t>(utf8::ToLower(static_cast<char32_t>(c))); }

// Quadratic contours of the outline as raster engine path calls; a contour
// of only off-curve points starts at the middle of its first and last.
void OutlineToPath(FrameSurface* surface, const std::vector<uint16_t>& ends, const std::vector<LONG>& xy,
                   const std::vector<uint8_t>& onCurve, Outline* path) {
  // Each end is the index of a contour's last point, inclusive: ends 3 and 7 mean points 0 to 3
  // and 4 to 7.
  size_t first = 0;
  for (uint16_t endIndex : ends) {
    const size_t last = endIndex;
    // An end beyond the points or before its own start stops the walk; contours already added stay
    // in the path.
    if (last >= onCurve.size() || last < first) break;
    auto at = [&](size_t i, LONG out[2]) {
      out[0] = xy[2 * i];
      out[1] = xy[2 * i + 1];
    };
    LONG start[2];
    size_t begin = first;  // the first point walked after the start
    if (onCurve[first]) {
      at(first, start);
      begin = first + 1;
    } else if (onCurve[last]) {
      at(last, start);
    } else {
      LONG a[2], b[2];
      at(first, a);
      at(last, b);
      start[0] = (a[0] + b[0]) / 2;
      start[1] = (a[1] + b[1]) / 2;
    }
    OutlineStart(surface, start, path);
    bool pending = false;
    LONG control[2] = {0, 0};
    const size_t count = last - first + 1;
    // The point used as the start is not walked again. With a computed middle as the start, no
    // real point has been used up, so all of them are walked.
    const size_t steps = onCurve[first] ? count - 1 : (onCurve[last] ? count - 1 : count);
    for (size_t k = 0; k < steps; ++k) {
      const size_t i = first + (begin - first + k) % count;
      LONG p[2];
      at(i, p);
      if (onCurve[i]) {
        if (pending) {
          const LONG curve[4] = {control[0], control[1], p[0], p[1]};
          OutlineAddCurve(surface, curve, path);
          pending = false;
        } else {
          OutlineAddLine(surface, p, path);
        }
      } else {
        // Two off-curve points in a row imply an on-curve point halfway between them: controls (0,
        // 0) and (100, 40) end the first curve at (50, 20), and the second point becomes the new
        // control.
        if (pending) {
          const LONG curve[4] = {control[0], control[1], (control[0] + p[0]) / 2, (control[1] + p[1]) / 2};
          OutlineAddCurve(surface, curve, path);
        }
        control[0] = p[0];
        control[1] = p[1];
        pending = true;
      }
    }
    // Closes the contour: a control still waiting gets the start as its end point, otherwise a
    // straight line leads back.
    if (pending) {
      const LONG curve[4] = {control[0], control[1], start[0], start[1]};
      OutlineAddCurve(surface, curve, path);
    } else {
      OutlineAddLine(surface, start, path);
    }
    path->open = false;
    first = last + 1;
  }
}

void AddBar(FrameSurface* surface, Outline* path, LONG x0, LONG x1, LONG y0, LONG y1) {
  const LONG a[2] = {x0, y0}, b[2] = {x1, y0}, c[2] = {x1, y1}, d[2] = {x0, y1};
  OutlineStart(surface, a, path);
  OutlineAddLine(surface, b, path);
  OutlineAddLine(surface, c, path);
  OutlineAddLine(surface, d, path);
  OutlineAddLine(surface, a, path);
  path->open = false;
}

DWORD GlyphColour(const CharFormat& format) {
  if (format.effects & kEffectColour) return format.colour & 0xFFFFFF;
  return 0;  // automatic colour and no colour: the window text, black
}

}  // namespace

// One case effect applies at most, in the order all caps, all lower, small caps; superscript
// likewise wins over subscript. glyphFlags is overwritten, not added to, and may be null.
uint32_t ApplyCase(const CharFormat& format, uint32_t c, int* glyphFlags) {
  int flags = 0;
  if (format.effects & kEffectAllCaps) {
    c = ToUpper(c);
  } else if (format.effects & kEffectAllLower) {
    c = ToLower(c);
  } else if (format.effects & kEffectSmallCaps) {
    const uint32_t upper = ToUpper(c);
    // Only characters that change are marked for shrinking: "a" becomes a small "A", while "A" and
    // "1" keep their full size.
    if (upper != c) {
      c = upper;
      flags |= kGlyphSmallCap;
    }
  }
  if (format.effects & kEffectSuperscript) flags |= kGlyphSuperscript;
  else if (format.effects & kEffectSubscript) flags |= kGlyphSubscript;
  if (glyphFlags != nullptr) *glyphFlags = flags;
  return c;
}

// Takes a point in font units, y upwards, to 1/256 pixel with y downwards. At 2048 units per em,
// height 12 and an identity matrix, a baseline point with a winAscent of 1854 lies 1854 * 12 * 256
// / 2048 = 2781, times 4/3 = 3708, or about 14.5 pixels, below the origin.
void TransformPoint(const TrueTypeFont& font, const GlyphPlacement& p, double x, double y, const CharFormat& f,
                    LONG out[2]) {
  const lumira::gdi::FontMetrics& m = font.Metrics();
  const double E = m.unitsPerEm;
  double yy = -y;
  double xx = x;
  // Scaled before the ascent is added, so small capitals shrink towards the baseline and stay on
  // it.
  if (p.glyphFlags & kGlyphSmallCap) {
    yy *= kSmallCapScale;
    xx *= kSmallCapScale;
  }
  if (p.glyphFlags & kGlyphSuperscript) {
    // y already points down here, so subtracting the offset raises the glyph. The offset is scaled
    // along with the shape.
    yy = (yy - m.superscriptYOffset) * m.superscriptYSize / E;
    xx = xx * m.superscriptXSize / E;
  } else if (p.glyphFlags & kGlyphSubscript) {
    yy = (yy + m.subscriptYOffset) * m.subscriptYSize / E;
    xx = xx * m.subscriptXSize / E;
  }
  // Adding winAscent moves the zero line from the baseline to the top of the line, which lets the
  // origin be the top left corner of the text rectangle.
  yy = (yy + m.winAscent) * f.height * 256.0 / E + p.penY;
  xx = xx * f.width * 256.0 / E + p.penX;
  out[0] = Round(xx * f.m11 * kPointToPixel + yy * f.m12 + f.originX);
  out[1] = Round(xx * f.m21 + yy * f.m22 * kPointToPixel + f.originY);
}

// The result is in the pen's unit, 1/256 point before the matrix, because TransformPoint adds the
// pen before it applies matrix and pixel factor. An advance of 1139 at 2048 units per em and width
// 12 gives 1708.5, rounded to 1709.
double ScaleAdvance(const TrueTypeFont& font, const GlyphPlacement& p, double advance, const CharFormat& f) {
  const lumira::gdi::FontMetrics& m = font.Metrics();
  const double E = m.unitsPerEm;
  double a = advance * f.width * 256.0 / E;
  if (p.glyphFlags & kGlyphSmallCap) a *= kSmallCapScale;
  if (p.glyphFlags & kGlyphSuperscript) a = a * m.superscriptXSize / E;
  else if (p.glyphFlags & kGlyphSubscript) a = a * m.subscriptXSize / E;
  return std::round(a);
}

// For lengths such as a bar's thickness or a line's height, so neither ascent, pen nor origin is
// added. The result is in 1/256 pixel.
LONG ScaleVertical(const TrueTypeFont& font, double value, const CharFormat& f) {
  const double E = font.Metrics().unitsPerEm;
  return Round(value * f.height * 256.0 / E * kPointToPixel * f.m22);
}

// Makes a glyph bold by pushing every contour point outwards by a sixtieth of an em, about 34
// units at 2048 per em. Point count and on-curve flags stay as they are.
void OffsetOutline(const TrueTypeFont& font, GlyphOutline* outline) {
  const double distance = font.Metrics().unitsPerEm / 60.0;
  size_t first = 0;
  std::vector<GlyphOutline::Point>& pts = outline->points;
  for (uint16_t endIndex : outline->contourEnds) {
    const size_t last = endIndex;
    if (last >= pts.size() || last < first) break;
    const size_t n = last - first + 1;
    // Directions are taken from this copy, since pts changes as the loop goes and a moved
    // neighbour would bend the next offset.
    const std::vector<GlyphOutline::Point> source(pts.begin() + static_cast<long>(first),
                                                  pts.begin() + static_cast<long>(last) + 1);
    for (size_t k = 0; k < n; ++k) {
      const auto& prev = source[(k + n - 1) % n];
      const auto& cur = source[k];
      const auto& next = source[(k + 1) % n];
      double ax = cur.x - prev.x, ay = cur.y - prev.y, bx = next.x - cur.x, by = next.y - cur.y;
      const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
      // A point that coincides with a neighbour has no direction on that side and stays where it
      // is.
      if (la == 0 || lb == 0) continue;
      ax /= la;
      ay /= la;
      bx /= lb;
      by /= lb;
      // Outer contours run clockwise in TrueType, so the outward normal of
      // a direction (dx, dy) is (-dy, dx).
      const double n1x = -ay, n1y = ax, n2x = -by, n2y = bx;
      const double cross = ax * by - ay * bx;
      double mx, my;
      if (std::fabs(cross) > 0.01) {
        // The sum of the normals divided by 1 + cosine of the turn moves both edges out by the
        // full distance. Going up and then right, the normals are (-1, 0) and (0, 1), so the
        // corner moves by distance to the left and by distance up.
        const double sx = n1x + n2x, sy = n1y + n2y;
        const double dot = 1 + (n1x * n2x + n1y * n2y);
        mx = sx * distance / dot;
        my = sy * distance / dot;
      } else {
        // Nearly straight, the plain average is enough. A full reversal also lands here, where the
        // division above would be by almost zero; its normals cancel and the point stays.
        mx = (n1x + n2x) / 2 * distance;
        my = (n1y + n2y) / 2 * distance;
      }
      pts[first + k].x = static_cast<int32_t>(std::lround(cur.x + mx));
      pts[first + k].y = static_cast<int32_t>(std::lround(cur.y + my));
    }
    first = last + 1;
  }
}

void DrawGlyph(FrameSurface* surface, const TrueTypeFont& font, const GlyphPlacement& p, const CharFormat& f,
               const PixelRect& layoutRect, const PixelRect* clip) {
  GlyphOutline outline;
  // A glyph that cannot be loaded gets no bars either; one that loads without points still does.
  if (!font.LoadGlyphOutline(p.glyph, &outline)) return;
  if ((f.effects & kEffectBold) && !outline.points.empty()) OffsetOutline(font, &outline);
  std::vector<LONG> xy(outline.points.size() * 2);
  std::vector<uint8_t> onCurve(outline.points.size());
  for (size_t i = 0; i < outline.points.size(); ++i) {
    double x = outline.points[i].x;
    const double y = outline.points[i].y;
    // The slant grows with the height above the baseline: y = 1000 moves 208 units to the right,
    // and points below the baseline move left.
    if (f.effects & kEffectItalic) x = std::round(x + y * kItalicSlant);
    TransformPoint(font, p, x, y, f, &xy[2 * i]);
    // Bit 0 of a TrueType point flag marks a point on the curve.
    onCurve[i] = outline.points[i].flags & 1;
  }
  Outline path;
  OutlineToPath(surface, outline.contourEnds, xy, onCurve, &path);
  const lumira::gdi::FontMetrics& m = font.Metrics();
  int advance = 0;
  if (f.effects & (kEffectUnderline | kEffectStrikeout)) font.HorizontalMetrics(p.glyph, nullptr, &advance);
  auto bar = [&](int position, int thickness, const GlyphPlacement& at) {
    LONG origin[2], end[2];
    TransformPoint(font, at, 0, position, f, origin);
    // Kerning is included so that the bar also covers the gap up to the next glyph.
    TransformPoint(font, at, advance + f.kerning, position, f, end);
    // At least 256, one full pixel, so that bars do not vanish at small sizes.
    const LONG t = std::max<LONG>(ScaleVertical(font, thickness, f), 256);
    // Both ends are rounded up to whole pixels: 300 becomes 512.
    AddBar(surface, &path, (origin[0] + 255) & ~255, (end[0] + 255) & ~255, origin[1], origin[1] + t);
  };
  if (f.effects & kEffectUnderline) bar(m.underlinePosition, m.underlineThickness, p);
  if (f.effects & kEffectStrikeout) {
    GlyphPlacement plain = p;
    // Without the flag, the bar runs at the height it has through full-size letters.
    plain.glyphFlags &= ~kGlyphSmallCap;
    bar(m.strikeoutPosition, m.strikeoutSize, plain);
  }
  PixelRect area = layoutRect;
  if (clip != nullptr && !IntersectRect(&area, area, *clip)) return;
  FillOutline(surface, &path, &area, GlyphColour(f));
}

// Writes the rectangle's corner into the format's origin, so f is changed for the caller. rect
// holds left, top, right and bottom in pixels.
HRESULT DrawText(FrameSurface* surface, const char* text, size_t length, const TrueTypeFont* font, CharFormat* f,
                 const float rect[4], const PixelRect* clip) {
  if (surface == nullptr || text == nullptr || font == nullptr || f == nullptr || rect == nullptr) return E_INVALIDARG;
  const PixelRect layout{Round(rect[0]), Round(rect[1]), Round(rect[2] - rect[0]), Round(rect[3] - rect[1])};
  f->originX = rect[0] * 256;
  f->originY = rect[1] * 256;
  const LONG layoutRight = layout.x + layout.width;
  const LONG clipRight = clip != nullptr ? clip->x + clip->width : layoutRight;
  double pen = 0;
  int i = 0;
  const int n = static_cast<int>(length);
  while (i < n) {
    GlyphPlacement p;
    const uint32_t code = ApplyCase(*f, lumira::gdi::NextCodePoint(text, n, &i), &p.glyphFlags);
    p.glyph = font->MapCharToGlyph(code);
    p.penX = pen;
    LONG d[2];
    TransformPoint(*font, p, 0, 0, *f, d);
    // A glyph starting at or past the right edge is skipped. The pen does not move, so the
    // characters after it are tested at the same place. One that starts before the edge is drawn
    // and cut off by the fill area.
    if ((d[0] >> 8) >= layoutRight || (d[0] >> 8) >= clipRight) continue;
    DrawGlyph(surface, *font, p, *f, layout, clip);
    int advance = 0;
    // Kerning is in font units and scaled with the advance. Without metrics the pen stays, and the
    // next glyph starts at the same place.
    if (font->HorizontalMetrics(p.glyph, nullptr, &advance)) pen += ScaleAdvance(*font, p, advance + f->kerning, *f);
  }
  return S_OK;
}

// Widths are in 1/256 pixel. A negative limit means none; otherwise the character that crosses it
// is still counted: with limit 1000 and widths of 600, two entries and a total of 1200 result.
HRESULT MeasureText(const TrueTypeFont* font, const char* text, size_t length, const CharFormat& format,
                    TextExtent* size, std::vector<MeasuredChar>* advances, LONG limit) {
  if (font == nullptr || text == nullptr) return E_INVALIDARG;
  CharFormat f = format;
  f.originX = f.originY = 0;
  LONG total = 0;
  double pen = 0;
  int i = 0;
  const int n = static_cast<int>(length);
  while (i < n) {
    // Taken before NextCodePoint moves i, so it is the byte offset at which the character begins.
    const size_t offset = static_cast<size_t>(i);
    GlyphPlacement p;
    const uint32_t code = ApplyCase(f, lumira::gdi::NextCodePoint(text, n, &i), &p.glyphFlags);
    p.glyph = font->MapCharToGlyph(code);
    int advance = 0;
    LONG w = 0;
    if (font->HorizontalMetrics(p.glyph, nullptr, &advance)) {
      // Through the same steps as drawing (the pen's scaled advance, then
      // the frame transform of the pen), so the advances sum to exactly the
      // distance the drawn glyphs cover.
      GlyphPlacement at = p;
      LONG a[2], b[2];
      at.penX = pen;
      TransformPoint(*font, at, 0, 0, f, a);
      pen += ScaleAdvance(*font, p, advance + f.kerning, f);
      at.penX = pen;
      TransformPoint(*font, at, 0, 0, f, b);
      // A difference of rounded positions, not a rounded width. Two advances of 1709 with an
      // identity matrix end at 2279 and 4557, so the widths are 2279 and 2278, and their sum is
      // the true end.
      w = b[0] - a[0];
    }
    total += w;
    if (advances != nullptr) advances->push_back(MeasuredChar{offset, w});
    if (limit >= 0 && total > limit) break;
  }
  if (size != nullptr) {
    const lumira::gdi::FontMetrics& m = font->Metrics();
    size->width = total;
    // One line's height, whatever the text, rounded to whole pixels, unlike the width: 3708 gives
    // 14. The descender is stored as a negative number, hence std::abs.
    size->height = (ScaleVertical(*font, std::abs(m.typoDescender) + m.typoAscender + m.typoLineGap, f) + 128) >> 8;
  }
  return S_OK;
}

void FontVerticalMetrics(const TrueTypeFont& font, const CharFormat& format, float out[3]) {
  // The same ascent TransformPoint adds, so without rotation this is the distance in pixels from
  // the top of the text rectangle down to the baseline.
  out[0] = static_cast<float>(ScaleVertical(font, font.Metrics().winAscent, format)) / 256.0f;
  out[1] = static_cast<float>(ScaleVertical(font, font.Metrics().winDescent, format)) / 256.0f;
  out[2] = 0;
}

// Fonts and text: creation, metrics, measuring and drawing, and the
// DrawText layout (word breaks, ellipses, prefixes, alignment).

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/FontFace.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/ScopedRegion.h"
#include "platform/gdi/TextLog.h"

using namespace lumira::gdi;

namespace {

// The DC's font, opened on first use; the stock system font when the
// selected one cannot be opened.
FontFace* FaceOf(const DeviceContext& dc) {
  FontObject* f = FindFont(dc.state.font);
  if (!f) f = FindFont(GetStockObject(SYSTEM_FONT));
  if (!f) return nullptr;
  if (!f->face) f->face = FontFace::Open(f->logFont);
  return f->face.get();
}

const LOGFONT* LogFontOf(const DeviceContext& dc) {
  FontObject* f = FindFont(dc.state.font);
  return f ? &f->logFont : nullptr;
}

int Length(LPCSTR text, int length) {
  if (!text) return 0;
  return length < 0 ? static_cast<int>(std::strlen(text)) : length;
}

int Measure(FontFace* face, const char* text, int length) {
  int width = 0;
  for (int i = 0; i < length;) width += face->Advance(NextCodePoint(text, length, &i));
  return width;
}

int CountCodePoints(const char* text, int length) {
  int count = 0;
  for (int i = 0; i < length; ++count) NextCodePoint(text, length, &i);
  return count;
}

struct Shift {
  int x = 0, y = 0;
};

Shift SurfaceShift(const DeviceContext& dc) {
  const POINT o = dc.ToSurface(0, 0);
  return {o.x, o.y};
}

// Draws one run with its top-left cell corner at (x, y) in surface units.
// `advances`, when given, replaces the font's advance per code point.
// `underlineAt` underlines the code point with that index (the & prefix).
void DrawRun(DeviceContext& dc, FontFace* face, pixman_region32_t* clip, int x, int y, const char* text, int length,
             const INT* advances, int underlineAt) {
  Surface* target = dc.Target();
  if (!target) return;
  const TEXTMETRIC& tm = face->Metrics();
  const uint32_t color = PixelFromColor(dc.state.textColor);
  const int baseline = y + tm.tmAscent;
  int pen = x;
  int index = 0;
  auto blendPixel = [&](int px, int py, int coverage) {
    if (coverage == 0 || !pixman_region32_contains_point(clip, px, py, nullptr)) return;
    const uint32_t d = target->Pixel(px, py);
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const int dc8 = (d >> shift) & 0xFF, sc8 = (color >> shift) & 0xFF;
      out |= static_cast<uint32_t>((sc8 * coverage + dc8 * (255 - coverage) + 127) / 255) << shift;
    }
    target->SetPixel(px, py, out);
  };
  auto hline = [&](int x1, int x2, int top, int thickness) {
    for (int yy = top; yy < top + thickness; ++yy)
      for (int xx = x1; xx < x2; ++xx) blendPixel(xx, yy, 255);
  };
  const LOGFONT* lf = LogFontOf(dc);
  for (int i = 0; i < length; ++index) {
    const char32_t c = NextCodePoint(text, length, &i);
    const FontFace::Glyph& g = face->GetGlyph(c);
    for (int gy = 0; gy < g.height; ++gy)
      for (int gx = 0; gx < g.width; ++gx)
        blendPixel(pen + g.left + gx, baseline - g.top + gy, g.coverage[static_cast<size_t>(gy) * g.width + gx]);
    const int advance = advances ? advances[index] : g.advance;
    if (index == underlineAt) hline(pen, pen + g.advance, baseline + face->UnderlineOffset(), face->LineThickness());
    pen += advance;
  }
  if (lf && lf->lfUnderline) hline(x, pen, baseline + face->UnderlineOffset(), face->LineThickness());
  if (lf && lf->lfStrikeOut) hline(x, pen, baseline - face->StrikeOffset(), face->LineThickness());
}

// Fills `rect` (surface units) with the background colour, inside `clip`.
void FillBackground(DeviceContext& dc, pixman_region32_t* clip, const pixman_box32_t& rect) {
  Surface* target = dc.Target();
  if (!target || rect.x2 <= rect.x1 || rect.y2 <= rect.y1) return;
  ScopedRegion area;
  pixman_region32_intersect_rect(&area.region, clip, rect.x1, rect.y1, rect.x2 - rect.x1, rect.y2 - rect.y1);
  FillRegionSolid(target, &area.region, PixelFromColor(dc.state.bkColor));
}

BOOL TextOutCore(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, const char* text, int length,
                 const INT* dx, int underlineAt) {
  FontFace* face = FaceOf(dc);
  if (!face) return FALSE;
  if (dc.printer) {
    const FontObject* font = FindFont(dc.state.font);
    const POINT at = dc.ToDevice(x, y);
    return dc.printer->Text(at.x, at.y, text, length, font ? font->logFont : LOGFONT{}, dc.state.textColor) ? TRUE
                                                                                                        : FALSE;
  }
  const Shift s = SurfaceShift(dc);
  ScopedRegion clip;
  dc.EffectiveClip(&clip.region);
  if (rect && (options & ETO_CLIPPED))
    pixman_region32_intersect_rect(&clip.region, &clip.region, rect->left + s.x, rect->top + s.y,
                                   std::max(0, rect->right - rect->left), std::max(0, rect->bottom - rect->top));
  if (rect && (options & ETO_OPAQUE))
    FillBackground(dc, &clip.region, {rect->left + s.x, rect->top + s.y, rect->right + s.x, rect->bottom + s.y});
  int width = 0;
  if (dx) {
    int count = 0;
    for (int i = 0; i < length; ++count) NextCodePoint(text, length, &i);
    for (int k = 0; k < count; ++k) width += dx[k];
  } else {
    width = Measure(face, text, length);
  }
  const TEXTMETRIC& tm = face->Metrics();
  const UINT align = dc.state.textAlign;
  if (align & TA_UPDATECP) {
    x = dc.state.current.x;
    y = dc.state.current.y;
  }
  int left = x;
  if ((align & TA_CENTER) == TA_CENTER)
    left = x - width / 2;
  else if (align & TA_RIGHT)
    left = x - width;
  int top = y;
  if ((align & TA_BASELINE) == TA_BASELINE)
    top = y - tm.tmAscent;
  else if (align & TA_BOTTOM)
    top = y - tm.tmHeight;
  if (align & TA_UPDATECP)
    dc.state.current.x = (align & TA_RIGHT) && (align & TA_CENTER) != TA_CENTER ? left : left + width;
  if (dc.state.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE)))
    FillBackground(dc, &clip.region, {left + s.x, top + s.y, left + width + s.x, top + tm.tmHeight + s.y});
  if (TextLogOn()) {
    // Without a clipping rectangle the text is its own box.
    const RECT box = rect && (options & ETO_CLIPPED) ? *rect : RECT{left, top, left + width, top + tm.tmHeight};
    LogDrawnText(dc, *face, {std::string_view(text, static_cast<size_t>(length)), box, width, tm.tmHeight, width});
  }
  DrawRun(dc, face, &clip.region, left + s.x, top + s.y, text, length, dx, underlineAt);
  return TRUE;
}

// ---- DrawText layout --------------------------------------------------------

struct Line {
  std::string text;
  int underline = -1;  // code point index of the prefixed character
  int width = 0;
  int fullWidth = 0;  // before an ellipsis shortened it
};

// Removes '&' prefixes: "&&" is a literal '&', "&x" underlines x.
std::string StripPrefixes(const std::string& in, int* underline) {
  std::string out;
  *underline = -1;
  int codePoints = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '&') {
      if (i + 1 < in.size() && in[i + 1] == '&') {
        out += '&';
        ++i;
        ++codePoints;
        continue;
      }
      if (i + 1 < in.size()) *underline = codePoints;
      continue;
    }
    if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) ++codePoints;
    out += in[i];
  }
  return out;
}

std::string ExpandTabs(const std::string& in, FontFace* face, int tabWidth) {
  std::string out;
  // Width of `out` so far, kept up to date piece by piece: measuring the
  // whole line again at every tab would make long lines of tabs quadratic.
  int x = 0;
  size_t measured = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\t') {
      out += in[i];
      continue;
    }
    // Tabs become spaces up to the next stop, measured in the font.
    x += Measure(face, out.data() + measured, static_cast<int>(out.size() - measured));
    const int stop = (x / tabWidth + 1) * tabWidth;
    const int space = std::max(1, face->Advance(' '));
    do {
      out += ' ';
      x += space;
    } while (x < stop);
    measured = out.size();
  }
  return out;
}

// Byte offsets of the code point starts of `s`, then its end, and the width
// of the text before each of them. Advances add up, so every prefix is
// measured in one pass.
struct Prefixes {
  std::vector<int> bounds;
  std::vector<int> widths;
};

Prefixes MeasurePrefixes(FontFace* face, const std::string& s) {
  Prefixes p;
  int width = 0;
  const int length = static_cast<int>(s.size());
  for (int i = 0; i < length;) {
    p.bounds.push_back(i);
    p.widths.push_back(width);
    width += face->Advance(NextCodePoint(s.data(), length, &i));
  }
  p.bounds.push_back(length);
  p.widths.push_back(width);
  return p;
}

// Cuts `s` so that s + "..." fits `width`, at whole code points.
std::string EndEllipsis(FontFace* face, const std::string& s, int width) {
  const int dots = Measure(face, "...", 3);
  const Prefixes p = MeasurePrefixes(face, s);
  for (int k = static_cast<int>(p.bounds.size()) - 1; k >= 0; --k)
    if (p.widths[k] + dots <= width || k == 0) return s.substr(0, p.bounds[k]) + "...";
  return "...";
}

// Keeps the last path component whole and replaces characters before it
// with "...", the way long paths are shown.
std::string PathEllipsis(FontFace* face, const std::string& s, int width) {
  // A folder's trailing separator belongs to its name: "/a/b/Family/"
  // keeps "Family/".
  size_t end = s.size();
  while (end > 1 && (s[end - 1] == '\\' || s[end - 1] == '/')) --end;
  const size_t slash = s.find_last_of("\\/", end - 1);
  if (slash == std::string::npos) return s;
  const std::string tail = s.substr(slash);
  const std::string head = s.substr(0, slash);
  const int rest = Measure(face, "...", 3) + Measure(face, tail.data(), static_cast<int>(tail.size()));
  const Prefixes p = MeasurePrefixes(face, head);
  // The last entry is the whole head: at least one code point goes.
  for (int k = static_cast<int>(p.bounds.size()) - 2; k >= 0; --k)
    if (p.widths[k] + rest <= width) return head.substr(0, p.bounds[k]) + "..." + tail;
  return "..." + tail;
}

// Splits a paragraph into lines no wider than `width` at spaces; a word
// longer than the width stays whole unless `breakWords`. Each line is
// measured once from its start, word by word.
void WrapParagraph(FontFace* face, const std::string& para, int width, bool breakWords, std::vector<std::string>* out) {
  const int length = static_cast<int>(para.size());
  // The next blank at or after `from`; remembered, since every line of a
  // text without blanks would otherwise look for one up to its end.
  size_t spaceFrom = 0, space = std::string::npos;
  auto nextSpace = [&](size_t from) {
    if (space == std::string::npos || from < spaceFrom || from > space) {
      space = para.find(' ', from);
      if (space == std::string::npos) space = para.size();
      spaceFrom = from;
    }
    return space;
  };
  size_t start = 0;
  while (start <= para.size()) {
    // Leading spaces of a wrapped line are dropped.
    if (!out->empty() && start > 0)
      while (start < para.size() && para[start] == ' ') ++start;
    size_t lastFit = std::string::npos;
    size_t i = start;
    size_t end = para.size();
    size_t measuredTo = start;  // the width of [start, measuredTo) is `measured`
    int measured = 0;
    while (i < para.size()) {
      const size_t wordEnd = nextSpace(i);
      // Measured only as far as the line can reach: past the width, the
      // exact width no longer matters.
      int w = measured;
      for (int at = static_cast<int>(measuredTo); at < static_cast<int>(wordEnd) && w <= width;)
        w += face->Advance(NextCodePoint(para.data(), static_cast<int>(wordEnd), &at));
      measuredTo = wordEnd;
      measured = w;
      if (w > width && lastFit != std::string::npos) {
        end = lastFit;
        break;
      }
      if (w > width && breakWords) {
        // Break inside the word, keeping at least one code point.
        int k = static_cast<int>(start);
        int fitWidth = face->Advance(NextCodePoint(para.data(), length, &k));
        int fit = k;
        while (k < static_cast<int>(wordEnd)) {
          int next = k;
          const int advance = face->Advance(NextCodePoint(para.data(), length, &next));
          if (fitWidth + advance > width) break;
          fitWidth += advance;
          fit = k = next;
        }
        end = fit;
        break;
      }
      lastFit = wordEnd;
      if (w > width) {
        end = wordEnd;
        break;
      }
      i = wordEnd + 1;
      end = para.size();
    }
    std::string line = para.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out->push_back(line);
    if (end >= para.size()) break;
    start = end;
  }
}

}  // namespace

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  auto f = std::make_unique<FontObject>();
  f->logFont = *font;
  f->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(GdiObjectTable::Instance().Add(std::move(f)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = strikeOut ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (face) std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
  return CreateFontIndirect(&lf);
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !metrics) return FALSE;
  std::lock_guard lock(TextLock());
  FontFace* face = FaceOf(*dc);
  if (!face) return FALSE;
  *metrics = face->Metrics();
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int length, LPSIZE size) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
  std::lock_guard lock(TextLock());
  FontFace* face = FaceOf(*dc);
  if (!face) return FALSE;
  size->cx = Measure(face, text, length);
  size->cy = face->Metrics().tmHeight;
  return TRUE;
}

BOOL PathCompactPath(HDC hdc, LPSTR path, UINT width) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !path) return FALSE;
  std::lock_guard lock(TextLock());
  FontFace* face = FaceOf(*dc);
  if (!face) return FALSE;
  const std::string text = path;
  if (Measure(face, text.data(), static_cast<int>(text.size())) <= static_cast<int>(width)) return TRUE;
  const std::string shorter = PathEllipsis(face, text, static_cast<int>(width));
  // Never longer than the text it replaces, so the caller's buffer holds it.
  if (shorter.size() <= text.size()) std::memcpy(path, shorter.c_str(), shorter.size() + 1);
  return TRUE;
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, INT* widths) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !widths || last < first || last - first > 0x10FFFF) return FALSE;
  std::lock_guard lock(TextLock());
  FontFace* face = FaceOf(*dc);
  if (!face) return FALSE;
  for (UINT c = first; c <= last; ++c) widths[c - first] = face->Advance(c);
  return TRUE;
}

int GetTextFace(HDC hdc, int size, LPSTR name) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  std::lock_guard lock(TextLock());
  FontFace* face = FaceOf(*dc);
  if (!face) return 0;
  const std::string& family = face->Family();
  if (!name) return static_cast<int>(family.size()) + 1;
  if (size <= 0) return 0;
  std::snprintf(name, static_cast<size_t>(size), "%s", family.c_str());
  return static_cast<int>(std::min<size_t>(family.size(), size - 1));
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || length < 0 || (!text && length > 0)) return FALSE;
  std::lock_guard lock(TextLock());
  return TextOutCore(*dc, x, y, 0, nullptr, text, length, nullptr, -1);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || length > 0x7FFFFFFF || (!text && length > 0)) return FALSE;
  std::lock_guard lock(TextLock());
  return TextOutCore(*dc, x, y, options, rect, text ? text : "", static_cast<int>(length), dx, -1);
}

int DrawText(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !rect || (!text && length != 0)) return 0;
  std::lock_guard lock(TextLock());
  FontFace* face = FaceOf(*dc);
  if (!face) return 0;
  const std::string all(text ? text : "", Length(text, length));
  const TEXTMETRIC& tm = face->Metrics();
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int width = rect->right - rect->left;
  const bool single = format & DT_SINGLELINE;

  // Paragraphs split at line ends unless single-line, where they are spaces.
  std::vector<std::string> paragraphs;
  {
    std::string cur;
    for (size_t i = 0; i < all.size(); ++i) {
      const char c = all[i];
      if (c == '\r' || c == '\n') {
        if (single) {
          cur += ' ';
          continue;
        }
        paragraphs.push_back(cur);
        cur.clear();
        if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
        continue;
      }
      cur += c;
    }
    paragraphs.push_back(cur);
  }

  std::vector<Line> lines;
  for (std::string para : paragraphs) {
    int underline = -1;
    if (!(format & DT_NOPREFIX)) para = StripPrefixes(para, &underline);
    if (format & DT_EXPANDTABS) para = ExpandTabs(para, face, 8 * std::max<int>(1, tm.tmAveCharWidth));
    std::vector<std::string> wrapped;
    if ((format & DT_WORDBREAK) && !single && width > 0)
      WrapParagraph(face, para, width, format & DT_EDITCONTROL, &wrapped);
    else
      wrapped.push_back(para);
    size_t searchFrom = 0;
    for (size_t k = 0; k < wrapped.size(); ++k) {
      Line line;
      line.text = wrapped[k];
      // The prefix underline stays on the line that holds its character:
      // each wrapped line is a piece of the paragraph, found after the last.
      if (underline >= 0) {
        const size_t at = std::min(para.find(line.text, searchFrom), para.size());
        searchFrom = at + line.text.size();
        const int first = CountCodePoints(para.data(), static_cast<int>(at));
        const int count = CountCodePoints(line.text.data(), static_cast<int>(line.text.size()));
        if (underline >= first && underline < first + count) line.underline = underline - first;
      }
      if (format & DT_HIDEPREFIX) line.underline = -1;
      const int w = Measure(face, line.text.data(), static_cast<int>(line.text.size()));
      line.fullWidth = w;
      if (w > width && (format & DT_PATH_ELLIPSIS)) line.text = PathEllipsis(face, line.text, width);
      if (Measure(face, line.text.data(), static_cast<int>(line.text.size())) > width &&
          (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)))
        line.text = EndEllipsis(face, line.text, width);
      line.width = Measure(face, line.text.data(), static_cast<int>(line.text.size()));
      lines.push_back(std::move(line));
    }
    if (single) break;
  }

  int textHeight = static_cast<int>(lines.size()) * lineHeight;
  int maxWidth = 0;
  for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);

  if (format & DT_CALCRECT) {
    // The rectangle takes the text's size; its left and top stay.
    rect->right = rect->left + maxWidth;
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }

  // As in a multi-line edit control, a last line that would show only in
  // part is left out; with an end ellipsis the last line shown ends in one,
  // so that the cut is visible. The first line always shows.
  if ((format & DT_EDITCONTROL) && !single && lineHeight > 0) {
    const size_t fit = std::max(1, (rect->bottom - rect->top) / lineHeight);
    if (fit < lines.size()) {
      Line& last = lines[fit - 1];
      if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        last.text = EndEllipsis(face, last.text + " " + lines[fit].text, width);
        last.width = Measure(face, last.text.data(), static_cast<int>(last.text.size()));
      }
      lines.resize(fit);
      textHeight = static_cast<int>(fit) * lineHeight;
    }
  }

  if (TextLogOn()) {
    std::string shown;
    int fullWidth = 0;
    for (const Line& l : lines) {
      if (!shown.empty()) shown += '\n';
      shown += l.text;
      fullWidth = std::max(fullWidth, l.fullWidth);
    }
    LogDrawnText(*dc, *face, {shown, *rect, maxWidth, textHeight, fullWidth});
  }

  int top = rect->top;
  if (single && (format & DT_VCENTER))
    top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM))
    top = rect->bottom - lineHeight;

  const Shift s = SurfaceShift(*dc);
  ScopedRegion clip;
  dc->EffectiveClip(&clip.region);
  if (!(format & DT_NOCLIP))
    pixman_region32_intersect_rect(&clip.region, &clip.region, rect->left + s.x, rect->top + s.y, std::max(0, width),
                                   std::max(0, rect->bottom - rect->top));
  int y = top;
  for (const Line& l : lines) {
    int x = rect->left;
    if (format & DT_CENTER)
      x = rect->left + (width - l.width) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - l.width;
    if (dc->state.bkMode == OPAQUE)
      FillBackground(*dc, &clip.region, {x + s.x, y + s.y, x + l.width + s.x, y + lineHeight + s.y});
    DrawRun(*dc, face, &clip.region, x + s.x, y + s.y, l.text.data(), static_cast<int>(l.text.size()), nullptr,
            l.underline);
    y += lineHeight;
  }
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top - rect->top + lineHeight;
  return textHeight;
}

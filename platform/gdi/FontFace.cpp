/*
 * Finds a font file for a LOGFONT through fontconfig, opens it with FreeType and serves metrics
 * and glyph coverage in pixels. FontFace::Open does the matching, sizing and styling once and
 * stores the load flags and render mode. GetGlyph later applies these to each character and caches
 * the result, and Advance shares that work. The font match cache has its own mutex, but the
 * FreeType library and the glyph caches are used here without a lock, so callers must serialise
 * that work.
 */
#include "platform/gdi/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace lumira::gdi {

std::mutex& TextLock() {
  static std::mutex lock;
  return lock;
}

bool FontconfigReady() {
  // Fontconfig's caches are released at exit, so that leak checkers see a clean end.
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit([] { FcFini(); });
    return true;
  }();
  return ready;
}

namespace {

// Created on first use. A failed start is remembered as null, and FontFace::Open then returns null
// each time.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) return static_cast<FT_Library>(nullptr);
    return l;
  }();
  return library;
}

// Asks fontconfig for the file that best stands in for the requested face.
bool AskFontconfig(const LOGFONT& lf, std::string* file, int* index) {
  if (!lumira::gdi::FontconfigReady()) return false;
  FcPattern* p = FcPatternCreate();
  // The face name may fill its array without a terminating NUL, hence the bounded length.
  std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  if (face.empty() || face == "MS Sans Serif" || face == "MS Shell Dlg" || face == "MS Shell Dlg 2" ||
      face == "System") {
    // The high four bits hold the family and the low two the pitch. Fixed pitch is tested first,
    // so it wins over a roman family.
    const int family = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
      face = "monospace";
    else if (family == FF_ROMAN)
      face = "serif";
    else
      face = "sans-serif";
  }
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  // FW_DONTCARE is zero and would otherwise be clamped to 1, the thinnest weight.
  const int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 1, 1000);
  FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(p, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before the match: they apply the configured aliases and fill in
  // the properties the pattern leaves open.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result;
  FcPattern* m = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  if (!m) return false;
  FcChar8* path = nullptr;
  // The path belongs to the matched pattern, so it is copied before that pattern is destroyed.
  bool ok = FcPatternGetString(m, FC_FILE, 0, &path) == FcResultMatch;
  if (ok) {
    *file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(m, FC_INDEX, 0, index) != FcResultMatch) *index = 0;
  }
  FcPatternDestroy(m);
  return ok;
}

// Every font object of a face asks again, and a page of rich text makes
// many; a fontconfig match costs about a millisecond, so the answers are
// kept by what the match depends on (face name, weight, italic, pitch and
// family). Failed matches are asked again.
bool MatchFont(const LOGFONT& lf, std::string* file, int* index) {
  struct Found {
    std::string file;
    int index = 0;
  };
  static std::mutex lock;
  static std::map<std::string, Found> found;
  const std::string key = std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)) + '\0' +
                          std::to_string(lf.lfWeight) + '/' + std::to_string(lf.lfItalic ? 1 : 0) + '/' +
                          std::to_string(lf.lfPitchAndFamily);
  {
    std::lock_guard guard(lock);
    auto it = found.find(key);
    if (it != found.end()) {
      *file = it->second.file;
      *index = it->second.index;
      return true;
    }
  }
  // The slow query runs without the lock. Two threads may therefore ask for the same face at once,
  // and the later answer simply replaces the earlier one.
  if (!AskFontconfig(lf, file, index)) return false;
  std::lock_guard guard(lock);
  found[key] = Found{*file, *index};
  return true;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

struct FontFace::Impl {
  FT_Face face = nullptr;
  FT_Int32 loadFlags = FT_LOAD_DEFAULT;
  FT_Render_Mode renderMode = FT_RENDER_MODE_NORMAL;
  bool emboldenSynthetic = false;
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

bool MatchFontFile(const LOGFONT& lf, std::string* file, int* index) { return MatchFont(lf, file, index); }

std::unique_ptr<FontFace> FontFace::Open(const LOGFONT& lf) {
  FT_Library library = Library();
  std::string file;
  int index = 0;
  if (!library || !MatchFont(lf, &file, &index)) return nullptr;
  std::unique_ptr<FontFace> f(new FontFace);
  // Impl exists before the face is opened, so each later early return releases the face through
  // its destructor.
  f->impl_ = std::make_unique<Impl>();
  if (FT_New_Face(library, file.c_str(), index, &f->impl_->face) != 0) return nullptr;
  FT_Face face = f->impl_->face;
  f->family_ = face->family_name ? face->family_name : "";
  const double upem = face->units_per_EM ? face->units_per_EM : 2048;
  const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const TT_HoriHeader* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  // The platform sizes a font by its Windows ascent and descent: a positive
  // height is the whole cell, a negative one the em (character) height.
  const double winAscent = os2 ? os2->usWinAscent : face->ascender;
  // FreeType gives the descender as a negative number below the baseline, while the Windows field
  // is positive.
  const double winDescent = os2 ? os2->usWinDescent : -face->descender;
  const double cellUnits = std::max(1.0, winAscent + winDescent);
  double ppem;
  // Take 1000 units per em, an ascent of 900 and a descent of 300. A height of 20 gives 20 * 1000
  // / 1200, rounded to 17 pixels per em, and the metrics come out as 15 + 5 = 20. A height of -20
  // gives 20 pixels per em directly.
  if (lf.lfHeight < 0)
    ppem = std::min<double>(-static_cast<double>(lf.lfHeight), 2048);
  else if (lf.lfHeight > 0)
    ppem = std::min<double>(lf.lfHeight, 2048) * upem / cellUnits;
  else
    ppem = 12;
  const int ppemInt = std::max(1, Round(ppem));
  const double scale = ppemInt / upem;
  const double avgUnits = os2 && os2->xAvgCharWidth ? os2->xAvgCharWidth : upem / 2;
  int ppemX = ppemInt;
  // A requested width stretches the face horizontally until its average character is that wide. At
  // 20 pixels per em with an average of 10 pixels, a width of 5 gives a horizontal size of 10.
  if (lf.lfWidth > 0) ppemX = std::max(1, Round(ppemInt * lf.lfWidth / std::max(1.0, avgUnits * scale)));
  if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(ppemX), static_cast<FT_UInt>(ppemInt)) != 0) return nullptr;

  const bool mono = lf.lfQuality == NONANTIALIASED_QUALITY;
  f->impl_->loadFlags = mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT;
  f->impl_->renderMode = mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
  const bool wantBold = lf.lfWeight >= FW_SEMIBOLD;
  // Emboldening is only for a face that is not bold already; otherwise the strokes would be
  // thickened twice.
  f->impl_->emboldenSynthetic = wantBold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
  if (lf.lfItalic && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) {
    FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
    // The transform stays on the face, so every glyph loaded later is slanted without further work
    // in GetGlyph.
    FT_Set_Transform(face, &shear, nullptr);
  }

  TEXTMETRIC& tm = f->metrics_;
  tm.tmAscent = Round(winAscent * scale);
  tm.tmDescent = Round(winDescent * scale);
  // The height is the sum of the rounded parts, not a rounded sum, so ascent and descent always
  // add up to it.
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - ppemInt);
  if (hhea) {
    // The part of the line gap already covered by the taller Windows cell is taken off. With a gap
    // of 200, a Windows cell of 1100 and a hhea height of 1000, 100 units remain.
    const double gap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
    tm.tmExternalLeading = std::max(0, Round(gap * scale));
  }
  const double scaleX = ppemX / upem;
  tm.tmAveCharWidth = std::max(1, Round(avgUnits * scaleX));
  tm.tmMaxCharWidth = std::max(1, Round((face->bbox.xMax - face->bbox.xMin) * scaleX));
  tm.tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = static_cast<CHAR>(0xFF);
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  // TMPF_FIXED_PITCH has an inverted meaning in Windows: the bit is set for variable-pitch fonts.
  tm.tmPitchAndFamily = static_cast<BYTE>((FT_IS_FIXED_WIDTH(face) ? 0 : TMPF_FIXED_PITCH) | TMPF_TRUETYPE |
                                          (lf.lfPitchAndFamily & 0xF0));
  tm.tmCharSet = lf.lfCharSet;

  const double thickness = face->underline_thickness > 0 ? face->underline_thickness : upem / 14;
  f->lineThickness_ = std::max(1, Round(thickness * scale));
  // FreeType's position is negative below the baseline; negating it gives a distance downwards,
  // kept to at least one pixel.
  f->underlineOffset_ = std::max(1, Round(-face->underline_position * scale));
  const double strike = os2 && os2->yStrikeoutPosition ? os2->yStrikeoutPosition : winAscent / 3;
  f->strikeOffset_ = std::max(1, Round(strike * scale));
  return f;
}

FontFace::~FontFace() = default;

// A miss renders the whole glyph, and GetGlyph fills both caches, so drawing the same character
// afterwards costs only a lookup.
int FontFace::Advance(char32_t c) {
  auto it = advances_.find(c);
  if (it != advances_.end()) return it->second;
  return GetGlyph(c).advance;
}

const FontFace::Glyph& FontFace::GetGlyph(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  FT_Face face = impl_->face;
  // If loading fails, the glyph stays empty with no advance and is cached like that, so the load
  // is not tried again.
  if (FT_Load_Char(face, c, impl_->loadFlags) == 0) {
    // Outline units are 1/64 pixel, so at 32 pixels per em the strength is 64, one pixel. The
    // advance grows by the same share below, but by at least one pixel.
    if (impl_->emboldenSynthetic && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Embolden(&face->glyph->outline, face->size->metrics.y_ppem * 2);  // 1/32 em
    // Adding 32, half a pixel, rounds to nearest: 608 (9.5 pixels) becomes 10 and 600 becomes 9.
    g.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (impl_->emboldenSynthetic) g.advance += std::max(1, face->size->metrics.y_ppem / 32);
    if (FT_Render_Glyph(face->glyph, impl_->renderMode) == 0) {
      const FT_Bitmap& bm = face->glyph->bitmap;
      g.left = face->glyph->bitmap_left;
      g.top = face->glyph->bitmap_top;
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      g.coverage.resize(static_cast<size_t>(g.width) * g.height);
      for (int y = 0; y < g.height; ++y) {
        // Rows are pitch bytes apart, which can differ from the width. Monochrome bitmaps pack
        // eight pixels to a byte, leftmost in the top bit, and are widened to 0 or 255 so that
        // coverage has one format.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
          uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : row[x];
          g.coverage[static_cast<size_t>(y) * g.width + x] = v;
        }
      }
    }
  }
  advances_[c] = g.advance;
  return glyphs_.emplace(c, std::move(g)).first->second;
}

// Needs *i below length. Malformed or cut-off input gives U+FFFD and moves on by a single byte, so
// a caller's loop always advances and decoding can resume at the next valid lead byte.
char32_t NextCodePoint(const char* text, int length, int* i) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const unsigned char b = s[*i];
  int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (n == 0) {
    ++*i;
    return b;
  }
  if (n < 0 || *i + n >= length) {
    ++*i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte. For E2 82 AC, n is 2 and c starts as 2, then
  // becomes 0x82 and finally 0x20AC.
  char32_t c = b & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    if ((s[*i + k] & 0xC0) != 0x80) {
      ++*i;
      return 0xFFFD;
    }
    c = (c << 6) | (s[*i + k] & 0x3F);
  }
  *i += n + 1;
  return c;
}

}  // namespace lumira::gdi

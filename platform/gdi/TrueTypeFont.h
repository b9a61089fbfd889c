#pragma once
// A TrueType font read from memory or a file, with the values the player's
// own glyph engine needs: metrics from head, hhea, hmtx, post and OS/2, the
// character map and glyph outlines in font units (composites resolved).
// Fonts arrive from presentations and users' folders, so the bytes are
// bounded and a font missing a required table, a CFF ("OTTO") font or one
// FreeType refuses is not opened.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumira::gdi {

// Points in font units; flag bit 0 marks a point on the curve.
struct GlyphOutline {
  struct Point {
    uint8_t flags = 0;
    int32_t x = 0;
    int32_t y = 0;
  };
  int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::vector<uint16_t> contourEnds;
  std::vector<Point> points;
};

// The Windows, typographic and script metrics of a font, in font units.
struct FontMetrics {
  int unitsPerEm = 0;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int ascender = 0, descender = 0, lineGap = 0;  // hhea
  int numGlyphs = 0;
  int numLongMetrics = 0;
  int underlinePosition = 0, underlineThickness = 0;
  bool fixedPitch = false;
  int weightClass = 0;
  int typoAscender = 0, typoDescender = 0, typoLineGap = 0;
  int winAscent = 0, winDescent = 0;
  int subscriptXSize = 0, subscriptYSize = 0, subscriptYOffset = 0;
  int superscriptXSize = 0, superscriptYSize = 0, superscriptYOffset = 0;
  int strikeoutSize = 0, strikeoutPosition = 0;
  uint32_t codePageRange1 = 0;
};

// 1 a Unicode full name, 2 a symbol font, 3 a Macintosh name.
enum FontNameKind : int { kFontNameUnicode = 1, kFontNameSymbol = 2, kFontNameMac = 3 };

// Fonts larger than this are refused before FreeType sees them.
constexpr size_t kMaxFontBytes = size_t{32} << 20;

class TrueTypeFont {
 public:
  // Null with the reason in `error` when the bytes are not a usable font.
  static std::unique_ptr<TrueTypeFont> FromMemory(std::vector<uint8_t> bytes, std::string* error, int index = 0);
  // `length` 0 reads to the end of the file.
  static std::unique_ptr<TrueTypeFont> FromFile(const std::string& path, uint64_t offset, uint64_t length,
                                                std::string* error, int index = 0);
  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  const FontMetrics& Metrics() const { return metrics_; }
  // Name id 4 of the Microsoft English record, else the Macintosh one.
  const std::string& FullName() const { return fullName_; }
  int NameKind() const { return nameKind_; }
  // 0 when the font has no glyph for the character.
  int MapCharToGlyph(uint32_t code) const;
  bool LoadGlyphOutline(int glyph, GlyphOutline* outline) const;
  // Advance and left side bearing in font units; false past the glyphs.
  bool HorizontalMetrics(int glyph, int* leftSideBearing, int* advance) const;

 private:
  TrueTypeFont() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FontMetrics metrics_;
  std::string fullName_;
  int nameKind_ = kFontNameUnicode;
};

// The font file fontconfig offers for a face name ("Arial" resolves to its
// metric-compatible Liberation face, unknown names to the default sans).
bool FindFontFile(const std::string& face, bool bold, bool italic, std::string* file, int* index);

}  // namespace lumira::gdi

/*
 * Turns font bytes into a checked font object that answers glyph queries in font units. FromFile
 * reads a bounded slice of a file and hands it to FromMemory, which tests size, signature, tables
 * and values, then copies the metrics and full name and selects a character map. The queries rely
 * on that map and on the glyph count, so a font is returned only after every step has succeeded.
 * FindFontFile stands apart and looks up a file by face name.
 */
#include "platform/gdi/TrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_ADVANCES_H

#include <cstring>
#include <fstream>

#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiTypes.h"

namespace lumira::gdi {

// The face goes before the library that created it. The members are destroyed after the destructor
// body, so the bytes are still there while FreeType closes the face.
struct TrueTypeFont::Impl {
  std::vector<uint8_t> bytes;  // FreeType reads the face from these
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

namespace {

// The tables the glyph engine reads; a font without any of them is refused.
constexpr FT_ULong kRequiredTables[] = {TTAG_cmap, TTAG_glyf, TTAG_head, TTAG_hhea, TTAG_hmtx,
                                        TTAG_loca, TTAG_maxp, TTAG_name, TTAG_OS2,  TTAG_post};

// With a null buffer and a length of 0, FreeType only reports the table's size and loads nothing.
// A table that is listed but empty counts as missing.
bool HasTable(FT_Face face, FT_ULong tag) {
  FT_ULong length = 0;
  return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

// The result is UTF-8: the unit 0x00E9 becomes the bytes 0xC3 0xA9. Surrogate units are dropped
// and an odd last byte is ignored. The limit counts output bytes and is tested before each unit,
// so a character is never split and the text can end up to two bytes past the limit.
std::string Latin1FromUtf16Be(const FT_Byte* text, FT_UInt bytes, size_t limit) {
  std::string out;
  for (FT_UInt i = 0; i + 1 < bytes && out.size() < limit; i += 2) {
    const unsigned unit = (unsigned{text[i]} << 8) | text[i + 1];
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | (unit >> 6));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else if (unit < 0xD800 || unit >= 0xE000) {
      out += static_cast<char>(0xE0 | (unit >> 12));
      out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

// Name id 4: a Microsoft US-English record ends the search (encoding 0 is a
// symbol font), a Macintosh record is kept unless one follows.
bool ReadFullName(FT_Face face, std::string* name, int* kind) {
  // Set by Macintosh records only, as a matching Microsoft record returns at once. Of several
  // Macintosh records the last one is kept.
  bool found = false;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName entry;
    if (FT_Get_Sfnt_Name(face, i, &entry) != 0 || entry.name_id != TT_NAME_ID_FULL_NAME) continue;
    if (entry.platform_id == TT_PLATFORM_MACINTOSH) {
      *name = std::string(reinterpret_cast<const char*>(entry.string), std::min<FT_UInt>(entry.string_len, 62));
      *kind = kFontNameMac;
      found = true;
    } else if (entry.platform_id == TT_PLATFORM_MICROSOFT && entry.language_id == 0x0409) {
      *name = Latin1FromUtf16Be(entry.string, entry.string_len, 63);
      *kind = entry.encoding_id == 0 ? kFontNameSymbol : kFontNameUnicode;
      return true;
    }
  }
  return found;
}

}  // namespace

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromMemory(std::vector<uint8_t> bytes, std::string* error, int index) {
  std::string ignored;
  std::string& why = error != nullptr ? *error : ignored;
  // The lower bound also covers the reads of the first four bytes below.
  if (bytes.size() < 12 || bytes.size() > kMaxFontBytes) {
    why = "the font file has an impossible size";
    return nullptr;
  }
  if (std::memcmp(bytes.data(), "OTTO", 4) == 0) {
    why = "PostScript-flavoured fonts are not read";
    return nullptr;
  }
  // The file stores its version big-endian: the bytes 00 01 00 00 give 0x00010000.
  const uint32_t version = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
  const bool collection = std::memcmp(bytes.data(), "ttcf", 4) == 0;
  if (version != 0x00010000 && std::memcmp(bytes.data(), "true", 4) != 0 && !collection) {
    why = "not a TrueType font";
    return nullptr;
  }
  // Only a collection holds more than one font, so a plain file accepts index 0 alone. An index
  // past the end of a collection is left for FreeType to refuse when it opens the face.
  if (index < 0 || (index != 0 && !collection)) {
    why = "no such font in the file";
    return nullptr;
  }
  std::unique_ptr<TrueTypeFont> font(new TrueTypeFont);
  font->impl_ = std::make_unique<Impl>();
  Impl& impl = *font->impl_;
  // Moved into place before the face is opened, because FreeType does not copy a memory font. The
  // vector must not be resized or replaced while the face exists.
  impl.bytes = std::move(bytes);
  // The calls run in this order and stop at the first failure. Returning early is enough to clean
  // up, since Impl's destructor releases whichever handles were created.
  if (FT_Init_FreeType(&impl.library) != 0 ||
      FT_New_Memory_Face(impl.library, impl.bytes.data(), static_cast<FT_Long>(impl.bytes.size()), index,
                                        &impl.face) != 0 ||
      !FT_IS_SFNT(impl.face)) {
    why = "the font cannot be read";
    return nullptr;
  }
  for (FT_ULong tag : kRequiredTables) {
    if (!HasTable(impl.face, tag)) {
      why = "a required table of the font is missing";
      return nullptr;
    }
  }
  // These structures belong to the face and must not be freed here.
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(impl.face, FT_SFNT_HEAD));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(impl.face, FT_SFNT_HHEA));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(impl.face, FT_SFNT_POST));
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(impl.face, FT_SFNT_OS2));
  const auto* maxp = static_cast<const TT_MaxProfile*>(FT_Get_Sfnt_Table(impl.face, FT_SFNT_MAXP));
  // FreeType marks an absent OS/2 table with version 0xFFFF, so a non-null pointer alone does not
  // prove that there is one. The long metrics may not outnumber the glyphs: 300 of them in a font
  // of 200 glyphs is refused.
  if (head == nullptr || hhea == nullptr || post == nullptr || os2 == nullptr || os2->version == 0xFFFF ||
      maxp == nullptr || head->Units_Per_EM < 16 || head->Units_Per_EM > 16384 || impl.face->num_glyphs < 1 ||
      hhea->number_Of_HMetrics < 1 || hhea->number_Of_HMetrics > impl.face->num_glyphs) {
    why = "the font's tables hold impossible values";
    return nullptr;
  }
  FontMetrics& m = font->metrics_;
  m.unitsPerEm = head->Units_Per_EM;
  m.xMin = head->xMin;
  m.yMin = head->yMin;
  m.xMax = head->xMax;
  m.yMax = head->yMax;
  m.ascender = hhea->Ascender;
  m.descender = hhea->Descender;
  m.lineGap = hhea->Line_Gap;
  m.numGlyphs = static_cast<int>(impl.face->num_glyphs);
  m.numLongMetrics = hhea->number_Of_HMetrics;
  m.underlinePosition = post->underlinePosition;
  m.underlineThickness = post->underlineThickness;
  m.fixedPitch = post->isFixedPitch != 0;
  m.weightClass = os2->usWeightClass;
  m.typoAscender = os2->sTypoAscender;
  m.typoDescender = os2->sTypoDescender;
  m.typoLineGap = os2->sTypoLineGap;
  m.winAscent = os2->usWinAscent;
  m.winDescent = os2->usWinDescent;
  m.subscriptXSize = os2->ySubscriptXSize;
  m.subscriptYSize = os2->ySubscriptYSize;
  m.subscriptYOffset = os2->ySubscriptYOffset;
  m.superscriptXSize = os2->ySuperscriptXSize;
  m.superscriptYSize = os2->ySuperscriptYSize;
  m.superscriptYOffset = os2->ySuperscriptYOffset;
  m.strikeoutSize = os2->yStrikeoutSize;
  m.strikeoutPosition = os2->yStrikeoutPosition;
  m.codePageRange1 = static_cast<uint32_t>(os2->ulCodePageRange1);
  if (!ReadFullName(impl.face, &font->fullName_, &font->nameKind_)) {
    why = "the font has no full name";
    return nullptr;
  }
  // Symbol fonts map their characters in the private area from 0xF000.
  if (FT_Select_Charmap(impl.face, FT_ENCODING_UNICODE) != 0 &&
      FT_Select_Charmap(impl.face, FT_ENCODING_MS_SYMBOL) != 0 && impl.face->num_charmaps > 0) {
    // Reached when the font has neither a Unicode nor a symbol map. Codes are then looked up in
    // the encoding of the first map, whatever that is.
    FT_Set_Charmap(impl.face, impl.face->charmaps[0]);
  }
  if (impl.face->charmap == nullptr) {
    why = "the font has no character map";
    return nullptr;
  }
  return font;
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromFile(const std::string& path, uint64_t offset, uint64_t length,
                                                     std::string* error, int index) {
  // Opened at the end, so that tellg() gives the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    if (error != nullptr) *error = "the font file cannot be opened";
    return nullptr;
  }
  const auto size = static_cast<uint64_t>(in.tellg());
  // The offset is tested first, so that size - offset cannot wrap round in the later tests. With a
  // size of 100 and an offset of 40, length 0 takes the remaining 60 bytes and length 70 is
  // refused. The buffer is allocated only after these tests, which keep it within kMaxFontBytes.
  if (offset > size || (length == 0 && size - offset > kMaxFontBytes) || length > kMaxFontBytes ||
      (length != 0 && length > size - offset)) {
    if (error != nullptr) *error = "the font file has an impossible size";
    return nullptr;
  }
  std::vector<uint8_t> bytes(length != 0 ? length : size - offset);
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    if (error != nullptr) *error = "the font file cannot be read";
    return nullptr;
  }
  return FromMemory(std::move(bytes), error, index);
}

// Defined here because destroying impl_ needs the complete Impl, which the header only declares.
TrueTypeFont::~TrueTypeFont() = default;

// An index at or beyond the glyph count is treated like an unmapped character and gives 0.
int TrueTypeFont::MapCharToGlyph(uint32_t code) const {
  const FT_UInt glyph = FT_Get_Char_Index(impl_->face, code);
  return static_cast<int>(glyph) < metrics_.numGlyphs ? static_cast<int>(glyph) : 0;
}

// The outline is reset before the glyph is checked, so a bad index leaves it empty. After a later
// failure it may be partly filled and must not be used. The face has a single glyph slot that each
// load overwrites, so the points are copied out, and calls on one font must not overlap.
bool TrueTypeFont::LoadGlyphOutline(int glyph, GlyphOutline* outline) const {
  if (outline == nullptr) return false;
  *outline = GlyphOutline{};
  if (glyph < 0 || glyph >= metrics_.numGlyphs) return false;
  FT_Face face = impl_->face;
  // Unscaled and unhinted: the points exactly as the font stores them, with
  // composites resolved (FreeType refuses loops and deep nesting).
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return false;
  }
  const FT_Outline& source = face->glyph->outline;
  outline->points.resize(static_cast<size_t>(source.n_points));
  for (int i = 0; i < source.n_points; ++i) {
    // Only bit 0 of FreeType's tag is kept: set for a point on the curve, clear for a control
    // point.
    outline->points[static_cast<size_t>(i)] = GlyphOutline::Point{
        static_cast<uint8_t>(source.tags[i] & 1), static_cast<int32_t>(source.points[i].x),
        static_cast<int32_t>(source.points[i].y)};
  }
  int previous = -1;
  for (int c = 0; c < source.n_contours; ++c) {
    const int end = source.contours[c];
    // Each end is the index of a contour's last point, so the ends must rise and stay below the
    // point count. Contours of 4 and 3 points end at 3 and 6; an end of 7 among those 7 points is
    // refused.
    if (end <= previous || end >= source.n_points) return false;
    outline->contourEnds.push_back(static_cast<uint16_t>(end));
    previous = end;
  }
  // A glyph without points, such as a space, keeps a box of zeros. The control box also encloses
  // off-curve points, so it can be larger than the drawn shape.
  if (source.n_points > 0) {
    FT_BBox box;
    FT_Outline_Get_CBox(&source, &box);
    outline->xMin = static_cast<int32_t>(box.xMin);
    outline->yMin = static_cast<int32_t>(box.yMin);
    outline->xMax = static_cast<int32_t>(box.xMax);
    outline->yMax = static_cast<int32_t>(box.yMax);
  }
  return true;
}

// Either result may be null when the caller does not need it. If the bearing fails after the
// advance was read, the advance has already been written although the call returns false.
bool TrueTypeFont::HorizontalMetrics(int glyph, int* leftSideBearing, int* advance) const {
  if (glyph < 0 || glyph >= metrics_.numGlyphs) return false;
  FT_Face face = impl_->face;
  constexpr FT_Int32 kUnscaled = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
  if (advance != nullptr) {
    // Unscaled advances come back as whole font units, not as 16.16 fixed-point values, so no
    // shift is needed.
    FT_Fixed value = 0;
    if (FT_Get_Advance(face, static_cast<FT_UInt>(glyph), kUnscaled, &value) != 0) return false;
    *advance = static_cast<int>(value);
  }
  if (leftSideBearing != nullptr) {
    // The bearing needs the glyph itself loaded, which replaces what the face's slot held.
    if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), kUnscaled) != 0) return false;
    *leftSideBearing = static_cast<int>(face->glyph->metrics.horiBearingX);
  }
  return true;
}

bool FindFontFile(const std::string& face, bool bold, bool italic, std::string* file, int* index) {
  if (file == nullptr || index == nullptr) return false;
  // Zeroed first, so the copy of at most LF_FACESIZE - 1 characters always ends in a terminator.
  // Longer face names are cut.
  LOGFONT lf{};
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = italic ? 1 : 0;
  return MatchFontFile(lf, file, index);
}

}  // namespace lumira::gdi

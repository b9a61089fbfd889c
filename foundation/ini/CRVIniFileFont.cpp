// The stored form of a logical font: fifteen keys under a prefix, numbers
// where a field has no symbolic name, names where it has one.

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ParseFirstNumber.h"
#include "platform/gdi/GdiTypes.h"

namespace {

struct Name {
  const char* name;
  LONG value;
};

// The platform's values of these names; a write uses the first name that
// has the field's value.
constexpr Name kWeights[] = {{"FW_DONTCARE", 0},   {"FW_THIN", 100},       {"FW_EXTRALIGHT", 200},
                             {"FW_LIGHT", 300},    {"FW_NORMAL", 400},     {"FW_MEDIUM", 500},
                             {"FW_SEMIBOLD", 600}, {"FW_BOLD", 700},       {"FW_EXTRABOLD", 800},
                             {"FW_HEAVY", 900},    {"FW_ULTRALIGHT", 200}, {"FW_REGULAR", 400},
                             {"FW_DEMIBOLD", 600}, {"FW_ULTRABOLD", 800},  {"FW_BLACK", 900}};
constexpr Name kCharsets[] = {{"ANSI_CHARSET", 0},        {"BALTIC_CHARSET", 186},   {"CHINESEBIG5_CHARSET", 136},
                              {"DEFAULT_CHARSET", 1},     {"EASTEUROPE_CHARSET", 238}, {"GB2312_CHARSET", 134},
                              {"GREEK_CHARSET", 161},     {"HANGUL_CHARSET", 129},   {"HANGEUL_CHARSET", 129},
                              {"MAC_CHARSET", 77},        {"OEM_CHARSET", 255},      {"RUSSIAN_CHARSET", 204},
                              {"SHIFTJIS_CHARSET", 128},  {"SYMBOL_CHARSET", 2},     {"TURKISH_CHARSET", 162},
                              {"JOHAB_CHARSET", 130},     {"HEBREW_CHARSET", 177},   {"ARABIC_CHARSET", 178},
                              {"THAI_CHARSET", 222},      {"VIETNAMESE_CHARSET", 163}};
constexpr Name kOutPrecisions[] = {{"OUT_DEFAULT_PRECIS", 0}, {"OUT_STRING_PRECIS", 1},  {"OUT_CHARACTER_PRECIS", 2},
                                   {"OUT_STROKE_PRECIS", 3},  {"OUT_TT_PRECIS", 4},      {"OUT_DEVICE_PRECIS", 5},
                                   {"OUT_RASTER_PRECIS", 6},  {"OUT_TT_ONLY_PRECIS", 7}, {"OUT_OUTLINE_PRECIS", 8},
                                   {"OUT_SCREEN_OUTLINE_PRECIS", 9}};
constexpr Name kClipPrecisions[] = {{"CLIP_DEFAULT_PRECIS", 0}, {"CLIP_CHARACTER_PRECIS", 1}, {"CLIP_STROKE_PRECIS", 2},
                                    {"CLIP_MASK", 0xF},         {"CLIP_LH_ANGLES", 0x10},     {"CLIP_TT_ALWAYS", 0x20},
                                    {"CLIP_EMBEDDED", 0x80}};
constexpr Name kQualities[] = {{"DEFAULT_QUALITY", 0},        {"DRAFT_QUALITY", 1},     {"PROOF_QUALITY", 2},
                               {"NONANTIALIASED_QUALITY", 3}, {"ANTIALIASED_QUALITY", 4}, {"CLEARTYPE_QUALITY", 5},
                               {"CLEARTYPE_NATURAL_QUALITY", 6}};
constexpr Name kPitches[] = {{"DEFAULT_PITCH", 0}, {"FIXED_PITCH", 1}, {"VARIABLE_PITCH", 2}, {"MONO_FONT", 8}};
constexpr Name kFamilies[] = {{"FF_DONTCARE", 0x00}, {"FF_ROMAN", 0x10},  {"FF_SWISS", 0x20},
                              {"FF_MODERN", 0x30},   {"FF_SCRIPT", 0x40}, {"FF_DECORATIVE", 0x50}};

template <size_t N>
std::string NameOf(const Name (&names)[N], LONG value) {
  for (const auto& n : names)
    if (n.value == value) return n.name;
  return std::to_string(static_cast<UINT>(value));
}

template <size_t N>
bool ValueOf(const Name (&names)[N], const CString& text, LONG& value) {
  for (const auto& n : names)
    if (text.CompareNoCase(n.name) == 0) {
      value = n.value;
      return true;
    }
  return false;
}

bool HasDigit(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] >= '0' && text[i] <= '9') return true;
  return false;
}

std::string Key(LPCSTR prefix, const char* field) { return std::string(prefix) + field; }

}  // namespace

bool CRVIniFile::WriteFont(LPCSTR section, LPCSTR prefix, const LOGFONTA& font) {
  if (!prefix) return false;
  const std::string fields[][2] = {
      {".height", std::to_string(font.lfHeight)},
      {".width", std::to_string(static_cast<UINT>(font.lfWidth))},
      {".escapement", std::to_string(static_cast<UINT>(font.lfEscapement))},
      {".orientation", std::to_string(static_cast<UINT>(font.lfOrientation))},
      {".weight", NameOf(kWeights, font.lfWeight)},
      {".italic", std::to_string(font.lfItalic)},
      {".underline", std::to_string(font.lfUnderline)},
      {".strikeout", std::to_string(font.lfStrikeOut)},
      {".charset", NameOf(kCharsets, font.lfCharSet)},
      {".precision", NameOf(kOutPrecisions, font.lfOutPrecision)},
      {".clip", NameOf(kClipPrecisions, font.lfClipPrecision)},
      {".quality", NameOf(kQualities, font.lfQuality)},
      {".pitch", NameOf(kPitches, font.lfPitchAndFamily & 0x03)},
      {".family", NameOf(kFamilies, font.lfPitchAndFamily & 0xF0)},
      {".name", std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE))},
  };
  for (const auto& [suffix, value] : fields)
    if (!WriteString(section, Key(prefix, suffix.c_str()).c_str(), value.c_str())) return false;
  return true;
}

bool CRVIniFile::GetFont(LPCSTR section, LPCSTR prefix, LOGFONTA& font) {
  if (!IsOpen() || !prefix) return false;
  // The field's value, from a number anywhere in the text or from a name
  // of its list; false leaves the field as it is.
  auto read = [&](const char* suffix, const auto& names, LONG& value) {
    const CString text = GetString(section, Key(prefix, suffix).c_str(), "");
    if (text.IsEmpty()) return false;
    if (HasDigit(text)) return ParseFirstNumber(text, value);
    return ValueOf(names, text, value);
  };
  constexpr Name kNone[] = {{"", 0}};
  LONG v = 0;
  if (read(".height", kNone, v)) font.lfHeight = v < 0 ? v : -v;
  if (read(".width", kNone, v)) font.lfWidth = v;
  if (read(".escapement", kNone, v)) font.lfEscapement = v;
  if (read(".orientation", kNone, v)) font.lfOrientation = v;
  if (read(".weight", kWeights, v)) font.lfWeight = v;
  if (read(".italic", kNone, v)) font.lfItalic = v != 0;
  if (read(".underline", kNone, v)) font.lfUnderline = v != 0;
  if (read(".strikeout", kNone, v)) font.lfStrikeOut = v != 0;
  if (read(".charset", kCharsets, v)) font.lfCharSet = static_cast<BYTE>(v);
  if (read(".precision", kOutPrecisions, v)) font.lfOutPrecision = static_cast<BYTE>(v);
  if (read(".clip", kClipPrecisions, v)) font.lfClipPrecision = static_cast<BYTE>(v);
  if (read(".quality", kQualities, v)) font.lfQuality = static_cast<BYTE>(v);
  if (read(".pitch", kPitches, v))
    font.lfPitchAndFamily = static_cast<BYTE>((font.lfPitchAndFamily & ~0x03) | (v & 0x03));
  if (read(".family", kFamilies, v))
    font.lfPitchAndFamily = static_cast<BYTE>((font.lfPitchAndFamily & ~0xF0) | (v & 0xF0));
  const CString name = GetString(section, Key(prefix, ".name").c_str(), "");
  if (!name.IsEmpty()) {
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    size_t n = std::min<size_t>(static_cast<size_t>(name.GetLength()), LF_FACESIZE - 1);
    // Never end on half a UTF-8 character.
    while (n > 0 && n < static_cast<size_t>(name.GetLength()) && (static_cast<unsigned char>(name[static_cast<int>(n)]) & 0xC0) == 0x80) --n;
    std::memcpy(font.lfFaceName, name.GetString(), n);
  }
  return true;
}

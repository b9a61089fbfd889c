/*
 * Reads settings from ini files as strings, numbers, colours, rectangles and fonts. Each reader
 * goes through LookUp, which tries the main section, then the alternative one, then the default,
 * and reports whether the file supplied the value. NumberScanner turns the text into numbers, and
 * missing ones keep preset values. SetIniFile stores the file and section that stand in wherever a
 * call passes empty strings. The value buffers share one fixed size, and longer text is cut.
 */
#include "skin/core/controlbase/CRVLegacyIniFileSupport.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/base/CRT.h"
#include "platform/registry/Profile.h"
#include "skin/core/controlbase/CTFLFont.h"

namespace {

constexpr int kLegacySize = CRVLegacyIniFileSupport::kBufferSize;

// Copies at most kLegacySize - 1 characters and a terminator; the length copied.
int CopyBounded(char* destination, const char* source) {
  // A null source gives an empty string. The destination must not be null and must have room for
  // up to kLegacySize characters.
  const size_t length = source ? strnlen(source, kLegacySize - 1) : 0;
  if (length) std::memcpy(destination, source, length);
  destination[length] = '\0';
  return static_cast<int>(length);
}

int Clamp(long long value) {
  return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// Reads numbers one after the other as a "%d %d ..." scan does: blanks are
// skipped, the first thing that is not a number ends the scan, and values
// beyond the integer range are held at its ends.
class NumberScanner {
 public:
  // Works on its own copy of the text, in which commas become blanks, so "10,20" and "10 20" read
  // alike. m_at points into that copy, so a scanner must not be copied itself.
  explicit NumberScanner(const char* text) : m_text(text ? text : "") {
    for (char& c : m_text)
      if (c == ',') c = ' ';
    m_at = m_text.c_str();
  }
  bool NextInt(int& value) {
    if (m_stopped) return false;
    char* end = nullptr;
    const long long v = std::strtoll(m_at, &end, 10);
    // Nothing was consumed, so value keeps what the caller put there and later calls fail too.
    // "12.5" gives 12 and then stops at ".5".
    if (end == m_at) return Stop();
    m_at = end;
    value = Clamp(v);
    return true;
  }
  bool NextFloat(double& value) {
    if (m_stopped) return false;
    char* end = nullptr;
    const double v = std::strtod(m_at, &end);
    // NaN has no integer to become; infinity passes and is held at the ends of the range by
    // TruncateToInt.
    if (end == m_at || std::isnan(v)) return Stop();
    m_at = end;
    value = v;
    return true;
  }

 private:
  bool Stop() {
    m_stopped = true;
    return false;
  }
  std::string m_text;
  const char* m_at = nullptr;
  bool m_stopped = false;
};

// The limits are tested first because casting a double outside the int range is undefined. The
// cast drops the fraction: -12.7 becomes -12.
int TruncateToInt(double value) {
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

CRVLegacyIniFileSupport::CRVLegacyIniFileSupport() = default;
CRVLegacyIniFileSupport::~CRVLegacyIniFileSupport() = default;

int CRVLegacyIniFileSupport::SetAuxiliaryText(const char* text) { return CopyBounded(m_auxiliary, text) + 1; }

int CRVLegacyIniFileSupport::GetAuxiliaryText(char* destination) {
  if (!destination) return 0;
  return CopyBounded(destination, m_auxiliary) + 1;
}

int CRVLegacyIniFileSupport::SetIniFile(const char* file, const char* section) {
  CopyBounded(m_file, file);
  return CopyBounded(m_section, section) + 1;
}

bool CRVLegacyIniFileSupport::ReadKey(const char* file, const char* section, const char* key,
                                      char* destination) const {
  char value[kLegacySize] = {};
  if (m_reader)
    m_reader->GetString(section, key, "", value, kLegacySize);
  else
    GetPrivateProfileString(section, key, "", value, kLegacySize, file);
  value[kLegacySize - 1] = '\0';
  // An empty value counts as missing, so LookUp goes on to the next section; destination is left
  // as it was.
  if (!value[0]) return false;
  CopyBounded(destination, value);
  return true;
}

// Returns 1 only for a value from the file; a default copied to destination still gives 0. A null
// argument, the default included, ends the call with destination untouched, so the callers start
// from zeroed buffers.
int CRVLegacyIniFileSupport::LookUp(char* destination, const char* defaultValue, const char* key, const char* file,
                                    const char* section, const char* alternativeSection) const {
  if (!destination || !defaultValue || !key || !file || !section || !alternativeSection) return 0;
  CopyBounded(destination, defaultValue);
  if (!key[0]) return 0;
  const char* useFile = file[0] ? file : m_file;
  const char* useSection = section[0] ? section : m_section;
  // A file name is needed even when m_reader does the reading.
  if (!useFile[0]) return 0;
  if (useSection[0] && ReadKey(useFile, useSection, key, destination)) return 1;
  if (alternativeSection[0] && ReadKey(useFile, alternativeSection, key, destination)) return 1;
  CopyBounded(destination, defaultValue);
  return 0;
}

// The prefix also goes in front of a default. The destination needs kLegacySize characters, and
// the joined text is cut to fit.
int CRVLegacyIniFileSupport::ReadPrefixedString(char* destination, const char* prefix, const char* defaultValue,
                                                const char* key, const char* file, const char* section,
                                                const char* alternativeSection) {
  if (!destination) return 0;
  char value[kLegacySize] = {};
  const int found = LookUp(value, defaultValue, key, file, section, alternativeSection);
  std::snprintf(destination, kLegacySize, "%s%s", prefix ? prefix : "", value);
  return found;
}

int CRVLegacyIniFileSupport::ReadRect(RECT* rect, const char* defaultValue, const char* key, const char* file,
                                      const char* section, const char* alternativeSection) {
  char value[kLegacySize] = {};
  const int found = LookUp(value, defaultValue, key, file, section, alternativeSection);
  if (!rect) return 0;
  int numbers[4] = {0, 0, 0, 0};
  NumberScanner scan(value);
  int read = 0;
  while (read < 4 && scan.NextInt(numbers[read])) ++read;
  *rect = RECT{numbers[0], numbers[1], numbers[2], numbers[3]};
  // "1,2,3" fills the rectangle with 1, 2, 3, 0 and answers 0. A complete default fills it as
  // well, also with the answer 0.
  return read == 4 ? found : 0;
}

int CRVLegacyIniFileSupport::ReadColor(COLORREF* colour, const char* defaultValue, const char* key, const char* file,
                                       const char* section, const char* alternativeSection) {
  char value[kLegacySize] = {};
  const int found = LookUp(value, defaultValue, key, file, section, alternativeSection);
  if (!colour) return 0;
  // Components keep only their low byte below, so 256 becomes 0 and -1 becomes 255.
  int rgb[3] = {0, 0, 0};
  NumberScanner scan(value);
  int read = 0;
  while (read < 3 && scan.NextInt(rgb[read])) ++read;
  *colour = RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
  return read == 3 ? found : 0;
}

int CRVLegacyIniFileSupport::ReadInt(int* value, int defaultValue, const char* key, const char* file,
                                     const char* section, const char* alternativeSection) {
  char defaultText[32];
  std::snprintf(defaultText, sizeof defaultText, "%d", defaultValue);
  char text[kLegacySize] = {};
  const int found = LookUp(text, defaultText, key, file, section, alternativeSection);
  if (!value) return 0;
  int number = 0;
  NumberScanner(text).NextInt(number);
  *value = number;
  return found;
}

// Fills font, which must not be null, in every case, but returns 1 only when both the name and the
// specification came from the file.
int CRVLegacyIniFileSupport::ReadFontOnce(LOGFONT* font, const char* defaultName, const char* defaultSpecification,
                                          const char* nameKey, const char* specificationKey, const char* file,
                                          const char* section, const char* alternativeSection) const {
  char name[kLegacySize] = {};
  const int nameFound = LookUp(name, defaultName, nameKey, file, section, alternativeSection);
  const char* face = name;
  while (*face == ' ' || *face == '\t') ++face;
  *font = LOGFONT{};
  lstrcpyn(font->lfFaceName, face, LF_FACESIZE);

  char specification[kLegacySize] = {};
  const int specificationFound =
      LookUp(specification, defaultSpecification, specificationKey, file, section, alternativeSection);
  double height = 0;
  // These stand for whatever the text leaves out. "-12.5,700,1" gives height -12, weight 700 and
  // italic; the preset 1 in fourth place then selects the non-antialiased quality.
  int numbers[6] = {0, 0, 0, 1, 0, -1};  // weight, italic, underline, plain edges, charset, quality
  NumberScanner scan(specification);
  if (scan.NextFloat(height))
    for (int& n : numbers)
      if (!scan.NextInt(n)) break;
  font->lfHeight = TruncateToInt(height);
  font->lfWeight = numbers[0];
  font->lfItalic = numbers[1] ? 1 : 0;
  font->lfUnderline = numbers[2] ? 1 : 0;
  if (numbers[3]) font->lfQuality = NONANTIALIASED_QUALITY;
  // Comes after the line above so that a quality given in the text wins; a negative number means
  // none was given.
  if (numbers[5] >= 0) font->lfQuality = static_cast<BYTE>(numbers[5]);
  font->lfOutPrecision = OUT_TT_ONLY_PRECIS;
  // A charset of 0, written or left out, becomes DEFAULT_CHARSET.
  font->lfCharSet = static_cast<BYTE>(numbers[4] ? numbers[4] : DEFAULT_CHARSET);
  return nameFound && specificationFound;
}

// The font library may own a face that it cannot offer now; a skin naming
// such a face then gets the font written under the ".alternative" keys.
int CRVLegacyIniFileSupport::ReadFont(LOGFONT* font, const char* defaultName, const char* defaultSpecification,
                                      const char* nameKey, const char* specificationKey, const char* file,
                                      const char* section, const char* alternativeSection) {
  if (!font || !nameKey || !specificationKey) return 0;
  LOGFONT first{};
  const int read = ReadFontOnce(&first, defaultName, defaultSpecification, nameKey, specificationKey, file, section,
                                alternativeSection);
  if (read) {
    const bool acceptable = !(CTFLFont::IsTavikFont(first.lfFaceName) && !CTFLFont::IsTavikFontAvailable());
    if (acceptable) {
      *font = first;
      return 1;
    }
    const std::string alternativeName = std::string(nameKey) + ".alternative";
    const std::string alternativeSpecification = std::string(specificationKey) + ".alternative";
    LOGFONT second{};
    // Both .alternative keys have to be present, and this second font is taken without the
    // availability test.
    if (ReadFontOnce(&second, defaultName, defaultSpecification, alternativeName.c_str(),
                     alternativeSpecification.c_str(), file, section, alternativeSection)) {
      *font = second;
      return 1;
    }
  }
  *font = first;
  // Here font holds the first reading, be it defaults or a refused face, so the answer 0 does not
  // mean that it was left alone.
  return 0;
}

/*
 * Turns the text of skin ini values into numbers, colours, flags, fields and points. The ini
 * readers share one pattern: ReadValue copies the value into a fixed local buffer and tells
 * whether there is one, then a parser takes the text, or else the caller's default applies. Flag
 * words depend on the process-wide value table, so it has to exist before they are read. Single
 * integers and region points go through a saturating strtol wrapper, while rectangles and colours
 * are left to ParseRect.
 */
#include "skin/render/SkinValues.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/SkinValueParsing.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/render/SkinServices.h"

namespace {

// The value of a key as the readers see it: at most 511 characters; false
// for a null reader and for a missing or empty value.
bool ReadValue(CRVIniFileReader* reader, const char* section, const char* key, char (&buffer)[kSkinValueBufferSize]) {
  // Cleared first, so the buffer is a valid empty string even when the read is refused.
  buffer[0] = '\0';
  if (!reader || !section || !key) return false;
  reader->GetString(section, key, "", buffer, kSkinValueBufferSize);
  return buffer[0] != '\0';
}

// strtol that saturates instead of overflowing; `end` is `text` when no
// digits were read.
int ReadDecimal(const char* text, const char** end) {
  char* stop = nullptr;
  errno = 0;
  const long v = std::strtol(text, &stop, 10);
  *end = stop;
  if (stop == text) return 0;
  // Where long has 64 bits, 3000000000 becomes 2147483647 here; where it has 32, strtol has
  // already saturated.
  return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

LONG Clamp32(int64_t v) {
  return static_cast<LONG>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

int DecimalAtStart(const char* text) {
  const char* end = nullptr;
  return ReadDecimal(text, &end);
}

}  // namespace

bool ReadIniRect(CRVIniFileReader* reader, const char* section, const char* key, int out[4],
                 const int defaultValue[4]) {
  if (!out) return false;
  char value[kSkinValueBufferSize];
  if (ReadValue(reader, section, key, value)) return ParseIntQuad(value, out);
  // Without a default, out keeps what it held; the result is false either way.
  if (defaultValue) std::memcpy(out, defaultValue, 4 * sizeof(int));
  return false;
}

bool ReadIniPoint(CRVIniFileReader* reader, const char* section, const char* key, int out[2],
                  const int defaultValue[2]) {
  if (!out) return false;
  char value[kSkinValueBufferSize];
  if (ReadValue(reader, section, key, value)) {
    int quad[4];
    // A point is the first two of four parsed numbers, and a value that is present counts as read
    // whatever the parser returns.
    ParseIntQuad(value, quad);
    out[0] = quad[0];
    out[1] = quad[1];
    return true;
  }
  if (defaultValue) std::memcpy(out, defaultValue, 2 * sizeof(int));
  return false;
}

COLORREF ReadIniColor(CRVIniFileReader* reader, const char* section, const char* key, COLORREF defaultValue) {
  char value[kSkinValueBufferSize];
  COLORREF colour = defaultValue;
  if (ReadValue(reader, section, key, value)) ParseColor(value, &colour);
  return colour;
}

int ReadIniInt(CRVIniFileReader* reader, const char* section, const char* key, int defaultValue) {
  char value[kSkinValueBufferSize];
  // The default stands in only for an absent value: text that does not start with a number gives
  // 0.
  return ReadValue(reader, section, key, value) ? DecimalAtStart(value) : defaultValue;
}

int ReadIniSymbolicInt(CRVIniFileReader* reader, const char* section, const char* key, int defaultValue) {
  char value[kSkinValueBufferSize];
  return ReadValue(reader, section, key, value) ? ParseSymbolicValue(value, defaultValue) : defaultValue;
}

int ReadIniFlags(CRVIniFileReader* reader, const char* section, const char* key, const char* addKey,
                 const char* removeKey, int defaultValue) {
  if (!reader || !g_pRVStringAndIntTable) return defaultValue;
  int result = defaultValue;
  char value[kSkinValueBufferSize];
  if (ReadValue(reader, section, key, value)) result = ParseSymbolicValue(value, 0);
  if (ReadValue(reader, section, addKey, value)) result |= ParseSymbolicValue(value, 0);
  // Removal comes last and so wins over added bits: a default of 0x1, adding 0x6 and removing 0x2
  // gives 0x5.
  if (ReadValue(reader, section, removeKey, value)) result &= ~ParseSymbolicValue(value, 0);
  return result;
}

int ParseSymbolicValue(const char* text, int defaultValue) {
  return ParseFlags(g_pRVStringAndIntTable, text ? text : "", defaultValue);
}

bool ParseIntQuad(const char* text, int out[4]) {
  if (!text || !out) return false;
  return ParseRect(text, out);
}

bool ParseColor(const char* text, COLORREF* out) {
  if (!text || !out) return false;
  int v[4];
  ParseRect(text, v);
  *out = RGB(v[0] & 0xFF, v[1] & 0xFF, v[2] & 0xFF);
  return true;
}

bool GetNthField(const char* text, std::string& out, const char* separator, int n) {
  if (!text || !separator || !*separator || n < 1) return false;
  const size_t step = std::strlen(separator);
  const char* start = text;
  const char* hit = std::strstr(start, separator);
  // The test comes before n is looked at, so a text without a separator does not even have a field
  // 1.
  if (!hit) return false;
  // In "a,b,,c" split at ",", field 3 is an empty string and succeeds, while field 5 runs out of
  // separators and fails.
  for (int field = 1; field < n; ++field) {
    if (!hit) return false;
    start = hit + step;
    hit = std::strstr(start, separator);
  }
  out.assign(start, hit ? static_cast<size_t>(hit - start) : std::strlen(start));
  return true;
}

bool GetNthFieldInt(const char* text, int* out, const char* separator, int n) {
  if (!out) return false;
  std::string field;
  if (!GetNthField(text, field, separator, n)) return false;
  // Gives a field the same 511-character limit as an ini value.
  if (field.size() >= kSkinValueBufferSize) field.resize(kSkinValueBufferSize - 1);
  *out = DecimalAtStart(field.c_str());
  return true;
}

void GetLongestToken(CString& out, const char* text, const char* separators) {
  out.Empty();
  if (!text) return;
  const char* seps = separators ? separators : "";
  const char* best = nullptr;
  size_t bestLength = 0;
  const char* p = text;
  // Each pass skips separators and then measures one token. Trailing separators leave a length of
  // 0, which cannot replace the best; with no separators the whole text is one token.
  while (*p) {
    const size_t skip = std::strspn(p, seps);
    p += skip;
    const size_t length = std::strcspn(p, seps);
    if (length > bestLength) {
      best = p;
      bestLength = length;
    }
    p += length;
  }
  if (best) out = CString(best, static_cast<int>(bestLength));
}

int ParseRegionPoints(const char* text, std::vector<RegionPoint>& points) {
  points.clear();
  if (!text) return 0;
  std::string blanked = text;
  // Blanks are skipped by strtol, so "(0,0,5,5);(-1,0,3,0)" reads as eight numbers and makes two
  // points.
  for (char& c : blanked)
    if (c == ',' || c == ';' || c == '(' || c == ')') c = ' ';
  int group[4];
  int filled = 0;
  const char* p = blanked.c_str();
  for (;;) {
    const char* end = nullptr;
    const int v = ReadDecimal(p, &end);
    // Ends at the terminator or at the first text that is not a number. Complete groups are kept
    // and a partial one is dropped, so ten numbers give two points.
    if (end == p) break;
    p = end;
    group[filled++] = v;
    if (filled == 4) {
      points.push_back(RegionPoint{group[0], group[1], group[2], group[3]});
      filled = 0;
    }
  }
  return static_cast<int>(points.size());
}

int RegionPointsToPolygon(POINT** out, const std::vector<RegionPoint>& points, const RECT& rect) {
  if (!out || points.empty()) return 0;
  // The old array must be null or come from new[]. An empty list has already returned above,
  // leaving that array in place.
  delete[] *out;
  *out = new POINT[points.size()];
  for (size_t i = 0; i < points.size(); ++i) {
    // A negative x or y only selects the far edge; the distance comes from the other pair. With a
    // right edge of 200, x = -1 and xFromRight = 5 give 195. The sums are made in 64 bits and then
    // clamped, so extreme skin values cannot overflow.
    const RegionPoint& r = points[i];
    (*out)[i].x = Clamp32(r.x < 0 ? int64_t{rect.right} - r.xFromRight : int64_t{rect.left} + r.x);
    (*out)[i].y = Clamp32(r.y < 0 ? int64_t{rect.bottom} - r.yFromBottom : int64_t{rect.top} + r.y);
  }
  return static_cast<int>(points.size());
}

int64_t RoundToNearest(double x) {
  // The cast below cuts toward zero, so the half is added away from it: 2.5 becomes 3 and -2.5
  // becomes -3.
  const double rounded = x >= 0 ? x + 0.5 : x - 0.5;
  // Outside the 64-bit range (and for NaN) the cut has no value; saturate.
  if (!(rounded > -9.2233720368547758e18)) return x != x ? 0 : INT64_MIN;
  if (rounded >= 9.2233720368547758e18) return INT64_MAX;
  return static_cast<int64_t>(rounded);
}

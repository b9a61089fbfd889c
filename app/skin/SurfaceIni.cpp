#include "app/skin/SurfaceIni.h"

#include <cstdlib>
#include <cstring>

#include "app/startup/IApplicationCalls.h"
#include "platform/files/SpecialFolders.h"
#include "ui/dialogs/SkinFunctions.h"

namespace {

// The font library's own face is not part of this system; the metric twin of
// the usual sans-serif face stands in.
constexpr char kDefaultFace[] = "Liberation Sans";

// The skin's own file first; the default skin only when asked.
bool Find(const char* section, const char* key, const char* skinFolder, bool useDefault, CString& value) {
  return ReadSurfaceText(skinFolder ? CString(skinFolder) : GetMainSkinPath(),
                         useDefault ? GetDefaultSkinPath() : CString(), section, key, value);
}

}  // namespace

CString GetMainSkinPath() { return ApplicationCalls().GetSkinFolderPath().c_str(); }

CString GetDefaultSkinPath() { return CString(platform::GetProgramDataFolder().c_str()) + "\\Skins\\Default\\"; }

bool GetSurfaceInts(const char* section, const char* key, int values[4], const char* skinFolder, bool useDefault) {
  CString value;
  if (!Find(section, key, skinFolder, useDefault, value)) {
    values[0] = values[1] = 0;
    values[2] = values[3] = 1;
    return false;
  }
  ParseSurfaceInts(value.GetString(), values);
  return true;
}

CString GetSurfaceString(const char* section, const char* key, const char* defaultValue, int size,
                         const char* skinFolder, bool useDefault) {
  CString value;
  if (!Find(section, key, skinFolder, useDefault, value)) value = defaultValue ? defaultValue : "";
  if (size > 0 && value.GetLength() > size - 1) value = value.Left(size - 1);
  return value;
}

COLORREF GetSurfaceColor(const char* section, const char* key, COLORREF fallback, const char* skinFolder,
                         bool useDefault) {
  int values[4];
  if (!GetSurfaceInts(section, key, values, skinFolder, useDefault)) return fallback;
  return RGB(values[0] & 0xFF, values[1] & 0xFF, values[2] & 0xFF);
}

LOGFONT GetSkinFont(const char* section) {
  LOGFONT font{};
  int height[4];
  font.lfHeight = GetSurfaceInts(section, "Font_Height", height) ? -height[0] : -10;
  font.lfWeight = 700;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = 1;
  font.lfClipPrecision = 2;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 0x22;
  const CString face = GetSurfaceString(section, "Font_Name", kDefaultFace, LF_FACESIZE);
  std::strncpy(font.lfFaceName, face.GetString(), LF_FACESIZE - 1);
  return font;
}

std::vector<POINT> ParseSurfacePoints(const char* text, size_t maxPoints) {
  std::vector<POINT> points;
  if (!text) return points;
  long pending = 0;
  bool half = false;
  const char* at = text;
  while (*at && points.size() < maxPoints) {
    char* end = nullptr;
    const long number = std::strtol(at, &end, 10);
    if (end == at) break;
    // Coordinates far outside any screen are not a window outline.
    const long bounded = number < -100000 ? -100000 : (number > 100000 ? 100000 : number);
    if (half) points.push_back(POINT{static_cast<LONG>(pending), static_cast<LONG>(bounded)});
    else pending = bounded;
    half = !half;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != ',') break;
    at = end + 1;
  }
  return points;
}

bool GetSurfacePoints(const char* section, const char* key, std::vector<POINT>& points, const char* skinFolder,
                      bool useDefault) {
  points.clear();
  CString value;
  if (!Find(section, key, skinFolder, useDefault, value)) return false;
  points = ParseSurfacePoints(value.GetString());
  return true;
}

int ReadSurfacePairs(const char* section, const char* key, std::vector<POINT>& pairs, const char* skinFolder) {
  pairs.clear();
  const CString value = GetSurfaceString(section, key, "", kMaxSurfacePairsText + 1, skinFolder);
  pairs = ParseSurfacePoints(value.GetString(), kMaxSurfacePairsText);
  return static_cast<int>(pairs.size());
}

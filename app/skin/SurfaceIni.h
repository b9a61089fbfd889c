#pragma once
// The main window's reads of the current skin's "Surface.ini". A value is a
// comma-separated list of up to four decimal integers (a colour is three).
// Only where the caller asks is a key missing from the skin read from the
// default skin beside the program.

#include <cstddef>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

// The current skin's folder, ending in a backslash.
CString GetMainSkinPath();
// The default skin beside the program, ending in a backslash.
CString GetDefaultSkinPath();

// Up to four integers (missing ones 0) and true; a key present with an
// empty value gives four zeros and true; a missing key gives (0, 0, 1, 1)
// and false. `skinFolder` null means the current skin.
bool GetSurfaceInts(const char* section, const char* key, int values[4], const char* skinFolder = nullptr,
                    bool useDefault = false);
// The key's value, else `defaultValue`, cut to `size` - 1 characters.
CString GetSurfaceString(const char* section, const char* key, const char* defaultValue, int size = 260,
                         const char* skinFolder = nullptr, bool useDefault = false);
// A key's first three integers as a colour; `fallback` when missing.
COLORREF GetSurfaceColor(const char* section, const char* key, COLORREF fallback, const char* skinFolder = nullptr,
                         bool useDefault = false);
// The section's bold sans-serif font: "Font_Height" (10) as character
// height, "Font_Name" as face.
LOGFONT GetSkinFont(const char* section);

// The most points a point list of the skin may hold; a longer list is cut.
constexpr size_t kMaxSurfacePoints = 1024;
// "x1, y1, x2, y2, ..." as points: numbers that do not parse end the list,
// an odd last number is dropped, and at most `maxPoints` are kept.
std::vector<POINT> ParseSurfacePoints(const char* text, size_t maxPoints = kMaxSurfacePoints);
// The key's point list; false (and no points) when the key is missing.
bool GetSurfacePoints(const char* section, const char* key, std::vector<POINT>& points,
                      const char* skinFolder = nullptr, bool useDefault = false);

// The longest integer-pair list of the skin that is read; a longer value is
// cut there.
constexpr int kMaxSurfacePairsText = 4096;
// "a1, b1, a2, b2, ..." of the key as pairs: whole pairs only, a lone last
// number is ignored. The pair count; 0 and no pairs when the file cannot be
// opened or the value is empty.
int ReadSurfacePairs(const char* section, const char* key, std::vector<POINT>& pairs, const char* skinFolder = nullptr);

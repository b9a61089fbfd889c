#pragma once
// Readers of the value syntaxes of skin ini files: rectangles, points,
// colours, integers, flag expressions, option words, region point lists and
// fields of a list. The parsers never fail on malformed text: missing numbers
// read 0; the ini readers give their default for a null reader and for a
// missing or empty value.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "skin/render/RegionPoint.h"

class CRVIniFileReader;
class CString;

// The reader functions read at most this many characters of a value.
constexpr int kSkinValueBufferSize = 512;

bool ReadIniRect(CRVIniFileReader* reader, const char* section, const char* key, int out[4],
                 const int defaultValue[4]);
bool ReadIniPoint(CRVIniFileReader* reader, const char* section, const char* key, int out[2],
                  const int defaultValue[2]);
COLORREF ReadIniColor(CRVIniFileReader* reader, const char* section, const char* key, COLORREF defaultValue);
int ReadIniInt(CRVIniFileReader* reader, const char* section, const char* key, int defaultValue);
int ReadIniSymbolicInt(CRVIniFileReader* reader, const char* section, const char* key, int defaultValue);
// The option-word triple: `key` replaces the default, `addKey` ORs bits in,
// `removeKey` clears bits.
int ReadIniFlags(CRVIniFileReader* reader, const char* section, const char* key, const char* addKey,
                 const char* removeKey, int defaultValue);

// The OR of the names of a flag expression, through the process-wide value
// table; `defaultValue` when there is no table.
int ParseSymbolicValue(const char* text, int defaultValue);
bool ParseIntQuad(const char* text, int out[4]);
bool ParseColor(const char* text, COLORREF* out);
// Field `n` (from 1) of `text` split at every `separator`; false when the
// text holds no separator at all, has fewer fields, or the separator is empty.
bool GetNthField(const char* text, std::string& out, const char* separator, int n);
bool GetNthFieldInt(const char* text, int* out, const char* separator, int n);
// The longest token of `text` split at any of `separators`; the first of
// equal length wins.
void GetLongestToken(CString& out, const char* text, const char* separators);
int ParseRegionPoints(const char* text, std::vector<RegionPoint>& points);
// One POINT per region point placed on `rect`, in a new array that replaces
// (and frees with delete[]) the one in *out; the count, 0 for no points.
int RegionPointsToPolygon(POINT** out, const std::vector<RegionPoint>& points, const RECT& rect);

// Halves go away from zero.
int64_t RoundToNearest(double x);

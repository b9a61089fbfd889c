#pragma once
// Free functions on packed 24-bit DIBs (the 40-byte header, then bottom-up
// B, G, R rows padded to 4 bytes): the high-quality stretch into a target
// with cropping, letter-boxing, zoom and background, turns by any angle and
// by quarter turns, conversion of other depths to 24 bits, and rectangle
// helpers. They keep no state; any thread may call them on its own DIBs.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

// The request of HighQualityStretchDib.
class CSharedPerformanceMeter;

struct CDibStretchParams {
  BITMAPINFOHEADER* target = nullptr;        // 24 bits
  const BITMAPINFOHEADER* source = nullptr;  // any depth the converters read
  int keepAspect = 1;                        // letter-box instead of distorting, without a target rectangle
  int reserved[2] = {0, 0};
  RECT sourceRect{};         // part of the source to use, rows counted from the top; empty: all
  int enlargeSmall = 1;      // 0: a source smaller than the target area keeps its size
  int roiUsed = 0;           // out
  RECT resultRect{};         // out: source origin used and the size of the target area
  double resultScale = 0.0;  // out
  double zoom = 1.0;
  RECT targetRect{};         // area of the target to fill; empty: all
  int boxFilterAllowed = 0;  // area averaging for reductions of 2 and more
  int nearestNeighbour = 0;
  int fillBackground = 0;
  COLORREF backgroundColour = 0;
};

// 1 success, 0 failure (target not 24-bit, an empty or unreadable DIB).
int HighQualityStretchDib(CDibStretchParams* request);
int StretchDibToFit(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, int keepAspect);
// The stretch's meter "HQ Stretch" of the group "VideoEngine", which times
// the area-averaging reduction; its companion "HQ Stretch pass1" is listed
// with it and never timed.
CSharedPerformanceMeter& GetHqStretchMeter();

// Clears the header and sets a 24-bit-stride image size whatever the depth.
void InitDibHeader(BITMAPINFOHEADER* header, int width, int height, int bitCount);
// A new packed 24-bit DIB of the same size (free it with std::free), or null.
BITMAPINFOHEADER* ConvertTo24Bit(const BITMAPINFOHEADER* dib);
// The pixels of a packed DIB: behind the header and its colour table.
const BYTE* PackedDibBits(const BITMAPINFOHEADER* dib);
BYTE* PackedDibBits(BITMAPINFOHEADER* dib);

// Turns the source by `degrees` (clockwise as the picture is seen) about its
// centre into the target, whose centre it lands on. 1, or 0 for a null or
// unusable DIB. Multiples of 90 degrees move pixels exactly.
int RotateDib(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* source, double degrees);
// Quarter and half turns of 24-bit rows; the target of a quarter turn is
// height × width.
void RotateDib90Clockwise(const BYTE* source, int width, int height, BYTE* target);
void RotateDib90CounterClockwise(const BYTE* source, int width, int height, BYTE* target);
void RotateDib180(const BYTE* source, int width, int height, BYTE* target);

// `colour` is 0x00RRGGBB.
void FillDibRows(BYTE* firstRow, int width, int rows, int stride, DWORD colour);
void ClampRect(RECT* rect, int minX, int minY, int maxX, int maxY);
void ScaleRect(RECT* rect, double factor);

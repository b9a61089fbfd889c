#pragma once
// The player's pixel layer: every drawing routine of the player writes into
// the frame surface through these functions. Colours are 0xTTRRGGBB, where
// TT is a transparency (0 opaque, 255 leaves the pixel as it is); blends
// go through one multiplication table so that no pixel costs a division.
// Frames of 8 (palette), 16 (5-5-5), 24 and 32 bits per pixel are served.

#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/FrameSurface.h"

struct ElementObject;
struct Player;

// T[a][b] = (a × b + 255) >> 8 for a = 0..256, b = 0..255.
void InitBlendTables();
void DoneBlendTables();
// Null before InitBlendTables.
const BYTE* BlendTable();
inline BYTE BlendByte(const BYTE* table, int a, int b) { return table[a * 256 + b]; }

// Palette index of the colour on an 8-bit frame, cached per 5-6-5 cell.
BYTE NearestPaletteIndex(FrameSurface* surface, DWORD colour);
void ClearPaletteCache();

DWORD ReadPixel(const FrameSurface* surface, LONG x, LONG y);
// Writes the colour's low three bytes in the frame's depth, or blends it by
// its transparency when that is not 0.
void PaintPixel(FrameSurface* surface, LONG x, LONG y, DWORD colour);
// Writes the colour's low three bytes in the frame's depth, whatever its top byte.
void StorePixel(FrameSurface* surface, LONG x, LONG y, DWORD colour);
// Per channel T[weight][a] + T[255 − weight][b].
DWORD MixColours(int weight, DWORD a, DWORD b);

// False when the rectangles do not touch; touching edges give a zero-sized
// overlap and true.
bool IntersectRect(PixelRect* out, const PixelRect& a, const PixelRect& b);
void UnionRect(PixelRect* out, const PixelRect& a, const PixelRect& b);
// The part of the segment inside the rectangle; false when it misses.
bool ClipLine(LONG out[4], LONG x0, LONG y0, LONG x1, LONG y1, const PixelRect& rect);

// An outline in 24.8 pixel coordinates, filled with anti-aliased edges
// (non-zero rule). Outlines longer than the cell budget are cut off.
struct OutlineCell {
  LONG x;
  LONG y;
  LONG area;
  LONG cover;
};
struct Outline {
  std::vector<OutlineCell> cells;
  LONG startX = 0, startY = 0, lastX = 0, lastY = 0;
  bool open = false;
};
constexpr size_t kMaxOutlineCells = size_t{1} << 20;
void OutlineStart(FrameSurface* surface, const LONG point[2], Outline* outline);
void OutlineAddLine(FrameSurface* surface, const LONG point[2], Outline* outline);
// A quadratic curve through one control point to `point[2..3]`.
void OutlineAddCurve(FrameSurface* surface, const LONG points[4], Outline* outline);
void FillOutline(FrameSurface* surface, Outline* outline, const PixelRect* clip, DWORD colour);

// `rect` in 1/256 pixels.
void FillRectangle(FrameSurface* surface, DWORD colour, const PixelRect& rect, const PixelRect* clip);
void FillEllipse(FrameSurface* surface, DWORD colour, const PixelRect& rect, const PixelRect* clip);
// Points are 16.16 fractions of the frame's width and height, x then y.
void FillPolygonSpans(FrameSurface* surface, DWORD colour, const std::vector<POINT>& points, const PixelRect* clip);
void InvertRectangle(FrameSurface* surface, const PixelRect& rect, const PixelRect* clip);
void InvertEllipse(FrameSurface* surface, const PixelRect& rect, const PixelRect* clip);
void InvertPolygon(FrameSurface* surface, const std::vector<POINT>& points, const PixelRect* clip);
// Spacing and origin in 16.16 presentation units, scaled by the frame.
struct GridDots {
  LONG xSpacing, ySpacing, xOrigin, yOrigin;
  DWORD colour;
};
void DrawGridDots(FrameSurface* surface, const GridDots& grid, const PixelRect& rect);
void DrawLine(FrameSurface* surface, DWORD colour, LONG x0, LONG y0, LONG x1, LONG y1);
enum BorderSide : int { kBorderTop = 0, kBorderRight = 1, kBorderBottom = 2, kBorderLeft = 3 };
void DrawBorder(const PixelRect& rect, FrameSurface* surface, int side, int width, DWORD type, DWORD colour1,
                DWORD colour2, const PixelRect* clip);

// Whether the frame point lies in the object's bounds shape; false for
// kind 0 and unknown kinds.
bool HitTestShape(const ElementObject* object, const FrameSurface* surface, LONG x, LONG y);
// The object's pixel rectangle as left, top, right, bottom, shrunk by its
// border width (border record field 3 of `record`, 16.16 of the frame
// width); false when nothing remains inside.
bool InnerRect(const ElementObject* object, const BYTE* record, LONG frameWidth, RECT* out);
// The polygon of the object's shape record, as FillPolygonSpans takes it.
std::vector<POINT> ShapePoints(const ElementObject* object);

// The rectangle's rows (bytes per pixel × width each), or empty when the
// rectangle leaves the frame.
std::vector<BYTE> CopyRectOut(const FrameSurface* surface, const PixelRect& rect);
// Frame = T[alpha][old] + T[255 − alpha][new] for 16-, 24- and 32-bit frames.
void BlendRows(FrameSurface* surface, const BYTE* oldRows, const BYTE* newRows, const PixelRect& rect, int alpha);

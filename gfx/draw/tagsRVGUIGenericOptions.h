#pragma once
// How a skin bitmap fills a rectangle: the part of the picture used, fixed
// borders, edge and centre modes, an inner ornament kept at its size, the
// raster operation, the transparency colour, a solid centre colour and a
// constant alpha.

#include "platform/gdi/GdiTypes.h"

// Modes of edges and centre.
constexpr DWORD RVDIB_IMG_NOSTRETCH = 0;
constexpr DWORD RVDIB_IMG_STRETCH = 1;
constexpr DWORD RVDIB_IMG_TILEX = 2;
constexpr DWORD RVDIB_IMG_TILEY = 4;
constexpr DWORD RVDIB_IMG_SPARE = 8;
// Flags.
constexpr DWORD RVDIB_IMG_FLAG_NONE = 0;
constexpr DWORD RVDIB_IMG_FLAG_TRANSPARENT = 1;

struct tagsRVGUIGenericOptions {
  WORD type = 0;
  DWORD flags = RVDIB_IMG_FLAG_NONE;
  RECT source{0, 0, 0, 0};
  RECT inner{0, 0, 0, 0};
  RECT borders{0, 0, 0, 0};
  DWORD left = 0;
  DWORD top = 0;
  DWORD right = 0;
  DWORD bottom = 0;
  WORD center = 0;
  SHORT quality = 1;
  LONG ROP = static_cast<LONG>(SRCCOPY);
  COLORREF transparency = 0xFF00FF;
  COLORREF centerColor = 0xFFFFFFFF;
  BYTE alpha = 255;
};

#pragma once
// The frame of a player: an off-screen, top-down DIB section of the
// window's size into which every element draws and from which rectangles
// are copied to the window. Nothing is drawn into the window directly.

#include <vector>

#include "platform/base/DibTypes.h"
#include "platform/base/WinTypes.h"
#include "programs/player/MemoryBlock.h"

struct Player;

struct PixelRect {
  LONG x = 0;
  LONG y = 0;
  LONG width = 0;
  LONG height = 0;
};

// One running page transition; kept by the frame it reveals.
struct TransitionRecord {
  UINT timerId = 0;
  int kind = 0;
  UINT period = 20;
  PixelRect rect;
  LONG state[5] = {};
  std::vector<BYTE> oldRows;   // crossfade: the rectangle before and after
  std::vector<BYTE> newRows;
  std::vector<POINT> cells;    // dissolve: cells not yet shown (column, row)
  bool newCopied = false;
};

struct FrameBitmapInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

struct FrameSurface {
  HWND window = nullptr;  // absent for a memory surface
  HDC memoryDC = nullptr;
  HBITMAP dibSection = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  // Realised when presenting on 8-bit displays; the displays here are
  // 32-bit, so no palette is ever selected.
  HPALETTE palette = nullptr;
  int bitsPerPixel = 0;
  BYTE* bits = nullptr;
  std::vector<TransitionRecord> transitions;  // the running page transitions
  PixelRect frameRect;
  int stride = 0;
  int bytesPerPixel = 0;
  BYTE* optionRecord = nullptr;  // a 20-byte record, freed with the surface
  LONG optionValue = 0;
  int languageIndex = 0;
  int defaultFontSize = 11;
  char defaultFontFace[64] = "Arial";
  FrameBitmapInfo bitmapInfo{};
};

// Codes: 0, 14 out of memory, E_FAIL for a failed DC or bitmap or a zero
// size, E_INVALIDARG for a missing surface.
HRESULT CreateWindowSurface(Player* player, HWND window, FrameSurface** surface);
HRESULT CreateMemorySurface(LONG width, LONG height, int bitsPerPixel, FrameSurface** surface);
void DestroyPlayerSurface(Player* player);
HRESULT DestroyMemorySurface(FrameSurface* surface);
HRESULT SizeFrame(FrameSurface* surface, LONG width, LONG height);
void ReleaseFrame(FrameSurface* surface);
void ResizeFrame(Player* player, LONG width, LONG height);
void PresentRect(Player* player, const PixelRect* rect);
void PresentFrame(Player* player);
void CopyFrameRect(Player* player, HDC dc, const PixelRect* source, const PixelRect* destination);

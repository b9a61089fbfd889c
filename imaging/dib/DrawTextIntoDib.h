#pragma once
// Draws a text into the pixels of a 24-bit DIB, through a device bitmap of
// the DIB's size: the comment overlays and picture labels use it.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

struct DrawTextIntoDibRequest {
  const char* text = nullptr;
  UINT drawTextFlags = 0;  // DT_NOPREFIX is always added
  BYTE* bits = nullptr;    // bottom-up B, G, R rows padded to 4 bytes
  int width = 0;
  int height = 0;
  LOGFONTA font{};
  COLORREF colour = 0;
  const RECT* rect = nullptr;  // null: the whole picture
};

// 1 success, 0 failure (no device context or bitmap, bad arguments).
int DrawTextIntoDib(const DrawTextIntoDibRequest& request);

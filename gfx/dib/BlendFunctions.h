#pragma once
// The system's blending and colour-keyed copy functions, as the pictures
// and the drawing code look them up.

#include "platform/gdi/GdiTypes.h"

using AlphaBlendProc = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
using TransparentBltProc = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

// The blending functions; the drawing layer always has them, so these never
// answer null here.
AlphaBlendProc GetAlphaBlendProc();
TransparentBltProc GetTransparentBltProc();
// No system this runs on is of the old classes that lack working colour
// keying; both answer false.
bool IsOldWindows();
bool IsWindows2000();

#pragma once
// Blending and colour-keyed copies between device contexts, and generic
// drawing: a picture's device context copied into a target rectangle with
// borders, tiling and stretching as the options say.

#include "platform/gdi/GdiTypes.h"

struct tagsRVGUIGenericOptions;
class IRVGenericBltOperation;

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

// The process-wide operations.
IRVGenericBltOperation& PlainBltOperation();
IRVGenericBltOperation& TransparentBltOperation();
IRVGenericBltOperation& AlphaBlendBltOperation();

bool TransparentBlit(HDC target, const RECT& targetRect, HDC source, const RECT& sourceRect, COLORREF key);
bool AlphaBlendRect(HDC target, const RECT& targetRect, HDC source, const RECT& sourceRect, BYTE alpha);
// Copies the options' source rectangle of `source` into `target` with the
// nine-slice rules; premultiplied sources are alpha-blended at every step.
bool DrawWithGenericOptions(HDC target, const RECT& targetRect, HDC source, const tagsRVGUIGenericOptions& options,
                            bool premultiplied);

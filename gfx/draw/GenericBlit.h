#pragma once
// Blending and colour-keyed copies between device contexts, and generic
// drawing: a picture's device context copied into a target rectangle with
// borders, tiling and stretching as the options say.

#include "gfx/dib/BlendFunctions.h"
#include "platform/gdi/GdiTypes.h"

struct tagsRVGUIGenericOptions;
class IRVGenericBltOperation;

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

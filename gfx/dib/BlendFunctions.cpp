#include "gfx/dib/BlendFunctions.h"

#include "platform/gdi/Gdi.h"

AlphaBlendProc GetAlphaBlendProc() { return &AlphaBlend; }

TransparentBltProc GetTransparentBltProc() { return &TransparentBlt; }

bool IsOldWindows() { return false; }

bool IsWindows2000() { return false; }

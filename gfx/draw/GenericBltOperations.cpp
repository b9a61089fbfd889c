// The three blit operations of generic drawing.
#include "gfx/draw/CRVGenericBltOperationAlphaBlend.h"
#include "gfx/draw/CRVGenericBltOperationBitBlt.h"
#include "gfx/draw/CRVGenericBltOperationTransparentBlt.h"
#include "gfx/draw/GenericBlit.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/gdi/Gdi.h"

// Fails without options because the raster operation comes from them; 0 there stands for SRCCOPY,
// so options that did not pass through DrawGeneric follow the same rule.
bool CRVGenericBltOperationBitBlt::Blit(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                                        int sourceY, const tagsRVGUIGenericOptions* options) {
  if (!options) return false;
  const DWORD rop = options->ROP ? static_cast<DWORD>(options->ROP) : SRCCOPY;
  return BitBlt(target, x, y, width, height, source, sourceX, sourceY, rop) == TRUE;
}

bool CRVGenericBltOperationBitBlt::StretchBlit(HDC target, int x, int y, int width, int height, HDC source,
                                               int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                                               const tagsRVGUIGenericOptions* options) {
  if (!options) return false;
  // Averages source pixels when shrinking instead of dropping rows and columns. The mode belongs
  // to the target device context and stays set after the call.
  SetStretchBltMode(target, HALFTONE);
  const DWORD rop = options->ROP ? static_cast<DWORD>(options->ROP) : SRCCOPY;
  return StretchBlt(target, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop) == TRUE;
}

bool CRVGenericBltOperationTransparentBlt::Blit(HDC target, int x, int y, int width, int height, HDC source,
                                                int sourceX, int sourceY, const tagsRVGUIGenericOptions* options) {
  // Equal source and target sizes mean no scaling; the key and failure rules are those of
  // StretchBlit.
  return StretchBlit(target, x, y, width, height, source, sourceX, sourceY, width, height, options);
}

bool CRVGenericBltOperationTransparentBlt::StretchBlit(HDC target, int x, int y, int width, int height, HDC source,
                                                       int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                                                       const tagsRVGUIGenericOptions* options) {
  auto* transparentBlt = GetTransparentBltProc();
  // Without the function nothing is drawn and the caller gets false.
  if (!transparentBlt) return false;
  // Null options are accepted here, unlike in the plain operation: the key is then the
  // transparency field's default.
  const COLORREF key = options ? options->transparency : 0xFF00FF;
  return transparentBlt(target, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, key) ==
         TRUE;
}

bool CRVGenericBltOperationAlphaBlend::Blit(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                                            int sourceY, const tagsRVGUIGenericOptions* options) {
  return StretchBlit(target, x, y, width, height, source, sourceX, sourceY, width, height, options);
}

bool CRVGenericBltOperationAlphaBlend::StretchBlit(HDC target, int x, int y, int width, int height, HDC source,
                                                   int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                                                   const tagsRVGUIGenericOptions* options) {
  auto* alphaBlend = GetAlphaBlendProc();
  if (!alphaBlend) return false;
  // AC_SRC_ALPHA takes alpha from each pixel and expects colours already multiplied by it; the
  // constant alpha scales both. With constant 128, an opaque source channel of 200 over 100 gives
  // about 200 * 128 / 255 + 100 * 127 / 255 = 150. At 255, blending onto zero pixels copies the
  // source unchanged, which lets PlainPiece build up a piece in its zeroed scratch layer.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, options ? options->alpha : BYTE{255}, AC_SRC_ALPHA};
  return alphaBlend(target, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, blend) == TRUE;
}

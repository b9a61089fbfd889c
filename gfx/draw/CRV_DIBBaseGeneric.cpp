// Generic drawing of a picture: borders, tiling, stretching, keying.
#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIBBase.h"
#include "gfx/dib/IRVMemoryRC.h"
#include "gfx/draw/GenericBlit.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/base/DibTypes.h"

// Works on a copy of the options, so filling in defaults leaves the caller's struct alone. A
// target of the source's size, with the source at the origin, is drawn directly. Otherwise the
// picture is first drawn into a 32-bit layer, since DrawWithGenericOptions needs a device context
// to copy from.
void CRV_DIBBase::DrawGeneric(HDC dc, const RECT& target, const tagsRVGUIGenericOptions& given) const {
  if (!dc) return;
  tagsRVGUIGenericOptions options = given;
  const RECT& s = options.source;
  // s refers to the copy, so an all-zero source becomes the whole picture before src is measured:
  // a 64 by 32 picture gets {0, 0, 64, 32}, and a target {10, 20, 74, 52} then takes the direct
  // path.
  if (s.left == 0 && s.top == 0 && s.right == 0 && s.bottom == 0) options.source = RECT{0, 0, GetWidth(), GetHeight()};
  if (options.ROP == 0) options.ROP = static_cast<LONG>(SRCCOPY);
  const RECT& src = options.source;
  if (target.right - target.left == src.right - src.left && target.bottom - target.top == src.bottom - src.top &&
      src.left == 0 && src.top == 0) {
    // The flag counts only for pictures that are not premultiplied, the same rule
    // DrawWithGenericOptions applies.
    if ((options.flags & RVDIB_IMG_FLAG_TRANSPARENT) && !IsPremultiplied())
      DrawSkipMagenta(dc, target.left, target.top);
    else
      Draw(dc, target.left, target.top, SRCCOPY);
    return;
  }
  if (IsEmpty()) return;
  BITMAPINFO info = Dib32Info(GetWidth(), GetHeight());
  CRVDCLayer layer(dc, &info);
  if (!layer.GetSafeHdc()) return;
  Draw(layer.GetSafeHdc(), 0, 0, SRCCOPY);
  DrawWithGenericOptions(dc, target, layer.GetSafeHdc(), options, IsPremultiplied());
}

void CRV_DIBBase::DrawGenericFromParts(HDC dc, const RECT& target, const RECT& source, const RECT& borders, DWORD mode,
                                       const RECT* edgeModes, const RECT* inner, COLORREF centreColour) const {
  tagsRVGUIGenericOptions options;
  options.source = source;
  options.inner = inner ? *inner : RECT{0, 0, 0, 0};
  options.borders = borders;
  // edgeModes is a RECT used as four mode values, not coordinates; without it every edge takes
  // mode, as the centre does in both cases.
  options.left = edgeModes ? static_cast<DWORD>(edgeModes->left) : mode;
  options.top = edgeModes ? static_cast<DWORD>(edgeModes->top) : mode;
  options.right = edgeModes ? static_cast<DWORD>(edgeModes->right) : mode;
  options.bottom = edgeModes ? static_cast<DWORD>(edgeModes->bottom) : mode;
  options.center = static_cast<WORD>(mode);
  options.centerColor = centreColour;
  DrawGeneric(dc, target, options);
}

void CRV_DIBBase::DrawGenericTransparent(HDC dc, const RECT& target, const tagsRVGUIGenericOptions& given) const {
  tagsRVGUIGenericOptions options = given;
  // Set on the copy, next to whatever flags the caller gave.
  options.flags |= RVDIB_IMG_FLAG_TRANSPARENT;
  DrawGeneric(dc, target, options);
}

void CRV_DIBBase::DrawGenericToRenderContext(IRVMemoryRC& context, const RECT& target,
                                             const tagsRVGUIGenericOptions& options) const {
  context.SetHasAlpha(IsPremultiplied());
  DrawGeneric(context.GetMemoryDC(), target, options);
}

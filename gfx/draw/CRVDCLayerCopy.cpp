// The layer's colour-keyed copy, which draws through the blit operations.

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/draw/GenericBlit.h"

void CRVDCLayer::TransparentCopyFrom(const CRVDCLayer& other) {
  constexpr COLORREF kMagenta = 0xFF00FF;
  if (!IsValid() || !other.IsValid()) return;
  const RECT r{0, 0, other.GetRect().right, other.GetRect().bottom};
  TransparentBlit(GetSafeHdc(), r, other.GetSafeHdc(), r, kMagenta);
}

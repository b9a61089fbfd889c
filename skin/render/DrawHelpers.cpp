#include "skin/render/DrawHelpers.h"

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"

namespace skin_render {

void FillSolid(HDC dc, int x, int y, int w, int h, COLORREF colour) {
  if (w <= 0 || h <= 0) return;
  const RECT r{x, y, x + w, y + h};
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
}

void SolidLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, x0, y0, nullptr);
  ::LineTo(dc, x1, y1);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

void CopyBlock(const CRV_DIB& source, int sx, int sy, int w, int h, CRV_DIB& target, int x, int y) {
  const int bytes = source.GetBitCount() / 8;
  if (bytes <= 0 || w <= 0 || h <= 0 || target.GetBitCount() != source.GetBitCount()) return;
  for (int row = 0; row < h; ++row) {
    const int from = sy + row, to = y + row;
    if (from < 0 || from >= source.GetHeight() || to < 0 || to >= target.GetHeight()) continue;
    for (int col = 0; col < w; ++col) {
      const int fx = sx + col, tx = x + col;
      if (fx < 0 || fx >= source.GetWidth() || tx < 0 || tx >= target.GetWidth()) continue;
      const BYTE* p = source.GetRow(from) + fx * bytes;
      BYTE* q = target.GetRow(to) + tx * bytes;
      for (int k = 0; k < bytes; ++k) q[k] = p[k];
    }
  }
}

}  // namespace skin_render

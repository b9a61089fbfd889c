// A row's picture: its thumbnail in a photo frame, or its shell icon.

#include <algorithm>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/items/IItemThumbnail.h"
#include "files/model/CFileInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"

namespace {

constexpr int kFolderThumbnailMinimum = 48;
// Draw adds 1 to this, so a file row needs at least 17 pixels for its thumbnail and a 16-pixel row
// gets the icon.
constexpr int kFileThumbnailMinimum = 16;

// Draws a stock icon of the shell icon caches at its place; 0 without one.
int DrawStockIcon(HDC dc, int kind, int x, int y, int size) {
  CShellIcon* icon = GetStockShellIcon(kind, false);
  if (!icon) return 0;
  const int result = ::DrawIconEx(dc, x, y, icon->GetIcon(), size, size, 0, nullptr, DI_NORMAL);
  icon->Release();
  return result;
}

COLORREF Halved(COLORREF c) { return RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2); }

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

// The bottom edge from left to right, then the right edge from bottom to top.
void BottomAndRight(HDC dc, const RECT& r) {
  Line(dc, r.left, r.bottom, r.right, r.bottom);
  // LineTo leaves out its end point, so the corner pixel comes from this second line, which starts
  // there.
  Line(dc, r.right, r.bottom, r.right, r.top);
}

}  // namespace

// Returns true when a square of some width was laid out, not when painting succeeded. With a null
// `dc` Draw writes nothing, and the zeroed square gives false.
bool CYVTessoItem::DrawIcon(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* drawn) {
  RECT square{};
  Draw(dc, left, top, right, bottom, variant, &square);
  if (drawn) *drawn = square;
  return square.right > square.left;
}

// Paints into the largest square that fits at the top left of the area: 120 x 96 gives a side of
// 96. `out` receives that whole square, even when the picture covers less of it.
int CYVTessoItem::Draw(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* out) {
  if (!dc) return 0;
  const int side = std::min(right - left, bottom - top);
  const int minimum = IsFolder() ? kFolderThumbnailMinimum : kFileThumbnailMinimum + 1;
  int result = 0;
  if (m_thumbnail && side >= minimum)
    result = DrawThumbnail(dc, left, top, side, nullptr);
  else {
    // An icon counts as painted even when the row has none.
    DrawIcon(dc, left, top, side, variant, nullptr);
    result = 1;
  }
  // A caller that passes no `out` gets 0 although the row has been painted.
  if (!out) return 0;
  *out = RECT{left, top, left + side, top + side};
  return result;
}

int CYVTessoItem::DrawIcon(CDC* dc, int x, int y, int side, int variant, RECT* out) {
  if (!dc) return 0;
  CShellIcon* icon = GetShellIcon(TRUE, variant);
  // An icon larger than the space is released before its pointer is replaced by what
  // GetShellIcon(FALSE) gives.
  if (icon && side < icon->GetSize()) {
    icon->Release();
    icon = GetShellIcon(FALSE, variant);
  }
  if (!icon) return 0;
  // Icons are shrunk to fit but not enlarged, then centred: a 32-pixel icon in a side of 48 gets
  // an offset of 8.
  const int size = std::min(icon->GetSize(), side);
  const int offset = (side - size) / 2;
  const HDC hdc = dc->GetSafeHdc();
  int result = ::DrawIconEx(hdc, x + offset, y + offset, icon->GetIcon(), size, size, 0, nullptr, DI_NORMAL);
  icon->Release();
  // The marks go over the icon just drawn, in this order, so later ones cover earlier ones. The
  // result becomes that of the last mark tried.
  if (result && m_record) {
    const WORD b = m_record->m_stateB;
    if (b & 0x4) result = DrawStockIcon(hdc, 26, x + offset, y + offset, size);
    if (size == 16) {
      if (b & 0x80) result = DrawStockIcon(hdc, 57, x + offset, y + offset, 16);
      if (b & 0x100) result = DrawStockIcon(hdc, 58, x + offset, y + offset, 16);
    }
  }
  if (out) *out = RECT{x + offset, y + offset, x + offset + size, y + offset + size};
  return result;
}

// Draws the picture, then for files a white frame and a two-step shadow around it. A picture
// covering 10,10 to 74,58 grows to 9,9 to 75,59 for the frame, and `out` ends as 9,9 to 77,61
// after the shadow. Frame and shadow can thus reach beyond the square asked for.
int CYVTessoItem::DrawThumbnail(CDC* dc, int x, int y, int side, RECT* out) {
  if (!m_thumbnail || !dc) return 0;
  const HDC hdc = dc->GetSafeHdc();
  RECT r{};
  m_thumbnail->DrawStretched(hdc, RECT{x, y, x + side, y + side}, 255, IsHidden(), FALSE, &r);
  ::InflateRect(&r, 1, 1);
  if (!IsFolder()) {
    // The shadow takes its colours from what lies just outside the
    // picture's bottom-left corner, before the frame covers anything.
    const COLORREF half = Halved(::GetPixel(hdc, r.left, r.bottom));
    const COLORREF quarter = Halved(half);
    HPEN wide = ::CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    HPEN thin = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN quarterPen = ::CreatePen(PS_SOLID, 1, quarter);
    HPEN halfPen = ::CreatePen(PS_SOLID, 1, half);
    HGDIOBJ previous = ::SelectObject(hdc, wide);
    // Polyline does not close a shape, so the first corner is repeated as the fifth point.
    const POINT outline[] = {
        {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}, {r.left, r.bottom}};
    ::Polyline(hdc, outline, 5);
    ::SelectObject(hdc, thin);
    Line(hdc, r.left - 1, r.top - 1, r.right + 1, r.top - 1);
    ::InflateRect(&r, 1, 1);
    ::SelectObject(hdc, quarterPen);
    BottomAndRight(hdc, r);
    ::OffsetRect(&r, 1, 1);
    ::SelectObject(hdc, halfPen);
    BottomAndRight(hdc, r);
    ::SelectObject(hdc, previous);
    // A pen must not be deleted while it is selected, so the previous one is put back first.
    for (HPEN pen : {wide, thin, quarterPen, halfPen}) ::DeleteObject(pen);
  }
  if (out) *out = r;
  return 1;
}

// How the tree-list view paints a row or a tile in each view style:
// background and selection, tree lines and expand buttons, check boxes,
// icon, text with its ellipsis rules and comment line, focus mark, further
// columns, insertion mark and drop arrows.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CHeaderCtrl.h"
#include "platform/user/User.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "skin/treelist/CRV_RVTLCViewOwner.h"

namespace {

constexpr UINT kSelectedFlag = 0x2, kTileFlag = 0x8, kSkipFlag = 0x40, kBandFlag = 0x100;
constexpr UINT kStartEllipsis = 0x80000000;
constexpr DWORD kTreeLines = 0x10, kExpandButtons = 0x8, kRootLines = 0x20;
constexpr DWORD kExBand = 0x100, kExMarginHit = 0x800;
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// Every second pixel; vertical lines on odd y.
void DottedVertical(HDC dc, int x, int top, int bottom, COLORREF colour) {
  for (int y = top | 1; y < bottom; y += 2) ::SetPixelV(dc, x, y, colour);
}

void DottedHorizontal(HDC dc, int y, int left, int right, COLORREF colour) {
  for (int x = left; x < right; x += 2) ::SetPixelV(dc, x, y, colour);
}

void DottedFrame(HDC dc, const RECT& r, COLORREF colour) {
  DottedHorizontal(dc, r.top, r.left, r.right, colour);
  DottedHorizontal(dc, r.bottom - 1, r.left, r.right, colour);
  DottedVertical(dc, r.left, r.top, r.bottom, colour);
  DottedVertical(dc, r.right - 1, r.top, r.bottom, colour);
}

void SolidFill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour & 0xFFFFFF);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
}

void Outline(HDC dc, const POINT* points, int count, COLORREF pen, const COLORREF* fill) {
  HPEN line = ::CreatePen(PS_SOLID, 1, pen & 0xFFFFFF);
  HGDIOBJ oldPen = ::SelectObject(dc, line);
  if (fill) {
    HBRUSH brush = ::CreateSolidBrush(*fill & 0xFFFFFF);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    ::Polygon(dc, points, count);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
  } else {
    ::Polyline(dc, points, count);
  }
  ::SelectObject(dc, oldPen);
  ::DeleteObject(line);
}

int TextWidth(HDC dc, const char* text) {
  SIZE size{0, 0};
  ::GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
  return size.cx;
}

}  // namespace

// ---------------------------------------------------------------- helpers

void CRV_RVTLCView::FillAlpha(HDC dc, const RECT& rect, COLORREF colour) {
  const int alpha = static_cast<int>(colour >> 24);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (alpha == 255 || w <= 0 || h <= 0) {
    if (w > 0 && h > 0) SolidFill(dc, rect, colour);
    return;
  }
  HDC layer = ::CreateCompatibleDC(dc);
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = ::SelectObject(layer, bitmap);
  SolidFill(layer, RECT{0, 0, w, h}, colour);
  ::AlphaBlend(dc, rect.left, rect.top, w, h, layer, 0, 0, w, h,
               BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0});
  ::SelectObject(layer, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(layer);
}

void CRV_RVTLCView::Paint(const RECT& rect) {
  if (!m_collectPainted || rect.right <= rect.left || rect.bottom <= rect.top) return;
  if (m_paintedRect.right <= m_paintedRect.left || m_paintedRect.bottom <= m_paintedRect.top)
    m_paintedRect = rect;
  else
    ::UnionRect(&m_paintedRect, &m_paintedRect, &rect);
}

void CRV_RVTLCView::FinishPainting(TreeElement* element) {
  if (m_collectPainted && m_control && element) m_control->ClipElement(element, &m_paintedRect);
}

bool CRV_RVTLCView::CaretOfFocusedView(CRV_RVTLCViewItem* item, UINT flags) const {
  return m_focused && (flags & kSelectedFlag) && item->element && item->element == m_caret;
}

// ---------------------------------------------------------------- entry points

HRESULT CRV_RVTLCView::DrawElement(HDC dc, const RECT& row, UINT flags, CRV_RVTLCViewItem* item) {
  if (!dc || !item) return E_POINTER;
  m_collectPainted = (GetControlExStyle() & kExMarginHit) != 0;
  m_paintedRect = RECT{0, 0, 0, 0};
  switch (m_viewStyle) {
    case 0:
    case 1:
      DrawListRow(dc, row, flags, item, false);
      break;
    case 2:
    case 3:
      DrawListRow(dc, row, flags, item, true);
      break;
    case 5:
      DrawIconRow(dc, row, flags, item);
      break;
    case 7:
      if (flags & kTileFlag)
        DrawTile(dc, row, flags, item);
      else
        DrawListRow(dc, row, flags, item, false);
      break;
    case 4:
    case 6:
      DrawTile(dc, row, flags, item);
      break;
    default:
      return E_FAIL;
  }
  return 0;
}

HRESULT CRV_RVTLCView::DrawBackground(const tagsTLCNDraw* record) {
  if (!record || !record->hdc) return E_POINTER;
  if (!DrawBackgroundBitmap(record->hdc, record)) {
    RECT r = record->itemRect;
    SolidFill(record->hdc, r, Colour(kBackground));
    ::DrawEdge(record->hdc, &r, EDGE_SUNKEN, BF_RECT);
  }
  return 0;
}

bool CRV_RVTLCView::DrawBackgroundBitmap(HDC dc, const tagsTLCNDraw* record) {
  const CRV_DIB* bitmap = nullptr;
  if (m_control) {
    int pressed = 0;
    RECT area{0, 0, 0, 0};
    const int hot = m_control->GetScrollButtonState(&pressed, &area);
    if (hot != 1 && ::EqualRect(&area, &record->itemRect)) bitmap = m_backgroundBitmaps[pressed ? 1 : 2].get();
  }
  if (!bitmap) bitmap = m_backgroundBitmaps[(record->flags & 0x4) ? 1 : 0].get();
  if (!bitmap || bitmap->IsEmpty()) return false;
  const int saved = ::SaveDC(dc);
  const RECT& item = record->itemRect;
  ::IntersectClipRect(dc, item.left, item.top, item.right, item.bottom);
  if (m_backgroundOptions) {
    tagsRVGUIGenericOptions options = *m_backgroundOptions;
    if (options.center == 0) options.center = 1;
    bitmap->DrawGeneric(dc, record->paintRect, options);
  } else {
    bitmap->Draw(dc, record->paintRect.left, record->paintRect.top, SRCCOPY);
  }
  ::RestoreDC(dc, saved);
  return true;
}

// ---------------------------------------------------------------- parts

bool CRV_RVTLCView::ShowsCheckBox(CRV_RVTLCViewItem* item, UINT state, bool* checked) {
  *checked = (state & 0x20) != 0;
  if (m_checkBoxMode == 0 || !item) return false;
  int check = *checked ? 1 : 0;
  bool shows = item->QueryCheckBox(&check);
  *checked = check != 0;
  const bool tileStyle = m_viewStyle == 4 || m_viewStyle == 6 || m_viewStyle == 7;
  if (m_checkBoxMode == 2 && tileStyle) {
    const bool hovered = m_listBox && m_listBox->GetHoverItem() == item;
    shows = shows && (hovered || (state & (0x20 | 0x80)));
  }
  return shows;
}

void CRV_RVTLCView::DrawCheckMark(HDC dc, const RECT& cell, CRV_RVTLCViewItem* item) {
  if (!item) return;
  const UINT state = m_control && item->element ? m_control->GetState(item->element) : 0;
  bool checked = false;
  if (ShowsCheckBox(item, state, &checked))
    DrawCheckBox(dc, cell.left, cell.top, cell.right, cell.bottom, checked, (state & 0x80) != 0);
}

int CRV_RVTLCView::DrawCheckBox(HDC dc, int left, int top, int right, int bottom, bool checked, bool greyed) {
  const size_t style = m_viewStyle >= 0 && m_viewStyle < 9 ? static_cast<size_t>(m_viewStyle) : 0;
  const CheckBoxSet& set = m_checkBoxSets[style];
  const int middle = (top + bottom) / 2;
  POINT anchor{left, top};
  switch (set.alignment) {
    case 1: anchor = POINT{left, middle}; break;
    case 2: anchor = POINT{left, bottom}; break;
    case 3: anchor = POINT{right, top}; break;
    case 4: anchor = POINT{right, middle}; break;
    case 5: anchor = POINT{right, bottom}; break;
    case 6: anchor = POINT{(left + right) / 2, middle}; break;
    default: break;
  }
  RECT r = set.place;
  ::OffsetRect(&r, anchor.x, anchor.y);
  HICON icon = checked ? set.checked : set.unchecked;
  if (greyed && set.greyed) icon = set.greyed;
  if (icon) {
    const int mode = ::SetMapMode(dc, MM_TEXT);
    ::DrawIconEx(dc, r.left, r.top, icon, r.right - r.left, r.bottom - r.top, 0, nullptr, DI_NORMAL);
    ::SetMapMode(dc, mode);
  }
  Paint(r);
  return m_iconGap + (r.right - r.left);
}

int CRV_RVTLCView::DrawTreeIndent(HDC dc, const RECT& row, CRV_RVTLCViewItem* item, int x) {
  TreeElement* element = item->element;
  if (!m_control || !element) return 0;
  const DWORD style = m_control->GetStyle();
  int depth = 0;
  for (TreeElement* p = m_control->GetParent(element); p; p = m_control->GetParent(p)) ++depth;
  if (style & kRootLines) ++depth;
  const int xp = x + depth * m_indent;
  const int middle = (row.top + row.bottom) / 2;
  if (style & kTreeLines) {
    const COLORREF colour = Colour(kLines) & 0xFFFFFF;
    TreeElement* walked = element;
    for (int b = 0; b < depth && walked; ++b, walked = m_control->GetParent(walked)) {
      const int lineX = xp - m_indent / 2 - b * m_indent;
      if (m_control->GetNextSibling(walked))
        DottedVertical(dc, lineX, row.top, row.bottom, colour);
      else if (b == 0)
        DottedVertical(dc, lineX, row.top, middle, colour);
    }
    if (row.left < xp) DottedHorizontal(dc, middle, xp - m_indent / 2, xp, colour);
  }
  if ((style & kExpandButtons) && item->IsExpandable()) {
    const UINT state = m_control->GetState(element);
    if (state & (0x1 | 0x2 | 0x4 | 0x10)) {
      HICON icon = m_expandIcons[(state & 0x4) ? 1 : 0];
      const int w = m_expandRect.right - m_expandRect.left, h = m_expandRect.bottom - m_expandRect.top;
      RECT r{xp - m_indent + m_expandRect.left, middle - h / 2, 0, 0};
      r.right = r.left + w;
      r.bottom = r.top + h;
      if (icon) ::DrawIconEx(dc, r.left, r.top, icon, w, h, 0, nullptr, DI_NORMAL);
      Paint(r);
    }
  }
  return depth * m_indent;
}

// ---------------------------------------------------------------- rows

void CRV_RVTLCView::DrawListRow(HDC dc, const RECT& row, UINT flags, CRV_RVTLCViewItem* item, bool withColumns) {
  if (flags & kSkipFlag) return;
  m_paintedRect = RECT{0, 0, 0, 0};
  RECT r = row;
  r.right = m_visibleRect.right;
  int x = r.left;
  const UINT state = m_control && item->element ? m_control->GetState(item->element) : 0;
  const bool selected = (flags & kSelectedFlag) != 0;
  const bool marked = Colour(kMarkedText) != kNone && (state & 0x100);
  COLORREF textColour = marked ? Colour(kMarkedText) : Colour(kText);
  if (!selected) {
    COLORREF background = Colour(kBackground);
    if (item->GetRowColor(&background, false)) {
      RECT fill = r;
      fill.right = std::max(fill.right, m_viewRect.right);
      SolidFill(dc, fill, background);
    }
    ::SetBkMode(dc, TRANSPARENT);
    if ((flags & kBandFlag) && (GetControlExStyle() & kExBand)) {
      RECT band = r;
      band.left -= 1;
      FillAlpha(dc, band, Colour(kHighlight));
      textColour = marked ? Colour(kMarkedText) : Colour(kHighlightText);
    }
  } else {
    COLORREF selection = m_focused ? Colour(kSelBackground) : Colour(kPassiveSelBackground);
    item->GetRowColor(&selection, true);
    RECT band = r;
    band.left -= 1;
    band.right = std::max(band.right, m_viewRect.right);
    FillAlpha(dc, band, selection);
    Paint(band);
    ::SetBkColor(dc, selection & 0xFFFFFF);
    textColour = Colour(kSelText);
    ::SetBkMode(dc, (selection >> 24) < 255 ? TRANSPARENT : OPAQUE);
  }
  ::SetTextColor(dc, textColour & 0xFFFFFF);

  x += DrawTreeIndent(dc, r, item, x);
  bool checked = false;
  if (ShowsCheckBox(item, state, &checked)) x += DrawCheckBox(dc, x, r.top, r.right, r.bottom - 1, checked, state & 0x80);
  item->iconLeft = static_cast<short>(x);
  RECT drawn{0, 0, 0, 0};
  if (item->DrawIcon(CDC::FromHandle(dc), x, r.top, r.right, r.bottom - 1, 0, &drawn)) {
    x = drawn.right + m_textGap;
    Paint(drawn);
  }
  item->textLeft = static_cast<short>(x);

  const bool caretRow = CaretOfFocusedView(item, flags);
  CHeaderCtrl* header = withColumns ? Header() : nullptr;
  POINT headerOrigin{0, 0};
  if (header && header->GetSafeHwnd() && m_window) {
    RECT h{};
    header->GetWindowRect(&h);
    m_window->ScreenToClient(&h);
    headerOrigin = POINT{h.left, h.top};
  }
  std::vector<int> order;
  if (header) {
    order.resize(static_cast<size_t>(std::max(0, header->GetItemCount())));
    if (!order.empty()) header->GetOrderArray(order.data(), static_cast<int>(order.size()));
  }
  int textEnd = x;
  const CString text = item->GetText();
  const int lineHeight = std::max(1, m_lineHeight);
  if (!text.IsEmpty()) {
    RECT tr{x, r.top, r.right, r.bottom};
    UINT format = item->GetTextFormat();
    if (format == 0) format = m_textFormat;
    format |= DT_NOPREFIX;
    const bool leftAligned = !(format & (DT_CENTER | DT_RIGHT));
    if (!caretRow || !leftAligned) {
      if (header && order.size() > 1) {
        RECT column{};
        header->GetItemRect(order[1], &column);
        tr.right = column.right + headerOrigin.x - m_tileTextMargin;
      }
    } else {
      RECT measured = tr;
      ::DrawText(dc, text, -1, &measured, (format & ~kStartEllipsis) | DT_CALCRECT | DT_NOCLIP);
      textEnd = measured.right + 3;
      format |= DT_NOCLIP;
    }
    const bool twoLines = 2 * (r.bottom - r.top) >= 7 * lineHeight;
    if (!twoLines) tr.top = (r.top + r.bottom - lineHeight) / 2 - 1;
    if ((format & kStartEllipsis) && !(format & DT_NOCLIP) && TextWidth(dc, text) > tr.right - tr.left) {
      // The end of the text stays visible behind a leading "...".
      RECT dots = tr;
      ::DrawText(dc, "...", 3, &dots, DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
      tr.left += TextWidth(dc, "...") + 2;
      format = (format & ~static_cast<UINT>(DT_CENTER)) | DT_RIGHT;
    }
    format &= ~kStartEllipsis;
    if (twoLines) {
      ::DrawText(dc, text, -1, &tr, format);
      const CString comment = item->GetComment();
      if (!comment.IsEmpty()) {
        RECT cr{tr.left, tr.top + 3 * lineHeight / 2, r.right, r.bottom};
        ::SetTextColor(dc, Colour(kComment) & 0xFFFFFF);
        ::DrawText(dc, comment, -1, &cr, DT_NOCLIP | DT_NOPREFIX);
        ::SetTextColor(dc, textColour & 0xFFFFFF);
      }
    } else {
      ::DrawText(dc, text, -1, &tr, format | DT_SINGLELINE);
    }
    item->textRect = tr;
    RECT extent = tr;
    ::DrawText(dc, text, -1, &extent, format | DT_CALCRECT);
    Paint(extent);
  }

  if (caretRow && Colour(kFocusMark) != kNone)
    DottedFrame(dc, RECT{r.left, r.top, textEnd, r.bottom}, Colour(kFocusMark) & 0xFFFFFF);

  if (header && order.size() > 2 && m_listBox) {
    const int cellTop = (r.bottom - r.top) < 2 * lineHeight ? (r.top + r.bottom - lineHeight) / 2 - 1 : r.top;
    const int startX = caretRow ? textEnd : item->textLeft;
    for (size_t i = 2; i < order.size(); ++i) {
      HDITEM column{};
      column.mask = HDI_LPARAM;
      header->GetItem(order[i], &column);
      RECT cell{};
      header->GetItemRect(order[i], &cell);
      ::OffsetRect(&cell, headerOrigin.x, 0);
      if (cell.left <= startX) continue;
      const RECT box{std::max(static_cast<int>(cell.left), x), cellTop, cell.right, r.bottom};
      m_listBox->DrawItem(CDC::FromHandle(dc), box, static_cast<int>(column.lParam), item);
    }
  }

  const COLORREF pen = textColour;
  if (item->element && (item->element == m_markAbove || item->element == m_markBelow)) {
    const bool below = item->element == m_markBelow && item->element != m_markAbove;
    const int e = below ? r.top : r.bottom;
    const int s = below ? 1 : -1;
    const POINT mark[10] = {{r.left, e + s * 1},  {x + 7, e + s * 1},  {x + 2, e + s * 6},  {x + 4, e + s * 6},
                            {x + 4, e + s * 11},  {x + 10, e + s * 11}, {x + 10, e + s * 6}, {x + 12, e + s * 6},
                            {x + 7, e + s * 1},   {r.right, e + s * 1}};
    Outline(dc, mark, 10, pen, nullptr);
  } else {
    const int t = r.top;
    for (const CRV_RVTLCViewItem* highlighted : m_dropHighlights) {
      if (highlighted != item) continue;
      const POINT arrow[8] = {{x - 10, t + 10}, {x - 2, t + 10}, {x - 4, t + 8},  {x, t + 4},
                              {x - 4, t},       {x - 8, t + 4},  {x - 10, t + 2}, {x - 10, t + 10}};
      Outline(dc, arrow, 8, pen, nullptr);
    }
  }
  item->DrawOverlay(CDC::FromHandle(dc), row.left, row.top, row.right, row.bottom, m_viewStyle);
  FinishPainting(item->element);
}

// ---------------------------------------------------------------- tiles

// One arrow around the picture's centre for each time the item is in the
// drop-highlight list.
void CRV_RVTLCView::DrawPictureArrows(HDC dc, const RECT& picture, CRV_RVTLCViewItem* item, COLORREF pen,
                                      COLORREF fill) {
  const int u = (picture.left + picture.right) / 2, v = (picture.top + picture.bottom) / 2;
  for (const CRV_RVTLCViewItem* highlighted : m_dropHighlights) {
    if (highlighted != item) continue;
    const POINT arrow[8] = {{u, v},          {u + 8, v},     {u + 6, v - 2}, {u + 10, v - 6},
                            {u + 6, v - 10}, {u + 2, v - 6}, {u, v - 8},     {u, v}};
    Outline(dc, arrow, 8, pen, &fill);
  }
}

void CRV_RVTLCView::DrawTile(HDC dc, const RECT& cell, UINT flags, CRV_RVTLCViewItem* item) {
  m_paintedRect = RECT{0, 0, 0, 0};
  RECT frame{cell.left + 1, cell.top + 1, cell.right, cell.bottom};
  const int cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
  RECT textRect = m_tileTextRect;
  ::OffsetRect(&textRect, cx, cy);
  RECT picture = m_tileRect;
  ::OffsetRect(&picture, cx, cy);
  const UINT state = m_control && item->element ? m_control->GetState(item->element) : 0;
  const bool selected = (flags & kSelectedFlag) != 0;
  const CString text = item->GetText();
  UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
  COLORREF textColour = Colour(kText);
  const COLORREF selection = m_focused ? Colour(kSelBackground) : Colour(kPassiveSelBackground);
  if (selected) {
    textColour = Colour(kSelText);
    RECT band = textRect;
    band.bottom += cell.bottom - cell.top;
    ::DrawText(dc, text, -1, &band, format | DT_CALCRECT);
    const int width = band.right - band.left;
    band.left = textRect.left + ((textRect.right - textRect.left) - width) / 2;
    band.right = band.left + width;
    ::InflateRect(&band, 2, 2);
    if (band.bottom > frame.bottom) frame.bottom = band.bottom;
    if (Colour(kTileBand) == kNone) {
      FillAlpha(dc, frame, selection);
      Paint(frame);
    } else {
      FillAlpha(dc, band, Colour(kTileBand));
      Paint(band);
    }
    if (CaretOfFocusedView(item, flags) && Colour(kFocusMark) != kNone)
      DottedFrame(dc, band, Colour(kFocusMark) & 0xFFFFFF);
  } else {
    format |= DT_END_ELLIPSIS;
    if (Colour(kMarkedText) != kNone && (state & 0x100)) textColour = Colour(kMarkedText);
    textRect.bottom -= 3;
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, textColour & 0xFFFFFF);
  RECT drawn{0, 0, 0, 0};
  if (item->DrawIcon(CDC::FromHandle(dc), picture.left, picture.top, picture.right, picture.bottom, 0, &drawn))
    Paint(drawn);

  auto line = [dc](COLORREF colour, std::initializer_list<POINT> points) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour & 0xFFFFFF);
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::Polyline(dc, points.begin(), static_cast<int>(points.size()));
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
  };
  const int right = frame.right - 1, bottom = frame.bottom - 1;
  line(Colour(kTileLight), {POINT{frame.left, bottom}, POINT{frame.left, frame.top}, POINT{right, frame.top}});
  line(Colour(kTileDark), {POINT{right, frame.top}, POINT{right, bottom}, POINT{frame.left, bottom}});

  DrawCheckMark(dc, cell, item);

  ::DrawText(dc, text, -1, &textRect, format);
  item->textRect = textRect;
  RECT extent = textRect;
  ::DrawText(dc, text, -1, &extent, format | DT_CALCRECT);
  Paint(extent);

  DrawPictureArrows(dc, picture, item, textColour, selection);
  item->DrawOverlay(CDC::FromHandle(dc), cell.left, cell.top, cell.right, cell.bottom, m_viewStyle);
  FinishPainting(item->element);
}

void CRV_RVTLCView::DrawIconRow(HDC dc, const RECT& cell, UINT flags, CRV_RVTLCViewItem* item) {
  m_paintedRect = RECT{0, 0, 0, 0};
  const UINT state = m_control && item->element ? m_control->GetState(item->element) : 0;
  const bool selected = (flags & kSelectedFlag) != 0;
  RECT r = cell;
  bool checked = false;
  if (ShowsCheckBox(item, state, &checked)) {
    const int w = DrawCheckBox(dc, cell.left, cell.top, cell.right, cell.bottom, checked, state & 0x80);
    r.left += w;
  }
  r.right -= 1;
  SIZE box{m_tileRect.right - m_tileRect.left, m_tileRect.bottom - m_tileRect.top};
  if (m_viewStyle != 4 && m_viewStyle != 6 && m_control) m_control->GetIconSize(&box, 0);
  RECT picture{r.left, r.top, r.left + box.cx, r.top + box.cy};
  int textLeft = r.left;
  RECT drawn{0, 0, 0, 0};
  if (item->DrawIcon(CDC::FromHandle(dc), picture.left, picture.top, picture.right, picture.bottom, 0, &drawn)) {
    textLeft = drawn.right + m_textGap;
    Paint(drawn);
  }
  const CString text = item->GetText();
  const UINT format = DT_SINGLELINE | DT_NOPREFIX;
  RECT textRect{textLeft, r.top, r.right - 2, r.bottom};
  RECT measured = textRect;
  ::DrawText(dc, text, -1, &measured, format | DT_CALCRECT);
  RECT band{measured.left - 2, r.top, measured.right + 2, r.bottom};
  COLORREF textColour = Colour(kText);
  const COLORREF selection = m_focused ? Colour(kSelBackground) : Colour(kPassiveSelBackground);
  if (selected) {
    textColour = Colour(kSelText);
    FillAlpha(dc, band, selection);
    Paint(band);
  } else if (Colour(kMarkedText) != kNone && (state & 0x100)) {
    textColour = Colour(kMarkedText);
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, textColour & 0xFFFFFF);
  ::DrawText(dc, text, -1, &textRect, format);
  item->textRect = textRect;
  if (CaretOfFocusedView(item, flags) && Colour(kFocusMark) != kNone)
    DottedFrame(dc, RECT{band.left, band.top, band.right - 1, band.bottom - 1}, Colour(kFocusMark) & 0xFFFFFF);
  DrawPictureArrows(dc, picture, item, textColour, selection);
  item->DrawOverlay(CDC::FromHandle(dc), cell.left, cell.top, cell.right, cell.bottom, m_viewStyle);
  FinishPainting(item->element);
}

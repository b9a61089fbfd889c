// How the tree-list control paints: background, header and the elements as
// rows (with tree lines, expand buttons, check boxes, icons and column
// texts) or as tiles, each step handed to the owner where the styles say so.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/CImageList.h"
#include "platform/user/User.h"
#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "skin/treelist/CHeadCtrlEx.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/TileLabel.h"

namespace {

void DrawImage(CImageList* list, HDC dc, int index, int x, int y, SIZE size) {
  if (!list || index < 0 || index >= list->GetImageCount()) return;
  IMAGELISTDRAWPARAMS params{};
  params.cbSize = sizeof params;
  params.himl = list->GetSafeHandle();
  params.i = index;
  params.hdcDst = dc;
  params.x = x;
  params.y = y;
  params.cx = size.cx;
  params.cy = size.cy;
  params.rgbBk = CLR_NONE;
  params.fStyle = ILD_TRANSPARENT;
  params.fState = ILS_SCALE;
  ::ImageList_DrawIndirect(&params);
}

// Every second pixel, on even coordinates.
void RVTreeListCtrlPaintDottedVertical(HDC dc, int x, int top, int bottom, COLORREF colour) {
  if (x & 1) return;
  for (int y = top + (top & 1); y < bottom; y += 2) ::SetPixelV(dc, x, y, colour);
}

void RVTreeListCtrlPaintDottedHorizontal(HDC dc, int y, int left, int right, COLORREF colour) {
  if (y & 1) return;
  for (int x = left + (left & 1); x < right; x += 2) ::SetPixelV(dc, x, y, colour);
}

bool Intersects(const RECT& a, const RECT& b) {
  RECT out;
  return ::IntersectRect(&out, &a, &b) != FALSE;
}

}  // namespace

HFONT CRVTreeListCtrl::ElementFont() { return m_font ? static_cast<HFONT>(m_font->GetSafeHandle()) : nullptr; }

bool CRVTreeListCtrl::ElementHasChildren(TreeElement* element) {
  if (m_style & TLCS_CHILDRENCALLBACK) return Notify(TLCN_HASCHILDREN, reinterpret_cast<LPARAM>(element)) != 0;
  return element->ChildCount() > 0;
}

void CRVTreeListCtrl::DrawButtonImage(HDC dc, int index, int x, int y) { DrawImage(m_buttons, dc, index, x, y, SIZE{16, 16}); }

int CRVTreeListCtrl::SetBackgroundBitmap(const BITMAPINFO* info, const void* bits, int second) {
  if (!info || !bits) return 0;
  const int width = info->bmiHeader.biWidth;
  const int height = std::abs(static_cast<int>(info->bmiHeader.biHeight));
  if (width <= 0 || height <= 0) return 0;
  HBITMAP copy = ::CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
  if (!copy) return 0;
  HBITMAP& slot = m_background[second ? 1 : 0];
  if (slot) ::DeleteObject(slot);
  slot = copy;
  RECT& window = m_parts[TLCP_WINDOW];
  window.right = window.left + width;
  window.bottom = window.top + height;
  SetPartRect(TLCP_APPLYLAYOUT, nullptr);
  return 1;
}

void CRVTreeListCtrl::LoadBackgroundBitmaps() {
  const RECT& window = m_parts[TLCP_WINDOW];
  const int width = std::max(1, static_cast<int>(window.right - window.left));
  const int height = std::max(1, static_cast<int>(window.bottom - window.top));
  // A picture that cannot be loaded is replaced by a filled one, so that
  // drawing never lacks a background.
  const COLORREF fallback[2] = {RGB(0, 0, 0), RGB(0xC8, 0x64, 0x32)};
  for (int i = 0; i < 2; ++i) {
    if (m_backgroundNames[i].empty()) continue;
    if (m_background[i]) ::DeleteObject(m_background[i]);
    m_background[i] = nullptr;
    CRV_DIB dib;
    if (dib.LoadFromFile(m_backgroundNames[i].c_str()) && !dib.IsEmpty())
      m_background[i] = ::CreateDIBitmap(nullptr, &dib.GetHeader()->bmiHeader, CBM_INIT, dib.GetBits(),
                                         dib.GetHeader(), DIB_RGB_COLORS);
    if (m_background[i]) continue;
    HDC dc = ::CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = DibHeader(width, -height, 24);
    void* pixels = nullptr;
    m_background[i] = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, m_background[i]);
    const RECT all{0, 0, width, height};
    HBRUSH brush = ::CreateSolidBrush(fallback[i]);
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
  }
}

void CRVTreeListCtrl::SetRegionCorners(SIZE size) {
  m_regionCorners = size;
  ForgetClipRegion();
}

void CRVTreeListCtrl::ForgetClipRegion() {
  if (m_clipRegion) ::DeleteObject(m_clipRegion);
  m_clipRegion = nullptr;
}

// The rounded (or owner-made) outline the list is clipped to, built once
// until a size, corner or outline change.
HRGN CRVTreeListCtrl::ClipRegion() {
  if (!m_clipRegion) {
    const RECT& r = m_parts[TLCP_REGION];
    if (m_exStyle & 0x80) {
      m_clipRegion = ::CreateRectRgn(0, 0, 0, 0);
      Notify(TLCN_GETREGION, reinterpret_cast<LPARAM>(m_clipRegion));
    } else {
      m_clipRegion = ::CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, m_regionCorners.cx, m_regionCorners.cy);
    }
  }
  return m_clipRegion;
}

void CRVTreeListCtrl::DrawBackground(HDC dc) {
  const RECT client{0, 0, m_parts[TLCP_WINDOW].right - m_parts[TLCP_WINDOW].left,
                    m_parts[TLCP_WINDOW].bottom - m_parts[TLCP_WINDOW].top};
  if (!(m_style & TLCS_LAYERED)) {
    DrawBackgroundUncached(dc);
    return;
  }
  // Drawn once, then copied until RefreshLayer (a colour, size or picture
  // change) drops the layer.
  if (!m_layer || !m_layer->IsValid() || m_layer->GetRect().right != client.right ||
      m_layer->GetRect().bottom != client.bottom) {
    m_layer = std::make_unique<CRVDCLayer>(dc, client, false);
    if (!m_layer->IsValid()) {
      m_layer.reset();
      DrawBackgroundUncached(dc);
      return;
    }
    m_layer->SetAlpha(255);
    DrawBackgroundUncached(m_layer->GetSafeHdc());
  }
  ::BitBlt(dc, 0, 0, client.right, client.bottom, m_layer->GetSafeHdc(), 0, 0, SRCCOPY);
}

void CRVTreeListCtrl::DrawBackgroundUncached(HDC dc) {
  RECT client{0, 0, m_parts[TLCP_WINDOW].right - m_parts[TLCP_WINDOW].left,
              m_parts[TLCP_WINDOW].bottom - m_parts[TLCP_WINDOW].top};
  if (m_style & TLCS_OWNERBACKGROUND) {
    tagsTLCNDraw draw;
    draw.hdc = dc;
    draw.paintRect = draw.itemRect = client;
    draw.flags = 1;
    Notify(TLCN_CUSTOMDRAW, reinterpret_cast<LPARAM>(&draw));
    return;
  }
  if (m_background[0]) {
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, m_background[0]);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
  } else if (m_style & TLCS_LAYERED) {
    HBRUSH brush = ::CreateSolidBrush(m_bkColour);
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
  } else {
    // Without a background bitmap the background colour stands in for it,
    // filled once into a cached bitmap (dropped by RefreshLayer) and copied,
    // which is far cheaper per paint than filling the window again.
    if (!m_solidLayer || m_solidLayerSize.cx != client.right || m_solidLayerSize.cy != client.bottom) {
      RefreshLayer();
      m_solidLayer = ::CreateCompatibleBitmap(dc, std::max(1, static_cast<int>(client.right)),
                                              std::max(1, static_cast<int>(client.bottom)));
      m_solidLayerSize = SIZE{client.right, client.bottom};
      HDC layer = ::CreateCompatibleDC(dc);
      HGDIOBJ old = ::SelectObject(layer, m_solidLayer);
      HBRUSH brush = ::CreateSolidBrush(m_bkColour);
      ::FillRect(layer, &client, brush);
      ::DeleteObject(brush);
      ::SelectObject(layer, old);
      ::DeleteDC(layer);
    }
    HDC layer = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(layer, m_solidLayer);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, layer, 0, 0, SRCCOPY);
    ::SelectObject(layer, old);
    ::DeleteDC(layer);
  }
}

void CRVTreeListCtrl::DrawControl(HDC dc, const RECT& paintRect) {
  Notify(TLCN_PREPAINT, 0);
  UpdateAll();
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, paintRect.left, paintRect.top, paintRect.right, paintRect.bottom);
  ::SelectObject(dc, ElementFont());
  DrawBackground(dc);
  if (m_hotArea != 1 && !(m_style & TLCS_OWNERBACKGROUND) && m_arrowPressed && m_background[1]) {
    RECT area{};
    GetScrollButtonState(nullptr, &area);
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, m_background[1]);
    ::BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source, area.left, area.top,
             SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
  }
  if ((m_style & TLCS_SYSSCROLLBARS) && (m_style & TLCS_AUTOHIDESCROLL) && !(m_exStyle & TLCXS_NOCORNER) && m_vbar &&
      m_hbar && m_vbar->IsWindowVisible() && m_hbar->IsWindowVisible()) {
    const RECT corner{m_parts[TLCP_VSCROLL].left, m_parts[TLCP_HSCROLL].top, m_parts[TLCP_VSCROLL].right,
                      m_parts[TLCP_HSCROLL].bottom};
    ::FillRect(dc, &corner, ::GetSysColorBrush(COLOR_BTNFACE));
  }
  if (m_hotArea != 1 && (m_style & TLCS_OWNERBACKGROUND)) {
    tagsTLCNDraw draw;
    draw.hdc = dc;
    draw.paintRect = paintRect;
    GetScrollButtonState(nullptr, &draw.itemRect);
    draw.flags = 4;
    const int inner = ::SaveDC(dc);
    ::IntersectClipRect(dc, draw.itemRect.left, draw.itemRect.top, draw.itemRect.right, draw.itemRect.bottom);
    Notify(TLCN_CUSTOMDRAW, reinterpret_cast<LPARAM>(&draw));
    ::RestoreDC(dc, inner);
  }
  if (m_exStyle & TLCXS_REGION) ::ExtSelectClipRgn(dc, ClipRegion(), RGN_AND);
  if (m_exStyle & TLCXS_FILLBACKGROUND) {
    HBRUSH brush = ::CreateSolidBrush(m_bkColour);
    ::FillRect(dc, &paintRect, brush);
    ::DeleteObject(brush);
  }
  if (m_exStyle & TLCXS_DRAWBACKGROUND) {
    tagsTLCNDraw draw;
    draw.hdc = dc;
    draw.paintRect = paintRect;
    draw.itemRect = ListRect();
    draw.flags = 1;
    Notify(TLCN_DRAWBACKGROUND, reinterpret_cast<LPARAM>(&draw));
  }
  if ((m_style & TLCS_HEADER) && m_header && !m_headerHidden) {
    const RECT& h = m_parts[TLCP_HEADER];
    if (Intersects(h, paintRect)) {
      const int inner = ::SaveDC(dc);
      ::IntersectClipRect(dc, h.left, h.top, h.right, h.bottom);
      m_header->Paint(dc, h.left - m_actual.x, h.top);
      ::RestoreDC(dc, inner);
    }
  }
  {
    const int inner = ::SaveDC(dc);
    const RECT list = ListRect();
    ::IntersectClipRect(dc, list.left, list.top, list.right, list.bottom);
    ::SetBkMode(dc, TRANSPARENT);
    // Labels end where the third column starts, or at the list's edge.
    m_labelRight = list.right;
    if ((m_style & TLCS_HEADER) && m_header) {
      const int third = GetColumnOffset(2);
      if (third > 0) m_labelRight = third - m_actual.x;
    }
    DrawElements(dc, paintRect);
    DrawInsertMark(dc);
    DrawMarquee(dc);
    ::RestoreDC(dc, inner);
    m_drawRow = -1;
    m_drawDepth = 255;
  }
  ::RestoreDC(dc, saved);
  if (m_exStyle & TLCXS_POSTPAINT) Notify(TLCN_POSTPAINT, 0);
}

void CRVTreeListCtrl::DrawInsertMark(HDC dc) {
  if (!m_markShown) return;
  const RECT list = ListRect();
  RECT r = m_mark;
  ::OffsetRect(&r, list.left - m_actual.x, list.top - m_actual.y);
  if (m_markSolid) {
    if (m_exStyle & TLCXS_OWNERINSERTMARK) {
      tagsTLCNDraw draw;
      draw.hdc = dc;
      draw.paintRect = list;
      draw.itemRect = r;
      draw.element = m_dropTarget;
      Notify(TLCN_DRAWINSERTMARK, reinterpret_cast<LPARAM>(&draw));
      return;
    }
    HBRUSH brush = ::CreateSolidBrush(m_insertMarkColour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
  } else if (r.bottom - r.top <= 2) {
    for (int line = 0; line < 2; ++line) RVTreeListCtrlPaintDottedHorizontal(dc, r.top + line, r.left, r.right, m_insertMarkColour);
  } else {
    for (int line = 0; line < 2; ++line) RVTreeListCtrlPaintDottedVertical(dc, r.left + line, r.top, r.bottom, m_insertMarkColour);
  }
}

void CRVTreeListCtrl::DrawMarquee(HDC dc) {
  if (!m_marqueeOpen) return;
  const RECT list = ListRect();
  RECT r{std::min(m_marqueeAnchor.x, m_marqueeCorner.x), std::min(m_marqueeAnchor.y, m_marqueeCorner.y),
         std::max(m_marqueeAnchor.x, m_marqueeCorner.x) + 1, std::max(m_marqueeAnchor.y, m_marqueeCorner.y) + 1};
  ::OffsetRect(&r, list.left - m_actual.x, list.top - m_actual.y);
  HBRUSH brush = ::CreateSolidBrush(m_lineColour);
  ::FrameRect(dc, &r, brush);
  ::DeleteObject(brush);
}

void CRVTreeListCtrl::DrawElements(HDC dc, const RECT& paintRect) {
  m_firstVisible = m_partlyHidden = m_lastVisible = nullptr;
  m_drawRow = -1;
  const RECT list = ListRect();
  const int top = m_actual.y, bottom = m_actual.y + ListHeight();
  auto note = [&](TreeElement* e) {
    if (!m_firstVisible && e->layoutRect.top >= top) m_firstVisible = e;
    if (e->layoutRect.top < top && e->layoutRect.bottom > top) m_partlyHidden = e;
    if (e->layoutRect.top < bottom && (!m_lastVisible || e->layoutRect.top > m_lastVisible->layoutRect.top))
      m_lastVisible = e;
  };
  if (m_viewMode == 0) {
    // Rows lie in display order: start at the first row reaching into the
    // list and stop at the first one below it.
    const auto begin = std::partition_point(m_rows.begin(), m_rows.end(),
                                            [top](const TreeElement* e) { return e->layoutRect.bottom <= top; });
    for (auto it = begin; it != m_rows.end() && (*it)->layoutRect.top < bottom; ++it) {
      const size_t index = static_cast<size_t>(it - m_rows.begin());
      m_drawRow = static_cast<int>(index);
      m_drawDepth = m_rowDepths[index];
      note(*it);
      DrawRow(dc, *it, m_drawDepth, paintRect);
    }
  } else if (m_viewMode == 1 || m_viewMode == 3) {
    const RECT view{m_actual.x, top, m_actual.x + ListWidth(), bottom};
    for (TreeElement* g = m_root->LastChild(); g; g = g->PrevSibling()) {
      if (!(g->state & TLCIS_VISIBLE)) continue;
      ++m_drawRow;
      m_drawDepth = 0;
      if (m_viewMode == 1) {
        if (Intersects(g->layoutRect, view)) {
          note(g);
          DrawTile(dc, g, paintRect);
        }
        continue;
      }
      if (g->layoutRect.bottom > top && g->layoutRect.top < bottom) {
        note(g);
        DrawRow(dc, g, 0, paintRect);
      }
      if (!(g->state & TLCIS_EXPANDED)) continue;
      for (TreeElement* t = g->LastChild(); t; t = t->PrevSibling()) {
        if (!(t->state & TLCIS_VISIBLE)) continue;
        ++m_drawRow;
        m_drawDepth = 1;
        if (Intersects(t->layoutRect, view)) {
          note(t);
          DrawTile(dc, t, paintRect);
        }
      }
    }
  } else {
    RecordError(E_FAIL);
  }
  (void)list;
}

void CRVTreeListCtrl::DrawRow(HDC dc, TreeElement* element, int depth, const RECT& paintRect) {
  const RECT list = ListRect();
  RECT item = element->layoutRect;
  ::OffsetRect(&item, list.left - m_actual.x, list.top - m_actual.y);
  if (!Intersects(item, paintRect)) return;
  const bool selected = (element->state & TLCIS_SELECTED) != 0;
  tagsTLCNDraw draw;
  draw.hdc = dc;
  draw.itemRect = item;
  draw.flags = (selected ? 2u : 1u) | ((m_drawRow & 1) ? 0x100u : 0x80u);
  draw.element = element;
  if (m_style & TLCS_CLIPNOTIFY) {
    if (draw.itemRect.right > list.right) {
      draw.itemRect.right = list.right;
      draw.flags |= 0x20;
    }
    if (draw.itemRect.bottom > list.bottom) {
      draw.itemRect.bottom = list.bottom;
      draw.flags |= 0x40;
    }
  }
  if (m_style & TLCS_OWNERDRAW) {
    Notify(TLCN_DRAWELEMENT, reinterpret_cast<LPARAM>(&draw));
    return;
  }
  const int x0 = item.left, y0 = item.top, h = item.bottom - item.top;
  if ((m_style & TLCS_FULLROWSELECT) && selected) {
    RECT fill{x0, y0, std::min(item.right, list.right), std::min(static_cast<LONG>(y0 + h), list.bottom)};
    HBRUSH brush = ::CreateSolidBrush(m_selBkColour);
    ::FillRect(dc, &fill, brush);
    ::DeleteObject(brush);
  }
  if (m_style & TLCS_HASLINES) {
    const int mid = y0 + h / 2 + 1;
    RVTreeListCtrlPaintDottedVertical(dc, x0 + 10, y0, mid, m_lineColour);
    RVTreeListCtrlPaintDottedHorizontal(dc, mid, x0 + 10, x0 + 17, m_lineColour);
    if (element->NextSibling()) RVTreeListCtrlPaintDottedVertical(dc, x0 + 10, mid, y0 + h, m_lineColour);
    TreeElement* ancestor = element->parent;
    for (int t = 1; t <= depth && ancestor && ancestor != m_root.get(); ++t, ancestor = ancestor->parent)
      if (ancestor->NextSibling()) RVTreeListCtrlPaintDottedVertical(dc, x0 - t * m_indent + 10, y0, y0 + h, m_lineColour);
  }
  if ((m_style & TLCS_HASBUTTONS) && ElementHasChildren(element))
    DrawButtonImage(dc, (element->state & TLCIS_EXPANDED) ? 2 : 1, x0 + 2, y0 + h / 2 - 8);
  int x = x0;
  if (m_style & (TLCS_HASBUTTONS | TLCS_HASLINES)) x += kButtonColumn;
  if ((m_style & TLCS_CHECKBOXES) && (element->state & (TLCIS_CHECKED | TLCIS_UNCHECKED))) {
    DrawButtonImage(dc, (element->state & TLCIS_CHECKED) ? 3 : 4, x + 2, y0 + h / 2 - 8);
    x += kButtonColumn;
  }
  const bool showImage = !selected && element->image >= 0 && m_images;
  const bool showSelected = selected && element->selectedImage >= 0 && m_selectedImages;
  if (showImage) DrawImage(m_images, dc, element->image, x, y0, m_smallIcon);
  if (showSelected) DrawImage(m_selectedImages, dc, element->selectedImage, x, y0, m_smallIcon);
  if (showImage || showSelected) x += m_smallIcon.cx + 1 + ((m_style & TLCS_SYSCOLORS) ? 5 : 0);

  const bool highlight = (element->state & TLCIS_HIGHLIGHT) != 0;
  if (selected) {
    if (m_style & TLCS_SYSCOLORS) {
      ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
      ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      ::SetBkColor(dc, m_selBkColour);
      ::SetTextColor(dc, highlight ? m_highlightColour : m_bkColour);
    }
    ::SetBkMode(dc, OPAQUE);
  } else {
    ::SetBkMode(dc, m_background[0] ? TRANSPARENT : OPAQUE);
    ::SetBkColor(dc, m_bkColour);
    ::SetTextColor(dc, highlight ? m_highlightColour : m_textColour);
  }
  RECT label{x, y0, m_labelRight, y0 + h};
  ::DrawText(dc, element->text, -1, &label, m_textFormat);
  ::SetBkMode(dc, TRANSPARENT);

  if ((m_style & TLCS_HEADER) && m_header && m_columnText && element->data != 0) {
    const int count = m_header->GetItemCount();
    if (count <= 2) return;
    std::vector<int> order(static_cast<size_t>(count));
    m_header->GetOrderArray(order.data(), count);
    std::vector<char> text(1024);
    for (int i = 2; i < count; ++i) {
      HDITEM column{};
      column.mask = HDI_LPARAM | HDI_WIDTH;
      m_header->GetItem(order[static_cast<size_t>(i)], &column);
      char key[16];
      std::snprintf(key, sizeof key, "%d", static_cast<int>(column.lParam));
      UINT format = 2048;
      text[0] = '\0';
      m_columnText(element->data, text.data(), 1024, key, &format);
      text[1023] = '\0';
      const int left = GetColumnOffset(i) - m_actual.x;
      RECT cell{left, y0, left + column.cxy - 8, y0 + h};
      ::DrawText(dc, text.data(), -1, &cell, format);
    }
  }
}

void CRVTreeListCtrl::DrawTile(HDC dc, TreeElement* element, const RECT& paintRect) {
  const RECT list = ListRect();
  RECT tile = element->layoutRect;
  ::OffsetRect(&tile, list.left - m_actual.x, list.top - m_actual.y);
  const int iconLeft = tile.left + m_tileSize.cx / 2 - m_largeIcon.cx / 2;
  RECT icon{iconLeft, tile.top, iconLeft + m_largeIcon.cx, tile.top + m_largeIcon.cy};
  if (!Intersects(icon, paintRect) && !Intersects(tile, paintRect)) return;
  const bool selected = (element->state & TLCIS_SELECTED) != 0;
  tagsTLCNDraw draw;
  draw.hdc = dc;
  draw.itemRect = icon;
  draw.flags = 0x108u | (selected ? 2u : 1u) | ((m_drawRow & 1) ? 0u : 0x80u);
  draw.element = element;
  if (m_style & TLCS_OWNERDRAW) {
    Notify(TLCN_DRAWELEMENT, reinterpret_cast<LPARAM>(&draw));
    return;
  }
  const int inset = (m_style & TLCS_SYSCOLORS) ? 10 : 0;
  if (m_images) {
    const int index = selected && element->selectedImage >= 0 ? element->selectedImage : element->image;
    DrawImage(m_images, dc, index, iconLeft, tile.top + inset, m_largeIcon);
  }
  RECT text{tile.left, tile.top + m_largeIcon.cy + inset + 2, tile.right, tile.bottom};
  const UINT format = DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX;
  if (selected) {
    const std::vector<std::string> lines = tile_label::BreakLines(dc, element->text, tile.right - tile.left, false);
    std::string label;
    for (const std::string& line : lines) label += (label.empty() ? "" : "\n") + line;
    RECT measured = text;
    ::DrawText(dc, label.c_str(), -1, &measured, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    measured.left = tile.left;
    measured.right = tile.right;
    if (m_style & TLCS_SYSCOLORS) ::FillRect(dc, &measured, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, (m_style & TLCS_SYSCOLORS) ? ::GetSysColor(COLOR_HIGHLIGHT) : m_selBkColour);
    ::SetTextColor(dc, (m_style & TLCS_SYSCOLORS) ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : m_bkColour);
    ::DrawText(dc, label.c_str(), -1, &text, format);
  } else {
    text.left += 3;
    text.right -= 3;
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, m_bkColour);
    ::SetTextColor(dc, (element->state & TLCIS_HIGHLIGHT) ? m_highlightColour : m_textColour);
    const std::string label = tile_label::Fold(
        dc, tile_label::BreakLines(dc, element->text, text.right - text.left, true), text.bottom - text.top);
    ::DrawText(dc, label.c_str(), -1, &text, format);
  }
  ::SetBkMode(dc, TRANSPARENT);
}

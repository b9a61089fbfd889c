// Geometry of the tree-list control: part rectangles, the three view modes,
// row heights, the scroll offsets with clamping, snapping and gliding, the
// system scroll bars, the arrow areas, paging, line steps and the wheel.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/fader/FaderFlags.h"
#include "gfx/dib/CRV_DIB.h"
#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/treelist/CHeadCtrlEx.h"
#include "skin/treelist/CRVTreeListCtrl.h"

namespace {

constexpr UINT_PTR kDragTimer = 1;
constexpr UINT_PTR kArrowTimer = 2;
constexpr UINT_PTR kGlideTimer = 3;
constexpr int kButtonColumn = 20;

}  // namespace

// ---------------------------------------------------------------- parts

int CRVTreeListCtrl::ListWidth() const { return ListRect().right - ListRect().left; }
int CRVTreeListCtrl::ListHeight() const { return ListRect().bottom - ListRect().top; }

void CRVTreeListCtrl::SetPartRect(int part, const RECT* rect) {
  const bool apply = (part & TLCP_APPLYLAYOUT) != 0;
  part &= ~TLCP_APPLYLAYOUT;
  if (rect) {
    const RECT& window = m_parts[TLCP_WINDOW];
    RECT relative = *rect;
    ::OffsetRect(&relative, -window.left, -window.top);
    if (part == TLCP_WINDOW) {
      m_parts[TLCP_WINDOW] = *rect;
    } else if ((part >= TLCP_LIST && part <= TLCP_ARROWLEFT) || part == TLCP_ARROWRIGHT ||
               part == TLCP_REGION) {
      m_parts[static_cast<size_t>(part)] = relative;
      if (part == TLCP_REGION) ForgetClipRegion();
    } else if (part == TLCP_AUTOSIZE) {
      m_parts[TLCP_AUTOSIZE] = *rect;
    }
    InvalidateLayout();
    m_scrollBarsValid = false;
  }
  if (apply && GetSafeHwnd() && !m_ownResize) ApplyWholeLayout();
}

void CRVTreeListCtrl::ApplyWholeLayout() {
  const bool autoSize = (m_exStyle & TLCXS_AUTOSIZE) && !(m_style & TLCS_SYSSCROLLBARS);
  RECT& w = m_parts[TLCP_WINDOW];
  if (autoSize) {
    // The window may have been moved by its parent since: its actual place
    // plus the space given up is the full rectangle.
    RECT actual{};
    GetWindowRect(&actual);
    if (HWND parent = ::GetParent(GetSafeHwnd())) ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&actual), 2);
    w = RECT{actual.left, actual.top, actual.right + m_autoApplied.cx, actual.bottom + m_autoApplied.cy};
  }
  m_ownResize = true;
  MoveWindow(w.left, w.top, w.right - w.left, w.bottom - w.top, FALSE);
  m_ownResize = false;
  if ((m_style & TLCS_OWNERBACKGROUND) && !(m_style & TLCS_SYSSCROLLBARS)) DrawOwnerSliderLooks();
  LoadBackgroundBitmaps();
  if (!(m_style & TLCS_SYSSCROLLBARS)) SetUpSliders();
  if (m_vbar) {
    const RECT& r = m_parts[TLCP_VSCROLL];
    ::MoveWindow(m_vbar->GetSafeHwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  }
  if (m_hbar) {
    const RECT& r = m_parts[TLCP_HSCROLL];
    ::MoveWindow(m_hbar->GetSafeHwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  }
  PositionHeader();
  if (autoSize) {
    m_ownResize = true;
    MoveWindow(w.left, w.top, w.right - w.left - m_autoTaken.cx, w.bottom - w.top - m_autoTaken.cy, FALSE);
    m_ownResize = false;
    m_autoApplied = m_autoTaken;
  }
  Invalidate(FALSE);
}

void CRVTreeListCtrl::AutoResize(bool vertical, bool needed) {
  if (!(m_exStyle & TLCXS_AUTOSIZE) || (m_style & TLCS_SYSSCROLLBARS) || !GetSafeHwnd()) return;
  const bool fixed = (m_exStyle & (vertical ? TLCXS_FIXEDWIDTH : TLCXS_FIXEDHEIGHT)) != 0;
  LONG& taken = vertical ? m_autoTaken.cx : m_autoTaken.cy;
  LONG amount = 0;
  if (!needed && !fixed) {
    const RECT& reserve = m_parts[TLCP_AUTOSIZE];
    const RECT& window = m_parts[TLCP_WINDOW];
    const RECT& slider = m_parts[vertical ? TLCP_VSCROLL : TLCP_HSCROLL];
    const bool reserved = reserve.left || reserve.top || reserve.right || reserve.bottom;
    if (vertical)
      amount = reserved ? reserve.right : (window.right - window.left) - slider.left;
    else
      amount = reserved ? reserve.bottom : (window.bottom - window.top) - slider.top;
    amount = std::max<LONG>(0, amount);
  }
  if (amount == taken) return;
  taken = amount;
  ApplyWholeLayout();
  if (amount > 0) {
    if (vertical)
      SetWantedX(0, false);
    else
      SetWantedY(0, false);
  }
}

void CRVTreeListCtrl::DrawOwnerSliderLooks() {
  const bool vMissing = (m_style & TLCS_VSCROLL) && !m_vslider;
  const bool hMissing = (m_style & TLCS_HSCROLL) && !m_hslider;
  if (!vMissing && !hMissing) return;
  const RECT& window = m_parts[TLCP_WINDOW];
  const int width = std::max(1, static_cast<int>(window.right - window.left));
  const int height = std::max(1, static_cast<int>(window.bottom - window.top));
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = DibHeader(width, -height, 24);
  void* pixels = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  for (int look = 0; look < 2; ++look) {
    const int saved = ::SaveDC(dc);
    HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    for (const int part : {TLCP_VSCROLL, TLCP_HSCROLL}) {
      const RECT& r = m_parts[static_cast<size_t>(part)];
      HRGN one = ::CreateRectRgn(r.left, r.top, r.right, r.bottom);
      ::CombineRgn(clip, clip, one, RGN_OR);
      ::DeleteObject(one);
    }
    ::SelectClipRgn(dc, clip);
    ::DeleteObject(clip);
    tagsTLCNDraw draw;
    draw.hdc = dc;
    draw.paintRect = draw.itemRect = RECT{0, 0, width, height};
    draw.flags = look == 0 ? 1 : 4;
    Notify(TLCN_CUSTOMDRAW, reinterpret_cast<LPARAM>(&draw));
    ::RestoreDC(dc, saved);
    auto dib = std::make_unique<CRV_DIB>();
    ::SelectObject(dc, old);
    if (dib->LoadFromBitmapHandle(bitmap)) m_sliderLooks[look] = std::move(dib);
    ::SelectObject(dc, bitmap);
  }
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
}

void CRVTreeListCtrl::GiveSliderImages(CRV_Fader* slider, const RECT& rect) {
  // The normal look becomes the track, the second look the thumb, both cut
  // at the slider's place in the window.
  for (int look = 0; look < 2; ++look) {
    const int slot = look == 0 ? CRV_FaderGUIBase::BACKGROUND : CRV_FaderGUIBase::THUMB;
    if (m_style & TLCS_OWNERBACKGROUND) {
      if (m_sliderLooks[look]) slider->SetBitmap(slot, m_sliderLooks[look].get(), &rect);
    } else if (m_background[look]) {
      CRV_DIB dib;
      if (dib.LoadFromBitmapHandle(m_background[look])) slider->SetBitmap(slot, &dib, &rect);
    }
  }
}

BOOL CRVTreeListCtrl::GetPartRect(int part, RECT* rect) {
  if (!rect) return FALSE;
  switch (part) {
    case TLCP_WINDOW:
    case TLCP_LIST:
    case TLCP_VSCROLL:
    case TLCP_HSCROLL:
    case TLCP_HEADER:
    case TLCP_ARROWUP:
    case TLCP_ARROWDOWN:
    case TLCP_ARROWLEFT:
    case TLCP_ARROWRIGHT:
    case TLCP_REGION:
    case TLCP_AUTOSIZE:
      *rect = m_parts[static_cast<size_t>(part)];
      return TRUE;
    case TLCP_AUTOSIZED:
      *rect = RECT{0, 0, m_autoTaken.cx, m_autoTaken.cy};
      return TRUE;
    default:
      return FALSE;
  }
}

void CRVTreeListCtrl::CalcWindowRect(RECT* rect) {
  if (!rect) return;
  const RECT& w = m_parts[TLCP_WINDOW];
  const int dw = (rect->right - rect->left) - ListWidth();
  const int dh = (rect->bottom - rect->top) - ListHeight();
  *rect = RECT{w.left, w.top, w.right + dw, w.bottom + dh};
}

void CRVTreeListCtrl::GetContentSize(SIZE* size) {
  if (!size) return;
  UpdateLayout();
  *size = SIZE{m_content.cx < 0 ? 1 : m_content.cx, m_content.cy < 0 ? 1 : m_content.cy};
}

int CRVTreeListCtrl::GetElementRect(TreeElement* element, RECT* rect) {
  if (!IsElement(element) || !rect) {
    RecordError(E_POINTER);
    return 0;
  }
  UpdateLayout();
  *rect = element->layoutRect;
  ::OffsetRect(rect, -m_actual.x, -m_actual.y);
  return 1;
}

// ---------------------------------------------------------------- sizes and modes

int CRVTreeListCtrl::FontRowHeight() const { return std::abs(static_cast<int>(m_logFont.lfHeight)) + 3; }

int CRVTreeListCtrl::RowHeight(TreeElement* element) {
  if ((m_style & TLCS_VARIABLEHEIGHT) && IsElement(element)) {
    if (element->measuredHeight >= 0) return element->measuredHeight;
    tagsTLCNMeasure measure;
    measure.element = element;
    if (Notify(TLCN_MEASURE, reinterpret_cast<LPARAM>(&measure)) != 0) return m_fixedRowHeight;
    element->measuredWidth = measure.width;
    element->measuredHeight = measure.height;
    return measure.height;
  }
  auto rowMode = [this] {
    int h = m_fixedRowHeight != -1 ? m_fixedRowHeight : FontRowHeight();
    if (m_style & TLCS_SYSCOLORS) h = std::max(h, static_cast<int>(m_tileSize.cy));
    return h;
  };
  switch (m_viewMode) {
    case 0: return rowMode();
    case 1: return m_tileSize.cy;
    case 3: return (!IsElement(element) || element->ChildCount() > 0) ? rowMode() : m_tileSize.cy;
    default: return m_fixedRowHeight;
  }
}

int CRVTreeListCtrl::ElementRight(TreeElement* element, int depth, int headerWidth) {
  if (headerWidth >= 0) return headerWidth;
  int right;
  if (element->measuredWidth >= 0) {
    right = element->measuredWidth;
  } else {
    SIZE extent{0, 0};
    HGDIOBJ old = ::SelectObject(m_measureDc, ElementFont());
    ::GetTextExtentPoint32(m_measureDc, element->text, static_cast<int>(std::strlen(element->text)), &extent);
    ::SelectObject(m_measureDc, old);
    right = extent.cx + m_indent * depth + 5;
    if (m_style & (TLCS_HASBUTTONS | TLCS_HASLINES)) right += kButtonColumn;
    if ((m_style & TLCS_CHECKBOXES) && (element->state & (TLCIS_CHECKED | TLCIS_UNCHECKED))) right += 20;
    const bool selected = (element->state & TLCIS_SELECTED) != 0;
    if (element->image >= 0 && !selected && m_images) right += m_smallIcon.cx + 1;
    if (element->selectedImage >= 0 && selected && m_selectedImages) right += m_smallIcon.cx + 1;
  }
  return std::max(right, ListWidth());
}

int CRVTreeListCtrl::SetViewModeEx(int mode, int force) {
  const int old = m_viewMode;
  m_viewMode = mode;
  if (old != mode || force) {
    InvalidateLayout();
    m_wanted = m_actual = POINT{0, 0};
    m_scrollBarsValid = false;
    InvalidateList();
    NotifyElement(TLCN_VIEWCHANGED, nullptr, nullptr, nullptr);
  }
  return old;
}

void CRVTreeListCtrl::SetTileSize(SIZE* old, int width, int height) {
  if (old) *old = m_tileSize;
  if (m_tileSize.cx == width && m_tileSize.cy == height) return;
  m_tileSize = SIZE{width, height};
  InvalidateLayout();
  Notify(TLCN_SIZECHANGED, 4);
}

SIZE* CRVTreeListCtrl::SetTileSizeRet(SIZE* size, int width, int height) {
  SetTileSize(size, width, height);
  return size;
}

void CRVTreeListCtrl::GetTileSize(SIZE* size) {
  if (size) *size = m_tileSize;
}

int CRVTreeListCtrl::SetTileFlow(int flow) {
  const int old = m_tileFlow;
  m_tileFlow = flow;
  if (old != flow) {
    InvalidateLayout();
    InvalidateList();
    Notify(TLCN_SIZECHANGED, 8);
  }
  return old;
}

void CRVTreeListCtrl::SetIconSize(SIZE* old, int large, int width, int height) {
  SIZE& icon = large ? m_largeIcon : m_smallIcon;
  if (old) *old = icon;
  if (icon.cx == width && icon.cy == height) return;
  icon = SIZE{width, height};
  Notify(TLCN_SIZECHANGED, large ? 1 : 2);
  InvalidateLayout();
  InvalidateList();
}

void CRVTreeListCtrl::GetIconSize(SIZE* size, int large) {
  if (size) *size = large ? m_largeIcon : m_smallIcon;
}

void CRVTreeListCtrl::InvalidateElementHeight(TreeElement* element) {
  if (IsElement(element)) {
    element->measuredHeight = -1;
  } else {
    for (TreeElement* e = m_root->FirstChild(); e;) {
      e->measuredHeight = -1;
      if (TreeElement* child = e->FirstChild()) {
        e = child;
        continue;
      }
      while (e && e != m_root.get() && !e->NextSibling()) e = e->parent;
      e = (e && e != m_root.get()) ? e->NextSibling() : nullptr;
    }
  }
  InvalidateLayout();
}

// ---------------------------------------------------------------- layout

void CRVTreeListCtrl::UpdateLayout() {
  if (m_layoutValid) return;
  m_layoutValid = true;
  m_scrollBarsValid = false;
  m_firstVisible = nullptr;
  m_content = SIZE{0, 0};
  m_rows.clear();
  m_rowDepths.clear();
  switch (m_viewMode) {
    case 0: LayoutRows(); break;
    case 1: LayoutTiles(); break;
    case 3: LayoutGroups(); break;
    default: m_content = SIZE{-1, -1}; break;
  }
}

void CRVTreeListCtrl::LayoutRows() {
  const int headerWidth = ((m_style & TLCS_HEADER) && m_header) ? m_header->GetTotalWidth() : -1;
  m_rows.clear();
  m_rowDepths.clear();
  int y = 0, width = 0, depth = 0;
  TreeElement* root = m_root.get();
  TreeElement* e = root->FirstChild();
  while (e) {
    if (e->state & TLCIS_VISIBLE) {
      const int h = RowHeight(e);
      const int right = ElementRight(e, depth, headerWidth);
      e->layoutRect = RECT{m_indent * depth, y, right, y + h};
      m_rows.push_back(e);
      m_rowDepths.push_back(depth);
      y += h;
      width = std::max(width, right);
      if ((e->state & TLCIS_EXPANDED) && e->FirstChild()) {
        e = e->FirstChild();
        ++depth;
        continue;
      }
    }
    while (e != root && !e->NextSibling()) {
      e = e->parent;
      --depth;
    }
    e = e == root ? nullptr : e->NextSibling();
  }
  m_content = SIZE{width, y};
}

void CRVTreeListCtrl::LayoutTiles() {
  if (m_tileFlow != 1 && m_tileFlow != 2) {
    RecordError(E_INVALIDARG);
    return;
  }
  const int tw = m_tileSize.cx, th = m_tileSize.cy;
  int x = 0, y = 0, maxX = 0, maxY = 0;
  for (TreeElement* e = m_root->FirstChild(); e; e = e->NextSibling()) {
    if (!(e->state & TLCIS_VISIBLE)) continue;
    if (m_tileFlow == 1 && x > 0 && x + tw > ListWidth()) {
      x = 0;
      y += th;
    } else if (m_tileFlow == 2 && y > 0 && y + th > ListHeight()) {
      y = 0;
      x += tw;
    }
    e->layoutRect = RECT{x, y, x + tw, y + th};
    maxX = std::max(maxX, x + tw);
    maxY = std::max(maxY, y + th);
    if (m_tileFlow == 1)
      x += tw;
    else
      y += th;
  }
  m_content = SIZE{maxX, maxY};
}

void CRVTreeListCtrl::LayoutGroups() {
  const int headerWidth = ((m_style & TLCS_HEADER) && m_header) ? m_header->GetTotalWidth() : -1;
  const int tw = m_tileSize.cx, th = m_tileSize.cy;
  int y = 0, width = 0;
  for (TreeElement* group = m_root->FirstChild(); group; group = group->NextSibling()) {
    if (!(group->state & TLCIS_VISIBLE)) continue;
    const int h = RowHeight(group);
    const int right = ElementRight(group, 0, headerWidth);
    group->layoutRect = RECT{0, y, right, y + h};
    y += h;
    width = std::max(width, right);
    if (!(group->state & TLCIS_EXPANDED)) continue;
    int x = 0;
    bool placed = false;
    for (TreeElement* tile = group->FirstChild(); tile; tile = tile->NextSibling()) {
      if (!(tile->state & TLCIS_VISIBLE)) continue;
      if (x > 0 && x + tw > ListWidth()) {
        x = 0;
        y += th;
      }
      tile->layoutRect = RECT{x, y, x + tw, y + th};
      width = std::max(width, x + tw);
      x += tw;
      placed = true;
    }
    if (placed) y += th;
  }
  m_content = SIZE{width, y};
}

// ---------------------------------------------------------------- visible elements

size_t CRVTreeListCtrl::FirstRowFrom(int y) const {
  return static_cast<size_t>(std::partition_point(m_rows.begin(), m_rows.end(),
                                                  [y](const TreeElement* e) { return e->layoutRect.top < y; }) -
                             m_rows.begin());
}

TreeElement* CRVTreeListCtrl::FindFirstVisible() {
  UpdateLayout();
  if (m_viewMode == 0) {
    const size_t i = FirstRowFrom(m_actual.y);
    return i < m_rows.size() ? m_rows[i] : nullptr;
  }
  for (TreeElement* e = m_root->FirstChild(); e; e = GetNextVisible(e))
    if (e->layoutRect.top >= m_actual.y) return e;
  return nullptr;
}

TreeElement* CRVTreeListCtrl::FindPartlyAbove() {
  UpdateLayout();
  if (m_viewMode == 0) {
    const size_t i = FirstRowFrom(m_actual.y);
    return i > 0 ? m_rows[i - 1] : nullptr;
  }
  TreeElement* last = nullptr;
  for (TreeElement* e = m_root->FirstChild(); e; e = GetNextVisible(e)) {
    if (e->layoutRect.top >= m_actual.y) break;
    last = e;
  }
  return last;
}

TreeElement* CRVTreeListCtrl::GetFirstVisible() {
  if (!m_firstVisible) m_firstVisible = FindFirstVisible();
  return m_firstVisible;
}

int CRVTreeListCtrl::GetVisibleCount() {
  switch (m_viewMode) {
    case 0: return RowHeight(nullptr) > 0 ? ListHeight() / RowHeight(nullptr) : 0;
    case 1: return m_tileSize.cy > 0 ? ListHeight() / m_tileSize.cy : 0;
    case 3: {
      int rows = 0, filled = 0, lastTop = -1;
      for (TreeElement* e = GetFirstVisible(); e && filled < ListHeight(); e = GetNextVisible(e)) {
        if (e->layoutRect.top == lastTop) continue;  // a row of tiles counts once
        lastTop = e->layoutRect.top;
        filled += e->layoutRect.bottom - e->layoutRect.top;
        ++rows;
      }
      return rows;
    }
    default: return 0;
  }
}

// ---------------------------------------------------------------- offsets

void CRVTreeListCtrl::SetWantedY(int y, bool glide) {
  UpdateLayout();
  const int limit = std::max(0, static_cast<int>(m_content.cy) - ListHeight());
  y = std::clamp(y, 0, limit);
  if (!(m_exStyle & TLCXS_FREEVSCROLL) && y > 0 && m_viewMode == 0) {
    // Snap to the top of the first row that starts at or below y within one
    // list height.
    const size_t i = FirstRowFrom(y);
    if (i < m_rows.size() && m_rows[i]->layoutRect.top <= y + ListHeight())
      y = std::min(static_cast<int>(m_rows[i]->layoutRect.top), limit);
  }
  m_wanted.y = y;
  m_scrollBarsValid = false;
  if (!((m_style & TLCS_SMOOTHSCROLL) && glide)) {
    const bool changed = m_actual.y != y;
    m_actual.y = y;
    if (changed) ApplyOffsets(false, true);
  }
  UpdateTimers();
}

void CRVTreeListCtrl::SetWantedX(int x, bool glide) {
  UpdateLayout();
  const int limit = std::max(0, static_cast<int>(m_content.cx) - ListWidth());
  x = std::clamp(x, 0, limit);
  m_wanted.x = x;
  m_scrollBarsValid = false;
  if (!((m_style & TLCS_SMOOTHSCROLL) && glide)) {
    const bool changed = m_actual.x != x;
    m_actual.x = x;
    if (changed) ApplyOffsets(true, false);
  }
  UpdateTimers();
}

void CRVTreeListCtrl::ApplyOffsets(bool xChanged, bool) {
  m_firstVisible = nullptr;
  if (xChanged) PositionHeader();
  InvalidateList();
}

BOOL CRVTreeListCtrl::SetScrollPos(POINT point, BOOL redraw) {
  SetWantedX(point.x, true);
  SetWantedY(point.y, true);
  if (redraw) InvalidateList();
  return TRUE;
}

const POINT* CRVTreeListCtrl::GetScrollPos() {
  // One pair for the process, overwritten by every call, as callers expect.
  static POINT shared;
  shared = m_wanted;
  return &shared;
}

void CRVTreeListCtrl::SmoothStep() {
  const double now = m_glideClock->GetElapsedSeconds();
  const double t = now - m_lastGlide;
  m_lastGlide = now;
  bool xChanged = false, yChanged = false;
  auto step = [t](LONG& actual, LONG wanted) {
    if (actual == wanted) return false;
    double delta = (1.0 - std::exp(-25.0 * t)) * (wanted - actual);
    if (std::fabs(delta) < 1.0) delta = wanted > actual ? 1.0 : -1.0;
    actual += static_cast<LONG>(delta);
    return true;
  };
  xChanged = step(m_actual.x, m_wanted.x);
  yChanged = step(m_actual.y, m_wanted.y);
  if (xChanged || yChanged) {
    m_scrollBarsValid = false;
    ApplyOffsets(xChanged, yChanged);
  }
}

void CRVTreeListCtrl::LineStepVertical(int count) {
  if (m_viewMode == 1 && m_tileFlow == 2) return;
  int step;
  if (m_exStyle & TLCXS_FREEVSCROLL) {
    step = ListHeight() / 6;
  } else if (count > 0) {
    TreeElement* first = GetFirstVisible();
    step = first ? first->layoutRect.bottom - first->layoutRect.top : RowHeight(nullptr);
  } else {
    TreeElement* above = FindPartlyAbove();
    step = above ? above->layoutRect.bottom - above->layoutRect.top : RowHeight(nullptr);
  }
  SetWantedY(m_wanted.y + count * step, true);
}

void CRVTreeListCtrl::LineStepHorizontal(int count) {
  if (m_viewMode == 1 && m_tileFlow == 1) return;
  UpdateLayout();
  int step;
  if (m_viewMode == 1)
    step = m_tileSize.cx;
  else
    step = std::max(1, std::min(ListWidth() / 2, std::abs(static_cast<int>(m_content.cx) - ListWidth()) / 2));
  SetWantedX(m_wanted.x + count * step, true);
}

void CRVTreeListCtrl::Page(bool down) {
  UpdateLayout();
  const int limit = std::max(0, static_cast<int>(m_content.cy) - ListHeight());
  int y = m_wanted.y;
  if (m_viewMode == 1) {
    const int th = std::max(1, static_cast<int>(m_tileSize.cy));
    const int rows = ListHeight() / th;
    y = (y / th + (down ? rows : -rows)) * th;
  } else if (down) {
    const int target = y + ListHeight();
    y = limit;
    for (TreeElement* e = GetFirstVisible(); e; e = GetNextVisible(e)) {
      if (e->layoutRect.bottom >= target) {
        y = e->layoutRect.top - 1;
        break;
      }
    }
  } else {
    const int target = y - ListHeight();
    y = 0;
    for (TreeElement* e = GetFirstVisible(); e; e = GetPrevVisible(e)) {
      if (e->layoutRect.top <= target) {
        y = e->layoutRect.bottom - 1;
        break;
      }
    }
  }
  SetWantedY(std::min(y, limit), true);
}

int CRVTreeListCtrl::ScrollToElement(TreeElement* element) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return 0;
  }
  UpdateLayout();
  SetWantedY(element->layoutRect.top, false);
  InvalidateList();
  return 1;
}

BOOL CRVTreeListCtrl::EnsureVisibleEx(TreeElement* element, BOOL smooth) {
  if (!IsElement(element)) {
    RecordError(E_POINTER);
    return FALSE;
  }
  for (TreeElement* up = element->parent; up && up != m_root.get(); up = up->parent)
    if (!(up->state & TLCIS_EXPANDED)) Expand(up, 2);
  UpdateLayout();
  const int inset = (m_style & TLCS_SYSCOLORS) ? 0 : 3;
  const RECT view{inset, inset, ListWidth() - inset, ListHeight() - inset};
  const RECT& r = element->layoutRect;
  const int h = std::max(1, static_cast<int>(r.bottom - r.top));
  int y = m_wanted.y, x = m_wanted.x;
  while (r.bottom - y >= view.bottom && y < m_content.cy) y += h;
  while (r.top - y <= view.top && y > 0) y -= h;
  if (!(m_viewMode == 0 && m_tileFlow == 1)) {
    if (r.right - x > view.right) x = r.right - view.right;
    if (r.left - x < view.left) x = r.left;
  }
  const POINT before = m_wanted;
  SetWantedX(x, smooth != FALSE);
  SetWantedY(y, smooth != FALSE);
  return before.x != m_wanted.x || before.y != m_wanted.y;
}

// ---------------------------------------------------------------- scroll bars

CRV_ScrollBar* CRVTreeListCtrl::GetScrollBar(int which) {
  // Only the system bars are scroll-bar objects; the skinned sliders are not.
  if (which == 1) return m_vbar;
  if (which == 0) return m_hbar;
  return nullptr;
}

DWORD CRVTreeListCtrl::ModifyScrollBarStyle(int horizontal, int extra, DWORD set, DWORD clear) {
  DWORD& word = m_sliderStyles[static_cast<size_t>((horizontal ? 2 : 0) + (extra ? 1 : 0))];
  const DWORD old = word;
  word = (word | set) & ~clear;
  return old;
}

DWORD CRVTreeListCtrl::GetScrollBarStyle(int horizontal, int extra) {
  return m_sliderStyles[static_cast<size_t>((horizontal ? 2 : 0) + (extra ? 1 : 0))];
}

void CRVTreeListCtrl::CreateSysScrollBars() {
  auto make = [this](bool vertical) {
    auto* bar = new CRV_ScrollBar;
    ScrollBarSetup setup;
    setup.options = RVSB_OPT_CREATE | RVSB_OPT_INIT;
    setup.style = vertical ? 0x50000005 : 0x50000004;
    setup.rect = m_parts[vertical ? TLCP_VSCROLL : TLCP_HSCROLL];
    bar->Setup(this, vertical ? kVScrollId : kHScrollId, &setup);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE;
    info.nMax = vertical ? 100 : 1500;
    bar->SetScrollInfo(&info, FALSE);
    return bar;
  };
  if (!m_vbar) m_vbar = make(true);
  if (!m_hbar) m_hbar = make(false);
  m_vbarShown = true;
  m_scrollBarsValid = false;
}

void CRVTreeListCtrl::DestroySysScrollBars() {
  for (CRV_ScrollBar** bar : {&m_vbar, &m_hbar}) {
    if (!*bar) continue;
    if ((*bar)->GetSafeHwnd()) (*bar)->DestroyWindow();
    delete *bar;
    *bar = nullptr;
  }
}

void CRVTreeListCtrl::SetUpSliders() {
  for (const bool vertical : {true, false}) {
    CRV_Fader*& slider = vertical ? m_vslider : m_hslider;
    if (!(m_style & (vertical ? TLCS_VSCROLL : TLCS_HSCROLL))) {
      if (slider) {
        if (slider->GetSafeHwnd()) slider->DestroyWindow();
        delete slider;
        slider = nullptr;
      }
      continue;
    }
    DWORD& word = m_sliderStyles[vertical ? 0 : 2];
    word |= 0x400000;
    const RECT& rect = m_parts[vertical ? TLCP_VSCROLL : TLCP_HSCROLL];
    if (!slider) {
      auto created = std::make_unique<CRV_Fader>();
      tagsRVFInit init;
      init.options = RVF_OPT_CREATE | RVF_OPT_INIT;
      init.style = WS_CHILD | 0x10000120;
      init.rect = rect;
      init.flags = word;
      init.extendedFlags = m_sliderStyles[vertical ? 1 : 3];
      init.maximum = 0;
      init.defaultValue = 0;
      init.value = 0;
      if (!created->Init(&init, this, vertical ? kVSliderId : kHSliderId)) continue;
      created->CRV_FaderListenerAccu::RegisterListener(static_cast<CRV_FaderListener*>(this), 0);
      slider = created.release();
    } else if (slider->GetSafeHwnd()) {
      ::MoveWindow(slider->GetSafeHwnd(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    }
    GiveSliderImages(slider, rect);
  }
  m_scrollBarsValid = false;
}

void CRVTreeListCtrl::DestroySliders() {
  for (CRV_Fader** slider : {&m_vslider, &m_hslider}) {
    if (!*slider) continue;
    (*slider)->CRV_FaderListenerAccu::UnregisterListener(static_cast<CRV_FaderListener*>(this));
    if ((*slider)->GetSafeHwnd()) (*slider)->DestroyWindow();
    delete *slider;
    *slider = nullptr;
  }
}

void CRVTreeListCtrl::OnFaderPosChanged(const CRV_Sender& sender, long position, int) {
  if (sender.GetExtra() == kHSliderId) {
    SetWantedX(static_cast<int>(position), false);
  } else if (sender.GetExtra() == kVSliderId && m_vslider) {
    // The vertical slider runs upwards.
    SetWantedY(static_cast<int>(m_vslider->GetMaximum() - position), false);
  }
  InvalidateList();
}

bool CRVTreeListCtrl::OnFaderQueryPageStep(const CRV_Sender& sender, int step) {
  if (sender.GetExtra() != kVSliderId) return true;
  // The list pages by whole rows itself; the slider's own step is vetoed.
  Page(step < 0);
  return false;
}

void CRVTreeListCtrl::OnFaderPageStep(const CRV_Sender& sender, int) {
  if (sender.GetExtra() == kHSliderId && m_hslider) SetWantedX(static_cast<int>(m_hslider->GetValue()), false);
}

void CRVTreeListCtrl::OnFaderMouseButton(const CRV_Sender&, int what, UINT) {
  if (what == 1 && GetSafeHwnd()) SetFocus();
}

void CRVTreeListCtrl::UpdateScrollBars() {
  m_scrollBarsValid = true;
  if (!(m_style & TLCS_SYSSCROLLBARS)) {
    auto setUp = [this](CRV_Fader* slider, int content, int list, int offset, bool vertical) {
      if (!slider) return;
      const long maximum = std::max(0, content - list);
      if (slider->GetMaximum() != maximum) slider->SetRange(0, maximum, 0);
      if ((m_style & TLCS_SYSCOLORS)) slider->SetActive(maximum > 0);
      if (!slider->IsDragging()) slider->SetValue(vertical ? maximum - offset : offset, false, true);
      RECT r{};
      slider->GetClientRect(&r);
      const int track = vertical ? r.bottom - r.top : r.right - r.left;
      if (track > 0) {
        const int thumb = content > 0 ? std::max(15, list * track / content) : track;
        slider->SetThumbPercent(100.0f * static_cast<float>(std::min(thumb, track)) / static_cast<float>(track));
      }
      slider->SetStep(list);
    };
    if (m_style & TLCS_VSCROLL) {
      setUp(m_vslider, m_content.cy, ListHeight(), m_actual.y, true);
      AutoResize(true, ListHeight() < m_content.cy);
    }
    if (m_style & TLCS_HSCROLL) {
      setUp(m_hslider, m_content.cx, ListWidth(), m_actual.x, false);
      AutoResize(false, ListWidth() < m_content.cx);
    }
    return;
  }
  if (!m_vbar || !m_hbar) return;
  if (m_style & TLCS_VSCROLL) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMax = std::max(0, static_cast<int>(m_content.cy));
    info.nPage = static_cast<UINT>(std::max(0, ListHeight()));
    info.nPos = m_actual.y;
    m_vbar->SetScrollInfo(&info, TRUE);
    if (m_style & TLCS_AUTOHIDESCROLL) {
      const bool show = m_content.cy >= ListHeight();
      if (show != m_vbarShown) {
        m_vbarShown = show;
        m_vbar->ShowWindow(show ? SW_SHOW : SW_HIDE);
        const RECT& bar = m_parts[TLCP_VSCROLL];
        const LONG edge = show ? bar.left : bar.right;
        m_parts[TLCP_LIST].right = edge;
        m_parts[TLCP_HSCROLL].right = edge;
        m_parts[TLCP_HEADER].right = edge;
        PositionHeader();
        const RECT& h = m_parts[TLCP_HSCROLL];
        ::MoveWindow(m_hbar->GetSafeHwnd(), h.left, h.top, h.right - h.left, h.bottom - h.top, FALSE);
        InvalidateLayout();
        m_scrollBarsValid = false;
        return;
      }
    }
  }
  if (m_style & TLCS_HSCROLL) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMax = std::max(0, static_cast<int>(m_content.cx));
    info.nPage = static_cast<UINT>(std::max(0, ListWidth()));
    info.nPos = m_actual.x;
    m_hbar->SetScrollInfo(&info, TRUE);
  }
}

void CRVTreeListCtrl::UpdateAll() {
  // The auto-hiding bar can change the list width, which changes the
  // layout, which can change whether the bar is needed: a few rounds at most.
  for (int round = 0; round < 4 && (!m_layoutValid || !m_scrollBarsValid); ++round) {
    UpdateLayout();
    UpdateScrollBars();
  }
}

void CRVTreeListCtrl::OnScrollMessage(bool vertical, int code, int position) {
  UpdateLayout();
  if (vertical) {
    const int limit = std::max(0, static_cast<int>(m_content.cy));
    int y = m_wanted.y;
    switch (code) {
      case SB_LINEUP: {
        TreeElement* above = FindPartlyAbove();
        y -= m_viewMode == 1 ? 1 : (above ? above->layoutRect.bottom - above->layoutRect.top : RowHeight(nullptr));
        break;
      }
      case SB_LINEDOWN: {
        TreeElement* first = GetFirstVisible();
        y += m_viewMode == 1 ? 1 : (first ? first->layoutRect.bottom - first->layoutRect.top : RowHeight(nullptr));
        break;
      }
      case SB_PAGEUP: Page(false); return;
      case SB_PAGEDOWN: Page(true); return;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: y = position; break;
      case SB_TOP: y = 0; break;
      case SB_BOTTOM: y = limit; break;
      default: return;
    }
    SetWantedY(std::clamp(y, 0, limit), true);
  } else {
    const int limit = std::max(0, static_cast<int>(m_content.cx));
    int x = m_wanted.x;
    switch (code) {
      case SB_LINELEFT: x -= 1; break;
      case SB_LINERIGHT: x += 1; break;
      case SB_PAGELEFT: x -= ListWidth(); break;
      case SB_PAGERIGHT: x += ListWidth(); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: x = position; break;
      case SB_LEFT: x = 0; break;
      case SB_RIGHT: x = limit; break;
      default: return;
    }
    SetWantedX(std::clamp(x, 0, limit), true);
  }
  UpdateScrollBars();
  InvalidateList();
}

// ---------------------------------------------------------------- arrows and wheel

int CRVTreeListCtrl::ArrowAreaAt(POINT client) const {
  const std::pair<int, int> areas[] = {{TLCP_ARROWUP, 2}, {TLCP_ARROWDOWN, 4}, {TLCP_ARROWLEFT, 8},
                                       {TLCP_ARROWRIGHT, 16}};
  for (const auto& [part, code] : areas) {
    const RECT& r = m_parts[static_cast<size_t>(part)];
    if (!::IsRectEmpty(&r) && ::PtInRect(&r, client)) return code;
  }
  return 1;
}

int CRVTreeListCtrl::GetScrollButtonState(int* pressed, RECT* rect) {
  if (pressed) *pressed = m_arrowPressed ? 1 : 0;
  if (rect) {
    const int part = m_hotArea == 2 ? TLCP_ARROWUP : m_hotArea == 4 ? TLCP_ARROWDOWN
                   : m_hotArea == 8 ? TLCP_ARROWLEFT : m_hotArea == 16 ? TLCP_ARROWRIGHT : 0;
    *rect = part ? m_parts[static_cast<size_t>(part)] : RECT{0, 0, 0, 0};
  }
  return m_hotArea;
}

void CRVTreeListCtrl::ArrowStep(int area) {
  switch (area) {
    case 2: LineStepVertical(-1); break;
    case 4: LineStepVertical(1); break;
    case 8: LineStepHorizontal(-1); break;
    case 16: LineStepHorizontal(1); break;
    default: break;
  }
}

void CRVTreeListCtrl::OnArrowPress(int area) {
  m_hotArea = area;
  m_arrowPressed = true;
  m_arrowRepeat = 0;
  ArrowStep(area);
  Notify(TLCN_SCROLLBUTTON, area);
  SetTimer(kArrowTimer, 600);
}

void CRVTreeListCtrl::OnArrowTimer() {
  if (!m_arrowPressed) {
    KillTimer(kArrowTimer);
    return;
  }
  ArrowStep(m_hotArea);
  // The repeat speeds up: 300, 150, 100, 75, 60, 50, then 42 ms for good.
  if (m_arrowRepeat < 7) {
    ++m_arrowRepeat;
    SetTimer(kArrowTimer, static_cast<UINT>(600 / (2 * m_arrowRepeat)));
  }
}

void CRVTreeListCtrl::OnWheel(int delta) {
  m_wheelSum += delta;
  if (std::abs(m_wheelSum) < 120) return;
  const DWORD now = ::GetTickCount();
  // Turns in quick succession scroll further: (t + 40) / (t + 6) lines per
  // notch, t the milliseconds since the previous step.
  const long t = m_haveWheelTick ? static_cast<long>(now - m_lastWheelTick) : 1000000L;
  m_lastWheelTick = now;
  m_haveWheelTick = true;
  const int lines = static_cast<int>((m_wheelSum / -120) * ((t + 40) / (t + 6)));
  m_wheelSum %= 120;
  if (lines == 0) return;
  if (m_viewMode == 1 && m_tileFlow == 2)
    LineStepHorizontal(lines);
  else
    LineStepVertical(lines);
}

void CRVTreeListCtrl::OnSize() {
  if (m_ownResize) return;
  if ((m_exStyle & TLCXS_CORNERREGION) && GetSafeHwnd()) {
    RECT client;
    GetClientRect(&client);
    const int w = m_parts[TLCP_VSCROLL].right - m_parts[TLCP_VSCROLL].left;
    const int h = m_parts[TLCP_HSCROLL].bottom - m_parts[TLCP_HSCROLL].top;
    HRGN region = ::CreateRectRgn(0, 0, client.right, client.bottom);
    HRGN corner = ::CreateRectRgn(client.right - w, client.bottom - h, client.right, client.bottom);
    ::CombineRgn(region, region, corner, RGN_DIFF);
    ::DeleteObject(corner);
    ::SetWindowRgn(GetSafeHwnd(), region, TRUE);
  }
  Notify(TLCN_SIZE, 0);
  RefreshLayer();
}

// ---------------------------------------------------------------- messages

LRESULT CRVTreeListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      RECT client;
      GetClientRect(&client);
      RECT outer;
      CWnd::GetWindowRect(&outer);
      if (CWnd* parent = CWnd::GetParent()) parent->ScreenToClient(&outer);
      m_parts[TLCP_WINDOW] = outer;
      if (::IsRectEmpty(&m_parts[TLCP_LIST])) m_parts[TLCP_LIST] = client;
      LoadBackgroundBitmaps();
      if (m_style & TLCS_HEADER) CreateHeader();
      if (m_style & TLCS_SYSSCROLLBARS) CreateSysScrollBars();
      break;
    }
    case WM_TIMER:
      if (wParam == kArrowTimer) {
        OnArrowTimer();
        return 0;
      }
      if (wParam == kGlideTimer) {
        if (m_style & TLCS_SMOOTHSCROLL) SmoothStep();
        UpdateTimers();
        return 0;
      }
      break;
    case WM_MOUSEWHEEL:
      if (m_exStyle & TLCXS_WHEELUNDERCURSOR) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        HWND under = ::WindowFromPoint(cursor);
        if (under != GetSafeHwnd() && !::IsChild(GetSafeHwnd(), under)) return 0;
      }
      OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case 1248:
      if (::GetFocus() != GetSafeHwnd()) OnWheel(static_cast<int>(static_cast<SHORT>(wParam)));
      return 0;
    case WM_MOUSEMOVE:
      if (!m_arrowPressed) {
        const int area = ArrowAreaAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (area != m_hotArea) {
          m_hotArea = area;
          Invalidate(FALSE);
        }
      }
      if (m_arrowPressed) return 0;
      break;
    case WM_LBUTTONDOWN: {
      const int area = ArrowAreaAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (area != 1) {
        OnArrowPress(area);
        return 0;
      }
      OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
      return 0;
    }
    case WM_LBUTTONUP:
      if (m_arrowPressed) {
        m_arrowPressed = false;
        Invalidate(FALSE);
        return 0;
      }
      OnLButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      OnScrollMessage(message == WM_VSCROLL, LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
      return 0;
    case WM_SIZE:
      OnSize();
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC screen = ::BeginPaint(GetSafeHwnd(), &ps);
      RECT client;
      GetClientRect(&client);
      HDC memory = ::CreateCompatibleDC(screen);
      HBITMAP bitmap = ::CreateCompatibleBitmap(screen, std::max(1, static_cast<int>(client.right)),
                                                std::max(1, static_cast<int>(client.bottom)));
      HGDIOBJ old = ::SelectObject(memory, bitmap);
      DrawControl(memory, ps.rcPaint);
      ::BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
      ::SelectObject(memory, old);
      ::DeleteObject(bitmap);
      ::DeleteDC(memory);
      ::EndPaint(GetSafeHwnd(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (m_header && OnHeaderNotify(lParam, &result)) return result;
      break;
    }
    default:
      break;
  }
  LRESULT answer = 0;
  const bool handled = OnInputMessage(message, wParam, lParam, &answer);
  UpdateTimers();
  if (handled) return answer;
  return CRVTreeListBaseV1_15::WindowProc(message, wParam, lParam);
}

void CRVTreeListCtrl::UpdateTimers() {
  if (!GetSafeHwnd()) return;
  const bool tick = (m_hoverEnabled && m_hoverElement && !m_hoverReported) ||
                    (m_buttonDown && (m_dragging || m_marqueeOpen));
  const bool glide = (m_style & TLCS_SMOOTHSCROLL) && (m_actual.x != m_wanted.x || m_actual.y != m_wanted.y);
  if (tick != m_tickTimerOn) {
    if (tick)
      SetTimer(kDragTimer, 100);
    else
      KillTimer(kDragTimer);
    m_tickTimerOn = tick;
  }
  if (glide != m_glideTimerOn) {
    if (glide) {
      // The glide's first step measures from now, not from the last glide.
      m_lastGlide = m_glideClock->GetElapsedSeconds();
      SetTimer(kGlideTimer, 30);
    } else {
      KillTimer(kGlideTimer);
    }
    m_glideTimerOn = glide;
  }
}

// Geometry of the tree-list control: part rectangles, row heights and
// element widths, the view modes and tile sizes, the layout of rows, tiles
// and groups, and the visible elements.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "skin/treelist/CHeadCtrlEx.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/TreeListDefs.h"

// ---------------------------------------------------------------- parts

int CRVTreeListCtrl::ListWidth() const { return ListRect().right - ListRect().left; }
int CRVTreeListCtrl::ListHeight() const { return ListRect().bottom - ListRect().top; }

// The rectangle arrives in the same coordinates as the window's own place, but every part except
// the window and TLCP_AUTOSIZE is stored relative to the window's top left. With the window at
// (100,50), a list rectangle of (110,60,300,250) is kept as (10,10,200,200). Set TLCP_WINDOW
// before the other parts, since the offset is taken from whatever is stored at that moment. A null
// rectangle stores nothing and can still trigger the apply step.
void CRVTreeListCtrl::SetPartRect(int part, const RECT* rect) {
  // The apply request travels as a flag inside the part number, so it must be stripped before the
  // number is compared or used as an index.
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

// Gives the window its full size first, places bitmaps, scroll bars and header against that size,
// and only then cuts off the space of scroll bars that are not needed.
void CRVTreeListCtrl::ApplyWholeLayout() {
  const bool autoSize = (m_exStyle & TLCXS_AUTOSIZE) && !(m_style & TLCS_SYSSCROLLBARS);
  RECT& w = m_parts[TLCP_WINDOW];
  if (autoSize) {
    // The window may have been moved by its parent since: its actual place
    // plus the space given up is the full rectangle.
    RECT actual{};
    GetWindowRect(&actual);
    if (HWND parent = ::GetParent(GetSafeHwnd())) ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&actual), 2);
    // Adds back what the previous run cut off. A window now ending at 280 with m_autoApplied.cx of
    // 20 has a full right edge of 300; without this the window would shrink again on each run.
    w = RECT{actual.left, actual.top, actual.right + m_autoApplied.cx, actual.bottom + m_autoApplied.cy};
  }
  // While this is set OnSize returns at once and SetPartRect does not apply, so the size message
  // that MoveWindow sends cannot start another layout in the middle of this one.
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
    // m_autoTaken is the wanted cut and m_autoApplied the one the window really has. AutoResize
    // changes the first before calling here, so the old cut must still be known above to restore
    // the full rectangle.
    m_autoApplied = m_autoTaken;
  }
  Invalidate(FALSE);
}

// Gives the room of an unneeded scroll bar back by narrowing the window, or by lowering its height
// for the horizontal bar. With a window 300 wide and the slider starting at 280 the cut is 20. A
// needed bar or a fixed dimension makes the cut 0, which restores the full size.
void CRVTreeListCtrl::AutoResize(bool vertical, bool needed) {
  if (!(m_exStyle & TLCXS_AUTOSIZE) || (m_style & TLCS_SYSSCROLLBARS) || !GetSafeHwnd()) return;
  const bool fixed = (m_exStyle & (vertical ? TLCXS_FIXEDWIDTH : TLCXS_FIXEDHEIGHT)) != 0;
  LONG& taken = vertical ? m_autoTaken.cx : m_autoTaken.cy;
  LONG amount = 0;
  if (!needed && !fixed) {
    const RECT& reserve = m_parts[TLCP_AUTOSIZE];
    const RECT& window = m_parts[TLCP_WINDOW];
    const RECT& slider = m_parts[vertical ? TLCP_VSCROLL : TLCP_HSCROLL];
    // One non-zero side is enough for the reserve to replace the slider position in both
    // directions. A reserve with just right set to 25 cuts 25 from the width and nothing from the
    // height.
    const bool reserved = reserve.left || reserve.top || reserve.right || reserve.bottom;
    if (vertical)
      amount = reserved ? reserve.right : (window.right - window.left) - slider.left;
    else
      amount = reserved ? reserve.bottom : (window.bottom - window.top) - slider.top;
    amount = std::max<LONG>(0, amount);
  }
  if (amount == taken) return;
  // This writes through the reference into m_autoTaken, which ApplyWholeLayout reads, so it has to
  // come before that call.
  taken = amount;
  ApplyWholeLayout();
  if (amount > 0) {
    if (vertical)
      SetWantedX(0, false);
    else
      SetWantedY(0, false);
  }
}

// Rectangles come back as stored: the window and TLCP_AUTOSIZE as they were given, the other
// stored parts relative to the window.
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
    // Not a stored part but the current cut, expressed as a size from the origin.
    case TLCP_AUTOSIZED:
      *rect = RECT{0, 0, m_autoTaken.cx, m_autoTaken.cy};
      return TRUE;
    default:
      return FALSE;
  }
}

// Takes a wanted list rectangle and replaces it with the window rectangle that would give it. Only
// the size of the input counts: if the list is 200 by 100 and 250 by 180 is asked for, the window
// grows by 50 to the right and 80 downwards.
void CRVTreeListCtrl::CalcWindowRect(RECT* rect) {
  if (!rect) return;
  const RECT& w = m_parts[TLCP_WINDOW];
  const int dw = (rect->right - rect->left) - ListWidth();
  const int dh = (rect->bottom - rect->top) - ListHeight();
  *rect = RECT{w.left, w.top, w.right + dw, w.bottom + dh};
}

// A negative size marks a view mode that has no layout, and it is reported as 1.
void CRVTreeListCtrl::GetContentSize(SIZE* size) {
  if (!size) return;
  UpdateLayout();
  *size = SIZE{m_content.cx < 0 ? 1 : m_content.cx, m_content.cy < 0 ? 1 : m_content.cy};
}

// Layout rectangles are in content coordinates, so the scroll position is subtracted to give the
// place in the list. An element scrolled out above gets a negative top.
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

// With variable heights the listeners are asked once through TLCN_MEASURE and the answer is kept
// in the element until InvalidateElementHeight resets it. A non-zero answer selects the fixed
// height and stores nothing, so the question comes again next time. A null element yields the
// general height of the view mode.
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
    // A fixed height of -1 means none is set, and the font decides: a font height of -12 gives 15.
    // With TLCS_SYSCOLORS and a tile height of 20 that rises to 20.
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

// The header's total width wins when there is one. Otherwise a measured width is used, so
// RowHeight must run first for the same element, or the text is measured. Text of 60 at depth 2
// with an indent of 16 ends at 60 + 32 + 5 = 97, before buttons and images. The result is widened
// to the list, so short rows still span it.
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
    if ((m_style & TLCS_CHECKBOXES) && (element->state & (TLCIS_CHECKED | TLCIS_UNCHECKED))) right += kButtonColumn;
    // A selected element counts its selected image and an unselected one its normal image, so the
    // width can change with the selection.
    const bool selected = (element->state & TLCIS_SELECTED) != 0;
    if (element->image >= 0 && !selected && m_images) right += m_smallIcon.cx + 1;
    if (element->selectedImage >= 0 && selected && m_selectedImages) right += m_smallIcon.cx + 1;
  }
  return std::max(right, ListWidth());
}

// The mode is stored unchecked; UpdateLayout lays out 0, 1 and 3 only. A non-zero force repeats
// the reset and the notification even if the mode stays the same.
int CRVTreeListCtrl::SetViewModeEx(int mode, int force) {
  const int old = m_viewMode;
  m_viewMode = mode;
  if (old != mode || force) {
    InvalidateLayout();
    // Positions of the old mode mean nothing in the new one, so scrolling restarts at the origin.
    m_wanted = m_actual = POINT{0, 0};
    m_scrollBarsValid = false;
    InvalidateList();
    NotifyElement(TLCN_VIEWCHANGED, nullptr, nullptr, nullptr);
  }
  return old;
}

void CRVTreeListCtrl::SetTileSize(SIZE* old, int width, int height) {
  // Written before the comparison, so the caller gets the old size even when nothing changes.
  if (old) *old = m_tileSize;
  if (m_tileSize.cx == width && m_tileSize.cy == height) return;
  m_tileSize = SIZE{width, height};
  InvalidateLayout();
  // The argument tells what changed: 1 the large icon, 2 the small icon, 4 the tile size, 8 the
  // tile flow.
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

// Anything that is not a valid element, null included, resets the whole tree.
void CRVTreeListCtrl::InvalidateElementHeight(TreeElement* element) {
  if (IsElement(element)) {
    element->measuredHeight = -1;
  } else {
    // Visits the tree depth first without recursion: down to the first child, else up through the
    // parents until one has a next sibling. Reaching the root ends the walk.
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
  // Set before the work starts, because measuring a row notifies listeners. One that asks for the
  // content size from there returns from the nested call instead of starting a second layout.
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

// Places each shown element below the last and descends only into expanded ones. With rows of 18
// and an indent of 16, the first child of an expanded first row gets left 16, top 18 and bottom
// 36. m_rows and m_rowDepths grow together and share their indexes.
void CRVTreeListCtrl::LayoutRows() {
  const int headerWidth = ((m_style & TLCS_HEADER) && m_header) ? m_header->GetTotalWidth() : -1;
  m_rows.clear();
  m_rowDepths.clear();
  int y = 0, width = 0, depth = 0;
  TreeElement* root = m_root.get();
  TreeElement* e = root->FirstChild();
  while (e) {
    // A hidden element takes no room, and its children are skipped with it because the descent
    // happens inside this branch.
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
  // The content stays 0 by 0 as UpdateLayout set it. The layout still counts as valid, so the
  // error is recorded once per invalidation.
  if (m_tileFlow != 1 && m_tileFlow != 2) {
    RecordError(E_INVALIDARG);
    return;
  }
  const int tw = m_tileSize.cx, th = m_tileSize.cy;
  int x = 0, y = 0, maxX = 0, maxY = 0;
  for (TreeElement* e = m_root->FirstChild(); e; e = e->NextSibling()) {
    if (!(e->state & TLCIS_VISIBLE)) continue;
    // In a list 100 wide, tiles of 40 go to 0 and 40; the third would end at 120 and wraps to the
    // next line. The test on x keeps a tile wider than the list from wrapping forever onto empty
    // lines.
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

// Top-level elements become full rows, and the direct children of an expanded one flow below it as
// tiles, starting a new line for each group. Deeper levels are not placed.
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
    // Steps past the last line of tiles, full or not. A group whose tiles are all hidden adds no
    // line.
    if (placed) y += th;
  }
  m_content = SIZE{width, y};
}

// ---------------------------------------------------------------- visible elements

size_t CRVTreeListCtrl::FirstRowFrom(int y) const {
  // The binary search relies on m_rows being in ascending order of top. With tops 0, 18 and 36, y
  // = 20 gives index 2; past the last row the result is m_rows.size().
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

// Counterpart of FindFirstVisible, returning the last element that starts above the scroll
// position. With tops 0, 18 and 36 and a position of 20 this is the row at 18, while
// FindFirstVisible gives the one at 36.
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
  // Kept until a new layout clears it. A null result is not remembered, so an empty list is
  // searched on each call.
  if (!m_firstVisible) m_firstVisible = FindFirstVisible();
  return m_firstVisible;
}

int CRVTreeListCtrl::GetVisibleCount() {
  switch (m_viewMode) {
    case 0: return RowHeight(nullptr) > 0 ? ListHeight() / RowHeight(nullptr) : 0;
    case 1: return m_tileSize.cy > 0 ? ListHeight() / m_tileSize.cy : 0;
    case 3: {
      // Here real heights are added up and the last row may stick out: in a list of 100, a group
      // row of 18 and tile lines of 40 count as 4 rows. Tops start at 0, so -1 matches none of
      // them.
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

void CRVTreeListCtrl::OnSize() {
  if (m_ownResize) return;
  if ((m_exStyle & TLCXS_CORNERREGION) && GetSafeHwnd()) {
    RECT client;
    GetClientRect(&client);
    const int w = m_parts[TLCP_VSCROLL].right - m_parts[TLCP_VSCROLL].left;
    const int h = m_parts[TLCP_HSCROLL].bottom - m_parts[TLCP_HSCROLL].top;
    // Cuts the square where the two scroll bars meet out of the window. In a 300 by 200 client
    // area with bars of 16 it starts at (284,184). SetWindowRgn takes over the region, so only the
    // corner is deleted here.
    HRGN region = ::CreateRectRgn(0, 0, client.right, client.bottom);
    HRGN corner = ::CreateRectRgn(client.right - w, client.bottom - h, client.right, client.bottom);
    ::CombineRgn(region, region, corner, RGN_DIFF);
    ::DeleteObject(corner);
    ::SetWindowRgn(GetSafeHwnd(), region, TRUE);
  }
  Notify(TLCN_SIZE, 0);
  RefreshLayer();
}

// The tree-list control's scroll offsets: the wanted and the actual
// offset with clamping, snapping and smooth gliding, line steps, paging and
// scrolling elements into view.

#include <algorithm>
#include <cmath>

#include "platform/user/User.h"
#include "skin/treelist/CRVTreeListCtrl.h"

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

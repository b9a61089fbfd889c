// Mouse and keyboard on the tree-list control: hit-testing, the selection
// rules of clicks with CTRL and SHIFT, expand buttons and check boxes, keys,
// and moving elements inside the list by dragging them.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/com/DragDrop.h"
#include "platform/kernel/Errors.h"
#include "skin/controls/labeldlg/CRV_LabelDlg.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/TreeListDefs.h"

namespace {

// The selection-change reasons carried by TLCN_SELCHANGED.
constexpr UINT kSelLeft = 2;
constexpr UINT kSelRight = 4;
constexpr UINT kSelMarquee = 8;
constexpr int kEditorMaxWidth = 150;

// The high bit tells whether the key is down; the low bit is just the toggle state.
bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// True when `element` is `top` or lies below it.
bool WithinSubtree(const TreeElement* element, const TreeElement* top) {
  // The element itself counts as part of its subtree, and null belongs to none.
  for (; element; element = element->parent)
    if (element == top) return true;
  return false;
}

// A movable dragged element that holds the new parent would be linked under
// itself: its subtree would drop out of the tree and every walk up the
// parents would loop.
bool ParentInsideDragged(const TreeElement* newParent, const std::vector<TreeElement*>& dragged) {
  // Elements that are not movable are ignored here, since Drop leaves them where they are.
  return std::any_of(dragged.begin(), dragged.end(), [newParent](const TreeElement* e) {
    return (e->state & TLCIS_MOVABLE) && WithinSubtree(newParent, e);
  });
}

}  // namespace

// ---------------------------------------------------------------- hit-testing

TreeElement* CRVTreeListCtrl::HitTest(int x, int y, int) {
  bool outsideIcon = false;
  return HitTestEx(POINT{x, y}, &outsideIcon);
}

// Turns the window point into content coordinates and returns the first matching element in tree
// order, or null. *outsideIcon is set only for a hit in the two views that draw large icons.
TreeElement* CRVTreeListCtrl::HitTestEx(POINT window, bool* outsideIcon) {
  *outsideIcon = false;
  const RECT list = ListRect();
  if (!::PtInRect(&list, window)) return nullptr;
  // The rectangles and the scroll offset below are valid only after a pending layout has been
  // carried out.
  UpdateLayout();
  // With the list's top at 20 and 100 scrolled away, a click at y = 50 is content y = 130.
  const POINT p{window.x - list.left + m_actual.x, window.y - list.top + m_actual.y};
  const bool enter = m_viewMode == 0 || m_viewMode == 3;
  std::vector<TreeElement*> stack;
  // Pushed last to first, so that the first sibling is popped and tested first.
  for (TreeElement* e = m_root->LastChild(); e; e = e->PrevSibling()) stack.push_back(e);
  while (!stack.empty()) {
    TreeElement* e = stack.back();
    stack.pop_back();
    // Skipping here also skips the children, which are pushed only at the end of the loop body.
    if (!(e->state & TLCIS_VISIBLE)) continue;
    RECT r = e->layoutRect;
    if (m_exStyle & TLCXS_MARGINHIT) {
      r.left += e->margins.left;
      r.top += e->margins.top;
      r.right -= e->margins.right;
      r.bottom -= e->margins.bottom;
    }
    bool hit = ::PtInRect(&r, p) != FALSE;
    // The owner is asked about elements the rectangle missed as well. Bit 0x1 forces a hit and bit
    // 0x2 a miss; with both set the miss wins, as it is tested last.
    if (m_exStyle & TLCXS_OWNERHITTEST) {
      tagsTLCNHitTest test;
      test.element = e;
      test.x = p.x;
      test.y = p.y;
      test.rect = r;
      Notify(TLCN_HITTEST, reinterpret_cast<LPARAM>(&test));
      if (test.answer & 0x1) hit = true;
      if (test.answer & 0x2) hit = false;
    }
    if (hit) {
      if (m_viewMode == 1 || m_viewMode == 3) {
        // The icon is centred across the element and starts 10 below its top: an element 100 wide
        // with a 32 wide icon has it from 34 to 66.
        const int left = (e->layoutRect.left + e->layoutRect.right - m_largeIcon.cx) / 2;
        const RECT icon{left, e->layoutRect.top + 10, left + m_largeIcon.cx, e->layoutRect.top + 10 + m_largeIcon.cy};
        *outsideIcon = ::PtInRect(&icon, p) == FALSE;
      }
      return e;
    }
    // Children have rectangles of their own, so they are tested although the parent was missed.
    if (enter && (e->state & TLCIS_EXPANDED))
      for (TreeElement* c = e->LastChild(); c; c = c->PrevSibling()) stack.push_back(c);
  }
  return nullptr;
}

// ---------------------------------------------------------------- selection

void CRVTreeListCtrl::RebuildSelection() {
  // The state bits are the source and this list is derived from them. It must be rebuilt after
  // bits change or elements go, before m_selection is handed to an owner; selected elements in
  // collapsed branches are included.
  m_selectionElements.clear();
  m_anyMovable = false;
  for (TreeElement* e = m_root->FirstChild(); e; e = NextInTree(e, true)) {
    if (!(e->state & TLCIS_SELECTED)) continue;
    m_selectionElements.push_back(e);
    if (e->state & TLCIS_MOVABLE) m_anyMovable = true;
  }
  m_selection.count = static_cast<int32_t>(m_selectionElements.size());
  // This points into the vector's own storage, so it has to be set again whenever the vector is
  // refilled.
  m_selection.elements = m_selectionElements.empty() ? nullptr : m_selectionElements.data();
}

// Steps in depth-first order: first child, else the next sibling of the element or of its nearest
// ancestor that has one. The climb stops at m_root, which ends the walk with null. Without
// enterAll, collapsed children are passed over.
TreeElement* CRVTreeListCtrl::NextInTree(TreeElement* element, bool enterAll) const {
  if (element->FirstChild() && (enterAll || (element->state & TLCIS_EXPANDED))) return element->FirstChild();
  TreeElement* up = element;
  while (up && up != m_root.get() && !up->NextSibling()) up = up->parent;
  return (up && up != m_root.get()) ? up->NextSibling() : nullptr;
}

void CRVTreeListCtrl::DeselectAll() {
  // Only the bits are cleared; m_selectionElements keeps its old content until RebuildSelection
  // runs.
  for (TreeElement* e = m_root->FirstChild(); e; e = NextInTree(e, true)) e->state &= ~TLCIS_SELECTED;
}

int CRVTreeListCtrl::SelectElement(TreeElement* element) { return SelectElementEx(element, false); }

int CRVTreeListCtrl::SelectElementEx(TreeElement* element, bool extend) {
  if (!IsElement(element)) return 0;
  // Extending needs the multi-select style; without it the other elements are deselected whatever
  // the caller asked for.
  if (!((m_style & TLCS_MULTISELECT) && extend)) DeselectAll();
  element->state |= TLCIS_SELECTED;
  if (!(m_style & TLCS_NODRAGOUT)) RebuildSelection();
  InvalidateList();
  // Reason 1 sets this apart from the mouse reasons 2, 4 and 8.
  NotifyElement(TLCN_SELCHANGED, element, nullptr, nullptr, 1);
  return 1;
}

// The elements reachable through expanded parents in display order; the
// children are entered only in the row view.
std::vector<TreeElement*> CRVTreeListCtrl::DisplayOrder() {
  std::vector<TreeElement*> out;
  for (TreeElement* e = m_root->FirstChild(); e;) {
    // Hidden elements are kept in this list, unlike in ShownOrder.
    out.push_back(e);
    if (m_viewMode == 0) {
      e = NextInTree(e, false);
    } else {
      e = e->NextSibling();
    }
  }
  return out;
}

// Runs on the press and, for the left button, again on the release. A plain press on an element
// already selected leaves the group alone so that it can be dragged; the release then reduces the
// selection to that element. It changes state bits only, so callers follow it with
// RebuildSelection.
void CRVTreeListCtrl::MouseSelect(TreeElement* element, WPARAM keys, UINT button, bool up) {
  if (!element) return;
  // This and the anchor are read before anything is deselected, as the steps below clear the bits
  // they depend on.
  const bool wasSelected = (element->state & TLCIS_SELECTED) != 0;
  TreeElement* anchor = GetFirstSelected();
  const bool multi = (m_style & TLCS_MULTISELECT) != 0;
  const bool ctrl = multi && (keys & MK_CONTROL);
  const bool shift = multi && (keys & MK_SHIFT);
  const bool toggle = (m_style & TLCS_TOGGLESELECT) || (keys & MK_CONTROL);
  if (!ctrl && !shift) {
    // A right press on a selected element keeps the whole group; on any other element it starts a
    // new selection.
    if (button == kSelRight ? !wasSelected : (!wasSelected || up)) DeselectAll();
  }
  if (ctrl || shift || button == kSelRight || !wasSelected || up) {
    if (up) {
      // The deselection above may have cleared this bit, so it is put back from the state read at
      // the start.
      if (wasSelected) element->state |= TLCIS_SELECTED;
      InvalidateList();
      NotifyElement(TLCN_SELCHANGED, element, nullptr, nullptr, button);
      return;
    }
    // The range runs from the first selected element to the pressed one and replaces the old
    // selection: with B selected, SHIFT and a press on D selects B, C and D.
    if (shift && anchor && anchor != element) {
      DeselectAll();
      const std::vector<TreeElement*> order = DisplayOrder();
      const auto a = std::find(order.begin(), order.end(), anchor);
      const auto b = std::find(order.begin(), order.end(), element);
      // An anchor inside a collapsed branch is not in the display order, and then no range is
      // made.
      if (a != order.end() && b != order.end()) {
        // The anchor may lie below the pressed element, so the two ends are sorted; both belong to
        // the range.
        auto first = std::min(a, b), last = std::max(a, b);
        for (auto it = first; it <= last; ++it) (*it)->state |= TLCIS_SELECTED;
      }
    }
  }
  if (!wasSelected) {
    element->state |= TLCIS_SELECTED;
  } else if (toggle) {
    element->state &= ~TLCIS_SELECTED;
  }
  InvalidateList();
  NotifyElement(TLCN_SELCHANGED, element, nullptr, nullptr, button);
}

// ---------------------------------------------------------------- mouse

void CRVTreeListCtrl::ToggleAndReveal(TreeElement* element) {
  Expand(element, 3);
  if (!(element->state & TLCIS_EXPANDED)) return;
  // Expanding moved rows, so the positions used below have to be computed afresh.
  UpdateLayout();
  const int rowHeight = std::max(1, RowHeight(element));
  const int visibleRows = std::max(1, ListHeight() / rowHeight);
  int childRows = 0;
  for (TreeElement* c = element->FirstChild(); c; c = c->NextSibling())
    if (c->state & TLCIS_VISIBLE) ++childRows;
  const int elementRow = element->layoutRect.top / rowHeight + 1;
  // Capping the child count at the visible rows keeps the element itself in view. With rows of 20,
  // ten visible rows, the element at top 180 (row 10) and 30 children, this is 20 * (10 + 10 - 10
  // - 1) = 180, which puts the element at the top.
  const int wanted = rowHeight * (std::min(childRows, visibleRows) + elementRow - visibleRows - 1);
  // Scrolls downwards only; a view already far enough down stays put.
  if (m_wanted.y < wanted) SetWantedY(wanted, false);
}

void CRVTreeListCtrl::OnLButtonDown(POINT point, WPARAM keys) {
  // With the mouse captured, moves and the release reach this window even when the pointer has
  // left it.
  SetCapture();
  SetFocus();
  if (::GetFocus() != GetSafeHwnd()) {
    // A press that starts nothing: the debug log says why, for a click or
    // drag that seemed to go nowhere.
    char text[96];
    std::snprintf(text, sizeof text, "list %p: a press taken no further, the focus is with %p\n",
                  static_cast<void*>(GetSafeHwnd()), static_cast<void*>(::GetFocus()));
    OutputDebugString(text);
    return;
  }
  bool outsideIcon = false;
  TreeElement* element = HitTestEx(point, &outsideIcon);
  m_pressed = element;
  const RECT listArea = ListRect();
  // A marquee starts only on empty space. Its corners are content coordinates, so scrolling does
  // not move the anchor away from the rows it was set on.
  if (!element && (m_style & TLCS_MARQUEE) && ::PtInRect(&listArea, point)) {
    m_marqueeOpen = true;
    m_marqueeAnchor = m_marqueeCorner =
        POINT{point.x - listArea.left + m_actual.x, point.y - listArea.top + m_actual.y};
  }
  if (element && m_viewMode == 0) {
    const RECT list = ListRect();
    // Measured from the element's own left edge, so the columns below work at every indentation
    // and scroll offset.
    const int x = point.x - list.left + m_actual.x - element->layoutRect.left;
    const bool hasChildren = ElementHasChildren(element);
    if ((m_style & TLCS_HASBUTTONS) && hasChildren && x >= 0 && x < kButtonColumn) {
      ToggleAndReveal(element);
      // Returning before m_buttonDown is set means that this press can start no drag and its
      // release does nothing more.
      return;
    }
    // The check box stands after the button column when buttons or lines are shown, and takes its
    // place otherwise.
    const int checkLeft = (m_style & (TLCS_HASBUTTONS | TLCS_HASLINES)) ? kButtonColumn : 0;
    // An element with neither check bit has no box to hit.
    if ((m_style & TLCS_CHECKBOXES) && (element->state & (TLCIS_CHECKED | TLCIS_UNCHECKED)) && x >= checkLeft &&
        x < checkLeft + kButtonColumn) {
      NotifyElement(TLCN_CHECKCLICK, element, nullptr, nullptr);
      // When m_checkToggle is off, the notice is all that happens, and changing the state is up to
      // the owner.
      if (m_checkToggle) ToggleCheck(element);
      return;
    }
  }
  if (!(m_style & TLCS_NOMOUSESELECT)) {
    MouseSelect(element, keys, kSelLeft, false);
    RebuildSelection();
  }
  m_buttonDown = true;
  m_dragging = false;
  m_movable = m_anyMovable;
  POINT screen = point;
  ClientToScreen(&screen);
  NotifyElement(TLCN_LBUTTONDOWN, element, &screen, nullptr);
  // An owner that selects by itself does it during the notice; a drag
  // carries what is selected now.
  RebuildSelection();
  // Read again because the notice may have changed which elements are selected.
  m_movable = m_anyMovable;
  InvalidateList();
}

// Keeps exactly one of the two check bits set; an element with neither becomes checked. The notice
// follows the change, so the owner reads the new state.
void CRVTreeListCtrl::ToggleCheck(TreeElement* element) {
  if (element->state & TLCIS_CHECKED) {
    element->state = (element->state & ~TLCIS_CHECKED) | TLCIS_UNCHECKED;
  } else {
    element->state = (element->state & ~TLCIS_UNCHECKED) | TLCIS_CHECKED;
  }
  RedrawElement(element);
  NotifyElement(TLCN_CHECKCHANGED, element, nullptr, nullptr);
}

void CRVTreeListCtrl::OnLButtonUp(POINT point, WPARAM keys) {
  // OnLButtonDown captures before its early returns, so the capture is given up before asking
  // whether a press is under way.
  if (::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
  if (!m_buttonDown) return;
  m_buttonDown = false;
  m_movable = false;
  const bool wasDragging = m_dragging;
  m_dragging = false;
  // MoveMarquee has already applied and announced the selection, so this release only removes the
  // frame.
  if (m_marqueeOpen) {
    m_marqueeOpen = false;
    InvalidateList();
    return;
  }
  if (m_markShown) {
    m_markShown = false;
    InvalidateList();
  }
  if (wasDragging) {
    char text[112];
    std::snprintf(text, sizeof text, "list %p: a drag of %zu rows let go at %ld,%ld\n", static_cast<void*>(GetSafeHwnd()),
                  m_selectionElements.size(), static_cast<long>(point.x), static_cast<long>(point.y));
    OutputDebugString(text);
  }
  // A drop that moved something ends here; one that moved nothing goes on as an ordinary release.
  if (wasDragging && Drop(point)) return;
  InvalidateList();
  // The count reads 0 during the release notice; the rebuild at the end restores it.
  m_selection.count = 0;
  bool outsideIcon = false;
  TreeElement* element = HitTestEx(point, &outsideIcon);
  POINT screen = point;
  ClientToScreen(&screen);
  NotifyElement(TLCN_LBUTTONUP, element, &screen, nullptr);
  // A drag keeps the group that was dragged; a plain click reduces it.
  if (!wasDragging && !(m_style & TLCS_NOMOUSESELECT)) MouseSelect(element, keys, kSelLeft, true);
  RebuildSelection();
}

// Has two courses: over the list's own rows it picks a drop target and shows a mark, otherwise the
// owner is asked about the cursor for dragging out. Drop later uses the target that the last move
// left behind.
void CRVTreeListCtrl::OnDragMove(POINT point, WPARAM keys) {
  // With this style a drag begins only once the pointer has left the pressed element.
  if ((m_exStyle & TLCXS_DRAGOUTSIDE) && m_pressed) {
    bool outsideIcon = false;
    if (HitTestEx(point, &outsideIcon) == m_pressed) return;
  }
  const RECT list = ListRect();
  const bool inside = OverOwnRows(point);
  // Cleared on each move, so a release over no valid place cannot use an earlier target.
  m_dropTarget = nullptr;
  // SHIFT or CTRL turns a drag over the own rows into one handled by the owner, as does a
  // selection with nothing movable.
  if (!inside || !m_movable || (keys & (MK_SHIFT | MK_CONTROL))) {
    // Leaving before m_dragging is set means that the release counts as a plain click unless an
    // earlier move already began a drag.
    if (m_style & TLCS_NODRAGOUT) return;
    POINT screen = point;
    ClientToScreen(&screen);
    m_selection.x = screen.x;
    m_selection.y = screen.y;
    const LRESULT cursor = Notify(TLCN_DRAGCURSOR, reinterpret_cast<LPARAM>(&m_selection));
    if (m_style & TLCS_CLIPNOTIFY) {
      if (cursor) ::SetCursor(reinterpret_cast<HCURSOR>(cursor));
    } else if (m_dragCursor && m_noDropCursor) {
      ::SetCursor(m_notifyMessage > 0 ? m_dragCursor : m_noDropCursor);
    }
    m_dragging = true;
    return;
  }
  m_dragging = true;
  UpdateLayout();
  const int rowHeight = std::max(1, RowHeight(nullptr));
  const int y = point.y - list.top + m_actual.y - ((m_style & (TLCS_GRIDDROP | TLCS_GRIDMARK)) ? 0 : rowHeight / 2);
  const int x = point.x - list.left + m_actual.x;
  // Remembered so that the old line is also painted away when this move shows none.
  const bool hadMark = m_markShown;
  m_markShown = false;
  const std::vector<TreeElement*> order = ShownOrder();
  TreeElement* first = m_root->FirstChild();
  const bool firstMovable = first && (first->state & TLCIS_MOVABLE);
  if (m_style & (TLCS_GRIDDROP | TLCS_GRIDMARK)) {
    ShowInsertionMark(x, point.y - list.top + m_actual.y);
  } else if (m_tileFlow == 1 || m_viewMode == 0) {
    // With rows of 20 and the pointer at content y = 35, y is 25 after the half-row shift and row
    // is 24 / 20 = 1, so the drop goes before the second shown element.
    const int row = y <= 0 ? 0 : (y - 1) / rowHeight;
    // The first place is a marker value rather than an element, so it must not be dereferenced.
    if (row == 0) {
      m_dropTarget = TLC_FIRST;
      if (firstMovable) MarkLine(0, 0, false);
    } else if (static_cast<size_t>(row) < order.size()) {
      m_dropTarget = order[static_cast<size_t>(row)];
      // No line appears at an element that may not move; Drop makes the same test before moving
      // anything.
      if (m_dropTarget->state & TLCIS_MOVABLE) MarkLine(0, m_dropTarget->layoutRect.top, false);
    }
  } else {
    // Here the tiles run sideways, so the same reckoning is done with columns and the mark is
    // vertical.
    const int tileWidth = std::max(1, static_cast<int>(m_tileSize.cx));
    const int column = x <= 0 ? 0 : (x - 1) / tileWidth;
    if (column == 0) {
      m_dropTarget = TLC_FIRST;
      if (firstMovable) MarkLine(0, 0, true);
    } else if (column * tileWidth < m_content.cx && static_cast<size_t>(column) < order.size()) {
      m_dropTarget = order[static_cast<size_t>(column)];
      if (m_dropTarget->state & TLCIS_MOVABLE) MarkLine(column * tileWidth, 0, true);
    } else if (!order.empty()) {
      m_dropTarget = TLC_LAST;
      MarkLine(order.back()->layoutRect.right, 0, true);
    }
  }
  // Must follow the choice of target, because it may withdraw both the target and its mark.
  RefuseDropIntoDragged();
  if (hadMark || m_markShown) {
    InvalidateList();
    // Paints at once, so the mark keeps up with the pointer instead of waiting for the next paint
    // message.
    UpdateWindow();
  }
  if (m_dragCursor && m_noDropCursor) ::SetCursor(m_markShown ? m_dragCursor : m_noDropCursor);
}

bool CRVTreeListCtrl::OverOwnRows(POINT point) {
  const RECT list = ListRect();
  // During capture a point can lie within the list's rectangle and still be over another window,
  // so the rectangle alone does not decide.
  if (!::PtInRect(&list, point)) return false;
  POINT screen = point;
  ClientToScreen(&screen);
  return !lumira::com::OtherProgramAt(screen);
}

// Returns true only if at least one element moved. The dragged elements are inserted after
// `position`, which is worked out from the target they are to stand before.
bool CRVTreeListCtrl::Drop(POINT point) {
  if (!OverOwnRows(point) || !m_anyMovable) {
    if (!(m_style & TLCS_NODRAGOUT)) {
      POINT screen = point;
      ClientToScreen(&screen);
      m_selection.x = screen.x;
      m_selection.y = screen.y;
      Notify(TLCN_DROPOUTSIDE, reinterpret_cast<LPARAM>(&m_selection));
    }
    return false;
  }
  TreeElement* target = m_dropTarget;
  m_dropTarget = nullptr;
  if (!target || m_selectionElements.empty()) return false;
  // A copy, because the notices and the rebuild below can change m_selectionElements during the
  // loop.
  const std::vector<TreeElement*> dragged = m_selectionElements;
  TreeElement* parent = nullptr;
  TreeElement* position = target;
  if (target == TLC_FIRST || target == TLC_LAST) {
    // The first and last markers have no parent, so the drop stays among the siblings of the first
    // dragged element.
    parent = dragged.front()->parent;
  } else {
    parent = target->parent;
    // Inserting works after a position, so "before the target" becomes "after its previous
    // sibling": with A, B, C, dropping C on B gives position A and the result A, C, B.
    position = target->PrevSibling() ? target->PrevSibling() : TLC_FIRST;
  }
  if (!parent) return false;
  bool targetMovable = true;
  if (target == TLC_FIRST) {
    targetMovable = parent->FirstChild() && (parent->FirstChild()->state & TLCIS_MOVABLE);
  } else if (target == TLC_LAST) {
    targetMovable = parent->LastChild() && (parent->LastChild()->state & TLCIS_MOVABLE);
  } else {
    targetMovable = (target->state & TLCIS_MOVABLE) != 0;
  }
  const bool keepOrder = (m_style & (TLCS_GRIDDROP | TLCS_KEEPDROPORDER)) != 0;
  TreeElement* const newParent = parent == m_root.get() ? TLC_ROOT : parent;
  std::vector<TreeElement*> moved;
  TreeElement* firstFollows = nullptr;
  for (TreeElement* e : dragged) {
    // The notice for an earlier element may have deleted or detached this one.
    if (!IsElement(e) || !e->parent) continue;
    // Only elements that really move are announced, so that owners that
    // mirror the order do not drift from the list.
    const bool goes = targetMovable && m_dragMove && (e->state & TLCIS_MOVABLE) && e != position &&
                      !WithinSubtree(parent, e) && e != target;
    if (!goes) continue;
    TreeElement* reported = position == TLC_LAST ? m_root->LastChild() : position;
    NotifyElement(TLCN_MOVING, e, nullptr, reported, 0, newParent);
    // The owner may have removed the element during TLCN_MOVING, so it is tested again before
    // being touched.
    if (!IsElement(e) || !e->parent) continue;
    // A position that has lost its parent is no longer a place to insert at; the marker values are
    // not elements and pass.
    if (IsElement(position) && !position->parent) continue;
    // The element is taken out of its old place first, so that it is not linked in two places at
    // once.
    DetachElementQuiet(e);
    InsertElement(e, newParent, position);
    // Read after the insertion, this is the real neighbour, and owners get it as the place where
    // the group begins.
    if (moved.empty()) firstFollows = e->PrevSibling() ? e->PrevSibling() : TLC_FIRST;
    moved.push_back(e);
    // Without this each element lands directly after the same position: A and B dropped after X
    // become X, B, A. Moving the position along gives X, A, B.
    if (keepOrder) position = e;
  }
  if (moved.empty()) return false;
  RebuildSelection();
  if (moved.size() == 1) {
    NotifyElement(TLCN_MOVED, moved.front(), nullptr, firstFollows);
  } else {
    tagsTLCNSelection record;
    record.count = static_cast<int32_t>(moved.size());
    // Points into a local vector, so the record is valid only while the notice runs.
    record.elements = moved.data();
    record.reference = firstFollows;
    Notify(TLCN_MOVED, reinterpret_cast<LPARAM>(&record));
  }
  InvalidateLayout();
  InvalidateList();
  UpdateWindow();
  return true;
}

// ---------------------------------------------------------------- keyboard

TreeElement* CRVTreeListCtrl::GetRelatedElement(TreeElement* element, int code) {
  if (!IsElement(element)) return nullptr;
  switch (code) {
    case 1:
      // Codes 1 and 2 look at the same two neighbours in opposite preference; neither climbs to
      // the parent's siblings.
      return element->NextSibling() ? element->NextSibling() : element->FirstChild();
    case 2:
      return element->FirstChild() ? element->FirstChild() : element->NextSibling();
    case 4: {
      TreeElement* prev = element->PrevSibling();
      if (!prev) return nullptr;
      // Goes down to the last descendant of the previous sibling: if it has children Q and R, and
      // R has child S, the answer is S.
      while (TreeElement* down = prev->FirstChild()) {
        prev = down;
        while (prev->NextSibling()) prev = prev->NextSibling();
      }
      return prev;
    }
    case 8:
    case 16: {
      // Finds the end of the unbroken run of selected elements, backwards for 8 and forwards for
      // 16. The element itself is returned when its neighbour is not selected.
      TreeElement* last = element;
      for (TreeElement* e = GetRelatedElement(element, code == 8 ? 4 : 2); e && (e->state & TLCIS_SELECTED);
           e = GetRelatedElement(e, code == 8 ? 4 : 2))
        last = e;
      return last;
    }
    default:
      return nullptr;
  }
}

void CRVTreeListCtrl::SelectBelow(TreeElement* element, bool extend) {
  // Key handling passes null when there is nowhere to go, which leaves the selection as it is.
  if (!element) return;
  SelectElementEx(element, extend);
  EnsureVisible(element);
  InvalidateList();
}

void CRVTreeListCtrl::DeleteSelected() {
  RebuildSelection();
  // The owner sets this bit during the notice to keep the elements, so it has to be clear
  // beforehand.
  m_selection.flags &= ~0x2u;
  Notify(TLCN_DELETEKEY, reinterpret_cast<LPARAM>(&m_selection));
  if (!(m_selection.flags & 0x2)) {
    // Only the top-most selected elements are deleted: a selected
    // descendant goes with its ancestor and must not be freed twice.
    std::vector<TreeElement*> tops;
    for (TreeElement* e : m_selectionElements) {
      bool under = false;
      for (TreeElement* up = e->parent; up && up != m_root.get(); up = up->parent)
        if (up->state & TLCIS_SELECTED) under = true;
      if (!under) tops.push_back(e);
    }
    for (TreeElement* e : tops) {
      DeleteSubtree(e);
      ForgetRemembered();
      InvalidateLayout();
      // Rebuilt before the notice, so that the record no longer points at the elements just
      // deleted.
      RebuildSelection();
      Notify(TLCN_REMOVED, reinterpret_cast<LPARAM>(&m_selection));
    }
    InvalidateList();
  }
  m_selection.flags &= ~0x2u;
}

void CRVTreeListCtrl::OnKeyDown(UINT key) {
  // There is no separate cursor element: keys start from the first selected one.
  TreeElement* current = GetFirstSelected();
  const bool extend = (m_style & TLCS_MULTISELECT) && Held(VK_SHIFT);
  const bool tiles = m_viewMode == 1;
  switch (key) {
    case VK_BACK:
      // The parent of a top-level element is the hidden root, which must not be selected.
      if (current && current->parent != m_root.get()) SelectBelow(current->parent, false);
      break;
    case VK_RETURN:
      if (current) Expand(current, 3);
      break;
    case VK_SPACE:
      if (current && (m_style & TLCS_CHECKBOXES) && (current->state & (TLCIS_CHECKED | TLCIS_UNCHECKED)))
        ToggleCheck(current);
      break;
    case VK_PRIOR:
    case VK_NEXT:
      Page(key == VK_NEXT);
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const bool forward = key == VK_RIGHT;
      if (!tiles || !current) {
        SelectBelow(m_root->FirstChild(), false);
        break;
      }
      // With rows 2 to 4 selected, SHIFT and a forward key must grow the group from row 4, not
      // from the first one. Backwards the first selected element is already the right end.
      TreeElement* from = forward && extend ? GetRelatedElement(current, 16) : current;
      TreeElement* to = forward ? GetNextVisible(from) : GetPrevVisible(from);
      if (m_tileFlow == 2) {
        to = from;
        // Moves by as many elements as GetVisibleCount gives; if the list ends sooner, `to`
        // becomes null and nothing changes.
        for (int i = GetVisibleCount(); i > 0 && to; --i) to = forward ? GetNextVisible(to) : GetPrevVisible(to);
      } else {
        // In a flowing grid the walk stops at the edge of the row.
        const TreeElement* edge = forward ? to : from;
        // A tile at the left edge begins a row. Going forward the target would be on the next row;
        // going back the start has nothing to its left.
        if (edge && edge->layoutRect.left == m_root->FirstChild()->layoutRect.left) to = nullptr;
      }
      SelectBelow(to, extend);
      break;
    }
    case VK_UP:
    case VK_DOWN: {
      const bool forward = key == VK_DOWN;
      if (!current) {
        SelectBelow(m_root->FirstChild(), false);
        break;
      }
      TreeElement* from = forward && extend ? GetRelatedElement(current, 16) : current;
      TreeElement* to = forward ? GetNextVisible(from) : GetPrevVisible(from);
      if (tiles && m_tileFlow == 1) {
        UpdateLayout();
        // One step up or down is a whole row of tiles: a list 400 wide with tiles of 100 moves by
        // four elements, and with fewer left it does not move.
        const int columns = std::max(1, ListWidth() / std::max(1, static_cast<int>(m_tileSize.cx)));
        to = from;
        for (int i = columns; i > 0 && to; --i) to = forward ? GetNextVisible(to) : GetPrevVisible(to);
      }
      SelectBelow(to, extend);
      break;
    }
    case VK_DELETE:
      if (!(m_exStyle & TLCXS_NODELETEKEY)) DeleteSelected();
      break;
    case VK_ADD:
    case VK_SUBTRACT: {
      if (!current) break;
      UpdateLayout();
      const int step = RowHeight(current);
      const int y = m_wanted.y + (key == VK_ADD ? step : -step);
      // A step beyond either end is dropped rather than shortened. With a content height of 500
      // and a list height of 200, y may run from 0 to 300.
      if (y >= 0 && y <= std::max(0, static_cast<int>(m_content.cy) - ListHeight())) SetWantedY(y, false);
      break;
    }
    default:
      break;
  }
}

// True means the message is finished; false lets the caller carry on with it even though work was
// done here.
bool CRVTreeListCtrl::OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The macros keep the sign, which matters during capture, when the pointer can be left of or
  // above the window.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
      OnLButtonDown(point, wParam);
      return true;
    case WM_LBUTTONUP:
      OnLButtonUp(point, wParam);
      return true;
    case WM_MOUSEMOVE:
      if (!m_buttonDown) {
        TrackHover(point);
      } else if (m_marqueeOpen) {
        MoveMarquee(point);
      } else {
        OnDragMove(point, wParam);
      }
      {
        POINT screen = point;
        ClientToScreen(&screen);
        // Asked after the drag code has set its own cursor, so a nonzero answer from the owner has
        // the last word.
        if (LRESULT cursor = NotifyElement(TLCN_SETCURSOR, nullptr, &screen, nullptr))
          ::SetCursor(reinterpret_cast<HCURSOR>(cursor));
      }
      return false;
    case WM_LBUTTONDBLCLK: {
      bool outsideIcon = false;
      TreeElement* element = HitTestEx(point, &outsideIcon);
      // Windows sends this message in place of the second press, so m_buttonDown stays false and
      // the release that follows does no selecting.
      if (element && (m_viewMode == 0 || m_viewMode == 3)) ToggleAndReveal(element);
      POINT screen = point;
      ClientToScreen(&screen);
      NotifyElement(TLCN_LBUTTONDBLCLK, element, &screen, nullptr, 1);
      return true;
    }
    case WM_RBUTTONDOWN: {
      SetFocus();
      bool outsideIcon = false;
      TreeElement* element = HitTestEx(point, &outsideIcon);
      MouseSelect(element, wParam, kSelRight, false);
      // The owner gets the notice with the selection already up to date, so a menu it opens
      // applies to the right elements.
      RebuildSelection();
      InvalidateList();
      POINT screen = point;
      ClientToScreen(&screen);
      NotifyElement(TLCN_RBUTTONDOWN, element, &screen, nullptr);
      return true;
    }
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: {
      bool outsideIcon = false;
      TreeElement* element = HitTestEx(point, &outsideIcon);
      POINT screen = point;
      ClientToScreen(&screen);
      if (message == WM_RBUTTONUP) InvalidateList();
      NotifyElement(message == WM_RBUTTONUP ? TLCN_RBUTTONUP : TLCN_RBUTTONDBLCLK, element, &screen, nullptr);
      return true;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // The owner sees the raw key before the control acts on it, and sees releases as well as
      // presses.
      if (m_style & TLCS_KEYNOTIFY) {
        tagsTLCNKey record;
        record.kind = message;
        record.virtualKey = static_cast<UINT>(wParam);
        record.repeat = LOWORD(lParam);
        record.keyData = HIWORD(lParam);
        Notify(TLCN_KEY, reinterpret_cast<LPARAM>(&record));
      }
      if ((m_style & TLCS_WANTKEYS) && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN))
        OnKeyDown(static_cast<UINT>(wParam));
      *result = 0;
      return true;
    case WM_MOUSELEAVE:
      // A point far outside the list hits no element, which makes TrackHover end the current
      // hover.
      if (!m_buttonDown) TrackHover(POINT{-32768, -32768});
      return false;
    case WM_TIMER:
      // One timer serves both the hover delay and scrolling during a drag; other timer ids are
      // left to the caller.
      if (wParam != 1) return false;
      OnHoverTick();
      DragAutoScroll();
      *result = 0;
      return true;
    case WM_GETDLGCODE:
      if (!(m_style & TLCS_WANTKEYS)) return false;
      *result = DLGC_WANTALLKEYS;
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      NotifyElement(TLCN_FOCUS, nullptr, nullptr, nullptr, message == WM_SETFOCUS ? 1 : 0);
      return false;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- marquee

void CRVTreeListCtrl::MoveMarquee(POINT point) {
  const RECT list = ListRect();
  m_marqueeCorner = POINT{point.x - list.left + m_actual.x, point.y - list.top + m_actual.y};
  UpdateLayout();
  // Sorting the corners allows dragging in every direction. The extra 1 is needed because a
  // rectangle excludes its right and bottom edges: without it a frame with no width or height
  // would be empty and meet no element.
  const RECT band{std::min(m_marqueeAnchor.x, m_marqueeCorner.x), std::min(m_marqueeAnchor.y, m_marqueeCorner.y),
                  std::max(m_marqueeAnchor.x, m_marqueeCorner.x) + 1,
                  std::max(m_marqueeAnchor.y, m_marqueeCorner.y) + 1};
  std::vector<TreeElement*> shown;
  for (TreeElement* e = m_root->FirstChild(); e; e = m_viewMode == 0 ? NextInTree(e, false) : e->NextSibling())
    if (e->state & TLCIS_VISIBLE) shown.push_back(e);
  bool changed = false;
  // Walks collapsed branches too, so selected elements that are not shown lose their selection.
  for (TreeElement* e = m_root->FirstChild(); e; e = NextInTree(e, true)) {
    RECT overlap;
    const bool inside = std::find(shown.begin(), shown.end(), e) != shown.end() &&
                        ::IntersectRect(&overlap, &e->layoutRect, &band) != FALSE;
    const bool was = (e->state & TLCIS_SELECTED) != 0;
    if (inside == was) continue;
    // Reached only when the wanted and present states differ, so flipping the bit sets the right
    // one.
    e->state ^= TLCIS_SELECTED;
    changed = true;
  }
  // Mouse moves that select nothing new send no notice.
  if (changed) {
    RebuildSelection();
    NotifyElement(TLCN_SELCHANGED, nullptr, nullptr, nullptr, kSelMarquee);
  }
  InvalidateList();
}

// ---------------------------------------------------------------- hover

bool CRVTreeListCtrl::InTree(const TreeElement* element) const {
  // The pointer may be out of date, so it is checked against the known elements before being
  // followed.
  if (!IsElement(element) || element->freed) return false;
  const TreeElement* up = element;
  while (up->parent) up = up->parent;
  // A detached branch ends at some other top element and is not counted as in the tree.
  return up == m_root.get();
}

void CRVTreeListCtrl::SetHoverNotify(BOOL enable, int delay) {
  m_hoverEnabled = enable != FALSE;
  // Counts timer ticks, at least one: a delay of 250 gives 3, while 0 or a negative delay gives 1.
  m_hoverTicks = std::max(0, delay) / 100 + 1;
  m_hoverCount = 0;
  m_hoverElement = nullptr;
  m_hoverReported = false;
}

void CRVTreeListCtrl::TrackHover(POINT point) {
  if (!m_hoverEnabled) return;
  bool outsideIcon = false;
  TreeElement* element = HitTestEx(point, &outsideIcon);
  // A reported hover whose row went with a refill still ends when the
  // pointer leaves: its owner's tip would stay on screen otherwise.
  if (element == m_hoverElement && !(m_hoverReported && !element)) return;
  // A notice without an element ends the old hover before another can be reported.
  if (m_hoverReported) NotifyElement(TLCN_HOVER, nullptr, nullptr, nullptr);
  m_hoverReported = false;
  m_hoverElement = element;
  m_hoverCount = 0;
  if (element) {
    // The pointer may leave the list without another move inside it: the
    // leave ends the hover (and the tip it showed) as a move off the rows
    // would.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
    ::TrackMouseEvent(&track);
  }
}

void CRVTreeListCtrl::OnHoverTick() {
  if (!m_hoverEnabled || m_buttonDown || !m_hoverElement) return;
  // Testing for equality reports the hover once; later ticks count on past the limit.
  if (++m_hoverCount != m_hoverTicks) return;
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  if (::WindowFromPoint(cursor) != GetSafeHwnd()) {
    // Forgetting the element lets the delay start again when the pointer returns to the same row.
    m_hoverElement = nullptr;
    return;
  }
  // The element may have been removed since the pointer came to rest on it.
  if (!InTree(m_hoverElement)) return;
  m_hoverReported = true;
  NotifyElement(TLCN_HOVER, m_hoverElement, nullptr, nullptr);
}

// ---------------------------------------------------------------- label editing

CRV_LabelDlg* CRVTreeListCtrl::EditLabel(TreeElement* element, const char* text, const RECT* rect) {
  if (!InTree(element)) return nullptr;
  // Has to come before the rectangle is read, since scrolling moves the element within the window.
  EnsureVisible(element);
  RECT area{};
  // A caller's rectangle is used as given; the element's own is moved to the list's place and cut
  // to the maximum width, so 40 to 400 becomes 40 to 190.
  if (rect) {
    area = *rect;
  } else {
    GetElementRect(element, &area);
    const RECT list = ListRect();
    ::OffsetRect(&area, list.left, list.top);
    area.right = std::min(static_cast<int>(area.right), static_cast<int>(area.left) + kEditorMaxWidth);
  }
  auto* editor = new CRV_LabelDlg;
  editor->RegisterListener(this, 0);
  // Entered before the window is created, so that a close reported during creation finds its
  // element.
  m_editing.emplace_back(editor, element);
  if (!editor->Create(0, text ? text : element->text, area, this, 0x50000000, 0x10000)) {
    // A window that never opened does not delete itself.
    std::erase_if(m_editing, [editor](const auto& entry) { return entry.first == editor; });
    delete editor;
    return nullptr;
  }
  return editor;
}

void CRVTreeListCtrl::OnLabelDlgClosed(const CRV_Sender& sender) {
  const auto* editor = static_cast<const CRV_LabelDlg*>(sender.GetSender());
  const auto entry = std::find_if(m_editing.begin(), m_editing.end(),
                                  [editor](const auto& item) { return item.first == editor; });
  // An editor without an entry is ignored, so each edit is reported once at most.
  if (entry == m_editing.end()) return;
  TreeElement* element = entry->second;
  // Removed before the notice, as the owner may open another editor during it, which changes
  // m_editing and would invalidate the iterator.
  m_editing.erase(entry);
  if (editor->GetState() & RVLDLG_CANCELLED) return;
  tagsTLCNSelection record;
  TreeElement* one = element;
  record.count = element ? 1 : 0;
  // Points at a local variable; an owner that needs the element later has to copy the pointer out
  // during the notice.
  record.elements = element ? &one : nullptr;
  record.reference = element;
  record.text = editor->GetText().c_str();
  Notify(TLCN_ENDLABELEDIT, reinterpret_cast<LPARAM>(&record));
}

// ---------------------------------------------------------------- drag marks and auto-scroll

std::vector<TreeElement*> CRVTreeListCtrl::ShownOrder() {
  // Its index is the row or column number that the drag code computes, so hidden elements must not
  // take a place in it.
  std::vector<TreeElement*> order;
  for (TreeElement* e = m_root->FirstChild(); e; e = m_viewMode == 0 ? NextInTree(e, false) : e->NextSibling())
    if (e->state & TLCIS_VISIBLE) order.push_back(e);
  return order;
}

// The coordinates are content ones. The line is 2 thick and spans the visible part of the list,
// starting from the scroll offset.
void CRVTreeListCtrl::MarkLine(int x, int y, bool vertical) {
  m_markShown = true;
  m_markSolid = false;
  if (vertical) {
    m_mark = RECT{x, m_actual.y, x + 2, m_actual.y + ListHeight()};
  } else {
    m_mark = RECT{m_actual.x, y, m_actual.x + ListWidth(), y + 2};
  }
}

void CRVTreeListCtrl::RefuseDropIntoDragged() {
  // The first and last markers are not elements and pass through untouched, as does a null target.
  if (!IsElement(m_dropTarget) || !ParentInsideDragged(m_dropTarget->parent, m_selectionElements)) return;
  m_dropTarget = nullptr;
  m_markShown = false;
}

void CRVTreeListCtrl::ShowInsertionMark(int x, int y) {
  UpdateLayout();
  const bool tiles = m_viewMode == 1 || m_viewMode == 3;
  const int cellWidth = std::max(1, static_cast<int>(m_tileSize.cx));
  const int cellHeight = std::max(1, tiles ? static_cast<int>(m_tileSize.cy) : RowHeight(nullptr));
  const int column = x < 0 ? 0 : x / cellWidth;
  const int row = y < 0 ? 0 : y / cellHeight;
  const int perRow = std::max(1, ListWidth() / cellWidth);
  const std::vector<TreeElement*> order = ShownOrder();
  // With four cells to a row, column 2 of row 2 is position 2 + 4 * 2 = 10.
  const size_t position = static_cast<size_t>(column) + static_cast<size_t>(perRow) * static_cast<size_t>(row);
  m_markShown = false;
  m_dropTarget = nullptr;
  int markX = 0;
  if (column == 0 && row == 0) {
    m_dropTarget = TLC_FIRST;
    m_markShown = !order.empty() && (order.front()->state & TLCIS_MOVABLE);
  } else if (position == order.size() && !order.empty()) {
    m_dropTarget = TLC_LAST;
    m_markShown = true;
    markX = order.back()->layoutRect.right;
  } else if (position < order.size()) {
    m_dropTarget = order[position];
    m_markShown = (m_dropTarget->state & TLCIS_MOVABLE) != 0;
    markX = column * cellWidth;
  }
  RefuseDropIntoDragged();
  // Tested after the refusal above, which may have turned the mark off again.
  if (m_markShown) {
    m_markSolid = true;
    m_mark = RECT{markX, row * cellHeight, markX + 2, (row + 1) * cellHeight};
  }
  if (m_dragCursor) ::SetCursor(m_dragCursor);
  InvalidateList();
}

// Runs from the timer, because a pointer held still outside the list sends no move messages.
void CRVTreeListCtrl::DragAutoScroll() {
  if (!m_buttonDown || !(m_dragging || m_marqueeOpen)) return;
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  const RECT list = ListRect();
  UpdateLayout();
  bool moved = false;
  if (m_tileFlow == 1 || m_viewMode == 0) {
    const int step = std::max(1, RowHeight(nullptr));
    int distance = 0;
    // The speed grows with the distance: 35 above the top gives -3, or three rows per tick. Less
    // than 10 away gives 0 and no scrolling.
    if (cursor.y < list.top) distance = -((list.top - cursor.y) / 10);
    if (cursor.y >= list.bottom) distance = (cursor.y - list.bottom) / 10;
    if (distance != 0) {
      const int before = m_wanted.y;
      SetWantedY(m_wanted.y + distance * step, false);
      // The request may have been limited at the end of the content, so the offset itself tells
      // whether anything moved.
      moved = m_wanted.y != before;
    }
  } else {
    const int step = std::max(1, static_cast<int>(m_tileSize.cx));
    int distance = 0;
    if (cursor.x < list.left) distance = -((list.left - cursor.x) / 10);
    if (cursor.x >= list.right) distance = (cursor.x - list.right) / 10;
    if (distance != 0) {
      const int before = m_wanted.x;
      SetWantedX(m_wanted.x + distance * step, false);
      moved = m_wanted.x != before;
    }
  }
  if (!moved) return;
  // The same pointer position now lies over other content, so the frame and its selection are
  // brought up to date.
  if (m_marqueeOpen) MoveMarquee(cursor);
  InvalidateList();
}

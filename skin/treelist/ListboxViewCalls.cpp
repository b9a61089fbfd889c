#include "skin/treelist/ListboxViewCalls.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mfc/CHeaderCtrl.h"
#include "skin/treelist/CHeadCtrlBase.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {

CRVTreeListBaseV1_15* ControlOf(CRV_RVTLCView* view) { return view ? view->GetControl() : nullptr; }

TreeElement* ElementOf(CRV_RVTLCView* view, CRV_RVTLCViewItem* item) {
  return ControlOf(view) && item ? item->element : nullptr;
}

TreeElement* NextInTree(CRVTreeListBaseV1_15* c, TreeElement* e) {
  if (TreeElement* child = c->GetChild(e)) return child;
  for (; e; e = c->GetParent(e))
    if (TreeElement* next = c->GetNextSibling(e)) return next;
  return nullptr;
}

// The element after `e`'s whole sub-tree.
TreeElement* AfterSubtree(CRVTreeListBaseV1_15* c, TreeElement* e) {
  for (; e; e = c->GetParent(e))
    if (TreeElement* next = c->GetNextSibling(e)) return next;
  return nullptr;
}

bool HasSelectedAncestor(CRVTreeListBaseV1_15* c, TreeElement* e) {
  for (TreeElement* p = c->GetParent(e); p; p = c->GetParent(p))
    if (c->GetState(p) & TLCIS_SELECTED) return true;
  return false;
}

CHeaderCtrl* HeaderOf(CRV_RVTLCView* view) {
  CRVTreeListBaseV1_15* c = ControlOf(view);
  return c ? c->GetHeader() : nullptr;
}

}  // namespace

CRV_RVTLCViewItem* ListboxViewCalls::GetFirstSelectedItem(CRV_RVTLCView* view) {
  CRVTreeListBaseV1_15* c = ControlOf(view);
  return c ? view->ItemOf(c->GetFirstSelected()) : nullptr;
}

CRV_RVTLCViewItem* ListboxViewCalls::GetNextSelectedItem(CRV_RVTLCView* view, CRV_RVTLCViewItem* item) {
  TreeElement* e = ElementOf(view, item);
  return e ? view->ItemOf(view->GetControl()->GetNextSelected(e)) : nullptr;
}

CRV_RVTLCViewItem* ListboxViewCalls::GetPrevItem(CRV_RVTLCView* view, CRV_RVTLCViewItem* item) {
  TreeElement* e = ElementOf(view, item);
  if (!e) return nullptr;
  CRVTreeListBaseV1_15* c = view->GetControl();
  TreeElement* previous = c->GetPrevSibling(e);
  if (!previous) return view->ItemOf(c->GetParent(e));
  // The deepest last descendant of the previous sibling.
  for (TreeElement* child = c->GetChild(previous); child; child = c->GetChild(previous)) {
    previous = child;
    while (TreeElement* next = c->GetNextSibling(previous)) previous = next;
  }
  return view->ItemOf(previous);
}

CRV_RVTLCViewItem* ListboxViewCalls::GetLastItem(CRV_RVTLCView* view) {
  CRVTreeListBaseV1_15* c = ControlOf(view);
  if (!c) return nullptr;
  TreeElement* last = nullptr;
  for (TreeElement* e = c->GetFirstRoot(); e; e = c->GetNextVisible(e)) last = e;
  return view->ItemOf(last);
}

CRV_RVTLCViewItem* ListboxViewCalls::GetFirstVisibleItem(CRV_RVTLCView* view) {
  CRVTreeListBaseV1_15* c = ControlOf(view);
  return c ? view->ItemOf(c->GetFirstVisible()) : nullptr;
}

CRV_RVTLCViewItem* ListboxViewCalls::GetNextVisibleItem(CRV_RVTLCView* view, CRV_RVTLCViewItem* item) {
  TreeElement* e = ElementOf(view, item);
  return e ? view->ItemOf(view->GetControl()->GetNextVisible(e)) : nullptr;
}

CRV_RVTLCViewItem* ListboxViewCalls::GetPrevVisibleItem(CRV_RVTLCView* view, CRV_RVTLCViewItem* item) {
  TreeElement* e = ElementOf(view, item);
  return e ? view->ItemOf(view->GetControl()->GetPrevVisible(e)) : nullptr;
}

bool ListboxViewCalls::HasChildren(CRV_RVTLCView* view, CRV_RVTLCViewItem* item) {
  TreeElement* e = ElementOf(view, item);
  return e && view->GetControl()->GetChild(e) != nullptr;
}

bool ListboxViewCalls::IsExpanded(CRV_RVTLCView* view, CRV_RVTLCViewItem* item) {
  TreeElement* e = ElementOf(view, item);
  return e && HasChildren(view, item) && (view->GetControl()->GetState(e) & TLCIS_EXPANDED);
}

int ListboxViewCalls::GetTreeIndex(CRV_RVTLCView* view, CRV_RVTLCViewItem* item) {
  TreeElement* wanted = ElementOf(view, item);
  if (!wanted) return -1;
  CRVTreeListBaseV1_15* c = view->GetControl();
  int index = 0;
  for (TreeElement* e = c->GetFirstRoot(); e; e = NextInTree(c, e), ++index)
    if (e == wanted) return index;
  return -1;
}

void ListboxViewCalls::SetItemPlain(CRV_RVTLCView* view, CRV_RVTLCViewItem* item, bool on) {
  if (TreeElement* e = ElementOf(view, item)) view->GetControl()->ModifyState(e, on ? 0 : 0x201, on ? 0x201 : 0);
}

void ListboxViewCalls::DeleteSelectedItems(CRV_RVTLCView* view) {
  CRVTreeListBaseV1_15* c = ControlOf(view);
  if (!c) return;
  // Only the top-most selected items: deleting one takes its sub-tree, so
  // a selected descendant must not be visited afterwards.
  std::vector<CRV_RVTLCViewItem*> doomed;
  for (TreeElement* e = c->GetFirstSelected(); e; e = c->GetNextSelected(e))
    if (!HasSelectedAncestor(c, e))
      if (CRV_RVTLCViewItem* item = view->ItemOf(e)) doomed.push_back(item);
  TreeElement* follower = nullptr;
  for (CRV_RVTLCViewItem* item : doomed) {
    TreeElement* next = AfterSubtree(c, item->element);
    while (next && (c->GetState(next) & TLCIS_SELECTED)) next = AfterSubtree(c, next);
    follower = next;
  }
  for (CRV_RVTLCViewItem* item : doomed) view->DeleteItem(item);
  TreeElement* chosen = follower ? follower : c->GetFirstRoot();
  if (chosen) {
    view->SelectItem(chosen, true, false);
    c->EnsureVisible(chosen);
  }
  view->RedrawItem(nullptr);
}

CRV_RVTLCViewItem* ListboxViewCalls::HitTest(CRV_RVTLCView* view, int x, int y) {
  auto* c = dynamic_cast<CRVTreeListCtrl*>(ControlOf(view));
  return c ? view->ItemOf(c->HitTest(x, y)) : nullptr;
}

bool ListboxViewCalls::HitTestCheckBox(CRV_RVTLCView*, CRV_RVTLCViewItem*, int, int) { return false; }

RECT ListboxViewCalls::GetVisibleRect(CRV_RVTLCView* view) {
  RECT r{0, 0, 0, 0};
  if (CRVTreeListBaseV1_15* c = ControlOf(view)) c->GetPartRect(TLCP_LIST, &r);
  return r;
}

CRV_RVTLCViewItem* ListboxViewCalls::MoveCaretPage(CRV_RVTLCView* view, bool up, bool extend, bool skipUnselectable) {
  CRVTreeListBaseV1_15* c = ControlOf(view);
  if (!c) return nullptr;
  const int style = view->GetViewStyle();
  TreeElement* caret = view->GetCaret();
  if (style < 4 || style > 6 || !caret) return view->MoveCaretLine(up, extend, skipUnselectable);
  const RECT visible = GetVisibleRect(view);
  SIZE tile{};
  c->GetTileSize(&tile);
  const int span = style == 5 ? visible.bottom - visible.top : visible.right - visible.left;
  const int step = style == 5 ? tile.cy : tile.cx;
  const int n = std::max(1, step > 0 ? span / step : 1);
  TreeElement* target = caret;
  for (int i = 0; i < n && target; ++i) target = up ? c->GetPrevVisible(target) : c->GetNextVisible(target);
  if (!target) return nullptr;
  CRV_RVTLCViewItem* item = view->ItemOf(target);
  if (skipUnselectable && item && !item->IsSelectable()) return nullptr;
  if (skipUnselectable) extend = false;
  view->SelectItem(target, true, false);
  if (extend)
    for (TreeElement* e = caret; e && e != target; e = up ? c->GetPrevVisible(e) : c->GetNextVisible(e))
      c->ModifyState(e, TLCIS_SELECTED, 0);
  c->EnsureVisible(target);
  view->RedrawItem(nullptr);
  return item;
}

void ListboxViewCalls::MoveCaretByPage(CRV_RVTLCView* view, bool down) {
  CRVTreeListBaseV1_15* c = ControlOf(view);
  if (!c) return;
  TreeElement* start = view->GetCaret();
  if (!start || (c->GetState(start) & TLCIS_SELECTED)) start = c->GetFirstSelected();
  if (!start) return;
  RECT startRect{};
  c->GetElementRect(start, &startRect);
  const RECT visible = GetVisibleRect(view);
  const int height = visible.bottom - visible.top;
  const int line = startRect.top + (down ? height : -height);
  const bool tiles = view->GetViewStyle() >= 4 && view->GetViewStyle() <= 6;
  TreeElement* taken = start;
  for (TreeElement* e = start;;) {
    TreeElement* next = down ? c->GetNextVisible(e) : c->GetPrevVisible(e);
    if (!next) {
      taken = e;
      break;
    }
    RECT r{};
    c->GetElementRect(next, &r);
    if (tiles && r.left != startRect.left) {
      e = next;
      continue;
    }
    if (down ? r.top >= line : r.top <= line) {
      taken = tiles ? next : e;
      break;
    }
    e = next;
  }
  c->EnsureVisible(taken);
  view->SelectItem(taken, true, false);
}

void ListboxViewCalls::ScrollPageVertical(CRV_RVTLCView* view, bool down) { ScrollPage(view, down, true); }

void ListboxViewCalls::ScrollPageHorizontal(CRV_RVTLCView* view, bool right) { ScrollPage(view, right, false); }

void ListboxViewCalls::ScrollPage(CRV_RVTLCView* view, bool forward, bool vertical) {
  CRVTreeListBaseV1_15* c = ControlOf(view);
  if (!c) return;
  // Rows flow downwards with tile flow 1 or 8, columns rightwards with 2 or 4.
  const int flow = c->GetTileFlow();
  if (vertical ? (flow != 1 && flow != 8) : (flow != 2 && flow != 4)) return;
  TreeElement* first = c->GetFirstVisible();
  if (!first) return;
  if (!forward) {
    if (TreeElement* previous = c->GetPrevVisible(first)) c->EnsureVisible(previous);
    return;
  }
  const RECT visible = GetVisibleRect(view);
  const int page = vertical ? visible.bottom - visible.top : visible.right - visible.left;
  int used = 0;
  TreeElement* e = first;
  for (; e; e = c->GetNextVisible(e)) {
    RECT r{};
    c->GetElementRect(e, &r);
    used += vertical ? r.bottom - r.top : r.right - r.left;
    if (used >= page) break;
  }
  if (e)
    if (TreeElement* further = c->GetNextVisible(e)) c->EnsureVisible(further);
}

int ListboxViewCalls::EditItemLabel(CRV_RVTLCView* view, CRV_RVTLCViewItem* item) {
  auto* c = dynamic_cast<CRVTreeListCtrl*>(ControlOf(view));
  if (!c || !item || !item->element) return 0;
  view->SelectItem(nullptr, false, false);
  c->EnsureVisible(item->element);
  c->UpdateWindow();
  return c->EditLabel(item->element, item->text.c_str()) ? 1 : 0;
}

int ListboxViewCalls::DrawElement(CRV_RVTLCView*, CDC*, const RECT&, UINT, CRV_RVTLCViewItem*) { return E_FAIL; }
int ListboxViewCalls::DrawBackground(CRV_RVTLCView*, tagsTLCNDraw*) { return E_FAIL; }
int ListboxViewCalls::MeasureItem(CRV_RVTLCView*, tagsTLCNMeasure*) { return E_FAIL; }

int ListboxViewCalls::GetColumnCount(CRV_RVTLCView* view) {
  CHeaderCtrl* h = HeaderOf(view);
  return h ? h->GetItemCount() : 0;
}

int ListboxViewCalls::GetColumnData(CRV_RVTLCView* view, int index) {
  CHeaderCtrl* h = HeaderOf(view);
  if (!h) return -1;
  HDITEM item{};
  item.mask = HDI_LPARAM;
  return h->GetItem(index, &item) ? static_cast<int>(item.lParam) : -1;
}

int ListboxViewCalls::InsertColumn(CRV_RVTLCView* view, int index, HDITEM* item) {
  CHeaderCtrl* h = HeaderOf(view);
  if (!h || !item) return -1;
  const int answer = h->InsertItem(index, item);
  CRVTreeListBaseV1_15* c = view->GetControl();
  c->SetIndent(c->GetIndent());
  c->Invalidate(TRUE);
  return answer;
}

int ListboxViewCalls::DeleteColumn(CRV_RVTLCView* view, int index) {
  CHeaderCtrl* h = HeaderOf(view);
  if (!h) return 0;
  const int answer = h->DeleteItem(index);
  CRVTreeListBaseV1_15* c = view->GetControl();
  c->SetIndent(c->GetIndent());
  c->Invalidate(TRUE);
  return answer;
}

void ListboxViewCalls::SetColumnLayout(CRV_RVTLCView* view, const char* data, const char* widths,
                                       const char* names) {
  CHeaderCtrl* header = HeaderOf(view);
  if (!header || !data || !widths || !names) return;
  while (header->GetItemCount() > 0) header->DeleteItem(0);
  std::string_view dataLeft(data), widthsLeft(widths), namesLeft(names);
  if (!namesLeft.empty() && namesLeft.front() == '"') namesLeft.remove_prefix(1);
  if (!namesLeft.empty() && namesLeft.back() == '"') namesLeft.remove_suffix(1);
  auto take = [](std::string_view& rest, std::string_view separator) {
    const size_t end = rest.find(separator);
    std::string entry(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + separator.size());
    return entry;
  };
  bool more = !dataLeft.empty();
  for (int index = 0; more && !widthsLeft.empty() && (!namesLeft.empty() || index == 0); ++index) {
    const std::string value = take(dataLeft, ",");
    const std::string width = take(widthsLeft, ",");
    std::string title = take(namesLeft, "\",\"");
    if (title.size() > 255) title.resize(255);
    HDITEM column{};
    column.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM | HDI_FORMAT;
    column.fmt = HDF_LEFT | HDF_STRING;
    column.cxy = std::atoi(width.c_str());
    column.lParam = std::atoi(value.c_str());
    column.pszText = title.data();
    InsertColumn(view, index, &column);
    more = !dataLeft.empty();
  }
}

int ListboxViewCalls::SetSortArrow(CRV_RVTLCView* view, int column, int direction, int flag) {
  auto* h = dynamic_cast<CHeadCtrlBase*>(HeaderOf(view));
  if (!h) return direction;
  h->SetItemState(column, direction, flag);
  return 1;
}

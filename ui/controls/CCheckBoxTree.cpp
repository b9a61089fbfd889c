/*
 * Handles the tree's reflected click and key notifications and drives the check boxes itself.
 * OnChildNotify sends each one to OnClick or OnKey; both may end in Toggle, which changes the
 * state image, refreshes the parent item's bold face and posts the news to the parent window. The
 * checked state lives only in the items' state images.
 */
#include "ui/controls/CCheckBoxTree.h"

#include "platform/user/User.h"

namespace {

constexpr UINT kUnchecked = 1;
constexpr UINT kChecked = 2;

// The state image index sits in bits 12 to 15 of the item state, so 0x2000 gives 2, checked.
UINT StateImage(UINT state) { return (state & TVIS_STATEIMAGEMASK) >> 12; }

}  // namespace

void CCheckBoxTree::UpdateParentState(HTREEITEM item) {
  if (!item) return;
  bool anyChecked = false;
  for (HTREEITEM child = GetChildItem(item); child && !anyChecked; child = GetNextSiblingItem(child))
    anyChecked = StateImage(GetItemState(child, TVIS_STATEIMAGEMASK)) == kChecked;
  SetItemState(item, anyChecked ? TVIS_BOLD : 0, TVIS_BOLD);
}

void CCheckBoxTree::UpdateAllParents() {
  // Visits only the top-level items and looks at their direct children; deeper parent items are
  // not refreshed here.
  for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item)) UpdateParentState(item);
}

void CCheckBoxTree::Toggle(HTREEITEM item) {
  if (!item) return;
  const UINT image = StateImage(GetItemState(item, TVIS_STATEIMAGEMASK));
  if (image != kUnchecked && image != kChecked) return;
  const UINT next = image == kUnchecked ? kChecked : kUnchecked;
  SetItemState(item, INDEXTOSTATEIMAGEMASK(next), TVIS_STATEIMAGEMASK);
  UpdateParentState(GetParentItem(item));
  // Subtracting 1 maps image 1 to 0 and image 2 to 1. Posting lets the tree finish this
  // notification before the parent reacts.
  if (CWnd* parent = GetParent())
    parent->PostMessage(kCheckChanged, reinterpret_cast<WPARAM>(item), static_cast<LPARAM>(next - 1));
}

HTREEITEM CCheckBoxTree::ItemAtMessage(UINT* flags) const {
  const DWORD position = GetMessagePos();
  // The casts keep the sign: on a monitor left of the primary one, the word 0xFFF6 must read as
  // -10, not 65526.
  POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  ScreenToClient(&point);
  return HitTest(CPoint(point.x, point.y), flags);
}

bool CCheckBoxTree::OnClick(bool right) {
  UINT flags = 0;
  HTREEITEM item = ItemAtMessage(&flags);
  if (!item || ItemHasChildren(item)) return false;
  if (flags & TVHT_ONITEMSTATEICON) {
    Toggle(item);
    // The control's own toggle must not undo ours.
    return true;
  }
  if (right) {
    if (CWnd* parent = GetParent()) parent->PostMessage(kLeafRightClicked, reinterpret_cast<WPARAM>(item), 0);
    return true;
  }
  return false;
}

bool CCheckBoxTree::OnKey(UINT key) {
  if (key != VK_SPACE) return false;
  HTREEITEM caret = GetSelectedItem();
  if (caret && !ItemHasChildren(caret)) Toggle(caret);
  // Space is consumed even on a parent item, where nothing toggles, so the control's own handling
  // never runs.
  return true;
}

BOOL CCheckBoxTree::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_NOTIFY || !lParam) return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  bool handled = false;
  switch (header->code) {
    case NM_CLICK: handled = OnClick(false); break;
    case NM_RCLICK: handled = OnClick(true); break;
    case TVN_KEYDOWN: handled = OnKey(reinterpret_cast<const NMTVKEYDOWN*>(lParam)->wVKey); break;
    default: return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
  }
  // A nonzero result tells the tree control to skip its default action.
  if (result) *result = handled ? 1 : 0;
  return handled ? TRUE : FALSE;
}

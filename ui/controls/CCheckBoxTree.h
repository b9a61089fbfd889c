#pragma once
// A tree whose leaf items carry check boxes (state image 1 unchecked, 2
// checked) and whose parent items turn bold while one of their children is
// checked. The parent window hears of each toggle (kCheckChanged: wParam
// the item, lParam 1 checked, 0 unchecked) and of a right click on a leaf
// outside its box (kLeafRightClicked). Items with other state images are
// never toggled.

#include "platform/mfc/CTreeCtrl.h"

class CCheckBoxTree : public CTreeCtrl {
 public:
  static constexpr UINT kCheckChanged = 1034;
  static constexpr UINT kLeafRightClicked = 1035;

  void UpdateParentState(HTREEITEM item);
  void UpdateAllParents();
  // Flips a leaf between state images 1 and 2 and tells the parent.
  void Toggle(HTREEITEM item);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // The item under the position of the message being handled.
  HTREEITEM ItemAtMessage(UINT* flags) const;
  bool OnClick(bool right);
  bool OnKey(UINT key);
};

#pragma once
// A skinned popup menu of named web links, configured per section in the
// installation settings ("NUM_LINKS", "LinkName_%d", "Link_%d") and in the
// same section of the skin's Surface.ini, the skin's links last. A skin's
// link that is not a web address is kept without a target.

#include "platform/base/CStringArray.h"
#include "skin/core/menus/CRV_Menu.h"

class CWnd;

class CLinkMenu : public CRV_Menu {
 public:
  // Links taken from each source at most; the counts are outside input.
  static constexpr int kMaxLinksPerSource = 100;

  CLinkMenu(UINT id, CWnd* owner);
  ~CLinkMenu() override;

  // Appends the section's links with commands from `firstId` on; returns
  // the next free command id.
  UINT Fill(LPCSTR section, UINT firstId);
  // The target of a command of this menu (empty for a skin link that was
  // refused); null for any other command.
  LPCSTR GetLink(UINT commandId) const;

 private:
  void AddLink(UINT id, const CString& name, const CString& target);

  CStringArray m_targets;
  CStringArray m_names;
  UINT m_firstId = 0;
  int m_count = 0;
};

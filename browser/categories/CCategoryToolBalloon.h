#pragma once
// The balloon of the navigator's category entry: it follows the tool mode
// of the category list box (the assign balloon for mode 1, the remove
// balloon for mode 2, none for 0), anchored at the tool's button, and
// shows the box's current entry. A balloon closed with "End" stays closed
// until the tool is switched off.

#include <memory>

#include "browser/categories/CCategoryToolDlg.h"
#include "ui/dialogs/CRV_DlgHostingTooltipBase.h"

class CCategoryListbox;

class CCategoryToolBalloon {
 public:
  // `owner` owns the balloon's window.
  explicit CCategoryToolBalloon(CWnd* owner) : m_owner(owner) {}
  ~CCategoryToolBalloon();
  CCategoryToolBalloon(const CCategoryToolBalloon&) = delete;
  CCategoryToolBalloon& operator=(const CCategoryToolBalloon&) = delete;

  void OnToolModeChanged(int mode, CCategoryListbox* box, CWnd* assignButton, CWnd* removeButton);
  void ShowToolTip(UINT templateId, CWnd* button, CCategoryListbox* box);
  // The box's selection changed while a tool is on.
  void Update(CCategoryListbox* box);
  // Null while no balloon exists or its window is gone.
  CCategoryToolDlg* GetDialog() const;
  bool HasHost() const { return m_host != nullptr; }

 private:
  void DeleteHost();

  CWnd* m_owner;
  std::unique_ptr<CRV_DlgHostingTooltip<CCategoryToolDlg>> m_host;
  UINT m_templateId = 0;
};

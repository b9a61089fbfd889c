#pragma once
// The skinned bar that an edit, list box, rich edit or list control places
// beside its client area when the skin replaces the control's own bars.
// Such a bar is a child of the host's parent, so its requests (from its
// skinned parts or from the native bar) reach the parent; the parent hands
// them back to the bar, and the bar passes them to its host (its buddy) as
// the host's own WM_HSCROLL / WM_VSCROLL.

#include "platform/mfc/MessageMap.h"
#include "skin/controls/scrollbar/CRV_ScrollBar.h"

class CRV_HostScrollBar : public CRV_ScrollBar {
 public:
  CRV_HostScrollBar();
  ~CRV_HostScrollBar() override;

  // The window that receives the bar's requests (not owned).
  void SetBuddy(CWnd* host) { m_buddy = host; }
  CWnd* GetBuddy() const { return m_buddy; }

  // Keeps what the host gave, as the host computed it (the native bar
  // limits an empty range to its minimum).
  BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE);
  const SCROLLINFO& GetGivenScrollInfo() const { return m_given; }

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  afx_msg LRESULT OnReflectedScroll(WPARAM wParam, LPARAM lParam);

 private:
  CWnd* m_buddy = nullptr;
  SCROLLINFO m_given{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
};

#pragma once
// The bar that an edit, list box, rich edit or list control places beside
// its client area when the skin replaces the control's own bars. It is the
// plain scroll-bar control: it shows the scroll information its host copies
// into it and hands its line, page and thumb requests to the host (its
// buddy) as the host's own WM_HSCROLL / WM_VSCROLL. The skinned scroll bar
// takes this place once it is part of the toolkit; the hosts use only what
// is declared here.

#include "platform/mfc/CScrollBar.h"
#include "platform/mfc/MessageMap.h"

// Arrows and page clicks only send requests; the host moves the bar.
constexpr DWORD RVSB_FLAG_NOINTERNALUPDATE = 0x4;

class CRV_HostScrollBar : public CScrollBar {
 public:
  CRV_HostScrollBar();
  ~CRV_HostScrollBar() override;

  // The window that receives the bar's requests (not owned).
  void SetBuddy(CWnd* host) { m_buddy = host; }
  CWnd* GetBuddy() const { return m_buddy; }
  void SetBarFlags(DWORD flags) { m_barFlags = flags; }
  DWORD GetBarFlags() const { return m_barFlags; }
  // Pixels per line step in x and y; answers the previous steps.
  POINT SetLineSteps(POINT steps);
  POINT GetLineSteps() const { return m_lineSteps; }

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg LRESULT OnReflectedScroll(WPARAM wParam, LPARAM lParam);

 private:
  CWnd* m_buddy = nullptr;
  DWORD m_barFlags = 0;
  POINT m_lineSteps{1, 1};
};

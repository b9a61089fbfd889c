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

// Set-up steps ("RVSB_OPT_"), applied in this order.
constexpr DWORD RVSB_OPT_SUBCLASS = 0x1;
constexpr DWORD RVSB_OPT_CREATE = 0x2;
constexpr DWORD RVSB_OPT_MOVEWINDOW = 0x4;
constexpr DWORD RVSB_OPT_INIT = 0x8;

// The part of the skinned bar's set-up record that the plain bar honours:
// its window and its flags. The skin parts come with the skinned bar.
struct tagsRVHostBarSetup {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};  // in the parent's client coordinates
  DWORD barFlags = 0;
};

class CRV_HostScrollBar : public CScrollBar {
 public:
  CRV_HostScrollBar();
  ~CRV_HostScrollBar() override;

  // False without parent or record, or when subclassing or creating fails.
  bool Setup(CWnd* parent, UINT id, const tagsRVHostBarSetup* setup);

  // Keeps what the host gave, as the host computed it (the plain bar
  // itself limits an empty range to its minimum).
  BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
  const SCROLLINFO& GetGivenScrollInfo() const { return m_given; }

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
  SCROLLINFO m_given{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
};

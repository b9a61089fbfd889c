/*
 * Lets a row of buttons stand in for the native tabs. Pressing a button sets the native selection,
 * tells the parent and unchecks the other buttons; releasing it checks the pressed one. With
 * kOwnLayout, OnPaint also places the buttons side by side, checks the current one and offers the
 * page area to the listeners before the native painting runs. One index serves both m_tabs and the
 * native items, so the two lists must keep the same order.
 */
#include "skin/controls/tabs/CRV_TabCtrl.h"

#include "platform/mfc/CPaintDC.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/tabs/CRV_TabCtrlListener.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"
#include "skin/core/listeners/CRV_Sender.h"

void CRV_TabCtrlListener::OnTabCtrlPaint(const CRV_Sender&, CDC*, RECT*) {}

CRV_TabCtrlListenerAccu::~CRV_TabCtrlListenerAccu() = default;

BEGIN_MESSAGE_MAP(CRV_TabCtrl, CTabCtrl)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CRV_TabCtrl::CRV_TabCtrl() = default;

CRV_TabCtrl::~CRV_TabCtrl() {
  DeleteTabs();
  if (GetSafeHwnd()) DestroyWindow();
}

void CRV_TabCtrl::DeleteTabs() {
  // Last added goes first, and each button is deleted before the record that holds its pointer.
  for (auto it = m_tabs.rbegin(); it != m_tabs.rend(); ++it) {
    delete (*it)->button;
    delete *it;
  }
  m_tabs.clear();
}

int CRV_TabCtrl::AddTabButton(const char* caption, std::unique_ptr<CRV_UniButton> button) {
  auto* tab = new tagSRVTCButton;
  tab->caption = caption ? caption : "";
  tab->button = button.release();
  // From here on the button's presses and releases arrive in OnButtonDown and OnButtonUp, which
  // find the tab again by the button's address.
  if (tab->button) tab->button->CRV_UniButtonListenerAccu::RegisterListener(this);
  m_tabs.push_back(tab);
  // The native item goes in only when the window exists; a tab added earlier is kept in m_tabs
  // alone.
  if (GetSafeHwnd()) InsertItem(GetItemCount(), tab->caption);
  return static_cast<int>(m_tabs.size()) - 1;
}

CRV_UniButton* CRV_TabCtrl::GetTabButton(int index) const {
  return index >= 0 && index < static_cast<int>(m_tabs.size()) ? m_tabs[static_cast<size_t>(index)]->button : nullptr;
}

int CRV_TabCtrl::IndexOfButton(const CWnd* window) const {
  if (!(m_modeFlags & kButtonTabs) || !window) return -1;
  for (size_t i = 0; i < m_tabs.size(); ++i)
    if (m_tabs[i]->button && m_tabs[i]->button == window) return static_cast<int>(i);
  return -1;
}

int CRV_TabCtrl::IndexOfSender(const CRV_Sender& sender) const {
  if (!(m_modeFlags & kButtonTabs)) return -1;
  // The comparison is on raw addresses: the sender must carry the address of the CRV_UniButton
  // itself, as a pointer to one of its base classes may differ.
  for (size_t i = 0; i < m_tabs.size(); ++i)
    if (m_tabs[i]->button && static_cast<void*>(m_tabs[i]->button) == sender.GetSender()) return static_cast<int>(i);
  return -1;
}

// The native control decides the return value. With button tabs the rectangle is then replaced by
// the button's, given in the client coordinates of the tab control's parent, or by an empty one
// when the button has no window.
BOOL CRV_TabCtrl::GetItemRect(int index, LPRECT rect) const {
  const BOOL answer = CTabCtrl::GetItemRect(index, rect);
  if (!answer || !(m_modeFlags & kButtonTabs) || !rect) return answer;
  CRV_UniButton* button = GetTabButton(index);
  if (!button || !button->GetSafeHwnd()) {
    *rect = RECT{0, 0, 0, 0};
    return answer;
  }
  button->CWnd::GetWindowRect(rect);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(rect);
  return answer;
}

void CRV_TabCtrl::NotifyParent(UINT code) {
  CWnd* parent = GetParent();
  if (!parent) return;
  NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
  // The header lives on the stack, so it has to be sent and not posted.
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

void CRV_TabCtrl::UpdateButtonChecks(int index, bool checkSelected) {
  // An index outside m_tabs, such as the -1 of GetCurSel without a selection, changes no button.
  if (index < 0 || index >= static_cast<int>(m_tabs.size())) return;
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    CRV_UniButton* button = m_tabs[i]->button;
    if (!button || static_cast<int>(i) == index) continue;
    button->SetCheck(FALSE, TRUE);
  }
  if (checkSelected) {
    if (CRV_UniButton* button = m_tabs[static_cast<size_t>(index)]->button) button->SetCheck(TRUE, TRUE);
  }
}

void CRV_TabCtrl::OnButtonDown(const CRV_Sender& sender, UINT, const CPoint&) {
  const int index = IndexOfSender(sender);
  if (index < 0) return;
  // TCM_SETCURSEL sends no notification of its own, so TCN_SELCHANGE follows by hand, and the
  // parent's handler already reads the new selection. The pressed button itself is checked only in
  // OnButtonUp.
  SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  NotifyParent(TCN_SELCHANGE);
  UpdateButtonChecks(index, false);
}

void CRV_TabCtrl::OnButtonUp(const CRV_Sender& sender, UINT, const CPoint&) {
  const int index = IndexOfSender(sender);
  if (index >= 0) UpdateButtonChecks(index, true);
}

void CRV_TabCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (m_modeFlags & kButtonTabs) return;
  CTabCtrl::OnLButtonDown(flags, point);
}

void CRV_TabCtrl::OnPaint() {
  CPaintDC dc(this);
  if (m_modeFlags & kOwnLayout) {
    // The first loop docks buttons to the control's left edge until one is visible; the second
    // hangs each further visible button on the one before it. With A and C visible and B hidden, C
    // is docked to A.
    CRV_UniButton* previous = nullptr;
    size_t i = 0;
    for (; i < m_tabs.size(); ++i) {
      CRV_UniButton* button = m_tabs[i]->button;
      if (!button) break;
      DockWindowToWindow(button, this, RVGUI_LEFT, RVGUI_LEFT, 0, nullptr);
      if (button->CWnd::IsWindowVisible()) {
        previous = button;
        ++i;
        break;
      }
    }
    for (; previous && i < m_tabs.size(); ++i) {
      CRV_UniButton* button = m_tabs[i]->button;
      if (!button || !button->CWnd::IsWindowVisible()) continue;
      const POINT offset{0, 0};
      DockWindowToWindow(button, previous, RVGUI_RIGHT | RVGUI_TOP, RVGUI_LEFT | RVGUI_TOP, 0, &offset);
      previous = button;
    }
    UpdateButtonChecks(GetCurSel(), true);
    CRect page;
    GetClientRect(&page);
    RECT first{0, 0, 0, 0};
    GetItemRect(0, &first);
    // The page starts below the tabs, by the height of the first one. Only the height is used,
    // since a button's rectangle is in the parent's coordinates.
    page.top += first.bottom - first.top;
    if (!(m_guard & EVENT_PAINT) && !IsEmpty()) {
      const CRV_Sender sender(this, static_cast<UINT_PTR>(GetDlgCtrlID()));
      Notify<CRV_TabCtrlListener>(EVENT_PAINT, m_guard, EVENT_PAINT,
                                  [&](CRV_TabCtrlListener* l) { l->OnTabCtrlPaint(sender, &dc, &page); });
    }
  }
  Default();
}

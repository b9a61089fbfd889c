/*
 * Runs the popup window that carries a hosted skinned dialog, from loading and sizing to fading
 * and closing. LoadDialog creates the dialog and its design and fits the hidden popup to it;
 * showing the popup then starts a timer that raises the opacity. Losing the activation hides the
 * popup, releases the container's button and passes the closing on to the parent container.
 */
#include "skin/controls/dropdown/CRV_DropDownDialog.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/controls/dropdown/CRV_DropDownContainer.h"
#include "skin/core/controlbase/CRVHighPerformanceTimer.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"

BEGIN_MESSAGE_MAP(CRV_DropDownDialog, CRV_ConstantAlphaWindow)
ON_WM_ACTIVATE()
ON_WM_SHOWWINDOW()
ON_WM_TIMER()
ON_WM_PAINT()
END_MESSAGE_MAP()

CRV_DropDownDialog::CRV_DropDownDialog(CRV_DropDownContainer* container, CWnd* owner)
    : CRV_ConstantAlphaWindow(owner),
      m_owner(owner),
      m_container(container),
      m_stopwatch(std::make_unique<CRVHighPerformanceTimer>()) {
  if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

CRV_DropDownDialog::~CRV_DropDownDialog() {
  // The hosted window is a child of the popup, so it goes first, while its C++ object still exists
  // to receive the closing messages.
  if (m_dialog && m_dialog->GetSafeHwnd()) m_dialog->DestroyWindow();
  m_dialog.reset();
  if (GetSafeHwnd()) {
    KillTimer(kFadeTimer);
    DestroyWindow();
  }
}

void CRV_DropDownDialog::SetDialog(CRV_BeautyDialog* dialog) {
  // Passing the dialog already held must not reset the pointer, since that would delete the very
  // object being set.
  if (dialog && dialog != m_dialog.get()) m_dialog.reset(dialog);
  // A dialog made elsewhere moves into the popup, at its origin, so that it
  // shows, fades and closes with the popup that now owns it.
  if (!dialog || !dialog->GetSafeHwnd() || !GetSafeHwnd() || ::GetParent(dialog->GetSafeHwnd()) == GetSafeHwnd())
    return;
  dialog->ModifyStyle(WS_POPUP, WS_CHILD);
  ::SetParent(dialog->GetSafeHwnd(), GetSafeHwnd());
  ::SetWindowPos(dialog->GetSafeHwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRV_DropDownDialog::FitToDialog() {
  if (!m_dialog || !m_dialog->GetSafeHwnd() || !GetSafeHwnd()) return;
  RECT rect;
  m_dialog->GetWindowRect(&rect);
  ::SetWindowPos(GetSafeHwnd(), m_owner ? m_owner->GetSafeHwnd() : nullptr, 0, 0, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOMOVE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

bool CRV_DropDownDialog::LoadDialog(const char* skinFolder, const char* iniFile, int templateId) {
  if (!m_dialog) m_dialog = std::make_unique<CRV_BeautyDialog>();
  // The window is created once; a later call keeps it and loads another design into it.
  if (!m_dialog->GetSafeHwnd() && !m_dialog->Create(static_cast<UINT>(templateId), this)) return false;
  if (!m_dialog->LoadDesign(skinFolder ? skinFolder : "", iniFile ? iniFile : "", m_dialog.get())) return false;
  FitToDialog();
  return true;
}

void CRV_DropDownDialog::OnShowWindow(BOOL show, UINT status) {
  if (show) {
    // A fade time of 0 (or less) has nothing to fade: appear at once.
    if ((m_flags & RVDDC_FADEIN) && m_fadeTime > 0)
      ApplyAttributes(0, kColorKey);
    else if (m_flags & (RVDDC_OPAQUE | RVDDC_FADEIN))
      ApplyAttributes(255, kColorKey);
    SetTimer(kFadeTimer, kFadePeriod);
    // The first tick measures from this moment, so time spent hidden does not count towards the
    // fade.
    m_lastTick = m_stopwatch->GetElapsedSeconds();
  } else {
    KillTimer(kFadeTimer);
  }
  CWnd::OnShowWindow(show, status);
}

void CRV_DropDownDialog::OnTimer(UINT_PTR id) {
  CWnd::OnTimer(id);
  if (id != kFadeTimer || !(m_flags & RVDDC_FADEIN)) return;
  const short alpha = GetAlpha();
  if (alpha > 250) return;
  const double now = m_stopwatch->GetElapsedSeconds();
  double next = 255;
  // The step follows the time really elapsed, so late ticks do not slow the fade. With a fade time
  // of 200 ms and a tick after 40 ms, opacity grows by 40 * 255 / 200 = 51, reaching 255 in five
  // ticks.
  if (m_fadeTime > 0) next = alpha + (now - m_lastTick) * 1000.0 * 255.0 / m_fadeTime;
  ApplyAttributes(static_cast<BYTE>(std::min(next, 255.0)), kColorKey);
  m_lastTick = now;
}

void CRV_DropDownDialog::OnPaint() {
  CPaintDC paint(this);
  RECT client;
  GetClientRect(&client);
  HBRUSH brush = ::CreateSolidBrush(GetColorKey());
  ::FillRect(paint.GetSafeHdc(), &client, brush);
  ::DeleteObject(brush);
}

void CRV_DropDownDialog::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CWnd::OnActivate(state, other, minimized);
  if (!m_container) return;
  if (state == WA_ACTIVE) {
    m_container->ShowChildren(SW_HIDE);
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->SendMessage(WM_NCACTIVATE, TRUE, -1);
  } else if (state == WA_CLICKACTIVE) {
    m_container->ShowChildren(SW_HIDE);
  } else {
    // Activation moving to a child popup keeps this one open, or a nested drop-down would close
    // its own parent.
    if (m_container->IsChildPopup(other)) return;
    ShowWindow(SW_HIDE);
    if (CWnd* button = m_container->GetButton(); button && button->GetSafeHwnd())
      button->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    if (CRV_DropDownContainer* parent = m_container->GetParentContainer()) parent->HideUpTo(other);
  }
}

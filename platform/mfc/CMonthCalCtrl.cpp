/*
 * Wraps the month calendar's window class and its selection messages; the selected date lives in
 * the control, so each selection call is one SendMessage.
 */
#include "platform/mfc/CMonthCalCtrl.h"

BOOL CMonthCalCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(MONTHCAL_CLASS, nullptr, style, rect, parent, id);
}

BOOL CMonthCalCtrl::GetCurSel(LPSYSTEMTIME time) const {
  return static_cast<BOOL>(SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(time)));
}

BOOL CMonthCalCtrl::SetCurSel(const SYSTEMTIME* time) {
  return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(time)));
}

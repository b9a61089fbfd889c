#pragma once
// The state of one data exchange between a dialog's controls and its
// members (CWnd::UpdateData): the direction, and the control last taken
// part, which gets the focus when a check fails.

#include "platform/user/User.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  // The control `id` of the dialog, remembered as the one being exchanged;
  // a missing control fails the exchange.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Tells the user `message` (when given), puts the focus on the control
  // last prepared (its text selected when it is an edit) and stops the
  // exchange by throwing a CUserException.
  [[noreturn]] void Fail(LPCSTR message = nullptr);
  HWND LastControl() const { return m_hWndLastControl; }

 private:
  HWND m_hWndLastControl = nullptr;
  bool m_bEditLastControl = false;
};

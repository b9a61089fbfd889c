#pragma once
// The base of the small popups over a spot of a list: the window stays
// exactly at the rectangle its owner gives and ends itself (Cancel) at the
// first check that finds the cursor outside it, like a tooltip the user
// can click into. It may run modal or modeless.

#include "ui/dialogs/CTessoDlg.h"

class CMouseOverDlg : public CTessoDlg {
 public:
  static constexpr UINT_PTR kLeaveTimer = 0xFCDE41B2;
  static constexpr UINT kLeavePeriod = 20;

  CMouseOverDlg(UINT templateId, CWnd* parent);

  // Modeless, with the mouse captured for the popup.
  using CTessoDlg::Create;
  virtual BOOL Create(UINT templateId, CWnd* parent);

  // Screen co-ordinates; set before the window is made.
  void SetPopupRect(const RECT& rect) { m_popupRect = rect; }
  const RECT& GetPopupRect() const { return m_popupRect; }

  // One tick of the leave check: with the cursor outside the window the
  // popup ends with IDCANCEL; true when it did.
  bool CheckCursorLeft();

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void EndPopup();

  RECT m_popupRect{0, 0, 0, 0};
  bool m_modeless = false;
};

#pragma once
// An in-place editor: a small window holding one edit field over a label's
// text. Enter, a click elsewhere or OnOK keep the typed text; Escape or
// OnCancel cancel. When the window is gone it tells its listeners, which read
// the text, state and user data inside the event, and then deletes itself:
// create it with new and keep no pointer after it closed.

#include <string>

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CEdit.h"
#include "skin/controls/labeldlg/CRV_LabelDlgListenerAccu.h"

constexpr DWORD RVLDLG_DESTROYED = 0x1;
constexpr DWORD RVLDLG_CANCELLED = 0x2;

class CRV_LabelDlg : public CDialog, public CRV_LabelDlgListenerAccu {
 public:
  static constexpr int kEditId = 101;
  // Posted to itself when the edit field lost the focus.
  static constexpr UINT kEndAfterFocusLoss = WM_USER + 0x101;

  CRV_LabelDlg();
  ~CRV_LabelDlg() override;

  using CDialog::Create;
  bool Create(DWORD userData, const char* text, const RECT& rect, CWnd* parent, DWORD style, DWORD exStyle);
  void EndEdit(bool cancel);
  DWORD GetUserData() const { return m_userData; }
  const std::string& GetText() const { return m_text; }
  DWORD GetState() const { return m_state; }
  void ModifyState(DWORD add, DWORD remove) { m_state = (m_state & ~remove) | add; }
  CEdit& GetEdit() { return m_edit; }

  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnEditKillFocus();
  afx_msg LRESULT OnEndAfterFocusLoss(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void TakeText();

  DWORD m_userData = 0;
  std::string m_text;
  DWORD m_state = 0;
  bool m_ending = false;  // EndEdit runs: the destruction is the edit's own end
  CEdit m_edit;
};

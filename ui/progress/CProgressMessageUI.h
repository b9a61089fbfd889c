#pragma once
// Connects a long operation that reports through CUserInterfaceCallback to
// a progress dialog. The operation's range (Begin) becomes percentages of
// the dialog's second bar, or of its main bar after UseMainBar. The adapter
// never owns or destroys the dialog; without one every call fails softly.

#include "foundation/threads/CUserInterfaceCallback.h"

class CProgressMessageDlg;

class CProgressMessageUI : public CUserInterfaceCallback {
 public:
  // Range 0 to 100 on the second bar.
  explicit CProgressMessageUI(CProgressMessageDlg* dialog);
  // The caller's 0 to 100 fill the stretch `from`..`to` of the second bar;
  // an empty stretch is the plain 0 to 100.
  CProgressMessageUI(CProgressMessageDlg* dialog, int from, int to);
  ~CProgressMessageUI() override;

  void UseMainBar() { m_mainBar = true; }

  void SetPosition(int position) override { SetPos(position); }
  HRESULT SetText(LPCSTR text) override;
  HRESULT Begin(LPCSTR text, int minimum, int maximum) override;
  HRESULT SetPos(int value) override;
  HRESULT DisableCancel() override;
  HRESULT Close() override;
  BOOL Continue() override;
  int MessageBox(LPCSTR text) override;
  HRESULT SetValues(int, int, int) override { return S_OK; }
  HRESULT SetDetailText(LPCSTR text) override { return SetText(text); }
  HRESULT Step(int count) override;
  HRESULT Reset() override;

  // The percentage of `value` in the range, worked out in 64 bits so that
  // byte counts do not overflow.
  int PercentOf(int value) const;

 private:
  void SetBar(int percent);

  CProgressMessageDlg* m_dialog;
  int m_minimum = 0;
  int m_maximum = 100;
  bool m_mainBar = false;
  int m_stepTotal = 0;
  int m_current = 0;
};

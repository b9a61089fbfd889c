#pragma once
// A progress box as the progress object of a long operation: the
// operation's position on the box's second bar, its texts as the box's
// second line, and the box's Cancel as the end of Continue, which also
// keeps the box alive between steps.

#include "foundation/progress/IProgressDlg.h"
#include "foundation/threads/CUserInterfaceCallback.h"

class CProgressBoxCallback : public CUserInterfaceCallback {
 public:
  explicit CProgressBoxCallback(IProgressDlg* box) : m_box(box) {}
  void SetPosition(int percent) override {
    if (m_box) m_box->SetSubPos(percent);
  }
  BOOL Continue() override {
    if (!m_box) return TRUE;
    m_box->PumpMessages();
    return !m_box->IsCancelled();
  }
  HRESULT SetText(LPCSTR text) override {
    if (m_box) m_box->SetSubText(text);
    return S_OK;
  }

 protected:
  IProgressDlg* m_box;
};

#pragma once
// The wait while a job talks to the online service: the job runs on a
// worker thread of its own, the dialog shows the text and keeps the
// program's windows responsive, and Cancel asks the job to end early. The
// dialog ends when the job has ended, whichever way.

#include <functional>
#include <thread>

#include "ui/dialogs/CRVTessoDialog.h"

class CWLBSignInProgressDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1384;
  static constexpr int kTextId = 5830;

  // `job` runs on the worker; `cancel` on the GUI thread, at most once.
  CWLBSignInProgressDlg(const CString& text, std::function<void()> job, std::function<void()> cancel,
                        CWnd* parent);
  ~CWLBSignInProgressDlg() override;

  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override {}
  // True once the user asked to cancel.
  bool Cancelled() const { return m_cancelled; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CString m_text;
  std::function<void()> m_job;
  std::function<void()> m_cancel;
  std::thread m_worker;
  bool m_cancelled = false;
};

/*
 * Runs a job on a worker thread behind a modal dialog. The worker posts a message when the job
 * returns, and the window procedure then joins the thread and ends the dialog. Cancel only passes
 * the request on, so the dialog stays until that message comes.
 */
#include "online/dialogs/CWLBSignInProgressDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kJobDoneMessage = WM_APP + 0x145;

}  // namespace

CWLBSignInProgressDlg::CWLBSignInProgressDlg(const CString& text, std::function<void()> job,
                                             std::function<void()> cancel, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_text(text), m_job(std::move(job)), m_cancel(std::move(cancel)) {
}

// Destroying a std::thread that is still joinable terminates the program, hence the join.
CWLBSignInProgressDlg::~CWLBSignInProgressDlg() {
  if (m_worker.joinable()) m_worker.join();
}

void CWLBSignInProgressDlg::RegisterControls() {
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT1", kTextId, nullptr, nullptr);
}

BOOL CWLBSignInProgressDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  SetDlgItemText(kTextId, m_text);
  const HWND window = GetSafeHwnd();
  // The message is posted, not sent: its handler joins this thread, and a sent message would leave
  // the two waiting for each other. The job is called unchecked, so it must not be empty.
  m_worker = std::thread([this, window] {
    m_job();
    ::PostMessage(window, kJobDoneMessage, 0, 0);
  });
  return TRUE;
}

void CWLBSignInProgressDlg::OnCancel() {
  // The dialog waits for the job, which the cancel request shortens.
  if (m_cancelled) return;
  m_cancelled = true;
  if (CWnd* button = GetDlgItem(IDCANCEL)) button->EnableWindow(FALSE);
  if (m_cancel) m_cancel();
}

LRESULT CWLBSignInProgressDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kJobDoneMessage) {
    if (m_worker.joinable()) m_worker.join();
    // A cancel request decides the result even when the job still ran to its end.
    EndDialog(m_cancelled ? IDCANCEL : IDOK);
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

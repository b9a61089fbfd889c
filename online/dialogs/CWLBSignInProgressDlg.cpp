#include "online/dialogs/CWLBSignInProgressDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kJobDoneMessage = WM_APP + 0x145;

void EnsureWLBSignInProgressTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CWLBSignInProgressDlg::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("My Online Album", 200, 52);
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, 9, 186, 16, CWLBSignInProgressDlg::kTextId, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 143, 31, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CWLBSignInProgressDlg::kTemplateId, d.Build());
}

}  // namespace

CWLBSignInProgressDlg::CWLBSignInProgressDlg(const CString& text, std::function<void()> job,
                                             std::function<void()> cancel, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_text(text), m_job(std::move(job)), m_cancel(std::move(cancel)) {
  EnsureWLBSignInProgressTemplate();
}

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
    EndDialog(m_cancelled ? IDCANCEL : IDOK);
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_online_dialogs_CWLBSignInProgressDlg();
void DialogTemplateBuilder_online_dialogs_CWLBSignInProgressDlg() { EnsureWLBSignInProgressTemplate(); }

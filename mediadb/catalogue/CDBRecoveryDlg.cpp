/*
 * Runs the search and the settling of changed files on the dialog's own thread and keeps the
 * window responsive by handling messages from within the progress callback. The start timer leads
 * to RunSearch, and OnOK later hands the found list to Apply; both pass ShowProgress as the
 * callback. Other handlers, OnCancel among them, can therefore run in the middle of a search or an
 * apply. The flag m_stopped carries their wish to stop back to the loop, and the code after the
 * search has to check it.
 */
#include "mediadb/catalogue/CDBRecoveryDlg.h"

#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

constexpr float kMeterRange = 1000.0f;
constexpr const char* kSkinCloseName = "IDC_GENERALCONTROLS_BTN_CLOSE";

}  // namespace

CDBRecoveryDlg::CDBRecoveryDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  SetHelpName("DB_Recovery");
  TheDatabaseHandler().EnsureOpen();
}

void CDBRecoveryDlg::RegisterControls() {
  RegisterControl("IDC_PROGRESS", kProgressId, nullptr, nullptr);
  RegisterControl("IDC_DLG_FRAME", kFrameId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDC_RADIO1", kFromFilesId, nullptr, nullptr);
  RegisterControl("IDC_RADIO2", kIntoFilesId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", kExplanationId, nullptr, nullptr);
  RegisterControl("IDC_STATIC3", kQuestionId, nullptr, nullptr);
}

BOOL CDBRecoveryDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // The skin's layout may already have made the bar; else the template's
  // placeholder becomes one.
  m_meter = GetPeakMeterCtrl(kProgressId);
  if (!m_meter) {
    tagsRVPMInit init;
    init.options = RVPM_OPT_SUBCLASS | RVPM_OPT_INIT;
    init.flags = RVP_HORIZONTAL;
    init.fullScale = kMeterRange;
    if (m_progress.Init(this, kProgressId, &init)) m_meter = &m_progress;
  }
  if (m_meter) m_meter->SetMaximum(kMeterRange);
  CheckRadioButton(kFromFilesId, kIntoFilesId, kFromFilesId);
  // Calling RunSearch directly would hold up OnInitDialog, and with it the first display of the
  // window, until the search ended.
  SetTimer(kStartTimer, 10, nullptr);
  return TRUE;
}

LRESULT CDBRecoveryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kStartTimer) {
    // The timer must end first: RunSearch dispatches messages, and another tick would start a
    // second search inside the first.
    KillTimer(kStartTimer);
    RunSearch();
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

bool CDBRecoveryDlg::ShowProgress(int position) {
  if (m_meter) m_meter->SetLevel(static_cast<float>(position), true, 0, true);
  MSG message{};
  // A dispatched message may run OnCancel, so the flag is tested before each further message is
  // taken.
  while (!m_stopped && ::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The closing program must still see it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      m_stopped = true;
      break;
    }
    // IsDialogMessage handles keys such as Tab and Esc; a message it has processed must not be
    // dispatched again.
    if (!::IsDialogMessage(m_hWnd, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessage(&message);
    }
  }
  return !m_stopped;
}

void CDBRecoveryDlg::EnableChoice(BOOL enable) {
  for (int id : {IDOK, kFromFilesId, kIntoFilesId, kExplanationId, kQuestionId})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void CDBRecoveryDlg::RunSearch() {
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const bool done = m_changed.Search([this](int position) { return ShowProgress(position); });
  ::SetCursor(previous);
  // A database error was reported already: the dialog stays open with OK
  // disabled until the user closes it.
  if (!done || m_stopped) return;
  if (m_changed.GetChanged().empty()) {
    EndDialog(IDCANCEL);
    return;
  }
  EnableChoice(TRUE);
}

void CDBRecoveryDlg::OnOK() {
  if (m_changed.GetChanged().empty()) return;
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  const int closeId = GetControlId(kSkinCloseName);
  // Clicks still arrive while Apply reports progress, so both buttons are disabled first. An id of
  // -1 means that the skin has no such button.
  if (CWnd* close = closeId == -1 ? nullptr : GetDlgItem(closeId)) close->EnableWindow(FALSE);
  const auto direction =
      IsDlgButtonChecked(kIntoFilesId) == BST_CHECKED ? CDBChangedFiles::IntoFiles : CDBChangedFiles::FromFiles;
  m_changed.Apply(direction, [this](int position) { return ShowProgress(position); });
  // The dialog closes only when Apply has left nothing in the list.
  if (m_changed.GetChanged().empty()) EndDialog(IDOK);
}

void CDBRecoveryDlg::OnCancel() {
  // A search or an apply under way stops at its next progress step.
  m_stopped = true;
  CRVTessoDialog::OnCancel();
}

/*
 * Searches for moved and deleted files inside a modal dialog and applies the proposed changes on
 * OK. A one-shot timer set in OnInitDialog starts RunScan, which stays inside the scanner until
 * the search ends. The scanner reports through OnProgress, which also pumps messages, so buttons
 * and Close can run while the search is still on the stack. m_closed tells the code that resumes
 * afterwards to leave the controls alone.
 */
#include "mediadb/catalogue/CDBCleanupSimpleDlg.h"

#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

constexpr const char* kImportText =
    "The database has been imported successfully. The file connections are now being checked (deleted and moved "
    "files)...";
constexpr const char* kChangesText =
    "%i moved or renamed files were newly assigned.\n%i unassigned files should be removed.\nClick \"OK\" to perform "
    "these changes or on \"Advanced\" to edit the functions in detail.";
constexpr const char* kNothingText =
    "No changes are necessary. All paths contained in the database refer to existing files.";
constexpr const char* kChangingText = "Changing file paths...";

}  // namespace

CDBCleanupSimpleDlg::CDBCleanupSimpleDlg(BOOL importMode, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_importMode(importMode) {
  SetHelpName("DB_CleanUpSimple");
}

void CDBCleanupSimpleDlg::RegisterControls() {
  RegisterControl("IDC_PROGRESS", kProgressId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", kMessageId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_EXPERT", kAdvancedId, nullptr, nullptr);
}

void CDBCleanupSimpleDlg::AddDrives(CScanDisplacedDBFiles& scanner) {
  // The cast holds because Scanner::ScanDrives passes itself in. AddDefaultDrives names the base
  // class's ScanDrives explicitly; the virtual one would come straight back here.
  static_cast<Scanner&>(scanner).AddDefaultDrives();
}

void CDBCleanupSimpleDlg::AddDrive(CScanDisplacedDBFiles& scanner, const std::string& root) {
  static_cast<Scanner&>(scanner).AddDrive(root);
}

BOOL CDBCleanupSimpleDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  m_meter = GetPeakMeterCtrl(kProgressId);
  // Without a meter from the skin the dialog sets up its own. If that fails too, m_meter stays
  // null, hence the checks before each use.
  if (!m_meter) {
    tagsRVPMInit init;
    init.options = RVPM_OPT_SUBCLASS | RVPM_OPT_INIT;
    init.flags = RVP_HORIZONTAL;
    init.fullScale = kRange;
    if (m_progress.Init(this, kProgressId, &init)) m_meter = &m_progress;
  }
  if (m_meter) m_meter->SetMaximum(kRange);
  EnableButton(IDOK, FALSE);
  EnableButton(kAdvancedId, FALSE);
  if (m_importMode) {
    SetDlgItemText(kMessageId, kImportText);
    EnableButton(IDCANCEL, FALSE);
  }
  // The search waits for a timer so that OnInitDialog can return first.
  SetTimer(kStartTimer, kStartDelayMs, nullptr);
  return TRUE;
}

void CDBCleanupSimpleDlg::EnableButton(int id, BOOL enable) {
  if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

LRESULT CDBCleanupSimpleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kStartTimer) {
    // Must come before RunScan: the search pumps messages, and a timer still running would start a
    // second search inside the first.
    KillTimer(kStartTimer);
    RunScan();
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kAdvancedId && HIWORD(wParam) == BN_CLICKED) {
    Close(kAdvancedId);
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

void CDBCleanupSimpleDlg::RunScan() {
  const int found = m_scanner.Run();
  // OnProgress may have let the user cancel, so the dialog can already have ended here.
  if (m_closed) return;
  // Ambiguous files count too: 0 moved, 0 missing and 1 ambiguous still enables "Advanced".
  m_hasChanges = found && m_scanner.GetMovedCount() + m_scanner.GetMissingCount() + m_scanner.GetAmbiguousCount() > 0;
  if (m_hasChanges) {
    CString text;
    text.Format(kChangesText, m_scanner.GetMovedCount(), m_scanner.GetMissingCount());
    SetDlgItemText(kMessageId, text);
    EnableButton(kAdvancedId, TRUE);
  } else {
    SetDlgItemText(kMessageId, kNothingText);
    if (m_importMode) {
      Close(IDOK);
      return;
    }
  }
  EnableButton(IDOK, TRUE);
  if (m_meter) m_meter->SetLevel(kRange, true, 0, true);
}

void CDBCleanupSimpleDlg::OnProgress(int value, const char* text) {
  if (m_closed) return;
  if (m_meter) m_meter->SetLevel(static_cast<float>(value), true, 0, true);
  if (text && *text) SetDlgItemText(kMessageId, text);
  MSG message{};
  // m_closed is tested again before each message because the one just dispatched may have closed
  // the dialog.
  while (!m_closed && ::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The closing program must still see it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      Close(IDOK);
      break;
    }
    if (!::IsDialogMessage(m_hWnd, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessage(&message);
    }
  }
}

void CDBCleanupSimpleDlg::Close(int result) {
  m_closed = true;
  EndDialog(result);
}

void CDBCleanupSimpleDlg::OnOK() {
  if (m_closed) return;
  if (CWnd* ok = GetDlgItem(IDOK); ok && !ok->IsWindowEnabled()) return;
  // Disabled before the changes start, so that a click handled in a nested pump cannot apply them
  // twice.
  for (int id : {IDOK, IDCANCEL, kAdvancedId}) EnableButton(id, FALSE);
  SetDlgItemText(kMessageId, kChangingText);
  if (m_hasChanges) m_scanner.ApplyAll();
  Close(IDOK);
}

void CDBCleanupSimpleDlg::OnCancel() {
  if (m_closed) return;
  // In import mode the button is disabled, and this also refuses a cancel command that did not
  // come from clicking it.
  if (CWnd* cancel = GetDlgItem(IDCANCEL); cancel && !cancel->IsWindowEnabled()) return;
  // A search under way stops at its next check.
  m_scanner.Stop();
  Close(IDCANCEL);
}

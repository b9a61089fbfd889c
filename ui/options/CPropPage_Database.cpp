/*
 * Moves the backup and update settings between the page's members and its controls, and enables
 * the backup folder controls by the backup check box. The assistant and the reset are callbacks,
 * called when their buttons are clicked. A click on the check box or the folder button first reads
 * the controls into the members, so the code that follows works with what is on screen.
 */
#include "ui/options/CPropPage_Database.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "ui/dialogs/PathField.h"
#include "ui/folders/ChooseFolder.h"
#include "ui/options/OptionsText.h"

namespace {


constexpr UINT kSelectFolder = 33282;
constexpr UINT kFreeSpace = 33310;

}  // namespace

CPropPage_Database::CPropPage_Database() : CTessoPropertyPage(kTemplateId, kCaptionString) {
  SetHelpName("PropertyPage_Database");
}

void CPropPage_Database::RefreshBackupControls() {
  // Comes first because the enabling below goes by m_keepBackups, which after a click still holds
  // the value from before it.
  UpdateData(TRUE);
  for (int id : {kKeepBackupsCheck, kBrowseButton, kBackupFolderEdit, kStartAssistant, kAssistantText, kResetButton,
                 kResetText, kBackupGroup})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_SHOW);
  if (CWnd* browse = GetDlgItem(kBrowseButton)) browse->EnableWindow(m_keepBackups ? TRUE : FALSE);
  if (CWnd* edit = GetDlgItem(kBackupFolderEdit)) edit->EnableWindow(m_keepBackups ? TRUE : FALSE);
  // The hidden boxes still take part in DoDataExchange, so m_similaritySample and m_visualisation
  // keep the values they came with.
  for (int id : {kSimilarityCheck, kVisualisationCheck})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
}

BOOL CPropPage_Database::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  RefreshBackupControls();
  for (int id : {kOldVersionsText, kOldVersionsGroup, kOldVersionsStart})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  // The callbacks must be set before the dialog is created: whether they are there decides here if
  // their buttons can be used.
  if (CWnd* start = GetDlgItem(kStartAssistant)) start->EnableWindow(m_runBackupAssistant ? TRUE : FALSE);
  if (CWnd* reset = GetDlgItem(kResetButton)) reset->EnableWindow(m_resetExcludedFiles ? TRUE : FALSE);
  return TRUE;
}

void CPropPage_Database::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, kAutoUpdateCheck, m_autoUpdate);
  DDX_Check(dx, kKeepStatesCheck, m_keepStates);
  DDX_Check(dx, kKeepBackupsCheck, m_keepBackups);
  DDX_PathText(dx, kBackupFolderEdit, m_backupFolder);
  DDX_Check(dx, kSimilarityCheck, m_similaritySample);
  DDX_Check(dx, kVisualisationCheck, m_visualisation);
}

BOOL CPropPage_Database::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CTessoPropertyPage::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kKeepBackupsCheck:
      RefreshBackupControls();
      return TRUE;
    case kBrowseButton: {
      // Takes in the other controls too: the UpdateData(FALSE) after a choice writes all exchanged
      // members back and would otherwise undo changes made on the page since the last read.
      UpdateData(TRUE);
      CString folder = m_backupFolder;
      if (ChooseFolder(this, OptionsString(kSelectFolder, "Select a folder..."),
                       OptionsString(kFreeSpace, "Free hard disk space") + " %d MB", folder)) {
        m_backupFolder = folder;
        UpdateData(FALSE);
      }
    }
      return TRUE;
    case kStartAssistant:
      if (m_runBackupAssistant) m_runBackupAssistant(this);
      return TRUE;
    case kResetButton:
      if (m_resetExcludedFiles) m_resetExcludedFiles(this);
      return TRUE;
    case kOldVersionsStart:
      return TRUE;
    default:
      return CTessoPropertyPage::OnCommand(wParam, lParam);
  }
}

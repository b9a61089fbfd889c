#include "ui/options/CPropPage_Database.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "ui/folders/ChooseFolder.h"
#include "ui/options/OptionsPageTemplate.h"
#include "ui/options/OptionsText.h"

namespace {

namespace t = options_template;

constexpr UINT kSelectFolder = 33282;
constexpr UINT kFreeSpace = 33310;

void EnsureDatabaseTemplate() {
  t::Register(
      CPropPage_Database::kTemplateId, "Database",
      {
          t::Group(-1, 7, 7, 236, 26, "Characteristics of new files"),
          t::Check(CPropPage_Database::kAutoUpdateCheck, 14, 18, 220, "Automatically update Tavik database"),
          t::Group(-1, 7, 36, 236, 20, "Saving database", false),
          t::Check(CPropPage_Database::kKeepStatesCheck, 14, 44, 220, "Keep last database states", false),
          t::Group(CPropPage_Database::kBackupGroup, 7, 58, 236, 84, "Backups of files"),
          t::Check(CPropPage_Database::kKeepBackupsCheck, 14, 70, 226, "Keep a backup copy of imported files in the following folder:"),
          t::Edit(CPropPage_Database::kBackupFolderEdit, 14, 84, 196),
          t::Push(CPropPage_Database::kBrowseButton, 214, 83, 22, "..."),
          t::Push(CPropPage_Database::kStartAssistant, 14, 102, 50, "Start"),
          t::Label(CPropPage_Database::kAssistantText, 70, 104, 168, "Starts the Assistant for supporting backup copies."),
          t::Push(CPropPage_Database::kResetButton, 14, 122, 50, "Reset"),
          t::Label(CPropPage_Database::kResetText, 70, 119, 168,
                   "Manually excluded files are made available once again for backup copies.", true, 17),
          t::Group(-1, 7, 146, 236, 16, "Determine similarity information"),
          t::Check(CPropPage_Database::kSimilarityCheck, 14, 150, 150, "Use 30 second sample of track", false),
          t::Check(CPropPage_Database::kVisualisationCheck, 166, 150, 70, "", false),
          t::Group(CPropPage_Database::kOldVersionsGroup, 7, 164, 236, 16, "Older program versions"),
          t::Push(CPropPage_Database::kOldVersionsStart, 14, 166, 50, "Start"),
          t::Label(CPropPage_Database::kOldVersionsText, 70, 168, 168, ""),
      });
}

}  // namespace

CPropPage_Database::CPropPage_Database() : CTessoPropertyPage(kTemplateId, kCaptionString) {
  EnsureDatabaseTemplate();
  SetHelpName("PropertyPage_Database");
}

void CPropPage_Database::RefreshBackupControls() {
  UpdateData(TRUE);
  for (int id : {kKeepBackupsCheck, kBrowseButton, kBackupFolderEdit, kStartAssistant, kAssistantText, kResetButton,
                 kResetText, kBackupGroup})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_SHOW);
  if (CWnd* browse = GetDlgItem(kBrowseButton)) browse->EnableWindow(m_keepBackups ? TRUE : FALSE);
  if (CWnd* edit = GetDlgItem(kBackupFolderEdit)) edit->EnableWindow(m_keepBackups ? TRUE : FALSE);
  for (int id : {kSimilarityCheck, kVisualisationCheck})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
}

BOOL CPropPage_Database::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  RefreshBackupControls();
  for (int id : {kOldVersionsText, kOldVersionsGroup, kOldVersionsStart})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  if (CWnd* start = GetDlgItem(kStartAssistant)) start->EnableWindow(m_runBackupAssistant ? TRUE : FALSE);
  if (CWnd* reset = GetDlgItem(kResetButton)) reset->EnableWindow(m_resetExcludedFiles ? TRUE : FALSE);
  return TRUE;
}

void CPropPage_Database::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, kAutoUpdateCheck, m_autoUpdate);
  DDX_Check(dx, kKeepStatesCheck, m_keepStates);
  DDX_Check(dx, kKeepBackupsCheck, m_keepBackups);
  DDX_Text(dx, kBackupFolderEdit, m_backupFolder);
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

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_options_CPropPage_Database();
void DialogTemplateBuilder_ui_options_CPropPage_Database() { EnsureDatabaseTemplate(); }

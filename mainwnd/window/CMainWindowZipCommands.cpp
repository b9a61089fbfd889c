#include "mainwnd/window/CMainWindowZipCommands.h"

#include "browser/explorer/CExplorerListBox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/zip/CZipManager.h"
#include "files/zip/CZipParamDlg.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/user/UserTypes.h"
#include "ui/folders/ChooseFolder.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr int kMainWindowZipCommandsExplorerListId = 2950;
// Collect folders as the files below them: the archive holds files with
// their paths under the shown folder.
constexpr int kExpandFolders = 1;

CExplorerListBox* ActiveExplorer(CKestruneDlg& window) {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (controller && controller->GetActiveListId() != kMainWindowZipCommandsExplorerListId) return nullptr;
  return dynamic_cast<CExplorerListBox*>(window.GetListbox(kMainWindowZipCommandsExplorerListId));
}

}  // namespace

CMainWindowZipCommands::~CMainWindowZipCommands() { Unregister(); }

void CMainWindowZipCommands::Register() { SetZipCommandUI(this); }

void CMainWindowZipCommands::Unregister() {
  if (GetZipCommandUI() == this) SetZipCommandUI(nullptr);
}

void CMainWindowZipCommands::CreateArchive() {
  CExplorerListBox* explorer = ActiveExplorer(m_window);
  if (!explorer) return;
  CFileInfoArray records;
  explorer->GetSelection(records, kExpandFolders);
  if (records.GetCount() == 0) {
    InfoMessageBox("Please select the files you wish to compress.", 0, MB_OK | MB_ICONINFORMATION, IDOK, &m_window,
                   nullptr);
    return;
  }
  const CString folder = explorer->GetCurrentPath();
  CZipManager().PackFiles(records, folder, folder,
                          CZipManager::kPickFolder | CZipManager::kNotifyNewFile | CZipManager::kConfirmSuccess,
                          nullptr);
}

void CMainWindowZipCommands::UnpackArchive() {
  CExplorerListBox* explorer = ActiveExplorer(m_window);
  if (!explorer) return;
  CString target = explorer->GetCurrentPath();
  if (!ChooseFolder(&m_window, "Select a folder for archived files...", "Free hard disk space %d MB", target)) return;
  CFileInfoArray records;
  explorer->GetSelection(records, 0);
  CZipManager().UnpackFiles(records, target);
  explorer->Refresh();
}

BOOL CMainWindowZipCommands::PickFolder(const char* title, CString& folder) {
  return ChooseFolder(&m_window, title, nullptr, folder) ? TRUE : FALSE;
}

int CMainWindowZipCommands::AskZipParameters(UINT form, ZipParameters& parameters) {
  CZipParamDlg dialog(form, &m_window);
  dialog.Parameters() = parameters;
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  parameters = dialog.Parameters();
  return IDOK;
}

IProgressDlg* CMainWindowZipCommands::ShowProgressMessage(UINT textId, UINT formId) {
  m_window.ShowProgressMessage(formId, textId, TRUE);
  CProgressMessageDlg* dialog = m_window.GetProgressMessage();
  return dialog && dialog->GetSafeHwnd() ? dialog : nullptr;
}

void CMainWindowZipCommands::CloseProgressMessage() { m_window.CloseProgressMessage(); }

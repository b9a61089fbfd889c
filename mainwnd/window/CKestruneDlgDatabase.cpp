// The Database menu: saving the catalogue's backup, emptying and cleaning
// the catalogue, its print export, the explorer's database commands and the
// database tree's open, close and tab commands, and taking the categories
// off the selected files.
#include <cctype>
#include <vector>

#include "browser/database/CDBTreeListbox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "mainwnd/window/PlaySessionFile.h"
#include "mediadb/catalogue/CDBPrintExportDlg.h"
#include "mediadb/catalogue/DatabaseCleanup.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/CWaitCursor.h"
#include "rvdba/backup/RVDBBackup.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/server/RVDBConnection.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

// The commands below find their list by these ids through GetListbox and a dynamic_cast, so a list
// that is absent or of another type gives null and must be checked before use. The explorer list
// is also the one the tab command falls back to when the tree is active.
constexpr int kDatabaseExplorerList = CTessoMain::kExplorerList, kDatabaseDatabaseList = CTessoMain::kDatabaseList;
// One bit among a folder's flags, so it is tested with & and not compared: flags of 0x21 mean
// excluded, 0x01 do not.
constexpr int kExcludedFolderFlag = 0x20;

// The fallback keeps a dialog readable when the string resource cannot be loaded, so callers never
// get an empty question or filter from a missing resource.
CString ResourceTextOr(UINT id, const char* fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

// A name the user typed without an extension is a compressed backup: the
// plain server backup's ".fbk" would be refused when it is loaded back.
CString WithBackupExtension(const CString& chosen) {
  // Only the part after the last backslash is searched for a dot, so a dotted folder does not
  // count as an extension: "C:\b.old\media" becomes "C:\b.old\media.rvcdb". Without a backslash,
  // slash is -1 and Mid(0) takes the whole name.
  const int slash = chosen.ReverseFind('\\');
  if (chosen.Mid(slash + 1).Find('.') < 0) return chosen + ".rvcdb";
  return chosen;
}

bool IsFolder(const CString& path) {
  const DWORD attributes = path.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(path.GetString());
  // The comparison must stay beside the bit test: INVALID_FILE_ATTRIBUTES has all bits set, so a
  // path that does not exist would otherwise pass as a directory.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Tries the backup name's own folder first, then the catalogue's location. An empty result means
// neither exists as a folder, and the caller then leaves the dialog's initial folder unset.
CString StartFolder(const CString& backupName) {
  const int slash = backupName.ReverseFind('\\');
  const CString own = slash > 0 ? backupName.Left(slash) : CString();
  if (IsFolder(own)) return own;
  CString catalogue;
  if (rvdba::IsNegative(rvdba::RVDBGetDatabaseLocation(catalogue)) || !IsFolder(catalogue)) return CString();
  return catalogue;
}

// The categories the catalogue assigns to the file, fetched while its row
// is at hand.
std::vector<DbRef<rvdba::IRVDBCategory>> AssignedCategories(const char* path) {
  // Stays empty when the row is missing or its categories cannot be read, so a caller cannot tell
  // a failure from a file without categories.
  std::vector<DbRef<rvdba::IRVDBCategory>> found;
  rvdba::RVDBVisitFileRow(path, CDatabaseHandler::GetFileInfoColumns(), [&](rvdba::IRVDBDataSet* row) {
    DbRef<rvdba::IRVDBCategoryList> assigned;
    if (!row || DbFailed(row->GetCategories(assigned.Put())) || !assigned) return;
    rvdba::IRVDBCategory* fetched = nullptr;
    while (assigned->Fetch(&fetched) == rvdba::RVDB_OK && fetched) {
      found.emplace_back(fetched);
      // Cleared before the next Fetch, so that a call which returns RVDB_OK without setting the
      // pointer ends the loop and does not add the last category again.
      fetched = nullptr;
    }
  });
  return found;
}

}  // namespace

// Called from RegisterCommands. The handlers capture this and are kept in the window's own
// m_commands, which OnCommand dispatches to by id.
void CKestruneDlg::RegisterDatabaseCommands() {
  m_commands.Add(kSaveDatabaseCommand, [this](UINT) { SaveDatabaseBackup(); });
  m_commands.Add(kDeleteDatabaseCommand, [this](UINT) { DeleteDatabase(); });
  m_commands.Add(kOptimiseDatabaseCommand, [this](UINT) { OptimiseDatabase(); });
  m_commands.Add(kPrintExportCommand, [this](UINT) {
    CDBPrintExportDlg dialog(this);
    dialog.DoModal();
  });
  // The explorer's own database commands, on the folder it shows.
  for (UINT id : {CExplorerListBox::kAddToDatabaseCommand, CExplorerListBox::kAddCdToDatabaseCommand,
                  CExplorerListBox::kExcludeFolderCommand, CExplorerListBox::kExcludeCurrentCommand})
    m_commands.Add(id, [this](UINT command) {
      // One handler serves all four ids and passes on the one it received. The explorer is looked
      // up at each call, whichever list is active, and the qualified name calls CExplorerListBox's
      // own version even if a derived class overrides it.
      if (auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kDatabaseExplorerList)))
        explorer->CExplorerListBox::ExecuteMenuCommand(command);
    });
  m_commands.Add(kCloseAllTreeCommand, [this](UINT) { ExpandDatabaseTree(false); });
  m_commands.Add(kOpenAllTreeCommand, [this](UINT) { ExpandDatabaseTree(true); });
  m_commands.Add(kDatabaseTabCommand, [this](UINT) { ToggleDatabaseTab(); });
  m_commands.Add(kDatabasePropertiesCommand, [this](UINT) { ShowDatabaseItemProperties(); });
  m_commands.Add(kHelpWizardCommand, [this](UINT) { ShowHelpWizard(); });
  m_commands.Add(kRemoveCategoriesCommand, [this](UINT) { RemoveCategoriesOfSelection(); });
}

// Answers whether the folder of the active list's focused item is held by the catalogue and not
// excluded. A closed database, no item, the parent entry or a failed query all give false.
bool CKestruneDlg::ActiveItemFolderInDatabase() {
  IDatabaseHandler* handler = GetDatabaseHandler();
  if (!handler || !handler->IsOpen()) return false;
  auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(GetActiveListIdOrExplorer()));
  auto* item = list ? dynamic_cast<CYVTessoItem*>(list->GetCaretItem()) : nullptr;
  CFileInfo* record = item && !item->IsParentDirEntry() ? item->GetFileInfo(TRUE) : nullptr;
  if (!record) return false;
  // A folder's record names the folder itself, a file's its folder.
  CString folder;
  record->GetFolder(folder);
  if (folder.IsEmpty()) return false;
  // Only asked, never written: the menu must not add the folder. An
  // excluded folder keeps its row but holds nothing.
  DbRef<rvdba::IRVDBDirectory> directory;
  int held = 0, flags = 0;
  // The order matters: directory is used only after it was created, and held and flags only after
  // their calls returned RVDB_OK. Any other result counts as not in the database.
  return !DbFailed(rvdba::RVDBCreateDirectory(directory.Put(), folder.GetString())) && directory &&
         directory->IsInDatabase(&held) == rvdba::RVDB_OK && held != 0 &&
         directory->GetDirectoryFlags(&flags) == rvdba::RVDB_OK && (flags & kExcludedFolderFlag) == 0;
}

bool CKestruneDlg::ExplorerShowsDriveFolder() {
  if (GetActiveListIdOrExplorer() != kDatabaseExplorerList) return false;
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kDatabaseExplorerList));
  const char* path = explorer ? explorer->GetCurrentPathText() : nullptr;
  // True for "D:\Photos", false for "\\server\share" and for an empty path, where the first test
  // fails before path[1] is read. The cast is needed because isalpha is undefined for negative
  // char values.
  return path && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && !IsSpecialLocation(path);
}

void CKestruneDlg::RemoveCategoriesOfSelection() {
  IDatabaseHandler* handler = GetDatabaseHandler();
  if (!handler || !handler->IsOpen()) return;
  auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(GetActiveListIdOrExplorer()));
  if (!list) return;
  for (CRV_RVTLCViewItem* item = list->GetFirstSelectedItem(); item; item = list->GetNextSelectedItem(item)) {
    auto* row = dynamic_cast<CYVTessoItem*>(item);
    if (!row || row->IsFolder() || row->IsParentDirEntry()) continue;
    CFileInfo* record = row->GetFileInfo(TRUE);
    if (!record || record->GetType() == FileTypeFolder) continue;
    const CString path = record->GetPath();
    bool changed = false;
    // The categories are collected completely before the first is unassigned, so the catalogue's
    // list is not changed while it is being fetched from.
    for (const DbRef<rvdba::IRVDBCategory>& category : AssignedCategories(path.GetString())) {
      // One success is enough: if two of three categories come off and the third fails, the file
      // has still changed and its notice is due.
      if (!DbFailed(category->UnassignFile(path.GetString(), 0))) changed = true;
    }
    if (!changed) continue;
    // One notice per file, however many categories it lost.
    CString physical;
    record->GetPhysicalPath(physical);
    PostFileChangeNotification(physical.GetString(), physical.GetString(), 0);
    // The row draws the categories it read with its record.
    row->InvalidateFileInfo(FALSE);
  }
  list->Invalidate(FALSE);
}

void CKestruneDlg::SaveDatabaseBackup() {
  CDatabaseHandler& handler = TheDatabaseHandler();
  if (!handler.EnsureOpen()) return;
  CString name;
  if (rvdba::IsNegative(rvdba::RVDBGetBackupFilePath(0, name))) name.Empty();
  const CString filter = ResourceTextOr(kBackupSaveFilterText, "Compressed database backup (*.rvcdb)|*.rvcdb||");
  CFileDialog dialog(FALSE, "rvcdb", name.GetString(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                     filter.GetString(), this);
  // The automatic backups' folder may not be made yet: the dialog then
  // opens beside the catalogue, never in the working folder.
  const CString start = StartFolder(name);
  // The dialog structure keeps only this pointer, so start must live, unmodified, until DoModal
  // has returned.
  if (!start.IsEmpty()) dialog.m_ofn.lpstrInitialDir = start.GetString();
  if (dialog.DoModal() != IDOK) return;
  const CString target = WithBackupExtension(dialog.GetPathName());
  ShowProgressMessage(kBackupProgressTemplate, kBackupProgressText, TRUE);
  // The box is handed over only if its window really exists; without one the backup still runs,
  // just with no progress shown.
  if (CProgressMessageDlg* box = GetProgressMessage(); box && box->GetSafeHwnd())
    handler.BackupToFile(target.GetString(), box);
  else
    handler.BackupToFile(target.GetString(), nullptr);
  CloseProgressMessage();
  ++MainWindowCounters::Instance().databaseSave;
}

// Returns true only when the entries were deleted; a refusal and a failed deletion both give
// false. The second button is the default, so pressing Enter does not delete.
bool CKestruneDlg::DeleteDatabase() {
  const CString question = ResourceTextOr(
      kDeleteDatabaseQuestion,
      "Warning: Deleting cannot be undone. All information from the media database will be lost.\n\n"
      "Do you really want to delete the media database?\n\n"
      "Note: Before you do this, it is very important that all other programs are closed.");
  if (InfoMessageBox(question.GetString(), 0, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, IDNO, this, nullptr) !=
      IDYES)
    return false;
  bool deleted;
  {
    CWaitCursor wait;
    deleted = TheDatabaseHandler().DeleteAllEntries();
  }
  // The saved play session goes only after the entries are gone, so a failed deletion leaves it in
  // place.
  if (deleted) {
    const std::string session = PlaySessionFilePath();
    if (!session.empty() && GetFileAttributes(session.c_str()) != INVALID_FILE_ATTRIBUTES)
      DeleteFile(session.c_str());
  }
  ++MainWindowCounters::Instance().databaseDrop;
  return deleted;
}

void CKestruneDlg::OptimiseDatabase() {
  const CString question = ResourceTextOr(kOptimiseQuestion,
                                          "Database optimization allows you to change or delete database entries "
                                          "that refer to displaced or deleted files.\nThis can take some time!");
  if (InfoMessageBox(question.GetString(), kOptimiseQuestion, MB_OKCANCEL | MB_ICONINFORMATION, IDOK, this,
                     nullptr) != IDOK)
    return;
  RunDatabaseCleanup(FALSE);
}

void CKestruneDlg::ExpandDatabaseTree(bool expand) {
  auto* tree = dynamic_cast<CDBTreeListbox*>(GetListbox(kDatabaseDatabaseList));
  if (!tree) return;
  tree->ExpandAll(expand, tree->GetCaretItem());
}

void CKestruneDlg::ToggleDatabaseTab() {
  CTessoMain* controller = CTessoMain::GetInstance();
  // Read once, before ActivateList, so that the activation and the id given to the controller
  // agree on the target. Without a controller the tree counts as inactive and is opened.
  const bool treeActive = controller && controller->GetActiveListId() == kDatabaseDatabaseList;
  ActivateList(treeActive ? kDatabaseExplorerList : kDatabaseDatabaseList, 0, false);
  if (controller) controller->SetActiveListId(treeActive ? kDatabaseExplorerList : kDatabaseDatabaseList);
  UpdateListButtonsFromActive();
}

void CKestruneDlg::ShowDatabaseItemProperties() {
  auto* tree = dynamic_cast<CDBTreeListbox*>(GetListbox(kDatabaseDatabaseList));
  // A missing tree is taken as a tab not opened yet: the tab is switched and the lookup repeated.
  // If there is still no tree, nothing is shown.
  if (!tree) {
    ToggleDatabaseTab();
    tree = dynamic_cast<CDBTreeListbox*>(GetListbox(kDatabaseDatabaseList));
  }
  if (tree) tree->ShowFileInfoDialog();
}

// The file and folder commands of the menus, keys and toolbars: each acts
// on the active list in that list's own way, and the command states follow
// the active list afterwards.

#include <cstdio>
#include <cstring>
#include <string>

#include "app/core/CKestruneApp.h"
#include "browser/categories/CCategoryListbox.h"
#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/CFolderListBox.h"
#include "browser/lists/CFilesListbox.h"
#include "browser/stores/CBrowseFileInfo.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellExecute.h"
#include "platform/files/ShellPath.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/names/CFilenameDlg.h"

namespace {

constexpr int kFileCommandsExplorerList = 2950, kFileCommandsAlbumList = 2951, kNoDeleteList = 2952, kFileCommandsCategoryList = 2956,
              kFileCommandsDesktopTree = 2957, kFolderList = 2959;
constexpr UINT kCopy = 57634, kCut = 57635, kPaste = 57637, kDelete = 57632, kRename = 35022, kNewFolder = 35039,
               kSelectAll = 57642, kUp = 5713, kCopyIntoFolder = 35228;
constexpr UINT kNewFolderText = 1099, kNotOneNameText = 62168;
constexpr int kNameLimit = 259;

bool ShiftHeld() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }

std::string FileCommandsWithBackslash(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

// The first selected row of the tree that stands for a folder, or empty.
std::string FirstSelectedFolder(CExplorerListBox& tree) {
  std::string path = tree.FirstSelectedPath();
  if (path.empty() || !::PathIsDirectory(path.c_str())) return std::string();
  return path;
}

// The folder of the list's first selected row: the row itself when it is
// a folder; empty without a selection.
std::string FolderOfFirstSelected(CFilesListbox& list) {
  CFileInfoArray first;
  if (list.CollectSelectedFileInfos(first, FALSE, FALSE, FALSE, FALSE) <= 0 || first.GetCount() == 0 ||
      !first.GetAt(0))
    return std::string();
  CFileInfo* record = first.GetAt(0);
  if (!record->GetPath() || !*record->GetPath()) return std::string();
  if (::PathIsDirectory(record->GetPath())) return FileCommandsWithBackslash(record->GetPath());
  CString folder;
  record->GetFolder(folder);
  return folder.GetString();
}

}  // namespace

void CKestruneDlg::OpenFolderInFileManager(UINT id) {
  const int listId = id == kOpenTreeFolderInFileManager ? kFileCommandsDesktopTree : GetActiveListIdOrExplorer();
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(listId));
  if (!list) return;
  std::string folder = FolderOfFirstSelected(*list);
  if (folder.empty() && id != kOpenTreeFolderInFileManager)
    if (auto* explorer = dynamic_cast<CExplorerListBox*>(list); explorer && explorer->IsLocalFolderView())
      folder = FileCommandsWithBackslash(explorer->GetCurrentPathText());
  // The path goes to the desktop's file manager as one argument.
  if (!folder.empty()) ::ShellExecute(m_hWnd, "open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CKestruneDlg::ShowStorageLocation() {
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(GetActiveListIdOrExplorer()));
  if (!list) return;
  const std::string folder = FolderOfFirstSelected(*list);
  if (!folder.empty()) ShowPathInExplorer(folder.c_str());
}

int CKestruneDlg::GetActiveListIdOrExplorer() const {
  CTessoMain* controller = CTessoMain::GetInstance();
  return controller ? controller->GetActiveListId() : kFileCommandsExplorerList;
}

void CKestruneDlg::StepActiveList(bool previous) {
  const int active = GetActiveListIdOrExplorer();
  if (active == CTessoMain::kDatabaseList && StepDatabasePictures(previous)) return;
  // The viewer shows the row reached; past the list's end nothing changes.
  CRV_RVTLCBaseListbox* list = GetListbox(active);
  if (list && list->MoveCaretLine(previous, false, false)) OpenSelectedItem(active, 0);
}

void CKestruneDlg::OnExplorerCommand(UINT id) {
  const int active = GetActiveListIdOrExplorer();
  CRV_RVTLCBaseListbox* list = GetListbox(active);
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kFileCommandsExplorerList));
  // The explorer's own handling: the desktop tree hands these commands on
  // to the main window, so its explorer part is called directly.
  const auto explorerCommand = [](CExplorerListBox* target, UINT command) {
    if (target) target->CExplorerListBox::ExecuteMenuCommand(command);
  };
  switch (id) {
    case kCopy:
    case kCut:
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->CopyFromActiveList(id == kCut);
      break;
    case kPaste:
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->PasteIntoActiveList();
      break;
    case kCopyIntoFolder:
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->CopyActiveSelectionToFolder();
      break;
    case kDelete:
      if (active == kNoDeleteList) break;
      // The explorer, the album and the tree do what their Delete key does:
      // the explorer and the tree delete files, an album takes its entries
      // out and leaves the songs' files alone; the category list deletes
      // its category; the other lists take the rows out.
      if (auto* files = dynamic_cast<CFilesListbox*>(list);
          files && (active == kFileCommandsExplorerList || active == kFileCommandsAlbumList || active == kFileCommandsDesktopTree))
        files->OnDeleteKeyPressed(nullptr);
      else if (auto* category = dynamic_cast<CCategoryListbox*>(list))
        category->DeleteCaretItem();
      else if (list)
        list->DeleteSelectedItems();
      break;
    case kRename:
      if (active == kFileCommandsCategoryList) {
        if (auto* category = dynamic_cast<CCategoryListbox*>(list)) category->EditSelected();
      } else if (active == kFileCommandsDesktopTree) {
        RenameTreeFolder();
      } else if (active == kFolderList) {
        if (auto* folders = dynamic_cast<CFolderListBox*>(list)) folders->RenameSelectedFolder();
      } else if (active == kFileCommandsExplorerList) {
        explorerCommand(explorer, id);
      }
      return;
    case kNewFolder:
      if (active == kFileCommandsDesktopTree)
        NewFolderInTree();
      else if (active == kFileCommandsExplorerList && explorer && explorer->IsLocalFolderView())
        CreateNamedFolder(explorer->GetCurrentPathText(), explorer);
      return;
    case kSelectAll:
      if (list) list->SelectAll(true);
      break;
    case kUp:
      if (explorer && active == kFileCommandsExplorerList) explorer->GoUp();
      return;
    default:
      if (active == kFileCommandsExplorerList) explorerCommand(explorer, id);
      return;
  }
  UpdateListButtonsFromActive();
}

void CKestruneDlg::RenameTreeFolder() {
  auto* tree = dynamic_cast<CDesktopTreeListBox*>(GetListbox(kFileCommandsDesktopTree));
  if (!tree) return;
  tree->RenameSelected();
  // As a new selection of the tree: the explorer shows the renamed folder.
  if (CBrowseFileInfo* entry = tree->GetSelectedBrowseInfo()) ApplyBrowseInfo(kFileCommandsDesktopTree, entry);
}

void CKestruneDlg::DeleteTreeFolder() {
  if (auto* tree = dynamic_cast<CDesktopTreeListBox*>(GetListbox(kFileCommandsDesktopTree))) tree->DeleteSelectedFiles(ShiftHeld());
}

void CKestruneDlg::NewFolderInTree() {
  auto* tree = dynamic_cast<CDesktopTreeListBox*>(GetListbox(kFileCommandsDesktopTree));
  if (!tree) return;
  const std::string parent = FirstSelectedFolder(*tree);
  if (!parent.empty()) CreateNamedFolder(parent.c_str(), nullptr);
}

bool CKestruneDlg::CreateNamedFolder(const char* parentFolder, CExplorerListBox* explorer) {
  if (!parentFolder || !*parentFolder) return false;
  const CString prompt = ProgramText(kNewFolderText, "New folder");
  CFilenameDlg dialog(prompt, this, false);
  dialog.SetPrompt(prompt);
  if (dialog.DoModal() != IDOK) return false;
  char typed[kNameLimit + 1];
  dialog.GetFileName(typed, sizeof typed);
  CString name = typed;
  MakeValidPathText(name);
  // One name inside the parent: no way up and no way into another folder.
  if (name.IsEmpty() || std::strpbrk(name.GetString(), "\\/") || name == "." || name == "..") {
    InfoMessageBox(ProgramText(kNotOneNameText, "Folders cannot be moved this way. Please do not use any "
                                                "backslashes or slashes in the name.")
                       .GetString(),
                   kNotOneNameText, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
    return false;
  }
  // The explorer makes it in its folder, selects and announces it.
  if (explorer) return explorer->CreateFolder(name) != FALSE;
  const std::string path = FileCommandsWithBackslash(parentFolder) + name.GetString();
  if (!::CreateDirectory(path.c_str(), nullptr)) return false;
  PostFileChangeNotification("", path.c_str(), 0);
  return true;
}

void CKestruneDlg::SetLibraryFolderHere(const char* key) {
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kFileCommandsExplorerList));
  if (!explorer || !key || explorer->IsDriveListView()) return;
  const std::string folder = FileCommandsWithBackslash(explorer->GetCurrentPathText());
  if (folder.empty()) return;
  if (!::PathIsDirectory(folder.c_str())) ::CreateDirectory(folder.c_str(), nullptr);
  CRegCString setting("Path", key, "", 0);
  setting = folder.c_str();
  setting.Save();
  if (auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject())) app->SetUserFolder(key, folder);
}

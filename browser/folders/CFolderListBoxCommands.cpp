// What the user does to folders through the folder list's menus and the
// navigator's toolbar: new folders, renaming, deleting, pasting files into
// a folder and the sort menu. The work on disk is the media-file batch's;
// the rows follow through the database and the file-change reports.

#include <cstring>
#include <string>

#include "browser/folders/CFolderListBox.h"
#include "browser/items/CYVFolderViewItem.h"
#include "browser/lists/IFilesListServices.h"
#include "files/model/CFileInfo.h"
#include "files/ops/CMediaFileOperation.h"
#include "files/ops/IFileOperationPeers.h"
#include "files/ops/MediaFileOperation.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/handler/DbRef.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/clipboard/CClipboardItem.h"
#include "ui/clipboard/CClipboardManager.h"
#include "ui/clipboard/ClipboardFormats.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/names/CFilenameDlg.h"
#include "ui/names/CNewDirectoryDlg.h"

namespace {

// With confirmation, write protection, side files, caches and database.
constexpr DWORD kFolderListBoxCommandsRunBatch = 4;

// One line of the fallback sort menu: the command id the list answers and the caption shown for
// it.
struct FolderListBoxCommandsSortEntry {
  UINT id;
  const char* text;
};

// The sort menu when the program has no menu resources.
constexpr FolderListBoxCommandsSortEntry kFolderListBoxCommandsSortEntries[] = {
    {CFolderListBox::kSortNameCommand, "Name"}, {CFolderListBox::kSortCreatedCommand, "Creation date"},
    {CFolderListBox::kSortModifiedCommand, "Modification date"}, {CFolderListBox::kSortSizeCommand, "Size"},
    {CFolderListBox::kSortPathCommand, "Path"}, {CGroupedSortBase::kGroupCommand, "Group"},
};

// The length limit keeps the backslash of a drive root: "C:\" has three characters and stays as it
// is, while "C:\a\" becomes "C:\a".
std::string FolderListBoxCommandsWithoutTrailingBackslash(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// An empty path stays empty; a lone backslash would name the root of the current drive.
std::string FolderListBoxCommandsWithTrailingBackslash(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

// The folder's parent with its trailing backslash and the folder's own
// name; false for a root, which has no name to change.
bool SplitFolderPath(const std::string& path, std::string& parent, std::string& name) {
  // Without the trimming, "C:\a\b\" would end in its last backslash and leave no name; trimmed, it
  // splits into "C:\a\" and "b".
  const std::string trimmed = FolderListBoxCommandsWithoutTrailingBackslash(path);
  const size_t slash = trimmed.rfind('\\');
  // For "C:\" the last backslash is at index 2, and 3 >= 3 refuses it. On false, both output
  // strings are left untouched.
  if (slash == std::string::npos || slash + 1 >= trimmed.size()) return false;
  parent = trimmed.substr(0, slash + 1);
  name = trimmed.substr(slash + 1);
  return true;
}

// Passes a null folder through, so callers can hand in FirstSelectedFolder() directly and test one
// pointer.
CFileInfo* FolderListBoxCommandsRecordOf(CYVFolderViewItem* folder) { return folder ? folder->GetFileInfo(TRUE) : nullptr; }

}  // namespace

CString CFolderListBox::ValidFolderName(const char* name) {
  // One name in the parent: no way up and no way into another folder,
  // before and after the cleaning (which may drop or turn characters).
  const auto isOneName = [](const CString& text) {
    // Either kind of slash is refused, so "a\b" and "a/b" fail. Only the exact names "." and ".."
    // are refused; "a.b" passes.
    return !text.IsEmpty() && !std::strpbrk(text.GetString(), "\\/") && text != "." && text != "..";
  };
  CString text = name ? name : "";
  text.Trim();
  // Checked before the cleaning too: if that dropped the separator, "a\b" would pass as the single
  // name "ab" instead of being refused.
  if (!isOneName(text)) return CString();
  MakeValidPathText(text);
  text.Trim();
  return isOneName(text) ? text : CString();
}

// ---------------------------------------------------------------- new folders

BOOL CFolderListBox::CreateNewFolder() {
  CString start;
  // The start folder falls through three choices: the selected folder, the personal folder, then
  // the drive root, each tried only while the path is still empty.
  if (CFileInfo* record = FolderListBoxCommandsRecordOf(FirstSelectedFolder())) start = record->GetPath();
  if (start.IsEmpty()) start = CTessoPath::CTessoPathSpecialFolder(RvOSAL::RvPath::kPersonal).GetFullPath();
  if (start.IsEmpty()) start = "c:\\";
  // The dialog makes the folder; it stays open until that worked.
  CNewDirectoryDlg dialog(start, this);
  if (dialog.DoModal() != IDOK) return FALSE;
  const std::string path = FolderListBoxCommandsWithTrailingBackslash(dialog.GetNewFolderPath());
  DbRef<rvdba::IRVDBDirectory> directory;
  // Stays 0 when creating or committing the database entry fails. The row is added all the same,
  // since the folder already exists on disk by then.
  int directoryId = 0;
  if (!DbFailed(rvdba::RVDBCreateDirectory(directory.Put(), path.c_str())) && directory &&
      !DbFailed(directory->Commit()))
    directory->GetDirectoryID(&directoryId);
  auto* made = new CYVFolderViewItem(path.c_str(), directoryId);
  // Our own reference keeps the item alive through the call, which may insert it or only copy its
  // counts into an existing row. After Release() only `row` may be used, because `made` may be
  // gone.
  made->AddRef();
  CYVFolderViewItem* row = AddOrUpdateFolderItem(made);
  made->Release();
  if (!row) return FALSE;
  // The old selection is cleared first so that the new row is the only selected one.
  // NotifySelection() comes last and so reports the finished selection.
  SelectAll(false);
  SelectItem(row, true, false);
  EnsureItemVisible(row);
  NotifySelection();
  return TRUE;
}

// ---------------------------------------------------------------- rename

BOOL CFolderListBox::RenameSelectedFolder() {
  CYVFolderViewItem* folder = FirstSelectedFolder();
  CFileInfo* record = FolderListBoxCommandsRecordOf(folder);
  if (!record) {
    InfoMessageBox(ProgramText(kSelectFolderTextId, "Please use your mouse to select a folder first.").GetString(),
                   kSelectFolderTextId, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
    return FALSE;
  }
  std::string parent, name;
  // Path and name are copied into strings before the dialog opens. DoModal() runs a message loop
  // in which the list can go on changing, so the record is not used after it.
  const std::string oldPath = FolderListBoxCommandsWithoutTrailingBackslash(record->GetPath());
  if (!SplitFolderPath(oldPath, parent, name)) return FALSE;
  CFilenameDlg dialog(name.c_str(), this, false);
  dialog.SetPrompt(ProgramText(kRenamePromptId, "Please enter a new name for the folder:"));
  if (IDialogApplication* application = GetDialogApplication()) dialog.SetCaption(application->GetProductName());
  if (dialog.DoModal() != IDOK) return FALSE;
  const CString newName = ValidFolderName(dialog.GetFileNameString());
  if (newName.IsEmpty()) {
    InfoMessageBox(ProgramText(kNotOneNameTextId, "Folders cannot be moved this way. Please do not use any "
                                                  "'\\'-signs (backslash) when renaming."),
                   0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    return FALSE;
  }
  // `parent` already ends in a backslash, so "C:\a\" and "new" join to "C:\a\new" and the folder
  // stays in its parent.
  CTessoPath target((parent + newName.GetString()).c_str());
  target.MakeValid();
  // Compared after MakeValid(), so a name that the cleaning turns back into the old one also
  // counts as unchanged and starts no rename.
  if (target.GetFullPathString() == oldPath.c_str()) return FALSE;
  return RenameMediaFile(oldPath.c_str(), target.GetFullPathString());
}

// ---------------------------------------------------------------- delete and paste

void CFolderListBox::DeleteSelectedFiles(BOOL permanently) {
  // Takes the first selected folder only, even when several rows are selected.
  CFileInfo* record = FolderListBoxCommandsRecordOf(FirstSelectedFolder());
  if (!record) {
    InfoMessageBox(ProgramText(kSelectFolderTextId, "Please use your mouse to select a folder first.").GetString(),
                   kSelectFolderTextId, MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
    return;
  }
  const std::string path = FolderListBoxCommandsWithoutTrailingBackslash(record->GetPath());
  // Comes before the batch runs, while the folder is still in place.
  ReleaseSetupsUsingPath(path.c_str());
  CMediaFileOperation batch;
  if (permanently)
    batch.AddDelete(path.c_str());
  else
    batch.AddRecycle(path.c_str());
  // The calls above only fill the batch; the deletion happens here.
  batch.Execute(kFolderListBoxCommandsRunBatch);
}

BOOL CFolderListBox::Paste() {
  CFileInfo* folder = FolderListBoxCommandsRecordOf(FirstSelectedFolder());
  if (!folder) return 0;
  const std::string target = FolderListBoxCommandsWithTrailingBackslash(folder->GetPath());
  CClipboardManager clipboard;
  clipboard.ReadClipboard(GetSafeHwnd());
  CMediaFileOperation batch;
  // Separates a clipboard without usable files, which returns 0 and starts no batch, from one with
  // files.
  bool any = false;
  for (int i = 0; i < clipboard.GetCount(); ++i) {
    CClipboardItem* item = clipboard.GetItem(i);
    // Clipboard entries of other formats are passed over, so a mixed clipboard still pastes its
    // files.
    if (!item || item->GetFormat() != CF_TESSO_QZFILEINFO) continue;
    CFileInfo record(item->GetEntry());
    // An entry without a path has nothing to copy and does not count as a file.
    if (!record.GetPath() || !*record.GetPath()) continue;
    any = true;
    batch.AddCopy(record.GetPath(), target.c_str(), TRUE);
  }
  if (!any) return 0;
  batch.Execute(kFolderListBoxCommandsRunBatch);
  return 1;
}

// ---------------------------------------------------------------- the sort menu

void CFolderListBox::BuildSortMenu(CRV_Menu& menu) {
  IFilesListServices* services = GetFilesListServices();
  // A menu that loads without a handle or without items counts as not loaded, so the user never
  // gets an empty popup.
  const bool loaded =
      services && services->LoadMenu(menu, kSortMenuId) && menu.GetSafeHmenu() && menu.GetMenuItemCount() > 0;
  if (!loaded) {
    // CreatePopupMenu() needs an object without a menu attached, so whatever a failed load left
    // behind is destroyed first.
    if (menu.GetSafeHmenu()) menu.DestroyMenu();
    menu.CreatePopupMenu();
    for (const FolderListBoxCommandsSortEntry& entry : kFolderListBoxCommandsSortEntries) menu.AppendMenu(MF_STRING, entry.id, entry.text);
  }
  UpdateSortMenu(&menu);
  // Set both ways, because a loaded menu may bring its own check mark.
  menu.CheckMenuItem(kGroupCommand, MF_BYCOMMAND | (IsGrouped() ? MF_CHECKED : MF_UNCHECKED));
}

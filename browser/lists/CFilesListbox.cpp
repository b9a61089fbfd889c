/*
 * Carries out the file commands of a list: delete, rename, hide, block, copy, edit tags, rebuild
 * previews and offer ratings. A command usually walks the selected rows, gets each row's file
 * record, and hands the work to a file batch, a tag writer or the database handler. Batches are
 * filled first and executed once at the end, while tags are written file by file. Services,
 * dialogs and the assign tool are reached through pointers at file scope that start as null, so
 * the commands test them before use. Records and rows are reference counted and are held across
 * calls that can run other code.
 */
#include "browser/lists/CFilesListbox.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/mode/CAppModeMgr.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/IFileInfoDialog.h"
#include "browser/lists/IOnlineSendTargets.h"
#include "browser/lists/IFilesListServices.h"
#include "browser/lists/IRawImportOptions.h"
#include "browser/stores/CFileDialogEx.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/manager/ManagerServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/CFileInfoEx.h"
#include "files/model/MediaTypes.h"
#include "files/ops/CMediaFileOperation.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/text/ProgramText.h"
#include "foundation/progress/CProgressBoxCallback.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "foundation/usage/CCRMDataManager.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/scan/CDBScanDlg.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/MediascanProgress.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellExecute.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "rvdba/mirror/RVDBMirrorFileOperation.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/columnedit/ColumnEditRules.h"
#include "ui/folders/CCopyToDlg.h"
#include "ui/info/CMultiReq.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/names/CFilenameDlg.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

constexpr UINT kSelectFilesText = 12007, kCollectingText = 17047, kCollectTemplate = 3101, kRebuildTemplate = 3094;
constexpr UINT kCreatingDatabaseText = 59665;
constexpr UINT kMaskPromptText = 62625, kOneNameText = 1100, kSeveralNamesText = 1108, kFolderBackslashText = 62168;
constexpr UINT kBlockQuestion = 64456, kGrantQuestion = 64457, kCopyToTemplate = 1119, kNameTemplate = 749;
constexpr UINT kAudioKind = 1;
constexpr DWORD kFilesListboxFolderType = 25;
constexpr DWORD kRunBatch = 4;
// Bit 10 of m_stateB, mask 0x0400, which SetPrivate sets and clears.
constexpr WORD kBlockedBit = 1u << 10;

IFilesListServices* g_services = nullptr;
// This pointer holds a reference of its own, taken in SetAssignToolList. The other pointers
// registered in this file are stored without one.
CTessoBaseListbox* g_assignTool = nullptr;

// Releases the tool list still held when the program ends.
struct AssignToolRelease {
  ~AssignToolRelease() {
    if (g_assignTool) g_assignTool->Release();
    g_assignTool = nullptr;
  }
} g_assignToolRelease;

// Accepts null, so the result of AsTessoRow can be passed straight in. A null result means that
// the row has no file record.
CFileInfo* FilesListboxRecordOf(CYVTessoItem* item) { return item ? item->GetFileInfo(TRUE) : nullptr; }

// The progress of CFileInfoArray::ExpandFolders in the list's box.
using BoxProgress = CProgressBoxCallback;

constexpr DWORD kNoNetworkButton = 0x00020000;

// A modal dialog disables the windows it belongs to.
bool ModalDialogOpen(CWnd* window) {
  HWND top = window ? window->GetSafeHwnd() : nullptr;
  // Only the outermost window is tested, because disabling a dialog's owner leaves the enabled
  // state of the child windows inside it unchanged.
  for (HWND up = top; up; up = ::GetParent(up)) top = up;
  return top && !::IsWindowEnabled(top);
}

// Gives the last component of a path. "C:\Music\Jazz\" becomes "Jazz", the root "C:\" becomes
// "C:", and null becomes an empty string.
std::string FolderTitle(const char* path) {
  std::string p = path ? path : "";
  while (!p.empty() && p.back() == '\\') p.pop_back();
  const size_t slash = p.rfind('\\');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace

IFilesListServices* GetFilesListServices() { return g_services; }
void SetFilesListServices(IFilesListServices* services) { g_services = services; }

namespace {
IRatingPopup* g_ratingPopup = nullptr;
}  // namespace

IRatingPopup* GetRatingPopup() { return g_ratingPopup; }
void SetRatingPopup(IRatingPopup* popup) { g_ratingPopup = popup; }

CTessoBaseListbox* SetAssignToolList(CTessoBaseListbox* list) {
  // The new list gets its reference before the old one loses its own. Setting the same list again
  // therefore cannot drop the last reference in between.
  if (list) list->AddRef();
  CTessoBaseListbox* old = g_assignTool;
  g_assignTool = list;
  if (old) old->Release();
  return old;
}

CTessoBaseListbox* GetAssignToolList() { return g_assignTool; }

CFilesListbox::CFilesListbox() = default;

// ---------------------------------------------------------------- selection

std::vector<CYVTessoItem*> CFilesListbox::SelectedFileItems() {
  std::vector<CYVTessoItem*> out;
  for (CRV_RVTLCViewItem* row = GetFirstSelectedItem(); row; row = GetNextSelectedItem(row)) {
    CYVTessoItem* item = AsTessoRow(row);
    // Callers such as RenameSelected and SetPrivate use the record of each returned item without
    // testing it, so rows without one must be left out here.
    if (item && FilesListboxRecordOf(item) && !item->IsParentDirEntry()) out.push_back(item);
  }
  return out;
}

// Counts every selected row, including the parent entry and rows without a record, so it can be
// larger than the size of SelectedFileItems.
int CFilesListbox::SelectedCount() {
  int n = 0;
  for (CRV_RVTLCViewItem* row = GetFirstSelectedItem(); row; row = GetNextSelectedItem(row)) ++n;
  return n;
}

bool CFilesListbox::OnlyParentSelected() {
  CYVTessoItem* first = AsTessoRow(GetFirstSelectedItem());
  return SelectedCount() == 1 && first && first->IsParentDirEntry();
}

CWnd* CFilesListbox::CommandWindow() {
  if (CWnd* parent = GetParent()) return parent;
  return AfxGetMainWnd();
}

// ---------------------------------------------------------------- delete

LRESULT CFilesListbox::OnDeleteKeyPressed(const tagsTLCNSelection* record) {
  if (CTessoBaseListbox::OnDeleteKeyPressed(record)) return 1;
  // GetKeyState sets the high bit while a key is down, so Shift+Delete deletes for good and Delete
  // alone uses the recycle bin.
  DeleteSelectedFiles((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
  return 1;
}

void CFilesListbox::DeleteSelectedFiles(BOOL permanently) {
  CMediaFileOperation batch;
  // No tags are written here. The writer acts as a gate: PrepareWrite decides for each file
  // whether it may join the batch, and IsStopped ends the loop.
  CWriteContentInfo writer(SelectedCount() > 1, TRUE);
  CTavikQZ* files = GetTavikQZ();
  std::vector<CRV_RVTLCViewItem*> rows;
  for (CRV_RVTLCViewItem* row = GetFirstSelectedItem(); row; row = GetNextSelectedItem(row)) rows.push_back(row);
  // The list's references keep every row alive while the batch is built.
  for (size_t i = 0; i < rows.size() && !writer.IsStopped(); ++i) {
    CYVTessoItem* item = AsTessoRow(rows[i]);
    CFileInfo* record = FilesListboxRecordOf(item);
    // An entry inside a container is passed over when it is met by itself; it goes only with its
    // container.
    if (!record || item->IsParentDirEntry() || (record->m_stateA & CFileInfo::A14_InContainer)) continue;
    if (files && !files->EnsureFileAccessible(record, FALSE)) {
      rvdba::RVDBMirrorFileOperation(record->GetPath(), nullptr, 1);
      continue;
    }
    if (!writer.PrepareWrite(record->GetPath())) continue;
    // The entries of a container follow it in the list. With a selection of container, entry,
    // entry, song, the inner loop moves i on by two and the outer ++i then reaches the song.
    if (record->m_stateA & CFileInfo::A15_TagsLocked) {
      // The container goes as a whole: its entries below it are not queued.
      while (i + 1 < rows.size()) {
        CFileInfo* next = FilesListboxRecordOf(AsTessoRow(rows[i + 1]));
        if (!next || !(next->m_stateA & CFileInfo::A14_InContainer)) break;
        ++i;
      }
    }
    if (permanently)
      batch.AddDelete(record->GetPath());
    else
      batch.AddRecycle(record->GetPath());
  }
  // Runs whatever was queued, also when a stop ended the loop early.
  batch.Execute(kRunBatch);
}

// ---------------------------------------------------------------- rename

std::vector<CString> CFilesListbox::NumberedNames(const char* name, int count) {
  std::vector<CString> out;
  if (count <= 0) return out;
  // A single item takes the typed name as it is, without a number.
  if (count == 1) {
    out.emplace_back(name);
    return out;
  }
  // The width is the number of digits in count, and %*d pads with blanks. For "Trip" and 12 files
  // the names run from "Trip ( 1)" to "Trip (12)", which keeps them in order when sorted as text.
  const int digits = static_cast<int>(std::to_string(count).size());
  for (int n = 1; n <= count; ++n) {
    char text[MAX_PATH];
    std::snprintf(text, sizeof text, "%s (%*d)", name, digits, n);
    out.emplace_back(text);
  }
  return out;
}

void CFilesListbox::RenameSelected() {
  const std::vector<CYVTessoItem*> items = SelectedFileItems();
  if (items.empty()) return;
  CFileInfo* first = FilesListboxRecordOf(items.front());
  const CString initial = items.front()->IsFolder() ? CString(FolderTitle(first->GetPath()).c_str())
                                                    : CTessoPath(first->GetPath()).GetFileTitleString();
  // Naming masks from the tags come with the conversion tools; until then
  // every rename takes a typed name.
  CFilenameDlg dialog(initial, this, false, kNameTemplate);
  dialog.SetPrompt(items.size() == 1 ? ProgramText(kOneNameText, "New file name:")
                                     : ProgramText(kSeveralNamesText, "New filenames (number will be added):"));
  if (dialog.DoModal() != IDOK) return;
  CString name = dialog.GetFileNameString();
  if (name.IsEmpty()) return;
  MakeValidPathText(name);
  const std::vector<CString> names = NumberedNames(name, static_cast<int>(items.size()));
  CMediaFileOperation batch;
  // names[i] belongs to items[i], so an item that is skipped below leaves a gap in the numbers
  // instead of shifting the later ones.
  for (size_t i = 0; i < items.size(); ++i) {
    CFileInfo* record = FilesListboxRecordOf(items[i]);
    CString target;
    if (items[i]->IsFolder()) {
      // Only folders are tested for a backslash. The folder is left out after the message, and the
      // remaining items go on.
      if (std::strchr(names[i], '\\')) {
        InfoMessageBox(ProgramText(kFolderBackslashText,
                                   "Folders cannot be moved this way. Please do not use any '\\'-signs (backslash) "
                                   "when renaming."),
                       0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
        continue;
      }
      // Trailing backslashes must go first, or rfind would find the one at the end.
      // "C:\Photos\Old\" renamed to "New" gives "C:\Photos\New", while the root "C:\" shrinks to
      // "C:", has no parent and is skipped.
      std::string path = record->GetPath();
      while (!path.empty() && path.back() == '\\') path.pop_back();
      const size_t slash = path.rfind('\\');
      if (slash == std::string::npos) continue;
      target = (path.substr(0, slash + 1) + names[i].GetString()).c_str();
    } else {
      CTessoPath path(record->GetPath());
      if (!path.SetFileTitle(names[i])) continue;
      target = path.GetFullPath();
    }
    batch.AddRenameItem(items[i], target);
  }
  batch.Execute(kRunBatch);
}

// ---------------------------------------------------------------- hide and block

void CFilesListbox::SetHidden(BOOL hide) {
  CWaitCursor wait;
  CWriteContentInfo writer(SelectedCount() > 1, TRUE);
  auto* database = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  // The rows are copied first because the loop can delete a row, after which the selection could
  // not be followed from it.
  std::vector<CRV_RVTLCViewItem*> rows;
  for (CRV_RVTLCViewItem* row = GetFirstSelectedItem(); row; row = GetNextSelectedItem(row)) rows.push_back(row);
  for (CRV_RVTLCViewItem* row : rows) {
    CYVTessoItem* item = AsTessoRow(row);
    CFileInfo* record = FilesListboxRecordOf(item);
    if (!record) {
      // The row that stands for hidden files has no record. Unhiding it brings back all its files
      // and removes the row itself; hiding leaves it alone.
      if (auto* hidden = dynamic_cast<CYVHiddenFilesFolder*>(row); hidden && !hide) {
        hidden->UnhideAll();
        DeleteItem(row);
      }
      continue;
    }
    if (hide)
      record->m_stateA |= CFileInfo::A3_Private;
    else
      record->m_stateA &= static_cast<WORD>(~CFileInfo::A3_Private);
    // The new state is stored in one of three ways. A folder goes through SetFolderHidden, an
    // entry in a container is written by the tag writer, and a plain file's record goes into the
    // database.
    if (item->IsFolder()) {
      if (database) database->SetFolderHidden(record->GetPath(), hide);
      PostFileChangeNotification(record->GetPath(), record->GetPath(), kPathIsFolder);
    } else if (record->m_stateA & CFileInfo::A14_InContainer) {
      // An entry in a container carries the hidden state in bit 0 of m_stateB as well as in
      // A3_Private, and both must be set before the write.
      if (hide)
        record->m_stateB |= 1u;
      else
        record->m_stateB &= static_cast<WORD>(~1u);
      writer.Write(record, TRUE);
    } else {
      if (database) database->WriteFileInfo(record, nullptr, FALSE, TRUE, nullptr);
      PostFileChangeNotification(record->GetPath(), record->GetPath(), 0);
    }
    RedrawItem(row);
  }
}

void CFilesListbox::SetPrivate(BOOL block) {
  const CString question = block ? ProgramText(kBlockQuestion, "Would you like to block the file(s) from other users?")
                                 : ProgramText(kGrantQuestion, "Do you want to grant file access to all users now?");
  // The number of the text is passed a second time, in the argument where ConfirmFileInfoWrite
  // passes its rememberId. Any answer but IDYES leaves all records as they are.
  if (InfoMessageBox(question, block ? kBlockQuestion : kGrantQuestion, MB_YESNO | MB_ICONQUESTION, -1, this,
                     nullptr) != IDYES)
    return;
  CWaitCursor wait;
  CMultiReq collector;
  auto* database = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
  for (CYVTessoItem* item : SelectedFileItems()) {
    CFileInfo* record = FilesListboxRecordOf(item);
    // Called once before the handler, so that it gets the record in its new state, and once after
    // it, so that the bit shown by the redraw is the chosen one.
    auto mark = [&] {
      if (block)
        record->m_stateB |= kBlockedBit;
      else
        record->m_stateB &= static_cast<WORD>(~kBlockedBit);
    };
    mark();
    if (database) database->SetPrivate(record, block, &collector);
    mark();  // the handler may have changed the record
    RedrawItem(item);
  }
}

// ---------------------------------------------------------------- copy and move

void CFilesListbox::CopyToFolder() {
  CCopyToDlg dialog(kCopyToTemplate, this);
  if (dialog.DoModal() != IDOK) return;
  const CString folder = dialog.GetDestination();
  // Without a file handed over there is nothing new in the folder, so no scan starts.
  if (CopyFilesTo(folder, dialog.IsMove()) <= 0) return;
  // Keeps bits 3 to 5 of the last scan's flags and sets bit 0 in any case. A saved 0x2A becomes
  // 0x28 and then 0x29.
  const UINT options = (static_cast<UINT>(LastScanFlagsSetting().GetValue()) & 0x38u) | 1u;
  ShowMediascanProgress(new CMSM_Dir(folder, options, 0));
}

int CFilesListbox::CopyFilesTo(const char* folder, BOOL move) {
  CFileInfoArray records;
  // Folders stay single records here, as they are not expanded. An empty selection or a file that
  // cannot be reached ends the command with 0 before anything is copied.
  if (!CollectSelectedFileInfos(records, 0, 0, 1, 1)) return 0;
  const int handed = DropFilesOnTarget(records, folder, move, FALSE, nullptr, FALSE, FALSE);
  // The batch moved the files; only the rows go. A cancelled move deletes
  // nothing, as nothing here touches the files again.
  if (move) CTessoBaseListbox::DeleteSelectedItems();
  return handed;
}

void CFilesListbox::ExploreInShell() {
  std::vector<CYVTessoItem*> items = SelectedFileItems();
  if (items.empty()) return;
  CFileInfo* record = FilesListboxRecordOf(items.front());
  CString folder;
  // With several items selected, only the folder of the first one is opened.
  record->GetFolder(folder);
  // The desktop's file manager takes the folder as one argument.
  ShellExecute(GetSafeHwnd(), "open", folder, nullptr, nullptr, SW_SHOWNORMAL);
}

// ---------------------------------------------------------------- collecting records

std::string CFilesListbox::FirstSelectedPath() {
  CFileInfoArray selected;
  // Complete is not the same as found: a selection of rows without records
  // is complete and empty.
  if (CollectSelectedFileInfos(selected, FALSE, FALSE, FALSE, FALSE) <= 0 || selected.GetCount() == 0) return {};
  const CFileInfo* record = selected.GetAt(0);
  return record && record->GetPath() ? record->GetPath() : std::string();
}

// Fills the array from the selected rows, or from all rows with allItems. It returns 0 when the
// user cancels, a file is refused, folders fail to expand or, with checkAccess, nothing usable is
// selected. The array may then already hold some records, so callers must not work with it.
int CFilesListbox::CollectSelectedFileInfos(CFileInfoArray& array, BOOL expandFolders, BOOL allItems, BOOL refresh,
                                            BOOL checkAccess) {
  CProgressMessageDlg* box = nullptr;
  // With refresh set, a box appears only when all items are expanded. Otherwise box stays null,
  // and the loop runs without progress and without a way to cancel.
  if (!refresh || (expandFolders && allItems)) box = ShowProgressMessage(kCollectTemplate, kCollectingText, TRUE);
  std::vector<CRV_RVTLCViewItem*> rows;
  if (allItems) {
    for (CRV_RVTLCViewItem* row = GetFirstChildItem(nullptr); row; row = GetNextItem(row)) rows.push_back(row);
  } else {
    for (CRV_RVTLCViewItem* row = GetFirstSelectedItem(); row; row = GetNextSelectedItem(row)) rows.push_back(row);
  }
  if (checkAccess && (rows.empty() || OnlyParentSelected())) {
    // The early return skips the call at the end, so the box has to be closed here too.
    CloseProgressMessage();
    InfoMessageBox(ProgramText(kSelectFilesText, "Please select the files."), 0, MB_OK | MB_ICONINFORMATION, -1, this,
                   nullptr);
    return 0;
  }
  CTavikQZ* files = GetTavikQZ();
  const int total = static_cast<int>(rows.size());
  int result = 1, done = 0;
  for (CRV_RVTLCViewItem* row : rows) {
    if (!result) break;
    CYVTessoItem* item = AsTessoRow(row);
    ++done;
    if (!item || item->IsParentDirEntry() || item->IsDetachedEntry()) continue;
    // The flag is turned round: a refresh passes FALSE, where FilesListboxRecordOf passes TRUE.
    CFileInfo* record = item->GetFileInfo(!refresh);
    if (!record) continue;
    // One file out of reach ends the whole collection, unlike in DeleteSelectedFiles, which leaves
    // out that file and goes on.
    if (checkAccess && files && !files->EnsureFileAccessible(record, TRUE)) {
      result = 0;
      break;
    }
    array.Add(record);
    if (box) {
      box->SetSubText(record->GetPath());
      // done counts skipped rows too, so the bar follows the position in the list: row 3 of 12
      // shows 25. Inside the loop total is at least 1.
      box->SetSubPos(done * 100 / total);
      // The click on the cancel button arrives only while messages are pumped, so IsCancelled is
      // read after this.
      box->PumpMessages();
      if (box->IsCancelled()) result = 0;
    }
  }
  // Folders are expanded only once all rows are in, and a negative count from ExpandFolders turns
  // the result into 0.
  if (result && expandFolders) {
    BoxProgress progress(box);
    if (array.ExpandFolders(&progress) < 0) result = 0;
  }
  CloseProgressMessage();
  return result;
}

BOOL CFilesListbox::CopyToClipboard(UINT format, CYVTessoItem*) {
  if (!::OpenClipboard(GetSafeHwnd())) {
    InfoMessageBox("Cannot open the Clipboard", 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    return 0;
  }
  // From here on every way out must close the clipboard, as other programs cannot open it until
  // then.
  if (!::EmptyClipboard()) {
    InfoMessageBox("Cannot empty the Clipboard", 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    ::CloseClipboard();
    return 0;
  }
  CFileInfoArray records;
  if (!CollectSelectedFileInfos(records, 0, 0, 1, 1)) {
    ::CloseClipboard();
    return 0;
  }
  BOOL set = 0;
  const int count = records.GetCount();
  // An empty collection sets nothing and returns 0 without a message.
  if (count > 0) {
    const SIZE_T size = static_cast<SIZE_T>(count) * CFileInfo::PlayerRecordSize;
    // The clipboard takes only movable memory. The records lie one after another at a fixed size,
    // record i at i * PlayerRecordSize, and any byte that an export leaves out is zero.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block) {
      auto* bytes = static_cast<BYTE*>(::GlobalLock(block));
      for (int i = 0; bytes && i < count; ++i)
        records.GetAt(i)->ExportPlayerRecord(bytes + i * CFileInfo::PlayerRecordSize);
      ::GlobalUnlock(block);
      set = ::SetClipboardData(format, block) != nullptr;
      // Once SetClipboardData succeeds the block belongs to the system and must not be freed. Only
      // after a failure is it still ours.
      if (!set) ::GlobalFree(block);
    }
    if (!set) InfoMessageBox("Unable to set Clipboard data", 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
  }
  ::CloseClipboard();
  return set;
}

// ---------------------------------------------------------------- opening, writing, previews

namespace {
IFileInfoDialog* g_fileInfoDialog = nullptr;
}

IFileInfoDialog* GetFileInfoDialog() { return g_fileInfoDialog; }
void SetFileInfoDialog(IFileInfoDialog* dialog) { g_fileInfoDialog = dialog; }

namespace {
IOnlineSendTargets* g_onlineSendTargets = nullptr;
}

IOnlineSendTargets* GetOnlineSendTargets() { return g_onlineSendTargets; }
void SetOnlineSendTargets(IOnlineSendTargets* targets) { g_onlineSendTargets = targets; }

namespace {

// These dialog results apply to every file in the list, selected or not. ShowFileInfoDialog shows
// the dialog again after carrying one out.
bool IsReplaceCommand(int code) {
  switch (code) {
    case 4562: case 4563: case 4564: case 4565: case 4567: case 5041: case 5042: case 5794: case 5802:
      return true;
    default:
      return false;
  }
}

// A record read afresh, with a song's attached picture from its file.
bool ReadForDialog(const char* path, CFileInfoEx& record) {
  CTavikQZ* files = GetTavikQZ();
  return files && files->GetFileInfo(path, &record, FALSE, nullptr, FALSE, FALSE);
}

// The dialog's share of the usage statistics; nothing is counted before
// the program started its statistics.
void CountTitleInformation(LONG CCRMDataBase::TTitleInformation::*counter) {
  if (CCRMDataManager::HasInstance()) ++(CCRMDataManager::GetInstance()->GetData().m_titleInformation.*counter);
}

}  // namespace

bool CFilesListbox::ConfirmFileInfoWrite(int count) {
  const column_edit::BatchQuestion question = column_edit::DecideBatchQuestion(count, false);
  // DecideBatchQuestion alone determines whether a count needs a question. Where it does not, the
  // write goes ahead unasked.
  if (!question.ask) return true;
  CString text;
  text.Format(ProgramText(column_edit::kManyFilesQuestion, "This change concerns %i files. Continue?"), count);
  return InfoMessageBox(text, question.rememberId, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) == IDYES;
}

void CFilesListbox::WriteFileInfoToSeveral(IFileInfoDialog* dialog, int code, BOOL allItems) {
  CFileInfoArray records;
  // Collected without the access check, so an empty selection gives no message and ends quietly at
  // the test for files == 0.
  if (!CollectSelectedFileInfos(records, 0, allItems, 1, 0)) return;
  int files = 0;
  for (int i = 0; i < records.GetCount(); ++i)
    if (records.GetAt(i) && !records.GetAt(i)->IsFolder()) ++files;
  // Folders are not counted, so the question names only files that can be written. The test for 0
  // also protects the division for the progress bar.
  if (files == 0 || !ConfirmFileInfoWrite(files)) return;
  CWriteContentInfo writer(TRUE, TRUE);
  // Many files take a while: the box shows each name and lets the user
  // stop between two files.
  CProgressMessageDlg* box = ShowProgressMessage(kRebuildTemplate, 0, TRUE);
  int failed = 0, done = 0;
  for (int i = 0; i < records.GetCount() && !writer.IsStopped(); ++i) {
    CFileInfo* listed = records.GetAt(i);
    if (!listed || listed->IsFolder()) continue;
    if (box && box->IsCancelled()) break;
    // Each file gets a record of its own, and the listed one only supplies the path. The Release
    // at the end of the loop body pairs with this AddRef, so no continue may be placed between
    // them.
    auto* record = new CFileInfoEx();
    record->AddRef();
    // The order matters: the dialog's edits need a record that was read, and the check sees the
    // record after the edits. A file that drops out at any of these steps is not counted as
    // failed.
    if (ReadForDialog(listed->GetPath(), *record) && dialog->ApplyToFile(record, code) && CheckBeforeWrite(record)) {
      if (writer.Write(record, TRUE))
        CountTitleInformation(&CCRMDataBase::TTitleInformation::ID3Edit);
      else
        ++failed;
    }
    ++done;
    if (box) {
      box->SetSubText(record->GetDisplayName());
      box->SetSubPos(done * 100 / files);
      box->PumpMessages();
    }
    record->Release();
  }
  if (box) CloseProgressMessage();
  if (failed > 0) {
    CString text;
    text.Format("The tags of %i file(s) could not be written. The files were left unchanged.", failed);
    InfoMessageBox(text, 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
  }
}

// Renames first and writes second, so the tags go into the file under its final name. path comes
// in as the old path and leaves as the one now valid. False is returned only when the tag write
// failed, and ShowFileInfoDialog then shows the same edits again.
bool CFilesListbox::WriteFileInfoToOne(CYVTessoItem* item, CFileInfo* record, CString& path) {
  // The dialog reports a new name as a changed path. A name is renamed in
  // its own folder only: one that would lead elsewhere keeps the old name.
  if (path != CString(record->GetPath())) {
    const std::string wanted = record->GetPath(), original = path.GetString();
    const size_t slash = original.rfind('\\');
    const std::string folder = slash == std::string::npos ? std::string() : original.substr(0, slash + 1);
    // wanted is the new path and original the old one. From "C:\Music\a.mp3" to "C:\Music\b.mp3"
    // the name is "b.mp3". A wanted "D:\b.mp3" does not start with the old folder, so the name
    // stays empty and nothing is renamed.
    CString name = wanted.compare(0, folder.size(), folder) == 0 ? CString(wanted.substr(folder.size()).c_str()) : "";
    MakeValidPathText(name);
    const CString target = CString(folder.c_str()) + name;
    // The record goes back to the old path until the rename is known to have worked, so that the
    // tag write below finds an existing file.
    record->SetPath(path);
    if (item && !(record->m_stateA & CFileInfo::A14_InContainer) && !name.IsEmpty() && !std::strchr(name, '\\') &&
        target != path) {
      CMediaFileOperation batch;
      batch.AddRenameItem(item, target);
      batch.Execute(kRunBatch);
      // Success is judged from the disk: the new name must exist and the old one must be gone.
      // Otherwise record and path keep the old name.
      if (GetFileAttributes(target) != INVALID_FILE_ATTRIBUTES && GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
        path = target;
        record->SetPath(path);
      }
    }
  }
  // A refused record counts as done, so the caller does not return to the dialog.
  if (!CheckBeforeWrite(record)) return true;
  CWriteContentInfo writer(FALSE, TRUE);
  if (writer.Write(record, TRUE)) {
    CountTitleInformation(&CCRMDataBase::TTitleInformation::ID3Edit);
    return true;
  }
  CString text;
  text.Format("The tags of \"%s\" could not be written. The file was left unchanged.", record->GetDisplayName());
  InfoMessageBox(text, 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
  return false;
}

BOOL CFilesListbox::WaitForDatabase(IDatabaseHandler& database) {
  if (database.EnsureOpen()) return TRUE;
  // A first start is still making the catalogue: the command waits for it
  // under a box the user may cancel, rather than doing nothing.
  BoxProgress progress(ShowProgressMessage(kRebuildTemplate, kCreatingDatabaseText, TRUE));
  const BOOL open = database.WaitUntilOpen(&progress);
  CloseProgressMessage();
  return open;
}

void CFilesListbox::ShowFileInfoDialog() {
  IDatabaseHandler* database = GetDatabaseHandler();
  if (!database || !WaitForDatabase(*database)) return;
  if (IFilesListServices* services = GetFilesListServices()) services->StopSlideshow();
  CFileInfo* shown = nullptr;
  CYVTessoItem* shownItem = nullptr;
  // The dialog opens on the first selected file that is not a folder.
  for (CYVTessoItem* item : SelectedFileItems()) {
    CFileInfo* record = FilesListboxRecordOf(item);
    if (record && !record->IsFolder()) {
      shown = record;
      shownItem = item;
      break;
    }
  }
  if (!shown) return;
  IFileInfoDialog* dialog = GetFileInfoDialog();
  if (!dialog) {
    // Its command is not offered then; a caller that asks anyway learns why.
    OutputDebugString("File information: the dialog is not available\n");
    return;
  }
  const bool several = SelectedCount() > 1;
  CFileInfoArray selection;
  // Leaving here is still simple, because the record that needs a Release is created only
  // afterwards.
  if (several && !CollectSelectedFileInfos(selection, 0, 0, 0, 1)) return;
  auto* record = new CFileInfoEx();
  record->AddRef();
  CString path = shown->GetPath();
  if (ReadForDialog(path, *record)) {
    for (;;) {
      const int code = dialog->ShowFile(this, record, several ? &selection : nullptr);
      // Counted after the dialog returns, cancelled or not. A replace command is left out because
      // the dialog comes back after it.
      if (!IsReplaceCommand(code)) CountTitleInformation(&CCRMDataBase::TTitleInformation::ID3InfoDlgOpen);
      if (code == IDCANCEL) break;
      // All three codes save. IDOK then ends the loop, while 4509 and 4510 step to another row and
      // show its file, as long as only one row was selected.
      if (code == IDOK || code == 4509 || code == 4510) {
        if (several)
          WriteFileInfoToSeveral(dialog, code, FALSE);
        else if (!WriteFileInfoToOne(shownItem, record, path))
          continue;  // the user's edits stay in the dialog
      } else if (IsReplaceCommand(code)) {
        WriteFileInfoToSeveral(dialog, code, TRUE);
        // The replace may just have rewritten the shown file too, so its record is read again
        // before the dialog returns.
        if (!ReadForDialog(path, *record)) break;
        continue;
      } else {
        break;
      }
      if (code == IDOK || several) break;
      CRV_RVTLCViewItem* next = MoveCaretLine(code == 4509, false, false);
      CFileInfo* nextRecord = FilesListboxRecordOf(AsTessoRow(next));
      // If the step leads to a folder or to no row, the selection and path stay, and the same file
      // is read and shown again.
      if (nextRecord && !nextRecord->IsFolder()) {
        SelectAll(false);
        SelectItem(next, true, true);
        path = nextRecord->GetPath();
        shownItem = AsTessoRow(next);
      }
      // The one record is filled anew for each file. path already holds the new name if the file
      // was renamed.
      if (!ReadForDialog(path, *record)) break;
    }
  }
  // Every way out of the loop ends here, as does a failed first read, so a return inside the loop
  // would leave the dialog open and the record unreleased.
  dialog->Close();
  record->Release();
}

BOOL CFilesListbox::CheckBeforeWrite(CFileInfo* record) {
  // Without a player no file is being played, so only detached entries
  // and missing records are refused.
  return record && !(record->m_stateB & CFileInfo::B1_Fixed);
}

BOOL CFilesListbox::OpenCaretItem(BOOL viaViewer) {
  CYVTessoItem* item = AsTessoRow(GetSelectedItem());
  CFileInfo* record = FilesListboxRecordOf(item);
  IFilesListServices* services = GetFilesListServices();
  if (!record || !services) return 0;
  // The reference keeps the row's object alive in case opening the file changes the list.
  item->AddRef();
  CTavikQZ* files = GetTavikQZ();
  const bool opened = (!files || files->EnsureFileAccessible(record, FALSE)) && services->OpenFile(record, viaViewer);
  item->Release();
  return opened;
}

void CFilesListbox::RebuildPreviews() {
  CProgressMessageDlg* box = ShowProgressMessage(kRebuildTemplate, 0, FALSE);
  CWaitCursor wait;
  IFilesListServices* services = GetFilesListServices();
  const int total = GetItemCount();
  int done = 0;
  for (CRV_RVTLCViewItem* row = GetFirstChildItem(nullptr); row; row = GetNextItem(row)) {
    ++done;
    CYVTessoItem* item = AsTessoRow(row);
    CFileInfo* record = FilesListboxRecordOf(item);
    if (!record) continue;
    const bool visual = item->IsPictureOrVideo();
    // The cached thumbnail goes before the item is invalidated, so that the old picture is not
    // found again. For files on removable media the caches are left as they are.
    if (visual && services && !item->IsOnRemovableMedia()) services->RemoveFromThumbnailCaches(record->GetPath());
    if (visual || item->IsFolder()) item->InvalidateFileInfo(1);
    if (box) {
      box->SetSubText(record->GetDisplayName());
      // The divisor comes from GetItemCount and not from this loop, hence the test for zero.
      if (total > 0) box->SetSubPos(done * 100 / total);
      box->PumpMessages();
    }
  }
  // Called once, after all rows have been invalidated, instead of once per row.
  KickAsyncWork();
  CloseProgressMessage();
}

void CFilesListbox::SetFolderPreviewPicture() {
  IFilesListServices* services = GetFilesListServices();
  CYVTessoItem* item = AsTessoRow(GetSelectedItem());
  if (!services || !item || !item->IsFolder()) return;
  CFileInfo* folder = FilesListboxRecordOf(item);
  CString pictures, general;
  BuildFileFilterString(pictures, 3);
  BuildFileFilterString(general, 0);
  // The parts of an MFC filter string are separated by "|", and "||" ends the whole string.
  const CString filter = pictures + "|" + general + "||";
  CFileDialogEx dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | kNoNetworkButton, filter, this);
  // The dialog structure stores only a pointer, so the folder's path must stay valid until DoModal
  // returns.
  dialog.m_ofn.lpstrInitialDir = folder->GetPath();
  dialog.SetViewMode(CFileDialogEx::kThumbnailView);
  dialog.SetWindowRect(RECT{100, 100, 800, 600});
  if (dialog.DoModal() != IDOK) return;
  CFileInfo* picture = new CFileInfo();
  picture->AddRef();
  CTavikQZ* files = GetTavikQZ();
  // The chosen picture is read into a temporary record first, so the folder's preview is replaced
  // only when the file could be read.
  if (files && files->ReadFileInfoFromDisk(CTessoPath(dialog.GetPathName()), picture, FALSE, nullptr, nullptr)) {
    services->SetFolderPreviewPicture(folder->GetPath(), picture);
    std::string path = folder->GetPath();
    // The change is reported with exactly one backslash added where none is present: "C:\Photos"
    // becomes "C:\Photos\".
    if (path.empty() || path.back() != '\\') path += '\\';
    PostFileChangeNotification(path.c_str(), path.c_str(), 0);
  } else {
    InfoMessageBox(ProgramText(59367, "The image file could not be loaded."), 0, MB_OK | MB_ICONWARNING, -1, this,
                   nullptr);
  }
  picture->Release();
}

namespace {
IRawImportOptions* g_rawImportOptions = nullptr;
}

IRawImportOptions* GetRawImportOptions() { return g_rawImportOptions; }
void SetRawImportOptions(IRawImportOptions* options) { g_rawImportOptions = options; }

CFileInfo* CFilesListbox::RawImportOptionsRecord() {
  // Exactly one row must be selected. That row can still be the parent entry, which
  // SelectedFileItems leaves out, so its size is tested as well.
  if (!GetRawImportOptions() || SelectedCount() != 1) return nullptr;
  std::vector<CYVTessoItem*> items = SelectedFileItems();
  CFileInfo* record = items.size() == 1 ? FilesListboxRecordOf(items.front()) : nullptr;
  if (!record || record->IsFolder() || record->GetMediaClass() != MediaClassPicture) return nullptr;
  return record;
}

void CFilesListbox::ShowRawImportOptions() {
  IRawImportOptions* options = GetRawImportOptions();
  CFileInfo* record = RawImportOptionsRecord();
  if (!options || !record) return;
  // A modal dialog runs its own message loop, in which the list may let go of the row, so the
  // record is held until it closes.
  record->AddRef();
  options->ShowModal(ControlWindow() ? ControlWindow() : this, record);
  record->Release();
}

// ---------------------------------------------------------------- mouse: rating pop-up and assign tool

void CFilesListbox::CheckRatingPopup(POINT screenPoint) {
  CWnd* control = ControlWindow();
  CRV_RVTLCView* view = GetView();
  if (!control || !view) return;
  POINT client = screenPoint;
  control->ScreenToClient(&client);
  CYVTessoItem* item = AsTessoRow(HitTest(client.x, client.y));
  // The flag is cleared when the pop-up has been shown, so it does not come back at the same spot
  // until the mouse has moved.
  if (screenPoint.x != m_lastMousePoint.x || screenPoint.y != m_lastMousePoint.y) m_mouseMovedSinceRating = 1;
  // GetAsyncKeyState reports the physical buttons, so swapped ones are mapped back here.
  const bool swapped = ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
  const int left = swapped ? VK_RBUTTON : VK_LBUTTON, right = swapped ? VK_LBUTTON : VK_RBUTTON;
  // The high bit means that the button is down. No pop-up appears during a click or a drag.
  if ((::GetAsyncKeyState(left) | ::GetAsyncKeyState(right) | ::GetAsyncKeyState(VK_MBUTTON)) & 0x8000) return;
  CFileInfo* record = FilesListboxRecordOf(item);
  IFilesListServices* services = GetFilesListServices();
  RECT r{};
  if (record && !item->IsFolder() && m_showRatingDlg && m_mouseMovedSinceRating && services &&
      view->GetItemRect(item, &r)) {
    // The row's rectangle is in client coordinates, while the mouse point is in screen
    // coordinates.
    control->ClientToScreen(&r);
    // The pop-up's area is 102 wide and 20 high at the row's lower left. A row with left 200 and
    // bottom 300 gives 200 to 302 and 280 to 300, and points on the border itself do not count.
    const RECT band{r.left, r.bottom - 20, r.left + 102, r.bottom};
    const bool inside = screenPoint.x > band.left && screenPoint.x < band.right && screenPoint.y > band.top &&
                        screenPoint.y < band.bottom;
    if (inside && !ModalDialogOpen(control)) {
      record->AddRef();
      services->ShowRatingPopup(control, band, record);
      record->Release();
      m_mouseMovedSinceRating = 0;
    }
  }
  m_lastMousePoint = screenPoint;
}

void CFilesListbox::OnButtonDown(POINT point, CRV_RVTLCViewItem* row) {
  CYVTessoItem* item = AsTessoRow(row);
  if (auto* tool = dynamic_cast<IAssignToolList*>(GetAssignToolList()); tool && FilesListboxRecordOf(item) && !item->IsFolder()) {
    // The tool changes the record, hence the redraw. The click still reaches the base class
    // afterwards, so it is handled as usual.
    tool->ApplyTool(FilesListboxRecordOf(item));
    RedrawItem(row);
  }
  CTessoBaseListbox::OnButtonDown(point, row);
}

void CFilesListbox::OnHoverItem(CRV_RVTLCViewItem* row) {
  POINT screen{};
  ::GetCursorPos(&screen);
  if (CTessoBaseListbox* toolList = GetAssignToolList()) {
    auto* tool = dynamic_cast<IAssignToolList*>(toolList);
    CYVTessoItem* item = AsTessoRow(row);
    HCURSOR cursor = nullptr;
    // The tool's cursor appears only over files of other lists. Over folders, empty space and the
    // tool list itself it is the arrow, and without a tool list the cursor is not touched here.
    if (toolList != this && tool && FilesListboxRecordOf(item) && !item->IsFolder()) cursor = tool->GetToolCursor();
    ::SetCursor(cursor ? cursor : ::LoadCursor(nullptr, IDC_ARROW));
  }
  CTessoBaseListbox::OnHoverItem(row);
  const int view = GetViewType();
  // The rating area is looked for only in these three views, at the position read on entry.
  if (view == kThumbnail || view == kThumbnailWOT || view == kStrip) CheckRatingPopup(screen);
}

int CFilesListbox::OnContextMenu(POINT screen) {
  // Set before the base class runs, so that its menu handling already finds this list as the
  // active one.
  SetActiveListId(static_cast<int>(GetControlId()));
  return CTessoBaseListbox::OnContextMenu(screen);
}

// ---------------------------------------------------------------- list state

void CFilesListbox::LoadListState(const char* section, const char* prefix) {
  CTessoBaseListbox::LoadListState(section, prefix);
  // Without a state section or a configuration manager the rating setting keeps its present value.
  // If only the user's settings cannot be opened, it becomes 0.
  if (GetStateSection().empty() || !GetConfigurationManager()) return;
  CRVIniFile user;
  m_showRatingDlg = OpenUserSettings(user) ? user.GetInt(StateKey().c_str(), "ShowRatingDlg", 0) : 0;
}

void CFilesListbox::SaveListState(const char* section, const char* prefix) {
  CTessoBaseListbox::SaveListState(section, prefix);
  CRVIniFile user;
  // Nothing is written without a state section, matching the test in LoadListState.
  if (!GetStateSection().empty() && OpenUserSettings(user))
    user.WriteInt(StateKey().c_str(), "ShowRatingDlg", m_showRatingDlg);
}

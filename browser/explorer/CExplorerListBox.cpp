/*
 * Moves an explorer list between locations and keeps what belongs to the place shown: the path,
 * the flags of the last listing, the up target, a shown playlist and the browse state. Opening a
 * row, going up and refreshing lead to ChangeDirectory, to NavigateTree in tree mode, or to
 * BrowseNetworkContainer for network containers. ChangeDirectory asks the listeners first, lets
 * the old view go, fills the rows and ends in SwitchToState. Browse state and up target are
 * reference counted, and a listing may delete rows and replace both, so code that needs one across
 * a listing call holds it or copies its text first.
 */
#include "browser/explorer/CExplorerListBox.h"

#include <cstring>
#include <vector>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "app/shares/CUNCConnectionMgr.h"
#include "browser/explorer/CFolderRecordsReader.h"
#include "browser/explorer/CNetworkEnumeration.h"
#include "browser/explorer/CYVExplorerAsyncWork.h"
#include "browser/explorer/ExplorerMeters.h"
#include "browser/explorer/ExplorerPaths.h"
#include "browser/explorer/IExplorerFolderCache.h"
#include "browser/explorer/IExplorerPlaylists.h"
#include "browser/explorer/IExplorerThumbnailFit.h"
#include "browser/explorer/WorkHistory.h"
#include "browser/items/CNetworkListboxItem.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "browser/items/CYVRegionContainerItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/IPlaylistBoxModel.h"
#include "browser/stores/CBFINetwork.h"
#include "browser/stores/CBFISimple.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/drives/CDriveManager.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "foundation/network/RvNetItem.h"
#include "foundation/network/RvNetworkRoot.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "foundation/text/ProgramText.h"
#include "platform/files/DriveMap.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWaitCursor.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kExplorerListBoxMyComputerText = 62103, kExplorerListBoxProgressText = 15217,
               kExplorerListBoxNetworkPathsText = 64607, kExplorerListBoxDatabaseText = 59826;
// Callers receive these among GetDriveType results, where 1 is also DRIVE_NO_ROOT_DIR and 4 is
// also DRIVE_REMOTE, so the number alone does not tell the two meanings apart.
constexpr UINT kDriveTypeDriveList = 1, kDriveTypeMediaServer = 4;

// The process-wide flag of a running ChangeDirectory, and the main window's
// two listing options.
bool g_changingDirectory = false;
BOOL g_hiddenFilesShown = 0;
BOOL g_hideAudioComments = 0;

// Clears the running flag however ChangeDirectory ends.
class ChangingDirectory {
 public:
  // Sets the flag without testing it and keeps no count. The caller must test first, because the
  // end of an inner guard would clear the flag while the outer listing still runs.
  ChangingDirectory() { g_changingDirectory = true; }
  ~ChangingDirectory() { g_changingDirectory = false; }
  ChangingDirectory(const ChangingDirectory&) = delete;
  ChangingDirectory& operator=(const ChangingDirectory&) = delete;
};

}  // namespace

bool CExplorerListBox::IsChangingDirectory() { return g_changingDirectory; }
// Only stores the option; no list is filled again here.
void CExplorerListBox::SetHiddenFilesShown(BOOL on) { g_hiddenFilesShown = on; }
BOOL CExplorerListBox::AreHiddenFilesShown() { return g_hiddenFilesShown; }
void CExplorerListBox::SetHideAudioComments(BOOL on) { g_hideAudioComments = on; }
BOOL CExplorerListBox::IsHidingAudioComments() { return g_hideAudioComments; }
// The leading :: is needed: without it the name would find this member again and the call would
// never end.
bool CExplorerListBox::IsDriveListPath(const char* path) { return ::IsDriveListPath(path); }

CExplorerListBox::CExplorerListBox() {
  // Names the base's version, because an unqualified call would run this class's own SetSortColumn
  // override.
  CRV_RVTLCBaseListbox::SetSortColumn(kSortPath, false);
  GetLocalTime(&m_lastFillTime);
  // The three registrations are undone in the destructor. The settings are shared and outlive a
  // single list, so a registration without its removal would leave them a dangling pointer.
  ShowParentItemSetting().AddListener(this);
  CYVFileItem::ShowID3TagExplorer().AddListener(this);
  CUNCConnectionMgr::GetInstance()->AddListener(this);
  // Eight idle workers, each with a scratch row of its own; without them the
  // list gets no background work.
  InstallItemAsyncWork(this, new CYVExplorerAsyncWork(this),
                       [] { return new CYVFileItem(static_cast<CFileInfo*>(nullptr)); });
}

CExplorerListBox::~CExplorerListBox() {
  // Reading stops before the rest is taken down, since the reader hands its records to this list.
  StopReadingRecords();
  m_retiredReader.reset();
  if (CUNCConnectionMgr::HasInstance()) CUNCConnectionMgr::GetInstance()->RemoveListener(this);
  CYVFileItem::ShowID3TagExplorer().RemoveListener(this);
  ShowParentItemSetting().RemoveListener(this);
  // The explorer listeners go before the playlist and the states are dropped, so they hear nothing
  // of the teardown.
  ExplorerListeners::RemoveAllListeners();
  DropShownPlaylist();
  DropDatabaseQuery();
  SetUpTarget(nullptr);
  if (m_browseState) m_browseState->Release();
  m_browseState = nullptr;
  if (m_hiddenNode) m_hiddenNode->Release();
  m_hiddenNode = nullptr;
}

// ---------------------------------------------------------------- state

CRegEnum<int>& CExplorerListBox::ShowParentItemSetting() {
  // One object for the whole process, made on first use, so the lists share its value and its
  // listeners.
  static CRegEnum<int> setting("Explorer", "ShowParentDirItem", 0);
  return setting;
}

void CExplorerListBox::OnControlSize() {
  CPlaylistBox::OnControlSize();
  constexpr UINT kMainExplorerId = 2950;
  if (GetControlId() != kMainExplorerId) return;
  if (IExplorerThumbnailFit* fit = GetExplorerThumbnailFit()) fit->FitToList(this);
}

int CExplorerListBox::IsShowParentDirItem() {
  CRegEnum<int>& setting = ShowParentItemSetting();
  // Loaded on each call, so a value stored elsewhere since the last call counts at once.
  setting.Load();
  return setting.GetValue() != 0 ? 1 : 0;
}

CString CExplorerListBox::GetDisplayPath() {
  const char* path = GetCurrentPathText();
  if (::IsDriveListPath(path)) return ProgramText(kExplorerListBoxMyComputerText, "Computer");
  if (IsWorkHistoryPath(path)) return ProgramText(kExplorerListBoxProgressText, "Progress");
  if (IsUNCRootPath(path)) return ProgramText(kExplorerListBoxNetworkPathsText, "Network paths");
  // A database view is no folder: it is named by what it lists.
  if (IsDatabaseView()) {
    // A missing state and an empty name are treated alike: both fall back to the general database
    // text.
    CBrowseFileInfo* state = GetBrowseFileInfo();
    if (const char* name = state ? state->GetDisplayText() : nullptr; name && *name) return name;
    return ProgramText(kExplorerListBoxDatabaseText, "Database");
  }
  return GetCurrentPath();
}

bool CExplorerListBox::IsDatabaseView() { return std::strcmp(GetCurrentPathText(), kDatabasePath) == 0; }

bool CExplorerListBox::IsLocalFolderView() {
  const char* path = GetCurrentPathText();
  // "C:\Photos" passes because its second character is the colon; "\\server\share" has a backslash
  // there and fails. The length test comes first so that an empty path is not read past its end.
  return std::strlen(path) >= 2 && path[1] == ':';
}

UINT CExplorerListBox::GetCurrentDriveType() {
  const char* path = GetCurrentPathText();
  if (::IsDriveListPath(path)) return kDriveTypeDriveList;
  if (IsUPnPPath(path)) return kDriveTypeMediaServer;
  const CString drive = m_currentPath.GetDriveString();
  // GetDriveType wants a root with its backslash, "D:\" for "D:". An empty drive string is
  // answered here, because a lone "\" would ask about the current drive.
  return drive.IsEmpty() ? DRIVE_NO_ROOT_DIR : GetDriveType(drive + "\\");
}

void CExplorerListBox::SetUpTarget(CBrowseFileInfo* target) {
  // Taken before the old reference is released, so that setting the same target again cannot free
  // it: a count of 1 goes to 2 and back to 1. Callers pass newly made targets without a reference
  // of their own; this one keeps them alive.
  if (target) target->AddRef();
  if (m_upTarget) m_upTarget->Release();
  m_upTarget = target;
}

void CExplorerListBox::SwitchToState(CBrowseFileInfo* state) {
  ExplorerTiming timing(ExplorerMeter::SwitchToState);
  if (state) state->AddRef();
  CBrowseFileInfo* previous = m_browseState;
  // The member changes before the listeners are told, so one that asks the list gets the new
  // state. The previous state is handed to them as well and is therefore released only after the
  // last call.
  m_browseState = state;
  ExplorerListeners::ForEachLocked(
      [&](IExplorerListboxListener* listener) { listener->OnDirectoryChanged(this, previous); });
  if (previous) previous->Release();
}

bool CExplorerListBox::AskBeforeChange(const char* path) {
  BYTE allow = 1;
  ExplorerListeners::ForEachLocked([&](IExplorerListboxListener* listener) {
    // The first listener that refuses ends the asking; those after it are not called.
    if (allow) listener->OnBeforeChangeDirectory(this, path, &allow);
  });
  return allow != 0;
}

// ---------------------------------------------------------------- navigation

BOOL CExplorerListBox::ChangeDirectory(CTessoPath path, int flags, CRV_RVTLCViewItem* node, const char* filter) {
  const CString full = path.GetFullPath();
  // The flag is up from the first listener on, so that a listener (or a
  // message it pumps) cannot start another listing in any explorer list.
  if (g_changingDirectory) return FALSE;
  ChangingDirectory running;
  // A listing refused as the second at once leaves the first one's timing.
  ExplorerTiming timing(ExplorerMeter::ChangeDirectory);
  CAsynchPerformanceMeter& asking = GetExplorerMeter(ExplorerMeter::BeforeChangeDirectory);
  asking.Start();
  const bool allowed = AskBeforeChange(full);
  asking.Stop();
  if (!allowed) return FALSE;
  // Asked before the rows are emptied, so a user who keeps a changed playlist also keeps the view.
  if (!ClosePlaylist()) return FALSE;
  DropDatabaseQuery();
  const bool real = IsRealExplorerPath(full) && !IsUPnPPath(full);
  if (!m_treeMode && real && full != kDatabasePath) {
    // A temporary record through which the folder's volume serial reaches the cache; the AddRef
    // and the Release below span its whole life.
    auto* folder = new CFileInfo();
    folder->AddRef();
    folder->SetPath(full);
    if (CTavikQZ* files = GetTavikQZ()) files->RefreshFileInfo(folder, TRUE, nullptr);
    if (IExplorerFolderCache* cache = GetExplorerFolderCache()) {
      CDriveManager* drives = GetDriveManager();
      const UINT driveType = drives ? drives->GetDriveTypeOfPath(full) : DRIVE_UNKNOWN;
      cache->RegisterFolder(full, driveType, folder->m_volumeSerial);
    }
    folder->Release();
  }
  // Stored only once the change was allowed. NavigateTo and Refresh list with these flags again,
  // so a caller that lists with special flags has to put the old value back, as OpenFolderItem
  // does.
  m_lastFlags = flags;
  // From here on a node implies tree mode and means "fill below this node", while null means the
  // whole list is filled anew.
  if (!m_treeMode) node = nullptr;

  if (IsPlaylistExtension(full)) {
    if (!OpenPlaylistFile(path)) return FALSE;
  } else if (IsWorkHistoryPath(full)) {
    EmptyForListing(node);
    FillWorkHistory(GetWorkHistoryList(), node);
    m_currentPath = path;
  } else if (IsUNCRootPath(full)) {
    EmptyForListing(node);
    ListNetworkRoot(node);
    if (!IsShowParentDirItem()) {
      auto* up = new CBFISimple(static_cast<int>(GetControlId()), kDriveListPath);
      SetUpTarget(up);
    }
    m_currentPath = path;
  } else {
    EmptyForListing(node);
    WIN32_FIND_DATA dot{};
    const bool driveList = ::IsDriveListPath(full);
    if (!driveList) {
      // Read on the worker or here, the listing is of this folder's drive.
      m_currentPath = path;
      if (CDriveManager* drives = GetDriveManager()) drives->RefreshDriveOfPath(path.GetFullPathString());
    }
    const bool onWorker = !driveList && ListsOnWorker(path, flags, node, filter);
    if (onWorker) {
      // The parent entry shows the folder's own time, which the listing's
      // "." entry would have given.
      WIN32_FILE_ATTRIBUTE_DATA folder{};
      if (!path.IsRoot() && GetFileAttributesEx(full, GetFileExInfoStandard, &folder))
        dot.ftLastWriteTime = folder.ftLastWriteTime;
    } else if (!driveList && !AddDirs(path, flags, filter, node, &dot)) {
      // In list mode the old rows are gone by now and the current path already names the new
      // folder, but no new browse state is announced. OpenFolderItem answers this failure with a
      // message and the drive list.
      return FALSE;
    }
    const CString drive = path.GetDriveString();
    m_onCDDrive = !drive.IsEmpty() && GetDriveType(drive + "\\") == DRIVE_CDROM;
    // kFolderTree (0x4010) contains the 0x4000 bit, so a tree node keeps the folders just added
    // and gets no files; kFolderListing (0x31) lacks it and goes on to the files. In list mode
    // this branch shows the drives whatever folder was asked for, which is how "C:\" with
    // kDriveListOnly (0xC000) ends in the drive list.
    if ((flags & kNoFiles) || driveList) {
      if (!m_treeMode)
        AddMyComputerChildren(nullptr);
      else if (!node)
        BuildTreeRoot();
      if (!node) m_currentPath = CTessoPath(kDriveListPath);
      SortListing(m_rememberedColumn, node);
    } else {
      if (!onWorker) AddFilesInList(path, flags, node);
      if (m_onCDDrive && path.IsRoot()) AddAudioCDTracks(path, node);
    }
    if (IsReadingRecords()) {
      // The parent entry depends on the first row and the row count, which are not settled while
      // rows still arrive. A copy of the "." entry is kept until it can be added.
      m_listedDotEntry = std::make_unique<WIN32_FIND_DATA>(dot);
      m_parentEntryAwaited = true;
    } else if (!node) {
      AddParentEntry(node, dot);
    }
    if (node && GetView() && HasChildren(node)) GetView()->ExpandItem(node, true, false);
  }

  // Lowered before the listeners hear of the new directory, so that one of them may start a
  // listing of its own. The guard clears it once more on return.
  g_changingDirectory = false;
  // What the database writes from now on is news to this listing.
  GetLocalTime(&m_lastFillTime);
  DeleteHiddenFiles(TRUE);
  KickAsyncWork();
  // Built from the current path and not from the path asked for, because the drive branch above
  // may have replaced it.
  auto* state = new CBFISimple(static_cast<int>(GetControlId()), m_currentPath.GetFullPath());
  SwitchToState(state);
  return TRUE;
}

// ---------------------------------------------------------------- shown playlist

BOOL CExplorerListBox::OpenPlaylistFile(const CTessoPath& path) {
  IExplorerPlaylists* playlists = GetExplorerPlaylists();
  CTavikQZ* files = GetTavikQZ();
  if (!playlists || !files) return FALSE;
  auto* record = new CFileInfo();
  record->AddRef();
  IPlaylistBoxModel* shown = nullptr;
  if (files->GetFileInfo(path.GetFullPath(), record, TRUE, nullptr, 0, 1) && IsPlaylistRecord(*record)) {
    // Linking the loaded model replaces the folder's rows by its entries;
    // a file that does not load leaves the listing as it was.
    const BOOL grouped = IsGrouped();
    shown = playlists->OpenPlaylist(this, static_cast<int>(GetControlId()), record);
    // Remembered only when the playlist opened, and with the value read before opening, so
    // DropShownPlaylist can give the folder listing its grouping back.
    if (shown) m_groupedBeforePlaylist = grouped;
  }
  record->Release();
  if (!shown) return FALSE;
  m_shownPlaylist = shown;
  m_currentPath = path;
  const CString folder = path.GetFolder();
  // For a playlist in "D:\" the way up is the drive list; for one in a folder below the root it is
  // that folder.
  const bool onDriveRoot = IsDriveRootPath(folder);
  SetUpTarget(new CBFISimple(static_cast<int>(GetControlId()), onDriveRoot ? kDriveListPath : folder.GetString()));
  return TRUE;
}

BOOL CExplorerListBox::ClosePlaylist() {
  if (!m_shownPlaylist) return TRUE;
  IExplorerPlaylists* playlists = GetExplorerPlaylists();
  if (playlists && !playlists->MayClosePlaylist(m_shownPlaylist)) return FALSE;
  DropShownPlaylist();
  // The path still named the playlist file. It stays empty until the next listing sets it;
  // ChangeDirectory works from its own copy of the target.
  SetCurrentPath(nullptr);
  return TRUE;
}

void CExplorerListBox::DropShownPlaylist() {
  IPlaylistBoxModel* shown = m_shownPlaylist;
  if (!shown) return;
  // Cleared before the model is deleted, so a call that comes back here meanwhile finds nothing
  // left to drop.
  m_shownPlaylist = nullptr;
  if (IExplorerPlaylists* playlists = GetExplorerPlaylists())
    playlists->DeletePlaylist(shown);
  else
    SetPlaylist(nullptr);
  SetGrouped(m_groupedBeforePlaylist);
}

void CExplorerListBox::EmptyForListing(CRV_RVTLCViewItem* node) {
  // Filling a tree node must leave the rest of the tree alone, so only a listing at the top level
  // clears the rows.
  if (node) return;
  DeleteAllItems();
}

void CExplorerListBox::SortListing(int column, CRV_RVTLCViewItem* node) {
  SetSortColumn(column, IsSortDescending());
  if (node) SortItems(node);
}

void CExplorerListBox::AddParentEntry(CRV_RVTLCViewItem* node, const WIN32_FIND_DATA& dotEntry) {
  const char* current = GetCurrentPathText();
  if (::IsDriveListPath(current)) return;
  const bool root = IsDriveRootPath(current);
  CString target;
  const RvOSAL::RvPath place(current);
  // Three ways up: from "C:\" to the drive list, from "\\server" or "\\server\share" to the
  // network root, and from "C:\Photos\Trip" to "C:\Photos".
  if (root) {
    target = kDriveListPath;
  } else if (place.IsUNCServer() || place.IsUNCServerShare()) {
    target = kUNCRootPath;
  } else {
    RvOSAL::RvPath parent(current);
    parent.GoToParentFolder();
    target = parent.GetFullPath();
  }
  if (!IsShowParentDirItem()) {
    // A server reached through the neighbourhood leads back to the place
    // it was browsed from.
    if (!root && dynamic_cast<CBFINetwork*>(m_browseState) && IsUNCRootPath(target)) {
      SetUpTarget(m_browseState);
      return;
    }
    auto* up = new CBFISimple(static_cast<int>(GetControlId()), target);
    SetUpTarget(up);
    return;
  }
  CYVTessoItem* first = AsTessoRow(GetFirstChildItem(node));
  // An empty listing gets no parent entry, and one that already starts with it gets no second.
  if (GetItemCount() == 0 || (first && first->IsParentDirEntry())) return;
  auto* record = new CFileInfo();
  record->AddRef();
  record->SetPath(target);
  record->SetType(25);
  record->SetDisplayName("[..]");
  FILETIME local{};
  // The find data holds UTC, while the record takes local time.
  FileTimeToLocalFileTime(&dotEntry.ftLastWriteTime, &local);
  record->SetLastWriteTimeLocal(local);
  // Made here, never read again from the disk (which would rename it).
  record->MarkUpToDate(TRUE);
  AddFileInfo(record, node, TRUE);
  record->Release();
}

BOOL CExplorerListBox::Navigate(const RvOSAL::RvPath& path, int flags, CRV_RVTLCViewItem* item) {
  CWaitCursor wait;
  // Tree mode leaves here, so the code below deals with a plain list and its first top-level row.
  if (m_treeMode) return NavigateTree(path.GetFullPath(), flags, item);
  const BOOL result = ChangeDirectory(CTessoPath(path), flags, item, nullptr);
  SelectAll(false);
  if (CRV_RVTLCViewItem* first = GetFirstChildItem(m_treeMode ? item : nullptr)) {
    SelectItem(first, true, false);
    EnsureItemVisible(first);
  } else if (IsReadingRecords()) {
    // No row exists yet to take the caret; the first one to arrive gets it.
    m_firstRowAwaited = true;
    m_caretGivenTo = nullptr;
  }
  return result;
}

BOOL CExplorerListBox::NavigateTo(const char* path, CRV_RVTLCViewItem* item) {
  CString text = path ? path : "";
  // "C:\Photos" becomes "C:\Photos\". A playlist path stays as it is because it names a file, and
  // an empty path stays empty.
  if (!text.IsEmpty() && !IsPlaylistExtension(text) && text.Right(1) != "\\") text += "\\";
  return Navigate(RvOSAL::RvPath(text), m_lastFlags, item);
}

int CExplorerListBox::OpenSelection() {
  if (IsDriveListView()) return 0;
  CYVTessoItem* first = AsTessoRow(GetFirstSelectedItem());
  if (!first || first->IsParentDirEntry()) return 0;
  // Shift opens the file in the viewer.
  return OpenCaretItem((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
}

void CExplorerListBox::OnDoubleClick(CRV_RVTLCViewItem* item, const POINT* data) {
  // A file row is the list's activation: its listeners open it.
  CYVTessoItem* row = dynamic_cast<CYVTessoItem*>(item);
  // A recording with regions shown was opened or closed by the control
  // itself; one without any reads them and opens. The folder stays, so the
  // activation goes on to the listeners like any file's.
  if (dynamic_cast<CYVRegionContainerItem*>(row) && !HasChildren(item)) OpenItem(item);
  // Network rows and the hidden-files node are ruled out by their type, so they go to OpenItem
  // like folders. A click beside the rows has no item and goes to the base list.
  const bool file = row && !row->IsFolder() && !dynamic_cast<CNetworkListboxItem*>(item) &&
                    !dynamic_cast<CYVHiddenFilesFolder*>(item);
  if (item && !file)
    OpenItem(item);
  else
    CPlaylistBox::OnDoubleClick(item, data);
}

void CExplorerListBox::OpenItem(CRV_RVTLCViewItem* item) {
  if (auto* network = dynamic_cast<CNetworkListboxItem*>(item)) {
    RvOSAL::Net::RvNetItem* node = network->GetNetItem();
    if (!node) return;
    // The browse deletes the row that holds the node.
    node->AddRef();
    BrowseNetworkContainer(node, m_treeMode ? item : nullptr, TRUE);
    node->Release();
    return;
  }
  if (dynamic_cast<CYVHiddenFilesFolder*>(item)) {
    // Opening the hidden-files node offers its menu beside the node.
    RECT r{};
    if (!GetView() || !GetView()->GetItemRect(item, &r)) return;
    if (CWnd* control = ControlWindow()) control->ClientToScreen(&r);
    SelectAll(false);
    SelectItem(item, true, false);
    OnContextMenu(POINT{r.left + 30, r.top + 10});
    return;
  }
  CYVTessoItem* row = AsTessoRow(item);
  if (dynamic_cast<CYVRegionContainerItem*>(row)) {
    // A recording opens onto its regions, read when first asked for.
    if (!HasChildren(item)) AddRegionChildren(row->GetFileInfo(TRUE)->GetPath(), item);
    if (GetView()) GetView()->ExpandItem(item, !GetView()->IsExpanded(item), false);
    return;
  }
  if (row && row->IsFolder()) OpenFolderItem(item);
}

int CExplorerListBox::OpenFolderItem(CRV_RVTLCViewItem* item) {
  CYVTessoItem* row = AsTessoRow(item);
  // A node that already has children is only opened or closed, not listed a second time.
  if (m_treeMode && item && HasChildren(item)) {
    if (GetView()) GetView()->ExpandItem(item, !GetView()->IsExpanded(item), false);
    return 1;
  }
  CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
  if (!record || !record->IsFolder()) return 0;
  CString folder;
  record->GetFolder(folder);
  // A path that does not exist answers all bits, so pseudo roots pass.
  if (!(GetFileAttributes(folder) & FILE_ATTRIBUTE_DIRECTORY)) return 0;

  CWaitCursor wait;
  // Path, kind and target are copied now, because the listing deletes the rows. The path left
  // behind is needed afterwards to find its row in the parent.
  const CString left = GetCurrentPath();
  const bool parentEntry = record->IsParentEntry();
  const CString target = record->GetPath();
  row->AddRef();  // the listing below deletes the row
  BOOL entered = FALSE;
  if (parentEntry && ::IsDriveListPath(target)) {
    // ChangeDirectory stores kDriveListOnly as the last flags. Without restoring them, opening a
    // drive next would pass 0xC000, whose 0x4000 bit leads straight back to the drive list.
    const int flags = m_lastFlags;
    entered = ChangeDirectory(CTessoPath(kDriveListPath), kDriveListOnly, nullptr, nullptr);
    m_lastFlags = flags;
  } else if (!target.IsEmpty()) {
    entered = ChangeDirectory(CTessoPath(target), m_lastFlags, m_treeMode ? item : nullptr, nullptr);
    // A call refused because another listing is running gets no message, as that says nothing
    // about the folder.
    if (!entered && !g_changingDirectory) {
      InfoMessageBox(ProgramText(kNotReadyText, "Drive or folder not ready, not available or protected."), 0,
                     MB_OK | MB_ICONEXCLAMATION, -1, this, nullptr);
      const int flags = m_lastFlags;
      ChangeDirectory(CTessoPath("C:\\"), kDriveListOnly, nullptr, nullptr);
      m_lastFlags = flags;
    }
  }
  row->Release();
  if (!m_treeMode) {
    SelectAll(false);
    CRV_RVTLCViewItem* caret = nullptr;
    // After going up, the folder just left is selected; in other cases, or when its row is not
    // found, the first row is.
    if (entered && parentEntry) caret = SelectItemByPath(left, true, false, nullptr, true);
    if (!caret && (caret = GetFirstChildItem(nullptr)) != nullptr) SelectItem(caret, true, false);
    if (caret) EnsureItemVisible(caret);
  }
  return entered ? 1 : 0;
}

void CExplorerListBox::GoUp() {
  if (IsDatabaseView()) return;
  CYVTessoItem* first = AsTessoRow(GetFirstChildItem(nullptr));
  if (first && first->IsParentDirEntry()) {
    OpenFolderItem(first);
    return;
  }
  if (auto* network = dynamic_cast<CBFINetwork*>(m_upTarget)) {
    // Held: the browse replaces the up target.
    network->AddRef();
    RvOSAL::Net::RvNetItem* place = network->GetPlace();
    // Without a place, at the top of the neighbourhood, or when the container cannot be listed,
    // the way up ends at the network root.
    if (!place || dynamic_cast<RvOSAL::Net::RvNetworkRoot*>(place) || !BrowseNetworkContainer(place, nullptr, TRUE))
      NavigateTo(kUNCRootPath, nullptr);
    network->Release();
    return;
  }
  auto* simple = dynamic_cast<CBFISimple*>(m_upTarget);
  if (!simple) return;
  const CString left = GetCurrentPath();
  // Copied because the listing replaces the up target and may free the object that holds the text.
  const CString target = simple->GetPath();
  NavigateTo(target, nullptr);
  SelectAll(false);
  if (CRV_RVTLCViewItem* item = SelectItemByPath(left, true, false, nullptr, true)) EnsureItemVisible(item);
}

void CExplorerListBox::Refresh() {
  if (IsDatabaseView()) {
    RefreshDatabaseView();
    return;
  }
  if (auto* network = dynamic_cast<CBFINetwork*>(m_browseState); network && network->GetPlace()) {
    // A successful browse installs a new browse state and releases this one, which is still in use
    // here.
    network->AddRef();
    RvOSAL::Net::RvNetItem* place = network->GetPlace();
    BrowseNetworkContainer(place, nullptr, TRUE);
    network->Release();
    return;
  }
  // Paths are kept instead of items, because the listing deletes the rows. A path that has no row
  // afterwards is skipped.
  std::vector<CString> selected;
  for (CRV_RVTLCViewItem* i = GetFirstSelectedItem(); i; i = GetNextSelectedItem(i))
    if (CYVTessoItem* row = AsTessoRow(i); row && row->GetFileInfo(TRUE))
      selected.emplace_back(row->GetFileInfo(TRUE)->GetPath());
  NavigateTo(GetCurrentPath(), nullptr);
  // Navigate has selected the first row; that is undone before the earlier selection is put back.
  SelectAll(false);
  for (const CString& path : selected)
    if (CRV_RVTLCViewItem* item = FindItemByPath(path, nullptr)) SelectItem(item, true, true);
}

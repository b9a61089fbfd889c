#pragma once
// The browser list through which the user reaches a photo: it shows one
// location at a time (a folder or drive, the drive list, the network
// shares, the work history, a database result) and moves between them.
// ChangeDirectory is the centre: it asks the listeners, fills the listing
// from the file-system manager and the database's records, adds the parent
// entry "[..]" or sets the up target, and tells the listeners the new
// browse state. The desktop tree derives from it and switches tree mode on,
// where locations are nodes filled when opened.
//
// Everything runs on the GUI thread. One process-wide flag keeps the
// explorer lists from entering ChangeDirectory again from a listener or a
// message while one runs.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shares/IUNCConnectionMgr.h"
#include "browser/explorer/IExplorerListboxListener.h"
#include "browser/lists/CPlaylistBox.h"
#include "foundation/listeners/CListenerAccu.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/settings/CRegEnum.h"
#include "foundation/settings/IRegistryListener.h"

class CBrowseFileInfo;
class CNetworkEnumeration;
class CFolderRecordsReader;
class CBrowseHistoryList;
class CFileInfoArray;
class CRV_RVTLCDropContainer;
class CFileInfo;
class CListboxFilter;
namespace rvdba {
class IRVDBRead;
}
class CYVTessoItem;
class CShellItemId;
namespace RvOSAL::Net {
class RvNetItem;
}
class IShellPlaceFolder;
struct WIN32_FIND_DATA;
struct tagsTLCNSelection;

class CExplorerListBox : public CPlaylistBox,
                         public CListenerAccu<IExplorerListboxListener>,
                         public IRegistryListener,
                         public IUNCConnectionMgr {
 public:
  // Bits of the ChangeDirectory flags beside the attribute mask.
  static constexpr int kNoFiles = 0x4000, kNoNormalAttribute = 0x8000;
  // An ordinary folder listing; the folder trees; only the drive list.
  static constexpr int kFolderListing = 0x31, kFolderTree = 0x4010, kDriveListOnly = 0xC000;
  static constexpr int kManualOrderColumn = 33;
  static constexpr int kMaxAudioTracks = 99;
  static constexpr UINT kNotReadyText = 12173;
  static constexpr UINT kManualOrderInfoText = 62854;
  static constexpr UINT kDisregardManualText = 62951;
  static constexpr UINT kConnectionFailedText = 64614;
  static constexpr UINT kNotAShareText = 64609;
  // A folder with more media files than this is read on a worker; its rows
  // arrive while the window goes on answering.
  static constexpr size_t kFilesListedAtOnce = 500;
  static constexpr UINT_PTR kDatabaseRefreshTimer = 21;
  // The longest a database refresh is held back.
  static constexpr DWORD kMaxRefreshWait = 10000;
  // A database fill shows its progress once it took this long.
  static constexpr DWORD kProgressDelay = 2000;

  using ExplorerListeners = CListenerAccu<IExplorerListboxListener>;

  CExplorerListBox();

  // The list box's own listeners and the explorer's, told apart by type.
  using CRV_RVTLCBaseListboxListenerAccu::AddListener;
  using CRV_RVTLCBaseListboxListenerAccu::RemoveListener;
  using ExplorerListeners::AddListener;
  using ExplorerListeners::RemoveListener;

  // ---- operations the explorer adds (slot order) -------------------------------------
  virtual int OpenSelection();
  virtual BOOL ChangeDirectory(CTessoPath path, int flags, CRV_RVTLCViewItem* node, const char* filter);
  // From a 1,328-byte player record.
  virtual CYVTessoItem* AddPlayerRecord(const BYTE* record, CRV_RVTLCViewItem* parent, BOOL sorted);
  // Null when the record gets no row of its own (hidden, detached) or the
  // row could not be inserted.
  virtual CYVTessoItem* AddFileInfo(CFileInfo* record, CRV_RVTLCViewItem* parent, BOOL sorted);
  virtual CString GetCurrentPath() { return m_currentPath.GetFullPath(); }
  virtual CString GetDisplayPath();
  virtual const char* GetCurrentPathText() { return m_currentPath.GetFullPathString(); }
  virtual void SetCurrentPath(const char* path) { m_currentPath = CTessoPath(path ? path : ""); }
  virtual BOOL Navigate(const RvOSAL::RvPath& path, int flags, CRV_RVTLCViewItem* item);
  virtual BOOL NavigateTo(const char* path, CRV_RVTLCViewItem* item);
  // The borrowed browse state; null after a failed listing.
  virtual CBrowseFileInfo* GetBrowseFileInfo() { return m_browseState; }
  virtual int IsShowParentDirItem();
  virtual void OpenItem(CRV_RVTLCViewItem* item);
  virtual int OpenFolderItem(CRV_RVTLCViewItem* item);
  virtual BOOL DeleteHiddenFiles(BOOL reset);

  // ---- filling a listing ------------------------------------------------------------
  BOOL AddDirs(const CTessoPath& path, int flags, const char* filter, CRV_RVTLCViewItem* node,
               WIN32_FIND_DATA* dotEntry);
  void AddFilesInList(const CTessoPath& path, int flags, CRV_RVTLCViewItem* node);
  CYVTessoItem* AddFolderRecord(const char* path, CRV_RVTLCViewItem* parent);
  // The entries the database keeps inside a container file (the regions
  // of a recording), as the container's children; nothing without a
  // database. Children no longer stored go.
  void AddRegionChildren(const char* path, CRV_RVTLCViewItem* container);
  // The same entries read again: shown ones are re-read and redrawn, new
  // ones join in order, gone ones go. TRUE when any entry was added or
  // re-read.
  BOOL RefreshRegionChildren(const char* path, CRV_RVTLCViewItem* container);
  // The tracks of an audio CD in the drive of `root`, sorted by path.
  void AddAudioCDTracks(const CTessoPath& root, CRV_RVTLCViewItem* node);
  // The drives of the computer, each as its root folder.
  void AddMyComputerChildren(CRV_RVTLCViewItem* node);
  void SwitchToManualOrder();
  // While the records of a large folder are still being read.
  bool IsReadingRecords() const;
  // The attribute mask of a flags word.
  static DWORD AttributeMask(int flags);

  // ---- database views -------------------------------------------------------------------
  // Shows the filter's rows and watches the database for changes of them;
  // FALSE when the filter gives no query or no row was shown.
  BOOL ShowDatabaseFilter(CListboxFilter* filter, BOOL sortAfter);
  // Reads the query into the list by mark and sweep: rows already shown
  // keep their items (redrawn when written since the last fill), new ones
  // are added, the rest go. TRUE when any row is shown.
  BOOL FillFromDatabase(rvdba::IRVDBRead* query, BOOL refresh, BOOL sortAfter);
  // Re-reads the shown query, at most once per ten times the last re-read
  // took (and at least every 10 s); a refresh asked for sooner waits on a
  // timer.
  void RefreshDatabaseView();
  // The row shown for a database file id in a database view, or null.
  CYVTessoItem* FindDatabaseItem(LONG fileId) const;
  BOOL IsDatabaseRefreshPending() const { return m_refreshTimer != 0; }

  // ---- tree mode ----------------------------------------------------------------------
  // Opens the nodes on the way to `path` below `node` (null: the top
  // level) and selects the node of the path; `result` is what is returned
  // when the path is not reached. TRUE when it was.
  BOOL ExpandTreeTo(const char* path, CRV_RVTLCViewItem* node, BOOL result);
  // The top level of the tree, built when the tree is empty: the drives,
  // until a tree of its own gives more.
  virtual void BuildTreeRoot();

  // ---- navigation ---------------------------------------------------------------------
  void GoUp();
  void Refresh();
  void SwitchToState(CBrowseFileInfo* state);
  CBrowseFileInfo* GetUpTarget() const { return m_upTarget; }
  int GetLastFlags() const { return m_lastFlags; }
  int GetRememberedSortColumn() const { return m_rememberedColumn; }
  CYVTessoItem* GetHiddenFilesNode() const { return m_hiddenNode; }
  BOOL IsTreeMode() const { return m_treeMode; }
  void SetTreeMode(BOOL on) { m_treeMode = on; }
  bool IsDriveListView() { return IsDriveListPath(GetCurrentPathText()); }
  // The playlist file shown in place of a listing, or null.
  IPlaylistBoxModel* GetShownPlaylist() const { return m_shownPlaylist; }
  // Lets the shown playlist go (a changed one is offered for saving first);
  // FALSE when the user keeps it. TRUE when none is shown.
  BOOL ClosePlaylist();
  bool IsDatabaseView();
  bool IsLocalFolderView();
  // Whether a ChangeDirectory runs anywhere in the process.
  static bool IsChangingDirectory();
  // The main window's "Show hidden files" and "Hide audio comments"
  // options, for every explorer list (neither is stored; both start off).
  static void SetHiddenFilesShown(BOOL on);
  static BOOL AreHiddenFilesShown();
  static void SetHideAudioComments(BOOL on);
  static BOOL IsHidingAudioComments();

  // ---- overrides of the bases -------------------------------------------------------------
  UINT GetCurrentDriveType() override;
  int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override;
  void SetSortColumn(int column, bool descending) override;
  void LoadListState(const char* section, const char* prefix) override;
  void SaveListState(const char* section, const char* prefix) override;
  void DeleteItem(CRV_RVTLCViewItem* item) override;
  void RemoveItem(CRV_RVTLCViewItem* item, bool detach) override;
  void DeleteAllItems() override;
  LRESULT OnDatabaseEvent(WPARAM wParam, LPARAM lParam) override;
  // The mouse resting on a cell of a media row opens the cell's in-place
  // editor over the row (CExplorerListBoxEdit.cpp); nothing for entries
  // inside container files, regions and fixed rows.
  void ShowHoverInfo(int column, CYVTessoItem* item, const RECT& screenRect) override;

  // ---- drag and drop (CExplorerListBoxDrop.cpp) -----------------------------------------
  // The cursor of a drag that nothing here can take.
  static constexpr int kNoDropIcon = 662;
  // The selection without the parent entry and without items whose folder
  // is dragged too; null when nothing is left.
  CRV_RVTLCDropContainer* CreateDropContainer(const tagsTLCNSelection* record) override;
  // A drag from one of the main window's lists moves over the list: the
  // cursor's icon (a type icon, large for a copy and small for a move, or
  // 662), with the drop highlight or the insertion mark shown.
  int OnDragOver(CRV_RVTLCDropContainer* container) override;
  // The same drag released: the files are copied or moved into the folder
  // under the point, or, dragged within a local folder listing onto a
  // file, put into a new order by hand. 662 for a drop on a detached entry.
  int OnDrop(CRV_RVTLCDropContainer* container) override;
  HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) override;
  HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) override;
  void OnDropData(IDropData* data, POINT lastPoint) override;
  // What the last shell drag with a media file brought: 1 from another
  // root than the shown folder's, 2 from the same root, 0 before any.
  int GetDropMode() const { return m_dropMode; }

  // ---- clipboard (CExplorerListBoxClipboard.cpp) ----------------------------------------
  // The selection as file records; nothing in the drive list. A copy
  // forgets an earlier cut.
  BOOL CopyToClipboard(UINT format, CYVTessoItem* item) override;
  // The same, remembering a cut so that the next paste here moves.
  BOOL CutOrCopyToClipboard(UINT format, BOOL cut);
  // The clipboard's media files into the shown local folder: moved after
  // a cut from this list (the clipboard is then emptied), else copied.
  // FALSE outside a local folder or with nothing to paste.
  BOOL Paste() override;
  BOOL HasCutMarker() const { return m_cutMarker; }

  // ---- reactions (CExplorerListBoxEvents.cpp) --------------------------------------------
  // A drive or medium went (0) or came (1): the drive list is read again; a
  // folder of a drive that went gives way to the drive list; elsewhere the
  // rows of a removable medium that went turn offline ("*:") and come back
  // with it.
  void OnDriveChanged(const char* rootPath, int event) override;
  // A file or folder changed on disk (message 1366): a row of the shown
  // folder is read again or added; when the shown folder (or one above it)
  // was renamed the list follows it, when it was removed the list goes to
  // the parent; then the base list's reaction.
  int SelectPath(const char* oldPath, const char* newPath, int flags) override;

  // ---- commands and menus (CExplorerListBoxCommands.cpp) --------------------------------
  static constexpr UINT kHiddenFilesMenuId = 1147, kSortMenuId = 966;
  static constexpr UINT kShowPermanentlyCommand = 32594, kShowHiddenCommand = 32734, kHideCommand = 32735;
  static constexpr UINT kAddToDatabaseCommand = 34075, kAddCdToDatabaseCommand = 34091;
  static constexpr UINT kExcludeFolderCommand = 32635, kExcludeCurrentCommand = 32650;
  static constexpr UINT kNewFolderCommand = 35039, kPasteCommand = 57637, kCopyCommand = 57634, kCutCommand = 57635,
                        kDeleteCommand = 57632, kRenameCommand = 35022, kPropertiesCommand = 32889,
                        kRebuildPreviewsCommand = 32631;
  static constexpr UINT kNewFolderText = 1099;
  // The file list's states, then the explorer's own: the storage location,
  // "New", excluding the shown folder, the network commands and pasting a
  // picture as the location allows them.
  void GetCommandStates(int* states, int defaultState) override;
  // The hidden-files node offers its own popup; elsewhere the file menu.
  // Without the program's menu resources the explorer builds its menus
  // itself, with only the commands it can carry out.
  void BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int flags) override;
  // The selection is one camera RAW photo.
  bool IsRawSelection();
  // What the menu offers that the location or selection has no use for:
  // RAW settings for anything but a RAW photo, "Select all" in the drive
  // list.
  void RemoveUnsuitedEntries(CRV_Menu& menu);
  void ShowContextMenu(int x, int y, CWnd* owner, int flags) override;
  // The explorer's own commands act here; the rest go to the main window.
  void ExecuteMenuCommand(UINT commandId) override;
  // A right click beside the rows opens the sort menu.
  int OnContextMenu(POINT screen) override;
  // The sort popup with the marks of the list; the chosen entry sorts.
  void ShowSortMenu(int x, int y, CWnd* owner);
  // The sort popup as ShowSortMenu shows it, into `menu`.
  void BuildSortMenu(CRV_Menu& menu);
  // The column header's menu: every column kind with a header but the
  // name, each under its kind number; the owner only with per-user
  // profiles. The caller deletes it.
  CRV_Menu* GetHeaderMenu() override;
  // The records gathered under the hidden-files node lose their hidden
  // mark for good; the listing is read again.
  void ShowHiddenPermanently(CYVTessoItem* item);
  // Media-scan jobs for the selection (or, without `selectedOnly`, the
  // shown drive); FALSE when nothing was handed to the scan.
  BOOL ScanIntoDatabase(BOOL selectedOnly);
  // The selected folders leave the database (after the handler asks).
  void ExcludeFromDatabase();
  void ExcludeCurrentFolder();
  // Every file row selected (or deselected); folders never stay selected.
  void SelectAllFiles(BOOL select);
  // The selected records, with the shown folder and its name. `flags`:
  // bit 0 expands folders, bit 1 takes every row, bit 2 reads the records
  // again, bit 3 checks that they may be reached.
  BOOL GetSelection(CFileInfoArray& array, int flags);
  // Goes to a history or favourites entry; FALSE when it is refused.
  BOOL BrowseTo(void* browseInfo) override;
  // Asks for a name and makes the folder in the shown folder.
  void NewFolder();
  // Makes `name` in the shown folder and selects its row; FALSE when the
  // folder could not be made.
  BOOL CreateFolder(const char* name);
  // A folder node that has children is filled again when its folder holds
  // a sub folder it does not show (made meanwhile elsewhere): its children
  // go, it is opened again and expanded, or loses its expand button when
  // it stayed empty. Tree mode only; never inside a listing or itself.
  virtual void RefreshSubfolders(CRV_RVTLCViewItem* node);
  int OnItemExpanded(CRV_RVTLCViewItem* item) override;

  // ---- the work history (CExplorerListBoxNodes.cpp) ---------------------------------------
  // The "Progress" node, appended to `parent`.
  CYVTessoItem* AddWorkHistoryItem(CRV_RVTLCViewItem* parent);
  // The history's folders, newest first, below `parent`; folders that can
  // no longer be read are left out.
  void FillWorkHistory(CBrowseHistoryList* history, CRV_RVTLCViewItem* parent);
  // Fills the "Progress" node again once it has been opened.
  void RefreshWorkHistoryNode();

  // ---- the network (CExplorerListBoxNetwork.cpp) ------------------------------------------
  // The "Network paths" root: the user's stored shares, the mounted network
  // volumes not among them, and the networks of the neighbourhood, below
  // `parent` (tree mode) or at the top.
  void ListNetworkRoot(CRV_RVTLCViewItem* parent);
  // Lists a container of the neighbourhood: a server's shares as share rows,
  // any other container's children as network rows. List mode clears the
  // list first when asked and ignores `parent`; tree mode without a parent
  // lists below the container's own node. On success the list shows the
  // container (its path, an up target to its parent, a network browse
  // state); a container that cannot be enumerated changes no state.
  BOOL BrowseNetworkContainer(RvOSAL::Net::RvNetItem* container, CRV_RVTLCViewItem* parent, BOOL clear);
  // The network row of `node` at or below the children of `start` (null:
  // the top), depth first; null when there is none.
  CRV_RVTLCViewItem* FindNetworkItem(RvOSAL::Net::RvNetItem* node, CRV_RVTLCViewItem* start);
  // The commands on the selected share row: forget the stored share (the
  // row goes when the manager tells of it), or edit it in the connection
  // dialog. Any other selection gets the hint 64609 or nothing.
  BOOL RemoveNetworkPath();
  BOOL EditNetworkPath();
  // Lists again the container of the selected network row (or of the first
  // one); nothing without one.
  void UpdateNetwork();
  // The connection manager's news: a share stored or forgotten while the
  // network root is shown joins or leaves it.
  void OnShareAdded(CUNCConnectionMgr* manager, const CUNCServerConnection& connection) override;
  void OnShareRemoved(CUNCConnectionMgr* manager, const CUNCServerConnection& connection) override;
  // The parent-entry setting lists the location again; the tag-title
  // setting makes every row read its record again.
  void OnSettingChanged(CTessoDRBase& setting) override;
  // The "Explorer"/"ShowParentDirItem" setting every explorer list listens
  // to; whoever stores it tells the listeners.
  static CRegEnum<int>& ShowParentItemSetting();

  // ---- the desktop root (CExplorerListBoxDesktop.cpp) -----------------------------------
  // The desktop node at the top of the tree, holding the work history, the
  // home folder, My Computer with the drives and the desktop folder's own
  // sub folders; opened. Only once the main window exists.
  void AddDesktopRoot();
  // The folder places of a shell folder below `parent`, in its order.
  void AddShellChildren(IShellPlaceFolder* folder, CRV_RVTLCViewItem* parent);
  // A file-system place after `previous` (the row the parent already has
  // for its path, if any), or My Computer filled with the drives; null for
  // anything else.
  CYVTessoItem* AddShellItem(IShellPlaceFolder* folder, const CShellItemId& id, CRV_RVTLCViewItem* parent,
                             CRV_RVTLCViewItem* previous);

 protected:
  ~CExplorerListBox() override;
  // The main window's explorer fits the thumbnail edge to its new width.
  void OnControlSize() override;
  // The explorer counts the view type it starts with.
  bool CountsViewTypeUsage() const override { return true; }
  void OnDoubleClick(CRV_RVTLCViewItem* item, const POINT* data) override;
  void OnTimer(UINT_PTR id) override;

 private:
  static bool IsDriveListPath(const char* path);
  bool HasManualOrder(CRV_RVTLCViewItem* parent);
  void AddParentEntry(CRV_RVTLCViewItem* node, const WIN32_FIND_DATA& dotEntry);
  void SetUpTarget(CBrowseFileInfo* target);
  // Shows the playlist file of `path` in place; FALSE when it cannot be
  // read or loaded, the listing kept.
  BOOL OpenPlaylistFile(const CTessoPath& path);
  // Deletes the shown playlist without asking.
  void DropShownPlaylist();
  void EmptyForListing(CRV_RVTLCViewItem* node);
  void SortListing(int column, CRV_RVTLCViewItem* node);
  bool AskBeforeChange(const char* path);
  // Writes the manual order of the rows before they go.
  void KeepManualOrder();
  void DropDatabaseQuery();
  // Adds the sub folders of a folder node that has none yet.
  void FillTreeNode(CRV_RVTLCViewItem* node);
  BOOL EnterTreeNode(CRV_RVTLCViewItem* node);
  BOOL NavigateTree(const CString& path, int flags, CRV_RVTLCViewItem* item);
  void ForgetDatabaseItem(CRV_RVTLCViewItem* item);
  // Re-reads the shown query now and sets when the next re-read may run.
  void RunDatabaseRefresh();
  // The network part of a listing and of a browse, without any change of
  // location; FALSE when the container cannot be enumerated.
  BOOL AddNetworkChildren(RvOSAL::Net::RvNetItem* container, CRV_RVTLCViewItem* parent);
  // Enumerates the container on a worker while the list's window keeps
  // answering; after a moment the list's progress box names the place
  // being searched and offers Cancel. False when the enumeration failed,
  // was cancelled or an earlier one still runs.
  bool EnumerateNetworkContainer(RvOSAL::Net::RvNetItem* container);
  // Adds a share row for `connection` below `parent`, sorted.
  CYVTessoItem* AddShareRow(const CUNCServerConnection& connection, CRV_RVTLCViewItem* parent, bool named);
  // Where the share rows of the network root are, and whether it is shown.
  bool FindNetworkRootRows(CRV_RVTLCViewItem*& parent);
  // A log-on refused for a share: its stored pair once, then the connection
  // dialog once; TRUE when the share could then be searched.
  bool RetryShareLogon(const CTessoPath& path);
  // What a folder listing shows of a folder's entries.
  static bool IsListedSubFolder(const WIN32_FIND_DATA& entry, DWORD folderMask);
  static bool IsListedMediaFile(const WIN32_FIND_DATA& entry, int flags);
  // Hands the media files of a folder listing (and its sub-folders when
  // asked) to `take` in listing order until it answers false; run on the
  // worker for a large folder.
  static void ListEntries(const CTessoPath& path, int flags, bool subFolders,
                          const std::function<bool(const WIN32_FIND_DATA&)>& take);
  // A large folder's sub-folders and files are listed and read on a worker;
  // false when the listing is made here instead.
  bool ListsOnWorker(const CTessoPath& path, int flags, CRV_RVTLCViewItem* node, const char* filter);
  // Hands the folder's entries to a worker; false when none could start.
  bool ReadRecordsOnWorker(const CTessoPath& path, int flags);
  void OnRecordsArrived(std::vector<CFileInfo*>& records, bool done);
  void StopReadingRecords();
  // Replays the changes told while the rows arrived; true when the folder
  // is read again instead.
  bool TakeChangesToldWhileReading();
  void KeepForArrivingRows(const char* path, bool select, bool extend, bool notify) override;

  CBrowseFileInfo* m_browseState = nullptr;
  CBrowseFileInfo* m_upTarget = nullptr;
  IPlaylistBoxModel* m_shownPlaylist = nullptr;
  BOOL m_groupedBeforePlaylist = FALSE;
  BOOL m_treeMode = 0;
  CTessoPath m_currentPath;
  int m_lastFlags = kFolderListing;
  int m_onCDDrive = 0;
  CYVTessoItem* m_hiddenNode = nullptr;
  int m_rememberedColumn = kSortPath;
  bool m_refreshingSubfolders = false;
  std::unique_ptr<CNetworkEnumeration> m_networkEnumeration;
  std::unique_ptr<CFolderRecordsReader> m_recordsReader;
  // A reader stopped from inside its own hand-over, freed at the next stop.
  std::unique_ptr<CFolderRecordsReader> m_retiredReader;
  bool m_arrivingManualOrder = false;
  bool m_parentEntryAwaited = false;
  // A listing entered without rows yet: its first row gets the caret.
  bool m_firstRowAwaited = false;
  const CRV_RVTLCViewItem* m_caretGivenTo = nullptr;  // compared only, never used
  std::unique_ptr<WIN32_FIND_DATA> m_listedDotEntry;
  // A row asked to be selected before the worker had read it.
  struct AwaitedSelection {
    CString path;
    bool select, extend, notify;
  };
  std::unique_ptr<AwaitedSelection> m_awaitedSelection;
  // Changes of the shown folder told while its rows were still arriving.
  struct ToldChange {
    std::string oldPath, newPath;
    int flags;
  };
  static constexpr size_t kChangesKeptWhileReading = 4096;
  std::vector<ToldChange> m_changesWhileReading;
  bool m_refreshAfterReading = false;

  // Drag and drop.
  CString DropTargetFolder(CRV_RVTLCViewItem* item);
  void ReorderByHand(CRV_RVTLCDropContainer* container, CRV_RVTLCViewItem* item, POINT point);
  bool LiesLeftOfMiddle(CRV_RVTLCViewItem* item, POINT point);
  int m_dropMode = 0;
  BOOL m_cutMarker = 0;
  rvdba::IRVDBRead* m_databaseQuery = nullptr;
  std::map<LONG, CYVTessoItem*> m_databaseIndex;
  SYSTEMTIME m_lastFillTime{};
  UINT_PTR m_refreshTimer = 0;
  DWORD m_nextRefreshTick = 0;
};

#pragma once
// The list of the user's albums and playlist files (list 2963) on the
// albums page: every visible album file of the catalogue, read from the
// media database and read again when the database reports a change. It
// follows the album being assembled and the explorer's current file by
// selecting their rows, takes files dragged from the browser lists or from
// other programs (onto an album they are appended to it, elsewhere they go
// to the album being assembled) and offers the album commands.
//
// Everything runs on the GUI thread; the rows count their entries on the
// item threads.

#include "browser/database/CDBBaseListbox.h"
#include "browser/explorer/IExplorerListboxListener.h"
#include "foundation/usage/CCRMInt.h"
#include "playback/playlist/ISetupPlaylistListener.h"

class CFileInfoArray;
namespace rvdba {
class IRVDBRead;
}

class CPlayListsListbox : public CDBBaseListbox, public ISetupPlaylistListener, public IExplorerListboxListener {
 public:
  static constexpr int kListId = 2963;
  static constexpr UINT kUsageCategory = 23;
  static constexpr int kNoDropIcon = 662;
  static constexpr UINT kNewCommand = 35235, kOpenCommand = 32586, kSaveAsCommand = 34234, kDeleteCommand = 57632,
                        kRenameCommand = 35022, kPropertiesCommand = 35236, kSelectAllCommand = 57642,
                        kSaveEverythingCommand = 32685;
  // The menu resources of the context menu and of the sort menu.
  static constexpr UINT kContextMenuId = 979, kSortMenuId = 1121;
  // How a selected album is deleted.
  enum class DeleteKind { kDatabaseOnly, kDirect, kShell };

  CPlayListsListbox();

  // Album and playlist files, by their extension (any case).
  static bool IsPlaylistPath(const char* path);
  // The answer of a drag from list `sourceId` over this list: the dragged
  // row's type icon for the lists whose rows are files, else 662.
  static bool TakesDropsFrom(UINT sourceId);
  static int DropAnswer(UINT sourceId);
  static DeleteKind DeleteKindOf(bool reachable, bool shift);

  // Adds the album file's row, or refreshes it (the albums page's path
  // notice and the new album); nothing for another kind of file.
  void AddOrUpdatePath(const char* path);
  void SelectNewAlbum(const char* path) { AddOrUpdatePath(path); }
  // Selects the row of `path`; nothing when no row has it.
  void SelectAlbumByPath(const char* path);
  // The records go to the album under the row at `point` (screen
  // coordinates), else to the album being assembled; the counters tell
  // which.
  void DropRecordsAt(const CFileInfoArray& records, POINT point);
  UINT GetDropInExistingCount() const { return m_dropInExisting.GetCount(); }
  UINT GetDropInNewCount() const { return m_dropInNew.GetCount(); }

  // ---- overrides ---------------------------------------------------------------------
  void Refill() override;
  int AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) override;
  int SelectPath(const char* oldPath, const char* newPath, int flags) override;
  void DeleteSelectedItems() override;
  LRESULT OnDeleteKeyPressed(const tagsTLCNSelection* record) override;
  int OnDragOver(CRV_RVTLCDropContainer* container) override;
  void OnDropped(CRV_RVTLCDropContainer* container) override;
  HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) override;
  HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) override;
  void OnDropData(IDropData* data, POINT lastPoint) override;
  void ShowContextMenu(int x, int y, CWnd* owner, int flags) override;
  void BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int flags) override;
  void ExecuteMenuCommand(UINT commandId) override;
  void OnDestroy() override;
  // The sort menu at the screen point (x, y); the chosen command goes to
  // `owner` (the list's parent without one).
  void ShowSortMenu(int x, int y, CWnd* owner);
  // The sort menu's items with their shortcut texts; false when the menu
  // resource cannot be loaded.
  bool BuildSortMenu(CRV_Menu& menu);

  void OnPlaylistChanged(CSetupPlaylist* playlist) override;
  void OnDirectoryChanged(CExplorerListBox* list, CBrowseFileInfo* previous) override;

 protected:
  ~CPlayListsListbox() override;
  // Whether the Shift key is held; a test holds it itself.
  virtual bool IsShiftHeld();
  // Whether the album file can be reached now.
  virtual bool IsReachable(CFileInfo* record);

 private:
  // A menu resource as the main window's menus look, with the shortcut
  // texts; false without one.
  bool LoadMenuResource(CRV_Menu& menu, UINT resourceId);
  void AddOrUpdateRecord(CFileInfo* record);
  void Listen();
  void StopListening();

  rvdba::IRVDBRead* m_read = nullptr;
  CSetupPlaylist* m_album = nullptr;
  CExplorerListBox* m_explorer = nullptr;
  bool m_acceptedDrag = false;
  CCRMInt m_dropInExisting{kUsageCategory, "DropInExisting"};
  CCRMInt m_dropInNew{kUsageCategory, "DropInNew"};
};

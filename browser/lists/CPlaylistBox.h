#pragma once
// The list box a playlist is shown in. While no playlist is linked it is
// the grouped file list it derives from, with the browser's group-header
// look; that is why the explorer derives from it. With a playlist model
// linked, its rows are the model's entries in the model's order: files are
// dropped, pasted and added into the model, rows dragged within the list
// move their entries, Delete removes entries (never files), and sorting is
// refused, as the order is the user's.
//
// The model implements IPlaylistBoxModel and creates and removes the rows
// through CreatePlaylistItem and RemoveItemAt. Everything runs on the GUI
// thread.

#include "browser/lists/CGroupedSortBase.h"

class CFileInfo;
class CFileInfoArray;
class CYVPlaylistItem;
class IPlaylistBoxModel;

class CPlaylistBox : public CGroupedSortBase {
 public:
  // Lists whose rows may be dropped into a playlist; the database lists
  // among them check that each file is there first.
  static constexpr UINT kExplorerList = 2950, kAlbumList = 2951, kDatabaseList = 2954, kOtherDropList = 2963,
                        kDatabaseTreeList = 2966, kFacesList = 2967, kCameraList = 6443, kCategoryList = 2956;
  static constexpr int kNoDropIcon = 662;
  static constexpr UINT kMenuButtonCommand = 4000, kAddMusicCommand = 34241, kManualOrderCommand = 35237,
                        kNewCommand = 32645, kUnlinkVideoCommand = 34023;
  static constexpr UINT kAlbumMenuId = 5893, kButtonMenuId = 700;
  static constexpr UINT kNotAvailableText = 17064, kCopyIntoAlbumQuestion = 12054, kAddsEntriesText = 17038,
                        kAlbumMenuTitle = 12180;
  static constexpr UINT kProgressOneItem = 3101, kProgressSeveralItems = 32573;
  // Deletes from an album count among the playlist usage.
  static constexpr UINT kUsageCategory = 23;
  static constexpr const char* kDeleteCounter = "AlbumDeleteEntries";
  // Insertion flags handed to the model: ask about duplicates, bulk,
  // progress, and the copy into the album's folder.
  static constexpr int kPictureFlags = 0x058, kSoundCopyFlags = 0x458, kPasteFlags = 0x002;
  // A record that is not on a local volume.
  static constexpr DWORD kNotLocalPlayFlag = 0x2000;

  CPlaylistBox();

  // ---- the linked model ---------------------------------------------------------
  // Links `playlist` (not owned) and lets it build the rows; null unlinks.
  void SetPlaylist(IPlaylistBoxModel* playlist);
  IPlaylistBoxModel* GetPlaylist() const { return m_playlist; }
  // The linked playlist's own title; none while no playlist is linked.
  virtual const char* GetPlaylistTitle();
  // A row for `record` at `position` among the rows, or appended; null when
  // it cannot go in.
  virtual CYVPlaylistItem* CreatePlaylistItem(int position, CFileInfo* record);
  virtual CYVPlaylistItem* CreatePlaylistItem(CFileInfo* record);
  // The model's slot follows the row the user chose.
  void SetPositionOfSlot(int position, int slot);
  // Removes the row at `index`; with `selectNext` the row after it (or,
  // at the end, the one before) becomes current.
  void RemoveItemAt(int index, BOOL selectNext);
  CRV_RVTLCViewItem* PlaylistItemAt(int index);
  // -1 for a row that is not one of the top-level rows.
  int IndexOfItem(CRV_RVTLCViewItem* item);
  void SetCurrentIndex(int index);
  int GetCurrentIndex();

  // ---- insertion ------------------------------------------------------------------
  // 3 for an empty array, else the model's answer.
  int InsertFiles(const CFileInfoArray& files, int position);
  // Removes the selected rows' entries from the model.
  virtual void DeleteSelection();
  // The "Add music..." command: a file chosen in an open dialog goes to
  // the end.
  void AddMusic();
  // The menu button of the hosting element: menu 700 under `button`.
  void ShowButtonMenu(CWnd* button);
  // A large drop advances its progress every count / 20 items.
  static int ProgressInterval(int count) { return count >= 20 ? count / 20 : 1; }
  // How often the last drop advanced its progress.
  int GetProgressSteps() const { return m_progressSteps; }

  // ---- drag and drop --------------------------------------------------------------
  int OnDragOver(CRV_RVTLCDropContainer* container) override;
  virtual int OnDrop(CRV_RVTLCDropContainer* container);
  HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) override;
  HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) override;
  void OnDropData(IDropData* data, POINT lastPoint) override;

  // ---- overrides of the file list ------------------------------------------------
  // A playlist list given its view shows view style 3 with the name and
  // path columns sharing the width beside the count column.
  int AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) override;
  void SetSortColumn(int column, bool descending) override;
  void SortItems(CRV_RVTLCViewItem* parent) override;
  void OnHeaderClick(int column) override;
  void OnControlSize() override;
  BOOL Paste() override;
  void UpdateSortMenu(CRV_Menu* menu) override;
  void GetCommandStates(int* states, int defaultState) override;
  // The context menu of a linked list: the album menu at the top.
  void BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int defaultState) override;
  void ExecuteMenuCommand(UINT commandId) override;
  LRESULT OnDeleteKeyPressed(const tagsTLCNSelection* record) override;
  void OnDestroy() override;

 protected:
  ~CPlaylistBox() override;

 private:
  // Collects a drop's records with a cancellable progress window; false
  // when cancelled.
  template <typename Each>
  bool CollectWithProgress(int count, Each each);
  int ClientWidth();
  // Widths of the first three columns; the rest keep theirs.
  void SetColumnWidths(int first, int second, int third);
  void LayoutPlaylistColumns();

  IPlaylistBoxModel* m_playlist = nullptr;
  int m_progressSteps = 0;
};

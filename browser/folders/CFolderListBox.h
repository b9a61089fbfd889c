#pragma once
// The folder thumbnail list: one row per folder of the media database that
// holds media files, with its counts. Rows are merged in place on every
// fill (mark and sweep), so thumbnails survive a refill; fills follow the
// database's change events, throttled so that the next fill waits ten
// times as long as the last one took.
//
// It is a grouped list with rules of its own: folders group by letter,
// date, drive or size, never into a folder group. Its commands arrive as
// WM_COMMAND (the "Database" menu) and through its context menu.

#include <map>
#include <string>
#include <vector>

#include "browser/columnedit/IFolderDateList.h"
#include "browser/grouping/CGroupHeaderImage.h"
#include "browser/lists/CGroupedSortBase.h"

class CFileInfo;
class CYVFolderViewItem;

namespace rvdba {
class IRVDBRead;
}

class CFolderListBox : public CGroupedSortBase, public IFolderDateList {
 public:
  static constexpr UINT kControlId = 2959;
  static constexpr UINT_PTR kRefillTimer = 20;
  static constexpr int kNoDropCursor = 662;
  static constexpr UINT kContextMenuId = 970;
  static constexpr UINT kDateEditorTemplate = 24141;
  // Commands of the "Database" menu that the list answers.
  static constexpr UINT kSortNameCommand = 34277, kSortCreatedCommand = 35249, kSortModifiedCommand = 34279,
                        kSortSizeCommand = 34280, kSortPathCommand = 35056, kHideFolderCommand = 32735,
                        kShowFolderCommand = 32594, kShowHiddenCommand = 32734, kHideMusicCommand = 32724,
                        kChangeDateCommand = 32629;
  static constexpr UINT kPicturesTextId = 64261, kOtherTextId = 62864, kSelectFolderTextId = 62815;

  CFolderListBox();

  // ---- operations the folder list adds (slot order) ------------------------------------
  // Refills the rows from the database; only remembers the request while
  // the list is hidden.
  virtual void Fill();
  virtual void ToggleGrouping();

  // The list's row of the item's folder: an existing row takes the item's
  // counts, else the item becomes a row. Null when it cannot be inserted.
  CYVFolderViewItem* AddOrUpdateFolderItem(CYVFolderViewItem* item);
  CYVFolderViewItem* FindFolderItem(CYVFolderViewItem* like);
  // The commands of the list's menus; FALSE for a command it does not know.
  BOOL OnFolderCommand(UINT commandId);
  // Opens the date editor over the first selected folder; the editor
  // closes and deletes itself. FALSE without a selected folder.
  BOOL EditFolderDate();

  // ---- overrides -----------------------------------------------------------------------
  ULONG AddRef() override { return CGroupedSortBase::AddRef(); }
  ULONG Release() override { return CGroupedSortBase::Release(); }
  // The date editor changed the folder's date: it moves into the group of
  // its new date.
  void RegroupItem(IFolderDateItem* item) override;

  void GetGroupOfItem(CGroupKey& key, CYVTessoItem* item, int column) override;
  void DeleteItem(CRV_RVTLCViewItem* item) override;
  void DeleteAllItems() override;
  int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override;
  LRESULT OnDatabaseEvent(WPARAM wParam, LPARAM lParam) override;
  int RestartAsyncWork() override;
  void OnTimer(UINT_PTR id) override;
  int OnNavigationKey(UINT virtualKey, int a, int b, bool skip) override;
  void DrawItemText(CDC* dc, const RECT& rect, UINT state, CRV_RVTLCViewItem* item) override;
  void BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int flags) override;
  void ShowContextMenu(int x, int y, CWnd* owner, int flags) override;

  // ---- commands and drops ---------------------------------------------------------------
  static constexpr UINT kNewFolderCommand = 34292, kDeleteFolderCommand = 34290, kRenameFolderCommand = 34291;
  static constexpr UINT kSortMenuId = 5896;
  static constexpr UINT kRenamePromptId = 62399, kMoveQuestionId = 62816, kCopyQuestionId = 62817,
                        kElementsTextId = 62818, kNotOneNameTextId = 62168;

  // Asks for a new folder below the selected one (or the documents
  // folder), registers it in the database and selects its row.
  BOOL CreateNewFolder();
  // Gives the selected folder a new name in its parent, with its side
  // files. A name that is not one name in that parent is refused.
  BOOL RenameSelectedFolder();
  // Deletes the selected folder: into the trash, or for good.
  void DeleteSelectedFiles(BOOL permanently) override;
  // Copies the clipboard's files into the selected folder; 1 when the
  // clipboard held files.
  BOOL Paste() override;
  // The popup of sort commands with the current one checked.
  void BuildSortMenu(CRV_Menu& menu);

  // Rows of the program's lists dragged over a folder: the cursor of the
  // first dragged file, else the refusing cursor.
  int OnDragOver(CRV_RVTLCDropContainer* container) override;
  // The same drag released on a folder: after the user agrees, the files
  // are copied (Ctrl or Shift) or moved into it.
  int OnDrop(CRV_RVTLCDropContainer* container);
  HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) override;
  HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) override;
  void OnDropData(IDropData* data, POINT lastPoint) override;

  // `name` made valid as the name of one folder; empty when it would leave
  // its parent or name no folder (a separator, "." or "..").
  static CString ValidFolderName(const char* name);

  BOOL IsRefillPending() const { return m_refillPending; }
  BOOL IsRefillTimerRunning() const { return m_refillTimer != 0; }
  DWORD GetNextRefill() const { return m_nextRefill; }
  size_t GetFolderCount() const { return m_folderMap.size(); }
  // Where the last drawn count bar went (empty when none was drawn).
  const RECT& GetLastCountBar() const { return m_lastCountBar; }

  // The width of the count bar of a row with `count` pictures and videos
  // in a row `space` pixels wide behind the thumbnail: 3 pixels at least,
  // growing with the logarithm of the count.
  static int CountBarWidth(int count, int space);
  // The delay of timer 20 after a database event: until `nextRefill`,
  // but 10 ms at least and 20 s at most.
  static UINT RefillDelay(DWORD nextRefill, DWORD now);

 protected:
  ~CFolderListBox() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // A folder is the same folder only on the same drive and path.
  struct FolderKey {
    int location = 0;
    std::string drive;  // the share of a network folder, else the volume
    std::string path;   // behind the drive, upper case
    bool operator<(const FolderKey& other) const;
  };
  static FolderKey KeyOf(CYVFolderViewItem* item);
  // Takes the folder out of the map (releasing the map's reference) when
  // the map holds this very row for it.
  void ForgetFolder(CYVFolderViewItem* folder);
  bool CreateFolderView();
  void StartRefillTimer(UINT delay);
  // Sorts by `column`: the other direction when already sorted by it,
  // else `descendingFirst`.
  void SortByCommand(int column, bool descendingFirst);
  void SetSelectedHidden(BOOL hidden);
  void NotifySelection();
  CYVFolderViewItem* FirstSelectedFolder();
  // The second line of a row: the value of the sort column.
  CString SecondLine(CYVFolderViewItem* item);
  // A folder row's parts within the row rectangle R, from the left edge L.
  void DrawRowTexts(CDC* dc, const RECT& R, int L, CYVFolderViewItem* folder);
  void DrawThumbnailCell(CDC* dc, const RECT& R, int L, CYVFolderViewItem* folder);

  std::map<FolderKey, CYVFolderViewItem*> m_folderMap;
  rvdba::IRVDBRead* m_folderView = nullptr;
  BOOL m_refillPending = 0;
  UINT_PTR m_refillTimer = 0;
  DWORD m_nextRefill = 0;
  CGroupHeaderImage m_fillBarImage;
  RECT m_lastCountBar{};

  // ---- browse states and paths
 public:
  // The first selected folder as a browse state with one reference for the
  // caller: a folder on disk as itself, a folder the disk no longer shows
  // as a database filter on its files. Null without a selected folder.
  void* GetFilter() override;
  // Selects the row of a state this list made (or of a folder another
  // list shows); FALSE when no row stands for it.
  BOOL BrowseTo(void* browseInfo) override;
  // Follows a folder renamed, moved, copied or deleted on disk, and a
  // changed thumbnail cache of a folder.
  int SelectPath(const char* oldPath, const char* newPath, int flags) override;
  // A drive came or went: rows of its volume take its letter again, or
  // rows on that letter become unavailable.
  void OnDriveChanged(const char* rootPath, int flag) override;
  // Adds (or updates) the rows of one folder as the database has it; the
  // row of the last database row added, or null.
  CYVFolderViewItem* AddFolderFromDatabase(const char* path, BOOL pinned);

 private:
  // Where a path lies: its location kind, its volume (the share for a
  // network path) and the path behind its drive without a trailing
  // backslash.
  struct Place {
    int location = 0;
    DWORD serial = 0;
    std::string share;
    std::string behind;
  };
  static Place PlaceOf(const char* path);
  // The row on the place's volume whose folder is the place's folder, or
  // (with `below`) lies within it.
  static bool RowIsAt(CYVFolderViewItem* row, const Place& place, bool below);
  CYVFolderViewItem* FindFolderRow(CFileInfo* record);
  // Takes the row out, moves it from `oldPath` to `newPath` and inserts it
  // again; FALSE when it left the list instead.
  bool MoveRow(CYVFolderViewItem* row, const char* oldPath, const char* newPath);
  void DeleteRowsMovingSelection(const std::vector<CYVFolderViewItem*>& rows);
};

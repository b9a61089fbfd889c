#pragma once
// The list box behind the navigation trees of the media database (by
// artist, album, year, genre and the combined trees). Its definitions fill
// plain folder nodes from their grouped queries; the list mirrors those
// nodes as folder rows, turns the selected folders into a database filter
// for the file list and writes a folder's values into the tags of files
// dropped on it. The concrete trees below only pick their definitions.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "browser/database/CDBBaseListbox.h"
#include "mediadb/navigation/CDBTreeNode.h"
#include "ui/lists/CTessoDropContainer.h"

class CDatabaseFilter;
class CFileInfoArray;
class CDBTreeDefinition;
class CRV_Menu;
namespace rvdba {
class IRVDBWrite;
}  // namespace rvdba

// The items of a drag out of a navigation tree: one file row for each file
// the selected folders stand for, read from the database when the drag
// starts.
class CDropCont_DBTree : public CTessoDropContainer {
 public:
  CDropCont_DBTree(CRV_RVTLCBaseListbox* source, const tagsTLCNSelection* record, CDatabaseFilter* filter);
};

class CDBTreeListbox : public CDBBaseListbox {
 public:
  // The database page's own list; its filters restore the selection.
  static constexpr UINT kDatabasePageListId = 2954;
  static constexpr UINT kCollapsedMessage = 1276;
  static constexpr UINT kHideQuestion = 64019;
  static constexpr UINT kBlockQuestion = 64456, kAuthorizeQuestion = 64457;
  // While the main window is still starting, a refresh waits on this timer.
  static constexpr UINT_PTR kStartTimer = 667;
  static constexpr UINT kStartRetry = 50;
  // The tree's context menu, a sub-menu of the main menu, and its commands.
  static constexpr UINT kContextMenuId = 5880;
  static constexpr UINT kPropertiesCommand = 34072;
  // The buffer a play-list entry gives an ancestor path, terminator included.
  static constexpr int kEntryPathSize = 128;
  static constexpr UINT kRenameCommand = 35022, kCleanArtistsCommand = 32667, kHideCommand = 32735,
                        kShowCommand = 32594, kBlockCommand = 32669, kAuthorizeCommand = 32670,
                        kExpandAllCommand = 34295, kCollapseAllCommand = 35001, kHideWebCommand = 32593;

  CDBTreeListbox();

  // ---- operations the trees add (slot order) ----------------------------------------------
  // Rebuilds at once while visible (1 when every fill succeeded); a hidden
  // list notes the request and answers 1.
  virtual int RequestTreeRefresh();
  virtual int GetTreeKind() = 0;
  virtual void InsertFixedFolders() {}
  // A folder row under `parent` (null: the top level) in front of
  // `sibling`, or last without one; the tree holds one reference. Null
  // when the insert fails.
  virtual CYVDatabaseFolderItem* AddFolderItem(const char* caption, CRV_RVTLCViewItem* parent,
                                               CRV_RVTLCViewItem* sibling);

  // ---- non-virtual ---------------------------------------------------------------------------
  // Adds a definition (not owned) that fills the rows below `folder`; null
  // fills the top level. A definition below a folder is filled only while
  // that folder is expanded.
  void AddDefinition(CDBTreeDefinition* definition, CYVDatabaseFolderItem* folder);
  // Rebuilds the rows; 1 when every fill succeeded. While the main window
  // is still starting it waits for it (answering 1) and rebuilds then.
  BOOL Refresh();
  // The definition a row belongs to; a tree with one definition answers it
  // for every row.
  CDBTreeDefinition* FindDefinition(CRV_RVTLCViewItem* item);
  // The filter of the selection (one reference for the caller), its name
  // the captions ("A / B", "Artist >> (X / Y)"); null without a selection.
  CDatabaseFilter* GetSelectionFilter();
  // Writes the values of `target` and its ancestors into the record's tags
  // and hands it to the writer; records the target's tree does not take
  // and folders are left alone.
  void ApplyFolderValues(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer);

  // Hides (asking first with the selection's name) or shows again every
  // file of the selected folders.
  void SetHiddenForFilter(BOOL hide);
  // Blocks every file of the selected folders for other users (they become
  // the current user's own) or authorizes them for all, asking first.
  void SetPrivateForFilter(BOOL block);
  // Keeps web radio and podcast downloads out of the trees (or lets them
  // in) and refreshes when that changes the setting.
  void SetHideWebDownloads(BOOL on);
  // Opens the in-place editor of a folder's value (artist, album, year or
  // genre), which writes a new value into every file of the folder. Only
  // while the list is shown, and not twice in a row for one folder.
  void BeginRename(CRV_RVTLCViewItem* item);
  // The tree's menu: the main menu's sub-menu when the host has it, else the
  // same entries; hide or show as the selected folder needs, the check mark
  // of the web downloads switch and the file list's command states.
  void FillContextMenu(CRV_Menu* menu, int defaultState);
  // The main window's show-hidden mode: while on, values found only among
  // hidden files have folders too, marked hidden. Takes effect at the next
  // refresh.
  void SetShowHidden(BOOL on) { m_showHidden = on; }
  BOOL GetShowHidden() const { return m_showHidden; }
  // Opens or closes a selected folder; other rows do what file rows do.
  void ToggleExpandSelected();

  // Restores a selection that a filter of the database page's list with this
  // tree's name describes: the top-level folder of that caption, opened, and
  // its first child; else the first top-level row. Always 1.
  int SelectFromFilter(CDatabaseFilter* filter);

  // ---- the files below the folders -----------------------------------------------------------
  // "|A|B" for a row in B below the top-level A; cut to `size` − 1 and
  // always terminated. Always 0.
  int GetAncestorPath(CRV_RVTLCViewItem* item, char* buffer, int size);
  // The selected file rows in selection order (folders do not count); with
  // an array each record is added once. A failed access check empties the
  // array and gives 0.
  int CollectSelectedFiles(CFileInfoArray* array, BOOL checkAccess);
  // The visible file rows in display order; duplicates stay.
  int CollectVisibleFiles(CFileInfoArray* array, BOOL checkAccess);
  BOOL CollectFiles(CFileInfoArray* array, BOOL all, BOOL checkAccess);
  CRV_RVTLCViewItem* GetFirstSelectedFile();
  // What a play list made from the list holds: the file rows from `first`
  // on through its following siblings that `takes` accepts, at most `most`.
  std::vector<CRV_RVTLCViewItem*> PlaylistRows(CRV_RVTLCViewItem* first, size_t most,
                                               const std::function<bool(CFileInfo*)>& takes);
  // What a picture sequence shown from the list holds: the pictures among
  // the siblings of `chosen` when it is a picture, else of the first
  // visible picture, at most `most` of them, with `current` the index of
  // that picture. A picture further down its folder than `most` starts
  // the sequence, so that the one opened is always shown. No rows without
  // a picture to show.
  struct PictureSequence {
    std::vector<CRV_RVTLCViewItem*> rows;
    size_t current = 0;
  };
  static constexpr size_t kPictureSequenceLimit = 1000;
  PictureSequence PictureSequenceRows(CRV_RVTLCViewItem* chosen, size_t most = kPictureSequenceLimit);
  // The folder that the ancestor path `path` ("|A|B") names, opened down
  // to it and selected alone, for a play-list entry that starts playing.
  // Without a path, the place of the first selected row (else the first
  // row) is used. Null, with the selection left alone, when a part of the
  // path names no folder.
  CRV_RVTLCViewItem* LocateEntry(CFileInfo* record, const char* path);

  // ---- overrides -------------------------------------------------------------------------------
  // The header's menu of the columns a user may add.
  CRV_Menu* GetHeaderMenu() override { return CreateColumnMenu(); }
  void Refill() override { Refresh(); }
  void AssignDroppedFile(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer) override {
    ApplyFolderValues(record, target, writer);
  }
  void* GetFilter() override { return GetSelectionFilter(); }
  int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override;
  int OnItemExpanded(CRV_RVTLCViewItem* item) override;
  void OnItemCollapsed(CRV_RVTLCViewItem* item) override;
  int AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) override;
  // The Delete key hides the selection's files, asking first.
  LRESULT OnDeleteKeyPressed(const tagsTLCNSelection* record) override;
  // Files dragged in from another program: their media kinds are noted on
  // entering; a folder whose tree takes one of them accepts the drop.
  HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) override;
  HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) override;
  // A drag out of the tree carries every file of the selected folders.
  CRV_RVTLCDropContainer* CreateDropContainer(const tagsTLCNSelection* record) override;
  // Files on the clipboard take the values of the selected folder, as if
  // dropped on it. 0 when there was nothing to paste or no folder.
  BOOL Paste() override;
  void OnTimer(UINT_PTR id) override;
  // After rows of this list were dropped on a folder, that folder is
  // selected and shown.
  void OnDropped(CRV_RVTLCDropContainer* container) override;
  void ShowContextMenu(int x, int y, CWnd* owner, int defaultState) override;
  void BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int defaultState) override;
  void ExecuteMenuCommand(UINT commandId) override;
  // A database view gathers files from many folders at once: its file
  // information writes ask as its drops do, from 21 files (an answer may be
  // remembered up to 200) and always from 201.
  bool ConfirmFileInfoWrite(int count) override { return ConfirmDrop(count); }
  // Alt+Enter asks the window for the properties (34072) of the selection.
  void OnKeyNotify(const tagsTLCNKey* record) override;

 protected:
  ~CDBTreeListbox() override;
  // The filter of a fixed folder that has no definition of its own (a
  // group of the combined tree); null for others.
  virtual CDatabaseFilter* GroupFolderFilter(CRV_RVTLCViewItem* /*item*/) { return nullptr; }

 private:
  struct Source {
    CDBTreeDefinition* definition;
    CYVDatabaseFolderItem* folder;
    CDBTreeNode root;
  };
  struct Mirror {
    Source* source;
    const CDBTreeNode* node;
  };

  BOOL FillSource(Source& source);
  // The file rows of a folder of the last level, read from the database in
  // name order; at most as many as any list read from the catalogue.
  void FillFileRows(CRV_RVTLCViewItem* folder);
  // Rows follow the nodes below `node`: missing ones are made in caption
  // order, vanished ones removed, the others keep their place.
  void MirrorChildren(Source& source, const CDBTreeNode& node, CRV_RVTLCViewItem* parentItem);
  void ForgetRows(CRV_RVTLCViewItem* parentItem);
  Source* SourceOfFolder(CRV_RVTLCViewItem* item);
  // The filter and caption of `item`'s part of the selection; null when
  // nothing below it is selected.
  CDatabaseFilter* SelectionFilterBelow(CRV_RVTLCViewItem* item, CString& caption);
  CDatabaseFilter* FolderFilter(CRV_RVTLCViewItem* item);
  // Writes `mark` into every file the selection's filter finds, one write
  // per file; false when the database failed.
  bool WriteEachFile(CDatabaseFilter* filter, void (*mark)(rvdba::IRVDBWrite&, BOOL), BOOL on);
  // Adds a file row's record; false when the access check failed.
  static bool CollectRow(CRV_RVTLCViewItem* item, CFileInfoArray* array, BOOL checkAccess, int& count);

  std::vector<std::unique_ptr<Source>> m_sources;
  std::map<CRV_RVTLCViewItem*, Mirror> m_mirrors;
  // The folders of the last level whose file rows were read from the
  // database (and are read again at each refresh while open).
  std::set<CRV_RVTLCViewItem*> m_fileFolders;
  CRV_RVTLCViewItem* m_lastEdited = nullptr;  // compared only, never used
  UINT_PTR m_startTimer = 0;
  BOOL m_showHidden = FALSE;
  uint32_t m_draggedMedia = 0;  // media mask of the files dragged in
};

#pragma once
// The keyword categories of the media database as a tree, with the rating
// branch ("My rating" and its five star classes) above them. Its selection
// filters the file browser; files dropped, pasted or stamped onto an entry
// join that category or get that rating; entries are moved by dragging
// them inside the box. It refills itself when categories or assignments
// change; categories that no visible picture uses wait in the group
// "Further categories...".

#include <map>
#include <vector>

#include "browser/categories/CCategoryListboxBase.h"
#include "browser/lists/IFilesListServices.h"

class CCategoryList;
class CDatabaseFilter;
class CYVCategoryItem;
class CYVRatingItem;
class CYVTessoItem;
namespace rvdba {
class IRVDBCategory;
class IRVDBCategoryList;
}  // namespace rvdba

class CCategoryListbox : public CCategoryListboxBase, public IAssignToolList {
 public:
  static constexpr UINT kControlId = 2956;
  static constexpr UINT kContextMenu = 960;
  static constexpr UINT kNewCommand = 34256, kDeleteCommand = 34257, kEditCommand = 34258, kAssignToolCommand = 35054,
                        kRemoveToolCommand = 35053, kSumSelectionCommand = 32620;
  static constexpr UINT kCursorRefused = 662, kCursorAssign = 1015, kCursorRemove = 1016, kCursorMove = 1017;
  static constexpr UINT kAndSelectionNote = 62946, kNoSelection = 62213, kNotToOverview = 64488, kNotToGroup = 64489,
                        kNotARatingEntry = 64490;
  enum ToolMode { kNoTool = 0, kAssignTool = 1, kRemoveTool = 2 };

  CCategoryListbox();

  // Setting "ConnectMultiSelAnd" (section "GUI", on unless stored off):
  // several selected categories show the files in all of them.
  static bool GetConnectAnd();
  static void SetConnectAnd(bool on);
  // The box whose assign or remove tool is on (the file lists' tool list),
  // or null.
  static CCategoryListbox* GetActiveToolList();

  // Selects the entries of the categories now, or after the next fill when
  // the box cannot show them yet. Null forgets a waiting selection.
  void SelectCategories(CCategoryList* categories);
  // Stores the flag and refills; the rating branch is made by the first
  // fill only, so owners without it clear the flag before.
  void SetShowRatings(bool show);
  // The browser filter of the selection (one reference for the caller);
  // null while the assign tool is on or nothing usable is selected.
  CDatabaseFilter* BuildSelectionFilter();
  // Creates the predefined categories unless that was done before; needs
  // the skin's category symbols.
  void ApplyPredefinedCategories();

  // ---- tools ----------------------------------------------------------------------------------
  int GetToolMode() const { return m_toolMode; }
  void ToggleAssignTool();
  void ToggleRemoveTool();
  void EndTool();
  // The cursor of the tool over a file row.
  void SetToolCursor();
  // A file row clicked while the tool is on gets (assign) or loses (remove)
  // every selected entry.
  void ApplyToolToItem(CYVTessoItem* file);
  // The same for a record; the file lists call it for their clicked rows.
  void ApplyTool(CFileInfo* record) override;
  HCURSOR GetToolCursor() override;

  // Every checked entry receives every file on the clipboard, provided an
  // entry with a caption is selected; whether a checked entry was found.
  BOOL Paste() override;

  // ---- entries dragged onto another list ---------------------------------------------------------
  // The cursor over `target`: 1015 when its selected rows (or rows below
  // them) hold files, else 662. The rows that would receive are highlighted.
  UINT GetForeignDropCursor(CRV_RVTLCDropContainer* container, CTessoBaseListbox* target);
  // Every file of the target's selected rows (or of the rows below them)
  // gets every dragged entry.
  void DropOnForeignList(CRV_RVTLCDropContainer* container, CTessoBaseListbox* target);

  // ---- editing ----------------------------------------------------------------------------------
  void NewCategory();
  void EditSelected();
  void DeleteCaretItem();
  void DeleteCategoryItem(CRV_RVTLCViewItem* item) override;
  void ShowContextMenu(int x, int y, CWnd* owner, int flags) override;
  void PrepareMenu(CRV_Menu* menu, int* states) override;
  void UpdateMenu(CRV_Menu* menu) override;
  void ExecuteMenuCommand(UINT commandId) override;

  // ---- overrides ----------------------------------------------------------------------------------
  void Refill() override;
  void AssignDroppedFile(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer) override;
  void* GetFilter() override { return BuildSelectionFilter(); }
  void DeleteItem(CRV_RVTLCViewItem* item) override;
  int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override;
  int OnNavigationKey(UINT virtualKey, int a, int b, bool skip) override;
  UINT QueryDropCursor(CRV_RVTLCDropContainer* container) override;
  int OnDragOver(CRV_RVTLCDropContainer* container) override;
  void OnDropped(CRV_RVTLCDropContainer* container) override;
  // Files from other programs: a move while any of them has a known type.
  HRESULT OnDragEnterData(DWORD keyState, IDropData* data, DWORD* effect) override;
  // Only a category or rating entry takes them.
  HRESULT OnDragOverData(DWORD keyState, int x, int y, DWORD* effect, IDropData* data) override;
  // Clears every entry's check mark, at every level.
  int UncheckAll();
  int OnContextMenu(POINT screen) override;
  // While a tool is on, its balloon follows the entry.
  void SetCaret(CRV_RVTLCViewItem* item) override;
  void OnDestroy() override;

  // ---- what the tests and owners look at --------------------------------------------------------
  CYVCategoryItem* GetGroupItem() const { return m_group; }
  CYVCategoryItem* FindCategoryItem(int32_t id, bool inGroup) const;
  CYVRatingItem* FindRatingItem(int32_t id);
  bool HasPendingSelection() const { return m_pendingSelection != nullptr; }

 protected:
  ~CCategoryListbox() override;

 private:
  using ItemMap = std::map<int32_t, CYVCategoryItem*>;

  bool EnsureCategoryList();
  void CreateRatingBranch();
  CYVCategoryItem* AddCategoryItem(rvdba::IRVDBCategory* category, CYVCategoryItem* group, int depth = 0);
  bool IsInsideGroup(CRV_RVTLCViewItem* item);
  // The entry a move of the dragged categories would land on: its category
  // or null (top level); `refused` for the group.
  UINT MoveCursorAt(CRV_RVTLCDropContainer* container, CRV_RVTLCViewItem* target);
  void MoveDraggedCategories(CRV_RVTLCDropContainer* container);
  bool LiesOverBox(POINT screen);
  // False when no entry is left selected (the user was told why).
  bool ValidateToolSelection();
  // Ends the tool when it is `mode`, else starts it once the selection
  // allows; true when it started.
  bool ToggleTool(int mode);
  void SetToolMode(int mode);
  void TellToolMode();
  CRV_RVTLCViewItem* CaretOrFirstSelected();
  // Gives the row's file, else the files of the rows below it, every entry.
  void GiveEntriesTo(CTessoBaseListbox* target, CRV_RVTLCViewItem* row,
                     const std::vector<CYVDatabaseFolderItem*>& entries, CWriteContentInfo& writer, int depth);

  rvdba::IRVDBCategoryList* m_categories = nullptr;
  CCategoryList* m_pendingSelection = nullptr;
  CYVCategoryItem* m_group = nullptr;
  ItemMap m_groupItems;
  ItemMap m_items;
  int m_toolMode = kNoTool;
  int m_showRatings = 1;
  DWORD m_outsideEffect = 0;
};

#pragma once
// The folder tree of the navigator's explorer page: the explorer list in
// tree presentation, sorted by path, whose folder nodes are filled when the
// user opens them. Selecting a node makes the main window browse there; the
// tree follows folders that are renamed, made or removed while it shows
// them, and drives that go.

#include "browser/explorer/CExplorerListBox.h"

class CBrowseFileInfo;

class CDesktopTreeListBox : public CExplorerListBox {
 public:
  static constexpr UINT kControlId = 2957;
  static constexpr UINT kNodeMenuId = 962, kHiddenFilesMenuId = 1147;
  static constexpr UINT kDeleteCommand = 34261, kRenameCommand = 34262, kShowHiddenCommand = 32734,
                        kSelectAllCommand = 57642;

  CDesktopTreeListBox();

  // A new browse state of the selected node (the caller releases it), or
  // null when the node has no record.
  CBrowseFileInfo* GetSelectedBrowseInfo();

  // Every node gets its expand button before it goes in.
  bool AddItem(CRV_RVTLCViewItem* item) override;
  bool InsertItemAt(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, int position) override;
  bool InsertItemBefore(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, CRV_RVTLCViewItem* before) override;
  int OnNavigationKey(UINT virtualKey, int a, int b, bool skip) override;
  void OnClickTimer(CRV_RVTLCViewItem* item, POINT clickPoint) override;
  void OnDriveChanged(const char* rootPath, int flag) override;
  BOOL BrowseTo(void* browseInfo) override;
  int SelectPath(const char* oldPath, const char* newPath, int flags) override;
  CString GetCurrentPath() override;
  // The hidden-files node offers its own menu; a drive root cannot be
  // deleted or renamed from here.
  void BuildContextMenu(CRV_Menu* menu, void* submenus, int x, int y, int flags) override;
  void ShowContextMenu(int x, int y, CWnd* owner, int flags) override;
  // Select all here; "Show hidden files" to the main window; the rest to
  // the notify window (else the main window).
  void ExecuteMenuCommand(UINT commandId) override;

 protected:
  ~CDesktopTreeListBox() override;
  // A double click neither opens a node nor tells anyone.
  void OnDoubleClick(CRV_RVTLCViewItem*, const POINT*) override {}

 private:
  // The child of `level` (top level for null) that stands for `path`.
  CRV_RVTLCViewItem* ChildFor(CRV_RVTLCViewItem* level, const char* path);
  void RemoveFolderNodes(const char* oldPath, CRV_RVTLCViewItem* level);
  void RenameFolderNodes(const char* newPath, const char* oldPath, CRV_RVTLCViewItem* level);
  bool AddFolderNode(const char* path, bool select, CRV_RVTLCViewItem* start);
  bool AddBelowLevel(const char* path, bool select, CRV_RVTLCViewItem* level);
  CRV_RVTLCViewItem* FindOrCreate(const char* path, CRV_RVTLCViewItem* parent, bool select);
};

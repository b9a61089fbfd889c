#pragma once
// The toolbars above the calendar, the folder tree and the photo folders.
// Each handles its own buttons and passes every other command on to its
// topic item and the navigator.

#include "navigator/pages/CKDTNavigatorHeader.h"
#include "navigator/pages/CNavigatorPages.h"

// None of the toolbars raises events yet; their listener lists stay empty.
class CKDTCalendarToolbarDlgListener {
 public:
  virtual ~CKDTCalendarToolbarDlgListener() = default;
};
class CKDTExplorerToolbarDlgListener {
 public:
  virtual ~CKDTExplorerToolbarDlgListener() = default;
};
class CKDTMyVuvoFoldersToolbarDlgListener {
 public:
  virtual ~CKDTMyVuvoFoldersToolbarDlgListener() = default;
};

// Collapse and expand every date of the calendar.
class CKDTCalendarToolbarDlg : public CConnectedNavigatorHeader<CKDTCalendarToolbarDlgListener, CCalendarDlg> {
 public:
  static constexpr UINT kDialogId = 32526;
  static constexpr UINT kCollapseButton = 5315, kExpandButton = 5254;
  CKDTCalendarToolbarDlg() : CConnectedNavigatorHeader(kDialogId) {}
  const char* GetIniFileName() const override { return "Dialogs\\CalendarToolbarDlg.ini"; }
  void RegisterControls() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// New, delete and rename of the selected folder of the tree and its
// favourites, carried out by the main window.
class CKDTExplorerToolbarDlg : public CConnectedNavigatorHeader<CKDTExplorerToolbarDlgListener, CExplorerDlg> {
 public:
  static constexpr UINT kDialogId = 32523;
  static constexpr UINT kNewButton = 5295, kDeleteButton = 5220, kRenameButton = 5221, kAddFavoriteButton = 5222,
                        kFavoritesButton = 5223;
  // The main window's commands on the folder tree's selection.
  static constexpr UINT kNewFolderCommand = 34263, kDeleteFolderCommand = 34261, kRenameFolderCommand = 34262,
                        kAddFavoriteCommand = 34270;
  CKDTExplorerToolbarDlg() : CConnectedNavigatorHeader(kDialogId) {}
  const char* GetIniFileName() const override { return "Dialogs\\KDTExplorerToolbarDlg.ini"; }
  void RegisterControls() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The photo folders' new, delete, rename and sort; they act only on a
// folder list.
class CKDTMyVuvoFoldersToolbarDlg
    : public CConnectedNavigatorHeader<CKDTMyVuvoFoldersToolbarDlgListener, CMyVuvoFoldersDlg> {
 public:
  static constexpr UINT kDialogId = 32534;
  static constexpr UINT kNewButton = 5295, kDeleteButton = 5220, kRenameButton = 5221, kSortButton = 5222;
  CKDTMyVuvoFoldersToolbarDlg() : CConnectedNavigatorHeader(kDialogId) {}
  const char* GetIniFileName() const override { return "Dialogs\\KDTMyVuvoFoldersToolbarDlg.ini"; }
  void RegisterControls() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CFolderListBox* GetFolderList() const;
  void ShowSortMenu();
};

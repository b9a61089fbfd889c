#pragma once
// The albums page of the browser's topic menu: the list of the user's
// albums (list 2963), made on the layout's request. A changed selection
// goes to the main window, which shows the chosen album.

#include "navigator/pages/CKDTNavigatorHeader.h"
#include "navigator/pages/CNavigatorListPage.h"

class CPlayListsListbox;

class CPlayListsListDlg : public CNavigatorListPage {
 public:
  static constexpr UINT kDialogId = 32530;
  static constexpr int kListId = 2963;

  CPlayListsListDlg();
  const char* GetIniFileName() const override { return "Dialogs\\AlbumDlg.ini"; }
  CPlayListsListbox* GetAlbumsList() const;

 protected:
  CTessoBaseListbox* MakeList() override;
  void ConfigureListbox(CTessoBaseListbox& list) override;
  bool DropsOnDesignerRequest() const override { return true; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CKDTAlbumToolbarDlgListener {
 public:
  virtual ~CKDTAlbumToolbarDlgListener() = default;
};

// New, save, delete and sort of the albums, and the albums list's menu.
class CKDTAlbumToolbarDlg : public CConnectedNavigatorHeader<CKDTAlbumToolbarDlgListener, CPlayListsListDlg> {
 public:
  static constexpr UINT kDialogId = 32531;
  static constexpr UINT kNewButton = 5295, kDeleteButton = 5220, kSaveButton = 5221, kSortButton = 5222;
  static constexpr UINT kNewCommand = 35235, kSaveAsCommand = 34234, kPropertiesCommand = 35236,
                        kSaveEverythingCommand = 32685, kOpenCommand = 32586, kSelectAllCommand = 57642;
  // The sort menu's commands and the sort key each gives.
  static constexpr UINT kSortName = 34277, kSortLength = 35238, kSortCreated = 35249, kSortModified = 34279;

  CKDTAlbumToolbarDlg() : CConnectedNavigatorHeader(kDialogId) {}
  const char* GetIniFileName() const override { return "Dialogs\\AlbumToolbarDlg.ini"; }
  // A skin may cut the strip's background from its picture.
  const char* GetBackgroundSection() const override { return "NAVI_DIALOGS"; }
  const char* GetBackgroundRectKey() const override { return "AlbumToolbar_RECT"; }
  const char* GetBackgroundStretchKey() const override { return "AlbumToolbar_RECT_STRETCH"; }
  void RegisterControls() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The list's sort key of a sort-menu command; 0 for any other command.
  static int SortKeyOf(UINT command);

 private:
  void ShowSortMenu();
};

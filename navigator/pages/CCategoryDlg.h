#pragma once
// The category page: the media database's category tree (list 2956), made
// with the page. A changed check in the tree shows the files of the checked
// categories in the explorer.

#include "navigator/pages/CNavigatorListPage.h"

class CCategoryListbox;

class CCategoryDlg : public CNavigatorListPage {
 public:
  static constexpr UINT kDialogId = 32522;
  static constexpr int kListId = 2956;
  static constexpr UINT kCheckChangedMessage = 0x560;
  static constexpr UINT kFolderTextMessage = 0x4FC;

  CCategoryDlg();
  const char* GetIniFileName() const override { return "Dialogs\\CategoryDlg.ini"; }
  BOOL OnInitDialog() override;
  CCategoryListbox* GetCategoryList() const;

 protected:
  CTessoBaseListbox* MakeList() override { return nullptr; }
  bool DropsOnDesignerRequest() const override { return true; }
  void ConfigureListbox(CTessoBaseListbox& list) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowCheckedFiles();
};

#pragma once
// The navigator's list pages: the desktop and folder tree, the calendar, the
// database tree and the photo-folder list.

#include "browser/calendar/CCalendarListBox.h"
#include "browser/database/CDBTrees.h"
#include "browser/explorer/CDesktopTreeListBox.h"
#include "navigator/pages/CNavigatorListPage.h"

class CFolderListBox;

class CCalendarDlg : public CNavigatorMenuItemDlgImpl<CCalendarListBox, 2958> {
 protected:
  // Takes dropped pictures only; style 1 with the skin's expand buttons.
  void ConfigureListbox(CTessoBaseListbox& list) override;
};

// The database tree: takes dropped pictures and play lists, keeps its
// state under "DBTREE" and ticks what is selected.
class CDatabaseDlg : public CNavigatorMenuItemDlgImpl<CDBTreeLB_Classic, 2954> {
 protected:
  void ConfigureListbox(CTessoBaseListbox& list) override;
};

class CExplorerDlg : public CNavigatorMenuItemDlgImpl<CDesktopTreeListBox, 2957> {
 protected:
  // Opens the desktop with its drives.
  void ConfigureListbox(CTessoBaseListbox& list) override;
};

// The user's photo folders, a list made with the page and kept for its
// life; it takes dropped pictures and videos and keeps its state.
class CMyVuvoFoldersDlg : public CNavigatorListPage {
 public:
  static constexpr UINT kDialogId = 32535;
  static constexpr int kListId = 2959;
  CMyVuvoFoldersDlg();
  const char* GetIniFileName() const override { return "Dialogs\\MyVuvoFoldersDlg.ini"; }
  BOOL OnInitDialog() override;
  // The list is the page's own: the designer's request for it goes
  // unanswered.
  void OnCreateUnknownObject(const CRV_Sender&, std::string, const RECT&, bool, CWnd**) override {}

 protected:
  CTessoBaseListbox* MakeList() override { return nullptr; }
  void ConfigureListbox(CTessoBaseListbox& list) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

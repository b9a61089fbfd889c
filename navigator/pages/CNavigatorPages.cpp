#include "navigator/pages/CNavigatorPages.h"

#include "app/core/CKestruneApp.h"
#include "browser/database/CDBTreeListbox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/CFolderListBox.h"
#include "foundation/config/IApplicationObject.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/TreeListDefs.h"

namespace {
// Media classes of the records a list takes as drops.
constexpr UINT kVideoClass = 2, kNavigatorPagesPictureClass = 3, kPlaylistClass = 4;
// The folder list's rows stand close under their parents.
constexpr int kFolderIndent = 2;

void ShowSplashText(const char* text) {
  if (auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject())) app->SetSplashText(text);
}
}  // namespace

void CCalendarDlg::ConfigureListbox(CTessoBaseListbox& list) {
  list.AddMediaKind(kNavigatorPagesPictureClass);
  UseSkinExpandIcons(list);
  list.SetImageList(FALSE);
  list.SetViewStyle(1);
}

void CDatabaseDlg::ConfigureListbox(CTessoBaseListbox& list) {
  list.AddMediaKind(kNavigatorPagesPictureClass);
  list.AddMediaKind(kPlaylistClass);
  list.LoadListState("DBTREE", nullptr);
  UseSkinExpandIcons(list);
  list.SetViewStyle(1);
  list.SetCheckFollowsSelection(true);
  // The page's dialog keeps its keys from the main window's shortcuts, so
  // the control takes them itself: the arrows move and Shift widens the
  // choice of songs.
  if (CRV_RVTLCView* view = list.GetView()) view->AddControlStyle(TLCS_WANTKEYS);
  if (auto* tree = dynamic_cast<CDBTreeListbox*>(&list)) tree->Refresh();
}

void CExplorerDlg::ConfigureListbox(CTessoBaseListbox& list) {
  list.SetImageList(FALSE);
  UseSkinExpandIcons(list);
  list.SetViewStyle(1);
  auto* tree = dynamic_cast<CDesktopTreeListBox*>(&list);
  if (tree && !tree->ChangeDirectory(CTessoPath("DRIVELIST\\"), CExplorerListBox::kFolderTree, nullptr, nullptr))
    OutputDebugString("navigator: the desktop tree could not be built\n");
}

CMyVuvoFoldersDlg::CMyVuvoFoldersDlg()
    : CNavigatorListPage(kDialogId, kListId, "IDC_MYLIST_FOLDER", ViewOptions{1, 0, 0}) {
  SetHelpName("KDT_MyPhotosFolder");
  HoldList(new CFolderListBox);
}

BOOL CMyVuvoFoldersDlg::OnInitDialog() {
  ShowSplashText("Init vuvo folders view");
  return CNavigatorListPage::OnInitDialog();
}

void CMyVuvoFoldersDlg::ConfigureListbox(CTessoBaseListbox& list) {
  list.AddMediaKind(kNavigatorPagesPictureClass);
  list.AddMediaKind(kVideoClass);
  if (auto* folders = dynamic_cast<CFolderListBox*>(&list)) folders->Fill();
  list.LoadListState(nullptr, nullptr);
  list.SetViewStyle(1);
  list.SetImageList(FALSE);
  if (CRV_RVTLCView* view = list.GetView()) {
    view->SetExpandButtonIcons(false, nullptr);
    view->SetIndent(kFolderIndent);
  }
}

LRESULT CMyVuvoFoldersDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    CTessoBaseListbox* list = GetHeldList();
    if (list && list->GetSafeHwnd()) list->SaveListState(nullptr, nullptr);
  }
  return CNavigatorListPage::WindowProc(message, wParam, lParam);
}

/*
 * Hosts the category tree as a navigator page and turns its messages into browsing. The
 * constructor hands the list to the base page, ConfigureListbox sets it up, and WindowProc passes
 * a changed check on to the main window as a filter.
 */
#include "navigator/pages/CCategoryDlg.h"

#include "app/core/CKestruneApp.h"
#include "browser/categories/CCategoryListbox.h"
#include "foundation/config/IApplicationObject.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/user/User.h"

CCategoryDlg::CCategoryDlg() : CNavigatorListPage(kDialogId, kListId, "IDC_MYLIST_CATEGORIES", ViewOptions{1, 0, 0}) {
  SetHelpName("DB_Category");
  // The list is made here rather than in MakeList, which returns null, so GetCategoryList can find
  // it before the dialog has a window.
  HoldList(new CCategoryListbox);
}

CCategoryListbox* CCategoryDlg::GetCategoryList() const { return dynamic_cast<CCategoryListbox*>(GetHeldList()); }

BOOL CCategoryDlg::OnInitDialog() {
  if (auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject())) app->SetSplashText("Init category view");
  return CNavigatorListPage::OnInitDialog();
}

void CCategoryDlg::ConfigureListbox(CTessoBaseListbox& list) {
  list.LoadListState(nullptr, nullptr);
  if (auto* categories = dynamic_cast<CCategoryListbox*>(&list))
    categories->SetBigItems(CCategoryListbox::GetBigItems());
  list.SetViewStyle(0);
  UseSkinExpandIcons(list);
  list.RestartAsyncWork();
}

void CCategoryDlg::ShowCheckedFiles() {
  CCategoryListbox* list = GetCategoryList();
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (!list || !window) return;
  window->ApplyBrowseInfo(kListId, list->GetFilter());
}

LRESULT CCategoryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The message ends here even when it names another list; only this page's list id applies the
  // filter.
  if (message == kCheckChangedMessage) {
    if (wParam == static_cast<WPARAM>(kListId)) ShowCheckedFiles();
    return 0;
  }
  if (message == kFolderTextMessage) {
    CKestruneDlg* window = CKestruneDlg::GetMainDlg();
    // Sent on synchronously, so the main window's answer is returned to the sender; without that
    // window the answer is 0.
    return window && window->GetSafeHwnd() ? window->SendMessage(message, wParam, lParam) : 0;
  }
  return CNavigatorListPage::WindowProc(message, wParam, lParam);
}

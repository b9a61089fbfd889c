/*
 * Turns either send button into a main window command and then closes the tab dialog; the sending
 * itself is left to the main window. RegisterControls ties layout names to control ids, and
 * OnPageButton handles the clicks.
 */
#include "online/tabs/CWLBUploadPage.h"

#include "online/tabs/OnlineServicePageParts.h"
#include "platform/user/User.h"

using namespace online_pages;

CWLBUploadPage::CWLBUploadPage(CWnd* mainWindow)
    : COnlineServicePage(kTemplateId, mainWindow, {"TESSO_URL_CTRL_WLB_UPLOAD", "WLB_Demo"}, kLink2,
                         {"TESSO_URL_CTRL_WLB_UPLOAD_HELP", "WLB_HelpLink"}) {
  SetHelpName("WLB_UploadPage");
}

void CWLBUploadPage::RegisterControls() {
  RegisterControl("IDC_UPLOAD_TO_WLB_SELECTED", kSendSelected, nullptr, nullptr);
  RegisterControl("IDC_UPLOAD_TO_WLB_ALL", kSendAll, nullptr, nullptr);
  RegisterControl("IDC_STC_BOX1", kBox1, nullptr, nullptr);
  RegisterControl("IDC_STC_BOX2", kBox2, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT2", kText2, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT3", kText3, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT4", kText4, nullptr, nullptr);
  RegisterControl("IDC_STC_LINK1", kLink1, nullptr, nullptr);
  RegisterControl("IDC_HLPLNK_WLBUPLOAD", kLink2, nullptr, nullptr);
}

BOOL CWLBUploadPage::OnInitDialog() {
  COnlineServicePage::OnInitDialog();
  // The button is hidden but not removed, so its id stays registered and OnPageButton still maps
  // it.
  if (CWnd* all = GetDlgItem(kSendAll)) all->ShowWindow(SW_HIDE);
  return TRUE;
}

bool CWLBUploadPage::OnPageButton(int id) {
  // False tells the caller that the id is not one of this page's buttons; 6588 becomes command
  // 35060 and 6589 becomes 35061.
  if (id != kSendSelected && id != kSendAll) return false;
  PostMainCommand(id == kSendSelected ? kSendSelectedCommand : kSendAllCommand);
  CloseHost();
  return true;
}

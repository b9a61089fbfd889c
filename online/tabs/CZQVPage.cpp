/*
 * Offers a print order, which is marked in the usage trace, passed to the main window and ends the
 * dialog, and a price list, which the page opens itself.
 */
#include "online/tabs/CZQVPage.h"

#include "app/weblinks/WebLinks.h"
#include "online/tabs/OnlineServicePageParts.h"
#include "platform/user/User.h"

using namespace online_pages;

CZQVPage::CZQVPage(CWnd* mainWindow)
    : COnlineServicePage(kTemplateId, mainWindow, {"TESSO_URL_CTRL_WLB_UPLOAD_HELP", "ZQV_HelpLink"}, kLink2,
                         {"TESSO_URL_CTRL_WLB_UPLOAD", "OnlinePrintPriceLink"}) {
  SetHelpName("WLB_ZQV");
}

void CZQVPage::RegisterControls() {
  RegisterControl("IDC_UPLOAD_ZQV_SELECTED", kOrderSelected, nullptr, nullptr);
  // Despite the control's name, this button shows the price list and orders nothing.
  RegisterControl("IDC_UPLOAD_ZQV_ALL", kPriceList, nullptr, nullptr);
  RegisterTexts(*this);
  RegisterControl("IDC_STC_LINK2", kLink2, nullptr, nullptr);
}

bool CZQVPage::OnPageButton(int id) {
  if (id == kOrderSelected) {
    MarkPrintChoice(1);
    PostMainCommand(kOrderCommand);
    CloseHost();
    return true;
  }
  if (id == kPriceList) {
    // Only a web address opens; an empty one opens nothing.
    const CString address = GetWebLinkUrl("WEB", "OnlinePrintPriceLink", "", kWebLinkInstallation);
    if (!address.IsEmpty() && IsOpenableWebAddress(address.GetString())) OpenWithDesktop(address.GetString());
    // The click counts as handled even when no address was opened.
    return true;
  }
  return false;
}

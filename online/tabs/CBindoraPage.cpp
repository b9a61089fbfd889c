#include "online/tabs/CBindoraPage.h"

#include "online/tabs/OnlineServicePageParts.h"
#include "platform/user/User.h"

using namespace online_pages;

CBindoraPage::CBindoraPage(CWnd* mainWindow)
    : COnlineServicePage(kTemplateId, mainWindow, {"TESSO_URL_CTRL_WLB_UPLOAD_HELP", "Bdr_HelpLink"}, kLink2,
                         {"TESSO_URL_CTRL_WLB_UPLOAD", "BindoraPriceLink"}) {
  SetHelpName("WLB_Bindora");
}

void CBindoraPage::RegisterControls() {
  RegisterControl("IDC_UPLOAD_BOOK_SELECTED", kBookSelected, nullptr, nullptr);
  RegisterControl("IDC_UPLOAD_BINDORA_ALL", kBookAll, nullptr, nullptr);
  RegisterControl("IDC_UPLOAD_BOOK_PRICELIST", kPriceList, nullptr, nullptr);
  RegisterTexts(*this);
  RegisterControl("IDC_STC_LINK2", kLink2, nullptr, nullptr);
}

bool CBindoraPage::OnPageButton(int id) {
  if (id == kBookSelected || id == kBookAll) {
    if (id == kBookSelected) MarkPrintChoice(2);
    PostMainCommand(id == kBookSelected ? kBookSelectedCommand : kBookAllCommand);
    CloseHost();
    return true;
  }
  if (id == kPriceList) {
    if (MainWindow() && MainWindow()->GetSafeHwnd()) MainWindow()->SendMessage(WM_COMMAND, kPriceListCommand, 0);
    return true;
  }
  return false;
}

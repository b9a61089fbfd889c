/*
 * Holds the registration and trace steps that several pages call, so that their control names and
 * ids stay the same.
 */
#include "online/tabs/OnlineServicePageParts.h"

#include "foundation/usage/CCRMDataManager.h"
#include "online/tabs/COnlineServicePage.h"
#include "platform/user/User.h"

namespace online_pages {

void RegisterTexts(COnlineServicePage& page) {
  page.RegisterControl("IDC_STC_TXT1", kText1, nullptr, nullptr);
  page.RegisterControl("IDC_STC_TXT2", kText2, nullptr, nullptr);
  page.RegisterControl("IDC_STC_TXT3", kText3, nullptr, nullptr);
  page.RegisterControl("IDC_STC_TXT4", kText4, nullptr, nullptr);
  page.RegisterControl("IDC_STC_TXT5", kText5, nullptr, nullptr);
  page.RegisterControl("IDC_STC_BOX1", kBox1, nullptr, nullptr);
  page.RegisterControl("IDC_STC_BOX2", kBox2, nullptr, nullptr);
  page.RegisterControl("IDC_STC_LINK1", COnlineServicePage::kLink1, nullptr, nullptr);
}

void MarkPrintChoice(int target) {
  // Without a usage manager the mark is dropped, and the caller's order goes on as usual.
  if (!CCRMDataManager::HasInstance()) return;
  CCRMStatePrint& print = CCRMDataManager::GetInstance()->GetPrintState();
  // Every value other than 1 is marked as the photo book.
  if (target == 1) print.EndTrace2();
  else print.EndTrace3();
}

}  // namespace online_pages

#include "online/tabs/OnlineServicePageParts.h"

#include "foundation/usage/CCRMDataManager.h"
#include "online/tabs/COnlineServicePage.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace online_pages {

using lumira::user::ResourceTable;

// A child page of the sheet: its explanation, boxes, links and buttons.
void EnsurePage(UINT templateId, const char* heading, const char* explanation, int secondLink,
                std::initializer_list<PageButton> buttons) {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, templateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_CHILD | DS_SETFONT | DS_CONTROL;
  d.cx = 430, d.cy = 260;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_ETCHEDFRAME, 5, 5, 420, 80, kBox1, ""),
      TemplateItem("Static", WS_VISIBLE, 12, 12, 400, 12, kText1, heading),
      TemplateItem("Static", WS_VISIBLE, 12, 28, 400, 50, kText2, explanation),
      TemplateItem("Static", WS_VISIBLE | SS_ETCHEDFRAME, 5, 92, 420, 120, kBox2, ""),
      TemplateItem("Static", 0, 12, 220, 200, 10, COnlineServicePage::kLink1, ""),
      TemplateItem("Static", 0, 220, 220, 200, 10, secondLink, ""),
  };
  short top = 100;
  for (const PageButton& button : buttons) {
    d.items.push_back(TemplateItem("Button", (button.shown ? WS_VISIBLE : 0) | WS_TABSTOP, 12, top, 200, 16,
                                   button.id, button.text));
    top = static_cast<short>(top + 22);
  }
  table.Register(ResourceTable::Kind::Dialog, templateId, d.Build());
}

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
  if (!CCRMDataManager::HasInstance()) return;
  CCRMStatePrint& print = CCRMDataManager::GetInstance()->GetPrintState();
  if (target == 1) print.EndTrace2();
  else print.EndTrace3();
}

}  // namespace online_pages

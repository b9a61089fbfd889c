// The three pages of the online services' tab dialogs.
#include "app/weblinks/WebLinks.h"
#include "foundation/usage/CCRMDataManager.h"
#include "online/tabs/CBindoraPage.h"
#include "online/tabs/CWLBUploadPage.h"
#include "online/tabs/CZQVPage.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

// EnsurePage writes these ids into the templates and RegisterTexts binds names to them, so both
// must use the same values. kText3 to kText5 are registered but get no item from EnsurePage.
constexpr int kText1 = 5830, kText2 = 5832, kText3 = 5834, kText4 = 5835, kText5 = 5836, kBox1 = 5867, kBox2 = 5868;

// One row of a page's button column, in list order. A button that is not shown still gets an item
// and takes up its row.
struct PageButton {
  int id;
  const char* text;
  bool shown;
};

// A child page of the sheet: its explanation, boxes, links and buttons.
void EnsurePage(UINT templateId, const char* heading, const char* explanation, int secondLink,
                std::initializer_list<PageButton> buttons) {
  auto& table = ResourceTable::Instance();
  // The first template registered under an id stays: making a page a second time adds nothing, and
  // a layout already in the table takes precedence over this one.
  if (table.Find(ResourceTable::Kind::Dialog, templateId)) return;
  lumira::user::DialogDescription d;
  // Without WS_VISIBLE the page starts hidden until the tab dialog shows it; DS_CONTROL lets the
  // keyboard move between the dialog and its child page.
  d.style = WS_CHILD | DS_SETFONT | DS_CONTROL;
  d.cx = 430, d.cy = 260;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  // Both link items lack WS_VISIBLE, so they start hidden.
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_ETCHEDFRAME, 5, 5, 420, 80, kBox1, ""),
      TemplateItem("Static", WS_VISIBLE, 12, 12, 400, 12, kText1, heading),
      TemplateItem("Static", WS_VISIBLE, 12, 28, 400, 50, kText2, explanation),
      TemplateItem("Static", WS_VISIBLE | SS_ETCHEDFRAME, 5, 92, 420, 120, kBox2, ""),
      TemplateItem("Static", 0, 12, 220, 200, 10, COnlineServicePage::kLink1, ""),
      TemplateItem("Static", 0, 220, 220, 200, 10, secondLink, ""),
  };
  // Rows start at 100, 122, 144 and so on, each 16 high. The lower box ends at 212, so five
  // buttons fit (the fifth ends at 204) and a sixth would run over its edge.
  short top = 100;
  for (const PageButton& button : buttons) {
    d.items.push_back(TemplateItem("Button", (button.shown ? WS_VISIBLE : 0) | WS_TABSTOP, 12, top, 200, 16,
                                   button.id, button.text));
    top = static_cast<short>(top + 22);
  }
  table.Register(ResourceTable::Kind::Dialog, templateId, d.Build());
}

// The second link is left to each page, because its id differs from page to page.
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

// The print trace's mark of an online choice: 1 the print order, 2 the book.
void MarkPrintChoice(int target) {
  // No usage manager means no mark; the choice itself is not held up.
  if (!CCRMDataManager::HasInstance()) return;
  CCRMStatePrint& print = CCRMDataManager::GetInstance()->GetPrintState();
  if (target == 1) print.EndTrace2();
  else print.EndTrace3();
}

}  // namespace

CWLBUploadPage::CWLBUploadPage(CWnd* mainWindow)
    : COnlineServicePage(kTemplateId, mainWindow, {"TESSO_URL_CTRL_WLB_UPLOAD", "WLB_Demo"}, kLink2,
                         {"TESSO_URL_CTRL_WLB_UPLOAD_HELP", "WLB_HelpLink"}) {
  // The template is registered in the constructor because Create looks it up by id afterwards.
  EnsurePage(kTemplateId, "Send to your online album",
             "Send the photos, videos and songs you selected to your online album.", kLink2,
             {{kSendSelected, "Send selected media", true}, {kSendAll, "Send all media", false}});
  SetHelpName("WLB_UploadPage");
}

// Does not go through RegisterTexts: the heading kText1 and kText5 are not registered for this
// page, and its second link has a name of its own.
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
  // EnsurePage already leaves this button invisible, but a template that was in the table before
  // may show it, so it is hidden here as well.
  if (CWnd* all = GetDlgItem(kSendAll)) all->ShowWindow(SW_HIDE);
  return TRUE;
}

bool CWLBUploadPage::OnPageButton(int id) {
  if (id != kSendSelected && id != kSendAll) return false;
  // The command is handed over before the host closes.
  PostMainCommand(id == kSendSelected ? kSendSelectedCommand : kSendAllCommand);
  CloseHost();
  return true;
}

CZQVPage::CZQVPage(CWnd* mainWindow)
    : COnlineServicePage(kTemplateId, mainWindow, {"TESSO_URL_CTRL_WLB_UPLOAD_HELP", "ZQV_HelpLink"}, kLink2,
                         {"TESSO_URL_CTRL_WLB_UPLOAD", "OnlinePrintPriceLink"}) {
  EnsurePage(kTemplateId, "Order photo prints", "Order prints of the photos you selected from the print service.",
             kLink2, {{kOrderSelected, "Order prints of the selected photos", true}, {kPriceList, "Price list", true}});
  SetHelpName("WLB_ZQV");
}

void CZQVPage::RegisterControls() {
  RegisterControl("IDC_UPLOAD_ZQV_SELECTED", kOrderSelected, nullptr, nullptr);
  // The name speaks of all photos, but the id is the price list's.
  RegisterControl("IDC_UPLOAD_ZQV_ALL", kPriceList, nullptr, nullptr);
  RegisterTexts(*this);
  RegisterControl("IDC_STC_LINK2", kLink2, nullptr, nullptr);
}

bool CZQVPage::OnPageButton(int id) {
  if (id == kOrderSelected) {
    // Marked for the order alone; looking at the price list leaves no trace.
    MarkPrintChoice(1);
    PostMainCommand(kOrderCommand);
    CloseHost();
    return true;
  }
  if (id == kPriceList) {
    // Only a web address opens; an empty one opens nothing.
    const CString address = GetWebLinkUrl("WEB", "OnlinePrintPriceLink", "", kWebLinkInstallation);
    if (!address.IsEmpty() && IsOpenableWebAddress(address.GetString())) OpenWithDesktop(address.GetString());
    // True even if nothing opened, since the button belongs to this page; the dialog stays open.
    return true;
  }
  return false;
}

CBindoraPage::CBindoraPage(CWnd* mainWindow)
    : COnlineServicePage(kTemplateId, mainWindow, {"TESSO_URL_CTRL_WLB_UPLOAD_HELP", "Bdr_HelpLink"}, kLink2,
                         {"TESSO_URL_CTRL_WLB_UPLOAD", "BindoraPriceLink"}) {
  // The buttons stand in this order at 100, 122 and 144.
  EnsurePage(kTemplateId, "Create a photo book", "Make a printed photo book of your photos.", kLink2,
             {{kBookSelected, "Photo book of the selected photos", true},
              {kBookAll, "Photo book of all photos", true},
              {kPriceList, "Price list", true}});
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
    // Just the book of selected photos is marked in the print trace; a book of all photos goes to
    // the main window unmarked.
    if (id == kBookSelected) MarkPrintChoice(2);
    PostMainCommand(id == kBookSelected ? kBookSelectedCommand : kBookAllCommand);
    CloseHost();
    return true;
  }
  if (id == kPriceList) {
    // Unlike the print page, this one asks the main window for the price list. SendMessage returns
    // after the command has been handled, and the dialog stays open; with no live main window the
    // click does nothing.
    if (MainWindow() && MainWindow()->GetSafeHwnd()) MainWindow()->SendMessage(WM_COMMAND, kPriceListCommand, 0);
    return true;
  }
  return false;
}

/*
 * Runs property sheets in their real modal loop and inspects them from inside it. RunSheet posts a
 * message before DoModal, so the test's work is dispatched by the running sheet, and that work has
 * to bring about the sheet's end or DoModal doesn't return. CCountingPage records the callbacks it
 * gets, and the logs are compared after the loop, when the order and number of calls are settled.
 * The last tests measure the grown sheet and its place on the screen while it still runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/Mfc.h"
#include "platform/user/DialogTemplate.h"

namespace {

// Builds a page with a single control, whose id 100 is what the test of Escape and Return looks
// up. The template says WS_POPUP, yet the page is expected to end up as a child of the sheet.
std::vector<BYTE> PageTemplate(const char* title, const char* controlClass, DWORD controlStyle) {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION;
  d.cx = 200, d.cy = 120;
  d.title = title;
  lumira::user::DialogItemDescription item;
  item.className = controlClass;
  item.id = 100;
  item.style = WS_CHILD | WS_VISIBLE | controlStyle;
  item.x = 10, item.y = 10, item.cx = 80, item.cy = 12;
  d.items.push_back(item);
  return d.Build();
}

class CCountingPage : public CPropertyPage {
 public:
  CCountingPage(const void* dialogTemplate, LPCSTR caption) : CPropertyPage(dialogTemplate, caption) {}
  std::vector<std::string> log;
  bool stay = false;
  BOOL OnSetActive() override {
    log.push_back("set");
    return TRUE;
  }
  // The call is logged before it is answered, so a refused leave shows as "kill" too.
  BOOL OnKillActive() override {
    log.push_back("kill");
    return stay ? FALSE : CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    log.push_back("apply");
    return CPropertyPage::OnApply();
  }
  void OnReset() override { log.push_back("reset"); }
};

// Runs the sheet with `drive` called from a message posted before it runs.
INT_PTR RunSheet(CPropertySheet& sheet, std::function<void()> drive) {
  class CDriver : public CWnd {
   public:
    std::function<void()> work;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_APP) {
        work();
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } driver;
  driver.work = drive;
  driver.CreateEx(0, nullptr, "driver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
  // The message waits in the thread's queue until the sheet's loop takes it. work must be set by
  // then, and driver, a local, outlives the loop because DoModal returns only after it.
  driver.PostMessage(WM_APP);
  return sheet.DoModal();
}

TEST(PropertySheet, PagesAreAskedWhenLeftAppliedAndReset) {
  const std::vector<BYTE> first = PageTemplate("First", "Edit", ES_AUTOHSCROLL);
  const std::vector<BYTE> second = PageTemplate("Second", "Button", BS_AUTOCHECKBOX);
  CCountingPage one(first.data(), nullptr);
  CCountingPage two(second.data(), "Other");
  CPropertySheet sheet("Options");
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  const INT_PTR result = RunSheet(sheet, [&] {
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 2);
    TCITEM tab{};
    char text[16] = "";
    tab.mask = TCIF_TEXT;
    tab.pszText = text;
    tab.cchTextMax = sizeof text;
    sheet.GetTabControl()->GetItem(0, &tab);
    EXPECT_STREQ(text, "First") << "the page's own title names its tab";
    EXPECT_TRUE(::IsChild(sheet.m_hWnd, one.m_hWnd)) << "a page is a child of the sheet";
    EXPECT_EQ(two.m_hWnd, nullptr) << "a page is made when first shown";

    one.stay = true;
    EXPECT_FALSE(sheet.SetActivePage(1)) << "the page refused to be left";
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    one.stay = false;
    EXPECT_TRUE(sheet.SetActivePage(&two));
    EXPECT_FALSE(one.IsWindowVisible());
    EXPECT_TRUE(two.IsWindowVisible());

    HWND apply = ::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW);
    EXPECT_FALSE(::IsWindowEnabled(apply));
    two.SetModified();
    EXPECT_TRUE(::IsWindowEnabled(apply)) << "a change enables Apply";
    // SendMessage returns once the sheet has handled the command, so the button's state can be
    // checked right away.
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), reinterpret_cast<LPARAM>(apply));
    EXPECT_FALSE(::IsWindowEnabled(apply));
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(result, IDOK);
  // Page one logs "kill" twice, for the refused leave and for the granted one, then "apply" for
  // the Apply button and again for OK. Page two is active both times, so it is asked with "kill"
  // before each "apply". A hidden page is thus applied without being asked to be left again.
  EXPECT_EQ(one.log, (std::vector<std::string>{"set", "kill", "kill", "apply", "apply"}));
  EXPECT_EQ(two.log, (std::vector<std::string>{"set", "kill", "apply", "kill", "apply"}));
}

TEST(PropertySheet, CancelResetsThePagesMade) {
  const std::vector<BYTE> first = PageTemplate("First", "Edit", ES_AUTOHSCROLL);
  const std::vector<BYTE> second = PageTemplate("Second", "Edit", ES_AUTOHSCROLL);
  CCountingPage one(first.data(), nullptr);
  CCountingPage two(second.data(), nullptr);
  CPropertySheet sheet("Options", nullptr, 1);
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  const INT_PTR result = RunSheet(sheet, [&] {
    EXPECT_EQ(sheet.GetActivePage(), &two) << "the sheet starts on the page asked for";
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(one.log.empty()) << "a page never shown is not told";
  // There is no "kill" here: Cancel resets the active page without asking whether it may be left.
  EXPECT_EQ(two.log, (std::vector<std::string>{"set", "reset"}));
}

TEST(PropertySheet, ChoosingAPageBeforeTheSheetRunsOpensItThere) {
  const std::vector<BYTE> first = PageTemplate("First", "Edit", ES_AUTOHSCROLL);
  const std::vector<BYTE> second = PageTemplate("Second", "Edit", ES_AUTOHSCROLL);
  CCountingPage one(first.data(), nullptr);
  CCountingPage two(second.data(), nullptr);
  CPropertySheet sheet("Options");
  sheet.AddPage(&one);
  sheet.AddPage(&two);
  EXPECT_TRUE(sheet.SetActivePage(&two));
  // With two pages, index 5 is refused, and the choice made on the line before must survive that.
  EXPECT_FALSE(sheet.SetActivePage(5));
  RunSheet(sheet, [&] {
    EXPECT_EQ(sheet.GetActivePage(), &two);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_TRUE(one.log.empty()) << "the first page was never made";
}

// Escape and Return typed on a control of a page close the sheet, as
// Cancel and OK: the page itself ends nothing.
TEST(PropertySheet, EscapeAndReturnOnAPagesControlAreTheSheets) {
  const std::vector<BYTE> page = PageTemplate("First", "Button", BS_AUTOCHECKBOX | WS_TABSTOP);
  const struct {
    const char* what;
    WPARAM key;
    INT_PTR result;
  } rows[] = {
      {"Escape cancels", VK_ESCAPE, IDCANCEL},
      {"Return is OK", VK_RETURN, IDOK},
  };
  // Ends a sheet that the keys left open, after them.
  class CBoundedSheet : public CPropertySheet {
   public:
    using CPropertySheet::CPropertySheet;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message != WM_APP) return CPropertySheet::WindowProc(message, wParam, lParam);
      // -2 is neither IDOK nor IDCANCEL, so a sheet that ignored the key fails the comparison
      // instead of waiting on.
      EndDialog(-2);
      return 0;
    }
  };
  for (const auto& row : rows) {
    CCountingPage one(page.data(), nullptr);
    CBoundedSheet sheet("Options");
    sheet.AddPage(&one);
    const INT_PTR result = RunSheet(sheet, [&] {
      HWND check = ::GetDlgItem(one.m_hWnd, 100);
      ASSERT_NE(check, nullptr);
      ::SetFocus(check);
      // Through the sheet's own loop, as a typed key comes.
      ::PostMessage(check, WM_KEYDOWN, row.key, 1);
      ::PostMessage(check, WM_KEYUP, row.key, static_cast<LPARAM>(0xC0000001u));
      // Posted messages are taken in order, so the sheet sees both key messages before this one
      // and has its chance to close by itself.
      sheet.PostMessage(WM_APP);
    });
    EXPECT_EQ(result, row.result) << row.what;
  }
}

}  // namespace

namespace {

// cx and cy are dialog units, whose size in pixels depends on the font, so the template names one,
// and DS_SETFONT marks it as present.
std::vector<BYTE> SizedPage(const char* title, short cx, short cy) {
  lumira::user::DialogDescription d;
  d.style = WS_CHILD | WS_CAPTION | DS_SETFONT;
  d.cx = cx, d.cy = cy;
  d.title = title;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  return d.Build();
}

}  // namespace

// The sheet grows to hold its largest page whole and its tabs in one row,
// and keeps its caption: a page larger than the sheet's own size was cut.
TEST(PropertySheet, TheSheetGrowsToItsLargestPageAndItsTabs) {
  // The second row forces growth by page size, the third by the width of twelve tabs, and the
  // first is the case that needs neither.
  const struct {
    const char* what;
    short cx, cy;
    int pages;
  } cases[] = {
      {"a small page keeps the sheet's own size", 100, 60, 1},
      {"a page larger than the sheet", 330, 260, 2},
      {"many tabs of a narrow page", 100, 60, 12},
  };
  for (const auto& c : cases) {
    // The pages keep pointers into these buffers. When the outer vector grows, it moves the inner
    // ones, and their bytes stay where they are. The sheet is declared last, so it is destroyed
    // before the pages, and the pages before their templates.
    std::vector<std::vector<BYTE>> templates;
    std::vector<std::unique_ptr<CCountingPage>> pages;
    CPropertySheet sheet("Options");
    for (int i = 0; i < c.pages; ++i) {
      templates.push_back(SizedPage(("A long page title " + std::to_string(i)).c_str(), c.cx, c.cy));
      pages.push_back(std::make_unique<CCountingPage>(templates.back().data(), nullptr));
      sheet.AddPage(pages.back().get());
    }
    RunSheet(sheet, [&] {
      // The pages of a case share one size, so the first template stands for the largest.
      const auto description = lumira::user::DialogDescription::Parse(templates[0].data(), templates[0].size());
      ASSERT_TRUE(description);
      const SIZE wanted = lumira::user::DialogClientSize(*description);
      CWnd* page = sheet.GetActivePage();
      RECT area{};
      page->GetClientRect(&area);
      EXPECT_GE(area.right, wanted.cx) << c.what;
      EXPECT_GE(area.bottom, wanted.cy) << c.what;
      RECT tabs{}, last{};
      sheet.GetTabControl()->GetClientRect(&tabs);
      // The last index is pages - 1, which is 11 for twelve tabs. Both rectangles are in the tab
      // control's client coordinates and can be compared directly.
      ASSERT_TRUE(sheet.GetTabControl()->GetItemRect(c.pages - 1, &last));
      EXPECT_LE(last.right, tabs.right) << c.what << ": the last tab is in sight";
      // WS_CAPTION consists of two bits, so the masked style is compared with the whole value; a
      // plain nonzero test would accept a mere border.
      EXPECT_EQ(sheet.GetStyle() & WS_CAPTION, static_cast<DWORD>(WS_CAPTION)) << c.what;
      RECT client{}, frame{};
      sheet.GetClientRect(&client);
      sheet.GetWindowRect(&frame);
      // A client rectangle starts at 0, so client.bottom is its height, and what remains of the
      // window's height must have room for the caption.
      EXPECT_GE(frame.bottom - frame.top - client.bottom, GetSystemMetrics(SM_CYCAPTION)) << c.what;
      sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
  }
}

// The sheet, grown to its pages, stands centred on its owner as the screen
// shows it: its client area, the desktop drawing the frame around it.
TEST(PropertySheet, TheGrownSheetStandsCentredOnItsOwner) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 100, 80, 900, 700, nullptr, nullptr));
  const std::vector<BYTE> page = SizedPage("Large page", 330, 260);
  CCountingPage only(page.data(), nullptr);
  CPropertySheet sheet("Options", &owner);
  sheet.AddPage(&only);
  RunSheet(sheet, [&] {
    RECT shown{};
    sheet.GetClientRect(&shown);
    sheet.ClientToScreen(&shown);
    // The owner's centre is 100 + 900 / 2 = 550 across and 80 + 700 / 2 = 430 down. The tolerance
    // of 1 absorbs the rounding of odd sizes when they are halved.
    EXPECT_NEAR((shown.left + shown.right) / 2, 550, 1);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, 430, 1);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  // The owner goes last, since destroying a window also destroys the windows it owns.
  owner.DestroyWindow();
}

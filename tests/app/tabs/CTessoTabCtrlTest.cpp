// The skinned tab control's colours and fonts from its skin file.
#include "app/tabs/CTessoTabCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TEST(CTessoTabCtrl, SkinFileSetsColoursAndBothFonts) {
  TempDir dir;
  struct Case {
    const char* what;
    const char* content;
    bool loaded;
    COLORREF text, inactive, back;
    LONG height, boldHeight;
  } cases[] = {
      {"inactive text darkened from the text colour",
       "[TESSO_TAB_CTRL]\ntextColor=200,100,50\nfont.height=-11\nfont.name=Liberation Sans\n", true,
       RGB(200, 100, 50), RGB(160, 80, 40), RGB(255, 75, 75), -11, -13},
      {"every colour given",
       "[TESSO_TAB_CTRL]\ntextColor=10,20,30\ninactiveTextColor=1,2,3\nbackColor=0,0,0\nfont.height=-12\n", true,
       RGB(10, 20, 30), RGB(1, 2, 3), RGB(0, 0, 0), -12, -14},
      {"no font: colours read, result false", "[TESSO_TAB_CTRL]\ntextColor=100,100,100\n", false,
       RGB(100, 100, 100), RGB(80, 80, 80), RGB(255, 75, 75), 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    CTessoTabCtrl tabs;
    // One file per case: ini files are cached by path.
    const std::string name = "TessoTabCtrl" + std::to_string(++n) + ".ini";
    EXPECT_EQ(tabs.LoadSkinFile(platform::ToDrivePath(dir.write(name, c.content))), c.loaded) << c.what;
    EXPECT_EQ(tabs.GetTextColor(), c.text) << c.what;
    EXPECT_EQ(tabs.GetInactiveTextColor(), c.inactive) << c.what;
    EXPECT_EQ(tabs.GetBackColor(), c.back) << c.what;
    if (!c.loaded) continue;
    LOGFONT normal{}, bold{};
    ASSERT_TRUE(tabs.GetFont().GetLogFont(&normal));
    ASSERT_TRUE(tabs.GetBoldFont().GetLogFont(&bold));
    EXPECT_EQ(normal.lfHeight, c.height) << c.what;
    EXPECT_EQ(bold.lfHeight, c.boldHeight) << c.what;
    EXPECT_EQ(bold.lfWeight, FW_BOLD) << c.what;
  }
}

TEST(CTessoTabCtrl, WithoutItsFileItKeepsItsLook) {
  CTessoTabCtrl tabs;
  EXPECT_FALSE(tabs.LoadSkinFile("C:\\no\\such\\TessoTabCtrl.ini"));
  EXPECT_EQ(tabs.GetBackColor(), RGB(255, 75, 75));
  EXPECT_EQ(tabs.GetTextColor(), RGB(255, 255, 255));
  EXPECT_EQ(tabs.GetInactiveTextColor(), RGB(190, 190, 190));
  EXPECT_EQ(tabs.GetFont().GetSafeHandle(), nullptr);
}

TEST(CTessoTabCtrl, BoldFontGrowsByTwoPixelsEitherWay) {
  LOGFONT font{};
  for (auto [height, bold] : {std::pair{-11, -13}, std::pair{12, 14}}) {
    font.lfHeight = height;
    EXPECT_EQ(CTessoTabCtrl::BoldOf(font).lfHeight, bold);
  }
}

TEST(CTessoTabCtrl, TabsAndBackgroundArePaintedInTheSkinsColours) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  TempDir dir;
  CTessoTabCtrl tabs;
  ASSERT_TRUE(tabs.LoadSkinFile(platform::ToDrivePath(dir.write(
      "Paint.ini", "[TESSO_TAB_CTRL]\nbackColor=0,0,128\ntextColor=255,255,0\nfont.height=-14\n"))));
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100,
                              nullptr, nullptr));
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED, RECT{0, 0, 200, 60}, &parent, 1));
  tabs.InsertItem(0, "Info");
  tabs.InsertItem(1, "More");
  tabs.SetBoldFont();

  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 60);
  HGDIOBJ old = SelectObject(dc, bitmap);
  tabs.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(GetPixel(dc, 150, 50), RGB(0, 0, 128)) << "the background colour fills the control";

  DRAWITEMSTRUCT draw{};
  draw.itemID = 0;
  draw.itemState = ODS_SELECTED;
  draw.hDC = dc;
  draw.rcItem = RECT{0, 0, 80, 30};
  tabs.DrawItem(&draw);
  int textPixels = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) textPixels += GetPixel(dc, x, y) == RGB(255, 255, 0);
  EXPECT_GT(textPixels, 0) << "the selected tab's text in the text colour";
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 128)) << "the tab is filled with the background";

  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  tabs.DestroyWindow();
  parent.DestroyWindow();
  lumira::display::StopDisplay();
}

}  // namespace

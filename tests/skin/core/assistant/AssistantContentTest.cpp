#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "tests/skin/core/assistant/AssistantTestSupport.h"
#include "platform/gdi/Surface.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"
#include "skin/core/assistant/CRV_AssistantContent.h"

namespace {

// A plain window of one colour, standing in for the host's page.
class Page : public CWnd {
 public:
  bool Make(CWnd* parent, int width, int height, COLORREF color) {
    brush_ = CreateSolidBrush(color);
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, brush_);
    return CreateEx(0, cls, "page", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, parent, 5) != FALSE;
  }
  ~Page() override {
    if (GetSafeHwnd()) DestroyWindow();
  }

 private:
  HBRUSH brush_ = nullptr;  // kept by the class for the life of the test program
};

class AssistantContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    LPCSTR cls = AfxRegisterWndClass(0);
    ASSERT_TRUE(top_.CreateEx(0, cls, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 400, 300, nullptr, nullptr));
    // The topic the content area sits in: 200 x 200, content margins (5, 25, 5, 5).
    ASSERT_TRUE(topic_.CreateChild(RECT{0, 0, 200, 200}, &top_, true));
  }
  void TearDown() override {
    top_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  void Make(CRV_AssistantContent& content) {
    content.SetOwner(&topic_);
    ASSERT_TRUE(content.CreateChild(RECT{5, 25, 195, 195}, &topic_, true));
  }
  CRV_AssistantOptions options_;
  CWnd top_;
  CRV_AssistantBase topic_{&options_};
};

TEST_F(AssistantContentTest, SheetStaysOnTheFarEdgeWhileTheAreaGrows) {
  CRV_AssistantContent content(&options_);
  Make(content);
  content.Layout();
  EXPECT_EQ(InParent(content).right - InParent(content).left, 190);
  content.SetExtent(150);
  for (int height : {0, 40, 90, 150}) {
    content.Place(RECT{5, 25, 195, 25 + height});
    const RECT sheet = InParent(content.GetContentSheet());
    EXPECT_EQ(sheet.bottom, height) << height;
    EXPECT_EQ(sheet.top, height - 150) << height;
    EXPECT_EQ(sheet.left, 0);
    EXPECT_EQ(sheet.right, 190);  // the area's width
  }
}

TEST_F(AssistantContentTest, LargerHostedWindowScrollsToNegativeOffsets) {
  CRV_AssistantContent content(&options_);
  Make(content);
  content.SetExtent(100);
  content.Place(RECT{5, 25, 195, 125});
  Page page;
  ASSERT_TRUE(page.Make(&top_, 300, 250, RGB(255, 255, 255)));
  EXPECT_FALSE(content.AttachWindow(nullptr));
  ASSERT_TRUE(content.AttachWindow(&page));
  CRV_AssistantContentSheet& sheet = content.GetContentSheet();
  EXPECT_EQ(page.GetParent(), &sheet);
  EXPECT_EQ(sheet.CWnd::GetStyle() & (WS_HSCROLL | WS_VSCROLL), static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
  sheet.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  sheet.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), 0);
  const RECT r = InParent(page);
  EXPECT_EQ(r.top, -10);
  EXPECT_EQ(r.left, -30);
  EXPECT_EQ(r.right - r.left, 300);  // scrolling never resizes it
}

TEST_F(AssistantContentTest, FollowingHostedWindowTakesTheSheetSizeAndStaysOn) {
  CRV_AssistantContent content(&options_);
  Make(content);
  content.EnableFollowSize(true);
  content.EnableFollowSize(false);  // cannot be switched off again
  content.SetExtent(120);
  Page page;
  ASSERT_TRUE(page.Make(&top_, 300, 250, RGB(255, 255, 255)));
  ASSERT_TRUE(content.AttachWindow(&page));
  RECT r = InParent(page);
  EXPECT_EQ(r.right - r.left, 190);
  EXPECT_EQ(r.bottom - r.top, 120);
  content.SetExtent(60);
  r = InParent(page);
  EXPECT_EQ(r.bottom - r.top, 60);
  EXPECT_EQ(content.GetContentSheet().CWnd::GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
}

TEST_F(AssistantContentTest, VeilCoversTheVisibleAreaWithTheInverseLevel) {
  options_.ModifyFlags(RVASSIST_VEILS, 0);
  CRV_AssistantContent content(&options_);
  Make(content);
  content.SetExtent(170);
  content.Layout();
  CRV_AssistantVeil& veil = content.GetVeil();
  ASSERT_NE(veil.GetSafeHwnd(), nullptr);
  EXPECT_EQ(veil.GetAlpha(), 0);

  EXPECT_EQ(content.SetLevel(100), 255);
  EXPECT_EQ(veil.GetAlpha(), 155);
  content.UpdateVeil();
  RECT expected;
  content.CWnd::GetWindowRect(&expected);
  EXPECT_EQ(veil.GetRect().left, expected.left);
  EXPECT_EQ(veil.GetRect().bottom, expected.bottom);
  EXPECT_TRUE(veil.IsShown());
  EXPECT_EQ(veil.GetDirty(), 0);

  // A colour change alone repaints the surface and hands it over again.
  veil.SetColor(RGB(1, 2, 3));
  EXPECT_EQ(veil.GetDirty(), RVVEIL_DIRTY_COLOR);
  veil.Refresh();
  EXPECT_EQ(veil.GetDirty(), 0);

  // A closed topic's area (extent 0) leaves nothing to cover.
  content.Place(RECT{5, 25, 195, 25});
  content.UpdateVeil();
  EXPECT_FALSE(veil.IsShown());
  options_.ModifyFlags(0, RVASSIST_VEILS);
}

TEST_F(AssistantContentTest, VeilBlendsItsColourOverThePage) {
  options_.ModifyFlags(RVASSIST_VEILS, 0);
  CRV_AssistantContent content(&options_);
  Make(content);
  content.EnableFollowSize(true);
  content.SetExtent(170);
  content.Layout();
  Page page;
  ASSERT_TRUE(page.Make(&top_, 10, 10, RGB(255, 255, 255)));
  ASSERT_TRUE(content.AttachWindow(&page));
  content.SetLevel(100);
  content.UpdateVeil();
  top_.UpdateWindow();
  top_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

  RECT area;
  content.CWnd::GetWindowRect(&area);
  auto screen = lumira::gdi::Surface::Create(800, 600, 32);
  lumira::user::ComposeScreen(*screen, RGB(0, 0, 0));
  const uint32_t pixel = screen->Pixel(area.left + 20, area.top + 20);
  // White page, veil RGB(64, 64, 64) at alpha 155.
  const int expected = (255 * (255 - 155) + 64 * 155) / 255;
  for (int shift : {0, 8, 16}) {
    const int channel = static_cast<int>((pixel >> shift) & 0xFF);
    EXPECT_NEAR(channel, expected, 1) << std::hex << pixel;
  }
  options_.ModifyFlags(0, RVASSIST_VEILS);
}

}  // namespace

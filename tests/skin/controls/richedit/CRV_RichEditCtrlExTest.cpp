#include "skin/controls/richedit/CRV_RichEditCtrlEx.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/hostbars/CRV_HostScrollBar.h"
#include "skin/controls/richedit/CRV_AFX_RICHEDITEX_STATE.h"

namespace {

class CRV_RichEditCtrlExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  void Make(CRV_RichEditCtrlEx& edit, int id) {
    tagsRVRichEditInit init;
    init.options = RVRE_OPT_CREATE | RVRE_OPT_INIT | RVRE_OPT_CREATERVSCROLLBARS | RVRE_OPT_RVSCROLLBARH |
                   RVRE_OPT_RVSCROLLBARV | RVRE_OPT_BACKGROUNDCOLOR;
    init.style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_WANTRETURN;
    init.rect = RECT{10, 10, 150, 80};
    init.flags = RVRE_FLAG_USERVSCROLLBARS;
    ASSERT_TRUE(edit.Init(&dialog_, id, &init));
  }
  void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }

  CWnd dialog_;
};

TEST_F(CRV_RichEditCtrlExTest, TwoControlsLoadTheLibraryOnce) {
  CRV_RichEditCtrlEx first, second;
  Make(first, 40);
  Make(second, 41);
  EXPECT_NE(CRV_AFX_RICHEDITEX_STATE::Instance().GetModule(), nullptr);
  EXPECT_EQ(CRV_AFX_RICHEDITEX_STATE::Instance().GetLoadCount(), 1);
  char name[64] = {};
  GetClassName(first.GetSafeHwnd(), name, sizeof name);
  EXPECT_STREQ(name, "RichEdit20A");
}

TEST_F(CRV_RichEditCtrlExTest, TypingPastTheHeightMovesTheVerticalBar) {
  CRV_RichEditCtrlEx edit;
  Make(edit, 40);
  CRV_HostScrollBar* bar = edit.GetScrollBar(1, false);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetSafeHwnd(), nullptr);
  EXPECT_EQ(bar->GetBuddy(), &edit);
  EXPECT_TRUE(bar->GetBarFlags() & RVSB_FLAG_NOINTERNALUPDATE);
  const int before = bar->GetGivenScrollInfo().nMax;
  edit.SetFocus();
  for (int i = 0; i < 12; ++i) {
    lumira::user::InjectText("line");
    lumira::user::InjectKey(VK_RETURN, true);
    lumira::user::InjectKey(VK_RETURN, false);
  }
  Pump();
  SCROLLINFO native{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(edit.GetSafeHwnd(), SB_VERT, &native));
  const SCROLLINFO& given = bar->GetGivenScrollInfo();
  EXPECT_GT(given.nMax, before);
  EXPECT_EQ(given.nMax, native.nMax);
  EXPECT_EQ(given.nPage, native.nPage);
  EXPECT_EQ(given.nPos, native.nPos);
  EXPECT_GT(given.nPos, 0);
  // The bar sits in the strip right of the client area.
  CRect barRect, editRect, client;
  bar->GetWindowRect(&barRect);
  edit.GetWindowRect(&editRect);
  edit.GetClientRect(&client);
  EXPECT_EQ(barRect.top, editRect.top);
  EXPECT_GE(barRect.left, editRect.left + client.Width());
}

TEST_F(CRV_RichEditCtrlExTest, FlagsAndDestroyDecideWhichBarsStay) {
  CRV_RichEditCtrlEx edit;
  Make(edit, 40);
  edit.SetFlags(RVRE_FLAG_NONE);
  EXPECT_NE(edit.GetScrollBar(0, false), nullptr);
  EXPECT_NE(edit.GetScrollBar(1, false), nullptr);
  edit.DestroyScrollBars(2);
  EXPECT_NE(edit.GetScrollBar(0, false), nullptr);
  EXPECT_NE(edit.GetScrollBar(1, false), nullptr);
  edit.SetFlags(RVRE_FLAG_USERVSCROLLBARS);
  EXPECT_EQ(edit.GetScrollBar(0, false), nullptr);
  EXPECT_EQ(edit.GetScrollBar(1, false), nullptr);
  EXPECT_TRUE(edit.GetEventMask() & ENM_UPDATE);
  EXPECT_EQ(edit.GetScrollBar(2, true), nullptr);
  // Without skinned bars none is made.
  edit.SetFlags(RVRE_FLAG_NONE);
  EXPECT_FALSE(edit.CreateScrollBar(1, 90, 0, 0, nullptr));
}

TEST_F(CRV_RichEditCtrlExTest, SkinnedArrowOfTheBarScrollsTheText) {
  // A bar in skinned parts: arrows and a track instead of the native bar.
  ScrollBarSetup setup;
  setup.options = RVSB_OPT_CREATERVCONTROLS | RVSB_OPT_BUTTONLESS | RVSB_OPT_BUTTONMORE | RVSB_OPT_FADERSCROLL;
  setup.barFlags = RVSB_FLAG_USERVCONTROLS | RVSB_FLAG_VERTICAL;
  for (ScrollBarPartBlock& block : setup.parts) {
    block.style = WS_CHILD | WS_VISIBLE;
    block.rect = RECT{0, 0, 16, 16};
  }
  tagsRVRichEditInit init;
  init.options = RVRE_OPT_CREATE | RVRE_OPT_INIT | RVRE_OPT_CREATERVSCROLLBARS | RVRE_OPT_RVSCROLLBARV;
  init.style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL;
  init.rect = RECT{10, 10, 150, 80};
  init.flags = RVRE_FLAG_USERVSCROLLBARS;
  init.vertical.setup = &setup;
  CRV_RichEditCtrlEx edit;
  ASSERT_TRUE(edit.Init(&dialog_, 40, &init));
  CRV_HostScrollBar* bar = edit.GetScrollBar(1, false);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsSkinned());
  CRV_UniButton* down = bar->GetButton(false);
  ASSERT_NE(down, nullptr);
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += "line\r\n";
  edit.SetWindowText(lines.c_str());
  ASSERT_EQ(edit.GetFirstVisibleLine(), 0);
  down->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
  down->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 8));
  EXPECT_EQ(edit.GetFirstVisibleLine(), 1);
  EXPECT_EQ(bar->GetGivenScrollInfo().nPos, 1);
}

}  // namespace

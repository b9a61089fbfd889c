/*
 * Checks CRV_TabCtrl when separate skinned buttons stand in for its tabs. The fixture puts a tab
 * control and three buttons side by side in one dialog and hands the buttons to the control. A
 * press on a button then has to select the tab, notify the dialog and move the check mark. The
 * other tests cover the native strip, which is deaf in this mode, and the control's own layout,
 * where a listener paints the page.
 */
#include "skin/controls/tabs/CRV_TabCtrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/tabs/CRV_TabCtrlListener.h"
#include "skin/core/templates/tagsRVBTemplate.h"

namespace {

class CNotes : public CWnd {
 public:
  std::vector<UINT> codes;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    // Noted before the base class sees it, so the list has the order in which the notifications
    // came in.
    codes.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
    return CWnd::OnNotify(wParam, lParam, result);
  }
};

class CPagePainter : public CRV_TabCtrlListener {
 public:
  int painted = 0;
  RECT page{};
  void OnTabCtrlPaint(const CRV_Sender&, CDC*, RECT* r) override {
    ++painted;
    // Copies the rectangle, because the pointer is only sure to be good during the call.
    page = *r;
  }
};

class CRV_TabCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(tabs_.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 310, 210}, &dialog_, 70));
    face_.Create(40, 20, 24, 0);
    // The buttons are children of the dialog, not of the tab control, and stand at x = 10, 70 and
    // 130 below it. Both states use the same picture since no test looks at pixels. AddTabButton
    // takes over ownership, so tests reach the buttons through GetTabButton from then on.
    for (int i = 0; i < 3; ++i) {
      auto button = std::make_unique<CRV_UniButton>();
      tagsRVBTemplate t;
      t.options = RVB_OPT_CREATE | RVB_OPT_INIT;
      t.style = WS_CHILD | WS_VISIBLE;
      t.rect = RECT{10 + 60 * i, 220, 50 + 60 * i, 240};
      std::strcpy(t.text, "Tab");
      t.standardDib = &face_;
      t.pressedDib = &face_;
      t.placement = RECT{0, 0, 40, 20};
      ASSERT_TRUE(button->CreateFromTemplate(&dialog_, static_cast<UINT>(80 + i), &t));
      tabs_.AddTabButton("Tab", std::move(button));
    }
    tabs_.SetModeFlags(CRV_TabCtrl::kButtonTabs);
  }
  void TearDown() override {
    tabs_.DestroyWindow();
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  static bool Checked(CRV_UniButton* b) { return b->GetCheck() != 0; }

  CNotes dialog_;
  CRV_TabCtrl tabs_;
  CRV_DIB face_;
};

TEST_F(CRV_TabCtrlTest, PressingATabButtonSelectsItsTab) {
  // Checks the first button beforehand, so that the press on the third has a mark to take away.
  tabs_.GetTabButton(0)->SetCheck(TRUE, FALSE);
  CRV_UniButton* third = tabs_.GetTabButton(2);
  third->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(tabs_.GetCurSel(), 2);
  ASSERT_FALSE(dialog_.codes.empty());
  EXPECT_EQ(dialog_.codes.front(), static_cast<UINT>(-551));
  // Pressing already moves the selection and clears the old mark, but the new button is checked
  // only on release. Between the two, neither of them is checked.
  EXPECT_FALSE(Checked(tabs_.GetTabButton(0)));
  EXPECT_FALSE(Checked(third));
  third->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(Checked(third));
  EXPECT_FALSE(Checked(tabs_.GetTabButton(1)));
  EXPECT_EQ(tabs_.IndexOfButton(third), 2);
  EXPECT_EQ(tabs_.IndexOfButton(&dialog_), -1);
}

TEST_F(CRV_TabCtrlTest, NativeStripIgnoresClicksInButtonMode) {
  RECT native{};
  // Asks the base class for the native strip's rectangle. The control's own GetItemRect answers
  // with the button's rectangle in this mode, and a click there would miss the strip.
  ASSERT_TRUE(tabs_.CTabCtrl::GetItemRect(1, &native));
  tabs_.SetCurSel(0);
  tabs_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(native.left + 3, native.top + 3));
  EXPECT_EQ(tabs_.GetCurSel(), 0);
  // The item rectangle is the button's, in the dialog's coordinates.
  RECT r{};
  ASSERT_TRUE(tabs_.GetItemRect(1, &r));
  // Button 1 was placed at 10 + 60 * 1 = 70.
  EXPECT_EQ(r.left, 70);
  EXPECT_EQ(r.top, 220);
  // Without button tabs the strip works as usual.
  tabs_.SetModeFlags(0);
  tabs_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(native.left + 3, native.top + 3));
  EXPECT_EQ(tabs_.GetCurSel(), 1);
  // With button mode off, even a button that belongs to a tab is no longer found.
  EXPECT_EQ(tabs_.IndexOfButton(tabs_.GetTabButton(1)), -1);
}

TEST_F(CRV_TabCtrlTest, OwnLayoutLinesUpButtonsAndLetsListenersPaintThePage) {
  tabs_.SetModeFlags(CRV_TabCtrl::kButtonTabs | CRV_TabCtrl::kOwnLayout);
  tabs_.GetTabButton(1)->ShowWindow(SW_HIDE);
  CPagePainter painter;
  tabs_.RegisterListener(&painter);
  tabs_.SetCurSel(2);
  // RDW_UPDATENOW paints before the call returns, so the count can be read on the next line
  // without pumping messages.
  tabs_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(painter.painted, 1);
  CRect first, third;
  tabs_.GetTabButton(0)->CWnd::GetWindowRect(&first);
  tabs_.GetTabButton(2)->CWnd::GetWindowRect(&third);
  CRect own;
  tabs_.CWnd::GetWindowRect(&own);
  // The row starts at the control's left edge and each visible button follows the one before
  // without a gap. The page handed to the listener begins right below, at the height of a button.
  EXPECT_EQ(first.left, own.left);
  EXPECT_EQ(third.left, first.right);  // the hidden second button is skipped
  EXPECT_EQ(third.top, first.top);
  EXPECT_TRUE(Checked(tabs_.GetTabButton(2)));
  EXPECT_EQ(painter.page.top, first.Height());
  tabs_.UnregisterListener(&painter);
}

}  // namespace

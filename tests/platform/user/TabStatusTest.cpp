/*
 * Checks the tab control and the status bar together with what they tell their parent. The
 * fixture's handler stands in for the parent's code: it keeps the notification codes and the
 * owner-draw requests in order, and can refuse one chosen code. The tests send control messages or
 * inject clicks, then compare the answers and these lists. Because the lists grow through a whole
 * test, they are cleared before a step whose entries are to be compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/CommonControls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

class TabStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    // Installed after parent_ is set, because the handler compares windows with it. Messages to
    // other windows are left alone.
    TheRecorder().handler = [this](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
      if (window != parent_) return false;
      if (message == WM_NOTIFY) {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        codes_.push_back(code);
        // For TCN_SELCHANGING a TRUE answer forbids the change, so setting refuse_ to that code
        // keeps the old tab selected.
        result = code == refuse_ ? TRUE : FALSE;
        return true;
      }
      if (message == WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Copies the values out, since the structure belongs to the sender and need not last
        // beyond the message.
        drawn_.push_back({draw->CtlType, draw->itemID, draw->itemData});
        result = TRUE;
        return true;
      }
      return false;
    };
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
  }
  // The parts of a draw request that show which item was meant and what data came with it.
  struct Drawn {
    UINT type;
    UINT item;
    ULONG_PTR data;
    bool operator==(const Drawn& o) const { return type == o.type && item == o.item && data == o.data; }
  };
  HWND parent_ = nullptr;
  std::vector<UINT> codes_;
  std::vector<Drawn> drawn_;
  UINT refuse_ = 0;
};

TEST_F(TabStatusTest, TabsSelectByClickAfterAskingAndByMessageSilently) {
  HWND tabs = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 150, parent_,
                             reinterpret_cast<HMENU>(6), nullptr, nullptr);
  const char* names[] = {"General", "Colours", "Advanced"};
  for (int i = 0; i < 3; ++i) {
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(names[i]);
    // Gives the tabs the values 70, 71 and 72, which come back later from TCM_GETITEM and as the
    // item data when drawing.
    item.lParam = 70 + i;
    EXPECT_EQ(SendMessage(tabs, TCM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
  }
  // The first tab is selected without being asked for.
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 1, 0), 0) << "the previous selection";
  // There is no tab 5. The call answers -1 and tab 1 stays selected, as the refused click further
  // down confirms.
  EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 5, 0), -1);
  EXPECT_TRUE(codes_.empty()) << "selecting by message tells nobody";

  RECT third{};
  SendMessage(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
  // Takes the middle of the rectangle the control reports, so the test does not depend on the tab
  // widths. Control and parent both start at 0,0, so the same point serves for the injected click.
  const POINT at{(third.left + third.right) / 2, (third.top + third.bottom) / 2};
  TCHITTESTINFO hit{at, 0};
  EXPECT_EQ(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
  refuse_ = TCN_SELCHANGING;
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, at);
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, at);
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 1) << "refused";
  refuse_ = 0;
  // The refused click was announced too, and its code must not count towards the next one.
  codes_.clear();
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, at);
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, at);
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(codes_, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

  // Room for four characters and the closing zero, so "Colours" comes back cut to "Colo".
  char text[5];
  TCITEM get{};
  get.mask = TCIF_TEXT | TCIF_PARAM;
  get.pszText = text;
  get.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessage(tabs, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&get)));
  EXPECT_STREQ(text, "Colo");
  EXPECT_EQ(get.lParam, 71);
  RECT page{0, 0, 300, 150};
  SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  EXPECT_GT(page.top, third.bottom - 1) << "the display area lies below the tabs";
  // TRUE turns the calculation round, from display area to window, and so gives back the rectangle
  // it began with.
  SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&page));
  EXPECT_EQ(page.top, 0);
  EXPECT_EQ(page.right, 300);

  // Turning the style on later is enough: the next paint asks the parent to draw the three tabs in
  // order.
  SetWindowLongPtr(tabs, GWL_STYLE, GetWindowLongPtr(tabs, GWL_STYLE) | TCS_OWNERDRAWFIXED);
  drawn_.clear();
  InvalidateRect(tabs, nullptr, TRUE);
  UpdateWindow(tabs);
  EXPECT_EQ(drawn_, (std::vector<Drawn>{{ODT_TAB, 0, 70}, {ODT_TAB, 1, 71}, {ODT_TAB, 2, 72}}));
}

TEST_F(TabStatusTest, StatusBarKeepsItsPartsAtTheBottom) {
  // Created with no size at all; the bar itself takes the parent's width and sits at its bottom.
  HWND bar = CreateWindowEx(0, STATUSCLASSNAME, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, parent_,
                            reinterpret_cast<HMENU>(8), nullptr, nullptr);
  RECT r{};
  GetWindowRect(bar, &r);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(r.right - r.left, 300);
  int edges[] = {100, 200, -1};
  EXPECT_TRUE(SendMessage(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
  int got[3] = {};
  EXPECT_EQ(SendMessage(bar, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(got)), 3);
  EXPECT_EQ(got[1], 200);
  RECT last{};
  ASSERT_TRUE(SendMessage(bar, SB_GETRECT, 2, reinterpret_cast<LPARAM>(&last)));
  EXPECT_EQ(last.right, 300) << "-1 reaches the end";
  EXPECT_FALSE(SendMessage(bar, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&last)));

  EXPECT_TRUE(SendMessage(bar, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("Ready")));
  EXPECT_FALSE(SendMessage(bar, SB_SETTEXT, 7, reinterpret_cast<LPARAM>("nowhere")));
  char text[16] = "";
  // The low word of the answer is the length of the text, 5 for "Ready".
  EXPECT_EQ(LOWORD(SendMessage(bar, SB_GETTEXT, 1, reinterpret_cast<LPARAM>(text))), 5);
  EXPECT_STREQ(text, "Ready");
  // The part number and the drawing type share wParam. For an owner-drawn part lParam is not read
  // as text but handed back as the item data, here 55.
  SendMessage(bar, SB_SETTEXT, 2 | SBT_OWNERDRAW, 55);
  drawn_.clear();
  InvalidateRect(bar, nullptr, TRUE);
  UpdateWindow(bar);
  EXPECT_EQ(drawn_, (std::vector<Drawn>{{0, 2, 55}}));

  MoveWindow(parent_, 0, 0, 400, 300, TRUE);
  // The message carries no size, so the bar has to take its new place from the parent.
  SendMessage(bar, WM_SIZE, 0, 0);
  GetWindowRect(bar, &r);
  EXPECT_EQ(r.bottom, 300) << "the parent passes its new size on";
  EXPECT_EQ(r.right, 400);
}

}  // namespace

/*
 * Tests the header control through its messages and through injected mouse drags. The fixture
 * makes a parent with a header of three equal items, and the parent's handler logs the notices and
 * can refuse one of them. Drags go through the message queue, so each step is pumped before the
 * next. The tests then compare the header's order and widths with the notices that led to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/CommonControls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::MouseButton;

class HeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 100);
  }
  // The headers are children of the parent and go with it. The pump clears out what the
  // destruction left in the queue.
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
  }
  // A header at (0, 0) with items "one", "two", "three" 100 pixels wide each.
  HWND Header(DWORD style) {
    HWND header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 400, 24, parent_,
                                 reinterpret_cast<HMENU>(5), nullptr, nullptr);
    const char* names[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
      HDITEM item{};
      item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
      item.pszText = const_cast<char*>(names[i]);
      item.cxy = 100;
      item.fmt = HDF_STRING | HDF_CENTER;
      // Values 10 to 12 differ from the indexes 0 to 2, so a mix-up of the two would show.
      item.lParam = 10 + i;
      EXPECT_EQ(SendMessage(header, HDM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
    }
    return header;
  }
  // Records the HDN_ codes; `refuse` answers non-zero to that code.
  void Record(UINT refuse = 0) {
    codes_.clear();
    // The handler uses this fixture, and each test's SetUp replaces the recorder before a new one
    // is set. The control's own messages are let through, as only the parent's notices count.
    TheRecorder().handler = [this, refuse](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
      if (window != parent_ || message != WM_NOTIFY) return false;
      const auto* notice = reinterpret_cast<const NMHEADER*>(lParam);
      codes_.push_back(notice->hdr.code);
      items_.push_back(notice->iItem);
      // A non-zero answer is how a parent says no. The default 0 matches no HDN_ code, so nothing
      // is refused then.
      result = notice->hdr.code == refuse ? TRUE : FALSE;
      return true;
    };
  }
  // The result lists item indexes from left to right: {1, 2, 0} means that item 0 is shown last.
  // The -1 filling shows up if the control leaves a place unwritten.
  static std::vector<int> Order(HWND header) {
    std::vector<int> order(3, -1);
    SendMessage(header, HDM_GETORDERARRAY, 3, reinterpret_cast<LPARAM>(order.data()));
    return order;
  }
  // Takes the pointer halfway first and then to the target, so the header sees movement before it
  // arrives. From 40 to 290 the middle stop is at 165. The button is released where the last move
  // ended.
  static void Drag(POINT from, POINT to) {
    InjectMouseButton(MouseButton::Left, true, from);
    lumira::test::Pump();
    InjectMouseMove(POINT{(from.x + to.x) / 2, to.y});
    lumira::test::Pump();
    InjectMouseMove(to);
    lumira::test::Pump();
    InjectMouseButton(MouseButton::Left, false, to);
    lumira::test::Pump();
  }
  // Leaves one code out of the log, so a test can check the order of the others without fixing how
  // often that one comes.
  std::vector<UINT> Without(UINT code) const {
    std::vector<UINT> out;
    for (UINT c : codes_)
      if (c != code) out.push_back(c);
    return out;
  }
  HWND parent_ = nullptr;
  std::vector<UINT> codes_;
  std::vector<int> items_;
};

TEST_F(HeaderTest, ItemsKeepTheirValuesAndAreFoundByPoint) {
  HWND header = Header(HDS_BUTTONS);
  EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
  // Room for three letters and the zero, one of each too few for "three".
  char text[4];
  HDITEM got{};
  got.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM | HDI_ORDER | HDI_FORMAT;
  got.pszText = text;
  got.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessage(header, HDM_GETITEM, 2, reinterpret_cast<LPARAM>(&got)));
  EXPECT_STREQ(text, "thr") << "cut to the buffer, terminated";
  EXPECT_EQ(got.cxy, 100);
  EXPECT_EQ(got.lParam, 12);
  EXPECT_EQ(got.iOrder, 2);
  EXPECT_EQ(got.fmt, HDF_STRING | HDF_CENTER);
  // The items are 0 to 2, so index 3 must be refused.
  EXPECT_FALSE(SendMessage(header, HDM_GETITEM, 3, reinterpret_cast<LPARAM>(&got)));
  RECT r{};
  ASSERT_TRUE(SendMessage(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 200);

  struct Case {
    POINT point;
    UINT flags;
    int item;
  } cases[] = {
      {{50, 10}, HHT_ONHEADER, 0},
      {{101, 10}, HHT_ONDIVIDER, 0},  // a divider belongs to the item on its left
      {{250, 10}, HHT_ONHEADER, 2},
      {{350, 10}, HHT_NOWHERE, -1},
      {{50, -3}, HHT_ABOVE, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.x);
    HDHITTESTINFO hit{c.point, 0, 0};
    // The message returns the item and also fills in the flags. The point at x = 350 is inside the
    // 400 pixel control but past the last item, which ends at 300.
    EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.item);
    EXPECT_EQ(hit.flags, c.flags);
  }

  // Item 0 appears twice and item 2 is missing, so this order cannot be shown.
  int bad[] = {0, 0, 1};
  EXPECT_FALSE(SendMessage(header, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad))) << "not a permutation";
  int good[] = {2, 0, 1};
  EXPECT_TRUE(SendMessage(header, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(good)));
  // Item rectangles follow the display order, while the index still names the same item.
  SendMessage(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 0) << "shown first";
  EXPECT_EQ(SendMessage(header, HDM_ORDERTOINDEX, 0, 0), 2);
}

TEST_F(HeaderTest, DraggingAnItemReordersUnlessTheParentRefuses) {
  struct Case {
    const char* what;
    UINT refuse;
    std::vector<int> order;
  } cases[] = {
      {"accepted", 0, {1, 2, 0}},
      {"refused at the start", HDN_BEGINDRAG, {0, 1, 2}},
      {"refused at the end", HDN_ENDDRAG, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new header each round, so every case starts from the order 0, 1, 2.
    HWND header = Header(HDS_BUTTONS | HDS_DRAGDROP);
    Record(c.refuse);
    // Starts in item 0 and ends in the right half of item 2, which covers 200 to 300. Item 0
    // therefore lands behind it, giving {1, 2, 0}.
    Drag(POINT{40, 10}, POINT{290, 10});
    EXPECT_EQ(Order(header), c.order);
    EXPECT_EQ(codes_.front(), HDN_BEGINDRAG);
    EXPECT_EQ(std::count(codes_.begin(), codes_.end(), HDN_ITEMCLICK), 0) << "a drag is no click";
    if (!c.refuse) {
      // The order changes only after the parent has accepted the end of the drag, so
      // HDN_ITEMCHANGED comes last.
      EXPECT_EQ(Without(HDN_ITEMCHANGING), (std::vector<UINT>{HDN_BEGINDRAG, HDN_ENDDRAG, HDN_ITEMCHANGED}));
    }
    DestroyWindow(header);
  }
}

TEST_F(HeaderTest, ClickingAnItemAndDraggingADivider) {
  HWND header = Header(HDS_BUTTONS | HDS_FULLDRAG);
  Record();
  // Press and release at the same point inside item 1, away from its dividers, make a click.
  InjectMouseButton(MouseButton::Left, true, POINT{150, 10});
  InjectMouseButton(MouseButton::Left, false, POINT{150, 10});
  lumira::test::Pump();
  EXPECT_EQ(codes_, std::vector<UINT>{HDN_ITEMCLICK});
  EXPECT_EQ(items_, std::vector<int>{1});

  Record();
  // The divider of item 0 is at 100. Moving it 30 pixels to the right widens the item from 100 to
  // 130.
  Drag(POINT{100, 10}, POINT{130, 10});
  HDITEM width{};
  width.mask = HDI_WIDTH;
  SendMessage(header, HDM_GETITEM, 0, reinterpret_cast<LPARAM>(&width));
  EXPECT_EQ(width.cxy, 130);
  EXPECT_EQ(codes_.front(), HDN_BEGINTRACK);
  EXPECT_EQ(codes_.back(), HDN_ENDTRACK);
  EXPECT_GT(std::count(codes_.begin(), codes_.end(), HDN_TRACK), 0);
  EXPECT_GT(std::count(codes_.begin(), codes_.end(), HDN_ITEMCHANGED), 0) << "a full drag changes as it goes";

  Record(HDN_BEGINTRACK);
  // The divider is now at 130, where the first drag left it, so the second one has to start there.
  Drag(POINT{130, 10}, POINT{180, 10});
  SendMessage(header, HDM_GETITEM, 0, reinterpret_cast<LPARAM>(&width));
  EXPECT_EQ(width.cxy, 130) << "a refused resize changes nothing";
  // After the refusal the header follows the mouse no further: no tracking, no change and no click
  // is reported.
  EXPECT_EQ(codes_, std::vector<UINT>{HDN_BEGINTRACK});
}

}  // namespace

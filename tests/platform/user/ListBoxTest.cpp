/*
 * Drives a list box through window messages and injected input, and checks its answers, its
 * selection and the notices it sends its parent. The recorder logs the messages the parent
 * receives, and Notices() filters that log down to the WM_COMMAND codes that carry the list's id.
 * Injected input takes effect once the queue is pumped, so a check after a click or key needs
 * Pump() first, while SendMessage acts at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/Controls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectKey;
using lumira::user::InjectMouseButton;
using lumira::user::InjectText;
using lumira::user::MouseButton;

constexpr int kListBoxId = 21;

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
  }
  // Creates the list, fills it and gives it the focus, then pumps and clears the recorder, so
  // messages caused by the setup do not show up in Notices(). LB_ADDSTRING sorts under LBS_SORT
  // and appends otherwise.
  HWND List(DWORD style, std::vector<const char*> items = {}, int height = 200) {
    HWND list = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, height, parent_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListBoxId)), nullptr, nullptr);
    for (const char* item : items) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SetFocus(list);
    lumira::test::Pump();
    TheRecorder().Clear();
    return list;
  }
  // A control's WM_COMMAND carries its id in the low word of wParam and the notice code in the
  // high word.
  std::vector<int> Notices() const {
    std::vector<int> out;
    for (const auto& s : TheRecorder().seen)
      if (s.window == parent_ && s.message == WM_COMMAND && LOWORD(s.wParam) == kListBoxId) out.push_back(HIWORD(s.wParam));
    return out;
  }
  // The list itself says where the item is, so the item must be in view. The key is pumped before
  // the click and released after it, so the list finds it held when the button goes down.
  static void ClickItem(HWND list, int index, int key = 0) {
    RECT r;
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + 5, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    if (key) InjectKey(key, true), lumira::test::Pump();
    InjectMouseButton(MouseButton::Left, true, p);
    InjectMouseButton(MouseButton::Left, false, p);
    lumira::test::Pump();
    if (key) InjectKey(key, false), lumira::test::Pump();
  }
  static std::string Text(HWND list, int index) {
    char buffer[64] = "";
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  HWND parent_ = nullptr;
};

TEST_F(ListBoxTest, ItemsAreSortedFoundAndBadIndexesAnswerErrors) {
  HWND list = List(LBS_SORT, {"pear", "Apple", "banana", "apricot"});
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(Text(list, 0), "Apple");
  EXPECT_EQ(Text(list, 1), "apricot");
  EXPECT_EQ(Text(list, 3), "pear");
  // LB_INSERTSTRING ignores LBS_SORT. The order is now Apple, zebra, apricot, banana, pear, and
  // the indexes below count from that.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zebra")), 1) << "insert keeps its place";
  EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 2, 77), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 77);

  // The rows share one list, so their order matters. A search starts after the index in wParam,
  // and -1 starts at the top: "ap" after 0 passes zebra and finds apricot at 2, and "apple" after
  // 3 tries pear and wraps to 0. Deleting zebra leaves four items and moves banana from 3 to 2,
  // the answer the later rows expect.
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
  } cases[] = {
      {"prefix, any case", LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("AP"), 0},
      {"prefix after an index", LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("ap"), 2},
      {"search wraps around", LB_FINDSTRING, 3, reinterpret_cast<LPARAM>("apple"), 0},
      {"exact", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("PEAR"), 4},
      {"exact is not a prefix", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("pea"), LB_ERR},
      {"text length", LB_GETTEXTLEN, 1, 0, 5},
      {"bad text index", LB_GETTEXTLEN, 9, 0, LB_ERR},
      {"bad data index", LB_GETITEMDATA, static_cast<WPARAM>(-2), 0, LB_ERR},
      {"bad selection", LB_SETCURSEL, 9, 0, LB_ERR},
      {"bad delete", LB_DELETESTRING, 5, 0, LB_ERR},
      {"delete answers the count left", LB_DELETESTRING, 1, 0, 4},
      {"bad insert", LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x"), LB_ERR},
      {"select by prefix", LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ban"), 2},
      {"selection", LB_GETCURSEL, 0, 0, 2},
      {"no multiple selection here", LB_GETSELCOUNT, 0, 0, LB_ERR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SendMessage(list, c.message, c.wParam, c.lParam), c.answer);
  }
  EXPECT_TRUE(Notices().empty()) << "messages from the program notify nobody";
}

TEST_F(ListBoxTest, UserSelectionNotifiesOnlyWithNotifyStyle) {
  HWND list = List(LBS_NOTIFY, {"one", "two", "three", "Cherry", "cherry pie"});
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);
  EXPECT_TRUE(Notices().empty());
  ClickItem(list, 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Notices(), std::vector<int>{LBN_SELCHANGE});
  TheRecorder().Clear();
  // Down moves from three (2) to Cherry (3). Typing c then starts after the current item and
  // ignores case, so it reaches cherry pie (4).
  InjectKey(VK_DOWN, true);
  InjectKey(VK_DOWN, false);
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  InjectText("c");
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4) << "typing finds the next item with that start";
  EXPECT_EQ(Notices(), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);

  TheRecorder().Clear();
  SetFocus(parent_);
  EXPECT_EQ(Notices(), std::vector<int>{LBN_KILLFOCUS});

  // The next list takes the same place and id, so this one must go before clicks are aimed there.
  DestroyWindow(list);
  HWND quiet = List(0, {"a", "b"});
  ClickItem(quiet, 1);
  EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 1);
  const auto heard = Notices();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), LBN_SELCHANGE), 0);
}

TEST_F(ListBoxTest, MultipleAndExtendedSelection) {
  HWND multiple = List(LBS_MULTIPLESEL | LBS_NOTIFY, {"a", "b", "c", "d"});
  // A plain click toggles in this style: the selection is 1, then 1 and 3, then 3 alone.
  ClickItem(multiple, 1);
  ClickItem(multiple, 3);
  ClickItem(multiple, 1);
  EXPECT_EQ(SendMessage(multiple, LB_GETSELCOUNT, 0, 0), 1) << "a second click takes an item back";
  EXPECT_EQ(SendMessage(multiple, LB_GETSEL, 3, 0), 1);
  EXPECT_EQ(SendMessage(multiple, LB_SETCURSEL, 0, 0), LB_ERR);
  DestroyWindow(multiple);

  HWND extended = List(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e"});
  // The plain click selects 1 and sets the anchor, Shift extends from there to 1, 2, 3, Ctrl adds
  // 4, and Ctrl on the selected 2 takes it out.
  ClickItem(extended, 1);
  ClickItem(extended, 3, VK_SHIFT);
  ClickItem(extended, 4, VK_CONTROL);
  ClickItem(extended, 2, VK_CONTROL);
  int selected[8] = {};
  const auto n = SendMessage(extended, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(selected));
  EXPECT_EQ(std::vector<int>(selected, selected + n), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(SendMessage(extended, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(selected)), 2) << "only what fits";
  // Index -1 applies LB_SETSEL to the whole list.
  SendMessage(extended, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessage(extended, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, OwnerDrawnItemsAreMeasuredDrawnAndLookedUpByTheOwner) {
  std::vector<ULONG_PTR> drawn;
  LRESULT charAnswer = -2;
  // Installed before the list exists, because a fixed-height owner-drawn list sends WM_MEASUREITEM
  // while it is being created. charAnswer is captured by reference, so the test can change the
  // answer between keystrokes.
  TheRecorder().handler = [&](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (window != parent_) return false;
    if (message == WM_MEASUREITEM) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
      result = TRUE;
      return true;
    }
    if (message == WM_DRAWITEM) {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      EXPECT_EQ(draw->CtlType, ODT_LISTBOX);
      EXPECT_EQ(draw->rcItem.bottom - draw->rcItem.top, 20);
      drawn.push_back(draw->itemData);
      result = TRUE;
      return true;
    }
    if (message == WM_CHARTOITEM) {
      result = charAnswer;
      return true;
    }
    return false;
  };
  HWND list = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, 10, 10, 150, 50, parent_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListBoxId)), nullptr, nullptr);
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 20);
  for (LPARAM value : {101, 102, 103, 104}) SendMessage(list, LB_ADDSTRING, 0, value);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 103) << "without strings the value is the item's data";
  // 50 pixels hold two and a half rows of 20, so the third item is drawn although cut.
  UpdateWindow(list);
  EXPECT_EQ(drawn, (std::vector<ULONG_PTR>{101, 102, 103})) << "the visible items, the last one cut";

  SetFocus(list);
  SendMessage(list, LB_SETCURSEL, 0, 0);
  InjectText("x");
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0) << "-2: the owner handled it";
  // An answer of 0 or more to WM_CHARTOITEM is the item to select. With 1 at the top, item 3 would
  // span 40 to 60 of the 50 pixels, so the top moves to 2, where it spans 20 to 40.
  charAnswer = 3;
  InjectText("x");
  lumira::test::Pump();
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2) << "the chosen item is scrolled into view";
}

TEST_F(ListBoxTest, BarFollowsTheTopIndex) {
  std::vector<const char*> many(20, "item");
  HWND list = List(WS_VSCROLL, many, 100);
  const auto height = SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
  ASSERT_GT(height, 0);
  // Counts whole rows. With a row height of 16, for example, 6 fit: selecting 15 puts 10 at the
  // top, and the furthest top is 14.
  const int visible = static_cast<int>(100 / height);
  SendMessage(list, LB_SETCURSEL, 15, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 15 - visible + 1);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 15 - visible + 1);
  SendMessage(list, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 19, 0), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 20 - visible) << "never past the last full page";
}

}  // namespace

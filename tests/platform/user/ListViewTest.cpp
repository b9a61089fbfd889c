/*
 * Runs a report-style list view through messages, clicks and keys, and checks its state and the
 * WM_NOTIFY traffic to its parent. The fixture's handler turns a notification into a Notice,
 * stores it in notices_ and returns what answer_ says, or 0 while answer_ is empty, so a test
 * plays the owner by setting answer_. Time comes from a test clock that Click() moves forward.
 * List() clears notices_ once the rows are in, so a test sees what happens after the setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/CommonControls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectKey;
using lumira::user::InjectMouseButton;
using lumira::user::InjectText;
using lumira::user::MouseButton;

// One notification in a common form. The item stays -1 and the text null for codes the handler
// does not unpack.
struct Notice {
  UINT code;
  int item;
  int subItem;
  std::optional<std::string> text;  // label edits: null when cancelled
  DWORD stage;                      // custom drawing
};

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    // The clock goes in before the first window and comes out in TearDown after the windows are
    // destroyed and the queue is pumped, because it is a member and dies with the fixture.
    platform::Clock::Install(&clock_);
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
    TheRecorder().handler = [this](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
      if (window != parent_ || message != WM_NOTIFY) return false;
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      Notice n{header->code, -1, 0, std::nullopt, 0};
      if (header->code == NM_CLICK || header->code == NM_DBLCLK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        n.item = click->iItem;
        n.subItem = click->iSubItem;
      } else if (header->code == LVN_ENDLABELEDIT || header->code == LVN_BEGINLABELEDIT) {
        const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
        n.item = info->item.iItem;
        // The string belongs to the sender, so it is copied while the message is being handled.
        if (info->item.pszText) n.text = info->item.pszText;
      } else if (header->code == NM_CUSTOMDRAW) {
        const auto* draw = reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam);
        n.stage = draw->nmcd.dwDrawStage;
        n.item = static_cast<int>(draw->nmcd.dwItemSpec);
      } else if (header->code >= LVN_KEYDOWN && header->code <= LVN_FIRST) {
        // List view codes count down from LVN_FIRST in an unsigned type, so LVN_KEYDOWN is the low
        // end of this range. The label-edit codes are tested earlier because they carry a
        // different struct.
        n.item = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
      }
      // Stored before answer_ is asked, so a refused change is recorded too.
      notices_.push_back(n);
      result = answer_ ? answer_(n) : 0;
      return true;
    };
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
    platform::Clock::Install(nullptr);
  }
  // A report view with columns "Name", "Size", "Kind" and rows "a0".."aN".
  HWND List(DWORD style, int rows = 3) {
    HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 10, 10, 300, 200,
                               parent_, reinterpret_cast<HMENU>(9), nullptr, nullptr);
    const char* names[] = {"Name", "Size", "Kind"};
    for (int c = 0; c < 3; ++c) {
      LVCOLUMN column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = const_cast<char*>(names[c]);
      column.cx = 80;
      SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    for (int i = 0; i < rows; ++i) {
      std::string name = "a" + std::to_string(i), size = std::to_string(i * 10);
      LVITEM item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = i;
      item.pszText = name.data();
      item.lParam = 100 + i;
      SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
      // LVM_INSERTITEM makes the row with its first column, and LVM_SETITEM adds the second. Kind
      // is left unset and reads back as an empty string.
      item.mask = LVIF_TEXT;
      item.iSubItem = 1;
      item.pszText = size.data();
      SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    notices_.clear();
    return list;
  }
  static std::string Text(HWND list, int item, int sub = 0, int size = 64) {
    std::vector<char> buffer(static_cast<size_t>(size));
    LVITEM get{};
    get.iSubItem = sub;
    get.pszText = buffer.data();
    // The size includes the terminator, so 2 leaves room for one character.
    get.cchTextMax = size;
    SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&get));
    return buffer.data();
  }
  // LVM_GETSUBITEMRECT reads its request from the rectangle it fills: left holds the part wanted
  // and top the column. The answer is in client coordinates, while injected clicks need screen
  // ones.
  static POINT RowPoint(HWND list, int item, int sub = 0) {
    RECT r{LVIR_LABEL, sub, 0, 0};
    r.left = LVIR_LABEL;
    r.top = sub;
    SendMessage(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + 8, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
  }
  // Clicks apart in time, so that two never make a double click.
  void Click(POINT p) {
    clock_.AdvanceMilliseconds(GetDoubleClickTime() + 1);
    InjectMouseButton(MouseButton::Left, true, p);
    InjectMouseButton(MouseButton::Left, false, p);
    lumira::test::Pump();
  }
  static void Press(int key) {
    InjectKey(key, true);
    InjectKey(key, false);
    lumira::test::Pump();
  }
  std::vector<UINT> Codes(std::initializer_list<UINT> only) const {
    std::vector<UINT> out;
    for (const Notice& n : notices_)
      if (std::find(only.begin(), only.end(), n.code) != only.end()) out.push_back(n.code);
    return out;
  }
  // Searches from the newest notice back and gives null when the code was not seen. The pointer
  // goes into notices_, so it holds only until the next notice arrives or the vector is cleared.
  const Notice* Last(UINT code) const {
    for (auto it = notices_.rbegin(); it != notices_.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }
  platform::TestClock clock_{1000};
  HWND parent_ = nullptr;
  std::vector<Notice> notices_;
  std::function<LRESULT(const Notice&)> answer_;
};

TEST_F(ListViewTest, ColumnsItemsAndSubItemsAreKeptAndReported) {
  HWND list = List(0);
  HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(Text(list, 2, 1), "20");
  EXPECT_EQ(Text(list, 2, 2), "");
  EXPECT_EQ(Text(list, 1, 0, 2), "a") << "cut to the buffer, terminated";

  RECT first{LVIR_BOUNDS, 1, 0, 0};
  SendMessage(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  EXPECT_EQ(first.left, 80);
  // The array lists columns by position: Size, Name, Kind. Column 1 moves from 80 to 0 while its
  // index stays 1.
  int order[] = {1, 0, 2};
  SendMessage(list, LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order));
  RECT moved{LVIR_BOUNDS, 1, 0, 0};
  SendMessage(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&moved));
  EXPECT_EQ(moved.left, 0) << "the column shown first";

  LVITEM state{};
  state.state = state.stateMask = LVIS_SELECTED;
  SendMessage(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  SendMessage(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
  // The search starts after the given item, so -1 includes the first row, and starting at 2, the
  // last row, finds nothing.
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 1, LVNI_SELECTED), 2);
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, 2, LVNI_SELECTED), -1);
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);
  EXPECT_EQ(Codes({LVN_ITEMCHANGING, LVN_ITEMCHANGED}).size(), 4u);

  notices_.clear();
  EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 0, 0));
  EXPECT_FALSE(SendMessage(list, LVM_DELETEITEM, 5, 0));
  EXPECT_TRUE(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
  // The first code is for row 0, and the failed delete of row 5 sends none. LVM_DELETEALLITEMS
  // then announces itself and, as the answer was 0, sends one LVN_DELETEITEM for each of the two
  // rows left.
  EXPECT_EQ(Codes({LVN_DELETEITEM, LVN_DELETEALLITEMS}),
            (std::vector<UINT>{LVN_DELETEITEM, LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM}));
}

TEST_F(ListViewTest, ClicksSelectAndNotify) {
  HWND list = List(LVS_SHOWSELALWAYS, 4);
  Click(RowPoint(list, 2, 1));
  const Notice* click = Last(NM_CLICK);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->item, 2);
  EXPECT_EQ(click->subItem, 1);
  EXPECT_EQ(SendMessage(list, LVM_GETITEMSTATE, 2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  // The selection moves along with the focus, so the count stays 1.
  Press(VK_DOWN);
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);

  answer_ = [](const Notice& n) -> LRESULT { return n.code == LVN_ITEMCHANGING ? TRUE : 0; };
  Click(RowPoint(list, 0));
  EXPECT_EQ(SendMessage(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED), 0u) << "the owner refused the change";
}

TEST_F(ListViewTest, LabelEditsEndWithTheTextOrNullWhenCancelled) {
  HWND list = List(LVS_EDITLABELS);
  // Gives row 1 the focus, since F2 edits the focused row.
  Click(RowPoint(list, 1));
  answer_ = [](const Notice& n) -> LRESULT { return n.code == LVN_ENDLABELEDIT ? TRUE : 0; };
  Press(VK_F2);
  HWND edit = reinterpret_cast<HWND>(SendMessage(list, LVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetFocus(), edit);
  // Typing replaces the old label, so a1 becomes renamed and not a1renamed.
  InjectText("renamed");
  lumira::test::Pump();
  Press(VK_RETURN);
  const Notice* end = Last(LVN_ENDLABELEDIT);
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(end->text.has_value());
  EXPECT_EQ(*end->text, "renamed");
  EXPECT_EQ(Text(list, 1), "renamed") << "the owner took it";
  EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);

  notices_.clear();
  Click(RowPoint(list, 1));  // a click on the focused item edits it
  ASSERT_NE(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
  EXPECT_EQ(Codes({LVN_BEGINLABELEDIT}).size(), 1u);
  InjectText("other");
  lumira::test::Pump();
  // The answer set above still accepts the end of an edit, so the label stays because the text is
  // null and not because the owner refused it.
  Press(VK_ESCAPE);
  end = Last(LVN_ENDLABELEDIT);
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->text.has_value()) << "Escape: null text";
  EXPECT_EQ(Text(list, 1), "renamed");

  // TRUE means the opposite of what it means for LVN_ENDLABELEDIT: here it forbids the edit, and 0
  // allows it.
  answer_ = [](const Notice& n) -> LRESULT { return n.code == LVN_BEGINLABELEDIT ? TRUE : 0; };
  Press(VK_F2);
  EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0) << "the owner refused the edit";
}

TEST_F(ListViewTest, CustomDrawAsksBeforeAndAfterEachItem) {
  HWND list = List(0, 2);
  // Custom drawing is opt-in by stage: the answer to CDDS_PREPAINT asks for item notices, and the
  // answer to an item's prepaint asks for its postpaint. No postpaint is requested for the control
  // as a whole, so none is expected.
  answer_ = [](const Notice& n) -> LRESULT {
    if (n.code != NM_CUSTOMDRAW) return 0;
    if (n.stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (n.stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYPOSTPAINT;
    return 0;
  };
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  std::vector<std::pair<DWORD, int>> stages;
  for (const Notice& n : notices_)
    if (n.code == NM_CUSTOMDRAW) stages.push_back({n.stage, n.stage == CDDS_PREPAINT ? -1 : n.item});
  EXPECT_EQ(stages, (std::vector<std::pair<DWORD, int>>{{CDDS_PREPAINT, -1},
                                                        {CDDS_ITEMPREPAINT, 0},
                                                        {CDDS_ITEMPOSTPAINT, 0},
                                                        {CDDS_ITEMPREPAINT, 1},
                                                        {CDDS_ITEMPOSTPAINT, 1}}));
}

TEST_F(ListViewTest, PagesAndScrolling) {
  HWND list = List(0, 40);
  const auto perPage = SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0);
  ASSERT_GT(perPage, 3);
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  // LVM_SCROLL takes pixels in a report view, so three row heights move the top from 0 to 3.
  SendMessage(list, LVM_SCROLL, 0, 3 * (row.bottom - row.top));
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 3);
  // With 10 rows to a page, for example, row 39 at the bottom puts row 30 at the top.
  SendMessage(list, LVM_ENSUREVISIBLE, 39, FALSE);
  EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 40 - perPage);
  // The point was measured on row 0 before scrolling. The list now rests on a row boundary, so the
  // same spot lies on the new top row.
  LVHITTESTINFO hit{{20, static_cast<int>(row.bottom - row.top) / 2 + static_cast<int>(row.top)}, 0, -1, 0};
  EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 40 - perPage);
}

TEST_F(ListViewTest, HeaderSpansTheVisibleWidthPlusWhatIsScrolledAway) {
  HWND list = List(0, 3);
  LVCOLUMN wide{};
  wide.mask = LVCF_WIDTH;
  wide.cx = 400;
  SendMessage(list, LVM_SETCOLUMN, 0, reinterpret_cast<LPARAM>(&wide));  // 560 px of columns in 300
  HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
  RECT client{}, headerRect{};
  GetClientRect(list, &client);
  GetClientRect(header, &headerRect);
  EXPECT_EQ(headerRect.right, client.right);
  // The header window shifts left by the scrolled 50 pixels and grows by as many, so its right
  // edge stays at the list's edge. With a client width of 300 it would run from -50 to 300, which
  // is 350 wide.
  SendMessage(list, LVM_SCROLL, 50, 0);
  GetClientRect(header, &headerRect);
  EXPECT_EQ(headerRect.right, client.right + 50);
  RECT inList{};
  GetWindowRect(header, &inList);
  POINT origin{0, 0};
  ClientToScreen(list, &origin);
  EXPECT_EQ(inList.left - origin.x, -50);
}

}  // namespace

/*
 * Tests a tree list item apart from any list box: its defaults, its column text and drawing, and
 * the messages it sends to its list. ColumnItem supplies one overlong column to show how text is
 * cut and how a missing column differs. The list message is shared by all items, so the message
 * test saves it and puts it back.
 */
#include "skin/treelist/CRV_RVTLCViewItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/mfc/CDC.h"
#include "tests/skin/treelist/TreeListFixture.h"

namespace treelist_test {
namespace {

// An item with one long column (1) and none else.
class ColumnItem : public CRV_RVTLCViewItem {
 public:
  const char* GetColumnString(int column) override { return column == 1 ? m_long.c_str() : nullptr; }

 private:
  std::string m_long = std::string(300, 'x');
};

using CRV_RVTLCViewItemTest = TreeListTest;

TEST_F(CRV_RVTLCViewItemTest, ANewItemShowsEverythingUntilTold) {
  CRV_RVTLCViewItem item;
  EXPECT_EQ(item.GetIconSize().cx, 16);
  EXPECT_EQ(item.GetIconSize().cy, 16);
  EXPECT_TRUE(item.IsExpandable());
  int check = 1;
  EXPECT_TRUE(item.QueryCheckBox(&check));
  EXPECT_EQ(item.GetTextFormat(), DT_END_ELLIPSIS);
  EXPECT_EQ(item.element, nullptr);
  EXPECT_TRUE(::IsRectEmpty(&item.textRect));
  item.SetText("name");
  EXPECT_STREQ(item.GetText().GetString(), "name");
  EXPECT_STREQ(item.GetComment().GetString(), "");
}

TEST_F(CRV_RVTLCViewItemTest, ColumnsAreCutTerminatedAndBlankWithoutText) {
  ColumnItem item;
  char buffer[CRV_RVTLCViewItem::kColumnBufferSize];
  // Filling the buffer with a visible character proves that the terminator was written by the
  // call: 300 characters are cut to 259 and closed.
  std::memset(buffer, '#', sizeof buffer);
  ASSERT_TRUE(item.GetColumnText(1, buffer, sizeof buffer));
  EXPECT_EQ(std::strlen(buffer), 259u);
  EXPECT_FALSE(item.GetColumnText(0, buffer, sizeof buffer));
  EXPECT_FALSE(item.GetColumnText(1, nullptr, 10));

  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 200, 20);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  CDC dc;
  dc.Attach(memory);
  RECT cell{10, 0, 110, 20};
  EXPECT_FALSE(item.DrawColumn(&dc, &cell, 0)) << "a null column draws nothing";
  EXPECT_EQ(cell.left, 10);
  EXPECT_TRUE(item.DrawColumn(&dc, &cell, 1));
  // DrawColumn changes the caller's rectangle, taking 3 pixels off each side: 10 to 110 becomes 13
  // to 107. The refused column above left it alone.
  EXPECT_EQ(cell.left, 13);
  EXPECT_EQ(cell.right, 107);
  // Detached first, because the DC is deleted by hand below and the wrapper would otherwise delete
  // it too.
  dc.Detach();
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
}

TEST_F(CRV_RVTLCViewItemTest, MessagesReachOnlyTheHoldingList) {
  const UINT saved = CRV_RVTLCViewItem::GetListMessage();
  CRV_RVTLCViewItem::SetListMessage(kNotifyMessage);
  CRV_RVTLCViewItem item;
  item.SendToList(7, 0);
  item.PostToList(8, 0);
  // SendToList arrives at once, but a posted message is seen only after the queue is pumped.
  Pump();
  EXPECT_TRUE(parent_.notices.empty()) << "an item outside a list box sends nothing";
  item.listWindow = parent_.GetSafeHwnd();
  item.SendToList(7, 0);
  item.PostToList(8, 0);
  Pump();
  EXPECT_EQ(parent_.Codes(), (std::vector<int>{7, 8}));
  CRV_RVTLCViewItem::SetListMessage(0);
  item.SendToList(9, 0);
  EXPECT_EQ(parent_.notices.size(), 2u) << "no list message, no message";
  CRV_RVTLCViewItem::SetListMessage(saved);
}

}  // namespace
}  // namespace treelist_test

#include "skin/controls/listctrl/CRV_ListCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/controls/hostbars/CRV_HostScrollBar.h"
#include "skin/controls/listctrl/CRV_ListCtrlListener.h"

namespace {

// Notes the list's scroll requests to its own window procedure.
class CRecordingList : public CRV_ListCtrl {
 public:
  std::vector<std::pair<int, int>> scrolls;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == LVM_SCROLL) scrolls.emplace_back(static_cast<int>(wParam), static_cast<int>(lParam));
    return CRV_ListCtrl::WindowProc(message, wParam, lParam);
  }
};

class CLayerCounter : public CRV_ListCtrlListener {
 public:
  int ready = 0;
  void OnListCtrlLayerReady(const CRV_Sender&, CRVDCLayer*) override { ++ready; }
};

class CRV_ListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{10, 10, 210, 110}, &dialog_, 90));
    for (int c = 0; c < 3; ++c) list_.InsertColumn(c, ("Column " + std::to_string(c)).c_str(), LVCFMT_LEFT, 200);
    ASSERT_TRUE(list_.AttachHeader());
    list_.SetPlacement(RECT{10, 10, 210, 110});
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  void Fill(int rows) {
    for (int i = 0; i < rows; ++i) list_.InsertItem(i, ("row " + std::to_string(i)).c_str());
  }

  CWnd dialog_;
  CRecordingList list_;
};

TEST_F(CRV_ListCtrlTest, HorizontalScrollMovesListAndHeaderText) {
  Fill(3);
  list_.SetSkinned(true);
  list_.GetSkinHeader().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(list_.GetSkinHeader().GetTotalWidth(), 600);
  CRect headerClient;
  list_.GetSkinHeader().GetClientRect(&headerClient);
  EXPECT_LT(headerClient.Width(), 600);
  CLayerCounter counter;
  list_.RegisterListener(&counter);
  list_.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
  list_.scrolls.clear();
  list_.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
  ASSERT_FALSE(list_.scrolls.empty());
  EXPECT_EQ(list_.scrolls.front(), std::make_pair(20, 0));
  EXPECT_EQ(list_.GetSkinHeader().GetOffset(), -50);
  EXPECT_GE(counter.ready, 1);
  // The same position again does nothing.
  list_.scrolls.clear();
  list_.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
  EXPECT_TRUE(list_.scrolls.empty());
  list_.UnregisterListener(&counter);
}

TEST_F(CRV_ListCtrlTest, VerticalScrollMovesByRows) {
  Fill(30);
  CRect cell;
  ASSERT_TRUE(list_.GetSubItemRect(0, 0, LVIR_BOUNDS, cell));
  const int h = cell.Height();
  ASSERT_GT(h, 0);
  struct Row {
    bool rowScrolling;
    int expected;
  };
  for (const Row& row : {Row{false, 2 * h}, Row{true, 2}}) {
    SCOPED_TRACE(row.rowScrolling);
    list_.SetRowScrolling(row.rowScrolling);
    list_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
    list_.scrolls.clear();
    list_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 4), 0);
    ASSERT_FALSE(list_.scrolls.empty());
    EXPECT_EQ(list_.scrolls.front().second, row.expected);
    list_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
  }
}

TEST_F(CRV_ListCtrlTest, EmptyListReportsItsLayerOncePerErase) {
  list_.SetOptions(CRV_ListCtrl::kCustomDraw);
  list_.SetSkinned(true);
  CLayerCounter counter;
  list_.RegisterListener(&counter);
  CClientDC dc(&list_);
  EXPECT_EQ(list_.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0), 1);
  EXPECT_EQ(counter.ready, 1);
  list_.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  EXPECT_EQ(counter.ready, 2);
  // With rows the erase leaves the report to the row drawing.
  Fill(1);
  counter.ready = 0;
  list_.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  EXPECT_EQ(counter.ready, 0);
  list_.UnregisterListener(&counter);
}

TEST_F(CRV_ListCtrlTest, BarsFollowTheListAndShareItsPlace) {
  auto* vertical = new CRV_HostScrollBar;
  auto* horizontal = new CRV_HostScrollBar;
  ASSERT_TRUE(vertical->Create(WS_CHILD | SBS_VERT, RECT{210, 10, 225, 110}, &dialog_, 91));
  ASSERT_TRUE(horizontal->Create(WS_CHILD | WS_VISIBLE, RECT{10, 110, 210, 125}, &dialog_, 92));
  list_.SetScrollBars(vertical, horizontal);
  Fill(30);  // far more rows than fit
  SCROLLINFO native{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(list_.GetSafeHwnd(), SB_VERT, &native);
  EXPECT_EQ(vertical->GetGivenScrollInfo().nMax, native.nMax);
  EXPECT_EQ(vertical->GetGivenScrollInfo().nPage, native.nPage);
  EXPECT_FALSE(horizontal->IsWindowVisible());
  EXPECT_TRUE(vertical->IsWindowVisible());
  CRect listRect, barRect;
  list_.GetWindowRect(&listRect);
  vertical->GetWindowRect(&barRect);
  dialog_.ScreenToClient(&listRect);
  dialog_.ScreenToClient(&barRect);
  EXPECT_EQ(listRect, CRect(10, 10, 195, 110));
  EXPECT_EQ(barRect, CRect(195, 10, 210, 110));
  // All rows gone: the list takes its whole place again. (The deletion
  // notices come before the rows go, so the next sync shows it.)
  list_.DeleteAllItems();
  list_.SyncScrollBars(false);
  list_.GetWindowRect(&listRect);
  dialog_.ScreenToClient(&listRect);
  EXPECT_EQ(listRect, CRect(10, 10, 210, 110));
  EXPECT_FALSE(vertical->IsWindowVisible());
}

TEST_F(CRV_ListCtrlTest, SelectedRowIsPaintedIntoTheLayerAndAnnounced) {
  Fill(3);
  list_.SetSkinned(true);
  list_.SetRowColors(RGB(10, 200, 10), RGB(0, 0, 0));
  CLayerCounter counter;
  list_.RegisterListener(&counter);
  list_.SetRowSelected(1, true);
  EXPECT_TRUE(list_.IsRowSelected(1));
  counter.ready = 0;
  list_.RedrawVisibleItems();
  EXPECT_GE(counter.ready, 1);
  CRect row1, row2;
  ASSERT_TRUE(list_.GetSubItemRect(1, 0, LVIR_BOUNDS, row1));
  ASSERT_TRUE(list_.GetSubItemRect(2, 0, LVIR_BOUNDS, row2));
  HDC layer = list_.GetLayer().GetSafeHdc();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(GetPixel(layer, row1.right - 2, row1.bottom - 2), RGB(10, 200, 10));
  EXPECT_NE(GetPixel(layer, row2.right - 2, row2.bottom - 2), RGB(10, 200, 10));
  // Another selected row takes the fill; the remembered one gets its background back.
  list_.SetRowSelected(1, false);
  list_.SetRowSelected(2, true);
  list_.RedrawVisibleItems();
  EXPECT_EQ(GetPixel(layer, row2.right - 2, row2.bottom - 2), RGB(10, 200, 10));
  list_.UnregisterListener(&counter);
}

}  // namespace

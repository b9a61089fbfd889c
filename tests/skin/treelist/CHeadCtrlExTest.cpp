/*
 * Checks the header of the tree list through the control that owns it. MakeWithHeader builds a
 * control with four columns, and the tests then send it hand-made header notices, click on the
 * header window, paint the header into a memory bitmap or scroll the list. Results are read from
 * the reply to a message, from the notices the parent recorded, from single pixels and from the
 * window's place and update region.
 */
#include "skin/treelist/CHeadCtrlEx.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/skin/treelist/TreeListFixture.h"

namespace treelist_test {
namespace {

// A control that records the right-button-ups it receives.
class RightClickControl : public CRVTreeListCtrl {
 public:
  using CRVTreeListCtrl::CRVTreeListCtrl;
  std::vector<POINT> rightUps;

 protected:
  // The message is recorded before the base class sees it, so the record does not depend on how
  // the base handles it.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_RBUTTONUP) rightUps.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return CRVTreeListCtrl::WindowProc(message, wParam, lParam);
  }
};

class CHeadCtrlExTest : public TreeListTest {
 protected:
  // A control with a header at (10, 5) and four columns: the tree column
  // (200 px) and three of 100 px with keys 10, 20, 30.
  CRVTreeListCtrl* MakeWithHeader() {
    auto* control = new RightClickControl(parent_.GetSafeHwnd(), TLCS_HEADER, 0, 0xFFFFFF);
    // The fixture's pointer takes ownership before the first check, so the control is released
    // with the fixture whatever fails later.
    control_.reset(control);
    EXPECT_TRUE(control->CreateControl(&parent_, RECT{0, 0, 400, 200}, 77));
    control->SetNotifyTarget(kNotifyMessage, nullptr);
    const RECT header{10, 5, 410, 25};
    control->SetPartRect(TLCP_HEADER | TLCP_APPLYLAYOUT, &header);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(control->InsertColumn(i, i * 10), 1);
    return control;
  }
  // Plays the header's part: it fills a notice as the header would and sends it to the control.
  // SendMessage returns after the control has handled it, so the structures may live on the stack,
  // and the reply comes back as the result; 1 refuses the action.
  LRESULT HeaderNotice(CRVTreeListCtrl* c, UINT code, int item, int order) {
    HDITEM values{};
    // The mask tells the receiver that iOrder is the one field filled in.
    values.mask = HDI_ORDER;
    values.iOrder = order;
    NMHEADER notice{};
    notice.hdr.hwndFrom = c->GetHeader()->GetSafeHwnd();
    notice.hdr.idFrom = CRVTreeListCtrl::kHeaderId;
    notice.hdr.code = code;
    notice.iItem = item;
    notice.pitem = &values;
    return c->SendMessage(WM_NOTIFY, CRVTreeListCtrl::kHeaderId, reinterpret_cast<LPARAM>(&notice));
  }
};

TEST_F(CHeadCtrlExTest, FirstTwoColumnsStayInPlace) {
  CRVTreeListCtrl* c = MakeWithHeader();
  ASSERT_NE(c->GetHeader(), nullptr);
  EXPECT_EQ(c->GetHeader()->GetItemCount(), 4);
  struct Case {
    UINT code;
    int item;
    int order;
    LRESULT refused;
    const char* what;
  } cases[] = {
      {HDN_BEGINDRAG, 0, 0, 1, "the tree column cannot be dragged"},
      {HDN_BEGINDRAG, 1, 1, 1, "the label column cannot be dragged"},
      {HDN_BEGINDRAG, 2, 2, 0, "later columns can"},
      {HDN_ENDDRAG, 2, 1, 1, "nothing drops before the second column"},
      {HDN_ENDDRAG, 3, 0, 1, "nothing drops before the first column"},
      {HDN_ENDDRAG, 2, 3, 0, "later columns swap"},
      {HDN_BEGINTRACK, 0, 0, 1, "the tree column cannot be resized"},
      {HDN_BEGINTRACK, 1, 1, 0, "the label column can"},
  };
  for (const Case& k : cases) EXPECT_EQ(HeaderNotice(c, k.code, k.item, k.order), k.refused) << k.what;

  // Forget what the setup and the notices above produced, so that the list holds the click's code
  // alone.
  parent_.notices.clear();
  HeaderNotice(c, HDN_ITEMCLICK, 2, 0);
  EXPECT_EQ(parent_.Codes(), std::vector<int>{TLCN_COLUMNCLICK});
  EXPECT_EQ(c->GetColumnOffset(0), 0);
  // The header's left edge counts here: 10 + 200 + 100 = 310, while column 0 still reports 0.
  EXPECT_EQ(c->GetColumnOffset(2), 10 + 200 + 100);
}

TEST_F(CHeadCtrlExTest, RightClickReachesTheControlInItsCoordinates) {
  // The cast holds because MakeWithHeader creates a RightClickControl.
  auto* c = static_cast<RightClickControl*>(MakeWithHeader());
  c->GetHeader()->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
  ASSERT_EQ(c->rightUps.size(), 1u);
  // The header starts at (10, 5), so its point (3, 4) is (13, 9) in the control.
  EXPECT_EQ(c->rightUps[0].x, 13);
  EXPECT_EQ(c->rightUps[0].y, 9);
}

// A 24-bit bitmap 40 wide with three 10-px strips: red, green, blue.
struct StripBitmap {
  BITMAPINFO info{};
  std::vector<BYTE> bits;
  StripBitmap() {
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 40;
    // A negative height stores the rows from the top down, so row 0 is the top of the red strip.
    info.bmiHeader.biHeight = -30;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    // A row takes 40 * 3 = 120 bytes, already a multiple of four, so the rows need no padding.
    bits.resize(40 * 3 * 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        BYTE* p = &bits[static_cast<size_t>((y * 40 + x) * 3)];
        // y / 10 is the strip's number: row 5 gives index 2, the red byte, and row 25 gives index
        // 0, the blue one.
        p[2 - y / 10] = 255;  // BGR: red, green, blue from the top
      }
  }
};

TEST_F(CHeadCtrlExTest, BitmapStripsFollowTheItemState) {
  CRVTreeListCtrl* c = MakeWithHeader();
  auto* header = static_cast<CHeadCtrlEx*>(c->GetHeader());
  StripBitmap strips;
  // Two edges of 20 use up all 40 columns and leave no middle to stretch.
  EXPECT_FALSE(header->SetBackgroundBitmap(&strips.info, strips.bits.data(), 20, 20, 3)) << "edges fill the width";
  EXPECT_FALSE(header->SetBackgroundBitmap(&strips.info, strips.bits.data(), 4, 4, 0)) << "no states";
  ASSERT_TRUE(header->SetBackgroundBitmap(&strips.info, strips.bits.data(), 4, 4, 3));
  // Item 0 keeps its state, item 1 gets one beyond the three strips, and item 2 gets the middle
  // strip.
  header->SetItemState(1, 5, -1);
  header->SetItemState(2, 1, -1);
  header->SetShadow(FALSE);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 500;
  info.bmiHeader.biHeight = -30;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* pixels = nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP surface = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  // The former bitmap is kept because the surface must be deselected before it can be deleted.
  HGDIOBJ old = ::SelectObject(dc, surface);
  header->Paint(dc, 0, 0);
  // The items span x 0 to 200, 200 to 300 and 300 to 400, so each probe lies well inside one of
  // them, away from the 4-px edges.
  struct Probe {
    int x;
    COLORREF colour;
    const char* what;
  } probes[] = {
      {100, RGB(255, 0, 0), "state 0: the first strip"},
      {250, RGB(0, 0, 255), "state 5 of three: the last strip"},
      {350, RGB(0, 255, 0), "state 1: the second strip"},
  };
  for (const Probe& p : probes) EXPECT_EQ(::GetPixel(dc, p.x, 2) & 0xFFFFFF, p.colour) << p.what;
  ::SelectObject(dc, old);
  ::DeleteObject(surface);
  ::DeleteDC(dc);
}

// The columns scroll with the rows: a horizontal scroll moves the header
// by as much and draws it anew there, or it shows its old titles over the
// moved columns.
TEST_F(CHeadCtrlExTest, AHorizontalScrollMovesTheHeaderAndDrawsItAgain) {
  CRVTreeListCtrl* c = MakeWithHeader();
  ASSERT_NE(c->GetHeader(), nullptr);
  // The list begins at y 25, where the header ends, and is 400 px wide. The columns take 200 + 3 *
  // 100 = 500, which leaves 100 px to scroll, enough for the 60 used below.
  const RECT list{10, 25, 410, 200};
  c->SetPartRect(TLCP_LIST | TLCP_APPLYLAYOUT, &list);
  c->InsertTextOnly("a row as wide as the columns", nullptr, nullptr);
  HWND header = c->GetHeader()->GetSafeHwnd();
  // Both windows are painted now, so that an update region found after the scroll can come from
  // the scroll alone.
  c->UpdateWindow();
  ::UpdateWindow(header);
  RECT stale{};
  ASSERT_FALSE(::GetUpdateRect(header, &stale, FALSE)) << "drawn before the scroll";

  c->SetScrollPos(POINT{60, 0}, TRUE);
  ASSERT_EQ(c->GetScrollPos()->x, 60) << "the 500 columns pass the 400 of the list";
  RECT place{};
  ::GetWindowRect(header, &place);
  // GetWindowRect answers in screen coordinates, so the corner is converted before it is compared
  // with the control's own.
  POINT corner{place.left, place.top};
  ::ScreenToClient(c->GetSafeHwnd(), &corner);
  EXPECT_EQ(corner.x, 10 - 60);
  RECT due{};
  EXPECT_TRUE(::GetUpdateRect(header, &due, FALSE)) << "the moved header is drawn again";
  // The header now begins at -50 and must still reach the right edge at 410, which makes it 460 px
  // wide.
  EXPECT_EQ(due.right - due.left, 400 + 60) << "all of it";
}

}  // namespace
}  // namespace treelist_test

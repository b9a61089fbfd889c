/*
 * Checks how CRV_StatusBarCtrl chooses its colours and paints its panes. No test waits for the bar
 * to paint itself: Draw fills a 60 by 20 bitmap with blue, calls DrawItem on it directly, and the
 * tests read single pixels back. Blue is none of the colours expected from the bar, so a pixel
 * that is still blue means that nothing was drawn there.
 */
#include "skin/controls/tabs/CRV_StatusBarCtrl.h"

#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"

namespace {

class CRV_StatusBarCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(bar_.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, &parent_, 80));
    memory_ = CreateCompatibleDC(nullptr);
    // Made from the screen's device context, not from memory_: a new memory context holds a
    // one-colour bitmap, and one made to match it would lose the colours.
    bitmap_ = CreateCompatibleBitmap(GetDC(nullptr), 60, 20);
    old_ = SelectObject(memory_, bitmap_);
  }
  void TearDown() override {
    // A bitmap cannot be deleted while it is selected, so the old one goes back in first.
    SelectObject(memory_, old_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
    bar_.DestroyWindow();
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // Draws pane `id` over a blue picture.
  void Draw(int id) {
    RECT all{0, 0, 60, 20};
    FillRect(memory_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(memory_, &all, blue);
    DeleteObject(blue);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = 0;
    // The item number is unsigned, so -1 arrives as the largest value; DrawItem has to treat it as
    // outside the texts.
    draw.itemID = static_cast<UINT>(id);
    draw.hDC = memory_;
    draw.rcItem = RECT{0, 0, 60, 20};
    bar_.DrawItem(&draw);
  }

  CWnd parent_;
  CRV_StatusBarCtrl bar_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(CRV_StatusBarCtrlTest, ColoursByIndex) {
  struct Row {
    unsigned short index;
    COLORREF colour;
  };
  // Indexes 0, 2 and 5 have colours; from 6 up the answer is 0xFFFFFFFF. The row 0x8002 shows that
  // the high bit is not masked off, since otherwise it would give the colour of index 2.
  const Row rows[] = {{0, 0x808080}, {2, 0xC0C0C0}, {5, 0x000000}, {6, 0xFFFFFFFF},
                      {0xFFFF, 0xFFFFFFFF}, {0x8000, 0xFFFFFFFF}, {0x8002, 0xFFFFFFFF}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(bar_.GetColor(row.index), row.colour);
  }
}

TEST_F(CRV_StatusBarCtrlTest, PaneIsASunkenFieldWithItsText) {
  bar_.SetSkinFlags(CRV_StatusBarCtrl::kSkinnedDrawing);
  bar_.SetPaneTexts({CString("Ready")});
  Draw(0);
  // The picture is 60 by 20, so 59, 19 is its last pixel and 58, 18 lies one ring further in.
  // Reading both rings at opposite corners shows that light and dark edges are the right way
  // round.
  EXPECT_EQ(GetPixel(memory_, 59, 19), 0x000000u);  // outer bottom-right edge
  EXPECT_EQ(GetPixel(memory_, 0, 0), 0x404040u);    // outer top-left edge
  EXPECT_EQ(GetPixel(memory_, 58, 18), 0xFFFFFFu);  // inner bottom-right edge
  EXPECT_EQ(GetPixel(memory_, 1, 1), 0xC0C0C0u);    // face
  bool text = false;
  // Looks for any dark pixel well inside the edges, so the result does not depend on the exact
  // shape of the letters. The face is 0xC0 and stays above the bound of 0x60; the dark edge is
  // 0x40 and would pass as text, which is why the scan keeps clear of it.
  for (int x = 4; x < 55 && !text; ++x)
    for (int y = 2; y < 17 && !text; ++y) text = GetRValue(GetPixel(memory_, x, y)) < 0x60;
  EXPECT_TRUE(text);
}

// Three separate reasons to draw nothing: skinned drawing is off, index 1 lies past the single
// text, and -1 is no index. The bitmap is made blue again by each call of Draw.
TEST_F(CRV_StatusBarCtrlTest, PanesOutsideTheTextsOrUnskinnedAreNotDrawn) {
  bar_.SetPaneTexts({CString("Ready")});
  Draw(0);  // skinned drawing off
  EXPECT_EQ(GetPixel(memory_, 1, 1), RGB(0, 0, 255));
  bar_.SetSkinFlags(CRV_StatusBarCtrl::kSkinnedDrawing);
  Draw(1);
  EXPECT_EQ(GetPixel(memory_, 1, 1), RGB(0, 0, 255));
  Draw(-1);
  EXPECT_EQ(GetPixel(memory_, 1, 1), RGB(0, 0, 255));
}

}  // namespace

// The colour table: values under the cross-hair and what it tells its parent.
#include "skin/controls/colortable/CRV_FarbTafelCtrl.h"

#include <gtest/gtest.h>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "tests/skin/controls/support/RecordingWindow.h"

namespace {

using skin_controls_test::RecordingWindow;

// Each coordinate travels as 16 bits, so a negative one such as -40 arrives properly only if the
// control reads the word as signed.
LPARAM TableAt(int x, int y) { return MAKELPARAM(x, y); }

class CRV_FarbTafelCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.Make(400, 400));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A created table of `w` x `h` with x range 0..100 and y range 0..255.
  void Make(CRV_FarbTafelCtrl& table, int w, int h) {
    tagsRVFTCInit init;
    init.options = RVFTC_OPTION_CREATE;
    init.rect = RECT{10, 10, 10 + w, 10 + h};
    init.parent = &dialog_;
    init.id = 77;
    init.style = WS_CHILD | WS_VISIBLE;
    ASSERT_TRUE(table.Init(&init));
    table.SetXRange(0, 100, 50);
    table.SetYRange(0, 255, 128);
    RecordingWindow::Pump();
    // Messages caused by creation and by setting the ranges are delivered and then dropped, so
    // each test counts from zero.
    dialog_.received.clear();
  }
  // Changes are posted, so they must be pumped before counting. The number is a running total
  // since Make, not the count since the last call.
  size_t Changes() {
    RecordingWindow::Pump();
    return dialog_.Of(CRV_FarbTafelCtrl::kChangedMessage).size();
  }
  RecordingWindow dialog_;
};

// The expected y values fit (256 - y) * 255 / 256, cut to a whole number: row 0 gives 255, row 255
// gives 0.99 and so 0, row 128 gives 127.5 and so 127.
TEST_F(CRV_FarbTafelCtrlTest, TheCrossHairGivesOneValuePerAxisWithYUpward) {
  CRV_FarbTafelCtrl table;
  Make(table, 100, 256);
  const struct {
    int x, y, xValue, yValue;
    const char* what;
  } cases[] = {
      {0, 0, 0, 255, "the top edge gives the y maximum"},
      {50, 255, 50, 0, "the bottom row gives about 0"},
      {99, 128, 99, 127, "the middle, truncated"},
  };
  for (const auto& c : cases) {
    table.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TableAt(c.x, c.y));
    // The release ends the drag, so that each case starts with a fresh press.
    table.SendMessage(WM_LBUTTONUP, 0, TableAt(c.x, c.y));
    int x = -1, y = -1;
    table.GetValues(&x, &y);
    EXPECT_EQ(x, c.xValue) << c.what;
    EXPECT_EQ(y, c.yValue) << c.what;
  }
}

TEST_F(CRV_FarbTafelCtrlTest, ChangesArePostedOnlyWhenAValueChanges) {
  CRV_FarbTafelCtrl table;
  Make(table, 100, 256);
  table.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TableAt(10, 10));
  EXPECT_EQ(Changes(), 1u);
  const auto posted = dialog_.Of(CRV_FarbTafelCtrl::kChangedMessage);
  EXPECT_EQ(posted[0].wParam, reinterpret_cast<WPARAM>(&table)) << "wParam is the control";
  table.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, TableAt(10, 10));
  EXPECT_EQ(Changes(), 1u) << "the same point changes nothing";
  // Both values change in this one move, yet the total rises only from 1 to 2: one message covers
  // both axes.
  table.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, TableAt(500, -40));
  EXPECT_EQ(Changes(), 2u);
  int x = -1, y = -1;
  table.GetValues(&x, &y);
  EXPECT_EQ(x, 99) << "a drag is clamped to the last column";
  EXPECT_EQ(y, 255) << "and to the top row";
  table.SendMessage(WM_LBUTTONUP, 0, TableAt(500, -40));
  table.SendMessage(WM_MOUSEMOVE, 0, TableAt(20, 20));
  EXPECT_EQ(Changes(), 2u) << "no drag after the release";
  // The position (20, 20) does not matter here; the values become the third arguments that Make
  // gave to SetXRange and SetYRange.
  table.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, TableAt(20, 20));
  table.GetValues(&x, &y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 128);
  EXPECT_EQ(Changes(), 3u) << "a double-click sets the defaults and tells the parent";
  EXPECT_EQ(table.GetCrossHair().x, 50);
  EXPECT_EQ(table.GetCrossHair().y, 256 - 128);
}

TEST_F(CRV_FarbTafelCtrlTest, AControlWithoutAreaIgnoresDrags) {
  CRV_FarbTafelCtrl table;
  Make(table, 0, 0);
  // Set beforehand so that an unwanted change would show. The final count of 0 also proves that
  // SetValues itself posts nothing.
  table.SetValues(30, 40);
  table.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, TableAt(0, 0));
  table.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, TableAt(5, 5));
  table.SendMessage(WM_LBUTTONUP, 0, TableAt(5, 5));
  int x = -1, y = -1;
  table.GetValues(&x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(Changes(), 0u);
}

// With equal limits there is no span to scale by, and 9 lies outside both ranges. The start is x 0
// on the left and, as y runs upward, the bottom edge at 100.
TEST_F(CRV_FarbTafelCtrlTest, EmptyRangesPlaceTheCrossHairAtTheStart) {
  CRV_FarbTafelCtrl table;
  Make(table, 100, 100);
  table.SetXRange(5, 5, 5);
  table.SetYRange(7, 7, 7);
  table.SetValues(9, 9);
  EXPECT_EQ(table.GetCrossHair().x, 0);
  EXPECT_EQ(table.GetCrossHair().y, 100);
}

TEST_F(CRV_FarbTafelCtrlTest, TheBitmapMustLieInsideItsImage) {
  // Declared before the table, so the image outlives the control that is given its address.
  CRV_DIB image;
  ASSERT_TRUE(image.Create(64, 32, 24, 0));
  CRV_FarbTafelCtrl table;
  Make(table, 10, 10);
  // One column too wide for the 64-pixel image. A null rectangle is refused as well and does not
  // stand for the whole image.
  RECT outside{0, 0, 65, 32};
  EXPECT_FALSE(table.SetBitmap(&image, &outside, RVFTC_FLAG_BITMAPSIZE));
  EXPECT_FALSE(table.SetBitmap(&image, nullptr, RVFTC_FLAG_BITMAPSIZE));
  RECT part{0, 0, 40, 20};
  EXPECT_TRUE(table.SetBitmap(&image, &part, RVFTC_FLAG_BITMAPSIZE));
  RECT client;
  // The table was made 10 x 10, so 40 x 20 can only come from the accepted part.
  table.GetClientRect(&client);
  EXPECT_EQ(client.right, 40) << "the control takes the bitmap's size";
  EXPECT_EQ(client.bottom, 20);
}

}  // namespace

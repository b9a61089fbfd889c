/*
 * Checks how CProgressMessageUI turns a caller's own range and steps into percentages on a
 * CProgressMessageDlg. Begin sets the range and makes the window if there is none, Step and SetPos
 * move within it, and the result lands on the total bar unless UseMainBar chose the other.
 * Cancelling travels the opposite way, from the dialog to the caller through Continue.
 */
#include "ui/progress/CProgressMessageUI.h"

#include <gtest/gtest.h>

#include "tests/ui/progress/ProgressTestSupport.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/ProgressIds.h"

namespace {

namespace ids = progress_ids;
using progress_test::BarLevel;
using progress_test::LineText;

class ProgressAdapterTest : public ::testing::Test {
 protected:
  progress_test::HeadlessDisplay display_;
};

// A stretch maps 0-100 onto part of the bar: 50 in 40-80 gives 40 + 50 * 40 / 100 = 60. A range is
// measured from its start: 0 in -100..100 gives 100 * 100 / 200 = 50. The empty range 5-5 acts as
// 5-6, which avoids a division by zero and puts 6 at 100. With byte counts, 1000000000 * 100 no
// longer fits in 32 bits.
TEST_F(ProgressAdapterTest, RangesBecomePercentages) {
  struct Case {
    const char* what;
    int from, to;     // stretch of the bar; from == to: the plain constructor
    int begin[2];     // Begin's range; {0, 0}: no Begin
    int value;
    int percent;
  } cases[] = {
      {"stretch 40-80, start", 40, 80, {0, 0}, 0, 40},
      {"stretch 40-80, middle", 40, 80, {0, 0}, 50, 60},
      {"stretch 40-80, end", 40, 80, {0, 0}, 100, 80},
      {"empty stretch is plain", 30, 30, {0, 0}, 25, 25},
      {"empty range widened", 0, 0, {5, 5}, 6, 100},
      {"byte counts do not overflow", 0, 0, {0, 2000000000}, 1000000000, 50},
      {"negative start", 0, 0, {-100, 100}, 0, 50},
  };
  for (const Case& c : cases) {
    CProgressMessageDlg dialog(ids::kMessage, nullptr);
    // The 30-30 row still takes the three-argument constructor, which must then behave like the
    // plain one.
    CProgressMessageUI ui = c.from == c.to && c.from == 0 ? CProgressMessageUI(&dialog)
                                                          : CProgressMessageUI(&dialog, c.from, c.to);
    if (c.begin[0] || c.begin[1]) {
      EXPECT_EQ(ui.Begin("Working", c.begin[0], c.begin[1]), E_FAIL) << c.what << ": reports E_FAIL always";
      ASSERT_TRUE(dialog.GetSafeHwnd()) << c.what << ": Begin made the window";
      // Begin's text belongs to the second line, which this layout lacks, so it must not turn up
      // on the first.
      EXPECT_EQ(LineText(dialog, ids::kText1), "") << c.what;
    } else {
      ASSERT_TRUE(dialog.Create(ids::kMessage, nullptr));
    }
    EXPECT_EQ(ui.PercentOf(c.value), c.percent) << c.what;
    ui.SetPos(c.value);
    EXPECT_EQ(BarLevel(dialog, ids::kTotalProgress), static_cast<float>(c.percent)) << c.what;
  }
}

TEST_F(ProgressAdapterTest, BeginShowsTheTextOnTheSecondLineAndEnablesCancel) {
  CProgressMessageDlg dialog(ids::kOneBarTwoTexts, nullptr);
  ASSERT_TRUE(dialog.Create(ids::kOneBarTwoTexts, nullptr));
  dialog.EnableCancel(FALSE);
  CProgressMessageUI ui(&dialog);
  ui.Begin("Scanning", 0, 10);
  EXPECT_EQ(LineText(dialog, ids::kText2), "Scanning");
  EXPECT_TRUE(dialog.GetDlgItem(ids::kCancel)->IsWindowEnabled());
  ui.SetDetailText("b.jpg");
  EXPECT_EQ(LineText(dialog, ids::kText2), "b.jpg");
}

TEST_F(ProgressAdapterTest, StepsAddUpOnEitherBar) {
  CProgressMessageDlg dialog(ids::kTwoBars, nullptr);
  ASSERT_TRUE(dialog.Create(ids::kTwoBars, nullptr));
  CProgressMessageUI second(&dialog);
  second.Begin("", 0, 8);
  second.Step(2);
  second.Step(2);
  // 2 + 2 of 8 is 50 percent.
  EXPECT_EQ(BarLevel(dialog, ids::kTotalProgress), 50.0f);
  EXPECT_EQ(BarLevel(dialog, ids::kSingleProgress), 0.0f);

  CProgressMessageUI main(&dialog);
  main.UseMainBar();
  main.Begin("", 10, 20);
  main.Step(3);
  // Step counts from the range's minimum: 10 + 3 in 10-20 is 30 percent.
  EXPECT_EQ(BarLevel(dialog, ids::kSingleProgress), 30.0f);
  main.Reset();
  EXPECT_EQ(BarLevel(dialog, ids::kSingleProgress), 0.0f);
  main.Step(10);
  EXPECT_EQ(BarLevel(dialog, ids::kSingleProgress), 100.0f) << "counted again from the minimum";
}

TEST_F(ProgressAdapterTest, ContinueAndCloseFollowTheDialog) {
  CProgressMessageDlg dialog(ids::kMessage, nullptr);
  ASSERT_TRUE(dialog.Create(ids::kMessage, nullptr));
  CProgressMessageUI ui(&dialog);
  EXPECT_TRUE(ui.Continue());
  dialog.SendMessage(ids::kCancelMessage, 0, 0);
  EXPECT_FALSE(ui.Continue());
  EXPECT_EQ(ui.Close(), S_OK);
  EXPECT_FALSE(dialog.GetSafeHwnd());
  EXPECT_EQ(ui.Close(), E_FAIL) << "no window left";

  // Without a dialog Continue stays true, so work that shows no progress is not taken for
  // cancelled.
  CProgressMessageUI none(nullptr);
  EXPECT_TRUE(none.Continue());
  EXPECT_EQ(none.SetText("x"), E_FAIL);
  EXPECT_EQ(none.Step(1), E_FAIL);
  EXPECT_EQ(none.Begin("x", 0, 1), E_FAIL);
  EXPECT_EQ(none.Reset(), E_FAIL);
}

}  // namespace

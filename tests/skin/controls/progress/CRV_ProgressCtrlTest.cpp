// The progress bar: its range, its position and the LEDs they light.
#include "skin/controls/progress/CRV_ProgressCtrl.h"

#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/user/User.h"

namespace {

class CRV_ProgressCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(parent_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    tagsRVPMInit init;
    init.options = RVPM_OPT_CREATE | RVPM_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE;
    init.rect = RECT{0, 0, 200, 10};
    init.flags = RVP_HORIZONTAL;
    ASSERT_TRUE(bar_.Init(&parent_, 5, &init));
  }
  void TearDown() override {
    bar_.DestroyWindow();
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  int Lit() const { return bar_.GetRenderer()->GetLitLength(0); }

  CWnd parent_;
  CRV_ProgressCtrl bar_;
};

TEST_F(CRV_ProgressCtrlTest, ThePositionLightsItsShareOfTheRange) {
  const struct {
    int minimum, maximum, position, lit;
    const char* what;
  } cases[] = {
      {-50, 50, 0, 100, "a negative minimum still starts the bar"},
      {0, 100, 25, 50, "a quarter"},
      {10, 20, 20, 200, "a positive minimum is the start"},
      {5, 5, 5, 0, "an empty range has a scale of 1 and shows nothing"},
      {0, 100, 150, 200, "beyond the maximum the bar is full"},
  };
  for (const auto& c : cases) {
    bar_.SetRange(c.minimum, c.maximum);
    bar_.SetPos(c.position);
    bar_.UpdateWindow();
    EXPECT_EQ(Lit(), c.lit) << c.what;
  }
}

TEST_F(CRV_ProgressCtrlTest, SetPosClampsAndAnswersThePreviousPosition) {
  bar_.SetRange(0, 100);
  EXPECT_EQ(bar_.SetPos(40), 0);
  EXPECT_EQ(bar_.SetPos(250), 40);
  EXPECT_EQ(bar_.GetPos(), 100);
  EXPECT_EQ(bar_.SetPos(-3), 100);
  EXPECT_EQ(bar_.GetPos(), 0);
  bar_.SetRange(5, 5);
  EXPECT_EQ(bar_.GetRangeMaximum(), 6);
  EXPECT_EQ(bar_.GetFullScale(), 1.0f);
  EXPECT_EQ(bar_.SetStep(3), 10);
}

TEST_F(CRV_ProgressCtrlTest, ANewPositionRepaintsOnlyTheChangedLeds) {
  bar_.SetRange(0, 100);
  bar_.SetPos(25);
  ::ValidateRect(bar_.GetSafeHwnd(), nullptr);
  bar_.SetLevel(75.0f, false, 0, true);
  RECT band{0, 0, 0, 0};
  ASSERT_TRUE(::GetUpdateRect(bar_.GetSafeHwnd(), &band, FALSE));
  EXPECT_EQ(band.left, 50);
  EXPECT_EQ(band.right, 150);
}

}  // namespace

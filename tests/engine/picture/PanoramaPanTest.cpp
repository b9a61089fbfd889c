// The automatic pan across a panorama: rests, moves, turns at either end,
// and gives way to the user's drags and flicks.
#include <gtest/gtest.h>

#include "engine/picture/PanoramaPan.h"
#include "engine/picture/PictureZoom.h"

namespace {

// A panorama of 1,000 x 300 pixels in a view of 400 x 300: the pan ends at
// 600, two pixels a frame.
constexpr RECT kPicture{0, 0, 1000, 300};
constexpr int kViewWidth = 400, kViewHeight = 300;

// Counts every Step, including those in which the pan rests, and returns where it stands
// afterwards.
int Frames(PanoramaPan& pan, int frames) {
  for (int i = 0; i < frames; ++i) pan.Step();
  return pan.GetPosition();
}

TEST(PanoramaPan, RestsMovesAndTurnsAtEitherEnd) {
  PanoramaPan pan;
  pan.Configure(kPicture, kViewWidth, kViewHeight);
  ASSERT_EQ(pan.GetStep(), picturezoom::PanStep(kViewHeight));
  // The positions below are worked out for a step of 2, so a different step stops the test here.
  ASSERT_EQ(pan.GetStep(), 2);
  const int rest = picturezoom::kPanPauseFrames;
  EXPECT_EQ(Frames(pan, rest), 0) << "it rests first";
  EXPECT_EQ(Frames(pan, 1), 2);
  // 2 + 299 * 2 = 600. The direction turns in the same frame that reaches the end, before the
  // rest.
  EXPECT_EQ(Frames(pan, 299), 600) << "the end of the picture";
  EXPECT_FALSE(pan.IsForward());
  EXPECT_EQ(Frames(pan, rest), 600) << "it rests at the end";
  EXPECT_EQ(Frames(pan, 1), 598) << "then comes back";
  EXPECT_EQ(Frames(pan, 299), 0);
  EXPECT_TRUE(pan.IsForward());
  // This is the first frame of the rest at the left end, so the view still starts at 0.
  const RECT shown = pan.Step();
  EXPECT_EQ(shown.left, 0);
  EXPECT_EQ(shown.right, kViewWidth);
  EXPECT_EQ(shown.bottom, 300);
}

// Direction 1 is forward and 0 is back. The step is kept as a size without sign, so a flick of -5
// gives a step of 5 with the direction backward.
TEST(PanoramaPan, DragsAndFlicksTakeItOver) {
  const struct {
    const char* what;
    int automatic, direction, step;
    bool manual, forward;
    int stepAfter, positionAfterTen;
  } rows[] = {
      {"a drag stops it where it stands", 0, 1, 0, true, true, 2, 100},
      {"a flick forward moves by its value", 1, 1, 7, false, true, 7, 170},
      {"a flick of 1 keeps the step", 1, 1, 1, false, true, 2, 120},
      {"a flick back of -5 moves back by 5", 1, 0, -5, false, false, 5, 50},
  };
  for (const auto& row : rows) {
    PanoramaPan pan;
    pan.Configure(kPicture, kViewWidth, kViewHeight);
    // Starting at 100 leaves room on both sides, so no row reaches an end within ten frames.
    pan.Offset(100);
    pan.SetManual(row.automatic, row.direction, row.step);
    EXPECT_EQ(pan.IsManual(), row.manual) << row.what;
    EXPECT_EQ(pan.IsForward(), row.forward) << row.what;
    EXPECT_EQ(pan.GetStep(), row.stepAfter) << row.what;
    // A flick moves in all ten frames, without resting first: 100 + 10 * 7 = 170, and 100 - 10 * 5
    // = 50.
    EXPECT_EQ(Frames(pan, 10), row.positionAfterTen) << row.what;
  }
}

TEST(PanoramaPan, ADragStaysInsideThePicture) {
  PanoramaPan pan;
  pan.Configure(kPicture, kViewWidth, kViewHeight);
  pan.SetManual(0, 0, 0);
  pan.Offset(-50);
  EXPECT_EQ(pan.GetPosition(), 0);
  // The limit is the picture's width less the view's, 1000 - 400 = 600.
  pan.Offset(5000);
  EXPECT_EQ(pan.GetPosition(), 600);
  // Dragging changes the position but not what the pan was configured for.
  EXPECT_TRUE(pan.IsConfiguredFor(kPicture, kViewWidth, kViewHeight));
  EXPECT_FALSE(pan.IsConfiguredFor(kPicture, kViewWidth + 1, kViewHeight)) << "a new view size starts again";
}

}  // namespace

// The zoom steps of the picture view and the panorama that pans by itself.
#include <gtest/gtest.h>

#include "engine/picture/PictureZoom.h"

namespace {

TEST(PictureZoom, StepsAreCutAtTheLimitsAndRounded) {
  const struct {
    const char* what;
    double (*step)(double);
    double from;
    double to;
  } cases[] = {
      {"in from 90 is cut at 100", picturezoom::ZoomIn, 90, 100},
      {"out from 0.011 is cut at 0.01", picturezoom::ZoomOut, 0.011, 0.01},
      {"in from 1 gives 1.2 in quarters", picturezoom::ZoomIn, 1, 1.25},
      {"out from 1 gives 0.83 in tenths", picturezoom::ZoomOut, 1, 0.8},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.step(c.from), c.to) << c.what;
}

TEST(PictureZoom, RoundingFollowsTheRangeOfTheZoom) {
  const struct {
    double zoom;
    double rounded;
  } cases[] = {
      {2.37, 2.25}, {0.33, 0.35}, {3.0, 3.0}, {3.4, 3.0}, {0.0504, 0.05}, {0.74, 0.7}, {7.6, 8.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(picturezoom::RoundZoom(c.zoom), c.rounded) << c.zoom;
}

TEST(PictureZoom, APanoramaIsMoreThanSixtyPixelsWiderThanTwiceTheView) {
  // A view of 400 × 300; pictures of the view's height.
  EXPECT_TRUE(picturezoom::IsPanorama(400, 300, 861, 300));
  EXPECT_FALSE(picturezoom::IsPanorama(400, 300, 860, 300));
  // Scaled to the view's height first: 1722 × 600 is 861 × 300.
  EXPECT_TRUE(picturezoom::IsPanorama(400, 300, 1722, 600));
  EXPECT_FALSE(picturezoom::IsPanorama(400, 300, 800, 0));
  EXPECT_EQ(picturezoom::PanoramaDurationMs(400, 300, 860, 300), 0);
  // (861 - 400) pixels at 2 a frame for 30 frames a second.
  EXPECT_EQ(picturezoom::PanoramaDurationMs(400, 300, 861, 300), 461 * 1000 / (2 * 30));
}

}  // namespace

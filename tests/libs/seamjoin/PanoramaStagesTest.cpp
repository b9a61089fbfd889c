/*
 * Tests the stages between alignment and the finished panorama on small synthetic images:
 * multiband blending, the overlap pair's coverage map, seam and tile search, and the crop quad.
 * The fourth byte of a pixel is a marker that the stages share: 255 means no data, and blending
 * leaves its weights there. An overlap is described by the right photo's `overlapWidth`, so tests
 * set it before they build the pair. Settings are global and are reset before the tests that
 * depend on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "libs/seamjoin/CropQuad.h"
#include "libs/seamjoin/MultibandBlending.h"
#include "libs/seamjoin/OverlapPair.h"
#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/PanoSettings.h"
#include "libs/seamjoin/PanoramaBase.h"
#include "tests/libs/seamjoin/SeamjoinTestSupport.h"

namespace seamjoin {
namespace {

// Adds a repeating 0 to 39 pattern to `value`, so the blend has detail to work on; a `value` above
// 216 would wrap past 255. Marker 0 makes each pixel count as filled.
void Fill(PanoImage& image, uint8_t value) {
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* row = image.GetRow(y);
    for (int x = 0; x < image.width(); ++x) {
      row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = static_cast<uint8_t>(value + (x * 7 + y * 3) % 40);
      row[x * 4 + 3] = 0;
    }
  }
}

// The expected counts fit halving the shorter side for as long as it is at least 20: 40, 20, 10
// makes three levels, 21, 10 makes two, and 19 stays at one. An empty overlap has none.
TEST(MultibandBlending, LevelsHalveDownToTwiceTheSmallestLevel) {
  const struct {
    int width, height, levels;
  } cases[] = {{40, 40, 3}, {19, 200, 1}, {0, 40, 0}, {21, 21, 2}, {80, 30, 2}};
  for (const auto& c : cases) {
    PanoImage left(100, 100, 4), right(100, 100, 4);
    MultibandBlending blending(left, right, BlendRect{0, 0, c.width, c.height}, BlendRect{0, 0, c.width, c.height});
    EXPECT_EQ(blending.LevelCount(), c.levels) << c.width << "x" << c.height;
  }
}

// Identical contents come back as they were; the left photo's markers hold
// the S-curve weights the composition reads, 0 at the left edge and 254 at
// the right, never the empty marker.
TEST(MultibandBlending, SameContentKeepsItsPixelsAndLeavesTheWeightsInTheMarkers) {
  PanoImage left(60, 40, 4), right(40, 40, 4);
  Fill(left, 60);
  Fill(right, 60);
  // The right photo shows what the left one shows from column 20 on.
  for (int y = 0; y < 40; ++y) std::memcpy(right.GetRow(y), left.GetRow(y) + 20 * 4, 40 * 4);
  // The blend writes into both photos, so the comparison needs a copy taken before it runs.
  PanoImage before(left);
  // The right and bottom limits are exclusive: columns 20 to 59 of the left photo lie on columns 0
  // to 39 of the right one.
  MultibandBlending blending(left, right, BlendRect{20, 0, 60, 40}, BlendRect{0, 0, 40, 40});
  blending.Run(0, 100);
  int largest = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 20; x < 60; ++x)
      for (int c = 0; c < 3; ++c)
        largest = std::max(largest, std::abs(left.GetRow(y)[x * 4 + c] - before.GetRow(y)[x * 4 + c]));
  EXPECT_LE(largest, 1) << "only rounding";
  EXPECT_EQ(left.GetRow(10)[20 * 4 + 3], 0);
  EXPECT_EQ(left.GetRow(10)[59 * 4 + 3], 254);
  for (int x = 21; x < 60; ++x) EXPECT_GE(left.GetRow(10)[x * 4 + 3], left.GetRow(10)[(x - 1) * 4 + 3]) << x;
  EXPECT_EQ(std::memcmp(right.GetRow(5), left.GetRow(5) + 20 * 4, 3), 0) << "the right photo gets the blend";
}

TEST(MultibandBlending, AnEmptyPositionStaysUntouchedInBothPhotos) {
  PanoImage left(30, 30, 4), right(30, 30, 4);
  Fill(left, 10);
  Fill(right, 150);
  // Only the left photo is empty here, yet the right one must keep its pixel too. At this position
  // the right photo holds 150 + (8 * 7 + 4 * 3) % 40 = 178 and the left 38, so mixing them would
  // show.
  left.GetRow(4)[8 * 4 + 3] = 255;
  const uint8_t rightBlue = right.GetRow(4)[8 * 4];
  MultibandBlending blending(left, right, BlendRect{0, 0, 30, 30}, BlendRect{0, 0, 30, 30});
  blending.Run(0, 100);
  EXPECT_EQ(left.GetRow(4)[8 * 4 + 3], 255);
  EXPECT_EQ(right.GetRow(4)[8 * 4], rightBlue);
}

class OverlapPairTest : public ::testing::Test {
 protected:
  // The seam test changes SeamCurve in the global settings; without the reset, its value would
  // carry over into later tests of this fixture.
  void SetUp() override { Settings() = PanoSettings(); }
};

TEST_F(OverlapPairTest, CoverageMapMarksWhoHasData) {
  PanoImage left(50, 20, 4), right(50, 20, 4);
  Fill(left, 40);
  Fill(right, 40);
  right.overlapWidth = 20;
  OverlapPair pair(left, right, false);
  PanoImage warpedLeft(20, 20, 4), warpedRight(20, 20, 4);
  Fill(warpedLeft, 1);
  Fill(warpedRight, 1);
  warpedLeft.GetRow(0)[0 * 4 + 3] = 255;   // only the right has data
  warpedRight.GetRow(0)[1 * 4 + 3] = 255;  // only the left
  warpedLeft.GetRow(0)[2 * 4 + 3] = 255;
  warpedRight.GetRow(0)[2 * 4 + 3] = 255;  // neither
  // The right photo is passed first. Swapping the arguments would swap the 15 and 240 expected
  // below.
  pair.BuildCoverageMap(warpedRight, warpedLeft);
  const auto& map = pair.CoverageMap();
  ASSERT_EQ(map.size(), 400u);
  // The low four bits are set where the left photo is empty and the high four where the right one
  // is: 15 is right only, 240 left only, 255 neither and 0 both.
  EXPECT_EQ(map[0], 15);
  EXPECT_EQ(map[1], 240);
  EXPECT_EQ(map[2], 255);
  EXPECT_EQ(map[3], 0);
}

// The simple seam: the left photo's marker rises along the zone from 0
// towards 255 and the right photo's is its complement.
TEST_F(OverlapPairTest, SimpleSeamWeightsRiseAcrossTheOverlap) {
  PanoImage left(120, 10, 4), right(120, 10, 4);
  Fill(left, 40);
  Fill(right, 40);
  // With 120 columns and an overlap of 100, the zone starts at column 20 of the left photo. Its
  // position 50 is therefore column 70 on the left and column 50 on the right.
  right.overlapWidth = 100;
  OverlapPair pair(left, right, false);
  // The pair already exists when the curve changes, so SeamWeight has to read the setting at the
  // time of the call. Halfway, 255 * 50 / 100 = 127.5 is cut to 127.
  Settings().SeamCurve = 1;
  EXPECT_EQ(pair.SeamWeight(50), 127);
  Settings().SeamCurve = 2;
  EXPECT_EQ(pair.SeamWeight(0), 0);
  EXPECT_EQ(pair.SeamWeight(100), 255);
  ASSERT_TRUE(pair.DeformAndBlend(false));
  EXPECT_TRUE(right.deformed);
  EXPECT_EQ(left.GetRow(3)[20 * 4 + 3], 0);
  EXPECT_EQ(left.GetRow(3)[70 * 4 + 3], pair.SeamWeight(50));
  EXPECT_EQ(right.GetRow(3)[50 * 4 + 3], 255 - pair.SeamWeight(50));
  EXPECT_FALSE(pair.FreeCoverageMap()) << "freed at the end without keepMap";
}

// A flat overlap has no structure to follow: every tile keeps offset 0.
TEST_F(OverlapPairTest, FlatOverlapKeepsEveryTileInPlace) {
  PanoImage left(200, 120, 4), right(200, 120, 4);
  for (PanoImage* image : {&left, &right})
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) {
        uint8_t* pixel = image->GetRow(y) + x * 4;
        pixel[0] = pixel[1] = pixel[2] = 90;
      }
  right.overlapWidth = 80;
  OverlapPair pair(left, right, true);
  ASSERT_TRUE(pair.SearchTiles());
  EXPECT_EQ(static_cast<int>(pair.Tiles().size()), pair.LeavesExpected());
  // More than one tile is required so that the loop below really compares a divided overlap.
  EXPECT_GT(pair.Tiles().size(), 1u);
  for (const OverlapTile& tile : pair.Tiles()) {
    EXPECT_EQ(tile.dx, 0);
    EXPECT_EQ(tile.dy, 0);
  }
}

// The crop follows the row's tilt up to one degree and turns steeper rows
// back to one degree.
TEST(AutoCrop, TiltsUpToOneDegreeStay) {
  const struct {
    double tiltDegrees, cropDegrees;
  } cases[] = {{0.5, 0.5}, {3.0, 1.0}, {-3.0, -1.0}, {0.0, 0.0}};
  for (const auto& c : cases) {
    Settings() = PanoSettings();
    PanoramaBase engine(0);
    const int w = 400, h = 300;
    for (int i = 0; i < 3; ++i) {
      auto photo = std::make_unique<PanoImage>(w, h, 4);
      // Corners run clockwise from the top left and name the last pixel, hence the minus one.
      photo->outline = {PanoPoint{0, 0}, PanoPoint{w - 1.0, 0}, PanoPoint{w - 1.0, h - 1.0}, PanoPoint{0, h - 1.0}};
      engine.AddPhoto(std::move(photo), "p");
    }
    const double slope = std::tan(c.tiltDegrees * std::numbers::pi / 180);
    for (int i = 0; i < 3; ++i) {
      engine.Photo(i).positionX = i * 300;
      // The row's slope runs from photo 0's top-left to the last photo's
      // top-right corner, 999 pixels further.
      engine.Photo(i).positionY = 100 + static_cast<int>(std::lround(slope * 999 * i / 2));
    }
    engine.AutoCrop();
    const CropQuad& crop = engine.crop();
    const double angle = std::atan2(crop.b.y - crop.a.y, crop.b.x - crop.a.x) * 180 / std::numbers::pi;
    EXPECT_NEAR(angle, c.cropDegrees, 0.05) << c.tiltDegrees;
    EXPECT_GT(crop.d.y - crop.a.y, 100) << "a crop with height remains";
  }
}

TEST(CropQuad, MovingTheTopEdgeDownKeepsTheSidesSquare) {
  CropQuad quad{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  quad.MoveEdge(10, CropQuad::Top);
  EXPECT_DOUBLE_EQ(quad.a.y, 10);
  EXPECT_DOUBLE_EQ(quad.b.y, 10);
  EXPECT_DOUBLE_EQ(quad.a.x, 0);
  // The bottom edge goes from 50 to -10 and so passes the top edge at 10; `a` must still end up
  // above `d`.
  quad.MoveEdge(-60, CropQuad::Bottom);
  EXPECT_LT(quad.a.y, quad.d.y) << "edges that passed each other swap";
}

}  // namespace
}  // namespace seamjoin

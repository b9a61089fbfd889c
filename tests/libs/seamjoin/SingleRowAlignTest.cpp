#include "libs/seamjoin/SingleRowAlign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "libs/seamjoin/LookupTables.h"
#include "libs/seamjoin/OverlapMetrics.h"
#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/PanoCallbacks.h"
#include "libs/seamjoin/PanoServices.h"
#include "libs/seamjoin/PanoSettings.h"
#include "libs/seamjoin/StatusTexts.h"
#include "libs/seamjoin/BmpFile.h"
#include "libs/seamjoin/WarpInputs.h"
#include "tests/libs/seamjoin/SeamjoinTestSupport.h"
#include "tests/support/TempDir.h"

namespace seamjoin {
namespace {

// A scene with structure at several scales, as a photograph has.
uint8_t Scene(int x, int y, int c) {
  uint32_t h = static_cast<uint32_t>(x / 3) * 73856093u ^ static_cast<uint32_t>(y / 3) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  const double noise = static_cast<double>((h >> 8) & 0x3F) - 32;
  const double v = 120 + 50 * std::sin(x * 0.021 + c) * std::cos(y * 0.017) + 30 * std::sin(x * 0.11 - y * 0.07) + noise;
  return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

void Window(PanoImage& image, int left, int top) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      for (int c = 0; c < 3; ++c) image.GetRow(y)[x * 4 + c] = Scene(left + x, top + y, c);
}

// Several seconds under the sanitizers: each row of the table is a whole
// pair search over 300-pixel overlaps.
TEST(SingleRowAlign, FindsTheOverlapOfTwoCropsOfOnePicture) {
  BuildGammaCompareTable();
  Settings() = PanoSettings();
  struct Case {
    int rightLeft, rightTop;
    int overlap, offset;
  } cases[] = {
      {300, 7, 300, 7},
      {350, -12, 250, -12},
  };
  for (const Case& c : cases) {
    PanoImage left(600, 400, 4), right(600, 400, 4);
    Window(left, 0, 50);
    Window(right, c.rightLeft, 50 + c.rightTop);
    ASSERT_TRUE(FindPairOverlap(left, right));
    EXPECT_NEAR(right.overlapWidth, c.overlap, 2) << c.rightLeft;
    EXPECT_NEAR(right.verticalOffset, c.offset, 1) << c.rightLeft;
    EXPECT_TRUE(right.aligned);
  }
}

// Two crops of one picture, the right one 20 % brighter as if the camera
// had exposed it longer: the overlap is still found, and the tone tables
// bring the brighter crop's overlap onto the other's.
// Slow, about 15 s on two processors under the sanitizers: a whole pair search over a 300-pixel
// overlap, then the tone tables.
TEST(SingleRowAlign, BrighterCropIsAlignedAndMatchedInTone) {
  BuildGammaCompareTable();
  Settings() = PanoSettings();
  constexpr int kWidth = 600, kHeight = 400, kOverlap = 300, kOffset = 5;
  PanoImage left(kWidth, kHeight, 4), right(kWidth, kHeight, 4);
  const auto render = [](PanoImage& image, int originX, int originY, double gain) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        for (int c = 0; c < 3; ++c)
          image.GetRow(y)[x * 4 + c] =
              static_cast<uint8_t>(std::min(255.0, 0.7 * Scene(originX + x, originY + y, c) * gain + 0.5));
  };
  render(left, 0, 50, 1.0);
  render(right, kWidth - kOverlap, 50 + kOffset, 1.2);
  ASSERT_TRUE(FindPairOverlap(left, right));
  EXPECT_NEAR(right.overlapWidth, kOverlap, 2);
  EXPECT_NEAR(right.verticalOffset, kOffset, 1);

  ColourHistograms reference, own;
  const int x = kWidth - right.overlapWidth, dy = right.verticalOffset;
  left.ComputeRegionHistograms(x, std::max(dy, 0), kWidth, std::min(kHeight, kHeight + dy), reference);
  right.ComputeRegionHistograms(0, std::max(-dy, 0), right.overlapWidth, std::min(kHeight, kHeight - dy), own);
  const double before = own.channels[3].mean, target = reference.channels[3].mean;
  ASSERT_GT(before - target, 10) << "the crops really differ";
  right.MatchTone(own, reference);
  EXPECT_NEAR(own.channels[3].mean, target, 2) << "the levels and gamma the matching found";
  right.BuildOwnToneTable();
  double mapped = 0;
  int count = 0;
  for (int row = std::max(-dy, 0); row < std::min(kHeight, kHeight - dy); ++row)
    for (int col = 0; col < right.overlapWidth; ++col, ++count) {
      const uint8_t* p = right.GetRow(row) + col * 4;
      mapped += right.ownToneTable[(p[0] + p[1] + p[2]) / 3];
    }
  EXPECT_NEAR(mapped / count, before - 0.75 * (before - target), 2)
      << "the photo's own table applies three quarters of the correction";
}

TEST(SingleRowAlign, RunWithoutProjectionKeepsTheRectanglesAndAlignsEachPair) {
  BuildGammaCompareTable();
  BuildLookupTables();
  Settings() = PanoSettings();
  PanoImage a(400, 300, 4), b(400, 300, 4), c(400, 300, 4);
  Window(a, 0, 0);
  Window(b, 250, 4);
  Window(c, 500, 0);
  LensSettings lens = LensSettings::FromSettings(Settings());
  lens.noProjection = true;
  SingleRowAlign align;
  align.Configure(false, &lens, true, false, nullptr);
  ASSERT_TRUE(align.Run({&a, &b, &c}));
  EXPECT_DOUBLE_EQ(a.outline[2].x, 399);
  EXPECT_NEAR(b.overlapWidth, 150, 2);
  EXPECT_NEAR(b.verticalOffset, 4, 1);
  EXPECT_NEAR(c.overlapWidth, 150, 2);
  EXPECT_NEAR(c.verticalOffset, -4, 1);
}

// The scene between whole pixels, so that a photo can be rendered at any
// real-valued position.
double SceneAt(double x, double y, int c) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double top = Scene(x0, y0, c) * (1 - fx) + Scene(x0 + 1, y0, c) * fx;
  const double bottom = Scene(x0, y0 + 1, c) * (1 - fx) + Scene(x0 + 1, y0 + 1, c) * fx;
  return top * (1 - fy) + bottom * fy;
}

// A photo of the scene on a cylinder around the camera, taken with a focal
// length of `f` pixels after the camera turned by `yaw` radians. The scene
// is `f` pixels per radian wide, so the right lens turns the photos into
// shifted copies of each other.
void RenderPhoto(PanoImage& photo, double f, double yaw) {
  const double cx = photo.width() / 2.0, cy = photo.height() / 2.0;
  for (int v = 0; v < photo.height(); ++v) {
    for (int u = 0; u < photo.width(); ++u) {
      const double du = u - cx, dv = v - cy;
      const double x = f * (yaw + std::atan(du / f)) + 100;
      const double y = f * dv / std::hypot(du, f) + 300;
      for (int c = 0; c < 3; ++c)
        photo.GetRow(v)[u * 4 + c] = static_cast<uint8_t>(std::clamp(SceneAt(x, y, c) + 0.5, 0.0, 255.0));
    }
  }
}

// The run that estimates the lens: two photos of a turning camera, a start
// guess of 40 mm, and the estimate lands on the lens that took them, below
// the guess (the downward phase) and above it (the upward one). It takes
// tens of seconds under the sanitizers: each estimate warps both photos and
// searches their overlap again for every focal length it tries.
TEST(SingleRowAlign, EstimatesTheFocalLengthOfTwoPhotosOfATurningCamera) {
  BuildGammaCompareTable();
  BuildLookupTables();
  Settings() = PanoSettings();
  for (double trueFocalMm : {34.0, 48.0}) {
    lumira::test::TempDir dir;
    const double f = FocalLengthPixels(trueFocalMm, 480, 320, 36, 24);
    PanoImage left(480, 320, 4), right(480, 320, 4);
    RenderPhoto(left, f, 0);
    RenderPhoto(right, f, 260 / f);
    const std::vector<std::string> files{test::DrivePath(dir.file("left.bmp")),
                                         test::DrivePath(dir.file("right.bmp"))};
    ASSERT_TRUE(SaveBmp(left, files[0], false));
    ASSERT_TRUE(SaveBmp(right, files[1], false));

    LensSettings lens = LensSettings::FromSettings(Settings());
    ASSERT_EQ(lens.mode, 0);
    SingleRowAlign align;
    align.Configure(true, &lens, false, false, &files);
    ASSERT_EQ(align.Run({&left, &right}), 1);
    EXPECT_NEAR(lens.focalLength, trueFocalMm, 1.0);
    EXPECT_EQ(lens.mode, 2) << "later runs keep the estimate";
    EXPECT_FALSE(left.warpedForLens);
    EXPECT_LT(left.width(), 480) << "warped once more with the estimate";
    // The warped photos overlap by the photo width less the turn, less the
    // columns the warp cut at their sides.
    EXPECT_NEAR(right.overlapWidth, 480 - 260 - (480 - left.width()), 3) << trueFocalMm;
    EXPECT_NEAR(right.verticalOffset, 0, 1);
  }
}

// The test host connected to the library's services, with a status text
// for the pair searches.
struct RecordingHost {
  RecordingHost() {
    test::Host::Reset();
    Services().Connect(test::Host::Table(), "C:\\tmp");
    Texts().Set(StatusTexts::SearchOverlap, "pair %d %d");
  }
  ~RecordingHost() {
    Services() = PanoServices();
    Texts().Clear();
  }
  static std::vector<std::string> Pairs() {
    std::vector<std::string> pairs;
    for (const std::string& text : test::Host::statusTexts)
      if (text.rfind("pair ", 0) == 0) pairs.push_back(text);
    return pairs;
  }
};

// Which pairs the lens search measures before it settles on one: a pair
// that overlaps by more than 18 % is taken at once; otherwise the search
// goes on from the middle outwards, at most n / 3 + 1 pairs of n photos.
// Slow, about 15 s on two processors under the sanitizers: each row runs lens searches that warp
// and match whole photos.
TEST(SingleRowAlign, LensPairIsChosenFromTheMiddleOutwards) {
  BuildGammaCompareTable();
  BuildLookupTables();
  Settings() = PanoSettings();
  struct Case {
    const char* what;
    bool overlapping;
    std::vector<std::string> pairs;
  } cases[] = {
      {"flat photos overlap by the least share searched", false, {"pair 3 4", "pair 4 5", "pair 2 3"}},
      {"a real overlap in the middle pair", true, {"pair 3 4"}},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    lumira::test::TempDir dir;
    std::vector<std::unique_ptr<PanoImage>> owned;
    std::vector<PanoImage*> photos;
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i) {
      owned.push_back(std::make_unique<PanoImage>(100, 80, 4));
      if (c.overlapping)
        Window(*owned.back(), i * 55, 0);
      else
        for (int y = 0; y < 80; ++y) std::fill_n(owned.back()->GetRow(y), 100 * 4, uint8_t{90});
      files.push_back(test::DrivePath(dir.file("photo" + std::to_string(i) + ".bmp")));
      ASSERT_TRUE(SaveBmp(*owned.back(), files.back(), false));
      photos.push_back(owned.back().get());
    }
    LensSettings lens = LensSettings::FromSettings(Settings());
    lens.mode = 2;
    lens.searchDistortion = true;  // a fixed focal length still looks for the pair
    SingleRowAlign align;
    align.Configure(true, &lens, true, false, &files);
    ASSERT_TRUE(align.ChooseLensPair(photos)) << c.what;
    EXPECT_EQ(RecordingHost::Pairs(), c.pairs) << c.what;
    for (PanoImage* photo : photos) {
      EXPECT_FALSE(photo->warpedForLens) << c.what;
      EXPECT_EQ(photo->width(), 100) << c.what << ": reloaded from its file";
    }
    EXPECT_FALSE(lens.searchDistortion) << c.what << ": estimated";
  }
}

TEST(SingleRowAlign, CancelStopsTheRun) {
  BuildGammaCompareTable();
  BuildLookupTables();
  Settings() = PanoSettings();
  RecordingHost host;
  PanoImage left(100, 80, 4), right(100, 80, 4);
  Window(left, 0, 0);
  Window(right, 55, 0);
  LensSettings lens = LensSettings::FromSettings(Settings());
  test::Host::cancel = true;
  SingleRowAlign align;
  align.Configure(true, &lens, true, false, nullptr);
  EXPECT_EQ(align.Run({&left, &right}), 0);
  EXPECT_EQ(lens.mode, 0) << "no estimate taken";
  EXPECT_EQ(RecordingHost::Pairs(), std::vector<std::string>{"pair 1 2"}) << "stops after the first measurement";
}

TEST(SingleRowAlign, FixedLensWithoutSearchesIsNotEstimated) {
  BuildLookupTables();
  Settings() = PanoSettings();
  PanoImage left(64, 48, 4), right(64, 48, 4);
  LensSettings lens = LensSettings::FromSettings(Settings());
  lens.mode = 2;
  lens.focalLength = 50;
  SingleRowAlign align;
  align.Configure(true, &lens, true, true, nullptr);
  EXPECT_TRUE(align.ChooseLensPair({&left, &right}));
  EXPECT_EQ(left.width(), 64) << "no trial warp";
  EXPECT_DOUBLE_EQ(lens.focalLength, 50);
  EXPECT_TRUE(align.EstimateLens({&left, &right}, 0));
  EXPECT_DOUBLE_EQ(lens.focalLength, 50);
}

}  // namespace
}  // namespace seamjoin

// The button hover effects on the test clock, and their kernels beside
// OpenCV.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "skin/render/CBlitAnimation.h"
#include "skin/render/CContourAnimation.h"
#include "skin/render/CFCAnimation.h"
#include "skin/render/CFisheyeAnimation.h"
#include "skin/render/CHueSatAnimation.h"
#include "skin/render/CSparkleAnimation.h"
#include "skin/render/CStarAnimation.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

class HoverFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::Clock::Install(&clock_); }
  void TearDown() override { platform::Clock::Install(nullptr); }

  // A 24-bit picture of w x h with fixed-seed contents, and its two buffers.
  void MakePicture(int w, int h) {
    const size_t bytes = static_cast<size_t>((24 * w + 31) / 32 * 4) * h;
    live_.assign(bytes, 0);
    effect_.assign(bytes, 0);
    saved_.assign(bytes, 0);
    uint32_t seed = 7;
    for (auto& b : live_) b = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
    original_ = live_;
    width_ = w;
    height_ = h;
  }
  void Start(CGUIAnimation& effect, unsigned int duration = 500, int first = 0, int second = 0) {
    effect.Start(live_.data(), effect_.data(), saved_.data(), width_, height_, duration, first, second, 24);
  }

  platform::TestClock clock_{1000};
  std::vector<unsigned char> live_, effect_, saved_, original_;
  int width_ = 0, height_ = 0;
};

TEST_F(HoverFixture, LevelFadesInThenPulsates) {
  MakePicture(4, 2);
  CFCAnimation effect;
  Start(effect);
  const struct {
    unsigned int at;
    int level;
  } steps[] = {{0, 0}, {250, 127}, {500, 255}, {750, 218}, {1000, 180}, {1500, 255}};
  unsigned int now = 0;
  for (const auto& s : steps) {
    clock_.AdvanceMilliseconds(s.at - now);
    now = s.at;
    EXPECT_EQ(effect.CurrentLevel(), s.level) << s.at;
  }
}

TEST_F(HoverFixture, FadeOutEndsWhenTheLevelReachesZero) {
  MakePicture(4, 2);
  CFCAnimation effect;
  Start(effect);
  clock_.AdvanceMilliseconds(393);
  ASSERT_EQ(effect.CurrentLevel(), 200);
  effect.FadeOut();
  clock_.AdvanceMilliseconds(392);
  EXPECT_FALSE(effect.Step()) << "level 1 is left";
  clock_.AdvanceMilliseconds(1);
  EXPECT_TRUE(effect.Step());
  for (size_t i = 0; i < live_.size(); ++i)
    ASSERT_EQ(live_[i], (original_[i] * 255) >> 8) << "level 0 shows the saved pixels, lightly darkened by the mix";
}

TEST_F(HoverFixture, StartDuringAFadeOutWaitsForItsEnd) {
  MakePicture(4, 2);
  CFCAnimation effect;
  Start(effect);
  clock_.AdvanceMilliseconds(500);
  effect.FadeOut();
  Start(effect);  // pending: the fade-out goes on
  clock_.AdvanceMilliseconds(250);
  EXPECT_EQ(effect.CurrentLevel(), 128);
  clock_.AdvanceMilliseconds(250);
  EXPECT_FALSE(effect.Step()) << "the end of the fade-out starts a new fade-in";
  clock_.AdvanceMilliseconds(250);
  EXPECT_EQ(effect.CurrentLevel(), 127);
}

TEST_F(HoverFixture, ChannelRotationAndFullLevelShowTheEffect) {
  MakePicture(4, 1);
  live_[0] = 10, live_[1] = 20, live_[2] = 30;
  CFCAnimation effect;
  Start(effect);
  EXPECT_EQ(std::vector<int>(effect_.begin(), effect_.begin() + 3), (std::vector<int>{30, 10, 20}));
  clock_.AdvanceMilliseconds(500);
  effect.Step();
  EXPECT_EQ(live_[0], (30 * 255) >> 8) << "level 255 shows the effect, lightly darkened by the mix";
}

TEST_F(HoverFixture, StarBlitAndParameters) {
  CStarAnimation star;
  EXPECT_EQ(star.GetRadiusFor(255), 14);
  MakePicture(16, 8);
  star.SeedPlacements(3);
  Start(star);
  EXPECT_EQ(star.GetLowLevel(), 64);
  clock_.AdvanceMilliseconds(500);
  EXPECT_FALSE(star.Step());
  EXPECT_NE(live_, original_) << "a star was added at full level";

  CBlitAnimation blit;
  MakePicture(4, 2);
  Start(blit, 500, 1, 100);
  EXPECT_EQ(blit.GetLowLevel(), 100);
  clock_.AdvanceMilliseconds(1000);
  EXPECT_EQ(blit.CurrentLevel(), 100);
  CBlitAnimation unknown;
  Start(unknown, 500, 2, 0);
  EXPECT_TRUE(unknown.Step()) << "an unknown mode ends at once";
}

// The palettes are made beside the test program by the build.
TEST_F(HoverFixture, SparklesNeedRoomForTheirPalette) {
  CSparkleAnimation tooWide(1);
  ASSERT_TRUE(tooWide.HasPalette()) << "Palette\\blend1.jpg beside the program";
  MakePicture(24, 30);  // as wide as the 24-pixel palette
  Start(tooWide);
  EXPECT_TRUE(tooWide.Step()) << "no place for the patch: the effect ends at once";

  CSparkleAnimation sparkle(3);
  sparkle.SeedPlacements(5);
  MakePicture(64, 48);
  Start(sparkle);
  EXPECT_EQ(sparkle.GetLowLevel(), 0);
  clock_.AdvanceMilliseconds(500);
  EXPECT_FALSE(sparkle.Step());
  EXPECT_NE(live_, original_) << "a light patch was added";
  size_t brighter = 0;
  for (size_t i = 0; i < live_.size(); ++i) brighter += live_[i] > original_[i];
  EXPECT_GT(brighter, 0u);
  // (palette x level + picture x 255) >> 8: the patch adds light, where it
  // is dark the picture loses at most the one level of its 255/256 weight.
  for (size_t i = 0; i < live_.size(); ++i) ASSERT_GE(live_[i] + 1, original_[i]);
}

// The contour, HLS and fisheye effect images beside OpenCV's dilation,
// colour conversions and remap of the same bytes.
TEST_F(HoverFixture, KernelsAgreeWithOpenCV) {
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import cv2, numpy"}, &status);
  LUMIRA_REQUIRE_TOOL(status == 0, "python3-opencv");
  // Smooth ramps with a little fixed-seed grain: a remap in fixed point (as
  // OpenCV's) then differs from exact weights by rounding only.
  MakePicture(16, 12);
  uint32_t seed = 11;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x)
      for (int c = 0; c < 3; ++c) {
        const int grain = static_cast<int>((seed = seed * 1103515245u + 12345u) >> 30);
        live_[(y * 16 + x) * 3 + c] = static_cast<unsigned char>(40 + x * 9 + y * (c + 3) + c * 20 + grain);
      }
  original_ = live_;
  lumira::test::TempDir dir;
  const std::string picture =
      dir.write("picture.raw", std::string(reinterpret_cast<const char*>(original_.data()), original_.size()));

  CContourAnimation contour;
  Start(contour);
  std::vector<unsigned char> dilated = effect_;
  live_ = original_;
  CHueSatAnimation hue;
  Start(hue);
  std::vector<unsigned char> shifted = effect_;
  // The effect leaves the shifted HLS picture in the live buffer.
  std::vector<unsigned char> shiftedHls = live_;
  const std::string hlsFile =
      dir.write("hls.raw", std::string(reinterpret_cast<const char*>(shiftedHls.data()), shiftedHls.size()));
  live_ = original_;
  CFisheyeAnimation fisheye;
  Start(fisheye);
  std::vector<unsigned char> bulged = effect_;
  CRV_IplFisheyeMaps maps;
  ASSERT_TRUE(maps.Update(16, 12, 2));
  std::string mapBytes;
  for (const IplImage* map : {maps.mapX, maps.mapY})
    for (int y = 0; y < 12; ++y) mapBytes.append(map->imageData + y * map->widthStep, 16 * sizeof(float));
  const std::string mapFile = dir.write("maps.raw", mapBytes);

  // The remap addresses rows as the bytes lie in memory.
  const std::string script = R"(
import sys, numpy as np, cv2
img = np.fromfile(sys.argv[1], dtype=np.uint8).reshape(12, 16, 3)
m = np.fromfile(sys.argv[2], dtype=np.float32).reshape(2, 12, 16)
dil = cv2.dilate(img, np.ones((3, 3), np.uint8), borderType=cv2.BORDER_REPLICATE)
hls = cv2.cvtColor(img, cv2.COLOR_RGB2HLS).astype(np.int32)
hls[..., 0] = (hls[..., 0] - 15) % 180
hls[..., 2] = np.clip(hls[..., 2] - 20, 0, 255)
ours = np.fromfile(sys.argv[3], dtype=np.uint8).reshape(12, 16, 3)
back = cv2.cvtColor(ours, cv2.COLOR_HLS2RGB)
rem = cv2.remap(img, m[0], m[1], cv2.INTER_LINEAR, borderMode=cv2.BORDER_REPLICATE)
for a in (dil, hls, back, rem):
    print(' '.join(str(int(v)) for v in a.ravel()))
)";
  const std::string out =
      lumira::test::RunProgram({"/usr/bin/python3", "-c", script, picture, mapFile, hlsFile}, &status);
  ASSERT_EQ(status, 0);
  std::istringstream values(out);
  // Remap positions are taken to 1/32 pixel in both; conversions round
  // their floating results. Each step agrees within 1: the dilation, the
  // shifted HLS picture, its conversion back to RGB and the remap. (OpenCV
  // itself moves a hue by 1 between processors with and without fused
  // multiply-add, so the steps are compared one by one.)
  for (const auto* ours : {&dilated, &shiftedHls, &shifted, &bulged}) {
    const int tolerance = 1;
    int worst = 0;
    for (unsigned char b : *ours) {
      int expected = -1000;
      values >> expected;
      worst = std::max(worst, std::abs(expected - b));
    }
    EXPECT_LE(worst, tolerance) << (ours == &dilated      ? "dilate"
                                    : ours == &shiftedHls ? "rgb to hls"
                                    : ours == &shifted    ? "hls to rgb"
                                                          : "remap");
  }
}

}  // namespace

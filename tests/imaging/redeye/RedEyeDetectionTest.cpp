// The automatic red-eye search on synthetic portraits: the eyes it finds,
// upright and in a photo shown turned, what it leaves alone, the reduction
// of large faces and the smallest face asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/settings/CRegInt.h"
#include "imaging/diag/CDiagnosticBitmap.h"
#include "imaging/redeye/CRedEyeDetection.h"
#include "imaging/redeye/CShapeFilter.h"
#include "platform/files/FileApi.h"
#include "tests/imaging/redeye/RedEyePortrait.h"

namespace {

using redeye_test::Around;
using redeye_test::Portrait;
using redeye_test::SkinFinder;

// The portrait turned a quarter counter-clockwise: shown turned 90 degrees
// clockwise it stands upright again.
std::vector<BYTE> TurnedLeft(const Portrait& portrait) {
  // The pixels are turned once in memory, so the stored picture really lies on its side. The
  // detector is told about it only through the angle given to its constructor.
  const std::vector<BYTE> upright = portrait.Dib();
  // Width and height swap, so the row length comes from the portrait's height: a 640 by 480
  // portrait gives 640 rows of 1440 bytes, each padded to a multiple of four.
  std::vector<BYTE> turned(sizeof(BITMAPINFOHEADER) + size_t((3 * portrait.height + 3) & ~3) * portrait.width);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(turned.data());
  InitDibHeader(header, portrait.height, portrait.width, 24);
  RotateDib90CounterClockwise(PackedDibBits(reinterpret_cast<const BITMAPINFOHEADER*>(upright.data())),
                              portrait.width, portrait.height, PackedDibBits(header));
  return turned;
}

// Slow, about 11 s on two processors under the sanitizers: each row searches whole portraits up to
// 1200 by 900.
TEST(RedEyeDetectionTest, FindsBothRedEyesAndNothingElse) {
  struct Case {
    const char* what;
    Portrait portrait;
    bool turned;
    bool cancelled;
    size_t eyes;
  };
  Portrait plain;
  Portrait big;
  // The face measures 800 by 600 pixels, well above the 320 by 240 that the reduction test below
  // expects to pass through unchanged.
  big.width = 1200, big.height = 900, big.face = {200, 100, 1000, 700}, big.eyeRadius = 24;
  Portrait clean;
  clean.redEyes = false;
  const Case cases[] = {
      {"upright", plain, false, false, 2},
      {"a large face, searched reduced", big, false, false, 2},
      {"shown turned clockwise", plain, true, false, 2},
      {"no red eyes", clean, false, false, 0},
      {"cancelled", plain, false, true, 0},
  };
  for (const Case& c : cases) {
    SkinFinder finder;
    const std::vector<BYTE> dib = c.turned ? TurnedLeft(c.portrait) : c.portrait.Dib();
    // The flag is already set before the search starts, so the cancelled row expects no eyes
    // although its portrait has two.
    std::atomic<bool> cancel{c.cancelled};
    CRedEyeDetection detection(finder, c.turned ? 90 : 0);
    const std::vector<RECT> eyes = detection.Run(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), nullptr, &cancel);
    // The count has to be fatal: the loop below reads eyes[0] and eyes[1], which is in range
    // because the table expects either two eyes or none.
    ASSERT_EQ(eyes.size(), c.eyes) << c.what;
    for (size_t i = 0; i < eyes.size(); ++i) {
      // In the plain portrait eye 0 is at (240, 165). Turned a quarter counter-clockwise, that
      // pixel is stored at (165, 640 - 1 - 240), which is (165, 399).
      POINT centre = c.portrait.Eye(static_cast<int>(i));
      // The stored photo's pixel of an upright pixel (x, y).
      if (c.turned) centre = {centre.y, c.portrait.width - 1 - centre.x};
      // The order of the found rectangles is left open, so each expected centre may match either
      // one. The plain eyes are 160 pixels apart and Around allows 16 pixels from a centre, so one
      // rectangle cannot pass for both.
      const bool found = Around(eyes[0], centre, c.portrait.eyeRadius) || Around(eyes[1], centre, c.portrait.eyeRadius);
      EXPECT_TRUE(found) << c.what << ": eye " << i << " at " << centre.x << "," << centre.y << "; found "
                         << eyes[i].left << "," << eyes[i].top << "," << eyes[i].right << "," << eyes[i].bottom;
    }
  }
}

// The portrait does contain two red eyes, so an empty result shows that neither of the two
// unusable face rectangles led to a search of the picture.
TEST(RedEyeDetectionTest, WithoutFacesNothingIsSearched) {
  class NoFaces : public IRedEyeFaceFinder {
   public:
    bool FindFaces(const BYTE*, int, int, int, std::vector<RECT>& faces) override {
      faces = {{-5, 0, 10, 10}, {0, 0, 0, 10}};  // outside the picture, empty
      return true;
    }
  } finder;
  const std::vector<BYTE> dib = Portrait().Dib();
  EXPECT_TRUE(CRedEyeDetection(finder, 0).Run(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), nullptr, nullptr).empty());
}

TEST(RedEyeDetectionTest, LargeFacesAreReducedToTheFilterLimit) {
  struct Case {
    int width, height, reducedWidth, reducedHeight;
  };
  // 400 by 300 shrinks by 0.8 on both sides, and 320 by 240 stays as it is. The tall row shows
  // that the limit is no 320 by 240 box, which would give 24 by 240: 88 by 880 keeps the
  // proportions and about the same number of pixels, 77,440 against 76,800.
  const Case cases[] = {{400, 300, 320, 240}, {320, 240, 320, 240}, {100, 1000, 88, 880}};
  for (const Case& c : cases) {
    std::vector<BYTE> bits(size_t((3 * c.width + 3) & ~3) * c.height, 90);
    CShapeFilter filter(bits.data(), c.width, c.height, (3 * c.width + 3) & ~3);
    ASSERT_TRUE(filter.Prepare()) << c.width << "x" << c.height;
    EXPECT_EQ(filter.Width(), c.reducedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(filter.Height(), c.reducedHeight) << c.width << "x" << c.height;
  }
}

TEST(RedEyeDetectionTest, TheLogLevelWritesTheStagesIntoTheDiagnosticsFolder) {
  // Back to no pictures whatever happens here.
  struct Level {
    explicit Level(int value) { Set(value); }
    // The level is saved in the user settings and would outlast the test, so the destructor resets
    // it on an early exit too.
    ~Level() { Set(0); }
    static void Set(int value) {
      CRegInt level("RedEyeDetection", "LogLevel", 0, CTessoDRBase::FLAG_USER_SETTINGS);
      level = value;
      level.Save();
    }
  } level(7);
  const char* const stages[] = {"RotOut.bmp", "Face0.bmp", "Result0.bmp", "Redness0.bmp", "Shrinked.bmp"};
  // Pictures left by an earlier run would satisfy the check below, so they are deleted before the
  // search.
  for (const char* stage : stages) DeleteFileA(CDiagnosticBitmap::TargetPath(stage).c_str());
  Portrait big;
  big.width = 1200, big.height = 900, big.face = {200, 100, 1000, 700}, big.eyeRadius = 24;
  SkinFinder finder;
  const std::vector<BYTE> dib = big.Dib();
  EXPECT_EQ(CRedEyeDetection(finder, 0).Run(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), nullptr, nullptr).size(), 2u);
  // Logging is switched off before the checks; the destructor then merely repeats this.
  Level::Set(0);
  for (const char* stage : stages) {
    const std::string path = CDiagnosticBitmap::TargetPath(stage);
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << stage << " not written to " << path;
    DeleteFileA(path.c_str());
  }
}

TEST(RedEyeDetectionTest, TheSmallestFaceIsAFifteenthOfTheShorterSideAndAtLeast60) {
  EXPECT_EQ(CRedEyeDetection::MinimumFaceSize(2000, 1500), 100);
  // A fifteenth of 480 is 32, so the lower limit of 60 applies.
  EXPECT_EQ(CRedEyeDetection::MinimumFaceSize(640, 480), 60);
  EXPECT_EQ(CRedEyeDetection::MinimumFaceSize(1500, 3000), 100);
}

}  // namespace

// The detector object behind the factory: modes, reference counts, the
// rectangle array and the lines Detect prints when a scan fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "libs/detect/CFaceRects.h"
#include "libs/detect/DetectExport.h"
#include "platform/files/PathConversion.h"
#include "tests/libs/detect/DetectFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using detect_test::HostBitmap;
using lumira::test::TempDir;

IGXRDetector* NewDetector() {
  IGXRDetector* detector = nullptr;
  EXPECT_EQ(GetFaceDetector(detector, 1), GXR_Ok);
  return detector;
}

TEST(DetectorTest, FactoryWantsVersionOne) {
  IGXRDetector* detector = reinterpret_cast<IGXRDetector*>(0x1);
  EXPECT_EQ(GetFaceDetector(detector, 2), GXR_Error);
  EXPECT_EQ(detector, nullptr);
  detector = NewDetector();
  ASSERT_NE(detector, nullptr);
  // Created at 0: this one Release deletes it (the sanitiser sees a leak
  // otherwise).
  EXPECT_EQ(detector->Release(), 0);
  detector = NewDetector();
  EXPECT_EQ(detector->AddRef(), 1);
  EXPECT_EQ(detector->AddRef(), 2);
  EXPECT_EQ(detector->Release(), 0);
  EXPECT_EQ(detector->Release(), 0);
}

TEST(DetectorTest, DetectNeedsACascadeAndABadModeKeepsTheOldOne) {
  TempDir dir;
  const std::string cascade = platform::ToDrivePath(dir.write("faces.txt", detect_test::ThreeStageCascade()));
  IGXRDetector* detector = NewDetector();
  HostBitmap bitmap(200, 150);
  detect_test::DrawBandFace(bitmap, 70, 40, 60);
  IGXRRectArray* untouched = reinterpret_cast<IGXRRectArray*>(0x2);
  IGXRRectArray* out = untouched;
  EXPECT_EQ(detector->Detect(&bitmap, out, 0, 1.0f), GXR_Error);
  EXPECT_EQ(out, untouched);
  EXPECT_EQ(detector->Init(platform::ToDrivePath(dir.file("none.txt")).c_str(), 0, 0), GXR_Error);
  EXPECT_EQ(detector->Init(cascade.c_str(), 0, 0), GXR_Ok);
  EXPECT_EQ(detector->Init(cascade.c_str(), 0, 4), GXR_Error);
  EXPECT_EQ(detector->Init(cascade.c_str(), 0, -1), GXR_Error);
  ASSERT_EQ(detector->Detect(&bitmap, out, 0, 1.0f), GXR_Ok);
  ASSERT_NE(out, untouched);
  ASSERT_EQ(out->Count(), 1);
  float x = 0, y = 0, w = 0, h = 0;
  EXPECT_EQ(out->GetRect(0, &x, &y, &w, &h), GXR_Ok);
  EXPECT_NEAR(x, 70.0f / 200, 0.03f);
  EXPECT_NEAR(y, 50.0f / 150, 0.04f);
  // The result outlives its detector.
  detector->Release();
  EXPECT_EQ(out->Count(), 1);
  out->Release();
}

TEST(DetectorTest, NoPathLoadsHaarTxtOfTheCurrentFolder) {
  TempDir dir;
  dir.write("haar.txt", detect_test::ThreeStageCascade());
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  IGXRDetector* detector = NewDetector();
  EXPECT_EQ(detector->Init(nullptr, 0, 1), GXR_Ok);
  EXPECT_EQ(detector->Init("", 0, 2), GXR_Ok);
  detector->Release();
  ASSERT_EQ(chdir(previous), 0);
}

TEST(DetectorTest, RectanglesReadBackAsFractions) {
  IGXRRectArray* rects = new CFaceRects({S_FaceRect{50, 20, 100, 100, 3, 0}}, 400, 300);
  rects->AddRef();
  float x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(rects->GetRect(0, &x, &y, &w, &h), GXR_Ok);
  EXPECT_FLOAT_EQ(x, 0.125f);
  EXPECT_NEAR(y, 0.0666667f, 1e-6);
  EXPECT_FLOAT_EQ(w, 0.25f);
  EXPECT_NEAR(h, 0.333333f, 1e-6);
  float kept[4] = {7, 7, 7, 7};
  EXPECT_EQ(rects->GetRect(1, &kept[0], &kept[1], &kept[2], &kept[3]), GXR_Error);
  for (float k : kept) EXPECT_EQ(k, 7.0f);
  rects->Release();
  IGXRRectArray* empty = new CFaceRects({}, 10, 10);
  EXPECT_EQ(empty->Count(), 0);
  EXPECT_EQ(empty->GetRect(0, &kept[0], &kept[1], &kept[2], &kept[3]), GXR_Error);
  empty->Release();
}

// The message is a debug line: the terminal of the program stays quiet
// unless LUMIRA_DEBUG asks for it.
TEST(DetectorTest, AFailedScanWritesItsMessageToTheDebugOutput) {
  TempDir dir;
  const std::string cascade = platform::ToDrivePath(dir.write("faces.txt", detect_test::ThreeStageCascade()));
  IGXRDetector* detector = NewDetector();
  ASSERT_EQ(detector->Init(cascade.c_str(), 0, 0), GXR_Ok);
  HostBitmap small(20, 30);
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "LUMIRA_DEBUG set" : "LUMIRA_DEBUG unset");
    if (debug) {
      setenv("LUMIRA_DEBUG", "1", 1);
    } else {
      unsetenv("LUMIRA_DEBUG");
    }
    IGXRRectArray* out = nullptr;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(detector->Detect(&small, out, 0, 1.0f), GXR_Error);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(err, debug ? "exception: ERROR: face size and image size are invalid\n" : "");
    EXPECT_EQ(out, nullptr);
  }
  unsetenv("LUMIRA_DEBUG");
  detector->Release();
}

}  // namespace

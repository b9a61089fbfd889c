#include "libs/hmm_mirvo/CIFaceAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "libs/lentix/HmmExports.h"
#include "tests/libs/hmm_mirvo/FaceFinderTest.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"
#include "tests/libs/hmm_mirvo/HostObjects.h"

namespace {

using namespace hmm_mirvo;

constexpr int kSide = 200;

struct Released {
  void operator()(IQHIDBase* object) const {
    if (object) object->Release();
  }
};
template <typename T>
using Held = std::unique_ptr<T, Released>;

// A grey face drawn in picture rows (the bitmap is top-down): light skin on
// a mid-grey ground, dark eyes at (40, 50) and (80, 50) and a dark mouth at
// (60, 100), all turned by `angle` about the eyes' midpoint.
ImagePtr PointFace(double angle) {
  auto image = createImage(kSide, kSide, kRGB);
  const double c = std::cos(angle), s = std::sin(angle);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Back into the upright face.
      const double ux = 60 + c * (x - 60) + s * (y - 50), uy = 50 - s * (x - 60) + c * (y - 50);
      int v = 110;
      if (std::hypot((ux - 60) / 45, (uy - 70) / 65) < 1) v = 200;
      if (std::hypot(ux - 40, uy - 50) < 6 || std::hypot(ux - 80, uy - 50) < 6) v = 20;
      if (std::fabs(ux - 60) < 14 && std::fabs(uy - 100) < 3) v = 20;
      for (int p = 0; p < 3; ++p) image->row(p, y)[x] = v;
    }
  }
  return image;
}

S_FacePoints Points(double angle) {
  const auto turn = [&](double x, double y, float& ox, float& oy) {
    const double c = std::cos(angle), s = std::sin(angle);
    ox = static_cast<float>((60 + c * (x - 60) - s * (y - 50)) / kSide);
    oy = static_cast<float>((50 + s * (x - 60) + c * (y - 50)) / kSide);
  };
  S_FacePoints p{};
  turn(40, 50, p.eye1X, p.eye1Y);
  turn(80, 50, p.eye2X, p.eye2Y);
  turn(60, 100, p.mouthX, p.mouthY);
  return p;
}

struct Face {
  int width = 0, height = 0;
  std::vector<unsigned char> grey;
};

Face Read(IGXRBitmap& bitmap) {
  unsigned char* bits = nullptr;
  Face face;
  int stride = 0;
  EXPECT_EQ(bitmap.GetData(bits, face.height, face.width, stride), GXR_Ok);
  EXPECT_EQ(stride, face.width * 3);
  for (int i = 0; i < face.width * face.height; ++i) face.grey.push_back(bits[3 * i + 1]);
  return face;
}

// The centroid of the dark pixels of a part of the face; the turned crop's
// new pixels (0) are not part of it.
void DarkCentre(const Face& face, int x0, int x1, int y0, int y1, double& cx, double& cy) {
  double n = 0;
  cx = cy = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const int v = face.grey[static_cast<std::size_t>(y) * face.width + x];
      if (v > 5 && v < 80) cx += x, cy += y, n += 1;
    }
  }
  ASSERT_GT(n, 0);
  cx /= n;
  cy /= n;
}

Held<IGXRBitmap> Process(IFaceAnalyzer& analyzer, const Image& picture, const S_FacePoints& points,
                         EGXRReturn expected) {
  hmm_test::HostBitmap bitmap(picture, true);
  IGXRBitmap* face = nullptr;
  IPointArray* facePoints = nullptr;
  EXPECT_EQ(analyzer.ProcessPoints(bitmap, points, face, facePoints), expected);
  Held<IPointArray> heldPoints(facePoints);
  if (facePoints) EXPECT_EQ(facePoints->Count(), 0);
  return Held<IGXRBitmap>(face);
}

TEST(FaceAnalyzerTest, PointsGiveAnUprightFaceWithTheEyesInPlace) {
  hmm_test::LogCapture log;
  CIFaceAnalyzer analyzer(EHC_FAST, nullptr);
  auto face = Process(analyzer, *PointFace(0), Points(0), GXR_Ok);
  ASSERT_TRUE(face);
  const Face upright = Read(*face);
  ASSERT_EQ(upright.width, kFaceWidth);
  ASSERT_EQ(upright.height, kFaceHeight);
  // The box runs from x 20 to 100 and from y -25 (cut at 0) to 125, and the
  // turn by 0 grows the crop by its three shears to 82 x 126: the eyes come
  // to (16.1, 34.1) and (48.3, 34.1).
  double lx, ly, rx, ry;
  DarkCentre(upright, 5, 28, 20, 48, lx, ly);
  DarkCentre(upright, 38, 61, 20, 48, rx, ry);
  EXPECT_NEAR(lx, 16.1, 1.0);
  EXPECT_NEAR(rx, 48.3, 1.0);
  EXPECT_NEAR(ly, 34.1, 1.0);
  EXPECT_NEAR(ry, 34.1, 1.0);

  // The eyes in the other order give the same face.
  S_FacePoints swapped = Points(0);
  std::swap(swapped.eye1X, swapped.eye2X);
  std::swap(swapped.eye1Y, swapped.eye2Y);
  auto again = Process(analyzer, *PointFace(0), swapped, GXR_Ok);
  ASSERT_TRUE(again);
  EXPECT_EQ(Read(*again).grey, upright.grey);
}

TEST(FaceAnalyzerTest, ATurnedFaceIsTurnedUpright) {
  hmm_test::LogCapture log;
  CIFaceAnalyzer analyzer(EHC_FAST, nullptr);
  auto upright = Process(analyzer, *PointFace(0), Points(0), GXR_Ok);
  const double angle = 10 * std::numbers::pi / 180;
  auto turned = Process(analyzer, *PointFace(angle), Points(angle), GXR_Ok);
  ASSERT_TRUE(upright && turned);
  const Face a = Read(*upright), b = Read(*turned);
  // The eyes lie level again.
  double lx, ly, rx, ry;
  DarkCentre(b, 5, 28, 20, 48, lx, ly);
  DarkCentre(b, 38, 61, 20, 48, rx, ry);
  EXPECT_NEAR(ly, ry, 2.5);
  double sum = 0;
  int n = 0;  // over the centre of the face
  for (int y = 20; y < 76; ++y) {
    for (int x = 8; x < 58; ++x, ++n) {
      const std::size_t i = static_cast<std::size_t>(y) * kFaceWidth + x;
      sum += std::pow((a.grey[i] - b.grey[i]) / 255.0, 2);
    }
  }
  const double rmse = std::sqrt(sum / n);
  // The box grows with the angle and the turn adds its corners, so the fast
  // crop of the turned face is smaller than the upright one: the centres of
  // the two faces agree to an RMSE of 0.3 (0.41 over the whole face).
  EXPECT_LE(rmse, 0.3);
}

TEST(FaceAnalyzerTest, BadInputGivesAnErrorAndNoFace) {
  hmm_test::LogCapture log;
  CIFaceAnalyzer analyzer(EHC_FAST, nullptr);
  auto picture = PointFace(0);
  S_FacePoints level = Points(0);
  level.eye2X = level.eye1X;  // one eye above the other
  EXPECT_FALSE(Process(analyzer, *picture, level, GXR_NoFaceFound));
  S_FacePoints nan = Points(0);
  nan.mouthY = std::nanf("");
  EXPECT_FALSE(Process(analyzer, *picture, nan, GXR_Error));
  hmm_test::HostBitmap broken(*picture, true);
  broken.fail = true;
  IGXRBitmap* face = nullptr;
  IPointArray* points = nullptr;
  EXPECT_EQ(analyzer.ProcessPoints(broken, Points(0), face, points), GXR_Error);
  EXPECT_EQ(analyzer.ProcessPosition(broken, S_Position{0, 0, 1, 1}, face, points), GXR_Error);
  EXPECT_EQ(face, nullptr);
  EXPECT_EQ(analyzer.ProcessPosition(*std::make_unique<hmm_test::HostBitmap>(*picture, true),
                                     S_Position{0.5f, 0.5f, 0.5f, 0.5f}, face, points),
            GXR_Error);  // an empty box
}

TEST(FaceAnalyzerTest, PositionInTheFastConfigurationCutsTheBox) {
  hmm_test::LogCapture log;
  CIFaceAnalyzer analyzer(EHC_FAST, nullptr);
  hmm_test::HostBitmap bitmap(*PointFace(0), true);
  IGXRBitmap* face = nullptr;
  IPointArray* points = nullptr;
  ASSERT_EQ(analyzer.ProcessPosition(bitmap, S_Position{0.1f, 0.0f, 0.5f, 0.625f}, face, points), GXR_Ok);
  Held<IGXRBitmap> heldFace(face);
  Held<IPointArray> heldPoints(points);
  ASSERT_NE(points, nullptr);
  const Face cut = Read(*face);
  EXPECT_EQ(cut.width, kFaceWidth);
  EXPECT_NE(log.text().find("CIFaceAnalyzer::Process FAST MODE: result image 66 86"), std::string::npos);
}

TEST(FaceAnalyzerTest, SlowPositionFindsTheFaceWithTheFinder) {
  hmm_test::LogCapture log;
  CIFaceAnalyzer analyzer(EHC_SLOW_ACCURATE, hmm_test::TemplateFinder());
  // 66 pixels wide: searched unscaled; the face at 36 pixels.
  auto picture = hmm_test::FacePicture(66, 80, 15, 20, 36);
  hmm_test::HostBitmap bitmap(*picture, true);
  IGXRBitmap* face = nullptr;
  IPointArray* points = nullptr;
  ASSERT_EQ(analyzer.ProcessPosition(bitmap, S_Position{0, 0, 1, 1}, face, points), GXR_Ok);
  Held<IGXRBitmap> heldFace(face);
  Held<IPointArray> heldPoints(points);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(Read(*face).height, kFaceHeight);
}

TEST(FaceAnalyzerTest, ExportHandsOutTheAnalyzer) {
  hmm_test::LogCapture log;
  IFaceAnalyzer* analyzer = nullptr;
  ASSERT_EQ(GetFaceAnalyzer(analyzer, EHC_FAST), GXR_Ok);
  Held<IFaceAnalyzer> held(analyzer);
  ASSERT_NE(analyzer, nullptr);
  IFaceAnalyzer* slow = nullptr;
  const EGXRReturn r = GetFaceAnalyzer(slow, EHC_SLOW_ACCURATE);
  Held<IFaceAnalyzer> heldSlow(slow);
  if (tenvor::FaceDetect::builtInNetworkDefinition().empty()) {
    EXPECT_EQ(r, GXR_DataError);  // no network to read: refused, the process lives on
    EXPECT_EQ(slow, nullptr);
  } else {
    EXPECT_EQ(r, GXR_Ok);
  }
}

}  // namespace

// The scan: the scale pyramid, the colour mask, the candidate clusters and
// their merging, and the faces the three-stage cascade finds in a drawn
// picture in every mode.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "libs/detect/CDetector.h"
#include "libs/detect/CHaarCascade.h"
#include "libs/detect/FaceDetectException.h"
#include "platform/files/PathConversion.h"
#include "tests/libs/detect/DetectFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using detect_test::HostBitmap;
using lumira::test::TempDir;

class ScanTest : public ::testing::Test {
 protected:
  std::unique_ptr<CHaarCascade> Cascade(int mode) {
    SDetectParams params;
    EXPECT_TRUE(CDetector::ModeParams(mode, params));
    return std::make_unique<CHaarCascade>(platform::ToDrivePath(m_path), params);
  }

  static IppImage Wrap(HostBitmap& bitmap, int32_t orientation = kOrientBottomLeft) {
    IppImage image;
    image.wrapMemory(bitmap.height(), bitmap.width(), 3, kDepth8u, false, static_cast<unsigned>(bitmap.stride()),
                     bitmap.bits().data(), kFormatBgr, orientation);
    return image;
  }

  static std::string Failure(CHaarCascade& cascade, const IppImage& image, std::vector<S_FaceRect>& faces) {
    try {
      cascade.Scan(image, faces, 0, 1.0f, true);
    } catch (const FaceDetectException& e) {
      return e.what();
    }
    return "";
  }

  TempDir m_dir;
  std::string m_path = m_dir.write("haar.txt", detect_test::ThreeStageCascade());
};

TEST_F(ScanTest, ModeZeroScalesDecayUntilTheStepReachesTheFloor) {
  auto cascade = Cascade(0);
  HostBitmap bitmap(400, 300);
  bitmap.Fill(120);
  std::vector<S_FaceRect> faces;
  cascade->Scan(Wrap(bitmap), faces, 0, 0.0f, true);
  const std::vector<float>& s = cascade->lastScales();
  ASSERT_GT(s.size(), 25u);
  // The window is 24, so the first scale is 1 and the shrunk picture is
  // the grey one itself.
  EXPECT_EQ(s[0], 1.0f);
  EXPECT_NEAR(s[1] / s[0], 1.14195, 1e-5);
  EXPECT_NEAR(s[2] / s[1], 1.14195 * 0.993, 1e-5);
  double step = 1.15;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (step > 1.04) step = static_cast<float>(step * 0.993);
    EXPECT_NEAR(s[i] / s[i - 1], step, 2e-5) << i;
  }
  EXPECT_LE(step, 1.04);
  EXPECT_LT(s.back(), 300.0f / 24);
}

TEST_F(ScanTest, FaceSizeLimits) {
  auto cascade = Cascade(0);
  HostBitmap bitmap(200, 150);
  detect_test::DrawBandFace(bitmap, 70, 40, 60);
  std::vector<S_FaceRect> faces(3);
  // A smallest face above the largest scans nothing, without an error.
  cascade->Scan(Wrap(bitmap), faces, 100, 0.5f, true);
  EXPECT_TRUE(faces.empty());
  EXPECT_TRUE(cascade->lastScales().empty());
  // The first scale is the smallest face over the window.
  cascade->Scan(Wrap(bitmap), faces, 36, 1.0f, true);
  ASSERT_FALSE(cascade->lastScales().empty());
  EXPECT_EQ(cascade->lastScales()[0], 1.5f);
}

TEST_F(ScanTest, RefusedPictures) {
  auto cascade = Cascade(0);
  std::vector<S_FaceRect> faces;
  HostBitmap small(20, 20);
  EXPECT_EQ(Failure(*cascade, Wrap(small), faces), "ERROR: face size and image size are invalid");
  HostBitmap upright(100, 100);
  EXPECT_EQ(Failure(*cascade, Wrap(upright, kOrientTopLeft), faces),
            "ERROR: input image orientation needs to be left bottom");
  IppImage four;
  four.allocate(50, 50, 4, kDepth8u, false, kFormatRgb, kOrientBottomLeft);
  EXPECT_EQ(Failure(*cascade, four, faces), "ERROR: wrong channel num of input");
}

TEST_F(ScanTest, ColourMaskKeepsSkinAndColourlessPixels) {
  struct Case {
    const char* what;
    uint8_t r, g, b;
    uint8_t mask;
  };
  const Case cases[] = {
      {"blue", 0, 0, 255, 0},
      {"mid grey", 128, 128, 128, 255},
      {"skin", 220, 170, 140, 255},
      {"grass green", 40, 160, 40, 0},
      {"near black grey", 40, 40, 40, 0},
      {"near white grey", 250, 250, 250, 0},
  };
  auto cascade = Cascade(0);
  for (const Case& c : cases) {
    HostBitmap bitmap(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) bitmap.SetPixel(x, y, c.r, c.g, c.b);
    ASSERT_TRUE(cascade->BuildColourMask(Wrap(bitmap))) << c.what;
    EXPECT_EQ(cascade->colourMask().row(4)[4], c.mask) << c.what;
  }
  // One skin pixel spreads to its neighbours, not into the border.
  HostBitmap bitmap(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bitmap.SetPixel(x, y, 0, 0, 255);
  bitmap.SetPixel(1, 1, 128, 128, 128);
  ASSERT_TRUE(cascade->BuildColourMask(Wrap(bitmap)));
  const IppImage& mask = cascade->colourMask();
  EXPECT_EQ(mask.row(6)[2], 255);  // memory row 6 is the picture's row 1
  EXPECT_EQ(mask.row(5)[2], 255);
  EXPECT_EQ(mask.row(4)[2], 0);
  EXPECT_EQ(mask.row(7)[0], 0);
}

TEST_F(ScanTest, CandidatesJoinWhenCloseAndOfSimilarSize) {
  auto cascade = Cascade(0);
  // Size 30 at (16, 18); a second candidate a few pixels away of size 38
  // joins it (38 <= 30 x 1.3), of size 40 does not.
  struct Case {
    float scale;
    std::size_t clusters;
  };
  const Case cases[] = {{38.0f / 24, 1}, {40.0001f / 24, 2}};
  for (const Case& c : cases) {
    CCandidateClusters clusters(4, 4);
    IppImage one(kFormatGrey);
    one.allocate(5, 5, 1, kDepth8u, false, kFormatGrey, kOrientBottomLeft);
    std::memset(one.data(), 0, one.totalSize());
    one.row(3)[1] = 255;
    cascade->AddCandidates(one, clusters, 24, 1.25f);
    std::memset(one.data(), 0, one.totalSize());
    one.row(0)[0] = 255;
    cascade->AddCandidates(one, clusters, 24, c.scale);
    EXPECT_EQ(clusters.count(), c.clusters) << c.scale;
    EXPECT_EQ(clusters.cluster(0)[0].size, 30);
  }
}

TEST_F(ScanTest, BusyPicturesGrowTheClusterTables) {
  auto cascade = Cascade(2);
  // Every position survives; far more candidates than the starting
  // capacities of 1 cluster and 4 members.
  CCandidateClusters clusters(1, 4);
  IppImage all(kFormatGrey);
  all.allocate(40, 40, 1, kDepth8u, false, kFormatGrey, kOrientBottomLeft);
  std::memset(all.data(), 255, all.totalSize());
  cascade->AddCandidates(all, clusters, 24, 1.0f);
  std::size_t members = 0;
  for (std::size_t i = 0; i < clusters.count(); ++i) members += clusters.cluster(i).size();
  EXPECT_EQ(members, 1600u);
  EXPECT_GT(clusters.cluster(0).size(), 4u);
}

TEST_F(ScanTest, MergingAndRemovalOfContainedFaces) {
  auto cascade = Cascade(0);
  auto cluster = [](CCandidateClusters& c, int size, int x, int y) {
    c.open({size, x, y});
    c.addTo(c.count() - 1, {size, x, y});
    c.addTo(c.count() - 1, {size, x, y});
  };
  struct Face {
    int x, y, w, members;
  };
  struct Case {
    const char* what;
    std::vector<std::array<int, 3>> clusters;
    std::vector<Face> faces;
  };
  const Case cases[] = {
      {"a 200-pixel face holding the centre of a 120-pixel face hides it",
       {{200, 200, 200}, {120, 260, 200}},
       {{100, 100, 200, 1}}},
      {"two equal faces that overlap both stay", {{120, 100, 100}, {120, 150, 100}}, {{40, 40, 120, 1}, {90, 40, 120, 1}}},
      {"clusters close together merge into their average", {{100, 100, 100}, {110, 110, 100}}, {{53, 48, 105, 2}}},
  };
  for (const Case& c : cases) {
    CCandidateClusters clusters(4, 4);
    for (const auto& k : c.clusters) cluster(clusters, k[0], k[1], k[2]);
    // Below the mode's least members: dropped.
    clusters.open({50, 400, 400});
    std::vector<S_FaceRect> faces;
    cascade->MergeClusters(clusters, faces);
    ASSERT_EQ(faces.size(), c.faces.size()) << c.what;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      EXPECT_EQ(faces[i].x, c.faces[i].x) << c.what;
      EXPECT_EQ(faces[i].y, c.faces[i].y) << c.what;
      EXPECT_EQ(faces[i].width, c.faces[i].w) << c.what;
      EXPECT_EQ(faces[i].height, c.faces[i].w) << c.what;
      EXPECT_EQ(faces[i].members, c.faces[i].members) << c.what;
    }
  }
}

TEST_F(ScanTest, EveryModeFindsTheDrawnFaceAndNothingOnAFlatPicture) {
  for (int mode = 0; mode <= 3; ++mode) {
    auto cascade = Cascade(mode);
    HostBitmap bitmap(200, 150);
    detect_test::DrawBandFace(bitmap, 70, 40, 60);
    std::vector<S_FaceRect> faces;
    cascade->Scan(Wrap(bitmap), faces, 0, 1.0f, true);
    ASSERT_EQ(faces.size(), 1u) << "mode " << mode;
    // Memory rows run from the bottom: the face's top at 40 is row 50.
    EXPECT_NEAR(faces[0].x, 70, 6) << "mode " << mode;
    EXPECT_NEAR(faces[0].y, 50, 6) << "mode " << mode;
    EXPECT_NEAR(faces[0].width, 60, 6) << "mode " << mode;

    bitmap.Fill(120);
    cascade->Scan(Wrap(bitmap), faces, 0, 1.0f, true);
    EXPECT_TRUE(faces.empty()) << "mode " << mode;
  }
}

TEST_F(ScanTest, GreyPicturesAreScannedEverywhereAfterColourOnes) {
  auto cascade = Cascade(0);
  // Blue all round: colour pruning removes every position.
  HostBitmap bitmap(200, 150);
  detect_test::DrawBandFace(bitmap, 70, 40, 60);
  std::vector<S_FaceRect> faces;
  HostBitmap blue(200, 150);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) blue.SetPixel(x, y, 0, 0, 255);
  cascade->Scan(Wrap(blue), faces, 0, 1.0f, true);
  EXPECT_TRUE(faces.empty());
  // The same face as a one-channel picture.
  IppImage grey(kFormatGrey);
  grey.allocate(150, 200, 1, kDepth8u, false, kFormatGrey, kOrientBottomLeft);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) grey.row(y)[x] = bitmap.bits()[static_cast<std::size_t>(y) * bitmap.stride() + 3 * x];
  cascade->Scan(grey, faces, 0, 1.0f, true);
  EXPECT_EQ(faces.size(), 1u);
}

}  // namespace

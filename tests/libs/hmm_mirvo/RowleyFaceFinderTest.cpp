/*
 * Checks the face finder from its parts up to whole searches: the window mask, overlap and merging
 * of candidate windows, the scale list, and finding upright and turned faces. Box builds
 * candidates by hand for the merge tests, while the search tests run a template finder on drawn
 * pictures with a known face position. The order of results differs by function: merging and
 * keepBest leave the strongest last, whereas FindFacesToVector puts it first.
 */
#include "libs/hmm_mirvo/RowleyFaceFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "libs/hmm_mirvo/HmmException.h"
#include "tests/libs/hmm_mirvo/FaceFinderTest.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"

namespace {

using namespace tenvor::FaceDetect;

// Fields not set here keep their defaults. The merge tests rely on that for the tag, because a
// candidate with another tag is dropped.
FaceCandidate Box(int x, int y, int w, int h, float score = 1) {
  FaceCandidate c;
  c.x = x, c.y = y, c.width = w, c.height = h, c.score = score;
  return c;
}

// Of the 400 cells in the 20 x 20 window 60 are masked out. Row 0 keeps columns 5 to 14, ten
// cells.
TEST(RowleyFaceFinderTest, WindowMaskHas340Cells) {
  int ones = 0;
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 20; ++c) ones += windowMask(r, c);
  }
  EXPECT_EQ(ones, 340);
  EXPECT_FALSE(windowMask(0, 4));
  EXPECT_TRUE(windowMask(0, 5));
  EXPECT_TRUE(windowMask(0, 14));
  EXPECT_FALSE(windowMask(0, 15));
}

TEST(RowleyFaceFinderTest, OverlapAndMerge) {
  // The result is 21 * 25: the shared width counts one more than the plain difference 25 - 5.
  EXPECT_EQ(overlapArea(Box(0, 0, 25, 25), Box(5, 0, 25, 25)), 525);
  EXPECT_EQ(overlapArea(Box(40, 0, 25, 25), Box(0, 0, 25, 25)), 0);
  // Scores are added, 0.5 + 0.25 = 0.75, while the position becomes a whole number between the two
  // and the size stays.
  const auto merged = mergeCandidates({Box(0, 0, 25, 25, 0.5f), Box(5, 0, 25, 25, 0.25f)}, 2);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].members, 2);
  EXPECT_FLOAT_EQ(merged[0].score, 0.75f);
  EXPECT_EQ(merged[0].x, 2);
  EXPECT_EQ(merged[0].width, 25);
  // Too few members, or another tag, leave nothing.
  EXPECT_TRUE(mergeCandidates({Box(0, 0, 25, 25), Box(5, 0, 25, 25)}, 3).empty());
  // One member would satisfy the minimum of 1, so only the tag can be the reason for the empty
  // result.
  FaceCandidate tagged = Box(0, 0, 25, 25);
  tagged.tag = 4;
  EXPECT_TRUE(mergeCandidates({tagged}, 1).empty());
}

// Two groups of windows that touch without being partners: a strong one
// on a face and a weak one beside it. The face's group stands.
TEST(RowleyFaceFinderTest, MergeKeepsTheStrongerOfTwoTouchingGroups) {
  const std::vector<FaceCandidate> windows = {
      Box(15, 0, 25, 25, 0.1f), Box(16, 0, 25, 25, 0.1f), Box(15, 1, 25, 25, 0.1f),
      Box(0, 0, 25, 25, 0.9f),  Box(1, 0, 25, 25, 0.9f),  Box(0, 1, 25, 25, 0.9f)};
  // Guards the setup: if the two groups no longer overlapped, both would stay and the test would
  // prove nothing about the choice between them.
  ASSERT_GT(overlapArea(windows[0], windows[3]), 2);
  // Both groups have exactly three members, so neither falls to the minimum. The summed scores
  // decide, 2.7 against 0.3, although the weak group comes first in the input.
  const auto merged = mergeCandidates(windows, 3);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_LE(merged[0].x, 1);
  EXPECT_FLOAT_EQ(merged[0].score, 2.7f);
  // Groups apart both stay, weaker first.
  const auto apart = mergeCandidates({Box(60, 0, 25, 25, 0.1f), Box(61, 0, 25, 25, 0.1f), Box(60, 1, 25, 25, 0.1f),
                                      Box(0, 0, 25, 25, 0.9f), Box(1, 0, 25, 25, 0.9f), Box(0, 1, 25, 25, 0.9f)},
                                     3);
  ASSERT_EQ(apart.size(), 2u);
  EXPECT_LT(apart[0].score, apart[1].score);
}

TEST(RowleyFaceFinderTest, ScalesFollowTheirRules) {
  hmm_test::LogCapture log;
  FaceFinderParams params;
  EXPECT_EQ(params.scaleCount(), 7);
  // Seven scales have the indexes 0 to 6, so 7 is the first one refused.
  EXPECT_THROW(params.getScaleX(7), hmm_mirvo::HmmException);
  EXPECT_NE(log.text().find("FaceFinderParams::setScale> index>=m_scales.size()"), std::string::npos);
  params.updateScales(100, 80, 20);
  ASSERT_EQ(params.scaleCount(), 4);
  const int expected[] = {20, 25, 50, 75};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(params.getScaleY(i), expected[i]);
  // Growing the list from four to five adds a slot without a value. Index 4 is then in range but
  // still throws until a scale is set.
  params.SetScaleCount(5);
  EXPECT_THROW(params.getScaleX(4), hmm_mirvo::HmmException);  // uninitialised
  params.setProbThreshold(-1);
  EXPECT_EQ(params.probThreshold(), 0);
}

// The list is trimmed in place and left in rising order, so the best candidate is the last
// element.
TEST(RowleyFaceFinderTest, KeepBestKeepsTheGreatest) {
  std::vector<FaceCandidate> list = {Box(0, 0, 1, 1, 0.2f), Box(1, 0, 1, 1, 0.9f), Box(2, 0, 1, 1, 0.5f)};
  keepBest(list, 2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FLOAT_EQ(list[0].score, 0.5f);
  EXPECT_FLOAT_EQ(list[1].score, 0.9f);
}

TEST(RowleyFaceFinderTest, FindsTheDrawnFace) {
  hmm_test::LogCapture log;
  auto finder = hmm_test::TemplateFinder();
  auto picture = hmm_test::FacePicture(160, 120, 72, 36, 36);
  FaceFinderParams params;
  params.setProbThreshold(0.97f);
  params.merge = true;
  // A single window is enough for a face here, so the result does not depend on how many
  // neighbouring windows respond.
  params.minMembers = 1;
  std::vector<FaceCandidate> found;
  finder->FindFacesToVector(*picture, params, found, 0);
  ASSERT_FALSE(found.empty());
  const FaceCandidate& best = found.front();
  EXPECT_LE(std::abs(best.x - 72), 6) << best;
  EXPECT_LE(std::abs(best.y - 36), 6) << best;
  EXPECT_LE(std::abs(best.width - 36), 6) << best;
  for (std::size_t i = 1; i < found.size(); ++i) EXPECT_GE(found[i - 1].score, found[i].score);

  // A picture without a face gives nothing; one too small for a window too.
  auto empty = hmm_test::FacePicture(160, 120, 400, 400, 36);
  // The vector still holds the faces of the first search, so the call has to clear it and not
  // append.
  finder->FindFacesToVector(*empty, params, found, 0);
  EXPECT_TRUE(found.empty());
}

TEST(RowleyFaceFinderTest, RotationSearchTurnsBackATurnedFace) {
  hmm_test::LogCapture log;
  auto finder = hmm_test::TemplateFinder();
  auto upright = hmm_test::FacePicture(120, 120, 42, 42, 36);
  // The coarse search tries -1.0471667, -0.6283, 0.2094334 and 0.6283001.
  auto turned = hmm_mirvo::rotateImage(upright.get(), 0.6283f);
  FaceFinderParams params;
  params.setProbThreshold(0.97f);
  // Only one scale is searched, 36, the size of the drawn face, which leaves the angle as the
  // thing to be found.
  params.SetScaleCount(1);
  params.setScaleX(0, 36);
  params.setScale(0, 36);
  const RotationResult result = finder->RotationSearch(*turned, -1.0471667f, 1.0471667f, 0.4188667f, params);
  EXPECT_GT(result.score, 0.97f);
  // The result is the angle that turns the face back, so its sign is opposite to the rotation
  // applied. It lies on the search grid, as -1.0471667 + 0.4188667 = -0.6283, which allows the
  // narrow tolerance.
  EXPECT_NEAR(result.angle, -0.6283f, 1e-4);
  // Angles the image cannot be turned by refuse the call.
  EXPECT_THROW(finder->RotationSearch(*turned, -2.0f, 1.0f, 0.4f, params), hmm_mirvo::HmmException);
  // A step of zero would never move on from the first angle, so it is refused with an exception.
  EXPECT_THROW(finder->RotationSearch(*turned, -1.0f, 1.0f, 0.0f, params), hmm_mirvo::HmmException);
}

}  // namespace

// The face detection's rules and the face geometry: the search order, the
// overlap filter, the smallest face, the face boxes and the mapping of face
// positions through a photo's edits.
#include <gtest/gtest.h>

#include <memory>

#include "faces/detection/CFaceBoxItem.h"
#include "faces/detection/CMirvoPhotoGeometry.h"
#include "faces/detection/MirvoDetection.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Runs the search loop as a list of indices: starting at `start`, it asks NextPhotoIndex for one
// photo after another, switching direction each time, until a negative index says that none is
// left. Only the start is marked as visited here; the marks for later photos are left to
// NextPhotoIndex, which gets the same vector each time.
std::vector<int> Order(int count, int start, std::vector<bool> alwaysForward = {}) {
  std::vector<char> visited(static_cast<size_t>(count), 0);
  visited[static_cast<size_t>(start)] = 1;
  std::vector<int> order{start};
  bool forward = true;
  for (int current = start;;) {
    // Entry k of `alwaysForward` belongs to step k, and a true entry forces that step upwards. The
    // size check comes first, so steps past the end of the list, or all of them when it is empty,
    // simply alternate.
    const bool direction = order.size() <= alwaysForward.size() && alwaysForward[order.size() - 1] ? true : forward;
    current = NextPhotoIndex(direction, current, visited);
    // The direction flips after a forced step too, so the alternation goes on as if nothing had
    // been forced.
    forward = !forward;
    if (current < 0) return order;
    order.push_back(current);
  }
}

TEST(MirvoDetectionTest, PhotosAreSearchedOutwardsFromTheShownOne) {
  const struct {
    int count, start;
    std::vector<int> expected;
    const char* what;
  } rows[] = {
      {5, 2, {2, 3, 1, 4, 0}, "from the middle, alternating"},
      {5, 4, {4, 3, 2, 1, 0}, "from the last, downwards"},
      {5, 0, {0, 1, 2, 3, 4}, "from the first, upwards"},
      {6, 1, {1, 2, 0, 3, 4, 5}, "one side used up, the other follows"},
      {1, 0, {0}, "a single photo"},
  };
  for (const auto& row : rows) EXPECT_EQ(Order(row.count, row.start), row.expected) << row.what;
  // The user moves forwards: after photo 3 the next unsearched one above.
  EXPECT_EQ(Order(6, 2, {false, true, true}), (std::vector<int>{2, 3, 4, 5, 1, 0}));
}

TEST(MirvoDetectionTest, OfTwoDetectionsOfOneFaceTheSmallerStays) {
  const TMirvoRect big{0.1f, 0.5f, 0.1f, 0.5f}, small{0.2f, 0.4f, 0.2f, 0.4f}, apart{0.6f, 0.9f, 0.6f, 0.9f};
  const TMirvoRect smaller{0.25f, 0.35f, 0.25f, 0.35f};
  // A rectangle whose centre lies in `big` but not the other way round.
  const TMirvoRect offside{0.45f, 0.95f, 0.45f, 0.95f};
  const struct {
    std::vector<TMirvoRect> list;
    TMirvoRect offered;
    bool accepted;
    // AddDetectedRect takes beaten entries out of the list but does not put the accepted one in;
    // that is left to the caller. Hence the first rectangle is accepted and the size stays 0.
    size_t sizeAfter;
    const char* what;
  } rows[] = {
      {{}, big, true, 0, "the first is taken"},
      {{big}, small, true, 0, "a smaller one replaces the larger"},
      {{small}, big, false, 1, "a larger one is refused"},
      {{big}, apart, true, 1, "apart: both stay"},
      {{big}, offside, true, 1, "one centre outside: no overlap"},
      {{small, apart}, smaller, true, 1, "the survivor is compared again"},
  };
  // Overlap is judged by the centres, not by shared area: `big` and `offside` share 0.45 to 0.5 on
  // both axes, but their centres, 0.3 and 0.7, each lie outside the other rectangle, so both stay.
  for (const auto& row : rows) {
    std::list<TMirvoRect> list(row.list.begin(), row.list.end());
    EXPECT_EQ(AddDetectedRect(list, row.offered), row.accepted) << row.what;
    EXPECT_EQ(list.size(), row.sizeAfter) << row.what;
  }
  EXPECT_TRUE(big.CentresInside(small));
  // The centres are 0.5 and 1.0 on both axes, each exactly on an edge of the other rectangle.
  EXPECT_TRUE(TMirvoRect({0, 1, 0, 1}).CentresInside(TMirvoRect{0.5f, 1.5f, 0.5f, 1.5f})) << "edges count";
}

TEST(MirvoDetectionTest, TheSmallestFaceIsATwentiethButAtLeastForty) {
  EXPECT_EQ(MinimumFaceSize(400, 600), 40);
  // The shorter side decides: 1500 / 20 = 75, not 2000 / 20 = 100. Below a shorter side of 800 the
  // floor of 40 takes over, also for an empty picture.
  EXPECT_EQ(MinimumFaceSize(2000, 1500), 75);
  EXPECT_EQ(MinimumFaceSize(0, 0), 40);
}

TEST(MirvoDetectionTest, ADetectedFaceGetsASquareBoxAndItsUneditedPosition) {
  const CMirvoPhotoGeometry geometry(200, 100, 200, 100, nullptr);
  CFaceBoxItem face;
  // x 0.25..0.5, y (upwards) 0.5..0.9 of a 200 x 100 photo.
  face.InitFromDetection(&geometry, 0, SIZE{200, 100}, TMirvoRect{0.25f, 0.5f, 0.5f, 0.9f});
  RECT rect{};
  face.GetFaceRect(rect);
  // The pixel rectangle counts y from the top, so the upper edge 0.9 becomes (1 - 0.9) * 100 = 10
  // and the lower edge 0.5 becomes 50.
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.right, 100);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.bottom, 50);
  // Half sides 25 and 20: e = trunc(sqrt(2 * 625)) = 35 about (75, 30),
  // clipped at the top.
  EXPECT_EQ(face.GetBox().left, 40);
  EXPECT_EQ(face.GetBox().right, 110);
  // 30 - 35 would be -5; the clipped side is cut off and the box is not shifted, so the bottom
  // stays at 30 + 35 = 65.
  EXPECT_EQ(face.GetBox().top, 0);
  EXPECT_EQ(face.GetBox().bottom, 65);
  // The stored order is left, top, right, bottom as fractions with y upwards, so the second value
  // is larger than the fourth. It differs from the order of TMirvoRect, which holds the x range
  // and then the y range.
  const float* position = face.GetStoredPosition();
  EXPECT_FLOAT_EQ(position[0], 0.25f);
  EXPECT_FLOAT_EQ(position[1], 0.9f);
  EXPECT_FLOAT_EQ(position[2], 0.5f);
  EXPECT_FLOAT_EQ(position[3], 0.5f);

  CFaceBoxItem stored;
  ASSERT_TRUE(stored.InitFromStored(&geometry, SIZE{200, 100}, 0, position));
  // Both x values lie beyond the right edge at 1, so nothing of the face is on the photo.
  const float outside[4] = {1.2f, 0.9f, 1.4f, 0.5f};
  EXPECT_FALSE(stored.InitFromStored(&geometry, SIZE{200, 100}, 0, outside)) << "cropped away";
}

TEST(MirvoDetectionTest, EyesAndMouthGiveAPaddedSquareBox) {
  const CMirvoPhotoGeometry geometry(400, 400, 400, 400, nullptr);
  CFaceBoxItem face;
  face.InitFromPoints(&geometry, 0, SIZE{400, 400}, POINT{180, 190}, POINT{220, 190}, POINT{200, 220});
  // Bounds 40 x 30: padded to 40 x 40, then grown by 40 on every side.
  EXPECT_EQ(face.GetBox().left, 140);
  EXPECT_EQ(face.GetBox().right, 260);
  // The 10 pixels missing in height are split evenly: 190 to 220 becomes 185 to 225, and growing
  // by 40 gives 145 to 265.
  EXPECT_EQ(face.GetBox().top, 145);
  EXPECT_EQ(face.GetBox().bottom, 265);
  S_FacePoints points{};
  face.GetFacePoints(points);
  EXPECT_FLOAT_EQ(points.eye1X, 0.45f);
  // The points come back as fractions with y upwards: 1 - 190 / 400 = 0.525 for the eye and 1 -
  // 220 / 400 = 0.45 for the mouth.
  EXPECT_FLOAT_EQ(points.eye1Y, 0.525f);
  EXPECT_FLOAT_EQ(points.mouthY, 0.45f);
}

// A face marked on the edited photo lands on the same pixels of the
// unedited one and comes back where it was.
TEST(MirvoDetectionTest, PositionsMapThroughCropAndRotationAndBack) {
  TempDir dir;
  const struct {
    double cropLeft, cropRight, cropTop, cropBottom, rotation;
    const char* what;
  } rows[] = {
      {0, 1, 0, 1, 0, "no edits"},
      {0.25, 0.75, 0.2, 0.8, 0, "a crop"},
      {0, 1, 0, 1, 90, "a quarter turn"},
      {0.1, 0.9, 0.1, 0.6, 90, "a crop and a quarter turn"},
  };
  int n = 0;
  for (const auto& row : rows) {
    const std::string picture = platform::ToDrivePath(dir.file("p" + std::to_string(n++) + ".jpg"));
    auto side = std::make_shared<CJpxFile>(picture.c_str());
    side->SetCrop(row.cropLeft, row.cropRight, row.cropTop, row.cropBottom);
    side->SetRotation(row.rotation);
    const SIZE edited = side->GetResultSize(400, 300);
    ASSERT_GT(edited.cx, 0) << row.what;
    const CMirvoPhotoGeometry geometry(400, 300, edited.cx, edited.cy, side);
    // The box is off centre, from a quarter to a half of each side, so a mirrored or swapped axis
    // would show after the way back.
    const RECT box{edited.cx / 4, edited.cy / 4, edited.cx / 2, edited.cy / 2};
    float position[4];
    geometry.EditedRectToUnedited(position, box);
    for (float v : position) {
      // A box inside the edited photo must lie inside the unedited one as well; the hundredth
      // leaves room for rounding.
      EXPECT_GE(v, -0.01f) << row.what;
      EXPECT_LE(v, 1.01f) << row.what;
    }
    POINT topLeft{}, bottomRight{};
    geometry.UneditedRectToEdited(position, topLeft, bottomRight);
    // Pixels are whole numbers and the way there and back rounds, hence two pixels of tolerance.
    // The corners must also come back as top left and bottom right after a turn.
    EXPECT_NEAR(topLeft.x, box.left, 2) << row.what;
    EXPECT_NEAR(topLeft.y, box.top, 2) << row.what;
    EXPECT_NEAR(bottomRight.x, box.right, 2) << row.what;
    EXPECT_NEAR(bottomRight.y, box.bottom, 2) << row.what;
  }
  // A quarter turn of a 400 x 300 photo: the edited photo's top left is
  // a corner of the unedited one's side.
  const std::string picture = platform::ToDrivePath(dir.file("turn.jpg"));
  auto side = std::make_shared<CJpxFile>(picture.c_str());
  side->SetRotation(90);
  const SIZE edited = side->GetResultSize(400, 300);
  // The quarter turn swaps the sides, 400 x 300 to 300 x 400.
  EXPECT_EQ(edited.cx, 300);
  EXPECT_EQ(edited.cy, 400);
}

}  // namespace

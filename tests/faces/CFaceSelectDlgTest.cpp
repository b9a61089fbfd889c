// The manual face: three clicks in any eye order give the face of the eyes
// and mouth, its box follows from the points, and on a photo turned in its
// edit record the face is kept for the unedited photo and comes back in
// place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "faces/detection/CFaceBoxItem.h"
#include "faces/detection/CMirvoPhotoGeometry.h"
#include "faces/dialogs/CFaceSelectDlg.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TFaceOrganPoint Click(int x, int y) { return TFaceOrganPoint{x, y, x, y}; }

TEST(CFaceSelectDlgTest, ThreeClicksGiveTheEyesAndTheMouthAndAFourthIsRefused) {
  CFaceStatic source;
  const struct {
    TFaceOrganPoint first, second;
    int leftX, rightX;
    const char* what;
  } rows[] = {
      {Click(40, 50), Click(80, 50), 40, 80, "left eye first"},
      {Click(80, 50), Click(40, 50), 40, 80, "right eye first: the left eye is still the one with the smaller x"},
  };
  for (const auto& row : rows) {
    CFaceSelectDlg dialog(source, RECT{0, 0, 120, 120}, nullptr);
    EXPECT_EQ(dialog.GetStep(), CFaceSelectDlg::kNoPoint);
    EXPECT_FALSE(dialog.AcceptPoint(Click(0, 30))) << "a click on the margin adds no point";
    EXPECT_TRUE(dialog.AcceptPoint(row.first));
    EXPECT_TRUE(dialog.AcceptPoint(row.second));
    EXPECT_TRUE(dialog.AcceptPoint(Click(60, 90)));
    EXPECT_EQ(dialog.GetStep(), CFaceSelectDlg::kAllSet);
    EXPECT_FALSE(dialog.AcceptPoint(Click(70, 70))) << "a fourth click";
    POINT left{}, right{}, mouth{};
    dialog.GetPoints(left, right, mouth);
    EXPECT_EQ(left.x, row.leftX) << row.what;
    EXPECT_EQ(right.x, row.rightX) << row.what;
    EXPECT_EQ(mouth.y, 90) << row.what;
    EXPECT_EQ(dialog.GetFacePicture().GetOrganPoints().size(), 3u);
    // "Back" three times: no point and no marker is left.
    for (int i = 0; i < 3; ++i) dialog.Back();
    EXPECT_EQ(dialog.GetStep(), CFaceSelectDlg::kNoPoint);
    EXPECT_TRUE(dialog.GetFacePicture().GetOrganPoints().empty());
  }
}

// The box of a face by its eyes and mouth: their bounding rectangle made
// square on its shorter side, then enlarged by its side on every side,
// clipped to the photo.
TEST(CFaceSelectDlgTest, TheBoxOfTheThreePointsIsTheirSquareEnlargedBySide) {
  const struct {
    POINT left, right, mouth;
    SIZE photo;
    RECT box;
    const char* what;
  } rows[] = {
      // 40 wide, 40 high: square already, side 40.
      {{100, 100}, {140, 100}, {120, 140}, {400, 400}, {60, 60, 180, 180}, "a square"},
      // 40 wide, 20 high: padded by 10 above and below.
      {{100, 100}, {140, 100}, {120, 120}, {400, 400}, {60, 50, 180, 170}, "wider than high"},
      {{10, 10}, {50, 10}, {30, 50}, {400, 400}, {0, 0, 90, 90}, "clipped at the photo's corner"},
  };
  for (const auto& row : rows) {
    CMirvoPhotoGeometry geometry(row.photo.cx, row.photo.cy, row.photo.cx, row.photo.cy, nullptr);
    CFaceBoxItem face;
    face.Reset(&geometry);
    face.InitFromPoints(&geometry, 0, row.photo, row.left, row.right, row.mouth);
    const RECT& box = face.GetBox();
    EXPECT_EQ(box.left, row.box.left) << row.what;
    EXPECT_EQ(box.top, row.box.top) << row.what;
    EXPECT_EQ(box.right, row.box.right) << row.what;
    EXPECT_EQ(box.bottom, row.box.bottom) << row.what;
  }
}

// The dialog stores a face for the unedited photo and shows a stored one
// through the photo's edits: on a photo turned by a quarter in its edit
// record the stored position differs from the shown one, and the face
// comes back around the same place.
TEST(CFaceSelectDlgTest, AFaceOnATurnedPhotoIsStoredUneditedAndShownInPlace) {
  TempDir dir;
  const std::string path = platform::ToDrivePath(dir.file("turned.jpg"));
  auto side = std::make_shared<CJpxFile>(path.c_str());
  side->SetRotation(90);
  const SIZE edited = side->GetResultSize(400, 300);
  ASSERT_EQ(edited.cx, 300);
  CMirvoPhotoGeometry geometry(400, 300, edited.cx, edited.cy, side);
  CFaceBoxItem drawn;
  drawn.Reset(&geometry);
  const POINT left{100, 150}, right{130, 150}, mouth{115, 190};
  drawn.InitFromPoints(&geometry, 90, edited, left, right, mouth);
  const float* stored = drawn.GetStoredPosition();
  // The same face on the photo without edits.
  CMirvoPhotoGeometry plain(edited.cx, edited.cy, edited.cx, edited.cy, nullptr);
  CFaceBoxItem unturned;
  unturned.Reset(&plain);
  unturned.InitFromPoints(&plain, 0, edited, left, right, mouth);
  float apart = 0;
  for (int i = 0; i < 4; ++i) apart = std::max(apart, std::abs(stored[i] - unturned.GetStoredPosition()[i]));
  EXPECT_GT(apart, 0.05f) << "kept for the unedited photo, not as shown";

  CFaceBoxItem shown;
  shown.Reset(&geometry);
  ASSERT_TRUE(shown.InitFromStored(&geometry, edited, 90, stored));
  const RECT& a = drawn.GetBox();
  const RECT& b = shown.GetBox();
  EXPECT_NEAR((a.left + a.right) / 2, (b.left + b.right) / 2, 3);
  EXPECT_NEAR((a.top + a.bottom) / 2, (b.top + b.bottom) / 2, 3);
}

}  // namespace

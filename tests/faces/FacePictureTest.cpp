// The photo as the face code sees it: with its edits when asked, so that a
// face's region is taken on the picture the user sees.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "faces/binding/FacePicture.h"
#include "platform/files/PathConversion.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"

namespace {

TEST(FacePictureTest, ThePhotoComesWithItsStoredEditsOnlyWhenAsked) {
  lumira::test::TempDir dir;
  ASSERT_TRUE(imaging_test::WritePng(dir.file("turned.png"), 40, 30));
  std::ofstream(dir.file("turned.jpx")) << "[Detail]\nRotation=90\n";
  const std::string path = platform::ToDrivePath(dir.file("turned.png"));
  const struct {
    bool edits;
    int side;
    int width, height;
  } rows[] = {
      {true, 0, 30, 40},
      {false, 0, 40, 30},
      {true, 20, 15, 20},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.edits) + " " + std::to_string(row.side));
    const auto dib = LoadFacePicture(path.c_str(), row.edits, row.side);
    ASSERT_NE(dib.get(), nullptr);
    EXPECT_EQ(dib->biWidth, row.width);
    EXPECT_EQ(dib->biHeight < 0 ? -dib->biHeight : dib->biHeight, row.height);
  }
}

}  // namespace

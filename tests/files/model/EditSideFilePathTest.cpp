// The one place that names a picture's edit side file.
#include <gtest/gtest.h>

#include "files/model/EditSideFilePath.h"

namespace {

TEST(EditSideFilePathTest, ExtensionReplacedByJpx) {
  const struct {
    const char* picture;
    const char* side;
  } cases[] = {
      {"D:\\Photos\\IMG_0001.JPG", "D:\\Photos\\IMG_0001.jpx"},
      {"D:\\Photos\\IMG_0001.tif", "D:\\Photos\\IMG_0001.jpx"},  // pictures differing in extension share it
      {"C:\\Pics.d\\noext", "C:\\Pics.d\\noext.jpx"},            // a dot in a folder name is no extension
      {"C:\\a\\archive.tar.gz", "C:\\a\\archive.tar.jpx"},
      {"\\\\server\\share\\x.png", "\\\\server\\share\\x.jpx"},
      {"C:photo.bmp", "C:photo.jpx"},
      {"", ".jpx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(EditSideFilePath(c.picture), c.side);
  }
  EXPECT_EQ(EditSideFilePath(nullptr), ".jpx");
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileinfo/info/CEXIFInfoPage.h"
#include "mediadb/exif/ExifLibrary.h"
#include "platform/base/CRT.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

TEST(CEXIFInfoPage, ListsThePicturesFieldsByName) {
  lumira::test::TempDir dir;
  const std::string photo = dir.file("photo.jpg"), plain = dir.file("plain.jpg");
  int exitCode = 0;
  lumira::test::RunProgram({"convert", "-size", "16x16", "xc:gray", plain}, &exitCode);
  if (exitCode == 127) GTEST_SKIP() << "convert is not installed";
  lumira::test::RunProgram({"convert", "-size", "16x16", "xc:gray", photo});
  lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-Make=Acme", "-Model=Snap 1", photo}, &exitCode);
  if (exitCode == 127) GTEST_SKIP() << "exiftool is not installed";
  ASSERT_TRUE(LoadExifLibrary());

  CEXIFInfoPage page;
  ASSERT_EQ(page.FillExifList(platform::ToDrivePath(photo).c_str()), 1);
  const auto& fields = page.Fields();
  bool make = false, model = false;
  for (const auto& field : fields) {
    make = make || field.second == "Acme";
    model = model || field.second == "Snap 1";
  }
  EXPECT_TRUE(make);
  EXPECT_TRUE(model);
  for (size_t i = 1; i < fields.size(); ++i)
    EXPECT_LE(_stricmp(fields[i - 1].first.c_str(), fields[i].first.c_str()), 0)
        << fields[i - 1].first << " before " << fields[i].first;

  // The next picture starts from an empty list; one without Exif leaves it
  // empty, as does a file that is not there.
  EXPECT_EQ(page.FillExifList(platform::ToDrivePath(plain).c_str()), 0);
  EXPECT_TRUE(page.Fields().empty());
  EXPECT_EQ(page.FillExifList(platform::ToDrivePath(dir.file("gone.jpg")).c_str()), 0);
  EXPECT_TRUE(page.Fields().empty());
}

}  // namespace

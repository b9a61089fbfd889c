// The shared images of skin templates.
#include <gtest/gtest.h>

#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/files/PathConversion.h"
#include "skin/render/CRV_DIBList.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/TempDir.h"

namespace {

// Checks a list that shares one loaded image among the holders asking for the same path. Load adds
// a holder, Release takes one away, and the entry goes with its last holder unless it was first
// loaded with the keep flag. The fixture makes a small red PNG and passes its drive-form path,
// which serves as the lookup key.
class CRV_DIBListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(gfx_test::HaveImageMagick(), "ImageMagick");
    ASSERT_TRUE(gfx_test::Convert({"-size", "8x4", "xc:red", dir_.file("Knob.png")}));
    path_ = platform::ToDrivePath(dir_.file("Knob.png"));
  }

  lumira::test::TempDir dir_;
  std::string path_;
  CRV_DIBList list_;
};

TEST_F(CRV_DIBListTest, HoldersShareOneImage) {
  CRV_DIB* first = list_.Load(path_.c_str(), 0);
  ASSERT_NE(first, nullptr);
  // Asks for the image to be kept, but the entry already exists with a keep flag of 0, so only the
  // holder count rises.
  CRV_DIB* second = list_.Load(path_.c_str(), 1);
  EXPECT_EQ(second, first);
  ASSERT_EQ(list_.GetCount(), 1);
  EXPECT_EQ(list_.FindByPath(path_.c_str())->count, 2);
  EXPECT_EQ(list_.FindByPath(path_.c_str())->keep, 0) << "a later load does not change the keep flag";

  EXPECT_TRUE(list_.Release(first));
  EXPECT_EQ(first, nullptr) << "release clears the caller's pointer";
  EXPECT_EQ(list_.GetCount(), 1) << "one holder is left";
  // The image must still be usable here, as releasing the first holder may not free it.
  EXPECT_EQ(second->GetWidth(), 8);
  EXPECT_TRUE(list_.Release(second));
  EXPECT_EQ(list_.GetCount(), 0) << "the last holder removes the image";

  CRV_DIB stranger;
  CRV_DIB* pointer = &stranger;
  CRV_DIB* none = nullptr;
  EXPECT_FALSE(list_.Release(pointer));
  EXPECT_EQ(pointer, &stranger) << "an image the list does not hold is left alone";
  EXPECT_FALSE(list_.Release(none));
}

TEST_F(CRV_DIBListTest, PathsAreKeysByteForByte) {
  std::string otherCase = path_;
  // Changes the last "Knob" in the path, so only the file name differs and the directory stays as
  // it was.
  otherCase.replace(otherCase.rfind("Knob"), 4, "KNOB");
  CRV_DIB* a = list_.Load(path_.c_str(), 0);
  CRV_DIB* b = list_.Load(otherCase.c_str(), 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr) << "the file system finds the name ignoring case";
  EXPECT_NE(a, b);
  EXPECT_EQ(list_.GetCount(), 2);
  int index = -1;
  EXPECT_EQ(list_.FindByImage(b, &index)->path, otherCase);
  // Entries are numbered from zero in load order, so the second image has index 1.
  EXPECT_EQ(index, 1);
  EXPECT_EQ(list_.FindByPath("C:\\nowhere.png", &index), nullptr);
  EXPECT_EQ(index, 2) << "a miss reports the entry count";
}

TEST_F(CRV_DIBListTest, KeptImagesOutliveTheirHolders) {
  CRV_DIB* kept = list_.Load(path_.c_str(), 1);
  ASSERT_NE(kept, nullptr);
  // Release clears the pointer it is given, so a copy is released and kept still holds the address
  // to compare with.
  CRV_DIB* holder = kept;
  EXPECT_TRUE(list_.Release(holder));
  EXPECT_EQ(list_.GetCount(), 1);
  EXPECT_EQ(list_.Load(path_.c_str(), 0), kept);
  // The count fell to 0 with the release and is 1 again after the new load, with no second entry
  // made.
  EXPECT_EQ(list_.FindByImage(kept)->count, 1);
}

TEST_F(CRV_DIBListTest, FailuresLeaveNothingBehind) {
  // The file exists but cannot be decoded, which is a different failure from the missing file
  // below.
  dir_.write("bad.png", "not a picture");
  EXPECT_EQ(list_.Load(platform::ToDrivePath(dir_.file("bad.png")).c_str(), 0), nullptr);
  EXPECT_EQ(list_.Load(platform::ToDrivePath(dir_.file("missing.png")).c_str(), 0), nullptr);
  EXPECT_EQ(list_.GetCount(), 0);
}

TEST_F(CRV_DIBListTest, APathLongerThan259CharactersLoads) {
  std::filesystem::path deep = dir_.path();
  // Three directory names of 100 letters push the path past the classic Windows limit of 260
  // characters including the terminator, while each name stays short enough for common file
  // systems.
  for (int i = 0; i < 3; ++i) deep /= std::string(100, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  const std::string linuxPath = (deep / "Knob.png").string();
  std::filesystem::copy_file(dir_.file("Knob.png"), linuxPath);
  const std::string path = platform::ToDrivePath(linuxPath);
  ASSERT_GT(path.size(), 259u);
  CRV_DIB* image = list_.Load(path.c_str(), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(list_.FindByImage(image)->path, path) << "kept whole";
  // Finding the same image again shows that the long key is compared without being cut.
  EXPECT_EQ(list_.Load(path.c_str(), 0), image);
}

}  // namespace

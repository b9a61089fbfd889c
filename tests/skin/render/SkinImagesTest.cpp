// Loading skin images by folder and name, and checking parts of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/files/PathConversion.h"
#include "skin/render/SkinImages.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/TempDir.h"

namespace {

// A backslash is added only when the folder is not empty and does not already end in a backslash,
// slash or colon. "C:" therefore stays relative to the drive's current folder. The dot is added
// only when the extension is not empty and lacks one.
TEST(SkinImagesTest, PathsAreComposedInWindowsForm) {
  struct Case {
    const char* folder;
    const char* name;
    const char* extension;
    const char* path;
  } const cases[] = {
      {"C:\\skin", "a", "jpg", "C:\\skin\\a.jpg"},
      {"C:\\skin\\", "a", ".jpg", "C:\\skin\\a.jpg"},
      {"C:/skin/", "a", "bmp", "C:/skin/a.bmp"},
      {"C:", "a", "bmp", "C:a.bmp"},
      {"", "Palette\\x", "jpg", "Palette\\x.jpg"},
      {"C:\\skin", "a.png", "", "C:\\skin\\a.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(ComposeSkinPath(c.folder, c.name, c.extension), c.path);
}

TEST(SkinImagesTest, ImagesComeFromTheFolderOrItsFallback) {
  LUMIRA_REQUIRE_TOOL(gfx_test::HaveImageMagick(), "ImageMagick");
  lumira::test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "skin");
  std::filesystem::create_directories(dir.path() / "fallback");
  // The two good images differ in width, 10 against 12, so the width shows which folder an image
  // came from.
  ASSERT_TRUE(gfx_test::Convert({"-size", "10x6", "xc:red", "BMP3:" + dir.file("skin/Button.bmp")}));
  ASSERT_TRUE(gfx_test::Convert({"-size", "12x4", "xc:blue", dir.file("fallback/back.jpg")}));
  ASSERT_TRUE(gfx_test::Convert({"-size", "3x3", "xc:blue", dir.file("fallback/broken.png")}));
  dir.write("skin/broken.bmp", "not a bitmap");
  const std::string skin = platform::ToDrivePath(dir.file("skin"));
  const std::string fallback = platform::ToDrivePath(dir.file("fallback"));

  CRV_DIB* dib = nullptr;
  ASSERT_TRUE(LoadSkinImage("button", skin.c_str(), fallback.c_str(), "BMP", &dib)) << "names found ignoring case";
  EXPECT_EQ(dib->GetWidth(), 10);
  // A loaded image belongs to the caller, who has to delete it.
  delete dib;
  dib = nullptr;
  ASSERT_TRUE(LoadSkinImage("back", skin.c_str(), fallback.c_str(), "jpg", &dib)) << "from the fallback folder";
  EXPECT_EQ(dib->GetWidth(), 12);
  delete dib;

  // Serves only as a recognisable address. It lives on the stack and must not be deleted.
  CRV_DIB sentinel;
  dib = &sentinel;
  EXPECT_FALSE(LoadSkinImage("nowhere", skin.c_str(), fallback.c_str(), "jpg", &dib));
  EXPECT_EQ(dib, &sentinel) << "a missing image leaves the pointer alone";

  dib = nullptr;
  // Here the file exists but cannot be read. The result is false, yet the pointer holds a new
  // empty image that the caller still has to delete, unlike the missing file above.
  EXPECT_FALSE(LoadSkinImage("broken", skin.c_str(), fallback.c_str(), "bmp", &dib));
  ASSERT_NE(dib, nullptr) << "a bitmap that fails to load keeps its empty image";
  EXPECT_TRUE(dib->IsEmpty());
  delete dib;
  dib = &sentinel;
  // Called directly, the loader overwrites the pointer with null on failure, where LoadSkinImage
  // kept the old value for a name it could not find.
  EXPECT_FALSE(LoadDibFromPath((fallback + "\\broken.png.jpg").c_str(), &dib));
  EXPECT_EQ(dib, nullptr) << "a failed load clears the pointer";
}

TEST(SkinImagesTest, RectanglesInsideAnImage) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(100, 50, 24, 0));
  // Right and bottom are exclusive, so 100 by 50 just fits the image and 101 or 51 does not. A
  // rectangle without area is refused even when its corners lie inside.
  struct Case {
    RECT rect;
    bool inside;
    const char* what;
  } const cases[] = {
      {{0, 0, 100, 50}, true, "the whole image"},
      {{10, 10, 11, 11}, true, "one pixel"},
      {{0, 0, 101, 50}, false, "one column too wide"},
      {{0, 0, 100, 51}, false, "one row too high"},
      {{-1, 0, 10, 10}, false, "left of the image"},
      {{5, 5, 5, 10}, false, "empty width"},
      {{5, 10, 10, 5}, false, "upside down"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRectInsideDib(&dib, &c.rect), c.inside) << c.what;
    // Filled with other numbers beforehand, to show that a refused source leaves the target
    // unchanged.
    RECT target{1, 2, 3, 4};
    EXPECT_EQ(ValidateDibRect(&target, &dib, &c.rect), c.inside) << c.what;
    const RECT expected = c.inside ? c.rect : RECT{1, 2, 3, 4};
    EXPECT_TRUE(target.left == expected.left && target.top == expected.top && target.right == expected.right &&
                target.bottom == expected.bottom)
        << c.what;
  }
  EXPECT_FALSE(IsRectInsideDib(nullptr, &cases[0].rect));
  // With a null source nothing is copied; the target's own 20 by 20 is measured against the image.
  RECT own{0, 0, 20, 20};
  EXPECT_TRUE(ValidateDibRect(&own, &dib, nullptr)) << "the target checks itself without a source";
}

}  // namespace

// A photo's cached preview is made when a viewer first opens the photo, not
// by the lists: the next opening shows it at once, a photo changed since
// is not shown by its old preview, and small photos on fixed drives keep
// none.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "imaging/bitmap/CThreadManager.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/thumbs/thumbnail/ThumbnailCacheTestSupport.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CThumbnail.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using thumbs_test::CachedSize;

bool WriteJpeg(const fs::path& path, int width, int height, int seed) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 3; ++x) bits[y * stride + x] = static_cast<uint8_t>((x / 7 * seed + y / 5) & 0xFF);
  return lumira::imaging::EncodeJpegFile(path.c_str(), bits.data(), width, height, true, 85);
}

class ViewerPreviewTest : public testing::Test {
 protected:
  void SetUp() override { thumbs_test::PrepareCache(dir.path()); }
  void TearDown() override {
    DestroyThreadManager();
    CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
  }

  // Opens the photo as the picture view does; the width first shown (the
  // preview's, or the photo's when it loaded at once).
  static int Open(const std::string& photo, bool* loadedAtOnce) {
    auto* image = new CZTThreadedBitmap;
    image->AddRef();
    CBitmapInfo record;
    record.view.applyEdits = 1;
    EXPECT_EQ(image->LoadWithInfo(photo.c_str(), &record), 1);
    *loadedAtOnce = image->IsFullPicturePresent();
    int width = record.view.pictureWidth;
    if (*loadedAtOnce) {
      const BITMAPINFOHEADER* shown = image->Render(&record);
      width = shown ? shown->biWidth : 0;
    }
    image->Load(photo.c_str());  // waits for the full load, if one is queued
    image->Release();
    return width;
  }

  static bool PreviewAppears(const std::string& photo, LONG width) {
    return lumira::test::WaitUntil([&] { return CachedSize(photo, true).cx == width; }, std::chrono::seconds(20));
  }

  TempDir dir;
};

// Slow, about 12 s on two processors under the sanitizers: the real background queue makes the
// large photo's preview.
TEST_F(ViewerPreviewTest, TheFirstOpeningMakesThePreviewTheNextShows) {
  const fs::path file = dir.path() / "large.jpg";
  ASSERT_TRUE(WriteJpeg(file, 2048, 1536, 3));
  const std::string photo = platform::ToDrivePath(file.string());
  ASSERT_EQ(CachedSize(photo, true).cx, 0);

  bool atOnce = false;
  EXPECT_EQ(Open(photo, &atOnce), 2048);
  EXPECT_TRUE(atOnce) << "without a preview the photo loads at once";
  ASSERT_TRUE(PreviewAppears(photo, 1024)) << "no preview was made for the next opening";
  EXPECT_EQ(CachedSize(photo, true).cy, 768);

  EXPECT_EQ(Open(photo, &atOnce), 1024) << "the second opening does not show the preview first";
  EXPECT_FALSE(atOnce);

  // Changed since: the old preview is not shown, and a new one is made.
  ASSERT_TRUE(WriteJpeg(file, 1600, 1200, 9));
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1));
  EXPECT_EQ(Open(photo, &atOnce), 1600);
  EXPECT_TRUE(atOnce);
  EXPECT_TRUE(PreviewAppears(photo, 1024));
  EXPECT_EQ(CachedSize(photo, true).cy, 768);
}

TEST_F(ViewerPreviewTest, APreviewIsKeptOnlyWhenItSavesADecode) {
  struct Case {
    const char* what;
    int width, height;
    bool kept;
    LONG previewWidth;
  };
  const Case cases[] = {
      {"larger than the preview", 3000, 2000, true, 1024},
      {"taller than the preview", 600, 1200, true, 384},
      {"smaller than the preview", 800, 600, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir.path() / (std::to_string(c.width) + "x" + std::to_string(c.height) + ".jpg");
    ASSERT_TRUE(WriteJpeg(file, c.width, c.height, 5));
    const std::string photo = platform::ToDrivePath(file.string());
    EXPECT_EQ(CThumbnail::MakePhotoPreview(photo.c_str()) != FALSE, c.kept);
    EXPECT_EQ(CachedSize(photo, true).cx, c.previewWidth);
  }
  EXPECT_FALSE(CThumbnail::MakePhotoPreview(platform::ToDrivePath((dir.path() / "missing.jpg").string()).c_str()));
  EXPECT_FALSE(CThumbnail::MakePhotoPreview(nullptr));
}

}  // namespace

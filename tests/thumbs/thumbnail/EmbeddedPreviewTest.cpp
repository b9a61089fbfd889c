// A photo's Multi-Picture previews stand in for decoding it: the smallest
// that covers the size asked for and has the photo's shape, turned as the
// photo is; a forged index is passed over.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/MpfImages.h"
#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/ExifBuilder.h"
#include "tests/thumbs/thumbnail/ThumbnailCacheTestSupport.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CThumbnail.h"

namespace {

namespace fs = std::filesystem;

// A JPEG of one grey level, with a bright band along its top when `marked`.
std::string Plain(int width, int height, uint8_t level, bool marked = false) {
  // Rows are padded to a multiple of four bytes. A failed encode gives an empty string, not a test
  // failure of its own.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, level);
  // Rows go to the encoder top first, so the first eighth of them is the picture's top: 60 rows of
  // a 480-row preview.
  if (marked)
    for (int y = 0; y < height / 8; ++y) std::memset(bits.data() + static_cast<size_t>(y) * stride, 250, width * 3);
  std::vector<uint8_t> out;
  if (!lumira::imaging::EncodeJpegMemory(bits.data(), width, height, false, 90, out)) return {};
  return std::string(out.begin(), out.end());
}

// The grey level at the middle of a thumbnail.
int MiddleLevel(const CThumbnail& thumbnail) {
  const BITMAPINFOHEADER* dib = thumbnail.GetHeader();
  // A 150-pixel row holds 450 bytes of pixels and takes 452 with its padding.
  const int w = dib->biWidth, h = dib->biHeight, stride = (w * 3 + 3) & ~3;
  // The pixels follow the header directly, as 24-bit DIBs here have no colour table. The middle
  // row is the same whether rows run up or down, and one channel is enough for a grey picture.
  return reinterpret_cast<const uint8_t*>(dib + 1)[static_cast<size_t>(h / 2) * stride + w / 2 * 3 + 1];
}

class EmbeddedPreviewTest : public testing::Test {
 protected:
  void SetUp() override {
    thumbs_test::PrepareCache(dir_.path());
    // With the global mode off the cache file lies beside the pictures, so they get a folder of
    // their own.
    fs::create_directories(dir_.path() / "photos");
  }
  // Runs before `dir_` is destroyed, so the manager lets go of its files while the folder still
  // exists.
  void TearDown() override { CRVC3Manager::GetInstance()->ReleaseUnusedFiles(); }
  std::string Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out. A name used again replaces the earlier file.
    std::ofstream(dir_.path() / "photos" / name, std::ios::binary) << bytes;
    return platform::ToDrivePath((dir_.path() / "photos" / name).string());
  }
  // A 1200 x 900 photo of level 40 with the orientation and the previews.
  static std::string Photo(int orientation, const std::vector<std::string>& previews) {
    exif_test::TiffPlan plan;
    // 0x0112 is the Exif orientation tag; 1 is upright, and 6 is shown after a quarter turn
    // clockwise.
    plan.ifd0.push_back(exif_test::Short(plan, 0x0112, static_cast<uint16_t>(orientation)));
    return exif_test::MpfJpeg(exif_test::CameraJpeg(Plain(1200, 900, 40), exif_test::BuildTiff(plan)), previews);
  }

  lumira::test::TempDir dir_;
};

// The photo fits a 200 edge as 200 × 150, or 150 × 200 once turned. Of 1024 × 768, 400 × 300 and
// 160 × 120, the first two cover that and the second is the smaller, hence level 200. 640 × 360 is
// 16:9 against the photo's 4:3, so the photo's own level 40 is expected.
TEST_F(EmbeddedPreviewTest, TheSmallestPreviewThatCoversAndHasThePhotosShapeIsTaken) {
  const struct {
    const char* what;
    int orientation;
    std::vector<std::string> previews;
    int level;           // at the thumbnail's middle: 40 the photo itself
    int width, height;   // of the thumbnail
  } cases[] = {
      {"one preview that covers", 1, {Plain(640, 480, 200)}, 200, 200, 150},
      {"the smallest of those that cover", 1, {Plain(1024, 768, 120), Plain(400, 300, 200), Plain(160, 120, 80)},
       200, 200, 150},
      {"a letterboxed preview is not the photo's shape", 1, {Plain(640, 360, 200)}, 40, 200, 150},
      {"a preview too small to cover", 1, {Plain(100, 75, 200)}, 40, 200, 150},
      {"a photo turned upright turns its preview", 6, {Plain(640, 480, 200)}, 200, 150, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CFileInfo record;
    thumbs_test::Describe(record, Write("photo.jpg", Photo(c.orientation, c.previews)));
    CThumbnail* thumbnail = CreateThumbnailForFile(&record, CThumbnail::kNormal, 200);
    ASSERT_NE(thumbnail, nullptr);
    thumbnail->AddRef();
    EXPECT_EQ(thumbnail->GetWidth(), c.width);
    EXPECT_EQ(thumbnail->GetHeight(), c.height);
    // The margin allows for JPEG loss and scaling. The levels used lie at least 40 apart, so 12
    // either way cannot confuse two pictures.
    EXPECT_NEAR(MiddleLevel(*thumbnail), c.level, 12);
    thumbnail->Release();
    // Each row writes photo.jpg again; the cache goes too, so that no row can be answered with a
    // thumbnail stored by an earlier one.
    fs::remove(dir_.path() / "photos" / "Cache.rvc3");
  }
}

TEST_F(EmbeddedPreviewTest, TheMarkedTopOfATurnedPreviewEndsOnTheRight) {
  // Orientation 6: the stored top is the shown right side.
  CFileInfo record;
  thumbs_test::Describe(record, Write("turned.jpg", Photo(6, {Plain(640, 480, 60, true)})));
  CThumbnail* thumbnail = CreateThumbnailForFile(&record, CThumbnail::kNormal, 200);
  ASSERT_NE(thumbnail, nullptr);
  thumbnail->AddRef();
  const BITMAPINFOHEADER* dib = thumbnail->GetHeader();
  const int w = dib->biWidth, h = dib->biHeight, stride = (w * 3 + 3) & ~3;
  const auto* bits = reinterpret_cast<const uint8_t*>(dib + 1);
  // The 640 × 480 preview becomes 150 × 200, and its top eighth about 19 columns on the right, so
  // column 147 is bright and column 3 dark. An unturned preview would be dark at both ends of the
  // middle row, and one turned the other way bright on the left.
  EXPECT_GT(bits[static_cast<size_t>(h / 2) * stride + (w - 3) * 3 + 1], 200) << "right edge";
  EXPECT_LT(bits[static_cast<size_t>(h / 2) * stride + 3 * 3 + 1], 100) << "left edge";
  thumbnail->Release();
}

// A camera's large preview is decoded only as large as the size asked
// for, through the decoder's reduction, and turned at that size.
TEST_F(EmbeddedPreviewTest, ALargePreviewIsDecodedNoLargerThanTheSizeAskedFor) {
  const struct {
    const char* what;
    int orientation;
    // The box is in the photo's shown orientation. For the turned row, 150 × 200 means 200 × 150
    // as stored: half of 640 × 480 covers it, a quarter (160 × 120) does not, and 320 × 240 is
    // then turned to 240 × 320.
    SIZE box;
    int previewWidth, previewHeight;
    int width, height;  // of the picture taken from the preview
  } cases[] = {
      {"a half covers", 1, {200, 150}, 640, 480, 320, 240},
      {"an eighth covers", 1, {100, 75}, 800, 600, 100, 75},
      {"only the whole preview covers", 1, {300, 225}, 400, 300, 400, 300},
      {"turned upright after the reduction", 6, {150, 200}, 640, 480, 240, 320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("large.jpg", Photo(c.orientation, {Plain(c.previewWidth, c.previewHeight, 200)}));
    CThumbnail thumbnail;
    ASSERT_TRUE(thumbnail.ExtractEmbeddedCovering(path.c_str(), c.box));
    EXPECT_EQ(thumbnail.GetWidth(), c.width);
    EXPECT_EQ(thumbnail.GetHeight(), c.height);
    EXPECT_NEAR(MiddleLevel(thumbnail), 200, 12) << "the preview's picture, not the photo's";
  }
}

// Forged indexes: each row a change to a good file and the images found.
TEST(MpfIndex, ForgedIndexesGiveNoImageOutsideTheFile) {
  const std::string preview = Plain(64, 48, 200);
  const std::string good = exif_test::MpfJpeg(Plain(320, 240, 40), {preview, preview});
  const size_t mpf = good.find(std::string("MPF\0", 4));
  ASSERT_NE(mpf, std::string::npos);
  // Offsets count from the TIFF header after the four signature bytes. Its 8 bytes, a 2-byte
  // directory count, one 12-byte entry and a 4-byte link put the image entries at 26. Each takes
  // 16 bytes, with the length at 4 and the offset at 8; the first describes the photo itself, so
  // the previews are at 16 and 32.
  const size_t header = mpf + 4, entries = header + 26;
  // Low byte first, the order in which the index is stored.
  const auto put32 = [](std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto put16 = [](std::string& s, size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
  };
  // A bad image entry costs only that image, while a bad header or directory costs them all. In
  // the overflow row, 0xFFFFFFF0 plus the offset 26 would wrap to 10 in 32 bits and seem to fit.
  const struct {
    const char* what;
    std::function<void(std::string&)> forge;
    size_t found;
  } cases[] = {
      {"as made", [](std::string&) {}, 2},
      {"the second preview past the end", [&](std::string& s) { put32(s, entries + 32 + 8, 0x7FFFFFF0); }, 1},
      {"a length past the end", [&](std::string& s) { put32(s, entries + 16 + 4, 0xFFFFFFFF); }, 1},
      {"the entries' offset past the segment", [&](std::string& s) { put32(s, header + 18, 0xFFFFFF00); }, 0},
      {"an entry count that overflows", [&](std::string& s) { put32(s, header + 14, 0xFFFFFFF0); }, 0},
      {"a directory count past the segment, the index entry first", [&](std::string& s) { put16(s, header + 8, 0xFFFF); },
       2},
      {"a directory count past the segment, no index entry",
       [&](std::string& s) {
         // The changed tag hides the index entry, so a search trusting the count would run on past
         // the segment.
         put16(s, header + 8, 0xFFFF);
         put16(s, header + 10, 0xB000);
       },
       0},
      {"the directory past the segment", [&](std::string& s) { put32(s, header + 4, 0x7FFFFFFF); }, 0},
      {"not a TIFF header", [&](std::string& s) { s[header] = 'X'; }, 0},
      {"cut inside the index", [&](std::string& s) { s.resize(entries + 4); }, 0},
  };
  for (const auto& c : cases) {
    std::string file = good;
    c.forge(file);
    const lumira::imaging::ReadAt read = [&](unsigned long long offset, size_t count, BYTE* out) {
      // The offset is checked first so that the subtraction cannot wrap, and `offset + count` is
      // never formed. With 1000 bytes, 20 from 990 are refused as only 10 remain.
      if (offset > file.size() || count > file.size() - offset) return false;
      std::memcpy(out, file.data() + offset, count);
      return true;
    };
    const auto images = lumira::imaging::FindMpfImages(read, 0, file.size());
    EXPECT_EQ(images.size(), c.found) << c.what;
    for (const auto& image : images) {
      EXPECT_LE(image.offset + image.length, file.size()) << c.what;
      // What is found must also begin with a JPEG's start marker, so an image merely inside the
      // file is not enough.
      EXPECT_EQ(file.compare(image.offset, 2, "\xFF\xD8"), 0) << c.what;
    }
  }
}

}  // namespace

// List thumbnails are made from reduced decodes or the Exif thumbnail, yet
// look like the photo decoded whole, turned by its orientation and then
// scaled: for each size and orientation, ImageMagick's normalised RMSE of
// the two is at most kMaxRmse. A letterboxed or too small Exif thumbnail
// is not taken for the photo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/model/CFileInfo.h"
#include "imaging/dib/DibUtility.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/imaging/DibPng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/ExifBuilder.h"
#include "tests/thumbs/thumbnail/ThumbnailCacheTestSupport.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CThumbnail.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

// About 1.5 % of the full range: the error of scaling by different filters,
// far below what a wrong turn, a letterbox or a blurred enlargement gives.
constexpr double kMaxRmse = 0.015;

int Stride(int width) { return (width * 3 + 3) & ~3; }

// A packed 24-bit DIB in a byte block.
struct Dib {
  std::vector<uint8_t> block;
  BITMAPINFOHEADER* header() { return reinterpret_cast<BITMAPINFOHEADER*>(block.data()); }
  static Dib Make(int width, int height) {
    Dib dib;
    dib.block.assign(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(Stride(width)) * height, 0);
    InitDibHeader(dib.header(), width, height, 24);
    return dib;
  }
};

// Shading, a bright block off centre and stripes near one corner: a wrong
// turn or mirror moves them.
Dib Scene(int width, int height) {
  Dib dib = Dib::Make(width, height);
  BYTE* bits = PackedDibBits(dib.header());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* p = bits + static_cast<size_t>(y) * Stride(width) + x * 3;
      const bool block = x > width / 5 && x < width / 2 && y > height / 2 && y < height * 4 / 5;
      const bool stripes = x > width * 3 / 4 && y < height / 4 && (x * 24 / width) % 2 == 0;
      p[0] = static_cast<BYTE>(block ? 240 : 40 + 150 * x / width);
      p[1] = static_cast<BYTE>(stripes ? 230 : 30 + 180 * y / height);
      p[2] = static_cast<BYTE>(block ? 60 : 120);
    }
  return dib;
}

// `dib` fitted into `width` × `height` by the stretch the program uses.
Dib Fitted(Dib& dib, int width, int height) {
  Dib out = Dib::Make(width, height);
  CDibStretchParams stretch;
  stretch.target = out.header();
  stretch.source = dib.header();
  stretch.boxFilterAllowed = 1;
  EXPECT_EQ(HighQualityStretchDib(&stretch), 1);
  return out;
}

std::string Jpeg(Dib& dib, int quality) {
  std::vector<uint8_t> bytes;
  const BITMAPINFOHEADER* h = dib.header();
  EXPECT_TRUE(lumira::imaging::EncodeJpegMemory(PackedDibBits(h), h->biWidth, h->biHeight, true, quality, bytes));
  return std::string(bytes.begin(), bytes.end());
}

// A camera file: SOI, the Exif block with the orientation and an optional
// thumbnail, then the picture without the encoder's JFIF segment.
std::string CameraFile(Dib& picture, int orientation, const std::string& thumbnail) {
  exif_test::TiffPlan plan;
  plan.ifd0.push_back(exif_test::Short(plan, 0x0112, static_cast<uint16_t>(orientation)));
  plan.thumbnail.assign(thumbnail.begin(), thumbnail.end());
  return exif_test::CameraJpeg(Jpeg(picture, 92), exif_test::BuildTiff(plan));
}

// The reference: the file decoded whole, turned as its orientation says.
Dib FullDecodeTurned(const std::string& path, int orientation) {
  Dib full;
  EXPECT_TRUE(lumira::imaging::DecodeJpegFile(path.c_str(), [&](int w, int h, int) {
    full = Dib::Make(w, h);
    return PackedDibBits(full.header());
  }));
  const int degrees = orientation == 6 ? 90 : orientation == 8 ? 270 : orientation == 3 ? 180 : 0;
  if (degrees == 0) return full;
  const bool swap = degrees != 180;
  const LONG w = full.header()->biWidth, h = full.header()->biHeight;
  Dib turned = Dib::Make(swap ? h : w, swap ? w : h);
  EXPECT_EQ(RotateDib(turned.header(), full.header(), degrees), 1);
  return turned;
}

// ImageMagick's normalised RMSE ("absolute (normalised)" on its error
// output), or a large number when it cannot be read.
double Rmse(const std::string& a, const std::string& b) {
  const std::string out = lumira::test::RunProgram({"compare", "-metric", "RMSE", a, b, "null:"}, nullptr, true);
  const size_t open = out.find('(');
  return open == std::string::npos ? 1.0 : std::atof(out.c_str() + open + 1);
}

class ThumbnailFidelityTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!lumira::test::HaveProgram("compare")) GTEST_SKIP() << "ImageMagick is not installed";
    thumbs_test::PrepareCache(dir.path());
  }
  void TearDown() override {
    if (CRVC3Manager::HasInstance()) CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
  }
  TempDir dir;
};

// Slow, about 25 s on two processors under the sanitizers: every row decodes its 12-MP photo whole
// as well, for the reference.
TEST_F(ThumbnailFidelityTest, ThumbnailsMatchTheFullDecodeScaled) {
  enum Embedded { kNone, kFitting, kLetterboxed, kTooSmall };
  struct Case {
    const char* what;
    int width, height, orientation, edge;
    Embedded embedded;
  };
  const Case cases[] = {
      {"12 MP, reduced by 8", 4000, 3000, 1, 100, kNone},
      {"12 MP turned right", 4000, 3000, 6, 100, kNone},
      {"12 MP upside down", 4000, 3000, 3, 100, kNone},
      {"12 MP turned left, larger rows", 4000, 3000, 8, 240, kNone},
      {"portrait, odd sizes round up", 2001, 3001, 1, 100, kNone},
      {"3:2, 66.7 rows rounded to 67", 3000, 2000, 1, 100, kNone},
      {"3:2 turned, through a 2:1 reduction", 1500, 1000, 8, 100, kNone},
      {"reduced by 2 only", 500, 375, 1, 100, kNone},
      {"smaller than the cache thumbnail", 120, 90, 1, 100, kNone},
      {"panorama", 3600, 900, 6, 100, kNone},
      {"Exif thumbnail large enough", 4000, 3000, 6, 100, kFitting},
      {"letterboxed Exif thumbnail", 4000, 2250, 1, 100, kLetterboxed},
      {"Exif thumbnail too small", 4000, 3000, 1, 240, kTooSmall},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dib scene = Scene(c.width, c.height);
    std::string embedded;
    if (c.embedded == kFitting || c.embedded == kTooSmall) {
      const SIZE small = FitThumbnailSize(c.width, c.height, c.embedded == kFitting ? SIZE{160, 160} : SIZE{80, 80});
      Dib thumb = Fitted(scene, small.cx, small.cy);
      embedded = Jpeg(thumb, 90);
    } else if (c.embedded == kLetterboxed) {
      // A 16:9 photo in a 4:3 thumbnail with black bands, as cameras do.
      Dib thumb = Dib::Make(160, 120);
      Dib inner = Fitted(scene, 160, 90);
      for (int y = 0; y < 90; ++y)
        std::memcpy(PackedDibBits(thumb.header()) + static_cast<size_t>(y + 15) * Stride(160),
                    PackedDibBits(inner.header()) + static_cast<size_t>(y) * Stride(160), 160 * 3);
      embedded = Jpeg(thumb, 90);
    }
    const std::string name = "photo" + std::to_string(index++) + ".jpg";
    const fs::path file = dir.path() / name;
    std::ofstream(file, std::ios::binary) << CameraFile(scene, c.orientation, embedded);
    const std::string drive = platform::ToDrivePath(file.string());
    CFileInfo record;
    thumbs_test::Describe(record, drive);
    CThumbnail thumbnail;
    thumbnail.AddRef();
    const SIZE request{c.edge, c.edge};
    ASSERT_TRUE(thumbnail.Create(&record, &request, TRUE, CThumbnail::kNormal, nullptr, nullptr));
    const bool turned = c.orientation == 6 || c.orientation == 8;
    const int shownWidth = turned ? c.height : c.width, shownHeight = turned ? c.width : c.height;
    const SIZE expected = c.width <= c.edge && c.height <= c.edge
                              ? SIZE{shownWidth, shownHeight}
                              : FitThumbnailSize(shownWidth, shownHeight, request);
    ASSERT_EQ(thumbnail.GetWidth(), expected.cx);
    ASSERT_EQ(thumbnail.GetHeight(), expected.cy);

    Dib full = FullDecodeTurned(file.string(), c.orientation);
    Dib reference = Fitted(full, expected.cx, expected.cy);
    const std::string ours = dir.file(name + ".ours.png"), theirs = dir.file(name + ".full.png");
    ASSERT_TRUE(imaging_test::WriteDibPng(ours, thumbnail.GetHeader()));
    ASSERT_TRUE(imaging_test::WriteDibPng(theirs, reference.header()));
    EXPECT_LE(Rmse(ours, theirs), kMaxRmse);
    thumbnail.Free();
  }
}

}  // namespace

// Loading a picture request through a thumbnail working image: the
// decoder's reduction, the fit into the target size, the no-enlarge rule,
// the Exif turn and the edits of the side file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/model/EditSideFilePath.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "imaging/bitmap/DecodeScale.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/import/CImageImport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

using lumira::test::TempDir;

std::string InDir(const TempDir& dir, const std::string& name) { return platform::ToDrivePath(dir.file(name)); }

struct Loaded {
  BITMAPINFOHEADER* block = nullptr;
  unsigned size = 0;
  BOOL ok = FALSE;
};

Loaded Load(const std::string& path, int width, int height, bool enlarge) {
  CPictureSaveParams request;
  request.SetSourcePath(path.c_str());
  request.reencode = 1;
  request.copySideFile = 0;  // the edits are applied, as for a thumbnail
  request.noEnlarging = enlarge ? 0 : 1;
  request.enlarge = enlarge;
  request.targetWidth = width;
  request.targetHeight = height;
  Loaded l;
  l.ok = LoadThumbnailWithRequest(request, &l.block, &l.size);
  return l;
}

void Free(Loaded& l) {
  if (l.block) ThumbnailFree(l.block, l.size);
}

TEST(LoadWithRequestTest, ChoosesTheStrongestReductionThatCoversTheBox) {
  struct Case {
    int w, h, bx, by, caps, scale;
  };
  const Case cases[] = {
      {4000, 3000, 200, 200, 7, 8},   // 500 × 375 covers 200 × 200
      {4000, 3000, 1024, 768, 7, 2},  // a quarter would be 1000 wide
      {4000, 1000, 200, 200, 7, 4},   // both directions must be covered
      {1001, 601, 126, 76, 7, 4},     // an eighth keeps 125 × 75: its partial pixels are dropped
      {1004, 604, 126, 76, 7, 8},     // 125.5 × 75.5 keep 126 × 76
      {4000, 3000, 200, 200, 1, 2},   // only half offered
      {4000, 3000, 200, 200, 0, 1},  {300, 200, 200, 200, 7, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDecodeScale(c.w, c.h, SIZE{c.bx, c.by}, c.caps), c.scale) << c.w << "x" << c.h << " " << c.bx;
}

TEST(LoadWithRequestTest, FitsThePictureAndEnlargesOnlyWhenAsked) {
  TempDir dir;
  ASSERT_TRUE(imaging_test::WriteJpeg(InDir(dir, "big.jpg"), 1200, 900));
  ASSERT_TRUE(imaging_test::WritePng(InDir(dir, "small.png"), 60, 30));
  struct Case {
    const char* name;
    int bx, by;
    bool enlarge;
    int width, height;
  };
  const Case cases[] = {
      {"big.jpg", 200, 200, false, 200, 150},  {"big.jpg", 100, 300, false, 100, 75},
      {"small.png", 200, 200, false, 60, 30},                                         // not enlarged
      {"small.png", 200, 200, true, 200, 100}, {"small.png", 40, 40, false, 40, 20},  // always reduced into the box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.bx << "x" << c.by);
    const LONG before = GetThumbnailMemoryUsed();
    Loaded l = Load(InDir(dir, c.name), c.bx, c.by, c.enlarge);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.block->biWidth, c.width);
    EXPECT_EQ(l.block->biHeight, c.height);
    EXPECT_EQ(l.size, 40u + ((c.width * 3 + 3) & ~3u) * c.height);
    // Only the result is left in thumbnail memory: the reduced decode is gone.
    EXPECT_EQ(GetThumbnailMemoryUsed(), before + static_cast<LONG>(l.size));
    Free(l);
  }
}

// The colour at (x, y) counted from the picture's top left: 'r' red, 'b'
// blue, '?' anything else.
char ColourAt(const BITMAPINFOHEADER* dib, int x, int y) {
  const int stride = (dib->biWidth * 3 + 3) & ~3;
  const BYTE* pixel = reinterpret_cast<const BYTE*>(dib + 1) + (dib->biHeight - 1 - y) * stride + x * 3;
  if (pixel[2] > 180 && pixel[0] < 80) return 'r';
  if (pixel[0] > 180 && pixel[2] < 80) return 'b';
  return '?';
}

// A camera held upright stores a landscape block of pixels and the turn in
// its Exif orientation: the loaded picture is turned, and the box holds the
// turned picture.
TEST(LoadWithRequestTest, PhotosAreTurnedAsTheirExifOrientationSays) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert") && lumira::test::HaveProgram("exiftool"),
                      "ImageMagick and exiftool");
  TempDir dir;
  struct Case {
    int orientation;
    int bx, by;
    int width, height;
    const char* topLeftAndBottomRight;  // colours seen there
  };
  const Case cases[] = {
      {1, 200, 200, 80, 40, "rb"},  {6, 200, 200, 40, 80, "rb"},  // the left edge turned to the top
      {8, 200, 200, 40, 80, "br"},  {3, 200, 200, 80, 40, "br"},
      {6, 100, 50, 25, 50, "rb"},   // fitted as seen, not as stored
      {2, 200, 200, 80, 40, "br"},  // mirrored
      {4, 200, 200, 80, 40, "rb"},  // mirrored and turned half: upside down
      {5, 200, 200, 40, 80, "rb"},  // mirrored and turned: sides exchanged
      {7, 200, 200, 40, 80, "br"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " box " << c.bx << "x" << c.by);
    const std::string name = "o" + std::to_string(c.orientation) + ".jpg";
    int code = -1;
    // Left half red, right half blue.
    lumira::test::RunProgram({"convert", "-size", "40x40", "xc:red", "-size", "40x40", "xc:blue", "+append",
                              dir.file(name)}, &code);
    ASSERT_EQ(code, 0);
    lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-n",
                              "-Orientation=" + std::to_string(c.orientation), dir.file(name)}, &code);
    ASSERT_EQ(code, 0);
    Loaded l = Load(InDir(dir, name), c.bx, c.by, false);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.block->biWidth, c.width);
    EXPECT_EQ(l.block->biHeight, c.height);
    EXPECT_EQ(ColourAt(l.block, 2, 2), c.topLeftAndBottomRight[0]);
    EXPECT_EQ(ColourAt(l.block, l.block->biWidth - 3, l.block->biHeight - 3), c.topLeftAndBottomRight[1]);
    Free(l);
  }
}

// A picture as ImageMagick writes it to a PPM on its standard output, in
// rows from the top, RGB.
struct Reference {
  int width = 0, height = 0;
  std::string rgb;
};

Reference ReadPpm(const std::string& ppm) {
  Reference r;
  int maxValue = 0, used = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &r.width, &r.height, &maxValue, &used) != 3 || maxValue != 255)
    return {};
  const size_t bytes = size_t(r.width) * r.height * 3;
  if (ppm.size() < used + 1 + bytes) return {};
  r.rgb = ppm.substr(used + 1, bytes);
  return r;
}

// Root mean square difference of a 24-bit bottom-up DIB and the reference
// of the same size, 0 to 1 as ImageMagick's normalised RMSE.
double Rmse(const BITMAPINFOHEADER* dib, const Reference& r) {
  const int stride = (dib->biWidth * 3 + 3) & ~3;
  const BYTE* bits = reinterpret_cast<const BYTE*>(dib + 1);
  double sum = 0;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const BYTE* shown = bits + size_t(dib->biHeight - 1 - y) * stride + x * 3;
      const auto* expected = reinterpret_cast<const BYTE*>(r.rgb.data()) + (size_t(y) * r.width + x) * 3;
      for (int c = 0; c < 3; ++c) {
        const double d = (double(shown[2 - c]) - expected[c]) / 255.0;
        sum += d * d;
      }
    }
  return std::sqrt(sum / (3.0 * r.width * r.height));
}

// Every orientation a camera writes, mirrored ones included, in a JPEG or
// a TIFF, shows a real photo as ImageMagick's -auto-orient does, as a
// thumbnail and as a preview (a box larger than the photo, which is then
// not enlarged).
TEST(LoadWithRequestTest, EveryExifOrientationLooksAsImageMagickTurnsIt) {
  const std::string photo = "/usr/lib/python3/dist-packages/skimage/data/chelsea.png";
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert") && lumira::test::HaveProgram("exiftool"),
                      "ImageMagick and exiftool");
  LUMIRA_REQUIRE_TOOL(GetFileAttributesA(platform::ToDrivePath(photo).c_str()) != INVALID_FILE_ATTRIBUTES,
                      "python3-skimage's photos");
  TempDir dir;
  struct Shape {
    const char* size;  // as stored
    int box;
  };
  const Shape shapes[] = {
      {"240x180", 160}, {"150x200", 160}, {"240x180", 1024},
      {"240x160", 160},  // 106.7 rows: 107, as ImageMagick rounds
      {"151x200", 160},  // 120.8 columns: 121
  };
  // A TIFF carries its orientation in its first directory, as a JPEG's
  // Exif block does.
  for (const char* type : {".jpg", ".tif"})
    for (const Shape& shape : shapes)
      for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(testing::Message() << type << " " << shape.size << " orientation " << orientation << " box "
                                        << shape.box);
        const std::string name = std::string("o") + shape.size + "-" + std::to_string(orientation) + type;
        int code = -1;
        lumira::test::RunProgram({"convert", photo, "-resize", std::string(shape.size) + "!", dir.file(name)}, &code);
        ASSERT_EQ(code, 0);
        lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-n",
                                  "-Orientation=" + std::to_string(orientation), dir.file(name)}, &code);
        ASSERT_EQ(code, 0);
        const std::string box = std::to_string(shape.box) + "x" + std::to_string(shape.box);
        const Reference expected = ReadPpm(lumira::test::RunProgram(
            {"convert", dir.file(name), "-auto-orient", "-thumbnail", box + ">", "-depth", "8", "ppm:-"}, &code));
        ASSERT_EQ(code, 0);
        ASSERT_GT(expected.width, 0);
        Loaded l = Load(InDir(dir, name), shape.box, shape.box, false);
        ASSERT_TRUE(l.ok);
        ASSERT_EQ(l.block->biWidth, expected.width);
        ASSERT_EQ(l.block->biHeight, expected.height);
        EXPECT_LE(Rmse(l.block, expected), 0.05);
        Free(l);
      }
}

TEST(LoadWithRequestTest, APictureWithASideFileShowsItsEdits) {
  TempDir dir;
  ASSERT_TRUE(imaging_test::WriteJpeg(InDir(dir, "edited.jpg"), 80, 60));
  dir.write("edited.jpx", "[Detail]\nRotation=90.000000\n");
  Loaded l = Load(InDir(dir, "edited.jpg"), 40, 40, false);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(l.block->biWidth, 30);  // turned: taller than wide
  EXPECT_EQ(l.block->biHeight, 40);
  Free(l);
}

TEST(LoadWithRequestTest, RefusesRequestsWithoutADecodeAndUnreadableFiles) {
  TempDir dir;
  dir.write("broken.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(100, '\0'));
  CPictureSaveParams request;
  request.SetSourcePath(InDir(dir, "broken.jpg").c_str());
  BITMAPINFOHEADER* block = nullptr;
  unsigned size = 0;
  EXPECT_FALSE(LoadThumbnailWithRequest(request, &block, &size));  // no decode asked
  request.reencode = 1;
  const LONG before = GetThumbnailMemoryUsed();
  EXPECT_FALSE(LoadThumbnailWithRequest(request, &block, &size));
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(GetThumbnailMemoryUsed(), before);
}

TEST(LoadWithRequestTest, SidePathAndRequestPathRules) {
  EXPECT_EQ(EditSideFilePath("C:\\Pics.d\\photo.JPG"), "C:\\Pics.d\\photo.jpx");
  EXPECT_EQ(EditSideFilePath("C:\\Pics.d\\noext"), "C:\\Pics.d\\noext.jpx");
  CPictureSaveParams request;
  EXPECT_EQ(request.copySideFile, 1);
  EXPECT_EQ(request.jpegQuality, 90);
  std::string longPath(258, 'a');
  longPath += "\xC3\xA9";  // a two-byte character across the limit
  request.SetSourcePath(longPath.c_str());
  EXPECT_EQ(std::string(request.sourcePath), std::string(258, 'a'));
}

// A thumbnail made through the decoder's reduction looks like one made from
// the whole picture.
// Slow, about 13 s on two processors under the sanitizers: a 12-MP photo is decoded whole as well,
// for the comparison.
TEST(LoadWithRequestTest, ReducedDecodingAgreesWithTheFullDecode) {
  TempDir dir;
  const std::string linuxPath = dir.file("plasma.jpg");
  const std::string path = InDir(dir, "plasma.jpg");
  if (lumira::test::HaveProgram("convert")) {
    lumira::test::RunProgram({"convert", "-seed", "7", "-size", "4000x3000", "plasma:", linuxPath});
  } else {
    ASSERT_TRUE(imaging_test::WriteJpeg(path, 4000, 3000));
  }
  Loaded reduced = Load(path, 160, 160, false);
  ASSERT_TRUE(reduced.ok);
  ASSERT_EQ(reduced.block->biWidth, 160);
  ASSERT_EQ(reduced.block->biHeight, 120);

  CImageImport import;
  ASSERT_EQ(import.Open(path.c_str()), 0);
  BITMAPINFOHEADER* full = nullptr;
  unsigned fullSize = 0;
  ASSERT_EQ(import.ReadNew(&full, &fullSize, nullptr), 0);
  std::vector<BYTE> reference = imaging_test::MakeDib(160, 120);
  CDibStretchParams stretch;
  stretch.target = reinterpret_cast<BITMAPINFOHEADER*>(reference.data());
  stretch.source = full;
  stretch.boxFilterAllowed = 1;
  ASSERT_EQ(HighQualityStretchDib(&stretch), 1);
  import.FreeBuffers();
  EXPECT_GE(imaging_test::Psnr(reduced.block, reinterpret_cast<BITMAPINFOHEADER*>(reference.data())), 35.0);
  Free(reduced);
}

// A picture asked for at its own size comes as the decoder gave it: the
// fit that follows the decode neither resamples nor copies it.
TEST(LoadWithRequestTest, APictureAskedForAtItsOwnSizeKeepsItsDecodedPixels) {
  TempDir dir;
  const std::string path = InDir(dir, "own.jpg");
  ASSERT_TRUE(imaging_test::WriteJpeg(path, 203, 97));
  CImageImport import;
  ASSERT_EQ(import.Open(path.c_str()), 0);
  BITMAPINFOHEADER* decoded = nullptr;
  unsigned decodedSize = 0;
  ASSERT_EQ(import.ReadNew(&decoded, &decodedSize, nullptr), 0);
  Loaded own = Load(path, 203, 97, false);
  ASSERT_TRUE(own.ok);
  ASSERT_EQ(own.block->biWidth, 203);
  ASSERT_EQ(own.block->biHeight, 97);
  ASSERT_EQ(own.block->biBitCount, 24);
  const size_t bytes = static_cast<size_t>((203 * 3 + 3) & ~3) * 97;
  EXPECT_EQ(std::memcmp(PackedDibBits(own.block), PackedDibBits(decoded), bytes), 0);
  import.FreeBuffers();
  Free(own);
}

}  // namespace

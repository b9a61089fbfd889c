/*
 * Reads RAW pictures through CRawImport, directly and through the registered importer list, and
 * checks sizes, pixels, turns, previews and refusals. Most tests write a small DNG with MakeDng,
 * convert its path with Drive and then go through Open, GetImageInfo and ReadPixels in that order,
 * often by way of ReadAll. Development options reach the importer through the picture's side file,
 * which is flushed before the read. For some tests the expected result comes from LibRaw's command
 * line programs run on the same DNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "acquire/raw/CRawImport.h"
#include "acquire/raw/RegisterRawImport.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "imaging/import/CImageImport.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/acquire/raw/DngFixture.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

using lumira::test::DngPicture;
using lumira::test::TempDir;

struct Picture {
  int width = 0, height = 0;
  std::vector<BYTE> rows;  // bottom-up B, G, R, DIB stride
};

// A whole read through the importer, as the working image does it.
int ReadAll(CImageImportBase& import, Picture& out, const IMAGE_READ_OPTIONS* options = nullptr, int kind = 1,
            int rowsShort = 0) {
  IMAGE_IMPORT_INFO info{};
  // A refusal here is handed back as the result of the whole read, and `out` stays as it was.
  const int found = import.GetImageInfo(&info, kind, options);
  if (found != IMPORT_OK) return found;
  out.width = info.width, out.height = info.height;
  // The fill byte marks what the importer did not write; the short buffer test looks for it
  // afterwards.
  out.rows.assign(info.imageSize, 0xAB);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = info.width;
  header.biHeight = info.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  // With rowsShort the importer gets a buffer that begins that many rows later and is smaller by
  // as much, while the header still names the full height. For a 64 × 48 picture with stride 192
  // and one row short, 9024 of the 9216 bytes are offered.
  const unsigned size = static_cast<unsigned>(info.imageSize - rowsShort * ImportStride(info.width));
  return import.ReadPixels(&header, out.rows.data() + rowsShort * ImportStride(info.width), size, options);
}

// P6 rows top-down, R, G, B.
bool ReadPpm(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
  const std::string data = TempDir::read(path);
  std::smatch m;
  // Takes comment lines after the P6 and only the 8-bit form with maximum 255. Exactly one white
  // space character is matched after the 255, since the next byte is already pixel data and may
  // itself look like a space.
  static const std::regex header(R"(^P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+255\s)");
  if (!std::regex_search(data, m, header)) return false;
  width = std::stoi(m[1]), height = std::stoi(m[2]);
  // The match begins at the start of the file, so its length is also the offset of the first
  // pixel.
  const size_t start = m.length(0);
  if (data.size() < start + size_t(width) * height * 3) return false;
  rgb.assign(data.begin() + start, data.begin() + start + size_t(width) * height * 3);
  return true;
}

class RawImportTest : public ::testing::Test {
 protected:
  // A failed write marks the test as failed but does not end it; the path is returned either way.
  // The result is a Linux path, as the command line programs need it, and goes through Drive for
  // the importers.
  std::string MakeDng(const std::string& name, const DngPicture& picture = {}) {
    const std::string linux = dir_.file(name);
    EXPECT_TRUE(lumira::test::WriteDng(linux, picture));
    return linux;
  }
  static std::string Drive(const std::string& linux) { return platform::ToDrivePath(linux); }

  TempDir dir_;
};

TEST_F(RawImportTest, ClaimsTheRawNamesOnly) {
  struct Case {
    std::string name;
    int result;
  } cases[] = {
      {"C:\\photos\\a.dng", IMPORT_OK},  {"C:\\photos\\A.CR2", IMPORT_OK},   {"C:\\photos\\b.Nef", IMPORT_OK},
      {"C:\\photos\\c.srf", IMPORT_OK},  {"C:\\photos\\d.jpg", IMPORT_UNSUPPORTED},
      {"C:\\photos.dng\\e", IMPORT_UNSUPPORTED}, {"C:\\" + std::string(260, 'x') + ".dng", IMPORT_UNSUPPORTED},
  };
  // Open judges the name alone, so none of these files has to exist. Case does not matter, a
  // ".dng" in a folder name does not count, and the last name, 267 characters long, is refused in
  // spite of its extension.
  for (const Case& c : cases) {
    CRawImport import;
    EXPECT_EQ(import.Open(c.name.c_str()), c.result) << c.name;
  }
  // Without an Open before it, GetImageInfo has its own error code and does not report an
  // unsupported picture.
  CRawImport none;
  IMAGE_IMPORT_INFO info{};
  EXPECT_EQ(none.GetImageInfo(&info, 1, nullptr), IMPORT_NO_NAME);
}

TEST_F(RawImportTest, OptionsComeFromTheSideFile) {
  const std::string picture = Drive(MakeDng("options.dng"));
  // No side file exists yet, so these are the values a picture gets that nobody has adjusted.
  RawDevelopOptions defaults = RawDevelopOptions::ReadFor(picture.c_str());
  EXPECT_EQ(defaults.brightness, 10);
  EXPECT_EQ(defaults.blackPoint, -1);
  EXPECT_EQ(defaults.interpolationQuality, -1);
  // Brightness is stored in tenths, so 25 becomes the factor 2.5 and 0 stays 0.0. Only a stored 1
  // means half size; the 2 in the second case does not.
  struct Case {
    int brightness, halfSize;
    double factor;
    bool half;
  } cases[] = {{25, 1, 2.5, true}, {10, 2, 1.0, false}, {0, 0, 0.0, false}};
  for (const Case& c : cases) {
    CJpxFile file(picture.c_str());
    file.SetRawBrightness(c.brightness);
    file.SetRawHalfSizeColorImage(c.halfSize);
    // The side file object is still open when ReadFor looks at the picture, so the values have to
    // be on disk by then.
    ASSERT_TRUE(file.Flush());
    const RawDevelopOptions read = RawDevelopOptions::ReadFor(picture.c_str());
    EXPECT_DOUBLE_EQ(read.BrightnessFactor(), c.factor);
    EXPECT_EQ(read.HalfSize(), c.half);
  }
}

TEST_F(RawImportTest, SizeAndFlipAgreeWithRawIdentify) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("raw-identify"), "raw-identify (libraw-bin)");
  // The four orientations that only turn the picture: upright, a quarter turn clockwise, a half
  // turn and a quarter turn anticlockwise. None of them mirrors it.
  for (int orientation : {1, 6, 3, 8}) {
    DngPicture picture;
    picture.orientation = orientation;
    const std::string linux = MakeDng("flip" + std::to_string(orientation) + ".dng", picture);
    const std::string report = lumira::test::RunProgram({"raw-identify", "-v", linux});
    std::smatch size, flip;
    ASSERT_TRUE(std::regex_search(report, size, std::regex(R"(Image size:\s+(\d+) x (\d+))"))) << report;
    ASSERT_TRUE(std::regex_search(report, flip, std::regex(R"(Image flip:\s+(\d+))"))) << report;
    const int code = std::stoi(flip[1]);
    int width = std::stoi(size[1]), height = std::stoi(size[2]);
    // raw-identify gives the size before turning. Bit 4 is set in the flip codes of the two
    // quarter turns, 5 and 6, so there 64 × 48 has to be compared as 48 × 64.
    if (code & 4) std::swap(width, height);

    CRawImport import;
    ASSERT_EQ(import.Open(Drive(linux).c_str()), IMPORT_OK);
    IMAGE_IMPORT_INFO info{};
    ASSERT_EQ(import.GetImageInfo(&info, 0, nullptr), IMPORT_OK);
    EXPECT_EQ(import.GetFlip(), code) << orientation;
    EXPECT_EQ(info.width, width) << orientation;
    EXPECT_EQ(info.height, height) << orientation;
    EXPECT_EQ(info.reserved, 0);
    EXPECT_EQ(info.imageSize, ImportStride(width) * height);
  }
}

TEST_F(RawImportTest, HalfSizePictureEqualsDcrawEmu) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("dcraw_emu"), "dcraw_emu (libraw-bin)");
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert (imagemagick)");
  for (int orientation : {1, 6}) {
    DngPicture dng;
    dng.orientation = orientation;
    const std::string linux = MakeDng("half" + std::to_string(orientation) + ".dng", dng);
    {
      // In a scope of its own, so the side file object is gone before any program or importer
      // reads the picture.
      CJpxFile file(Drive(linux).c_str());
      file.SetRawHalfSizeColorImage(1);
      ASSERT_TRUE(file.Flush());
    }
    // -h develops at half size and -T writes a TIFF, named after the input with ".tiff" added.
    // convert then turns that into the plain rows ReadPpm understands.
    lumira::test::RunProgram({"dcraw_emu", "-h", "-T", linux});
    lumira::test::RunProgram({"convert", linux + ".tiff", linux + ".ppm"});
    int width = 0, height = 0;
    std::vector<uint8_t> theirs;
    ASSERT_TRUE(ReadPpm(linux + ".ppm", width, height, theirs));

    RegisterRawImport();
    CImageImport import;  // through the importer list, as the program reads
    ASSERT_EQ(import.Open(Drive(linux).c_str()), IMPORT_OK);
    Picture ours;
    ASSERT_EQ(ReadAll(import, ours), IMPORT_OK);
    ASSERT_EQ(ours.width, width);
    ASSERT_EQ(ours.height, height);
    // Half of 64 × 48 is 32 × 24, and the quarter turn makes the 24 the width. This also catches
    // both sides agreeing on a size that is not halved.
    EXPECT_EQ(width, orientation == 6 ? 24 : 32);
    int worst = 0;
    const int stride = ImportStride(width);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) {
          // Our rows run bottom-up as B, G, R with padding, theirs top-down as R, G, B without.
          // For the 32 × 24 picture, red of the top left pixel is byte 23 * 96 + 2 here and byte 0
          // there.
          const int mine = ours.rows[size_t(height - 1 - y) * stride + 3 * x + (2 - c)];
          const int other = theirs[(size_t(y) * width + x) * 3 + c];
          worst = std::max(worst, std::abs(mine - other));
        }
    // A difference of 2 in 255 leaves room for rounding; a wrong turn, channel order or row order
    // would go far beyond it on this colour pattern.
    EXPECT_LE(worst, 2) << orientation;
  }
}

TEST_F(RawImportTest, ShortBufferGetsTheOtherRowsAndReportsIncomplete) {
  const std::string picture = Drive(MakeDng("short.dng"));
  CRawImport import;
  ASSERT_EQ(import.Open(picture.c_str()), IMPORT_OK);
  Picture whole;
  ASSERT_EQ(ReadAll(import, whole), IMPORT_OK);

  // A new importer, so the short read does not lean on anything the first one may keep from its
  // full read.
  CRawImport again;
  ASSERT_EQ(again.Open(picture.c_str()), IMPORT_OK);
  Picture cut;
  EXPECT_EQ(ReadAll(again, cut, nullptr, 1, 1), IMPORT_FAILED);
  const size_t stride = ImportStride(whole.width);
  // The buffer fills from its end: the picture's bottom row is the one that
  // did not fit.
  EXPECT_TRUE(std::equal(whole.rows.begin() + stride, whole.rows.end(), cut.rows.begin() + stride));
  // This row lies in front of the buffer the importer was given, so the fill byte must still be
  // there.
  EXPECT_EQ(cut.rows[0], 0xAB);
}

TEST_F(RawImportTest, FileTheDecoderRefusesIsAnErrorNotABlackPicture) {
  const std::string linux = dir_.write("broken.nef", std::string(4096, '\x5a'));
  CRawImport import;
  // The extension is enough for Open; the content is first refused when the size is asked for.
  ASSERT_EQ(import.Open(Drive(linux).c_str()), IMPORT_OK);
  IMAGE_IMPORT_INFO info{};
  EXPECT_EQ(import.GetImageInfo(&info, 1, nullptr), IMPORT_UNSUPPORTED);
  std::vector<BYTE> rows(64, 0xAB);
  BITMAPINFOHEADER header{};
  // A caller that goes on after the refusal must get an error as well, and its buffer must stay
  // untouched, as the next check shows.
  EXPECT_EQ(import.ReadPixels(&header, rows.data(), static_cast<unsigned>(rows.size()), nullptr), IMPORT_FAILED);
  EXPECT_EQ(rows[0], 0xAB);

  RegisterRawImport();
  CImageImport list;
  ASSERT_EQ(list.Open(Drive(linux).c_str()), IMPORT_OK);
  // Through the list only failure is required; which error code comes back is left open.
  EXPECT_NE(list.GetImageInfo(&info, 1, nullptr), IMPORT_OK);
}

TEST_F(RawImportTest, PlainTiffStillReachesTheGeneralImporter) {
  // ".tif" is a RAW name too; a TIFF the decoder refuses goes on down the list.
  RegisterRawImport();
  const std::string png = dir_.file("plain.tif");
  // convert picks the format from the ".tif" ending, so this is an ordinary TIFF in spite of the
  // variable's name.
  lumira::test::RunProgram({"convert", "-size", "8x6", "xc:#ff0000", png});
  CImageImport import;
  ASSERT_EQ(import.Open(Drive(png).c_str()), IMPORT_OK);
  Picture out;
  ASSERT_EQ(ReadAll(import, out), IMPORT_OK);
  EXPECT_EQ(out.width, 8);
  // The rows are B, G, R, so the third byte is red. The picture has a single colour, so the first
  // stored pixel speaks for all.
  EXPECT_EQ(out.rows[2], 255);  // red
  EXPECT_EQ(out.rows[0], 0);
}

TEST_F(RawImportTest, EmbeddedThumbnailIsReadAndTurned) {
  // A 32 × 24 preview, green on the left half, blue on the right.
  std::vector<uint8_t> bgr(size_t(ImportStride(32)) * 24, 0);
  // Byte 1 of a pixel is green and byte 0 blue. All rows are alike, so the pattern is the same
  // whether the buffer is taken as top-down or bottom-up.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) bgr[size_t(y) * ImportStride(32) + 3 * x + (x < 16 ? 1 : 0)] = 255;
  DngPicture picture;
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(bgr.data(), 32, 24, true, 95, picture.previewJpeg));
  for (int orientation : {1, 6}) {
    picture.orientation = orientation;
    const std::string path = Drive(MakeDng("thumb" + std::to_string(orientation) + ".dng", picture));
    CRawImport import;
    ASSERT_EQ(import.Open(path.c_str()), IMPORT_OK);
    IMAGE_READ_OPTIONS options;
    options.flags = IMPORT_THUMBNAIL;
    IMAGE_IMPORT_INFO info{};
    ASSERT_EQ(import.GetImageInfo(&info, 0, &options), IMPORT_OK);
    // 1 says that the sizes are those of the embedded preview; the reads of the picture itself
    // give 0.
    EXPECT_EQ(info.reserved, 1);
    const bool turned = orientation == 6;
    EXPECT_EQ(info.width, turned ? 24 : 32);
    EXPECT_EQ(info.height, turned ? 32 : 24);
    Picture out;
    ASSERT_EQ(ReadAll(import, out, &options, 0), IMPORT_OK) << orientation;
    // Top-left pixel of the picture as seen: green unturned; a quarter turn
    // clockwise brings the left half's green to the top.
    const size_t topLeft = size_t(out.height - 1) * ImportStride(out.width);
    // The limits 200 and 60 instead of 255 and 0 allow for what JPEG compression does to the
    // colours.
    EXPECT_GT(out.rows[topLeft + 1], 200) << orientation;
    EXPECT_LT(out.rows[topLeft + 0], 60) << orientation;
    const size_t bottomLeft = 0;
    if (turned) EXPECT_GT(out.rows[bottomLeft + 0], 200);  // blue at the bottom after the turn
  }
}

// A read that asks for half size with a buffer for no more develops the
// picture at half size: the same rows as a picture whose side file asks
// for half size, turned the same way.
TEST_F(RawImportTest, HalfSizeReadsDevelopHalfThePicture) {
  for (int orientation : {1, 6}) {
    SCOPED_TRACE(orientation);
    DngPicture dng;
    dng.orientation = orientation;
    const std::string plain = Drive(MakeDng("plain" + std::to_string(orientation) + ".dng", dng));
    const std::string halved = Drive(MakeDng("halved" + std::to_string(orientation) + ".dng", dng));
    {
      CJpxFile file(halved.c_str());
      file.SetRawHalfSizeColorImage(1);
      ASSERT_TRUE(file.Flush());
    }
    CRawImport reference;
    ASSERT_EQ(reference.Open(halved.c_str()), IMPORT_OK);
    IMAGE_IMPORT_INFO info{};
    ASSERT_EQ(reference.GetImageInfo(&info, 1, nullptr), IMPORT_OK);
    // The side file has already halved this picture, so a further halving must not be offered.
    EXPECT_EQ(info.capabilities & IMPORT_HALF_SIZE, 0);  // half already
    Picture expected;
    ASSERT_EQ(ReadAll(reference, expected), IMPORT_OK);

    CRawImport import;
    ASSERT_EQ(import.Open(plain.c_str()), IMPORT_OK);
    ASSERT_EQ(import.GetImageInfo(&info, 1, nullptr), IMPORT_OK);
    EXPECT_EQ(info.width, orientation == 6 ? 48 : 64);
    EXPECT_NE(info.capabilities & IMPORT_HALF_SIZE, 0);
    // Rounded up, so an odd side would keep its last column or row: 65 would give 33. Here 64 × 48
    // gives 32 × 24.
    const int width = (info.width + 1) / 2, height = (info.height + 1) / 2;
    ASSERT_EQ(width, expected.width);
    ASSERT_EQ(height, expected.height);
    std::vector<BYTE> rows(size_t(ImportStride(width)) * height, 0xAB);
    // Left empty on purpose of the check below: ReadPixels has to enter the size it really
    // developed.
    BITMAPINFOHEADER header{};
    IMAGE_READ_OPTIONS half;
    half.flags = IMPORT_HALF_SIZE;
    ASSERT_EQ(import.ReadPixels(&header, rows.data(), static_cast<unsigned>(rows.size()), &half), IMPORT_OK);
    EXPECT_EQ(header.biWidth, width);
    EXPECT_EQ(header.biHeight, height);
    EXPECT_EQ(rows, expected.rows);

    // A buffer for the whole picture gets the whole picture.
    CRawImport whole;
    ASSERT_EQ(whole.Open(plain.c_str()), IMPORT_OK);
    Picture full;
    // The same half size flag, but ReadAll offers room for the full size, so the flag alone must
    // not shrink the picture.
    ASSERT_EQ(ReadAll(whole, full, &half), IMPORT_OK);
    EXPECT_EQ(full.width, info.width);
  }
}

// The explorer's thumbnails take a RAW file's own preview where it has
// one, turned as the picture, with the picture's sides beside it.
TEST_F(RawImportTest, ThumbnailsTakeTheEmbeddedPreview) {
  RegisterRawImport();
  // A plain grey is enough, since this test looks at sizes and not at colours.
  std::vector<uint8_t> bgr(size_t(ImportStride(32)) * 24, 0x80);
  DngPicture withPreview;
  withPreview.orientation = 6;
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(bgr.data(), 32, 24, true, 95, withPreview.previewJpeg));
  const std::string jpeg = dir_.file("photo.jpg");
  lumira::test::RunProgram({"convert", "-size", "40x30", "xc:#336699", jpeg});
  const struct {
    const char* what;
    std::string path;
    bool found;
    int width, height, pictureWidth, pictureHeight;
  } cases[] = {
      {"a preview, turned", Drive(MakeDng("preview.dng", withPreview)), true, 24, 32, 48, 64},
      {"no preview", Drive(MakeDng("bare.dng")), false, 0, 0, 0, 0},
      {"no RAW file", Drive(jpeg), false, 0, 0, 0, 0},
  };
  CThumbnailImaging imaging;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BITMAPINFOHEADER* block = nullptr;
    unsigned size = 0;
    SIZE picture{};
    ASSERT_EQ(imaging.LoadEmbeddedPreview(c.path.c_str(), &block, &size, &picture) != FALSE, c.found);
    if (!c.found) {
      // Without a preview the pointer stays null and there is nothing to free.
      EXPECT_EQ(block, nullptr);
      continue;
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->biWidth, c.width);
    EXPECT_EQ(block->biHeight, c.height);
    // One block holds the header and the rows behind it. For the turned preview that is 40 + 72 *
    // 32 = 2344 bytes.
    EXPECT_EQ(size, sizeof(BITMAPINFOHEADER) + unsigned(ImportStride(c.width)) * c.height);
    EXPECT_EQ(picture.cx, c.pictureWidth);
    EXPECT_EQ(picture.cy, c.pictureHeight);
    // The block belongs to the caller, who gives it back together with the size it was reported
    // with.
    ThumbnailFree(block, size);
  }
}

}  // namespace

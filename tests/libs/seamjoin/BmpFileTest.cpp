/*
 * Bitmaps are written and read back through temporary folders, and hand-made files with one
 * property altered are offered to the readers. SaveBmp, SaveBmpRect and BmpRowWriter produce
 * files; ReadBmpSize, LoadBmp, LoadBmpIntoRect and LoadBmpToRows take them in, and report a
 * refusal by returning false. The later tests look at the folder as well as the pixels: an
 * unfinished save must leave the earlier picture untouched and no temporary file beside it. The
 * last test hands the files to outside programs, so that an error shared by the writer and the
 * reader here would still show.
 */
#include "libs/seamjoin/BmpFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "libs/seamjoin/BaseImage.h"
#include "libs/seamjoin/BmpRowWriter.h"
#include "tests/libs/seamjoin/SeamjoinTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace seamjoin {
namespace {

using test::AsString;
using test::BmpBytes;
using test::DrivePath;

// Each image is stepped by its own pixel size, while only the first bytesPerPixel bytes of a pixel
// are compared; passing 3 or 6 leaves the marker out. The size comes from a, so b must be at least
// as large.
bool SamePixels(const BaseImage& a, const BaseImage& b, int bytesPerPixel) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (std::memcmp(a.GetRow(y) + x * a.bytesPerPixel(), b.GetRow(y) + x * b.bytesPerPixel(), bytesPerPixel) != 0)
        return false;
  return true;
}

TEST(BmpFile, RowsArePaddedToFourBytesAndWidePixelsToEight) {
  // 24 bits by 10 pixels is 30 bytes, padded to 32. 48 bits by 2 pixels is 12 bytes, already a
  // multiple of four, yet it becomes 16.
  struct Case {
    int bits, width;
    uint64_t rowSize;
  } cases[] = {
      {24, 3, 12}, {24, 10, 32}, {32, 1, 4}, {16, 3, 8},  // four-byte padding
      {48, 2, 16}, {48, 1, 8},   {64, 1, 8},              // eight-byte padding, not four
  };
  for (const Case& c : cases) EXPECT_EQ(BmpRowSize(c.bits, c.width), c.rowSize) << c.bits << " bits, " << c.width;
}

TEST(BmpFile, TenByFiveTwentyFourBitFileHasTheWrittenHeader) {
  lumira::test::TempDir dir;
  BaseImage image(10, 5, 4);
  ASSERT_TRUE(SaveBmp(image, DrivePath(dir.file("a.bmp")), false));
  const std::string bytes = lumira::test::TempDir::read(dir.file("a.bmp"));
  // Ten 3-byte pixels fill 30 bytes, padded to 32; five such rows make 160, and the 54 header
  // bytes bring the file to 214.
  ASSERT_EQ(bytes.size(), 214u);
  // The fields are little-endian and some start at offsets that are not multiples of four, so they
  // are copied out instead of being read through a pointer. The comparison assumes a little-endian
  // host.
  const auto field = [&](size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(field(2), 214u);
  EXPECT_EQ(field(10), 54u);
  EXPECT_EQ(field(14), 40u);
  EXPECT_EQ(field(34), 160u);
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.bmp.part")));
}

TEST(BmpFile, WrittenFilesReadBack) {
  struct Case {
    const char* what;
    int bytesPerPixel;
    bool withAlpha;
    int comparedBytes;  // the marker is not stored without alpha
  } cases[] = {
      {"24 bits", 4, false, 3},
      {"32 bits keep the marker", 4, true, 4},
      {"48 bits", 8, false, 6},
      {"64 bits keep the marker", 8, true, 8},
  };
  lumira::test::TempDir dir;
  for (const Case& c : cases) {
    // These widths give 24-bit rows of 3, 9 and 15 bytes and 48-bit rows of 6, 18 and 30, so each
    // of those rows needs padding.
    for (int width : {1, 3, 5}) {
      BaseImage image(width, 3, c.bytesPerPixel);
      test::FillPattern(image);
      const std::string path = DrivePath(dir.file("r.bmp"));
      ASSERT_TRUE(SaveBmp(image, path, c.withAlpha)) << c.what;
      int w = 0, h = 0;
      ASSERT_TRUE(ReadBmpSize(path, w, h)) << c.what;
      EXPECT_EQ(w, width);
      EXPECT_EQ(h, 3);
      BaseImage back(w, h, c.bytesPerPixel);
      ASSERT_TRUE(LoadBmp(back, path)) << c.what << ", width " << width;
      EXPECT_TRUE(SamePixels(image, back, c.comparedBytes)) << c.what << ", width " << width;
    }
  }
}

TEST(BmpFile, SixteenBitPixelsSpreadFiveBitChannels) {
  lumira::test::TempDir dir;
  // 0x7C00 red, 0x03E0 green, 0x001F blue; rows of 8 bytes (6 + padding).
  const std::vector<uint8_t> pixels{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0};
  const std::string path = dir.write("s.bmp", AsString(BmpBytes(3, 1, 16, pixels)));
  BaseImage image(3, 1, 4);
  ASSERT_TRUE(LoadBmp(image, DrivePath(path)));
  // Pixels in memory run blue, green, red, marker. A full five-bit channel is 31, and 31 * 8 =
  // 248: the value is shifted up without filling the low three bits. The marker stays 0.
  const uint8_t expected[12] = {0, 0, 248, 0, 0, 248, 0, 0, 248, 0, 0, 0};
  EXPECT_EQ(std::memcmp(image.GetRow(0), expected, 12), 0);
}

TEST(BmpFile, DamagedAndUnsupportedFilesAreRefused) {
  const std::vector<uint8_t> row(8, 0x40);  // two 24-bit pixels and padding
  std::vector<uint8_t> twoRows = row;
  twoRows.insert(twoRows.end(), row.begin(), row.end());
  // The bytes are taken by value, so each damaged file is a patched copy and the good one stays
  // intact for the next case.
  auto withField = [](std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> value) {
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<long>(at));
    return bytes;
  };
  const std::vector<uint8_t> good = BmpBytes(2, 2, 24, twoRows);
  // Offsets patched here are 0 for the signature, 10 for the start of the pixels, 14 for the
  // header size, 26 for the planes and 46 for the colours used, where {1, 1, 0, 0} is 257. A full
  // palette is 256 entries of 4 bytes, hence 1024; a gap of 1028 is one entry too many.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"pixel data cut short", BmpBytes(2, 2, 24, row)},
      {"top-down rows", BmpBytes(2, -2, 24, twoRows)},
      {"paletted 8 bits", BmpBytes(2, 2, 8, twoRows, 54 + 1024)},
      {"4 bits", BmpBytes(2, 2, 4, twoRows, 54 + 64)},
      {"gap beyond a full palette", BmpBytes(2, 2, 24, twoRows, 54 + 1028)},
      {"pixel offset beyond the file", withField(good, 10, {0xFF, 0xFF, 0, 0})},
      {"pixel offset inside the header", withField(good, 10, {20, 0, 0, 0})},
      {"wrong signature", withField(good, 0, {'B', 'A'})},
      {"core header of 12 bytes", withField(good, 14, {12, 0, 0, 0})},
      {"zero width", BmpBytes(0, 2, 24, twoRows)},
      {"negative width", BmpBytes(-2, 2, 24, twoRows)},
      {"two planes", withField(good, 26, {2, 0})},
      {"more than 256 colours used", withField(good, 46, {1, 1, 0, 0})},
      {"huge size in a small file", BmpBytes(0x7FFFFFFF, 0x7FFFFFFF, 64, twoRows)},
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"empty file", {}},
  };
  lumira::test::TempDir dir;
  const std::string goodPath = DrivePath(dir.write("good.bmp", AsString(good)));
  int w = 0, h = 0;
  // The unpatched file has to be accepted first; otherwise the refusals below would prove nothing
  // about the patched fields.
  ASSERT_TRUE(ReadBmpSize(goodPath, w, h));
  for (const Case& c : cases) {
    const std::string path = DrivePath(dir.write("bad.bmp", AsString(c.bytes)));
    EXPECT_FALSE(ReadBmpSize(path, w, h)) << c.what;
    // The image has the 2 x 2 size of the good file, so most refusals cannot be put down to a
    // target of the wrong size.
    BaseImage image(2, 2, 4);
    EXPECT_FALSE(LoadBmp(image, path)) << c.what;
    EXPECT_FALSE(LoadBmpToRows(
        &image, [](void* context, int y) -> void* { return static_cast<BaseImage*>(context)->GetRow(y); }, path, 2,
        2))
        << c.what;
  }
  EXPECT_FALSE(ReadBmpSize(DrivePath(dir.file("missing.bmp")), w, h));
}

TEST(BmpFile, FullPaletteGapIsSkipped) {
  lumira::test::TempDir dir;
  const std::vector<uint8_t> pixels{1, 2, 3, 0};
  const std::string path = DrivePath(dir.write("p.bmp", AsString(BmpBytes(1, 1, 24, pixels, 54 + 1024))));
  BaseImage image(1, 1, 4);
  // The pixels start at 54 + 1024 = 1078. A loader that ignored the stored offset would take
  // palette bytes for pixels.
  ASSERT_TRUE(LoadBmp(image, path));
  EXPECT_EQ(image.GetRow(0)[0], 1);
  EXPECT_EQ(image.GetRow(0)[2], 3);
}

TEST(BmpFile, ImagesOfAnotherSizeOrPixelWidthAreNotOverrun) {
  lumira::test::TempDir dir;
  BaseImage wide(4, 2, 8);
  const std::string path = DrivePath(dir.file("w.bmp"));
  ASSERT_TRUE(SaveBmp(wide, path, true));
  BaseImage narrow(4, 2, 4);
  // A 64-bit file holds 8 bytes per pixel and would write twice the row length of this 4-byte
  // image, so it is refused, not narrowed.
  EXPECT_FALSE(LoadBmp(narrow, path));
  BaseImage smaller(3, 2, 8);
  EXPECT_FALSE(LoadBmp(smaller, path));
}

TEST(BmpFile, RectangleLoadPlacesTheFileAndRectangleSaveCutsIt) {
  lumira::test::TempDir dir;
  BaseImage source(5, 4, 4);
  test::FillPattern(source);
  const std::string cut = DrivePath(dir.file("cut.bmp"));
  // The rectangle is left, top, right, bottom with the right and bottom edges excluded: 4 - 1 = 3
  // columns and 3 - 1 = 2 rows. The two calls after it reach outside the 5 x 4 source, one with a
  // negative left edge and one with a right edge of 6.
  ASSERT_TRUE(SaveBmpRect(source, cut, true, 1, 1, 4, 3));
  EXPECT_FALSE(SaveBmpRect(source, cut, true, -1, 0, 2, 2));
  EXPECT_FALSE(SaveBmpRect(source, cut, true, 0, 0, 6, 2));

  BaseImage target(6, 5, 4);
  // The file is 3 x 2, so a 2 x 2 rectangle is refused; the loader neither scales nor crops. The
  // rectangle from (2, 2) to (5, 4) has exactly its size.
  EXPECT_FALSE(LoadBmpIntoRect(target, cut, 0, 0, 2, 2));
  ASSERT_TRUE(LoadBmpIntoRect(target, cut, 2, 2, 5, 4));
  for (int r = 0; r < 2; ++r)
    EXPECT_EQ(std::memcmp(target.GetRow(2 + r) + 8, source.GetRow(1 + r) + 4, 12), 0) << "row " << r;
  // Row 1 lies just above the rectangle and must still hold the zeros of a new image.
  EXPECT_EQ(target.GetRow(1)[8], 0);
}

TEST(BmpFile, RowsAreDeliveredBottomRowFirst) {
  lumira::test::TempDir dir;
  BaseImage image(2, 3, 4);
  test::FillPattern(image);
  const std::string path = DrivePath(dir.file("rows.bmp"));
  ASSERT_TRUE(SaveBmp(image, path, true));
  struct Sink {
    std::vector<int> order;
    std::vector<uint8_t> rows = std::vector<uint8_t>(3 * 8);
  } sink;
  // The callback is asked once for each row and returns where that row is to be written. Bitmaps
  // store the bottom row first, so y runs 2, 1, 0 while the picture still ends up the right way
  // round.
  ASSERT_TRUE(LoadBmpToRows(
      &sink,
      [](void* context, int y) -> void* {
        auto* s = static_cast<Sink*>(context);
        s->order.push_back(y);
        return s->rows.data() + y * 8;
      },
      path, 2, 3));
  EXPECT_EQ(sink.order, (std::vector<int>{2, 1, 0}));
  for (int y = 0; y < 3; ++y) EXPECT_EQ(std::memcmp(sink.rows.data() + y * 8, image.GetRow(y), 8), 0);
}

// The host sizes its rows by the size it was told; a work file replaced
// since then must not be poured into them.
TEST(BmpFile, RowsRefuseAFileOfAnotherSizeThanTheCallersRows) {
  // The rows hold 8 bytes each. Five 16-bit pixels need 10 and three 64-bit pixels need 24, so
  // both would run past the end, while one 24-bit pixel fits. A shorter file is refused too, since
  // it would leave a row unfilled.
  struct Case {
    const char* what;
    int width, height, bits;
    bool loads;
  } cases[] = {
      {"the size the rows hold", 1, 2, 64, true},
      {"wider 16-bit pixels", 5, 2, 16, false},
      {"wider 64-bit pixels", 3, 2, 64, false},
      {"taller", 1, 3, 64, false},
      {"the same size in 24 bits", 1, 2, 24, true},
      {"shorter", 1, 1, 64, false},
  };
  lumira::test::TempDir dir;
  for (const Case& c : cases) {
    const std::vector<uint8_t> pixels(BmpRowSize(c.bits, c.width) * static_cast<size_t>(c.height), 0x5A);
    const std::string path = DrivePath(dir.write("work.bmp", AsString(BmpBytes(c.width, c.height, c.bits, pixels))));
    std::vector<uint8_t> rows(2 * 8);  // two rows of one 8-byte pixel
    const bool loaded = LoadBmpToRows(
        &rows, [](void* context, int y) -> void* { return static_cast<std::vector<uint8_t>*>(context)->data() + y * 8; },
        path, 1, 2);
    EXPECT_EQ(loaded, c.loads) << c.what;
  }
}

TEST(BmpFile, AFailedSaveLeavesNoFile) {
  lumira::test::TempDir dir;
  BaseImage image(2, 2, 4);
  // The folder "missing" is never created, so the target cannot be opened; the save must report
  // that and must not create anything itself.
  EXPECT_FALSE(SaveBmp(image, DrivePath(dir.file("missing/folder.bmp")), false));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The files of `folder` other than `keep`.
int OthersIn(const std::string& folder, const std::string& keep) {
  int others = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != keep) ++others;
  return others;
}

// A save that cannot finish (a full disk, rows left unwritten) keeps the
// picture saved before and leaves nothing of its own beside it.
TEST(BmpFile, AnUnfinishedSaveKeepsTheOldFileAndLeavesNoTemporary) {
  lumira::test::TempDir dir;
  const std::string folder = dir.file("small");
  std::filesystem::create_directory(folder);
  // The steps run inside a helper that hands back only an exit code, so each check returns a
  // number of its own instead of using an assertion; the message at the end tells which stage a
  // number belongs to.
  const int code = lumira::test::ExitCodeOnSmallDisk(folder, 256 << 10, [&] {
    BaseImage old(8, 8, 4);
    test::FillPattern(old);
    const std::string target = DrivePath(folder + "/pano.bmp");
    if (!SaveBmp(old, target, false)) return 1;
    const std::string before = lumira::test::TempDir::read(folder + "/pano.bmp");
    {
      // Left with rows to go, as a stitch that is cancelled or fails.
      BmpRowWriter writer;
      // One of eight rows is written and the scope ends without Close, so the writer's destructor
      // has to discard what it wrote; the two checks after the scope look at the old picture and
      // at the folder.
      if (!writer.Open(8, 8, target, false, 4)) return 2;
      std::vector<uint8_t> row(8 * 4, 0x55);
      if (!writer.WriteRow(row.data(), 8)) return 3;
    }
    if (lumira::test::TempDir::read(folder + "/pano.bmp") != before) return 4;
    if (OthersIn(folder, "pano.bmp") != 0) return 5;
    // Twice the size of the free space: the rows stop with the disk full.
    if (!lumira::test::FillDiskLeaving(folder, 64 << 10)) return lumira::test::kCannotArrange;
    // At 24 bits this takes 54 + 128 * 768 = 98358 bytes, more than the 65536 left free, so the
    // save must run out of space partway.
    BaseImage large(256, 128, 4);
    test::FillPattern(large);
    if (SaveBmp(large, target, false)) return 6;
    if (lumira::test::TempDir::read(folder + "/pano.bmp") != before) return 7;
    // The filler has to go before the folder is counted, or OthersIn would report it as a
    // leftover.
    std::filesystem::remove(folder + "/filler");
    if (OthersIn(folder, "pano.bmp") != 0) return 8;
    return 0;
  });
  if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(code, 0) << "1-3: no save at all, 4-5: the unfinished save, 6-8: the save on the full disk";
}

// Two saves to one target at once each write a file of their own: both
// succeed, and the target holds one of them whole.
TEST(BmpFile, TwoSavesToOneTargetAtOnceLeaveOneWholeFile) {
  lumira::test::TempDir dir;
  const std::string target = DrivePath(dir.file("pano.bmp"));
  BmpRowWriter first, second;
  std::vector<uint8_t> dark(4 * 4, 0x10), light(4 * 4, 0xE0);
  ASSERT_TRUE(first.Open(4, 4, target, false, 4));
  ASSERT_TRUE(first.WriteRow(dark.data(), 4));
  // The first writer still has three rows to go here, so both are open at once on the same target.
  ASSERT_TRUE(second.Open(4, 4, target, false, 4)) << "the second save was refused while the first ran";
  for (int y = 0; y < 4; ++y) ASSERT_TRUE(second.WriteRow(light.data(), 4));
  ASSERT_TRUE(second.Close());
  // Row 0 was written before the second save began, so three rows complete the picture. This
  // writer closes last, and its dark rows must replace the light picture already in place.
  for (int y = 1; y < 4; ++y) ASSERT_TRUE(first.WriteRow(dark.data(), 4));
  ASSERT_TRUE(first.Close());
  BaseImage read(4, 4, 4);
  ASSERT_TRUE(LoadBmp(read, target));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(read.GetRow(y)[x * 4], 0x10) << "not the last save whole at " << x << "," << y;
  EXPECT_EQ(OthersIn(dir.path().string(), "pano.bmp"), 0);
}

// Other readers must see the pixels we meant: ImageMagick and Python's
// imaging library, each turning the file into plain RGB bytes.
TEST(BmpFile, OtherReadersSeeTheSamePixels) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert") && lumira::test::HaveProgram("identify"), "imagemagick");
  const std::string python = test::SystemPython();
  int exitCode = -1;
  // Only the exit code matters: importing the module fails when it is not installed, and the
  // requirement below is then not met.
  lumira::test::RunProgram({python, "-c", "import PIL"}, &exitCode);
  LUMIRA_REQUIRE_TOOL(exitCode == 0, "python3-pil");

  lumira::test::TempDir dir;
  BaseImage image(7, 3, 4);
  test::FillPattern(image);
  std::string rgb;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      for (int c : {2, 1, 0}) rgb += static_cast<char>(image.GetRow(y)[x * 4 + c]);

  for (bool withAlpha : {false, true}) {
    const std::string file = dir.file(withAlpha ? "a32.bmp" : "a24.bmp");
    ASSERT_TRUE(SaveBmp(image, DrivePath(file), withAlpha));
    // BMP3: a bitmap with the 40-byte information header.
    EXPECT_EQ(lumira::test::RunProgram({"identify", "-format", "%m %wx%h", file}), "BMP3 7x3")
        << (withAlpha ? "32" : "24") << " bits, identify";
    // Turning alpha off drops the fourth byte of the 32-bit file, as converting to RGB does in the
    // Python run; one expected string therefore serves both depths.
    const std::string magick = lumira::test::RunProgram({"convert", file, "-alpha", "off", "-depth", "8", "rgb:-"});
    EXPECT_EQ(magick, rgb) << (withAlpha ? "32" : "24") << " bits, ImageMagick";
    const std::string pil = lumira::test::RunProgram(
        {python, "-c",
         "import sys; from PIL import Image; "
         "sys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGB').tobytes())",
         file});
    EXPECT_EQ(pil, rgb) << (withAlpha ? "32" : "24") << " bits, PIL";
  }
}

}  // namespace
}  // namespace seamjoin

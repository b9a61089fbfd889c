/*
 * Checks the PNG codec by writing small pictures, reading them back and comparing pixels, in
 * straight and in premultiplied alpha. Decoding goes through a helper whose callback provides the
 * pixel buffer once the size is known, and pixels are then looked up from the top although the
 * buffer is bottom-up. Further tests read files made by ImageMagick, check that a failed write
 * leaves an existing file as it was, and feed in damaged files. Each test works in its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/imaging/ImageCodecs.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

using lumira::imaging::DecodePngFile;
using lumira::imaging::EncodePngFile;
using lumira::imaging::PngAlpha;

namespace {

// Filled by Decode. At() relies on rows of exactly width x 4 bytes, without padding.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bits;  // bottom-up B, G, R, A rows
  // B, G, R, A of (x, y), y counted from the top.
  std::array<int, 4> At(int x, int y) const {
    // Turns the row around: in a 3 x 2 picture, (0, 0) is in the second stored row, at byte (1 x 3
    // + 0) x 4 = 12.
    const uint8_t* p = bits.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

bool Decode(const std::string& path, Picture& picture, PngAlpha alpha) {
  return DecodePngFile(
      path.c_str(),
      [&](int width, int height, int stride) -> uint8_t* {
        picture.width = width;
        picture.height = height;
        // The codec writes through the returned pointer, so the memory belongs to the picture,
        // which outlives the call. Assigning also clears what an earlier decode left there.
        picture.bits.assign(static_cast<size_t>(stride) * height, 0);
        return picture.bits.data();
      },
      alpha);
}

// A 3×2 picture, top-down B, G, R, A: opaque, half-transparent, clear and
// grey pixels, so that each channel and the row order show.
const uint8_t kTopDown[] = {
    10, 20, 30, 255, 200, 100, 50, 128, 1, 2, 3, 0,  //
    40, 50, 60, 255, 128, 128, 128, 64, 255, 255, 255, 255,
};

std::vector<uint8_t> BottomUp() {
  // A row is 3 pixels of 4 bytes, so byte 12 starts the second row, which goes first here.
  std::vector<uint8_t> rows(kTopDown + 12, kTopDown + 24);
  rows.insert(rows.end(), kTopDown, kTopDown + 12);
  return rows;
}

TEST(PngCodecTest, WrittenPicturesReadBackAsWritten) {
  lumira::test::TempDir dir;
  const std::vector<uint8_t> bottomUp = BottomUp();
  // All cases are compared with kTopDown: the flag must describe the order of the rows given, and
  // the picture read back must come out the same for both orders.
  struct Case {
    const char* what;
    const uint8_t* bits;
    bool bottomUp;
    bool withAlpha;
  } cases[] = {
      {"top-down rows with alpha", kTopDown, false, true},
      {"bottom-up rows with alpha", bottomUp.data(), true, true},
      {"without alpha every pixel reads opaque", kTopDown, false, false},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("round.png");
    ASSERT_TRUE(EncodePngFile(path.c_str(), c.bits, 3, 2, c.bottomUp, c.withAlpha)) << c.what;
    Picture back;
    ASSERT_TRUE(Decode(path, back, PngAlpha::Straight)) << c.what;
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const uint8_t* p = kTopDown + (y * 3 + x) * 4;
        // Without alpha only the fourth value changes, to 255. The colours are expected as
        // written, even the 1, 2, 3 beneath the clear pixel, since straight reading does not scale
        // them.
        const std::array<int, 4> expected{p[0], p[1], p[2], c.withAlpha ? p[3] : 255};
        EXPECT_EQ(back.At(x, y), expected) << c.what << " at " << x << "," << y;
      }
  }
}

TEST(PngCodecTest, PremultipliedReadingMultipliesColoursByAlpha) {
  lumira::test::TempDir dir;
  const std::string path = dir.file("alpha.png");
  ASSERT_TRUE(EncodePngFile(path.c_str(), kTopDown, 3, 2, false, true));
  Picture back;
  ASSERT_TRUE(Decode(path, back, PngAlpha::Premultiplied));
  EXPECT_EQ(back.At(0, 0), (std::array<int, 4>{10, 20, 30, 255}));
  // 200 x 128 / 255 = 100.4, 100 x 128 / 255 = 50.2 and 50 x 128 / 255 = 25.1, which become 100,
  // 50 and 25.
  EXPECT_EQ(back.At(1, 0), (std::array<int, 4>{100, 50, 25, 128}));  // c × 128 / 255, truncated
  // An alpha of 0 wipes out the stored 1, 2, 3.
  EXPECT_EQ(back.At(2, 0), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(back.At(1, 1), (std::array<int, 4>{32, 32, 32, 64}));
}

TEST(PngCodecTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  lumira::test::TempDir dir;
  const std::string path = dir.file("keep.png");
  ASSERT_TRUE(EncodePngFile(path.c_str(), kTopDown, 3, 2, false, true));
  const std::string before = lumira::test::TempDir::read(path);
  // The first three cases name the existing file but pass unusable pixels or sides; the last two
  // pass good pixels and a path that cannot be written.
  struct Case {
    const char* what;
    std::string path;
    const uint8_t* bits;
    int width;
    int height;
  } cases[] = {
      {"no pixels", path, nullptr, 3, 2},
      {"zero width", path, kTopDown, 0, 2},
      {"negative height", path, kTopDown, 3, -2},
      {"missing folder", dir.file("missing/x.png"), kTopDown, 3, 2},
      {"empty path", "", kTopDown, 3, 2},
  };
  for (const Case& c : cases) EXPECT_FALSE(EncodePngFile(c.path.c_str(), c.bits, c.width, c.height, false, true)) << c.what;
  EXPECT_EQ(lumira::test::TempDir::read(path), before);
  // Writing over the file replaces it whole.
  ASSERT_TRUE(EncodePngFile(path.c_str(), kTopDown, 1, 1, false, false));
  Picture back;
  ASSERT_TRUE(Decode(path, back, PngAlpha::Straight));
  EXPECT_EQ(back.width, 1);
  int files = 0;
  // Only keep.png may be in the folder after five failed writes and one successful one; a folder
  // created for the missing path would be counted too.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1) << "a temporary file was left behind";
}

// Files of other writers, in the forms the codec must expand: the values are
// taken as stored, whatever the depth, with no gamma conversion.
TEST(PngCodecTest, ReadsEveryColourTypeAsStored) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  lumira::test::TempDir dir;
  struct Case {
    const char* what;
    std::vector<std::string> convert;  // arguments before the output name
    std::string format;
    // The colours on the command lines are in R, G, B order, so #102030 is expected here as 0x30,
    // 0x20, 0x10.
    std::array<int, 4> expected;  // B, G, R, A of the top-left pixel
  } cases[] = {
      {"16-bit colour", {"-size", "4x3", "xc:#102030"}, "PNG48:", {0x30, 0x20, 0x10, 255}},
      {"16-bit colour with alpha", {"-size", "4x3", "xc:rgba(16,32,48,0.5)"}, "PNG64:", {0x30, 0x20, 0x10, 128}},
      {"8-bit grey", {"-size", "4x3", "xc:#404040", "-colorspace", "Gray"}, "PNG8:", {0x40, 0x40, 0x40, 255}},
      {"palette with a transparent entry", {"-size", "4x3", "xc:none", "-fill", "#C08040", "-draw", "point 1,1"},
       "PNG8:", {0, 0, 0, 0}},
      {"interlaced", {"-size", "9x9", "xc:#A0B0C0", "-interlace", "PNG"}, "PNG24:", {0xC0, 0xB0, 0xA0, 255}},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("fixture.png");
    std::vector<std::string> args{"convert"};
    args.insert(args.end(), c.convert.begin(), c.convert.end());
    // The prefix in front of the path tells ImageMagick which PNG form to write, whatever the file
    // extension.
    args.push_back(c.format + path);
    int code = -1;
    lumira::test::RunProgram(args, &code);
    ASSERT_EQ(code, 0) << c.what;
    Picture back;
    ASSERT_TRUE(Decode(path, back, PngAlpha::Straight)) << c.what;
    // The tolerance covers rounding in the other writer: an alpha of 0.5 is 127.5 on this scale.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(back.At(0, 0)[i], c.expected[i], 1) << c.what << ", channel " << i;
    // Comparing the opposite corner shows that decoding reached the last row and column. In the
    // palette case only (1, 1) is painted, so both corners stay clear.
    EXPECT_EQ(back.At(back.width - 1, back.height - 1), back.At(0, 0)) << c.what << ": a uniform picture";
  }
}

TEST(PngCodecTest, DamagedFilesAreRefused) {
  lumira::test::TempDir dir;
  const std::string good = dir.file("good.png");
  ASSERT_TRUE(EncodePngFile(good.c_str(), kTopDown, 3, 2, false, true));
  const std::string bytes = lumira::test::TempDir::read(good);
  std::string badCrc = bytes;
  // The signature takes 8 bytes and the header chunk 25; another 8 for the next chunk's length and
  // type put its data at byte 41.
  badCrc[45] ^= 0x55;  // inside the image data
  // After the header, a text chunk that claims 760 MB the file does not
  // hold: refused without reserving them.
  std::string hugeChunk = bytes.substr(0, 33) + std::string("\x2d\x50\x00\x00tEXt", 8) + "date:create" + bytes.substr(33);
  // The explicit length of 8 in hugeChunk keeps the zero bytes of the claimed size, at which a
  // plain C string would end. Read big-endian, that size is 0x2D500000, or 760,217,600 bytes.
  const std::string cases[][2] = {
      {"truncated", bytes.substr(0, bytes.size() / 2)},
      {"not a PNG", "GIF89a, not a PNG at all"},
      {"empty", ""},
      {"damaged image data", badCrc},
      {"a chunk longer than the file", hugeChunk},
  };
  for (const auto& c : cases) {
    const std::string path = dir.write("bad.png", c[1]);
    Picture back;
    EXPECT_FALSE(Decode(path, back, PngAlpha::Straight)) << c[0];
  }
}

}  // namespace

// Picture sizes come from the headers of each format, also for pictures
// much larger than the part of the file that is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// The start of a file, as the size readers take it: never more than the
// limit, and for a small file no buffer of the limit's size held (each
// look at a photo's size asks for its first megabyte).
TEST(ImageFileSize, AFilesStartIsAtMostTheFileAndTheLimit) {
  TempDir dir;
  const std::string ten = dir.write("ten.bin", "0123456789");
  const std::string empty = dir.write("empty.bin", "");
  struct Case {
    const std::string* file;
    size_t limit;
    std::string start;
  } cases[] = {{&ten, 4, "0123"}, {&ten, 10, "0123456789"}, {&ten, size_t{1} << 20, "0123456789"},
               {&empty, size_t{1} << 20, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.file + " " + std::to_string(c.limit));
    std::vector<uint8_t> data;
    ASSERT_TRUE(lumira::imaging::codec::ReadFileStart(platform::ToDrivePath(*c.file).c_str(), c.limit, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), c.start);
    EXPECT_LE(data.capacity(), size_t{4096});
  }
  std::vector<uint8_t> data;
  EXPECT_FALSE(lumira::imaging::codec::ReadFileStart(platform::ToDrivePath(dir.file("none.bin")).c_str(), 16, data));
}

// A JPEG's frame header may follow application segments of up to 64 KB
// each (Exif, XMP, colour profiles): its size is found wherever the header
// lies within the file's first megabyte, and refused beyond it.
TEST(ImageFileSize, AJpegsSizeIsFoundBehindItsApplicationSegments) {
  const int width = 45, height = 29, stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, 120);
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(lumira::imaging::EncodeJpegMemory(bits.data(), width, height, true, 90, jpeg));
  TempDir dir;
  struct Case {
    int segments;  // of 65,535 bytes each, between the start and the header
    size_t padding;  // bytes of one more segment
    bool found;
  } cases[] = {{0, 0, true}, {0, 65000, true}, {1, 0, true}, {1, 200, true}, {15, 0, true}, {16, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.segments) + " segments and " + std::to_string(c.padding));
    std::string bytes(reinterpret_cast<const char*>(jpeg.data()), 2);
    const auto segment = [&bytes](size_t length) {
      bytes += std::string{'\xFF', '\xE9', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
      bytes += std::string(length - 2, 'x');
    };
    for (int i = 0; i < c.segments; ++i) segment(65535);
    if (c.padding > 0) segment(c.padding);
    bytes.append(reinterpret_cast<const char*>(jpeg.data()) + 2, jpeg.size() - 2);
    const std::string file = dir.write("behind.jpg", bytes);
    int gotWidth = -1, gotHeight = -1;
    EXPECT_EQ(lumira::imaging::ReadJpegFileSize(platform::ToDrivePath(file).c_str(), gotWidth, gotHeight), c.found);
    EXPECT_EQ(gotWidth, c.found ? width : 0);
    EXPECT_EQ(gotHeight, c.found ? height : 0);
  }
}

TEST(ImageFileSize, ReadsEachFormatsHeader) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  TempDir dir;
  struct Case {
    const char* name;
    const char* size;
    int width, height;
  } cases[] = {
      {"wide.jpg", "3000x20", 3000, 20}, {"tall.png", "17x900", 17, 900}, {"plain.bmp", "33x44", 33, 44},
      {"moving.gif", "64x48", 64, 48}, {"scan.tif", "1200x801", 1200, 801}, {"web.webp", "321x123", 321, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.file(c.name);
    int code = -1;
    lumira::test::RunProgram({"convert", "-size", c.size, "plasma:", file}, &code);
    ASSERT_EQ(code, 0);
    int width = 0, height = 0;
    ASSERT_TRUE(lumira::imaging::ReadImageFileSize(platform::ToDrivePath(file).c_str(), width, height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    // The same from the file's bytes in memory.
    const std::string bytes = TempDir::read(file);
    width = height = 0;
    ASSERT_TRUE(lumira::imaging::ReadImageMemorySize(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                                     width, height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// A TIFF's directory may follow its strips: the size is read from wherever
// the file keeps it, also past the part of the file read for the others.
TEST(ImageFileSize, ATiffKeepsItsSizeWhereverItsDirectoryStands) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert") && lumira::test::HaveProgram("tiffinfo"), "ImageMagick");
  TempDir dir;
  const std::string file = dir.file("large.tif");
  int code = -1;
  // Noise does not compress: about 3 MB of strips before the directory.
  lumira::test::RunProgram({"convert", "-size", "1024x1000", "xc:", "+noise", "Random", "-compress", "none", file}, &code);
  ASSERT_EQ(code, 0);
  const std::string info = lumira::test::RunProgram({"tiffinfo", file});
  ASSERT_NE(info.find("Image Width: 1024 Image Length: 1000"), std::string::npos) << info;
  int width = 0, height = 0;
  ASSERT_TRUE(lumira::imaging::ReadImageFileSize(platform::ToDrivePath(file).c_str(), width, height));
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 1000);
}

TEST(ImageFileSize, RefusesOtherFiles) {
  TempDir dir;
  dir.write("text.jpg", "no picture here");
  dir.write("cut.bmp", "BM\x01");
  dir.write("empty.png", "");
  for (const char* name : {"text.jpg", "cut.bmp", "empty.png", "missing.gif"}) {
    SCOPED_TRACE(name);
    int width = 1, height = 1;
    EXPECT_FALSE(lumira::imaging::ReadImageFileSize(platform::ToDrivePath(dir.file(name)).c_str(), width, height));
    const std::string bytes = TempDir::read(dir.file(name));
    EXPECT_FALSE(lumira::imaging::ReadImageMemorySize(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                                      width, height));
  }
  int width = 1, height = 1;
  EXPECT_FALSE(lumira::imaging::ReadImageMemorySize(nullptr, 100, width, height));
}

}  // namespace

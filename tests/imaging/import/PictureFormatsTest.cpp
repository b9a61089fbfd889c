// Every picture format the importers read, against ImageMagick's own
// decode of the same file: crafted BMPs (run-length, top-down, pixels at
// an odd offset, a coloured 1-bit table, 5-5-5), and TIFF, GIF, WebP, PCX,
// TGA, PSD, Sun raster and PPM made by ImageMagick from one picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/import/CBmpImport.h"
#include "imaging/import/CImageImport.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

std::string FormatInDir(const TempDir& dir, const std::string& name) { return platform::ToDrivePath(dir.file(name)); }

void Put16(std::string& s, uint16_t v) { s.push_back(char(v & 0xFF)), s.push_back(char(v >> 8)); }
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A BMP with the given rows (each already padded), colour table and gap
// between the headers and the pixels.
std::string Bmp(int width, int height, int bits, const std::vector<uint32_t>& table, const std::string& pixels,
                size_t gap = 0) {
  std::string s = "BM";
  const uint32_t offset = static_cast<uint32_t>(54 + table.size() * 4 + gap);
  Put32(s, static_cast<uint32_t>(offset + pixels.size()));
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(width));
  Put32(s, static_cast<uint32_t>(height));
  Put16(s, 1);
  Put16(s, static_cast<uint16_t>(bits));
  for (int i = 0; i < 6; ++i) Put32(s, i == 4 ? static_cast<uint32_t>(table.size()) : 0);
  for (uint32_t c : table) Put32(s, c);
  s.append(gap, '\x55');
  return s + pixels;
}

// 24-bit rows of a 5 × 3 picture, in file order.
std::string Rows24(int width, int height) {
  std::string s;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      s.push_back(char(x * 40)), s.push_back(char(y * 70)), s.push_back(char(200 - x * 30));
    }
    s.append((4 - width * 3 % 4) % 4, '\0');
  }
  return s;
}

struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // top-down R, G, B
};

// ImageMagick's decode of the file as binary PPM.
Rgb MagickPixels(const std::string& linuxPath) {
  int code = -1;
  const std::string ppm = RunProgram({"convert", linuxPath + "[0]", "-depth", "8", "ppm:-"}, &code);
  Rgb rgb;
  if (code != 0) return rgb;
  int maxValue = 0, consumed = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &rgb.width, &rgb.height, &maxValue, &consumed) != 3) return rgb;
  rgb.pixels.assign(ppm.begin() + consumed + 1, ppm.end());
  return rgb;
}

// Our decode through the dispatcher, as top-down R, G, B.
Rgb ImportedPixels(const std::string& drivePath) {
  Rgb rgb;
  CImageImport import;
  if (import.Open(drivePath.c_str()) != 0) return rgb;
  BITMAPINFOHEADER* dib = nullptr;
  unsigned size = 0;
  if (import.ReadNew(&dib, &size, nullptr) != 0) return rgb;
  rgb.width = dib->biWidth, rgb.height = dib->biHeight;
  const int stride = (rgb.width * 3 + 3) & ~3;
  const BYTE* bits = reinterpret_cast<const BYTE*>(dib) + 40;
  for (int y = rgb.height - 1; y >= 0; --y)
    for (int x = 0; x < rgb.width; ++x) {
      const BYTE* p = bits + y * stride + x * 3;
      rgb.pixels.insert(rgb.pixels.end(), {p[2], p[1], p[0]});
    }
  import.FreeBuffers();
  return rgb;
}

TEST(PictureFormatsTest, EveryFormatGivesImageMagicksPixels) {
  if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  TempDir dir;
  // 8-bit palette rows for the run-length file's source.
  dir.write("topdown.bmp", Bmp(5, -3, 24, {}, Rows24(5, 3)));
  dir.write("offset.bmp", Bmp(5, 3, 24, {}, Rows24(5, 3), 1078 - 54));
  // Width 10: rows of 4 bytes, set bits from a red and blue table.
  std::string ones;
  for (int y = 0; y < 2; ++y) ones += std::string("\xA5\x80\0\0", 4);
  dir.write("onebit.bmp", Bmp(10, 2, 1, {0x0000FF, 0xFF0000}, ones));
  int code = -1;
  const std::string source = dir.file("source.png");
  RunProgram({"convert", "-size", "61x37", "-seed", "3", "plasma:fractal", "-depth", "8", source}, &code);
  ASSERT_EQ(code, 0);
  const std::vector<std::vector<std::string>> made = {
      {"-colors", "16", "-compress", "RLE", "BMP3:" + dir.file("rle.bmp")},
      {"-compress", "LZW", dir.file("lzw.tif")},
      {"-compress", "Zip", dir.file("deflate.tif")},
      {"-compress", "JPEG", dir.file("jpeg.tif")},
      {dir.file("still.gif")},
      {"-define", "webp:lossless=true", dir.file("lossless.webp")},
      {dir.file("lossy.webp")},
      {dir.file("paint.pcx")},
      {dir.file("targa.tga")},
      {"-compress", "RLE", dir.file("targa-rle.tga")},
      {dir.file("layers.psd")},
      {dir.file("sun.ras")},
      {dir.file("pixmap.ppm")},
  };
  for (const auto& arguments : made) {
    std::vector<std::string> command{"convert", source};
    command.insert(command.end(), arguments.begin(), arguments.end());
    RunProgram(command, &code);
    ASSERT_EQ(code, 0) << arguments.back();
  }
  for (const char* name : {"topdown.bmp", "offset.bmp", "onebit.bmp", "rle.bmp", "lzw.tif", "deflate.tif", "jpeg.tif",
                           "still.gif", "lossless.webp", "lossy.webp", "paint.pcx", "targa.tga", "targa-rle.tga", "layers.psd",
                           "sun.ras", "pixmap.ppm"}) {
    SCOPED_TRACE(name);
    const Rgb expected = MagickPixels(dir.file(name));
    ASSERT_GT(expected.width, 0);
    const Rgb got = ImportedPixels(FormatInDir(dir, name));
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);
    EXPECT_TRUE(got.pixels == expected.pixels);
  }
  // The 1-bit table is used: set bits take entry 1 (red), clear ones
  // entry 0 (blue).
  const Rgb one = ImportedPixels(FormatInDir(dir, "onebit.bmp"));
  ASSERT_EQ(one.pixels.size(), 10u * 2 * 3);
  EXPECT_EQ(one.pixels[0], 255);
  EXPECT_EQ(one.pixels[2], 0);
  EXPECT_EQ(one.pixels[3], 0);
  EXPECT_EQ(one.pixels[5], 255);
}

TEST(PictureFormatsTest, SixteenBitWhiteAndForgedSizes) {
  TempDir dir;
  std::string pixel;
  Put16(pixel, 0x7FFF);
  pixel.append(2, '\0');
  dir.write("white.bmp", Bmp(1, 1, 16, {}, pixel));
  const Rgb white = ImportedPixels(FormatInDir(dir, "white.bmp"));
  ASSERT_EQ(white.pixels.size(), 3u);
  EXPECT_EQ(white.pixels, (std::vector<uint8_t>{248, 248, 248}));

  // Counts what the importer asks for.
  class Counting : public CImageImport {
   public:
    void* Alloc(unsigned size) override {
      ++calls;
      return CImageImport::Alloc(size);
    }
    int calls = 0;
  };
  dir.write("huge.bmp", Bmp(100000, 100000, 24, {}, std::string(64, '\0')));
  dir.write("huge-8.bmp", Bmp(100000, -100000, 8, {0, 0xFFFFFF}, std::string(64, '\0')));
  for (const char* name : {"huge.bmp", "huge-8.bmp"}) {
    SCOPED_TRACE(name);
    Counting import;
    ASSERT_EQ(import.Open(FormatInDir(dir, name).c_str()), 0);
    BITMAPINFOHEADER* dib = nullptr;
    unsigned size = 0;
    EXPECT_NE(import.ReadNew(&dib, &size, nullptr), 0);
    EXPECT_EQ(import.calls, 0);
    CBmpImport bmp;
    ASSERT_EQ(bmp.Open(FormatInDir(dir, name).c_str()), 0);
    IMAGE_IMPORT_INFO info{};
    EXPECT_EQ(bmp.GetImageInfo(&info, 1, nullptr), 3);
  }
}

TEST(PictureFormatsTest, OnlyTheNamedCodersRead) {
  TempDir dir;
  // ImageMagick would read these by their content; nothing here lets it.
  dir.write("vector.tga", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
  dir.write("script.png", "push graphic-context\nviewbox 0 0 8 8\npop graphic-context\n");
  dir.write("text.bmp", "P7 not a picture");
  for (const char* name : {"vector.tga", "script.png", "text.bmp"}) {
    SCOPED_TRACE(name);
    CImageImport import;
    ASSERT_EQ(import.Open(FormatInDir(dir, name).c_str()), 0);
    IMAGE_IMPORT_INFO info{};
    EXPECT_NE(import.GetImageInfo(&info, 1, nullptr), 0);
  }
}

}  // namespace

// Pictures read from files made by ImageMagick come out with ImageMagick's
// pixels; what this program writes, ImageMagick reads back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "platform/base/ResourceStrings.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/TempDir.h"

namespace {

using gfx_test::Convert;
using gfx_test::Output;
using gfx_test::ReadRgba;

// Largest channel difference between a picture and ImageMagick's reading of
// `path`; alpha is compared only when `withAlpha`. -1 when sizes differ.
int MaxDifference(const CRV_DIB& dib, const std::string& path, bool withAlpha, bool premultiply = false) {
  // The reference comes from a separate decode of the same file, so no expected pixels have to be
  // stored with the tests.
  int width = 0, height = 0;
  const std::vector<uint8_t> rgba = ReadRgba(path, width, height);
  // Also catches a failed ImageMagick run, whose output is too short for the size.
  if (width != dib.GetWidth() || height != dib.GetHeight() || rgba.size() != size_t(width) * height * 4) return -1;
  // Whole bytes per pixel: the picture must have 24 or 32 bits. Palette pictures have to be
  // converted before the call.
  const int bytes = dib.GetBitCount() / 8;
  int worst = 0;
  for (int y = 0; y < height; ++y) {
    const BYTE* row = dib.GetRow(y);
    for (int x = 0; x < width; ++x) {
      // The index is computed as size_t, so a large picture cannot overflow an int product.
      const uint8_t* ref = &rgba[(size_t(y) * width + x) * 4];
      const unsigned a = ref[3];
      // ImageMagick delivers straight alpha. For a premultiplied picture the reference is scaled
      // the same way, rounding down: 200 at alpha 128 becomes 25600 / 255 = 100.
      const int r = premultiply ? ref[0] * a / 255 : ref[0];
      const int g = premultiply ? ref[1] * a / 255 : ref[1];
      const int b = premultiply ? ref[2] * a / 255 : ref[2];
      const BYTE* p = row + x * bytes;
      // The picture stores blue, green, red, while the reference has red first, hence the crossed
      // indices.
      worst = std::max({worst, std::abs(p[0] - b), std::abs(p[1] - g), std::abs(p[2] - r)});
      if (withAlpha && bytes == 4) worst = std::max(worst, std::abs(p[3] - int(a)));
    }
  }
  return worst;
}

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(gfx_test::HaveImageMagick(), "ImageMagick");
  }
  lumira::test::TempDir dir;
};

// A width of 37 makes row padding matter at the depths below 32: the rows take 5, 19, 37 and 111
// bytes at 1, 4, 8 and 24 bits and are padded to 8, 20, 40 and 112. A reader that ignored the
// padding would shear the picture and fail the comparison.
TEST_F(ImageFileTest, BmpFixturesDecodeToImageMagickPixels) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    const char* format;
    int bitCount;  // as loaded: the file's own depth
  } cases[] = {
      {"1-bit black and white", {"-monochrome", "-compress", "None"}, "BMP3:", 1},
      {"4-bit palette", {"-colors", "12", "-compress", "None"}, "BMP3:", 4},
      {"8-bit palette", {"-colors", "200", "-compress", "None"}, "BMP3:", 8},
      {"24-bit", {"-type", "truecolor"}, "BMP3:", 24},
      {"32-bit", {"-alpha", "set", "-define", "bmp3:alpha=true"}, "BMP3:", 32},
      {"OS/2 core header", {"-colors", "200", "-compress", "None"}, "BMP2:", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop variable is a reference into the array, so the address difference is the index of
    // the case and gives each fixture its own file.
    const std::string path = dir.file(std::string("fixture") + std::to_string(&c - cases) + ".bmp");
    std::vector<std::string> args{"-size", "37x23", "-seed", "1", "plasma:"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // The prefix fixes the BMP variant; the extension alone would leave that choice to
    // ImageMagick.
    args.push_back(c.format + path);
    ASSERT_TRUE(Convert(args));
    CRV_DIB dib;
    ASSERT_TRUE(dib.LoadFromFile(path.c_str()));
    EXPECT_EQ(dib.GetBitCount(), c.bitCount);
    // Palette pictures are compared in 24 bits, as the program draws them.
    if (c.bitCount < 24) {
      ASSERT_TRUE(dib.ConvertBitDepth(24));
    }
    // BMP is lossless, so no tolerance is allowed. A size mismatch gives -1 and fails here too.
    EXPECT_EQ(MaxDifference(dib, path, c.bitCount == 32), 0);
  }
}

TEST_F(ImageFileTest, StreamWriterOutputIsAStandardBmpImageMagickReads) {
  const std::string source = dir.file("source.bmp");
  // Limited to 100 colours, so the 8-bit picture does not use a full palette of its own accord.
  ASSERT_TRUE(Convert({"-size", "31x17", "-seed", "1", "plasma:", "-colors", "100", "-compress", "None", "BMP3:" + source}));
  for (const bool palette : {true, false}) {
    SCOPED_TRACE(palette ? "8-bit" : "24-bit");
    CRV_DIB dib;
    ASSERT_TRUE(dib.LoadBMP(source.c_str()));
    if (!palette) {
      ASSERT_TRUE(dib.ConvertBitDepth(24));
    }
    CRVMemoryStream stream;
    ASSERT_TRUE(dib.SaveToStream(stream));
    const auto& bytes = stream.Data();
    // The writer is expected to emit all 256 entries of 4 bytes, which puts the pixels at 54 +
    // 1024 = 1078. Without a palette they start at 54.
    const uint32_t colours = palette ? 256 : 0;
    const uint32_t offset = bytes[10] | bytes[11] << 8 | bytes[12] << 16 | bytes[13] << 24;
    EXPECT_EQ(offset, 54 + 4 * colours);
    const std::string written = dir.file(palette ? "written8.bmp" : "written24.bmp");
    std::ofstream(written, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The shell receives the two paths as $0 and $1, so they need no quoting inside the script.
    // The compare tool prints its metric to standard error, which 2>&1 folds into the captured
    // output. AE counts the differing pixels, so "0" means identical pictures.
    const std::string ae = Output({"sh", "-c", "/usr/bin/compare -metric AE \"$0\" \"$1\" null: 2>&1", source, written});
    EXPECT_EQ(ae, "0");
  }
}

TEST_F(ImageFileTest, JpegGreyAndColourDecodeLikeImageMagick) {
  for (const bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "colour");
    const std::string path = dir.file(grey ? "grey.jpg" : "colour.jpg");
    std::vector<std::string> args{"-size", "64x48", "-seed", "1", "plasma:"};
    // A grey JPEG holds a single channel, yet it must load as 24 bits like the colour one, which
    // lets the same comparison serve both.
    if (grey) args.insert(args.end(), {"-colorspace", "Gray"});
    args.insert(args.end(), {"-quality", "85", path});
    ASSERT_TRUE(Convert(args));
    CRV_DIB dib;
    ASSERT_TRUE(dib.LoadFromFile(path.c_str()));
    EXPECT_EQ(dib.GetBitCount(), 24);
    // Both decode with libjpeg; the inverse transforms may round apart by one.
    EXPECT_LE(MaxDifference(dib, path, false), 1);
  }
}

TEST_F(ImageFileTest, RgbaPngLoadsPremultiplied) {
  const std::string path = dir.file("alpha.png");
  // The gradient becomes the alpha channel: white at the top is opaque and black at the bottom is
  // transparent, so the levels in between are covered as well. Colour type 6 forces RGBA, whatever
  // format ImageMagick would pick for the content.
  ASSERT_TRUE(Convert({"-size", "40x30", "-seed", "1", "plasma:", "(", "-size", "40x30", "gradient:white-black", ")", "-alpha", "off",
                       "-compose", "CopyOpacity", "-composite", "-depth", "8", "-define", "png:color-type=6", path}));
  CRV_DIB dib;
  ASSERT_TRUE(dib.LoadFromFile(path.c_str()));
  EXPECT_EQ(dib.GetBitCount(), 32);
  EXPECT_TRUE(dib.IsPremultiplied());
  EXPECT_EQ(MaxDifference(dib, path, true, true), 0);
  // The bottom row is fully transparent: all four bytes 0.
  const BYTE* last = dib.GetRow(dib.GetHeight() - 1);
  for (int i = 0; i < dib.GetWidth() * 4; ++i) ASSERT_EQ(last[i], 0) << i;
}

TEST_F(ImageFileTest, JpegSavedAtQuality90ReadsAsQuality90) {
  const std::string source = dir.file("photo.bmp");
  ASSERT_TRUE(Convert({"-size", "80x60", "-seed", "1", "plasma:", "-type", "truecolor", "BMP3:" + source}));
  CRV_DIB dib;
  ASSERT_TRUE(dib.LoadBMP(source.c_str()));
  // Quality is a fraction of 1 and is clamped at both ends: 1.5 gives 100 and 0.5 gives 50. The
  // file is overwritten by each case, so 0.9 has to stay last for the comparison after the loop.
  const struct {
    float quality;
    const char* expected;
  } cases[] = {{1.5f, "100"}, {0.5f, "50"}, {-1.0f, "1"}, {0.9f, "90"}};
  // Quality 0 is clamped to 0; the JPEG library itself writes its lowest
  // quality, 1, for it.
  for (const auto& c : cases) {
    const std::string out = dir.file("q.jpg");
    ASSERT_TRUE(dib.SaveJPG(out.c_str(), c.quality));
    // The %Q value is estimated by ImageMagick from the quantisation tables in the file, so it
    // shows what was really encoded.
    EXPECT_EQ(Output({"/usr/bin/identify", "-format", "%Q", out}), c.expected) << c.quality;
  }
  // The last file, at quality 90, stays close to the picture.
  EXPECT_LE(MaxDifference(dib, dir.file("q.jpg"), false), 48);
}

TEST_F(ImageFileTest, LoadFromFileChoosesByExtensionAndAlwaysTakesTheName) {
  const std::string jpg = dir.file("Picture.JPEG");
  // The mixed-case long extension must still select the JPEG reader.
  ASSERT_TRUE(Convert({"-size", "8x6", "xc:red", "jpg:" + jpg}));
  CRV_DIB dib;
  EXPECT_TRUE(dib.LoadFromFile(jpg.c_str()));
  EXPECT_EQ(dib.GetWidth(), 8);
  const std::string gif = dir.file("other.gif");
  // A valid picture, so the refusal below comes from its type and not from damaged content.
  ASSERT_TRUE(Convert({"-size", "4x4", "xc:blue", gif}));
  EXPECT_FALSE(dib.LoadFromFile(gif.c_str()));
  // The name changes even though the load fails. Callers must not take a new name as a sign that
  // the pixels changed.
  EXPECT_EQ(dib.GetName(), gif);
  EXPECT_EQ(dib.GetWidth(), 8) << "the previous picture stays";
  EXPECT_EQ(dib.GetPlacement().right, 8);
  EXPECT_FALSE(dib.LoadFromFile(nullptr));
  CRV_DIB empty;
  EXPECT_FALSE(empty.LoadFromFile(dir.file("missing.bmp").c_str()));
  // A picture that never loaded does not have an all-zero placement after the failed call: right
  // is -1 and bottom is 1.
  EXPECT_EQ(empty.GetPlacement().right, -1);
  EXPECT_EQ(empty.GetPlacement().bottom, 1);
}

TEST_F(ImageFileTest, ResourceBitmapLoadsByTheLowSixteenBitsOfItsId) {
  // The resource table lies beside the strings file.
  const std::string previous = ResourceStrings::Instance().GetPath();
  // The path belongs to a shared instance, so it is put back at the end; otherwise later tests
  // would look for their resources in this temporary directory.
  ResourceStrings::Instance().SetPath(dir.file("strings.txt"));
  std::filesystem::create_directories(dir.path() / "bitmaps");
  ASSERT_TRUE(Convert({"-size", "3x2", "xc:#102030", "PNG32:" + dir.file("bitmaps/7.png")}));
  CRV_DIB dib;
  // 0x50007 & 0xFFFF is 7, so bitmaps/7.png is loaded. The id 8 further down has no file and must
  // fail.
  EXPECT_TRUE(dib.LoadFromResource(0x50007));
  EXPECT_EQ(dib.GetWidth(), 3);
  EXPECT_EQ(dib.GetHeight(), 2);
  // The last column of the last row. Three different channel values would reveal swapped red and
  // blue.
  EXPECT_EQ(dib.GetPixelColor({2, 1}), RGB(0x10, 0x20, 0x30));
  EXPECT_FALSE(dib.LoadFromResource(8));
  EXPECT_EQ(dib.GetWidth(), 3) << "the previous picture stays";
  ResourceStrings::Instance().SetPath(previous);
}

}  // namespace

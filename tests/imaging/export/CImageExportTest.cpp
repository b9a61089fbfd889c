// The exporters write what other programs read back: every format of the
// list, read by ImageMagick (format, size, depth) and compared pixel by
// pixel with a reference ImageMagick made from the same raw rows; TIFF
// checked by libtiff's own tool; and the dispatcher's choice of exporter,
// formats and options.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "imaging/export/CBmpExport.h"
#include "imaging/export/CExportOptions.h"
#include "imaging/export/CImageExport.h"
#include "imaging/export/CJpegExport.h"
#include "imaging/export/CLeadToolExport.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// The exporters are given a drive path, while the streams and outside programs here use the plain
// path from dir.file for the same file.
std::string Drive(const TempDir& dir, const std::string& name) { return platform::ToDrivePath(dir.file(name)); }

// A file that cannot be opened gives an empty vector, so the callers' size checks fail instead of
// reading missing bytes.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The DIB's rows as raw top-down R, G, B bytes, turned into a PNG by
// ImageMagick: the reference the written files are compared with.
std::string MakeReference(const TempDir& dir, const std::vector<BYTE>& dib) {
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  std::string raw;
  // DIB rows lie bottom up and the raw file is top down, so the last memory row goes first.
  for (int y = h->biHeight - 1; y >= 0; --y)
    for (int x = 0; x < h->biWidth; ++x) {
      const BYTE* p = imaging_test::Pixel(dib, x, y);
      // Swaps the DIB's blue, green, red order to the red, green, blue that the "rgb:" reader
      // expects.
      raw += static_cast<char>(p[2]), raw += static_cast<char>(p[1]), raw += static_cast<char>(p[0]);
    }
  // The temporary stream closes at the end of this statement, so the file is complete before
  // convert reads it.
  std::ofstream(dir.file("ref.rgb"), std::ios::binary) << raw;
  const std::string size = std::to_string(h->biWidth) + "x" + std::to_string(h->biHeight);
  // Raw rows have no header, so the size and depth have to be given on the command line.
  RunProgram({"convert", "-size", size, "-depth", "8", "rgb:" + dir.file("ref.rgb"), dir.file("ref.png")});
  return dir.file("ref.png");
}

int Write(IImageExportInterface& exporter, std::vector<BYTE>& dib, IImageExportOptions* options = nullptr) {
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  // The size passed covers the header and the pixels together, which lets an exporter notice a
  // buffer too short for its header's dimensions.
  return exporter.Write(0, h, static_cast<int>(dib.size()), nullptr, 0, options);
}

TEST(CImageExportTest, EveryFormatIsReadBackByOtherPrograms) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify") && lumira::test::HaveProgram("compare") &&
                          lumira::test::HaveProgram("tiffinfo"),
                      "ImageMagick and libtiff's tools");
  TempDir dir;
  std::vector<BYTE> dib = imaging_test::MakeDib(61, 37);  // odd width: padded rows
  const std::string reference = MakeReference(dir, dib);
  struct Case {
    const char* name;
    int select;  // the global format index chosen after Open, -1 for none
    const char* magick;  // identify's format
    bool lossless;
    std::string start;   // the file's first bytes, where they tell the variant
    const char* depth;   // identify's depth
  };
  // Starts that contain zero bytes are built with an explicit length, because a plain literal
  // would end at the first zero. In the Sun raster's start, 0x3D, 0x25 and 0x18 are the big-endian
  // width 61, height 37 and depth 24.
  const Case cases[] = {
      {"a.jpg", -1, "JPEG", false, "\xFF\xD8", "8"},
      {"a.bmp", -1, "BMP3", true, "BM", "8"},
      {"a.tif", -1, "TIFF", true, "II", "8"},
      {"a.pcx", -1, "PCX", true, "\x0A", "8"},
      {"a.png", -1, "PNG", true, "\x89PNG", "8"},
      {"a.psd", -1, "PSD", true, "8BPS", "8"},
      // 24 bits a pixel in the header; ImageMagick's reader reports any Sun
      // raster, its own too, at depth 16.
      {"a.ras", -1, "SUN", true, std::string("\x59\xA6\x6A\x95\0\0\0\x3D\0\0\0\x25\0\0\0\x18", 16), "16"},
      {"a.tga", -1, "TGA", true, std::string("\0\0\x02", 3), "8"},  // image type 2: uncompressed true colour
      {"r.tga", 8, "TGA", true, std::string("\0\0\x0A", 3), "8"},   // type 10: run-length coded
      {"a.ppm", -1, "PPM", true, "P3", "8"},  // the first PPM entry is the text form
      {"b.ppm", 10, "PPM", true, "P6", "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageExport exporter;
    ASSERT_EQ(exporter.Open(Drive(dir, c.name).c_str()), EXPORT_OK);
    // The name picks the first entry for its extension, so the run-length TGA and the binary PPM
    // must be chosen by index. This follows Open, and the name given there stays in use.
    if (c.select >= 0) ASSERT_EQ(exporter.SelectFormat(c.select), EXPORT_OK);
    ASSERT_EQ(Write(exporter, dib), EXPORT_OK);
    const std::string file = dir.file(c.name);
    const std::string& magick = file;
    // A PSD holds the picture as its one layer and as the composite.
    EXPECT_EQ(RunProgram({"identify", "-format", "%m %w %h %z", magick + "[0]"}), std::string(c.magick) + " 61 37 " + c.depth);
    const std::vector<uint8_t> bytes = ReadBytes(file);
    // Must stop the test when the file is too short, since the next line builds a string from that
    // many bytes.
    ASSERT_GE(bytes.size(), c.start.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(c.start.size())), c.start);
    int code = -1;
    // AE counts the pixels that differ, so "0" means an exact match. compare prints its metric on
    // the error stream, which therefore has to be part of the returned text.
    const std::string error =
        RunProgram({"compare", "-metric", "AE", magick, reference, "null:"}, &code, true);
    if (c.lossless) {
      EXPECT_EQ(error, "0") << "pixels differ";
    } else {
      // JPEG changes pixel values, so an exact match cannot be asked for. A signal-to-noise ratio
      // above 30 dB still fails on swapped channels or flipped rows.
      const std::string psnr = RunProgram({"compare", "-metric", "PSNR", magick, reference, "null:"}, &code, true);
      EXPECT_GT(std::atof(psnr.c_str()), 30.0) << psnr;
    }
  }
  // Reads the file the loop left in the folder. It was opened by name with no format chosen and no
  // options given, and comes out uncompressed.
  const std::string info = RunProgram({"tiffinfo", dir.file("a.tif")});
  EXPECT_NE(info.find("Image Width: 61 Image Length: 37"), std::string::npos) << info;
  EXPECT_NE(info.find("Bits/Sample: 8"), std::string::npos);
  EXPECT_NE(info.find("Samples/Pixel: 3"), std::string::npos);
  EXPECT_NE(info.find("Compression Scheme: None"), std::string::npos);
}

TEST(CImageExportTest, TheNameChoosesTheExporterAndItsFormat) {
  TempDir dir;
  struct Case {
    const char* name;
    int result;
    int format;  // the simple exporter's kit format, or -1 for another exporter
  };
  // The letter case of the extension does not matter, but the extension has to be a listed one:
  // "JPG" is found, "JPEG" is not. An empty name fails like an unknown extension.
  const Case cases[] = {
      {"x.JPEG", EXPORT_FAILED, -1},  // no exporter takes ".jpeg"
      {"x.jpg", EXPORT_OK, -1},       {"x.Jpg", EXPORT_OK, -1}, {"x.JPG", EXPORT_OK, -1},
      {"x.tga", EXPORT_OK, CLeadToolExport::kTga},   // the first TGA entry: uncompressed
      {"x.ppm", EXPORT_OK, CLeadToolExport::kPpmAscii},
      {"x.gif", EXPORT_FAILED, -1},   {"", EXPORT_FAILED, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageExport exporter;
    // The temporary string from Drive lives until the whole expression ends, so its c_str stays
    // valid during Open.
    EXPECT_EQ(exporter.Open(*c.name ? Drive(dir, c.name).c_str() : ""), c.result);
    // The cast gives null both for another kind of exporter and for no exporter at all. Both
    // appear as -1, and the result of Open tells them apart.
    auto* simple = dynamic_cast<CLTSimpleExport*>(exporter.GetCurrentExporter());
    EXPECT_EQ(simple ? simple->GetKitFormat() : -1, c.format);
  }
  CImageExport exporter;
  std::vector<std::string> names;
  // The order of this list defines the indices SelectFormat takes, from 0 to 10. The other tests
  // rely on 2 for TIFF, 8 for TGA (RLE) and 10 for PPM (bin), so a new entry in the middle would
  // shift them.
  EXPECT_EQ(exporter.ListFormats(names), 11);
  EXPECT_EQ(names, (std::vector<std::string>{"JPEG", "BMP", "TIFF", "PCX", "PNG", "PSD", "RAS", "TGA", "TGA (RLE)",
                                             "PPM (Ascii)", "PPM (bin)"}));
  // Within the simple exporter a new index only changes its sub-format.
  ASSERT_EQ(exporter.SelectFormat(4), EXPORT_OK);
  // Index 4 is PNG and 5 is PSD. The exporter must remain the same object, so a pointer held by a
  // caller stays good across this change.
  IImageExportInterface* before = exporter.GetCurrentExporter();
  ASSERT_EQ(exporter.SelectFormat(5), EXPORT_OK);
  EXPECT_EQ(exporter.GetCurrentExporter(), before);
  EXPECT_EQ(static_cast<CLTSimpleExport*>(before)->GetKitFormat(), CLeadToolExport::kPsd);
  EXPECT_FALSE(exporter.HasOptionsDialog());
  // One past the last index. The failed choice also drops the exporter selected before, which is
  // why GetOptions then has nothing to ask.
  EXPECT_EQ(exporter.SelectFormat(11), EXPORT_FAILED);
  EXPECT_EQ(exporter.GetCurrentExporter(), nullptr);
  IImageExportOptions* options = nullptr;
  EXPECT_EQ(exporter.GetOptions(&options), EXPORT_NO_NAME);
  ASSERT_EQ(exporter.SelectFormat(0), EXPORT_OK);
  ASSERT_EQ(exporter.GetOptions(&options), EXPORT_OK);
  const void* quality = nullptr;
  // The lower-case id is accepted while the one with an extra letter below is refused, so a
  // matching beginning is not enough.
  ASSERT_EQ(options->QueryValue("iid_jpeg_quality", &quality), EXPORT_OK);
  // The value comes back as a pointer to an int and is read while the options are still held.
  EXPECT_EQ(*static_cast<const int*>(quality), 75);
  EXPECT_EQ(options->QueryValue("IID_JPEG_QUALITYX", &quality), EXPORT_NOT_SUPPORTED);
  // GetOptions hands the caller a reference that the caller has to give back.
  options->Release();
}

TEST(CImageExportTest, JpegQualityComesFromTheOptions) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify"), "ImageMagick");
  TempDir dir;
  std::vector<BYTE> dib = imaging_test::MakeDib(64, 48);
  struct Case {
    const char* name;
    int quality;  // -1: no options; 0: fresh options
    const char* expected;
  };
  // Writing without options uses quality 95, while a fresh options object carries its own default
  // of 75. Passing null is therefore not the same as passing unchanged options.
  const Case cases[] = {{"none.jpg", -1, "95"}, {"fresh.jpg", 0, "75"}, {"forty.jpg", 40, "40"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CJpegExport exporter;
    ASSERT_EQ(exporter.Open(Drive(dir, c.name).c_str()), EXPORT_OK);
    IImageExportOptions* options = nullptr;
    if (c.quality >= 0) ASSERT_EQ(exporter.CreateOptions(&options), EXPORT_OK);
    // Quality 0 in the table means leave the default alone, so SetQuality is called for values
    // above 0. The cast relies on CJpegExport creating CJpegExportOptions.
    if (c.quality > 0) static_cast<CJpegExportOptions*>(options)->SetQuality(c.quality);
    // A failed check here does not leave the test, so the options are still released on the next
    // line.
    EXPECT_EQ(Write(exporter, dib, options), EXPORT_OK);
    if (options) options->Release();
    // ImageMagick works the quality out from the file's quantization tables, so this checks what
    // was really encoded.
    EXPECT_EQ(RunProgram({"identify", "-format", "%Q", dir.file(c.name)}), c.expected);
  }
}

TEST(CImageExportTest, BitmapFilesKeepTheirDepthAndTheirHeader) {
  TempDir dir;
  struct Case {
    int width, height, bits;
    size_t fileSize;
  };
  const Case cases[] = {
      {1000, 1, 24, 3054},     // 3,000 pixel bytes, already a multiple of 4
      {3, 2, 24, 54 + 2 * 12},  // rows padded to 4 bytes
      {5, 3, 32, 54 + 5 * 4 * 3},
      {3, 2, 16, 54 + 2 * 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
    // Row bytes rounded up to a multiple of 4: three 16-bit pixels are 6 bytes and become 8, five
    // 32-bit pixels are 20 and stay 20.
    const int stride = (c.width * c.bits / 8 + 3) & ~3;
    std::vector<BYTE> dib(40 + static_cast<size_t>(stride) * c.height, 0x5A);
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    *h = BITMAPINFOHEADER{};
    // biSizeImage stays 0, which is allowed for uncompressed bitmaps, so the exporter cannot take
    // the pixel size from that field.
    h->biSize = 40, h->biWidth = c.width, h->biHeight = c.height, h->biPlanes = 1;
    h->biBitCount = static_cast<WORD>(c.bits);
    CBmpExport exporter;
    ASSERT_EQ(exporter.Open(Drive(dir, "b.bmp").c_str()), EXPORT_OK);
    ASSERT_EQ(Write(exporter, dib), EXPORT_OK);
    const std::vector<uint8_t> file = ReadBytes(dir.file("b.bmp"));
    // The cases write to the same name. The first file has 3,054 bytes and the next 78, so this
    // also shows that an older, longer file is cut and not just overwritten at its start.
    ASSERT_EQ(file.size(), c.fileSize);
    const auto u32 = [&](size_t at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24; };
    EXPECT_EQ(u32(2), c.fileSize);
    EXPECT_EQ(u32(10), 54u);
    // The depth sits 14 bytes into the info header, which itself starts at byte 14.
    EXPECT_EQ(file[28], c.bits);
    // The filler value right at 54 shows that the pixels begin there, with nothing inserted after
    // the header.
    EXPECT_EQ(file[54], 0x5A);
  }
}

TEST(CImageExportTest, WritesThatCannotSucceedSayWhy) {
  TempDir dir;
  std::vector<BYTE> dib = imaging_test::MakeDib(8, 8);
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  CJpegExport unnamed;
  // Open was never called, so there is no file name, and the write reports that although its
  // picture is good.
  EXPECT_EQ(Write(unnamed, dib), EXPORT_NO_NAME);
  struct Case {
    const char* what;
    int exporter;  // list place
    const char* name;
    const BITMAPINFOHEADER* header;
    int size;
    int result;
  };
  // A missing header or a size of 0 is a bad argument, while a buffer shorter than its header
  // promises is a failed write. The size lacking one byte checks the exact limit; 60 leaves 20
  // bytes for the pixels of an 8 × 8 picture.
  const Case cases[] = {
      {"no header", 0, "a.jpg", nullptr, 100, EXPORT_BAD_ARGUMENT},
      {"no size", 1, "a.bmp", h, 0, EXPORT_BAD_ARGUMENT},
      {"pixels past the buffer", 0, "a.jpg", h, static_cast<int>(dib.size()) - 1, EXPORT_FAILED},
      {"pixels past the buffer", 3, "a.png", h, 60, EXPORT_FAILED},
      {"a folder that does not exist", 2, "none/a.tif", h, static_cast<int>(dib.size()), EXPORT_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The place counts exporters, not formats: place 3 takes "a.png" here, while format index 3 is
    // PCX.
    std::unique_ptr<CBitmapExportBase> exporter = CImageExport::MakeExporter(c.exporter);
    // Open succeeds even for a folder that does not exist; the missing folder shows when Write
    // runs.
    ASSERT_EQ(exporter->Open(Drive(dir, c.name).c_str()), EXPORT_OK);
    EXPECT_EQ(exporter->Write(0, c.header, c.size, nullptr, 0, nullptr), c.result);
  }
  // A refused write must not leave an empty or partial file under the chosen name.
  EXPECT_FALSE(std::ifstream(dir.file("a.jpg")).good());
  EXPECT_FALSE(std::ifstream(dir.file("a.png")).good());
}

TEST(CImageExportTest, TiffOptionsChooseJpegCompressionAndItsQuality) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("tiffinfo"), "libtiff's tools");
  TempDir dir;
  std::vector<BYTE> dib = imaging_test::MakeDib(40, 32);
  CImageExport exporter;
  ASSERT_EQ(exporter.Open(Drive(dir, "j.tif").c_str()), EXPORT_OK);
  // Choosing the format by index brings its options into use even though the name already led to
  // TIFF. Without this call the same kind of file is written uncompressed.
  ASSERT_EQ(exporter.SelectFormat(2), EXPORT_OK);  // the TIFF options: JPEG, factor 30
  EXPECT_TRUE(exporter.HasOptionsDialog());
  ASSERT_EQ(Write(exporter, dib), EXPORT_OK);
  const std::string info = RunProgram({"tiffinfo", dir.file("j.tif")});
  EXPECT_NE(info.find("Compression Scheme: JPEG"), std::string::npos) << info;

  struct Percent {
    int percent, factor;
  };
  // The factor runs against the percentage, from 2 at 100 percent to 275 at 0. At 50 percent, 2 +
  // 50 × 273 / 100 = 138.5 is cut to 138, and (275 - 138) × 100 / 273 gives 50 again, so these
  // three values survive the way there and back.
  for (const Percent& p : {Percent{100, 2}, Percent{0, 275}, Percent{50, 138}}) {
    EXPECT_EQ(CLeadTools_Tiff_Options::PercentToQualityFactor(p.percent), p.factor);
    EXPECT_EQ(CLeadTools_Tiff_Options::QualityFactorToPercent(p.factor), p.percent);
  }
}

// A writer asks the dispatcher for options: it gets those of a format
// chosen by index, none when only the name chose the exporter. Without a
// registered dialog the options have none to show.
TEST(CImageExportTest, TheDispatcherHandsOutTheOptionsOfTheChosenFormat) {
  TempDir dir;
  CImageExport byName;
  ASSERT_EQ(byName.Open(Drive(dir, "n.tif").c_str()), EXPORT_OK);
  IImageExportOptions* options = nullptr;
  EXPECT_EQ(byName.CreateOptions(&options), EXPORT_NOT_SUPPORTED);
  // The pointer stays null on refusal, so a caller that releases whatever is not null has nothing
  // to release.
  EXPECT_EQ(options, nullptr);

  CImageExport byIndex;
  ASSERT_EQ(byIndex.Open(Drive(dir, "i.tif").c_str()), EXPORT_OK);
  ASSERT_EQ(byIndex.SelectFormat(2), EXPORT_OK);
  // Same exporter and extension as above; the call to SelectFormat is what makes options
  // available.
  ASSERT_EQ(byIndex.CreateOptions(&options), EXPORT_OK);
  ASSERT_NE(options, nullptr);
  const void* value = nullptr;
  EXPECT_EQ(options->QueryValue("IID_LT_OPTIONS", &value), EXPORT_OK);
  EXPECT_EQ(options->ShowDialog(), EXPORT_NOT_SUPPORTED);
  // CreateOptions also passes a reference to the caller, which must be released here.
  options->Release();
  // This object lives on the stack and ends with the test, so Release is not called on it.
  CJpegExportOptions jpeg;
  EXPECT_EQ(jpeg.ShowDialog(), EXPORT_NOT_SUPPORTED);
  EXPECT_EQ(jpeg.GetQuality(), CJpegExportOptions::kDefaultQuality);
}

}  // namespace

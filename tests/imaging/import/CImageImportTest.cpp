// The importer dispatcher: which importer takes which file, the decoder's
// reductions, reads into the caller's memory, and refusals of bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/import/CImageImport.h"
#include "imaging/import/CJpgImport.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Drives the importer dispatcher over small files written to a temporary directory and checks
// result codes, the current importer index and the sizes handed back. Open only settles on a
// starting importer, so unreadable content or a missing file shows up in the GetImageInfo call
// that follows it. ReadNew and ReadSplit hand out buffers that FreeBuffers takes back, while
// ReadPixels and ReadInto fill memory the test owns.
std::string InDir(const TempDir& dir, const std::string& name) { return platform::ToDrivePath(dir.file(name)); }

TEST(CImageImportTest, EachFileGoesToTheImporterItsNameAndContentFit) {
  TempDir dir;
  ASSERT_TRUE(imaging_test::WriteJpeg(InDir(dir, "photo.JPG"), 64, 48));
  ASSERT_TRUE(imaging_test::WriteJpeg(InDir(dir, "photo.jpeg"), 64, 48));
  ASSERT_TRUE(imaging_test::WritePng(InDir(dir, "picture.png"), 30, 20));
  ASSERT_TRUE(imaging_test::WritePng(InDir(dir, "png-named.bmp"), 30, 20));
  ASSERT_TRUE(imaging_test::WritePng(InDir(dir, "png-named.jpg"), 30, 20));
  dir.write("noise.jpg", std::string(500, 'x'));
  struct Case {
    const char* name;
    // Open makes its choice before the content is judged: the PNG named .bmp starts at index 1 and
    // moves to 2 only in GetImageInfo.
    int openIndex;   // importer after Open
    int infoResult;  // GetImageInfo
    // Stays at the opening index when that importer copes, moves to 2 when the general importer
    // has to take over, and drops to -1 once nobody could read the file.
    int infoIndex;   // importer after GetImageInfo
    int width, height;
  };
  const Case cases[] = {
      {"photo.JPG", 0, 0, 0, 64, 48},   // the JPEG importer, whatever the case
      {"photo.jpeg", 0, 0, 0, 64, 48},  // every JPEG name, so large photos get its reduced decode
      {"picture.png", 2, 0, 2, 30, 20},  {"png-named.bmp", 1, 0, 2, 30, 20},  // the content decides
      {"png-named.jpg", 0, 0, 2, 30, 20},  // the JPEG importer gives up, the general one reads it
      {"noise.jpg", 0, 1, -1, 0, 0},       // nobody reads it: the first failure
      {"missing.png", 2, 5, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageImport import;
    // Expected to succeed for missing.png too; the missing file is reported by GetImageInfo, as
    // code 5.
    EXPECT_EQ(import.Open(InDir(dir, c.name).c_str()), 0);
    EXPECT_EQ(import.GetCurrentIndex(), c.openIndex);
    IMAGE_IMPORT_INFO info{};
    EXPECT_EQ(import.GetImageInfo(&info, 1, nullptr), c.infoResult);
    EXPECT_EQ(import.GetCurrentIndex(), c.infoIndex);
    // The refused files have no picture, and a failed ASSERT on ReadNew below would end the whole
    // test rather than this case.
    if (c.infoResult != 0) continue;
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.outputFormat, 1);
    BITMAPINFOHEADER* dib = nullptr;
    unsigned size = 0;
    ASSERT_EQ(import.ReadNew(&dib, &size, nullptr), 0);
    EXPECT_EQ(dib->biWidth, c.width);
    EXPECT_EQ(dib->biHeight, c.height);
    EXPECT_EQ(dib->biBitCount, 24);
    // The size counts the 40-byte header and rows padded to 4 bytes: at 30 x 20 a row is 90 bytes
    // made up to 92, so 40 + 92 * 20 = 1880.
    EXPECT_EQ(size, 40u + ((c.width * 3 + 3) & ~3u) * c.height);
    import.FreeBuffers();
  }
}

TEST(CImageImportTest, JpegReductionsApplyOnlyWhenTheBufferIsTooSmall) {
  TempDir dir;
  const std::string path = InDir(dir, "big.jpg");
  ASSERT_TRUE(imaging_test::WriteJpeg(path, 1001, 601));
  struct Case {
    int flags;
    // 600 x 400 gives 1800 * 400 = 720000 bytes. The full picture needs 3004 * 601 = 1805404 and
    // does not fit, while the half needs 1504 * 301 = 452704 and does. 300 x 200 gives 180000, too
    // little even for the half.
    int bufferWidth, bufferHeight;  // the buffer holds this picture
    int result, width, height;
  };
  const Case cases[] = {
      {1, 600, 400, 0, 501, 301},    // half: (n + 1) / 2
      {2, 600, 400, 0, 251, 151},    // quarter: (n + 3) / 4
      {4, 600, 400, 0, 126, 76},     // eighth: (n + 7) / 8
      {7, 600, 400, 0, 126, 76},     // several: the strongest
      {0, 600, 400, 3, 0, 0},        // no reduction allowed: too small
      {1, 300, 200, 3, 0, 0},        // half still does not fit
      {1, 1001, 601, 0, 1001, 601},  // room for all: no reduction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " buffer " << c.bufferWidth);
    CImageImport import;
    ASSERT_EQ(import.Open(path.c_str()), 0);
    // Pixel rows only: ReadPixels takes the header separately, so no 40 bytes are added here.
    std::vector<BYTE> buffer(static_cast<size_t>((c.bufferWidth * 3 + 3) & ~3) * c.bufferHeight);
    BITMAPINFOHEADER header{};
    IMAGE_READ_OPTIONS options;
    options.flags = c.flags;
    EXPECT_EQ(import.ReadPixels(&header, buffer.data(), static_cast<unsigned>(buffer.size()), &options), c.result);
    if (c.result != 0) continue;
    EXPECT_EQ(header.biWidth, c.width);
    EXPECT_EQ(header.biHeight, c.height);
    EXPECT_EQ(header.biSizeImage, static_cast<DWORD>(((c.width * 3 + 3) & ~3) * c.height));
  }
}

TEST(CImageImportTest, ReadIntoLeavesATooSmallDibAlone) {
  TempDir dir;
  const std::string path = InDir(dir, "p.jpg");
  ASSERT_TRUE(imaging_test::WriteJpeg(path, 20, 10));
  // In 24-bit rows 19 pixels pad to 60 bytes just as 20 do, so a check on the byte count alone
  // would not tell the two apart.
  for (int width : {19, 20}) {
    SCOPED_TRACE(width);
    std::vector<BYTE> dib = imaging_test::MakeDib(width, 10);
    const std::vector<BYTE> before = dib;
    CImageImport import;
    ASSERT_EQ(import.Open(path.c_str()), 0);
    // The code is 0 whether or not pixels were written, so only comparing the bytes shows what
    // happened.
    EXPECT_EQ(
        import.ReadInto(reinterpret_cast<BITMAPINFOHEADER*>(dib.data()), static_cast<unsigned>(dib.size()), nullptr),
        0);
    EXPECT_EQ(dib == before, width == 19);  // one pixel narrower: nothing decoded
  }
}

TEST(CImageImportTest, RefusesBadCallsWithTheirCodes) {
  // Without an Open there is no file name, and the code is the same 5 as for a file that does not
  // exist.
  CImageImport noName;
  IMAGE_IMPORT_INFO info{};
  EXPECT_EQ(noName.GetImageInfo(&info, 1, nullptr), 5);
  TempDir dir;
  const std::string path = InDir(dir, "p.jpg");
  ASSERT_TRUE(imaging_test::WriteJpeg(path, 20, 10));
  CImageImport import;
  ASSERT_EQ(import.Open(path.c_str()), 0);
  EXPECT_EQ(import.ReadNew(nullptr, nullptr, nullptr), 7);
  IMAGE_READ_OPTIONS odd;
  odd.reserved1 = 1;
  BITMAPINFOHEADER* dib = nullptr;
  // Starts at 1 so that the 0 checked below proves the refused call cleared it.
  unsigned size = 1;
  EXPECT_EQ(import.ReadNew(&dib, &size, &odd), 7);
  EXPECT_EQ(dib, nullptr);
  EXPECT_EQ(size, 0u);
  // A null name is refused by Open itself, unlike the name of a missing file, which Open accepts.
  EXPECT_EQ(CImageImport().Open(nullptr), 3);
}

TEST(CImageImportTest, ReadSplitHandsOutHeaderAndPixelsApart) {
  TempDir dir;
  const std::string path = InDir(dir, "p.png");
  ASSERT_TRUE(imaging_test::WritePng(path, 7, 5));
  CImageImport import;
  ASSERT_EQ(import.Open(path.c_str()), 0);
  BITMAPINFOHEADER* header = nullptr;
  BYTE* pixels = nullptr;
  unsigned size = 0;
  ASSERT_EQ(import.ReadSplit(&header, &pixels, &size, nullptr), 0);
  EXPECT_EQ(header->biWidth, 7);
  // Here the size covers the pixels alone: 7 * 3 = 21 bytes padded to 24, times 5 rows. ReadNew's
  // size includes the header.
  EXPECT_EQ(size, 24u * 5);
  // The pixels do not follow the header as they would in a packed DIB, so a caller has to use both
  // pointers.
  EXPECT_NE(reinterpret_cast<BYTE*>(header) + 40, pixels);
  import.FreeBuffers();
}

}  // namespace

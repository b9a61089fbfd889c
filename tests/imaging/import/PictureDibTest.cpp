// Pictures loaded as packed DIBs for the layers below the importers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/media/PictureDib.h"
#include "imaging/import/CPictureDibReader.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Checks that LoadPictureAsDib turns a picture file into one block of header and 24-bit rows
// through whichever reader is registered, and that it gives nothing when there is no reader or no
// readable file. The registration outlives a single test, so TearDown clears it to keep one test
// from deciding the outcome of the next.
class PictureDibTest : public ::testing::Test {
 protected:
  void TearDown() override { RegisterPictureDibReader(nullptr); }
  std::string Path(const std::string& name) { return platform::ToDrivePath(dir_.file(name)); }
  TempDir dir_;
};

TEST_F(PictureDibTest, APictureBecomesBottomUpRowsOfItsFullSize) {
  // 5 x 3, all (B, G, R) = (30, 20, 10) but the top-left pixel (50, 100, 200).
  std::vector<uint8_t> bits(5 * 4 * 3);
  // Four bytes per pixel, blue first, with the fourth byte at 255 throughout.
  for (size_t i = 0; i < bits.size(); i += 4) bits[i] = 30, bits[i + 1] = 20, bits[i + 2] = 10, bits[i + 3] = 255;
  uint8_t* topLeft = &bits[0];
  topLeft[0] = 50, topLeft[1] = 100, topLeft[2] = 200;
  const std::string png = Path("picture.png");
  ASSERT_TRUE(lumira::imaging::EncodePngFile(png.c_str(), bits.data(), 5, 3, false, false));
  // Has to come before the load, which returns nothing while no reader is registered.
  RegisterPictureDibReaderService();

  PictureDibInfo info;
  const std::unique_ptr<BYTE[]> dib = LoadPictureAsDib(png.c_str(), &info);
  ASSERT_TRUE(dib);
  EXPECT_EQ(info.outputFormat, 1);
  EXPECT_EQ(info.width, 5);
  EXPECT_EQ(info.height, 3);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.get());
  EXPECT_EQ(header->biSize, 40u);
  EXPECT_EQ(header->biWidth, 5);
  EXPECT_EQ(header->biHeight, 3);
  EXPECT_EQ(header->biPlanes, 1);
  EXPECT_EQ(header->biBitCount, 24);
  EXPECT_EQ(header->biCompression, 0u);
  const BYTE* rows = dib.get() + 40;
  const int stride = 16;  // 15 bytes made up to a multiple of 4
  // Rows are stored bottom-up, so the picture's top row is the last of the three, 32 bytes after
  // the first.
  const BYTE* top = rows + 2 * stride;
  EXPECT_EQ(std::vector<int>(top, top + 6), (std::vector<int>{50, 100, 200, 30, 20, 10}));
  EXPECT_EQ(std::vector<int>(rows, rows + 3), (std::vector<int>{30, 20, 10}));
}

TEST_F(PictureDibTest, NoPictureWithoutAReaderOrFromAnUnreadableFile) {
  dir_.write("noise.png", std::string(300, 'x'));
  const std::string noise = Path("noise.png");
  const std::string missing = Path("missing.png");
  struct Case {
    const char* what;
    bool registered;
    const char* path;
  };
  const Case cases[] = {
      {"no reader registered", false, noise.c_str()},
      {"not a picture", true, noise.c_str()},
      {"no such file", true, missing.c_str()},
      {"no path", true, nullptr},
  };
  for (const Case& c : cases) {
    // Each case starts from no reader, so its result depends on its own flag and not on the case
    // before it.
    RegisterPictureDibReader(nullptr);
    if (c.registered) RegisterPictureDibReaderService();
    PictureDibInfo info;
    // A leftover value, so that the 0 expected below shows the failed load resets the caller's
    // info.
    info.width = 77;
    EXPECT_FALSE(LoadPictureAsDib(c.path, &info)) << c.what;
    EXPECT_EQ(info.width, 0) << c.what;
  }
}

}  // namespace

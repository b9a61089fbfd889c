// Image headers of the image-processing functions: pictures described over
// packed DIB memory, deep clones, floating-point fills and border modes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Ipl.h"

namespace {

// A packed DIB: the 40-byte header, `colours` table entries, then the rows.
std::vector<char> PackedDib(int width, int height, int bitCount, DWORD clrUsed, int colours, DWORD compression = BI_RGB) {
  // Rows are padded to whole 32-bit words: three 24-bit pixels take 72 bits, hence 12 bytes, and
  // three 8-bit pixels take 4.
  const int stride = ((width * bitCount + 31) / 32) * 4;
  std::vector<char> block(sizeof(BITMAPINFOHEADER) + colours * 4 + stride * (height < 0 ? -height : height));
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = width;
  // The sign is kept, since a negative height marks a top-down DIB; only the size of the block
  // uses the absolute value.
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = static_cast<WORD>(bitCount);
  h->biCompression = compression;
  // Passed apart from `colours` because zero here means the full table for 8-bit pictures: clrUsed
  // 0 goes with 256 entries.
  h->biClrUsed = clrUsed;
  // Each pixel byte holds the low byte of its own offset, so a copy taken from a shifted position
  // would not compare equal.
  for (size_t i = sizeof(BITMAPINFOHEADER) + colours * 4; i < block.size(); ++i) block[i] = static_cast<char>(i);
  return block;
}

TEST(IplHeaderTest, PackedDibsAreDescribedInPlaceOrCloned) {
  struct Case {
    const char* what;
    int bitCount, height;
    DWORD clrUsed;
    int colours, channels, origin;
  } const cases[] = {
      {"8-bit with the full grey table", 8, 2, 0, 256, 1, IPL_ORIGIN_BL},
      {"8-bit with 16 colours used", 8, 2, 16, 16, 1, IPL_ORIGIN_BL},
      {"24-bit top-down", 24, -2, 0, 0, 3, IPL_ORIGIN_TL},
      {"32-bit", 32, 3, 0, 0, 4, IPL_ORIGIN_BL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> block = PackedDib(3, c.height, c.bitCount, c.clrUsed, c.colours);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
    // The pixels start behind the table: at byte 104 with 16 colours, at 1064 with 256.
    char* pixels = block.data() + sizeof(BITMAPINFOHEADER) + c.colours * 4;
    // Starts as true so that the check below proves the call wrote false.
    bool cloned = true;
    IplImage* view = iplTranslateDIB(header, &cloned, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(cloned);
    EXPECT_EQ(view->imageData, pixels);
    EXPECT_EQ(view->nChannels, c.channels);
    EXPECT_EQ(view->origin, c.origin);
    EXPECT_EQ(view->height, c.height < 0 ? -c.height : c.height);
    EXPECT_EQ(static_cast<size_t>(view->imageSize), block.size() - (pixels - block.data()));
    // Only the header is freed, as the pixels still belong to `block`.
    iplDeallocate(view, IPL_IMAGE_HEADER);

    IplImage* copy = iplTranslateDIB(header, &cloned, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(cloned);
    EXPECT_NE(copy->imageData, pixels);
    EXPECT_EQ(std::memcmp(copy->imageData, pixels, copy->imageSize), 0);
    // The clone has pixels of its own, so here they are freed along with the header.
    iplDeallocate(copy, IPL_IMAGE_ALL);
  }
  // With BI_BITFIELDS three DWORD colour masks follow the header; the three table entries make
  // room for them.
  std::vector<char> masks = PackedDib(3, 2, 32, 0, 3, BI_BITFIELDS);
  EXPECT_EQ(iplTranslateDIB(reinterpret_cast<BITMAPINFOHEADER*>(masks.data()), nullptr, 0), nullptr);
  std::vector<char> sixteen = PackedDib(3, 2, 16, 0, 0);
  EXPECT_EQ(iplTranslateDIB(reinterpret_cast<BITMAPINFOHEADER*>(sixteen.data()), nullptr, 0), nullptr);
  EXPECT_EQ(iplTranslateDIB(nullptr, nullptr, 0), nullptr);
}

TEST(IplHeaderTest, ClonesOwnTheirPixelsRegionAndBorders) {
  // Five pixels of three bytes are 15, aligned to 16 bytes a row. The region has channel 0, which
  // selects all channels, and covers 2 x 2 pixels from (1, 1).
  IplImage* image = iplCreateImageHeader(3, 0, IPL_DEPTH_8U, "RGB", "BGR", IPL_DATA_ORDER_PIXEL, IPL_ORIGIN_BL,
                                         IPL_ALIGN_4BYTES, 5, 4, iplCreateROI(0, 1, 1, 2, 2), nullptr, nullptr, nullptr);
  ASSERT_NE(image, nullptr);
  iplAllocateImage(image, 0, 0);
  ASSERT_NE(image->imageData, nullptr);
  // The values wrap at a byte, from i = 37 on (259 becomes 3), and differ between neighbours.
  for (int i = 0; i < image->imageSize; ++i) image->imageData[i] = static_cast<char>(i * 7);
  iplSetBorderMode(image, IPL_BORDER_REPLICATE, IPL_SIDE_TOP | IPL_SIDE_RIGHT, 9);
  // The arrays are indexed by side: 0 is the top, 1 the bottom, 3 the right.
  EXPECT_EQ(image->BorderMode[0], IPL_BORDER_REPLICATE);
  EXPECT_EQ(image->BorderConst[0], 9);
  EXPECT_EQ(image->BorderMode[3], IPL_BORDER_REPLICATE);
  EXPECT_EQ(image->BorderMode[1], IPL_BORDER_CONSTANT) << "sides not named keep their mode";

  IplImage* clone = iplCloneImage(image);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->imageData, image->imageData);
  EXPECT_EQ(clone->imageSize, image->imageSize);
  EXPECT_EQ(std::memcmp(clone->imageData, image->imageData, image->imageSize), 0);
  ASSERT_NE(clone->roi, nullptr);
  // The region must be a copy too, or freeing the original would leave the clone with a dangling
  // pointer.
  EXPECT_NE(clone->roi, image->roi);
  EXPECT_EQ(clone->roi->xOffset, 1);
  EXPECT_EQ(clone->roi->width, 2);
  EXPECT_EQ(std::memcmp(clone->BorderMode, image->BorderMode, sizeof image->BorderMode), 0);
  EXPECT_EQ(std::memcmp(clone->BorderConst, image->BorderConst, sizeof image->BorderConst), 0);
  iplDeallocate(image, IPL_IMAGE_ALL);
  // Byte 7 was filled with 7 * 7 = 49; it is read after the original is gone.
  EXPECT_EQ(clone->imageData[7], static_cast<char>(49)) << "the clone outlives its original";
  iplDeallocate(clone, IPL_IMAGE_ALL);
}

TEST(IplHeaderTest, FloatFillsKeepToTheRegionOfInterest) {
  IplImage* image = iplCreateImageHeader(2, 0, IPL_DEPTH_32F, "GRAY", "GRAY", IPL_DATA_ORDER_PIXEL, IPL_ORIGIN_TL,
                                         IPL_ALIGN_4BYTES, 4, 3, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(image, nullptr);
  iplAllocateImageFP(image, 1, 1.5f);
  ASSERT_NE(image->imageData, nullptr);
  // Set only after the allocation has filled the whole image with 1.5, so that samples outside the
  // region show whether the next fill strayed.
  image->roi = iplCreateROI(0, 1, 1, 2, 1);
  iplSetFP(image, 7.0f);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      for (int ch = 0; ch < 2; ++ch) {
        // widthStep counts bytes, so the row is found before the cast to float; within it, samples
        // are two to a pixel.
        const float v = reinterpret_cast<const float*>(image->imageData + y * image->widthStep)[x * 2 + ch];
        // The region is columns 1 and 2 of row 1. Both channels change there, 4 samples of 24.
        EXPECT_EQ(v, y == 1 && (x == 1 || x == 2) ? 7.0f : 1.5f) << x << "," << y << "," << ch;
      }
  iplDeallocate(image, IPL_IMAGE_ALL);

  IplImage* bytes = iplCreateImageHeader(1, 0, IPL_DEPTH_8U, "GRAY", "GRAY", IPL_DATA_ORDER_PIXEL, IPL_ORIGIN_TL,
                                         IPL_ALIGN_4BYTES, 4, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(bytes, nullptr);
  iplAllocateImage(bytes, 1, 3);
  // The call must leave the image as it was: the 3 from the allocation stays.
  iplSetFP(bytes, 9.0f);
  EXPECT_EQ(bytes->imageData[0], 3) << "an 8-bit image is not a floating-point one";
  iplDeallocate(bytes, IPL_IMAGE_ALL);
}

}  // namespace

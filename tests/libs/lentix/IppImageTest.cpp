// The image wrapper: row steps and sizes of every layout, ownership of
// wrapped memory, and the operations that always fail.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "libs/lentix/IppImage.h"

namespace {

TEST(IppImageTest, StepsAndSizesOfEachLayout) {
  struct Case {
    const char* what;
    int width, height;
    unsigned channels;
    int32_t depth;
    bool planar;
    unsigned step, total;
  };
  const Case cases[] = {
      {"a 10-pixel RGB row pads 30 bytes to 32", 10, 3, 3, kDepth8u, false, 32, 96},
      {"float, 5 wide", 5, 2, 1, kDepth32f, false, 20, 40},
      {"float, 7 wide", 7, 2, 1, kDepth32f, false, 28, 56},
      {"planar 5 x 2 x 3: a step per plane row", 5, 2, 3, kDepth8u, true, 8, 48},
      {"double samples of the squared integral", 3, 2, 1, kDepth64f, false, 24, 48},
      {"two values a sample", 3, 1, 1, kDepth8u | kDepthDoubleRow, false, 8, 8},
  };
  for (const Case& c : cases) {
    IppImage image;
    EXPECT_NE(image.allocate(c.height, c.width, c.channels, c.depth, c.planar, kFormatRgb, kOrientTopLeft), nullptr)
        << c.what;
    EXPECT_EQ(image.step(), c.step) << c.what;
    EXPECT_EQ(image.totalSize(), c.total) << c.what;
    EXPECT_EQ(image.roi().width, c.width) << c.what;
    EXPECT_EQ(image.orientation(), kOrientTopLeft) << c.what;
    EXPECT_TRUE(image.isValid()) << c.what;
  }
  IppImage empty;
  EXPECT_EQ(empty.allocate(0, 0, 3, kDepth8u, false, kFormatRgb, 0), nullptr);
  EXPECT_FALSE(empty.isValid());
  // A geometry whose block would not fit 32 bits is an allocation failure.
  EXPECT_THROW(empty.allocate(70000, 70000, 3, kDepth64f, false, kFormatRgb, 0), IppImageException);
}

TEST(IppImageTest, AllocationByBitCount) {
  IppImage image;
  EXPECT_TRUE(image.allocateBits(2, 3, 1, 16, kFormatGrey, 0));
  EXPECT_EQ(image.depth(), 0x110);
  EXPECT_EQ(image.bitsPerSample(), 16);
  EXPECT_TRUE(image.allocateBits(2, 3, 1, 32, kFormatGrey, 0));
  EXPECT_EQ(image.depth(), 0x120);
  EXPECT_FALSE(image.allocateBits(2, 3, 1, 12, kFormatGrey, 0));
}

TEST(IppImageTest, WrappedMemoryStaysTheOwners) {
  std::vector<unsigned char> pixels(4 * 12, 7);
  IppImage view(kFormatBgr);
  view.wrapMemory(4, 3, 3, kDepth8u, false, 12, pixels.data(), kFormatBgr, kOrientBottomLeft);
  EXPECT_TRUE(view.borrowed());
  EXPECT_EQ(view.totalSize(), 48u);
  EXPECT_EQ(view.data(), pixels.data());
  view.release();
  EXPECT_EQ(view.formatCode(), kFormatRgb);
  EXPECT_FALSE(view.isValid());
  EXPECT_EQ(pixels[0], 7);  // and the sanitiser sees no free of it
}

TEST(IppImageTest, CopiesTakeRowsAcrossDifferentSteps) {
  // A borrowed source with a wider step than a copy of it needs.
  std::vector<unsigned char> pixels(2 * 16, 0);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 9; ++i) pixels[static_cast<std::size_t>(r) * 16 + i] = static_cast<unsigned char>(10 * r + i);
  IppImage view;
  view.wrapMemory(2, 3, 3, kDepth8u, false, 16, pixels.data(), kFormatBgr, kOrientTopLeft);
  IppImage copy(view);
  EXPECT_FALSE(copy.borrowed());
  EXPECT_EQ(copy.step(), 12u);
  EXPECT_EQ(copy.formatCode(), kFormatBgr);
  EXPECT_EQ(copy.orientation(), kOrientTopLeft);
  EXPECT_EQ(std::memcmp(copy.row(1), &pixels[16], 9), 0);
  const IppImage& same = copy;
  copy = same;
  EXPECT_EQ(copy.row(1)[8], 18);
}

TEST(IppImageTest, EnsureGeometryKeepsPixelsWhenNothingChanges) {
  IppImage image;
  image.allocate(4, 4, 1, kDepth8u, false, kFormatGrey, kOrientBottomLeft);
  unsigned char* before = image.data();
  before[0] = 42;
  image.ensureGeometry(4, 4, 1, kDepth8u, false);
  EXPECT_EQ(image.data(), before);
  EXPECT_EQ(image.data()[0], 42);
  image.ensureGeometry(5, 4, 1, kDepth8u, false);
  EXPECT_EQ(image.height(), 5);
  EXPECT_EQ(image.formatCode(), kFormatGrey);
}

TEST(IppImageTest, LoadAndSaveAlwaysFail) {
  IppImage image;
  EXPECT_THROW(image.load("x"), IppImageException);
  EXPECT_THROW(image.save("x"), IppImageException);
  image.allocate(1, 1, 1, kDepth8u, false, 8, 0);
  EXPECT_EQ(image.colourModel(), 3);
  image.allocate(1, 1, 1, kDepth8u, false, 10, 0);
  EXPECT_EQ(image.colourModel(), 0);
  image.allocate(1, 1, 1, kDepth8u, false, kFormatRgb, 0);
  EXPECT_EQ(image.colourModel(), -1);
}

}  // namespace

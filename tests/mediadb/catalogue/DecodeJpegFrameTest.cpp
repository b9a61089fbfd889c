/*
 * Tests DecodeJpegFrame and the CJpegFrameHolder it decodes into, using pictures generated at run
 * time. A PPM is written and compressed by cjpeg, and djpeg supplies the reference pixels as a
 * BMP. Tests that need these programs are skipped where they are not installed. Other checks cover
 * row padding, reuse of the bitmap and the out pointer after a failure.
 */
#include "mediadb/catalogue/DecodeJpegFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mediadb/catalogue/CJpegFrameHolder.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace mediadb {
namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A JPEG of a colour gradient made by cjpeg from a PPM the test writes.
std::vector<uint8_t> MakeJpeg(const TempDir& dir, int width, int height, const std::string& name) {
  // P6 is the binary PPM form: a text header, then three bytes for each pixel in the order red,
  // green, blue, with no padding between rows.
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Red climbs from 0 to 255 across the width: at width 37, x = 18 gives 18 * 255 / 36 = 127.
      // A width of 1 divides by 1, since width - 1 would be 0.
      ppm += static_cast<char>((x * 255) / (width > 1 ? width - 1 : 1));
      ppm += static_cast<char>((y * 255) / (height > 1 ? height - 1 : 1));
      ppm += static_cast<char>(((x + y) * 37) & 0xff);
    }
  const std::string ppmPath = dir.write(name + ".ppm", ppm);
  const std::string jpegPath = dir.file(name + ".jpg");
  int code = -1;
  RunProgram({"cjpeg", "-quality", "90", "-outfile", jpegPath, ppmPath}, &code);
  EXPECT_EQ(code, 0);
  return Bytes(TempDir::read(jpegPath));
}

uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  // memcpy copes with an offset such as 10 that is not aligned for a uint32_t. The bytes are taken
  // as they lie, so the host must be little-endian, and s must hold four bytes from `at`.
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

TEST(DecodeJpegFrame, PixelsMatchTheReferenceDecoderTopRowFirst) {
  if (!lumira::test::HaveProgram("cjpeg") || !lumira::test::HaveProgram("djpeg")) GTEST_SKIP() << "no cjpeg/djpeg";
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{37, 21}, Case{1, 9}, Case{64, 48}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TempDir dir;
    const std::vector<uint8_t> jpeg = MakeJpeg(dir, c.width, c.height, "frame");
    const std::string bmpPath = dir.file("frame.bmp");
    int code = -1;
    RunProgram({"djpeg", "-bmp", "-outfile", bmpPath, dir.file("frame.jpg")}, &code);
    ASSERT_EQ(code, 0);
    const std::string bmp = TempDir::read(bmpPath);
    // A BMP file keeps the offset of its pixel data in the four bytes at position 10.
    const uint32_t bmpOffset = Le32(bmp, 10);

    CJpegFrameHolder holder;
    uint8_t* out = nullptr;
    ASSERT_TRUE(DecodeJpegFrame(holder, jpeg.data(), jpeg.size(), &out));
    ASSERT_EQ(out, holder.Bitmap());
    uint32_t header[3];
    std::memcpy(header, out, sizeof header);
    EXPECT_EQ(header[0], CJpegFrameHolder::kHeaderBytes);
    EXPECT_EQ(header[1], static_cast<uint32_t>(c.width));
    EXPECT_EQ(header[2], static_cast<uint32_t>(c.height));
    // Rows are rounded up to a multiple of four bytes: width 37 needs 111 and gets 112, width 1
    // needs 3 and gets 4, width 64 needs exactly 192.
    const int stride = (c.width * 3 + 3) & ~3;
    ASSERT_EQ(holder.Stride(), stride);
    const uint8_t* pixels = out + header[0];
    for (int y = 0; y < c.height; ++y) {
      // The BMP is stored bottom-up; the frame top row first.
      const uint8_t* ref = reinterpret_cast<const uint8_t*>(bmp.data()) + bmpOffset +
                           static_cast<size_t>(c.height - 1 - y) * stride;
      const uint8_t* row = pixels + static_cast<size_t>(y) * stride;
      // A difference of 1 is accepted, as decoders may round differently. Comparing byte by byte
      // also fixes the channel order to the BMP's blue, green, red.
      for (int i = 0; i < c.width * 3; ++i) ASSERT_LE(std::abs(row[i] - ref[i]), 1) << "row " << y << " byte " << i;
      for (int i = c.width * 3; i < stride; ++i) EXPECT_EQ(row[i], 0) << "pad byte";
    }
  }
}

TEST(DecodeJpegFrame, WidthOneRowsCarryOnePadByte) {
  CJpegFrameHolder holder;
  ASSERT_NE(holder.BitmapFor(1, 3), nullptr);
  EXPECT_EQ(holder.Stride(), 4);
}

TEST(DecodeJpegFrame, FramesOfOneSizeReuseTheBitmapAndAnotherSizeReplacesIt) {
  if (!lumira::test::HaveProgram("cjpeg")) GTEST_SKIP() << "no cjpeg";
  TempDir dir;
  const std::vector<uint8_t> first = MakeJpeg(dir, 40, 30, "a");
  const std::vector<uint8_t> other = MakeJpeg(dir, 16, 16, "b");
  CJpegFrameHolder holder;
  uint8_t* out = nullptr;
  ASSERT_TRUE(DecodeJpegFrame(holder, first.data(), first.size(), &out));
  uint8_t* const block = out;
  // Cleared so that the second call has to set it again; the old pointer would otherwise pass the
  // comparison by itself.
  out = nullptr;
  ASSERT_TRUE(DecodeJpegFrame(holder, first.data(), first.size(), &out));
  EXPECT_EQ(out, block);
  ASSERT_TRUE(DecodeJpegFrame(holder, other.data(), other.size(), &out));
  EXPECT_EQ(holder.Width(), 16);
  EXPECT_EQ(holder.Height(), 16);
}

TEST(DecodeJpegFrame, FailuresLeaveOutUnchanged) {
  if (!lumira::test::HaveProgram("cjpeg")) GTEST_SKIP() << "no cjpeg";
  TempDir dir;
  const std::vector<uint8_t> jpeg = MakeJpeg(dir, 8, 8, "a");
  // Twenty bytes are enough for the start of a JPEG but not for a frame, so this input fails later
  // than the garbage, which has no start marker.
  const std::vector<uint8_t> truncated(jpeg.begin(), jpeg.begin() + 20);
  const std::vector<uint8_t> garbage(200, 0x5a);
  CJpegFrameHolder holder;
  // A real address instead of null, so that a failure that resets out to null is noticed too.
  uint8_t sentinel = 0;
  for (const std::vector<uint8_t>* bytes : {&truncated, &garbage}) {
    uint8_t* out = &sentinel;
    EXPECT_FALSE(DecodeJpegFrame(holder, bytes->data(), bytes->size(), &out));
    EXPECT_EQ(out, &sentinel);
  }
  EXPECT_FALSE(DecodeJpegFrame(holder, jpeg.data(), jpeg.size(), nullptr));
}

}  // namespace
}  // namespace mediadb

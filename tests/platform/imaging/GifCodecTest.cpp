#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imaging/PictureDecoders.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

struct Decoded {
  int width = 0, height = 0, stride = 0, allocations = 0;
  std::vector<uint8_t> bits;  // bottom-up B, G, R rows
  bool ok = false;
};

Decoded Decode(const std::string& bytes) {
  Decoded out;
  out.ok = lumira::imaging::DecodeGifMemory(
      reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), [&](int width, int height, int stride) -> uint8_t* {
        ++out.allocations;
        out.width = width, out.height = height, out.stride = stride;
        out.bits.assign(static_cast<size_t>(stride) * height, 0);
        return out.bits.data();
      });
  return out;
}

// Interlaced rows arrive in four passes; the picture is the same.
TEST(GifCodec, AnInterlacedGifDecodesAsItsPlainTwin) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  lumira::test::TempDir dir;
  for (const char* interlace : {"None", "GIF"}) {
    int code = -1;
    lumira::test::RunProgram({"convert", "-size", "13x21", "gradient:red-blue", "-interlace", interlace,
                              dir.file(std::string(interlace) + ".gif")},
                             &code);
    ASSERT_EQ(code, 0);
  }
  const Decoded plain = Decode(lumira::test::TempDir::read(dir.file("None.gif")));
  const Decoded interlaced = Decode(lumira::test::TempDir::read(dir.file("GIF.gif")));
  ASSERT_TRUE(plain.ok);
  ASSERT_TRUE(interlaced.ok);
  EXPECT_EQ(plain.width, 13);
  EXPECT_EQ(plain.height, 21);
  EXPECT_EQ(interlaced.bits, plain.bits);
  // Red at the top (the last row bottom-up), blue at the bottom.
  const uint8_t* top = plain.bits.data() + static_cast<size_t>(plain.height - 1) * plain.stride;
  EXPECT_GT(top[2], 200);
  EXPECT_LT(top[0], 50);
  EXPECT_GT(plain.bits[0], 200);
  EXPECT_LT(plain.bits[2], 50);
}

// A song's cover of 73 bytes whose header claims an 11,308-pixel square
// screen: its frame ends at once, so no screen is made (filling it took
// seconds and 380 MB for nothing).
TEST(GifCodec, AScreenLargerThanItsDataIsNeverMade) {
  const std::string cover = std::string("GIF89a,,,,(,l,,\xff\xff\xff\xff\xff\x93\x03\x93\x93\x93\x93\x93\x93\x93\x93\x97"
                                        "\x93\x01image/pn\xb0g\x00\x00\x01" "BP\x00\x00\x00\x01\x01P\x01\x01\x01\x01"
                                        "\x00\x01\xcb\x01\x01\x01Y\xa6j\x95\x01\x01\x15\x01\x01",
                                        73);
  const Decoded decoded = Decode(cover);
  EXPECT_FALSE(decoded.ok);
  EXPECT_EQ(decoded.allocations, 0);
}

}  // namespace

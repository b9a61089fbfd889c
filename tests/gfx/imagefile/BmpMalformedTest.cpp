// Forged BMP images are refused by the file and stream readers alike, and
// the picture held before stays.
#include <gtest/gtest.h>

#include <climits>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "tests/gfx/imagefile/BmpBuilder.h"
#include "tests/support/TempDir.h"

namespace {

using gfx_test::BmpFields;
using gfx_test::BuildBmp;

struct Case {
  const char* what;
  BmpFields fields;
  bool loads;
};

// Starts from the default 5×3 picture of 24 bits, so a case differs from a loadable image only in
// the fields its lambda sets. The lambdas must not capture, or they would not convert to a
// function pointer.
BmpFields With(void (*change)(BmpFields&)) {
  BmpFields f;
  change(f);
  return f;
}

TEST(BmpMalformedTest, ForgedHeadersAreRefusedByFileAndStream) {
  // The default image has 16-byte rows, 48 pixel bytes and 54 + 48 = 102 bytes in all. A size
  // field of 64 therefore leaves room for 10 pixel bytes, and the case with 20 pixel bytes has a
  // size field of 74 that agrees with the file but not with the dimensions. With bit-field masks
  // the three masks are written as table entries, which puts the pixels at 54 + 259 * 4 = 1090.
  const Case cases[] = {
      {"well-formed 24-bit", BmpFields{}, true},
      {"well-formed 8-bit", With([](BmpFields& f) { f.bitCount = 8; }), true},
      {"well-formed top-down", With([](BmpFields& f) { f.height = -3; }), true},
      {"well-formed core header", With([](BmpFields& f) { f.headerSize = 12, f.bitCount = 8; }), true},
      {"colour count 257", With([](BmpFields& f) { f.bitCount = 8, f.clrUsed = 257, f.colourTableEntries = 2; }), false},
      {"colour count 0xFFFFFFFF", With([](BmpFields& f) { f.bitCount = 8, f.clrUsed = 0xFFFFFFFF, f.colourTableEntries = 4; }), false},
      {"file size 0", With([](BmpFields& f) { f.fileSize = 0; }), false},
      {"size field short of the rows", With([](BmpFields& f) { f.fileSize = 54 + 10; }), false},
      {"pixels missing at the end", With([](BmpFields& f) { f.pixelBytes = 20; }), false},
      {"pixel offset past the file", With([](BmpFields& f) { f.pixelOffset = 1 << 20, f.fileSize = 200; }), false},
      {"negative width", With([](BmpFields& f) { f.width = -5; }), false},
      {"zero height", With([](BmpFields& f) { f.height = 0; }), false},
      {"height INT_MIN", With([](BmpFields& f) { f.height = INT_MIN; }), false},
      {"huge dimensions", With([](BmpFields& f) { f.width = 1 << 30, f.height = 1 << 30; }), false},
      {"width times stride overflows", With([](BmpFields& f) { f.width = 0x7FFFFFFF, f.height = 2; }), false},
      {"unknown depth", With([](BmpFields& f) { f.bitCount = 7; }), false},
      {"run-length compression", With([](BmpFields& f) { f.bitCount = 8, f.compression = 1; }), false},
      {"header size 64", With([](BmpFields& f) { f.headerSize = 64; }), false},
      {"bit-field masks followed by a full colour table",
       With([](BmpFields& f) { f.bitCount = 32, f.compression = 3, f.clrUsed = 256, f.colourTableEntries = 3 + 256; }),
       true},
  };
  lumira::test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes = BuildBmp(c.fields);
    const std::string path = dir.file("case.bmp");
    gfx_test::WriteFile(path, bytes);

    CRV_DIB fromFile;
    // A 2×2 picture with a name of its own: the forged images have other widths, so a refused load
    // that touched the picture would show in the checks below.
    ASSERT_TRUE(fromFile.Create(2, 2, 24, 0));
    fromFile.SetName("before");
    EXPECT_EQ(fromFile.LoadBMP(path.c_str()), c.loads);
    if (!c.loads) {
      EXPECT_EQ(fromFile.GetWidth(), 2);
      EXPECT_EQ(fromFile.GetName(), "before");
    } else {
      EXPECT_EQ(fromFile.GetWidth(), c.fields.headerSize == 12 ? 5 : c.fields.width);
    }

    CRVMemoryStream stream(bytes.data(), bytes.size());
    CRV_DIB fromStream;
    EXPECT_EQ(fromStream.LoadFromStream(stream), c.loads);
    if (c.loads) {
      // Equal sizes are asserted first, since memcmp would otherwise read past the shorter buffer.
      ASSERT_EQ(fromStream.GetStride() * fromStream.GetHeight(), fromFile.GetStride() * fromFile.GetHeight());
      EXPECT_EQ(0, memcmp(fromStream.GetBits(), fromFile.GetBits(), fromFile.GetStride() * fromFile.GetHeight()));
    }
  }
}

// With 8 bits the image has 54 header bytes, 1024 of colour table and 3 rows of 8, 1102 in all.
// The cuts from 0 to 1101 bytes thus fall inside each of these parts, while the size field, once
// present, still says 1102.
TEST(BmpMalformedTest, EveryTruncationOfAValidImageIsRefused) {
  BmpFields f;
  f.bitCount = 8;
  const std::vector<uint8_t> bytes = BuildBmp(f);
  for (size_t n = 0; n < bytes.size(); ++n) {
    CRVMemoryStream stream(bytes.data(), n);
    CRV_DIB dib;
    ASSERT_FALSE(dib.LoadFromStream(stream)) << n;
  }
}

}  // namespace

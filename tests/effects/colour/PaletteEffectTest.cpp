/*
 * Tests the palette effects from the file up: loading a bitmap into a palette, mapping pixels
 * through it by brightness, and choosing the palette through the analysis object. The first tests
 * write their own bitmaps to a temporary folder, with pixels that tell their position. The last
 * one loads the palettes installed with the program and so depends on them being in place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "effects/colour/CPalEffects.h"
#include "effects/colour/CParamPalEffects.h"
#include "effects/colour/CShiftParamPal.h"
#include "effects/core/CVidParam.h"
#include "platform/files/PathConversion.h"
#include "tests/effects/support/TestFrame.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
using lumira::test::TestFrame;

// Writes the number lowest byte first, as bitmap headers store it, over four bytes that must
// already exist.
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// A palette file as the program's "Palette" folder holds: pixel k of the
// single row is (k mod 256, k / 3, 255 - k mod 256), so that every entry
// tells where it came from.
std::string PaletteFile(int width = 768, int height = 1, int bits = 24, size_t pixelBytes = 2304) {
  // 54 bytes are the 14 of the file header and the 40 of the info header, so the pixels start at
  // offset 54. Width, height and depth are written as asked, independently of pixelBytes, which
  // lets a test make a header that disagrees with its data.
  std::string s(54, '\0');
  s[0] = 'B', s[1] = 'M';
  Put32(s, 2, static_cast<uint32_t>(54 + pixelBytes));
  Put32(s, 10, 54);
  Put32(s, 14, 40);
  Put32(s, 18, static_cast<uint32_t>(width));
  Put32(s, 22, static_cast<uint32_t>(height));
  s[26] = 1;
  s[28] = static_cast<char>(bits);
  for (size_t k = 0; k * 3 < pixelBytes; ++k) {
    s.push_back(static_cast<char>(k % 256));
    s.push_back(static_cast<char>(k / 3));
    s.push_back(static_cast<char>(255 - k % 256));
  }
  // Cuts off what the last whole pixel may have added beyond pixelBytes.
  s.resize(54 + pixelBytes);
  return s;
}

// The colour PaletteFile writes for pixel k, in the file's order of blue, green, red. The two
// formulas have to change together.
CVidEffPalette::Colour FilePixel(int k) {
  return {static_cast<BYTE>(k % 256), static_cast<BYTE>(k / 3), static_cast<BYTE>(255 - k % 256)};
}

TEST(Palette, EntriesAreTheFilesPixelsReversed) {
  TempDir dir;
  CVidEffPalette palette;
  ASSERT_TRUE(palette.LoadFile(platform::ToDrivePath(dir.write("p.bmp", PaletteFile())).c_str()));
  // Entry 0 must be pixel 767, which is (255, 255, 0), and entry 767 pixel 0. The ends would show
  // a reversal that is off by one.
  for (int i : {0, 1, 400, 765, 767}) {
    const CVidEffPalette::Colour want = FilePixel(767 - i), got = palette.Entry(i);
    EXPECT_EQ(std::memcmp(&want, &got, 3), 0) << "entry " << i;
  }
}

TEST(Palette, MalformedFilesLeaveThePaletteUnsetAndTheFrameUnchanged) {
  TempDir dir;
  const struct {
    std::string file;
    const char* what;
  } cases[] = {
      {PaletteFile(767), "narrower than 768"},
      {PaletteFile(768, 2, 24, 4608), "two rows"},
      {PaletteFile(768, 1, 32, 3072), "32 bits"},
      {PaletteFile().substr(0, 54 + 2303), "pixels cut short"},
      {PaletteFile().substr(0, 40), "header cut short"},
      {"", "empty"},
  };
  for (const auto& c : cases) {
    const std::string path = platform::ToDrivePath(dir.write("bad.bmp", c.file));
    CVidEffPalette palette;
    EXPECT_FALSE(palette.LoadFile(path.c_str())) << c.what;
    EXPECT_FALSE(palette.IsLoaded()) << c.what;
  }
  // A palette that cannot be found must leave the effect usable: it has nothing to map through and
  // passes the frame on as it came.
  CPaletteRecord record;
  record.paletteFile = "Palette\\NoSuchPalette.bmp";
  CPalEffects missing(record);
  EXPECT_FALSE(missing.GetPalette().IsLoaded());
  TestFrame f = TestFrame::Pattern(5, 3);
  const TestFrame before = f;
  missing.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
  EXPECT_EQ(f.bytes, before.bytes);
}

TEST(Palette, MappingIndexesByBrightness) {
  TempDir dir;
  CVidEffPalette palette;
  ASSERT_TRUE(palette.LoadFile(platform::ToDrivePath(dir.write("p.bmp", PaletteFile())).c_str()));
  // The weights 231, 450 and 87 add up to 768, so white gives 768 * 255 >> 8 = 765, the same top
  // entry as the plain sum 3 * 255. The third case gives 16800 >> 8 = 65, where the plain sum is
  // 60.
  const struct {
    bool weighted;
    BYTE blue, green, red;
    int entry;
  } cases[] = {
      {true, 255, 255, 255, 765},                               // white
      {true, 0, 0, 0, 0},                                       //
      {true, 10, 20, 30, (231 * 30 + 450 * 20 + 87 * 10) >> 8},  // weighted sum
      {false, 10, 20, 30, 60},                                  // plain sum
  };
  for (const auto& c : cases) {
    TestFrame f = TestFrame::Filled(3, 2, c.blue, c.green, c.red);
    const TestFrame before = f;
    CPalEffects::MapThrough(palette, c.weighted, f.data(), f.size(), f.width, f.height);
    const CVidEffPalette::Colour want = palette.Entry(c.entry);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) ASSERT_EQ(std::memcmp(f.Pixel(x, y), &want, 3), 0) << "entry " << c.entry;
    // Three pixels take 9 bytes of a row that is padded to 12, so byte 9 is the first one of
    // padding.
    EXPECT_EQ(f.bytes[9], before.bytes[9]) << "padding untouched";
  }
}

TEST(Palette, MusicPaletteFollowsTheAnalysisAndStepsOnTriggers) {
  TempDir dir;
  CVidEffPalette palette;
  ASSERT_TRUE(palette.LoadFile(platform::ToDrivePath(dir.write("p.bmp", PaletteFile())).c_str()));
  CVidParam analysis;
  CParamPalEffects music(CVidEffDescriptor{});
  TestFrame f = TestFrame::Filled(2, 2, 1, 2, 3);
  music.Process(f.data(), f.size(), 2, 2, 0, &analysis);
  const CVidEffPalette* own = static_cast<const CVidParam&>(analysis).GetCurrentPalette();
  ASSERT_NE(own, nullptr) << "the analysis's own music palettes lie beside the program";
  // The pixel (1, 2, 3) maps to entry 6 by the plain sum, and by the weighted one too: 1680 >> 8 =
  // 6.
  EXPECT_EQ(f.Pixel(0, 0)[0], own->Entry(6).blue);
  // The frame has to be filled again, since the first pass replaced its colours.
  f = TestFrame::Filled(2, 2, 1, 2, 3);
  analysis.SetCurrentPalette(&palette);
  music.Process(f.data(), f.size(), 2, 2, 0, &analysis);
  EXPECT_EQ(f.Pixel(0, 0)[0], palette.Entry(6).blue);

  CShiftParamPal previous(-1, CVidEffDescriptor{});
  previous.Process(f.data(), f.size(), 2, 2, 0, &analysis);
  EXPECT_EQ(analysis.GetPaletteNumber(), 0) << "nothing without a trigger";
  // One trigger and two frames: the first frame steps from palette 0 back to the last, and the
  // second must not step again.
  previous.OnTriggerOn(nullptr);
  previous.Process(f.data(), f.size(), 2, 2, 0, &analysis);
  previous.Process(f.data(), f.size(), 2, 2, 0, &analysis);
  EXPECT_EQ(analysis.GetPaletteNumber(), CVidParam::kPalettes - 1) << "one step per trigger, wrapping";
}

}  // namespace

namespace {

TEST(InstalledPalettes, EveryCataloguePaletteLoadsAndSepiaIsWarm) {
  for (const char* name : {"Sepia", "Rainbow", "Chrom", "Fire", "Graun", "Nova", "Quecksilber", "Radar", "Echo2",
                           "Echo4", "Echo5"}) {
    CVidEffPalette palette;
    EXPECT_TRUE(palette.Load((std::string("Palette\\") + name + ".bmp").c_str())) << name;
  }
  // Set up with weighted brightness, so the entries a pixel can reach are 0 to 765. The loop below
  // therefore leaves out the last two of the 768.
  CPaletteRecord record;
  record.paletteFile = "Palette\\Sepia.bmp";
  record.weighted = true;
  CPalEffects sepia(record);
  const CVidEffPalette& palette = sepia.GetPalette();
  ASSERT_TRUE(palette.IsLoaded());
  // Below any real level, so that the first entry passes.
  int previous = -1;
  for (int i = 0; i <= 765; ++i) {
    const CVidEffPalette::Colour c = palette.Entry(i);
    ASSERT_TRUE(c.red >= c.green && c.green >= c.blue) << "warm at " << i;
    const int level = c.red + c.green + c.blue;
    ASSERT_GE(level, previous) << "never darker for a brighter pixel, at " << i;
    previous = level;
  }
  const CVidEffPalette::Colour white = palette.Entry(765);
  EXPECT_GT(white.blue, 200) << "white stays nearly white";
}

}  // namespace

// Bitmap-font captions over a glyph strip drawn by ImageMagick.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "skin/render/CRVTexFontDescription.h"
#include "skin/render/CRVTexFontMapper.h"
#include "tests/gfx/dib/TestCanvas.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Checks captions drawn from a bitmap font, which consists of a strip of glyph pictures and a text
// description of their widths. The fixture draws four glyphs with ImageMagick, joins them into one
// strip and writes the matching description beside it. The tests then load the font by its base
// name, draw on an in-memory canvas and compare pixels or extents with values worked out
// separately. Parsing of the description is also tested alone with a table of texts.
constexpr int kHeight = 12;
// The grey pixel of the glyph of code 233, at (2, 6) of that glyph.
constexpr int kGrey[3] = {100, 150, 200};

// Builds a description in the order the parser expects: a header line, three number lines, the
// height and then the glyph lines. The numbers are written in decimal, hexadecimal and octal so
// that base prefixes are exercised.
std::string Description(const std::string& glyphLines) {
  return "Test font\n1\n0x2\n010\n" + std::to_string(kHeight) + "\n" + glyphLines;
}

// Codes 65, 66, 68 and 233 are 'A', 'B', 'D' and e-acute. Code 67 is left out to give a gap. The
// widths add up to 22, the width of the strip.
const char* const kGlyphLines = "Char. 65: 7\nChar. 66: 5\nChar. 68: 6\nChar. 233: 4\n";

// Makes a complete font for each test. The glyph pictures must be joined in the order of the
// description lines, because a glyph's place in the strip follows from the widths before it.
class CRVTexFontMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(gfx_test::HaveImageMagick(), "ImageMagick");
    const std::string size = "x" + std::to_string(kHeight);
    const std::string grey = "rgb(" + std::to_string(kGrey[0]) + "," + std::to_string(kGrey[1]) + "," +
                             std::to_string(kGrey[2]) + ")";
    ASSERT_TRUE(gfx_test::Convert({"-size", "7" + size, "xc:white", "-fill", "black", "-draw", "rectangle 1,2 5,9",
                                   "-draw", "point 3,0", dir_.file("a.png")}));
    ASSERT_TRUE(gfx_test::Convert(
        {"-size", "5" + size, "xc:white", "-fill", "black", "-draw", "rectangle 1,1 3,10", dir_.file("b.png")}));
    // The ink reaches both side edges, so a 'D' placed one column off would change the picture.
    ASSERT_TRUE(gfx_test::Convert(
        {"-size", "6" + size, "xc:white", "-fill", "black", "-draw", "rectangle 0,3 5,8", dir_.file("d.png")}));
    ASSERT_TRUE(gfx_test::Convert({"-size", "4" + size, "xc:white", "-fill", "black", "-draw", "point 1,5", "-fill",
                                   grey, "-draw", "point 2,6", dir_.file("e.png")}));
    // The TrueColor type keeps ImageMagick from writing a palette bitmap for these few colours,
    // and BMP3 selects the plain version 3 header.
    ASSERT_TRUE(gfx_test::Convert({dir_.file("a.png"), dir_.file("b.png"), dir_.file("d.png"), dir_.file("e.png"),
                                   "+append", "-type", "TrueColor", "BMP3:" + dir_.file("Caption.bmp")}));
    dir_.write("Caption.bmp.description.txt", Description(kGlyphLines));
    // The font is named without an extension. The strip and its description share this base name.
    name_ = platform::ToDrivePath(dir_.file("Caption"));
  }

  // The canvas as a picture file ImageMagick reads.
  std::string WritePpm(const gfx_test::Canvas& canvas, const std::string& name) {
    // Binary PPM: a text header with size and maximum value, then three raw bytes per pixel in the
    // order red, green, blue.
    std::string data = "P6\n" + std::to_string(canvas.Width()) + " " + std::to_string(canvas.Height()) + "\n255\n";
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x) {
        const COLORREF c = canvas.At(x, y);
        data += static_cast<char>(GetRValue(c));
        data += static_cast<char>(GetGValue(c));
        data += static_cast<char>(GetBValue(c));
      }
    return dir_.write(name, data);
  }

  lumira::test::TempDir dir_;
  std::string name_;
};

TEST_F(CRVTexFontMapperTest, AtFontHeightTheTextIsTheGlyphsSideBySide) {
  CRVTexFontMapper font;
  ASSERT_TRUE(font.Load(name_.c_str()));
  EXPECT_EQ(font.GetFontHeight(), kHeight);
  EXPECT_EQ(font.GetGlyphWidth('C'), 0) << "an unlisted code in between has no width";

  // The canvas is exactly 7 + 5 + 6 = 18 pixels wide. Its green occurs in no glyph, so a column
  // left undrawn would count as a difference.
  gfx_test::Canvas canvas(18, kHeight, RGB(0, 128, 0));
  ASSERT_TRUE(font.DrawText(canvas.dc(), 0, 0, "ABD", 3, kHeight));
  const std::string drawn = WritePpm(canvas, "drawn.ppm");
  const std::string strip = dir_.file("Caption.bmp");
  const std::string reference = dir_.file("reference.png");
  // Cuts A, B and D from the strip at offsets 0, 7 and 12. Each +repage drops the offset
  // remembered from the crop, so that +append places the pieces side by side.
  ASSERT_TRUE(gfx_test::Convert({"(", strip, "-crop", "7x12+0+0", "+repage", ")", "(", strip, "-crop", "5x12+7+0",
                                 "+repage", ")", "(", strip, "-crop", "6x12+12+0", "+repage", ")", "+append",
                                 reference}));
  // The AE metric counts differing pixels, so "0" means the pictures are identical.
  EXPECT_EQ(gfx_test::Output({"convert", drawn, reference, "-metric", "AE", "-compare", "-format", "%[distortion]",
                              "info:"}),
            "0")
      << "'D' follows 'B' directly, black on white as the glyphs are";
}

TEST_F(CRVTexFontMapperTest, AtHalfHeightEachGlyphIsRoundedOnItsOwn) {
  CRVTexFontMapper font;
  ASSERT_TRUE(font.Load(name_.c_str()));
  // Expected widths at height 6 of 12. A is 7 / 2 = 3.5, rounded to 4, B is 2.5, rounded to 3, and
  // D is 3, so "ABD" takes 10 where halving the sum of 18 would give 9. String literals that
  // continue with 'B' are split, because B is a hexadecimal digit and would be taken into the
  // escape before it.
  struct Case {
    const char* text;
    int width;
    const char* what;
  } const cases[] = {
      {"A", 4, "3.5 rounds up"},
      {"B", 3, "2.5 rounds up"},
      {"D", 3, "3 stays"},
      {"ABD", 10, "the sum of rounded glyphs, not round(9)"},
      {"ACD", 7, "a code without width adds nothing"},
      {"AzB", 7, "a code past the last adds nothing"},
      {"A\xE2\x82\xAC" "B", 7, "the euro sign has a code page byte outside the font"},
      {"A\xF0\x9F\x93\xB7" "B", 7, "a character outside the code page draws nothing"},
      {"\xC3\xA9", 2, "UTF-8 e-acute is code 233"},
  };
  for (const Case& c : cases) {
    gfx_test::Canvas canvas(30, 10, RGB(0, 128, 0));
    const bool drew = font.DrawText(canvas.dc(), 2, 1, c.text, -1, kHeight / 2);
    EXPECT_TRUE(drew) << c.what;
    // Exclusive right and bottom edges of everything that is no longer green. White glyph pixels
    // count too, so the full cell is measured: A drawn at x 2 ends at pixel 5, right becomes 6,
    // and 6 - 2 gives 4.
    int right = 0, bottom = 0;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        if (canvas.At(x, y) != RGB(0, 128, 0)) {
          right = std::max(right, x + 1);
          bottom = std::max(bottom, y + 1);
        }
    EXPECT_EQ(right - 2, c.width) << c.what;
    EXPECT_EQ(bottom - 1, kHeight / 2) << c.what;
  }
  gfx_test::Canvas canvas(10, 10);
  // A text fails when none of its characters has a width. One drawable glyph is enough for
  // success, as the mixed cases above show.
  EXPECT_FALSE(font.DrawText(canvas.dc(), 0, 0, "zz", -1, 6)) << "nothing to draw";
  // A length of 1 draws only the A, while -1 takes the text up to its terminator.
  EXPECT_TRUE(font.DrawText(canvas.dc(), 0, 0, "ABD", 1, 6)) << "the length counts bytes";
  EXPECT_EQ(font.MeasureText("ABD", 1, 6), 4);
}

TEST_F(CRVTexFontMapperTest, AGreyPixelBlendsByTheGlyphsDarkness) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("python3"), "python3");
  const COLORREF text = RGB(10, 200, 30);
  const COLORREF background = RGB(240, 230, 220);
  CRVTexFontMapper font;
  ASSERT_TRUE(font.Load(name_.c_str()));
  font.SetTextColor(text);
  font.SetBackgroundColor(background);
  gfx_test::Canvas canvas(4, kHeight);
  ASSERT_TRUE(font.DrawText(canvas.dc(), 0, 0, "\xC3\xA9", -1, kHeight));

  // Works out the blend independently of the C++ code. For the grey (100, 150, 200) the brightness
  // is 140.78, so the text's share is 1 - 140.78 / 256, about 0.45. Red becomes 0.45 * 10 + 0.55 *
  // 240, about 136.5, which int() cuts to 136.
  const std::string program =
      "import sys\n"
      "r, g, b, tr, tg, tb, br, bg, bb = map(int, sys.argv[1:])\n"
      "a = 1 - (r * 0.2989 + g * 0.5866 + b * 0.1145) / 256\n"
      "print(*(int(a * t + (1 - a) * k) for t, k in ((tr, br), (tg, bg), (tb, bb))))\n";
  const std::string expected = lumira::test::RunProgram(
      {"python3", "-c", program, std::to_string(kGrey[0]), std::to_string(kGrey[1]), std::to_string(kGrey[2]),
       std::to_string(GetRValue(text)), std::to_string(GetGValue(text)), std::to_string(GetBValue(text)),
       std::to_string(GetRValue(background)), std::to_string(GetGValue(background)),
       std::to_string(GetBValue(background))});
  const COLORREF grey = canvas.At(2, 6);
  // The newline is added because Python's print ends its output with one.
  EXPECT_EQ(std::to_string(GetRValue(grey)) + " " + std::to_string(GetGValue(grey)) + " " +
                std::to_string(GetBValue(grey)) + "\n",
            expected);
  EXPECT_EQ(canvas.At(1, 5), text) << "black gives the text colour";
  // White must give the background exactly. The formula above would leave 1 / 256 of the text
  // colour and turn red 240 into 239.
  EXPECT_EQ(canvas.At(0, 0), background) << "white gives the background";
}

TEST_F(CRVTexFontMapperTest, TheCapturedBackgroundShowsThroughWhite) {
  gfx_test::Canvas canvas(40, 20);
  // Red grows by 6 per column and green by 12 per row, so each pixel has its own colour and a
  // background taken from a wrong place is noticed. The largest values, 234 and 228, still fit a
  // byte.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) canvas.Set(x, y, (static_cast<uint32_t>(x * 6) << 16) | (y * 12) << 8 | 0x40);
  CRVTexFontMapper font;
  ASSERT_TRUE(font.Load(name_.c_str()));
  // The background is captured before the text is drawn, while the canvas still holds the plain
  // gradient.
  ASSERT_TRUE(font.SetBackgroundLayer(canvas.dc(), RECT{0, 0, 40, 20}));
  font.SetFlags(CRVTexFontMapper::kScanBackground);
  font.SetTextColor(RGB(255, 255, 0));
  ASSERT_TRUE(font.DrawText(canvas.dc(), 10, 3, "A", -1, kHeight));
  // The glyph starts at (10, 3), so its pixel (3, 2) lands at (13, 5).
  EXPECT_EQ(canvas.At(13, 5), RGB(255, 255, 0)) << "ink at (3, 2) of the glyph";
  EXPECT_EQ(canvas.At(10, 3), RGB(60, 36, 0x40)) << "white shows the background under that place";
  // This is the glyph's last column and row, (6, 11). The gradient there is 16 * 6 = 96 and 14 *
  // 12 = 168.
  EXPECT_EQ(canvas.At(16, 14), RGB(96, 168, 0x40)) << "at every place";
}

TEST(CRVTexFontDescriptionTest, DescriptionsTable) {
  struct Case {
    std::string text;
    bool loads;
    const char* what;
  } const cases[] = {
      {Description(kGlyphLines), true, "lines ending with a newline"},
      {Description("Char. 65: 7"), true, "no newline at the end"},
      {Description("Char. 65: 7\r\nChar. 66: 5\r\n"), true, "Windows line ends"},
      {Description(std::string(kGlyphLines) + "\n"), false, "an empty line at the end"},
      {Description("Char. 65: 7\n\nChar. 66: 5\n"), false, "an empty line between"},
      {Description("Char 65: 7\n"), false, "no period"},
      {Description("Char. 65 7\n"), false, "no colon"},
      {Description("Char. 0: 7\n"), false, "code 0"},
      {Description("Char.x: 7\n"), false, "no code at all"},
      {Description("Char. 65: -3\n"), false, "a negative width"},
      {Description("Char. 300: 7\nChar. 65: 7\n"), true, "a code past 255 is skipped"},
      {"Test font\n1\n2\n3\n", false, "no height line"},
      {"Test font\n1\nx\n3\n12\n", false, "a number line without a number"},
      {"", false, "empty"},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps values from an earlier text out of the result.
    CRVTexFontDescription description;
    EXPECT_EQ(description.Parse(c.text), c.loads) << c.what;
  }
  CRVTexFontDescription description;
  // The 300-character header is accepted but cut to 127 characters.
  ASSERT_TRUE(description.Parse(std::string(300, 'n') + "\n1\n0x2\n010\n12\nChar. 300: 7\nChar. 66: 5\n"));
  EXPECT_EQ(description.header.size(), 127u);
  EXPECT_EQ(description.numbers[1], 2) << "hexadecimal";
  EXPECT_EQ(description.numbers[2], 8) << "octal";
  EXPECT_EQ(description.fontHeight, 12);
  // The skipped code 300 does not widen the range, so 66 is both the first and the last code.
  EXPECT_EQ(description.firstCode, 66);
  EXPECT_EQ(description.lastCode, 66);
  EXPECT_EQ(description.widths[66], 5);
}

TEST_F(CRVTexFontMapperTest, BrokenFontsDoNotLoad) {
  CRVTexFontMapper font;
  EXPECT_FALSE(font.Load(platform::ToDrivePath(dir_.file("Missing")).c_str()));
  dir_.write("Caption.bmp.description.txt", Description(std::string(kGlyphLines) + "\n"));
  EXPECT_FALSE(font.Load(name_.c_str())) << "a description ending with an empty line";
  // A single glyph of 70 pixels cannot fit into the strip of 22.
  dir_.write("Caption.bmp.description.txt", Description("Char. 65: 70\n"));
  EXPECT_FALSE(font.Load(name_.c_str())) << "glyphs wider than the strip";
  gfx_test::Canvas canvas(10, 10);
  EXPECT_FALSE(font.DrawText(canvas.dc(), 0, 0, "A", -1, 12)) << "an unloaded font draws nothing";
  std::remove(dir_.file("Caption.bmp").c_str());
  // Restores a good description, so the missing bitmap is the only reason left for the load to
  // fail.
  dir_.write("Caption.bmp.description.txt", Description(kGlyphLines));
  EXPECT_FALSE(font.Load(name_.c_str())) << "no glyph strip";
}

}  // namespace

// The text engine against independent readings: glyph outlines, advances
// and the character map of DejaVu Sans as fontTools reads them, rich text
// read back by unrtf, line breaks against a table of widths, and the
// font registry's fallbacks and cache.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/gdi/TrueTypeFont.h"
#include "programs/player/FontRegistry.h"
#include "programs/player/GlyphEngine.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/RichText.h"
#include "programs/player/TextLayout.h"
#include "tests/programs/player/PlayerTestFiles.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::gdi::GlyphOutline;

// Reads the file byte by byte without skipping blanks or translating line ends. A file that cannot
// be opened gives an empty vector.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns null when the font is not installed; the tests that use it skip themselves in that case.
std::unique_ptr<TrueTypeFont> DejaVu() {
  const std::string path = player_test::DejaVuSansFile();
  if (path.empty()) return nullptr;
  return TrueTypeFont::FromFile(path, 0, 0, nullptr);
}

// Tries the import itself, so a Python without the package counts as missing too. The code starts
// at -1 and only an exit code of 0 means yes.
bool HaveFontTools() {
  int code = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import fontTools"}, &code);
  return code == 0;
}

// Simple glyphs, composites (accented letters built from a base and a
// mark) and a ligature.
const uint32_t kCodes[] = {'A', 'B', 'g', 'o', '%', '&', '0', '8', 'Q', 'W', 0xE9, 0xE4, 0xC5,
                           0xF1, 0xFC, 0x1EBD, 0xFB01, 0x20AC, 0x3A9, ' '};

// The script prints one line for each character, and the reader under test has to agree with it on
// glyph number, advance, contour ends and every point.
TEST(TrueTypeReaderTest, OutlinesAdvancesAndMapEqualFontTools) {
  auto font = DejaVu();
  if (!font || !HaveFontTools()) GTEST_SKIP() << "DejaVu Sans or fontTools missing";
  std::vector<std::string> args = {"/usr/bin/python3", std::string(GVP_SCRIPT_DIR) + "/font_outlines.py",
                                   player_test::DejaVuSansFile()};
  for (uint32_t c : kCodes) {
    char hex[16];
    // Codes are passed as bare hexadecimal digits, for example e9, but come back in decimal, as
    // the stream below reads them.
    std::snprintf(hex, sizeof hex, "%x", c);
    args.push_back(hex);
  }
  int code = -1;
  std::istringstream lines(lumira::test::RunProgram(args, &code));
  ASSERT_EQ(code, 0);
  int compared = 0;
  for (std::string line; std::getline(lines, line);) {
    // A line has two halves around "|": first the code, glyph number, advance and contour ends,
    // then the points as x,y,on.
    std::istringstream head(line.substr(0, line.find('|')));
    uint32_t c = 0;
    int gid = 0, advance = 0;
    head >> c >> gid >> advance;
    std::vector<int> ends;
    for (int e; head >> e;) ends.push_back(e);
    // Adds the character code to every failure message of this round, since the values compared do
    // not tell which glyph they belong to.
    SCOPED_TRACE(c);
    EXPECT_EQ(font->MapCharToGlyph(c), gid);
    int ourAdvance = 0;
    ASSERT_TRUE(font->HorizontalMetrics(gid, nullptr, &ourAdvance));
    EXPECT_EQ(ourAdvance, advance);
    GlyphOutline outline;
    ASSERT_TRUE(font->LoadGlyphOutline(gid, &outline));
    ASSERT_EQ(outline.contourEnds.size(), ends.size());
    for (size_t k = 0; k < ends.size(); ++k) EXPECT_EQ(outline.contourEnds[k], ends[k]);
    std::istringstream points(line.substr(line.find('|') + 1));
    size_t n = 0;
    // The counter lives outside the loop because it is needed after it: the check inside catches
    // an outline with too few points, the comparison after the loop one with too many.
    for (std::string point; points >> point; ++n) {
      int x = 0, y = 0, on = 0;
      ASSERT_EQ(std::sscanf(point.c_str(), "%d,%d,%d", &x, &y, &on), 3);
      ASSERT_LT(n, outline.points.size());
      EXPECT_EQ(outline.points[n].x, x) << "point " << n;
      EXPECT_EQ(outline.points[n].y, y) << "point " << n;
      // Bit 0 of the flags tells a point on the curve from a control point; the other bits are not
      // compared.
      EXPECT_EQ(outline.points[n].flags & 1, on) << "point " << n;
    }
    EXPECT_EQ(n, outline.points.size());
    ++compared;
  }
  // Without this count, empty or shortened output of the script would leave the loop early and the
  // test would pass without having compared every glyph.
  EXPECT_EQ(compared, static_cast<int>(std::size(kCodes)));
  EXPECT_EQ(font->FullName(), "DejaVu Sans");
}

// Starts from a good font and spoils one thing at a time, so a refusal can be put down to that one
// change.
TEST(TrueTypeReaderTest, RefusesWhatIsNotAUsableTrueTypeFont) {
  const std::string path = player_test::DejaVuSansFile();
  if (path.empty()) GTEST_SKIP() << "DejaVu Sans missing";
  const std::vector<uint8_t> good = FileBytes(path);
  auto renamed = [&](const char* tag) {
    // Renaming a table's directory entry makes it missing.
    std::vector<uint8_t> bytes = good;
    // The number of tables is a big-endian 16-bit value at byte 4. The directory follows the
    // 12-byte header with 16 bytes for each table, so entry 2 begins at byte 44.
    const int tables = (bytes[4] << 8) | bytes[5];
    for (int t = 0; t < tables; ++t) {
      uint8_t* entry = &bytes[12 + 16 * t];
      // Only the tag changes; offset, length and the table's data stay in place, so the font
      // differs from the good one in nothing but the missing name.
      if (std::memcmp(entry, tag, 4) == 0) std::memcpy(entry, "zzzz", 4);
    }
    return bytes;
  };
  std::vector<uint8_t> otto = good;
  // The first four bytes are the version tag by which a font file states its kind.
  std::memcpy(otto.data(), "OTTO", 4);
  std::vector<uint8_t> trueTag = good;
  std::memcpy(trueTag.data(), "true", 4);
  // The two cut files end at different places: 400 bytes have room for the header and up to 24
  // directory entries (12 + 16 × 24 = 396) but not for the tables, and eleven bytes are one short
  // of the header.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool opens;
  } cases[] = {
      {"the font itself", good, true},
      {"\"true\" as version", trueTag, true},
      {"\"OTTO\" (CFF)", otto, false},
      {"no OS/2 table", renamed("OS/2"), false},
      {"no post table", renamed("post"), false},
      {"no glyf table", renamed("glyf"), false},
      {"cut after the directory", std::vector<uint8_t>(good.begin(), good.begin() + 400), false},
      {"eleven bytes", std::vector<uint8_t>(good.begin(), good.begin() + 11), false},
  };
  for (const auto& c : cases) {
    std::string why;
    auto font = TrueTypeFont::FromMemory(c.bytes, &why);
    // A font that opens must not be null, and a refused one must also leave a reason, which is
    // checked in the next line.
    EXPECT_EQ(font != nullptr, c.opens) << c.name << ": " << why;
    if (!c.opens) EXPECT_FALSE(why.empty()) << c.name;
  }
}

// First compares measured widths with the font's own units, then draws two letters and checks that
// their ink fills the width that was measured.
TEST(GlyphEngineTest, AdvancesFollowTheFontUnitsAndDrawingCoversTheMeasuredWidth) {
  auto font = DejaVu();
  if (!font) GTEST_SKIP() << "DejaVu Sans missing";
  const double E = font->Metrics().unitsPerEm;
  const struct {
    int points;
    float scale;
  } sizes[] = {{12, 1}, {24, 1}, {48, 1}, {24, 2}};
  for (const auto& s : sizes) {
    CharFormat format;
    format.height = format.width = s.points;
    format.m11 = format.m22 = s.scale;
    std::vector<MeasuredChar> chars;
    TextExtent extent;
    ASSERT_EQ(MeasureText(font.get(), "AB", 2, format, &extent, &chars), S_OK);
    ASSERT_EQ(chars.size(), 2u);
    double expected = 0;
    for (char c : {'A', 'B'}) {
      int advance = 0;
      font->HorizontalMetrics(font->MapCharToGlyph(static_cast<uint32_t>(c)), nullptr, &advance);
      // Turns font units into 256ths of a pixel: units / E gives ems, times points gives points,
      // and 4/3 gives pixels at 96 dpi. An advance of half an em at 12 pt is 6 pt, 8 px or 2048.
      expected += advance * s.points * 256.0 / E * 4.0 / 3.0 * s.scale;
    }
    // The tolerance is 2 of 256 parts of a pixel, so it only leaves room for the rounding of the
    // two advances.
    EXPECT_NEAR(extent.width, expected, 2.0) << s.points << " pt at " << s.scale;
    // The sum must be exact: the positions of single characters and the width of the text may not
    // drift apart by rounding.
    EXPECT_EQ(chars[0].advance + chars[1].advance, extent.width);
  }
  // "MW" drawn at 48 pt: ink starts near the left and ends within the
  // measured width (W's right side bearing is small).
  player_test::FramePlayer frame(300, 100);
  frame.Fill(0xFFFFFF);
  FrameSurface* surface = frame.player->surface.get();
  CharFormat format;
  format.height = format.width = 48;
  TextExtent extent;
  MeasureText(font.get(), "MW", 2, format, &extent, nullptr);
  const float rect[4] = {10, 0, 300, 100};
  ASSERT_EQ(DrawText(surface, "MW", 2, font.get(), &format, rect, nullptr), S_OK);
  int inkLeft = 300, inkRight = -1;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 300; ++x) {
      if ((ReadPixel(surface, x, y) & 0xFFFFFF) != 0xFFFFFF) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
    }
  }
  // The width is in 256ths of a pixel while the drawing rectangle is in whole ones, so it is
  // divided before the left edge of 10 is added.
  const int measuredRight = 10 + static_cast<int>(extent.width / 256);
  EXPECT_GE(inkLeft, 10);
  EXPECT_LE(inkLeft, 20);
  EXPECT_LE(inkRight, measuredRight + 1);
  EXPECT_GE(inkRight, measuredRight - 6);
}

TEST(GlyphEngineTest, UnderlineIsABarOfWholePixelsAcrossTheAdvance) {
  auto font = DejaVu();
  if (!font) GTEST_SKIP() << "DejaVu Sans missing";
  player_test::FramePlayer frame(200, 60);
  frame.Fill(0xFFFFFF);
  FrameSurface* surface = frame.player->surface.get();
  CharFormat format;
  format.height = format.width = 24;
  format.effects = kEffectUnderline;
  // The text starts in the middle of a pixel on purpose. A bar that was not moved to whole pixels
  // would show a half-covered pixel at its ends.
  const float rect[4] = {10.5f, 0, 200, 60};
  ASSERT_EQ(DrawText(surface, "ov", 2, font.get(), &format, rect, nullptr), S_OK);
  // The bar is the row whose ink reaches furthest (the letters' rows have
  // gaps; the bar may lie between two rows, so it is only grey).
  int bestRow = -1, bestLeft = 0, bestRight = 0;
  for (int y = 0; y < 60; ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < 200; ++x) {
      // Pixels lighter than 0xC0 are passed over, so faint glyph edges do not widen a row. One
      // byte is enough because black text on white gives greys.
      if ((ReadPixel(surface, x, y) & 0xFF) < 0xC0) {
        if (left < 0) left = x;
        right = x;
      }
    }
    // The first row with ink is taken, later ones only if they reach strictly further, so of two
    // equal rows the upper one stays.
    if (left >= 0 && (bestRow < 0 || right - left > bestRight - bestLeft)) bestRow = y, bestLeft = left, bestRight = right;
  }
  TextExtent extent;
  MeasureText(font.get(), "ov", 2, format, &extent, nullptr);
  ASSERT_GE(bestRow, 0);
  EXPECT_EQ(bestLeft, 11) << "starts on the whole pixel right of 10.5";
  EXPECT_NEAR(bestRight - bestLeft + 1, extent.width / 256.0, 1.5);
  // Its ends are as dark as its middle: whole pixels, no soft edge.
  const DWORD middle = ReadPixel(surface, (bestLeft + bestRight) / 2, bestRow) & 0xFFFFFF;
  EXPECT_EQ(ReadPixel(surface, bestLeft, bestRow) & 0xFFFFFF, middle);
  EXPECT_EQ(ReadPixel(surface, bestRight, bestRow) & 0xFFFFFF, middle);
  // The pixel after the bar must be pure white; together with the equal shades at both ends this
  // rules out a soft edge on the right.
  EXPECT_EQ(ReadPixel(surface, bestRight + 1, bestRow) & 0xFFFFFF, 0xFFFFFFu);
}

// Covers letters beyond ASCII as well, such as 0xE4 to 0xC4 and the Greek 0x3B1 to 0x391. A letter
// that is already a capital gets no small-cap flag and so keeps its full size.
TEST(GlyphEngineTest, CaseEffectsAndScriptOffsets) {
  const struct {
    DWORD effects;
    uint32_t in, out;
    int flags;
  } cases[] = {
      {kEffectAllCaps, 'a', 'A', 0},        {kEffectAllCaps, 0xE4, 0xC4, 0},
      {kEffectAllLower, 'Q', 'q', 0},       {kEffectSmallCaps, 'a', 'A', kGlyphSmallCap},
      {kEffectSmallCaps, 'A', 'A', 0},      {kEffectSuperscript, 'x', 'x', kGlyphSuperscript},
      {kEffectSubscript, '2', '2', kGlyphSubscript}, {kEffectAllCaps, 0x3B1, 0x391, 0},
  };
  for (const auto& c : cases) {
    CharFormat format;
    format.effects = c.effects;
    // Starts at a value no row expects, so a call that left the flags unwritten would fail even
    // where 0 is right.
    int flags = -1;
    EXPECT_EQ(ApplyCase(format, c.in, &flags), c.out) << std::hex << c.in;
    EXPECT_EQ(flags, c.flags) << std::hex << c.in;
  }
}

// Runs of one font in a document; "|" in `text` separates runs.
TextDocument Document(const std::string& text, LONG points, int alignment = kAlignLeft, LONG rightIndent = 0) {
  TextDocument doc;
  ParaFormat p;
  p.alignment = alignment;
  p.rightIndent = rightIndent;
  doc.paragraphs.push_back(p);
  CharFormat format;
  format.face = "DejaVu Sans";
  format.height = format.width = points;
  size_t begin = 0;
  // Runs one step past the end so that the last piece is stored too. "alpha |beta gamma" gives a
  // run of 6 characters at 0, one of 10 at 6 and the end run at 16.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '|' && text[i] != '\t') continue;
    // Separators next to each other or at either end leave an empty piece, for which no run is
    // made.
    if (i > begin) {
      TextRun run;
      run.start = doc.text.size();
      run.length = i - begin;
      run.format = format;
      doc.text += text.substr(begin, i - begin);
      doc.runs.push_back(run);
    }
    // A tab becomes a run of its own and its character is not put into the text. "alpha\tbeta"
    // therefore has four runs: the word, the tab, the second word and the end.
    if (i < text.size() && text[i] == '\t') {
      TextRun tab;
      tab.kind = kRunTab;
      tab.start = doc.text.size();
      tab.format = format;
      doc.runs.push_back(tab);
    }
    begin = i + 1;
  }
  TextRun end;
  end.kind = kRunEnd;
  end.start = doc.text.size();
  end.format = format;
  doc.runs.push_back(end);
  return doc;
}

// Measures at scale 1 and returns 256ths of a pixel; callers divide by 256 to get a box width in
// pixels.
LONG Width(TrueTypeFont* font, const std::string& text, LONG points) {
  CharFormat format;
  format.height = format.width = points;
  TextExtent extent;
  MeasureText(font, text.data(), text.size(), format, &extent, nullptr);
  return extent.width;
}

// The text of each line, skipped blanks left out.
std::vector<std::string> Lines(const TextDocument& doc) {
  // Starts with one line, so a document without breaks gives one entry and every break adds
  // another.
  std::vector<std::string> lines(1);
  for (const TextRun& run : doc.runs) {
    if (run.kind & (kRunBreak | kRunGeneratedBreak)) {
      lines.emplace_back();
    } else if (!(run.kind & (kRunSkipped | kRunKinds))) {
      // Only plain text runs get here. Blanks dropped at a line break are marked as skipped, which
      // is why the expected lines in the tables have no blank at their end.
      lines.back() += doc.text.substr(run.start, run.length);
    }
  }
  return lines;
}

// Checks wrapping first with whole documents, then tab stops and alignment as plain arithmetic,
// and last both together in laid-out lines.
TEST(TextLayoutTest, LinesBreakAlignAndTabAsTheTableSays) {
  if (player_test::DejaVuSansFile().empty()) GTEST_SKIP() << "DejaVu Sans missing";
  FontRegistry fonts;
  TrueTypeFont* font = fonts.OpenFont("DejaVu Sans");
  ASSERT_NE(font, nullptr);
  // Box widths come from measured text instead of fixed numbers, so the expected breaks do not
  // depend on the exact advances of the installed font.
  const LONG twoWords = Width(font, "alpha beta", 12) / 256;
  const LONG threeWords = Width(font, "alpha beta gamma", 12) / 256;
  // A few pixels are added to each box so that the wanted words just fit and the next one does
  // not. In the row with the long word the box holds six letters, hence pieces of 6, 6 and 4.
  const struct {
    const char* name;
    std::string text;
    LONG box;
    std::vector<std::string> lines;
  } wraps[] = {
      {"fits", "alpha beta gamma", threeWords + 2, {"alpha beta gamma"}},
      {"wraps after the second word", "alpha beta gamma", twoWords + 6, {"alpha beta", "gamma"}},
      {"blank at a run's end", "alpha |beta gamma", twoWords + 6, {"alpha beta", "gamma"}},
      {"word wider than the box", "abcdefghijklmnop", Width(font, "abcdef", 12) / 256 + 1,
       {"abcdef", "ghijkl", "mnop"}},
      {"two blanks", "alpha  beta", Width(font, "alpha", 12) / 256 + 3, {"alpha", "beta"}},
  };
  for (const auto& w : wraps) {
    TextDocument doc = Document(w.text, 12);
    // The order is fixed: breaking lines needs the measured widths, and placing them needs to know
    // where each line ends.
    ASSERT_TRUE(MeasureRuns(&doc, &fonts));
    ASSERT_EQ(LayoutTextRuns(&doc, w.box, 1.0f), S_OK);
    ASSERT_EQ(LinePlacement(&doc, w.box, 1.0f), S_OK);
    EXPECT_EQ(Lines(doc), w.lines) << w.name;
    // Laying out again after stripping gives the same lines.
    StripGeneratedRuns(&doc);
    ASSERT_EQ(LayoutTextRuns(&doc, w.box, 1.0f), S_OK);
    EXPECT_EQ(Lines(doc), w.lines) << w.name << " again";
    for (const TextRun& run : doc.runs) {
      // Skipped blanks are not drawn and may reach past the box edge, so they are left out of this
      // check.
      if (run.kind & kRunSkipped) continue;
      EXPECT_LE(run.x + run.width, w.box * 256) << w.name;
    }
  }
  // The third word starts the next line at the left edge, one line lower.
  TextDocument doc = Document("alpha beta gamma", 12);
  MeasureRuns(&doc, &fonts);
  LayoutTextRuns(&doc, twoWords + 6, 1.0f);
  LinePlacement(&doc, twoWords + 6, 1.0f);
  // The document ends with an end run, so the last word is normally the run before it; the other
  // branch covers a list that ends in text.
  const TextRun& gamma = doc.runs.back().kind & kRunEnd ? doc.runs[doc.runs.size() - 2] : doc.runs.back();
  EXPECT_EQ(doc.text.substr(gamma.start, gamma.length), "gamma");
  EXPECT_EQ(gamma.x, 0);
  // The top of the second line is the full height of the first: ascent, descent and the gap below
  // it.
  EXPECT_FLOAT_EQ(gamma.top, doc.runs[0].lineAscent + doc.runs[0].lineDescent + doc.runs[0].lineGapMax);

  // Stops lie 48 px apart: from 50 px the next one is at 96, so the tab is 46 wide. In a box of 80
  // px that stop is out of reach and the tab ends at the edge, 30 px on.
  EXPECT_EQ(TabWidth(50 * 256, 400, 1.0f), 46 * 256) << "a tab at 50 px reaches 96 px";
  EXPECT_EQ(TabWidth(0, 400, 1.0f), 48 * 256);
  EXPECT_EQ(TabWidth(50 * 256, 80, 1.0f), 30 * 256) << "no stop past the box";
  EXPECT_EQ(TabWidth(50 * 256, 400, 2.0f), 46 * 256);

  ParaFormat right;
  right.alignment = kAlignRight;
  right.rightIndent = 300;
  // 1440 twips are an inch of 96 px, so 300 twips make 20 px.
  EXPECT_EQ(AlignLine(right, false, 400, 100 * 256, 1.0f), (400 - 20 - 100) * 256) << "300 twips are 20 px";
  ParaFormat centre;
  centre.alignment = kAlignCentre;
  // The line is 100 px wide in a box of 400, which leaves 300 px, half of them on the left.
  EXPECT_EQ(AlignLine(centre, false, 400, 100 * 256, 1.0f), 150 * 256);
  ParaFormat indented;
  indented.leftIndent = 150;
  indented.firstIndent = 150;
  // 150 twips are 10 px. The first line adds its own indent to the left one and starts at 20; with
  // true, for a later line, only the left indent of 10 remains.
  EXPECT_EQ(AlignLine(indented, false, 400, 100 * 256, 1.0f), 20 * 256);
  EXPECT_EQ(AlignLine(indented, true, 400, 100 * 256, 1.0f), 10 * 256);

  // A right-aligned line ends 20 px left of the box edge.
  TextDocument aligned = Document("alpha", 12, kAlignRight, 300);
  MeasureRuns(&aligned, &fonts);
  LayoutTextRuns(&aligned, 400, 1.0f);
  LinePlacement(&aligned, 400, 1.0f);
  // Compared exactly in 256ths of a pixel, so the right edge of the line may not be rounded.
  EXPECT_EQ(aligned.runs[0].x + aligned.runs[0].width, 380 * 256);
  // A tab run after "alpha" reaches the next 48 px stop.
  TextDocument tabbed = Document("alpha\tbeta", 12);
  MeasureRuns(&tabbed, &fonts);
  LayoutTextRuns(&tabbed, 400, 1.0f);
  LinePlacement(&tabbed, 400, 1.0f);
  // Run 0 is the word, run 1 the tab and run 2 the text behind it, which must start exactly on the
  // stop.
  EXPECT_EQ(tabbed.runs[2].x, 48 * 256);
  // The documents took their fonts from the registry and hand them back before it goes out of
  // scope. The last line returns the reference that OpenFont gave this test.
  ReleaseRunFonts(&doc, &fonts);
  ReleaseRunFonts(&aligned, &fonts);
  ReleaseRunFonts(&tabbed, &fonts);
  fonts.ReleaseFont(font);
}

// A long text split into thousands of runs shows two things: no word is lost on the way, and the
// number of runs does not change how often the font is referenced.
TEST(TextLayoutTest, LongParagraphWrapsInItsBoxAndHandsItsFontBack) {
  if (player_test::DejaVuSansFile().empty()) GTEST_SKIP() << "DejaVu Sans missing";
  FontRegistry fonts;
  std::string words;
  // The number runs from 0 to 96, so word widths vary and lines do not all break after the same
  // count of words.
  for (int i = 0; i < 20000; ++i) words += "word" + std::to_string(i % 97) + " ";
  TextDocument doc = Document(words, 12);
  ASSERT_TRUE(MeasureRuns(&doc, &fonts));
  ASSERT_EQ(LayoutTextRuns(&doc, 300, 1.0f), S_OK);
  ASSERT_EQ(LinePlacement(&doc, 300, 1.0f), S_OK);
  const std::vector<std::string> lines = Lines(doc);
  EXPECT_GT(lines.size(), 1000u);
  // Words are counted line by line: a lost one lowers the count, and one cut across two lines
  // raises it.
  size_t words_seen = 0;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    for (std::string w; in >> w;) ++words_seen;
  }
  EXPECT_EQ(words_seen, 20000u) << "no word lost or cut";
  for (const TextRun& run : doc.runs) {
    if (!(run.kind & kRunSkipped)) EXPECT_LE(run.x + run.width, 300 * 256);
  }
  // The document held one reference for all its split runs: once handed
  // back, the font's slot is free for another face.
  ReleaseRunFonts(&doc, &fonts);
  std::vector<TrueTypeFont*> held;
  // Each unknown name takes a slot of its own, so these fill all but one. The next font can be
  // cached only if the slot of the document's font has no reference left.
  for (int i = 0; i < FontRegistry::kCacheSlots - 1; ++i) held.push_back(fonts.OpenFont("Other " + std::to_string(i)));
  TrueTypeFont* last = fonts.OpenFont("Other last");
  EXPECT_TRUE(fonts.IsCached(last)) << "the document's font was still referenced";
  held.push_back(last);
  for (TrueTypeFont* f : held) fonts.ReleaseFont(f);
}

std::string RunText(const TextDocument& doc, const TextRun& run) { return doc.text.substr(run.start, run.length); }

// Each row is read into runs, of which the text and the effects are compared separately.
// Neighbouring text with different effects must come out as separate runs.
TEST(RichTextTest, ReadsTheWordsThePlayerKnows) {
  const CharFormat defaults;
  const struct {
    const char* name;
    const char* rtf;
    std::string text;        // the runs' text joined with "|"
    std::vector<DWORD> effects;  // of the text runs
  } cases[] = {
      {"bold on and off", "{\\rtf1 {\\b bold}\\b plain\\b0 off}", "bold|plain|off",
       {kEffectBold, kEffectBold, 0}},
      {"italic off by \\i0", "{\\rtf1\\i a\\i0 b}", "a|b", {kEffectItalic, 0}},
      {"semicolon kept in text", "{\\rtf1{\\fonttbl{\\f0 Arial;}}a;b}", "a;b", {0}},
      {"escapes", "{\\rtf1 \\{x\\}\\\\}", "{x}\\", {0}},
      {"8-bit in code page 1252", "{\\rtf1 \\'e4\\'80}", "\xC3\xA4\xE2\x82\xAC", {0}},
      {"8-bit in code page 1251", "{\\rtf1{\\fonttbl{\\f1\\fcharset204 X;}}\\f1 \\'c0}", "\xD0\x90", {0}},
      {"Shift-JIS pair and half-width kana", "{\\rtf1{\\fonttbl{\\f1\\fcharset128 J;}}\\f1 \\'82\\'a0\\'b1\\'83A}",
       "\xE3\x81\x82\xEF\xBD\xB1\xE3\x82\xA2", {0}},
      {"unicode with fallback", "{\\rtf1 \\u8364?x}", "\xE2\x82\xACx", {0}},
      {"ignored destinations", "{\\rtf1{\\*\\generator Some 1.0;}{\\info{\\title T}}t}", "t", {0}},
      {"underline and none", "{\\rtf1\\ul u\\ulnone n}", "u|n", {kEffectUnderline, 0}},
      {"plain resets", "{\\rtf1\\b\\i x\\plain y}", "x|y", {kEffectBold | kEffectItalic, 0}},
  };
  for (const auto& c : cases) {
    TextDocument doc;
    ASSERT_EQ(ReadRichText(c.rtf, std::strlen(c.rtf), defaults, &doc), S_OK) << c.name;
    std::string joined;
    std::vector<DWORD> effects;
    for (const TextRun& run : doc.runs) {
      // Tabs, breaks and the end run have no text of their own and would add empty entries to both
      // lists.
      if (run.kind & kRunKinds) continue;
      if (!joined.empty()) joined += "|";
      joined += RunText(doc, run);
      // The colour bits are masked out, so the table only has to name the effects a row is about.
      effects.push_back(run.format.effects & ~(kEffectColour | kEffectAutoColour));
    }
    EXPECT_EQ(joined, c.text) << c.name;
    EXPECT_EQ(effects, c.effects) << c.name;
  }
  // Three of these do not open with the full {\rtf signature and must be refused. The last one
  // does and is only missing its closing brace, which the reader accepts.
  const char* refused[] = {"", "{\\rt", "plain text", "{\\rtf1 x"};
  for (const char* r : refused) {
    TextDocument doc;
    const HRESULT result = ReadRichText(r, std::strlen(r), defaults, &doc);
    if (std::strncmp(r, "{\\rtf", 5) == 0) EXPECT_EQ(result, S_OK) << r << " (unclosed group)";
    else EXPECT_NE(result, S_OK) << r;
  }
  // Deep nesting is refused instead of growing without end.
  std::string deep = "{\\rtf1 ";
  // Opens a thousand groups inside the first one and closes none. An unclosed group alone is
  // accepted, as shown above, so a refusal here can only come from the depth.
  for (int i = 0; i < 1000; ++i) deep += "{";
  TextDocument doc;
  EXPECT_NE(ReadRichText(deep.data(), deep.size(), defaults, &doc), S_OK);
}

// Reads a document, writes it and reads the result again: both readings must give the same runs,
// although the written text itself need not match the input.
TEST(RichTextTest, ColoursSizesAndParagraphsSurviveWritingAndReading) {
  const char* rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 Liberation Serif;}}"
      "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\pard\\qc\\f0\\fs48{\\b Bold} {\\cf1 red} {\\i\\cf2 blue; \\'e4}\\par"
      "\\pard\\qr\\ri300\\f1\\fs24 right\\tab tabbed\\line next\\par}";
  TextDocument first;
  ASSERT_EQ(ReadRichText(rtf, std::strlen(rtf), CharFormat{}, &first), S_OK);
  const std::string written = WriteRichText(first);
  TextDocument second;
  ASSERT_EQ(ReadRichText(written.data(), written.size(), CharFormat{}, &second), S_OK) << written;
  // Puts each run on one line of text, so a failed comparison shows at once which run and which
  // property changed. The automatic colour bit is left out, and a colour is printed only if the
  // run sets one.
  auto summary = [](const TextDocument& doc) {
    std::ostringstream out;
    for (const TextRun& run : doc.runs) {
      const ParaFormat& p = doc.paragraphs[run.paragraph];
      out << (run.kind & kRunKinds) << ":" << RunText(doc, run) << ":" << (run.format.effects & ~kEffectAutoColour)
          << ":" << ((run.format.effects & kEffectColour) ? run.format.colour : 0) << ":" << run.format.height << ":"
          << run.format.face << ":" << p.alignment << ":" << p.rightIndent << "\n";
    }
    return out.str();
  };
  EXPECT_EQ(summary(second), summary(first)) << written;
  // The semicolon must survive in ordinary text, although it ends entries in the font and colour
  // tables, and \'e4 must arrive as UTF-8.
  EXPECT_NE(summary(first).find("blue; \xC3\xA4"), std::string::npos) << summary(first);
  // The stream prints colours in decimal: a red of 200 in the top byte is 200 × 65536 = 13107200.
  EXPECT_NE(summary(first).find(":13107200:"), std::string::npos) << "red is 0xC80000";
  // An independent reader finds the same words.
  if (!lumira::test::HaveProgram("unrtf")) GTEST_SKIP() << "unrtf missing";
  lumira::test::TempDir dir;
  const std::string file = dir.write("doc.rtf", written);
  int code = -1;
  const std::string text = lumira::test::RunProgram({"unrtf", "--text", file}, &code);
  ASSERT_EQ(code, 0);
  // unrtf writes its text in Latin-1.
  for (const char* word : {"Bold", "red", "blue;", "\xE4", "right", "tabbed", "next"}) {
    EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
  }
}

TEST(FontRegistryTest, FallbackCacheAndEmbeddedFonts) {
  const std::string dejavu = player_test::DejaVuSansFile();
  if (dejavu.empty()) GTEST_SKIP() << "DejaVu Sans missing";
  lumira::test::TempDir dir;
  {
    // Each block has a registry of its own, so the cache counts start from zero and fonts of one
    // block cannot serve another.
    FontRegistry fonts;
    // An unknown name is served by the stand-in and cached under that name.
    TrueTypeFont* unknown = fonts.OpenFont("No Such Face 123");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(fonts.CachedCount(), 1);
    // Opening the same name again returns the same font and adds a reference, which is why it is
    // released twice below.
    EXPECT_EQ(fonts.OpenFont("no such face 123"), unknown) << "case is ignored";
    EXPECT_EQ(fonts.CachedCount(), 1);
    fonts.ReleaseFont(unknown);
    fonts.ReleaseFont(unknown);
  }
  {
    // A presentation's font of a name wins over the folder's one.
    std::vector<uint8_t> bytes = FileBytes(dejavu);
    // The font lies between 100 bytes in front and 50 behind, so it can be read only if both the
    // offset and the length of its entry are respected.
    std::vector<uint8_t> container(100, 'x');
    container.insert(container.end(), bytes.begin(), bytes.end());
    container.resize(container.size() + 50, 'y');
    const std::string show = dir.file("show.bin");
    // The stream is a temporary and closes at the end of this statement, so the whole file is on
    // disk before the registry opens it.
    std::ofstream(show, std::ios::binary).write(reinterpret_cast<const char*>(container.data()),
                                               static_cast<std::streamsize>(container.size()));
    std::filesystem::create_directory(dir.file("Fonts"));
    std::filesystem::copy_file(dejavu, dir.file("Fonts/DejaVuSans.ttf"));
    FontRegistry fonts;
    // The folder's font is registered first and found under its name. Only then does the embedded
    // one take the name over, which shows that it replaces an existing entry.
    fonts.ScanFontFolder(platform::ToDrivePath(dir.file("Fonts")));
    std::string path;
    FontSourceInfo info;
    ASSERT_TRUE(fonts.FindFont("dejavu sans", &path, &info));
    EXPECT_EQ(path, dir.file("Fonts/DejaVuSans.ttf"));
    FontSourceInfo embedded;
    embedded.sourceKind = kFontEmbedded;
    embedded.dataOffset = 100;
    embedded.length = bytes.size();
    fonts.RegisterFont("DejaVu Sans", show, embedded);
    ASSERT_TRUE(fonts.FindFont("DejaVu Sans", &path, &info));
    EXPECT_EQ(path, show);
    EXPECT_EQ(info.sourceKind, kFontEmbedded);
    TrueTypeFont* font = fonts.OpenFont("DejaVu Sans");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FullName(), "DejaVu Sans");
    fonts.ReleaseFont(font);
  }
  {
    // Sixteen referenced fonts fill the cache; a seventeenth is loaded,
    // not cached, and freed on release; an unreferenced slot is reused.
    FontRegistry fonts;
    std::vector<TrueTypeFont*> held;
    for (int i = 0; i < FontRegistry::kCacheSlots; ++i) held.push_back(fonts.OpenFont("Face " + std::to_string(i)));
    EXPECT_EQ(fonts.CachedCount(), 16);
    TrueTypeFont* extra = fonts.OpenFont("Face 16");
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(fonts.IsCached(extra));
    // The extra font is not in the cache, so this release frees it and the pointer must not be
    // used again.
    fonts.ReleaseFont(extra);
    // Gives up the only reference to this font, which leaves its slot free for the next name while
    // the count stays at 16.
    fonts.ReleaseFont(held[3]);
    TrueTypeFont* reused = fonts.OpenFont("Face 17");
    EXPECT_TRUE(fonts.IsCached(reused));
    EXPECT_EQ(fonts.CachedCount(), 16);
    // The old pointer in this place was already released. Replacing it makes the final loop
    // release each held font exactly once.
    held[3] = reused;
    for (TrueTypeFont* f : held) fonts.ReleaseFont(f);
  }
}

}  // namespace

// The value readers of skin files: parsers, ini readers and region outlines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/render/SkinServices.h"
#include "skin/render/SkinValues.h"

namespace {

// Puts a value table in place for the duration of a test, as the toolkit's
// start-up does for the program.
class WithValueTable {
 public:
  WithValueTable() { g_pRVStringAndIntTable = &m_table; }
  // The global points into this object, so it must be cleared before the table goes. A later test
  // also insists on finding it null.
  ~WithValueTable() { g_pRVStringAndIntTable = nullptr; }

 private:
  CRVStringAndIntTable m_table;
};

TEST(SkinValuesTest, ParsersTable) {
  // Each text goes through both parsers. A colour takes the low byte of each number: 300 = 256 +
  // 44 gives 44, and -1 and 511 both give 255. Numbers too large for an int are saturated first,
  // so 2147483647 gives 255 and -2147483648 gives 0.
  struct Case {
    const char* text;
    int quad[4];
    COLORREF colour;
    const char* what;
  } const cases[] = {
      {"255,128,0", {255, 128, 0, 0}, RGB(255, 128, 0), "commas"},
      {"255 128 0", {255, 128, 0, 0}, RGB(255, 128, 0), "blanks"},
      {"300,0,0", {300, 0, 0, 0}, RGB(44, 0, 0), "a colour keeps the low 8 bits"},
      {"-1,256,511", {-1, 256, 511, 0}, RGB(255, 0, 255), "negative and large numbers are cut too"},
      {"255", {255, 0, 0, 0}, RGB(255, 0, 0), "missing numbers read 0"},
      {"1,2", {1, 2, 0, 0}, RGB(1, 2, 0), "a half rectangle"},
      {"5,,7", {5, 7, 0, 0}, RGB(5, 7, 0), "an empty field is a blank"},
      {"1,2,3,4,5", {1, 2, 3, 4}, RGB(1, 2, 3), "a fifth number is ignored"},
      {"abc", {0, 0, 0, 0}, RGB(0, 0, 0), "no number at all"},
      {"99999999999,-99999999999", {2147483647, -2147483647 - 1, 0, 0}, RGB(255, 0, 0), "saturated"},
      {"", {0, 0, 0, 0}, RGB(0, 0, 0), "empty text"},
  };
  for (const Case& c : cases) {
    // Filled with nines so that a number missing from the text must be written as 0, not just left
    // alone.
    int quad[4] = {9, 9, 9, 9};
    // Text without a single number still succeeds. The failures checked below come from null
    // pointers.
    EXPECT_TRUE(ParseIntQuad(c.text, quad)) << c.what;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad[i], c.quad[i]) << c.what << " number " << i;
    COLORREF colour = 0x123456;
    EXPECT_TRUE(ParseColor(c.text, &colour)) << c.what;
    EXPECT_EQ(colour, c.colour) << c.what;
  }
  int quad[4];
  COLORREF colour;
  EXPECT_FALSE(ParseIntQuad(nullptr, quad));
  EXPECT_FALSE(ParseIntQuad("1", nullptr));
  EXPECT_FALSE(ParseColor(nullptr, &colour));
}

TEST(SkinValuesTest, FieldsAndTokensTable) {
  // Fields count from 1, and the separator is matched as a whole string, so "::" is one separator.
  // Text without the separator has no fields at all, not even a first one, while the piece after
  // the last separator does count.
  struct Case {
    const char* text;
    const char* separator;
    int n;
    bool found;
    const char* field;
  } const cases[] = {
      {"a;b;c", ";", 1, true, "a"},
      {"a;b;c", ";", 2, true, "b"},
      {"a;b;c", ";", 3, true, "c"},
      {"a;b;c", ";", 4, false, ""},
      {"abc", ";", 1, false, ""},
      {"a::b", "::", 2, true, "b"},
      {";x", ";", 1, true, ""},
      {"a;b", "", 1, false, ""},
      {"a;b", ";", 0, false, ""},
  };
  for (const Case& c : cases) {
    std::string field = "untouched";
    EXPECT_EQ(GetNthField(c.text, field, c.separator, c.n), c.found) << c.text << " field " << c.n;
    if (c.found) {
      EXPECT_EQ(field, c.field) << c.text << " field " << c.n;
    }
  }
  const std::string longField(5000, 'x');
  std::string field;
  EXPECT_TRUE(GetNthField(("a|" + longField + "|b").c_str(), field, "|", 2));
  EXPECT_EQ(field, longField) << "a field longer than any buffer comes whole";

  int number = 0;
  EXPECT_TRUE(GetNthFieldInt("10,-20,x", &number, ",", 2));
  EXPECT_EQ(number, -20);
  // Success means that the field exists, not that it holds a number: "x" reads 0 and still returns
  // true.
  EXPECT_TRUE(GetNthFieldInt("10,-20,x", &number, ",", 3));
  EXPECT_EQ(number, 0);

  CString token;
  // Here the last argument is a set of single characters, and a run of them ends a token just
  // once.
  GetLongestToken(token, "ab  cdef,gh,,ijkl", " ,");
  EXPECT_STREQ(token, "cdef") << "the first of equal length wins";
  // With nothing but separators the token is emptied, so the "cdef" from before does not survive.
  GetLongestToken(token, ",,,", ",");
  EXPECT_STREQ(token, "");
}

TEST(SkinValuesTest, RegionOutlineOnARectangle) {
  const RECT rect{0, 0, 100, 50};
  // Each outline point is four numbers: an anchor for x, an anchor for y, then the two distances.
  // Anchor 0 measures from the left or top, -1 from the right or bottom. In a 100 by 50 rectangle
  // (-1,-1,10,10) becomes (100 - 10, 50 - 10) = (90, 40).
  const std::vector<POINT> expected{{0, 0}, {90, 0}, {90, 40}, {0, 40}};
  // Brackets, commas, semicolons and blanks all merely separate numbers. The last text has two
  // numbers too many for four points, and they are dropped.
  for (const char* text : {"(0,0,0,0)(-1,0,10,0)(-1,-1,10,10)(0,-1,0,10)", "0,0,0,0 -1,0,10,0;-1,-1,10,10 0,-1,0,10",
                           "0 0 0 0 -1 0 10 0 -1 -1 10 10 0 -1 0 10 7 7"}) {
    // Starts with one stale point; a count of 4 shows that parsing replaces the contents and does
    // not append.
    std::vector<RegionPoint> points{RegionPoint{}};
    ASSERT_EQ(ParseRegionPoints(text, points), 4) << text;
    POINT* polygon = nullptr;
    ASSERT_EQ(RegionPointsToPolygon(&polygon, points, rect), 4) << text;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(polygon[i].x, expected[i].x) << text << " point " << i;
      EXPECT_EQ(polygon[i].y, expected[i].y) << text << " point " << i;
    }
    // The polygon is allocated as an array for the caller to release.
    delete[] polygon;
  }
  std::vector<RegionPoint> points{RegionPoint{}};
  EXPECT_EQ(ParseRegionPoints(nullptr, points), 0);
  EXPECT_TRUE(points.empty());
  POINT* polygon = nullptr;
  // No points means no allocation, so there is nothing to release here.
  EXPECT_EQ(RegionPointsToPolygon(&polygon, points, rect), 0);
  EXPECT_EQ(polygon, nullptr);
}

TEST(SkinValuesTest, RoundingHalvesAwayFromZero) {
  // A half moves away from zero on both sides. Values beyond 64 bits are held at the limits,
  // because converting such a double directly is undefined in C++.
  struct Case {
    double x;
    int64_t rounded;
  } const cases[] = {{0.49, 0}, {2.5, 3}, {-2.5, -3}, {-0.5, -1}, {-0.49, 0}, {1e300, INT64_MAX}, {-1e300, INT64_MIN}};
  for (const Case& c : cases) EXPECT_EQ(RoundToNearest(c.x), c.rounded) << c.x;
}

TEST(SkinValuesTest, IniReadersFallBackToTheirDefaults) {
  WithValueTable table;
  CRVIniFileReader reader;
  const std::string text =
      "[s]\nrect=1,2\ncolor=255 128 0\nint=  -42xyz\nnone=\nsym=RVB_OPT_SETFONT|RVB_OPT_TEXTCOLOR\n"
      "number=12\nunknown=NOT_A_NAME\nlong=" + std::string(600, '7') + "\n"
      "[flags]\noptions=RVB_OPT_SETFONT\noptionsToAdd=RVB_OPT_TEXTCOLOR\noptionsToRemove=RVB_OPT_SETFONT\n";
  ASSERT_TRUE(reader.LoadFromText(text.c_str(), static_cast<int>(text.size())));
  const int def4[4] = {7, 8, 9, 10};
  int out4[4];
  // A short value is completed with zeros, not with the defaults: "1,2" gives 1,2,0,0 and not
  // 1,2,9,10.
  EXPECT_TRUE(ReadIniRect(&reader, "s", "rect", out4, def4));
  EXPECT_EQ(std::vector<int>(out4, out4 + 4), (std::vector<int>{1, 2, 0, 0}));
  EXPECT_FALSE(ReadIniRect(&reader, "s", "none", out4, def4)) << "an empty value";
  EXPECT_EQ(std::vector<int>(out4, out4 + 4), (std::vector<int>{7, 8, 9, 10}));
  EXPECT_FALSE(ReadIniRect(nullptr, "s", "rect", out4, def4)) << "no reader";
  EXPECT_FALSE(ReadIniRect(&reader, "s", "rect", nullptr, def4));
  const int def2[2] = {3, 4};
  int out2[2];
  EXPECT_TRUE(ReadIniPoint(&reader, "s", "rect", out2, def2));
  // Packs both coordinates into one number for the comparison: 1 and 2 make 12.
  EXPECT_EQ(out2[0] * 10 + out2[1], 12);
  EXPECT_FALSE(ReadIniPoint(&reader, "s", "missing", out2, def2));
  EXPECT_EQ(out2[0] * 10 + out2[1], 34);

  EXPECT_EQ(ReadIniColor(&reader, "s", "color", 5), RGB(255, 128, 0));
  EXPECT_EQ(ReadIniColor(&reader, "s", "none", 5), 5u);
  // Leading blanks are skipped and reading stops at the first character that is not a digit, so
  // "-42xyz" gives -42.
  EXPECT_EQ(ReadIniInt(&reader, "s", "int", 5), -42);
  // The default is for a missing key. A value that is present but has no digits counts as 0.
  EXPECT_EQ(ReadIniInt(&reader, "s", "sym", 5), 0) << "no digits read 0";
  EXPECT_EQ(ReadIniInt(&reader, "s", "missing", 5), 5);
  EXPECT_EQ(ReadIniInt(&reader, "s", "long", 5), 2147483647) << "511 sevens saturate";

  // The expected values are looked up by name, so the test does not depend on the numbers
  // themselves.
  CRVStringAndIntTable names;
  const int setFont = names.GetValue("RVB_OPT_SETFONT");
  const int textColour = names.GetValue("RVB_OPT_TEXTCOLOR");
  // With a value of 0 the combined flags below would prove nothing.
  ASSERT_GT(setFont, 0);
  EXPECT_EQ(ReadIniSymbolicInt(&reader, "s", "sym", 5), setFont | textColour);
  EXPECT_EQ(ReadIniSymbolicInt(&reader, "s", "number", 5), 0) << "numbers are not names";
  EXPECT_EQ(ReadIniSymbolicInt(&reader, "s", "unknown", 5), 0);
  EXPECT_EQ(ReadIniSymbolicInt(&reader, "s", "missing", 5), 5);
  // The options replace the default of 0x4000, then the additions are set and the removals cleared
  // last. SETFONT is in both the options and the removals, so only TEXTCOLOR remains.
  EXPECT_EQ(ReadIniFlags(&reader, "flags", "options", "optionsToAdd", "optionsToRemove", 0x4000), textColour);
  // Section "s" has none of the three keys, so the default comes back whole.
  EXPECT_EQ(ReadIniFlags(&reader, "s", "options", "optionsToAdd", "optionsToRemove", 0x4000), 0x4000);
  EXPECT_EQ(ReadIniFlags(nullptr, "flags", "options", "optionsToAdd", "optionsToRemove", 0x4000), 0x4000);
}

TEST(SkinValuesTest, WithoutAValueTableFlagsKeepTheirDefaults) {
  // Fails early if another test has left its table in place.
  ASSERT_EQ(g_pRVStringAndIntTable, nullptr);
  CRVIniFileReader reader;
  const std::string text = "[s]\noptions=WS_CHILD\n";
  ASSERT_TRUE(reader.LoadFromText(text.c_str(), static_cast<int>(text.size())));
  // Without a table no name can be looked up, so the default of 3 is kept. With a table, an
  // unknown name read 0 instead.
  EXPECT_EQ(ParseSymbolicValue("WS_CHILD", 3), 3);
  EXPECT_EQ(ReadIniSymbolicInt(&reader, "s", "options", 3), 3);
  EXPECT_EQ(ReadIniFlags(&reader, "s", "options", "a", "r", 3), 3);
}

}  // namespace

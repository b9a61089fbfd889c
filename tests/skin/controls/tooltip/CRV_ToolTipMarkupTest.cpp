/*
 * Checks how tooltip markup becomes stored text, links and style values. The fixture writes a
 * settings file, names it to CRV_ToolTip and adds one tool; Parse then feeds markup to that tool
 * and hands it back for inspection. Tags name sections of the settings file, so each expected
 * value goes back to a line in Settings. The scanner is also run alone on byte ranges that end in
 * the middle of something.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"
#include "skin/controls/tooltip/TooltipMarkupScanner.h"
#include "tests/support/TempDir.h"

namespace {

// One name at the longest length that is accepted and one a single character beyond it.
const std::string kSection62(62, 'S');
const std::string kSection63(63, 'T');

// A settings file with link, style and font sections.
std::string Settings() {
  // The long name's section is written with only 62 of its 63 letters. A parser that cut the name
  // short instead of ignoring it would find this section and set the border to 9.
  return "[LINK]\nLNK_ACTIONFLAG=1\nLNK_ACTION=open\nLNK_FONT=BOLD\n"
         "[LINK2]\nLNK_ACTIONFLAG=0\nLNK_FONT=BOLD\n"
         "[NOFLAG]\nLNK_PLAIN=1,2,3\n"
         "[EMPTYACTION]\nLNK_ACTIONFLAG=2\nLNK_ACTION=\n"
         "[RENAMED]\nLNK_ACTIONFLAG=0\nLNK_TEXT=Other\n"
         "[BOLD]\nWEIGHT=700\nHEIGHT=-14\n"
         "[A]\nTT_BORDERSIZE=5\nTT_SPACING=1,2,3,4\n"
         "[B]\nTT_BORDERSIZE=7\nTT_HR_NUMOFLINES=1\n"
         "[BADCOLOR]\nTT_BORDERCOLOR=300,0,0\nTT_HR_BGCOLOR=1,2,3,4\nTT_BR_BGCOLOR=10,20,30\n"
         "[" + kSection62 + "]\nTT_BORDERSIZE=9\n"
         "[" + kSection63.substr(0, 62) + "]\nTT_BORDERSIZE=9\n"
         "[ST]\nTT_STATIC_RECT=0,0,4,4\n";
}

class ToolTipMarkupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CRV_ToolTip::SetSettingsFile(platform::ToDrivePath(dir_.write("surface.ini", Settings())).c_str());
    // AddTool answers with the number of tools, while the other calls count from 0: the first tool
    // gives 1 here and is tool 0 afterwards.
    ASSERT_EQ(tip_.AddTool(nullptr, nullptr), 1);
  }
  // Each call parses into the same tool 0, so a reference from an earlier call shows the newest
  // result.
  const tagsTTTool& Parse(const char* text) {
    EXPECT_TRUE(tip_.UpdateTipText(text, 0, nullptr));
    return *tip_.FindTool(0);
  }
  lumira::test::TempDir dir_;
  CRV_ToolTip tip_;
};

TEST_F(ToolTipMarkupTest, MarkupTableGivesStoredTextLinksAndStyles) {
  // A link leaves the single byte 2 in the stored text, and its label goes into the link list.
  // Where two styles follow each other the later one wins, so A with 5 and then B with 7 gives 7.
  // Rows after a styled one expect 2 again, so each parse starts from the default. The first ">"
  // ends a tag even inside quotes. The split literal in the first row keeps the letter c from
  // being read as part of the hex escape.
  struct Case {
    std::string text;
    std::string stored;
    size_t links;
    int borderWidth;  // the tool's outer border after the parse
  } cases[] = {
      {"a<TL INI=\"LINK\">b</TL>c", "a\x02" "c", 1, 2},
      {"one &ab; two", "one ab two", 0, 2},
      {"fish & chips", "fish & chips", 0, 2},
      {"<TL>label</TL>", "label", 0, 2},
      {"<TL INI=\"LINK\"label</TL>", "", 0, 2},
      {"", "", 0, 2},
      {"</TT_STYLE INI=\"A\"></TT_STYLE INI=\"B\">x", "x", 0, 7},
      {"</TT_STYLE INI=\"" + kSection62 + "\">x", "x", 0, 9},
      {"</TT_STYLE INI=\"A>\">x", "\">x", 0, 2},
      {"<tl INI=\"LINK2\">q</tl>", "\x02", 1, 2},
      {"<GX INI=\"LINK\">q</GX>", "", 0, 2},
      {"<TL INI=\"NOFLAG\">lost</TL>!", "!", 0, 2},
      {"<TL INI=\"EMPTYACTION\">lost</TL>", "", 0, 2},
      {"a<b>c>d", "a<b>c>d", 0, 2},
      {"a < b", "a < b", 0, 2},
      {"<x>dropped<TL INI=\"LINK2\">k</TL>", "", 0, 2},
      {"line1\nline2", "line1\nline2", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const tagsTTTool& tool = Parse(c.text.c_str());
    EXPECT_TRUE(tool.hasText);
    EXPECT_EQ(tool.text, c.stored);
    EXPECT_EQ(tool.links.size(), c.links);
    EXPECT_EQ(tool.borderWidth, c.borderWidth);
  }
}

TEST_F(ToolTipMarkupTest, SectionNamesOfSixtyThreeCharactersAreIgnored) {
  EXPECT_EQ(Parse(("</TT_STYLE INI=\"" + kSection63 + "\">x").c_str()).borderWidth, 2);
  EXPECT_EQ(Parse(("</TT_STYLE INI=\"" + kSection62 + "\">x").c_str()).borderWidth, 9);
}

// The label comes from between the tags unless the section has LNK_TEXT, so "y" becomes "Other".
// LINK and LINK2 both name the font section BOLD and must share one font.
TEST_F(ToolTipMarkupTest, TextLinkTakesItsLabelColoursActionAndFont) {
  const tagsTTTool& tool = Parse("<TL INI=\"LINK\">go</TL><TL INI=\"LINK2\">x</TL><TL INI=\"RENAMED\">y</TL>");
  ASSERT_EQ(tool.links.size(), 3u);
  EXPECT_EQ(tool.text, "\x02\x02\x02");
  EXPECT_EQ(tool.links[0].label, "go");
  EXPECT_EQ(tool.links[0].actionKind, 1);
  EXPECT_EQ(tool.links[0].actionText, "open");
  EXPECT_EQ(tool.links[0].normalColor, g_ttDefaultColors[0]);
  EXPECT_EQ(tool.links[0].state, 1);
  EXPECT_EQ(tool.links[2].label, "Other");
  // One section named by two links makes one font.
  EXPECT_EQ(tool.links[0].font, tool.links[1].font);
  EXPECT_EQ(tip_.GetFontCount(), 1);
}

TEST_F(ToolTipMarkupTest, NullTextStoresNothingAndOutOfRangeColoursAreKept) {
  // The update itself still succeeds, as Parse checks. A null text differs from the empty one in
  // the table above, which counts as having text.
  EXPECT_FALSE(Parse(nullptr).hasText);
  // The colours are noted before the bad style is read. 300 is beyond 255 and the second entry has
  // four numbers, so both are passed over, while the correct third entry still takes effect.
  const COLORREF border = tip_.FindTool(0)->borderColor;
  const COLORREF header = tip_.FindTool(0)->header.background;
  const tagsTTTool& tool = Parse("</TT_STYLE INI=\"BADCOLOR\">");
  EXPECT_EQ(tool.borderColor, border);
  EXPECT_EQ(tool.header.background, header);
  EXPECT_EQ(tool.body.background, RGB(10, 20, 30));
}

TEST_F(ToolTipMarkupTest, ToolNumbersThatDoNotExistFail) {
  EXPECT_FALSE(tip_.UpdateTipText("x", 3, nullptr));
  EXPECT_FALSE(tip_.LoadStyle("A", 3, nullptr));
  EXPECT_FALSE(tip_.SetCurrentTool(-1));
  EXPECT_EQ(tip_.FindTool(-1), nullptr);
  RECT rect{1, 2, 3, 4};
  EXPECT_EQ(tip_.AddTool("second", &rect), 2);
  EXPECT_EQ(tip_.FindTool(1)->rect.right, 3);
  EXPECT_EQ(tip_.FindTool(1)->text, "second");
}

// The scanner reads only the bytes it was given: a cut multi-byte character
// at the end and an escape whose ";" lies beyond the text stay within it.
TEST(TooltipMarkupScannerTest, StaysInsideACutText) {
  // Each input ends too early, for example with two bytes of a three-byte character or an "&" with
  // no ";", and comes out unchanged.
  struct Case {
    std::string bytes;
    std::string stored;
  } cases[] = {
      {"a\xC3", "a\xC3"},
      {"\xE2\x82", "\xE2\x82"},
      {"x&y", "x&y"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"<", "<"},
      {">", ">"},
      {"</", "</"},
  };
  for (const Case& c : cases) {
    std::vector<char> exact(c.bytes.begin(), c.bytes.end());  // no terminator to lean on
    TooltipMarkupScanner scanner;
    EXPECT_EQ(scanner.Parse(exact.data(), exact.size()), c.stored);
  }
}

}  // namespace

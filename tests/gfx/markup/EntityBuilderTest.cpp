/*
 * Feeds markup to EntityBuilder and checks what comes back: how text is cut into units, which font
 * format each unit carries, where the root's alignment goes and how bad input is reported. Units
 * renders a tree as one line for comparison, and FormatOf reads the format of a single child of
 * the root. Most tests go through Build, which makes a new builder per text; this matters because
 * a builder keeps root attributes from one text to the next.
 */
#include "gfx/markup/EntityBuilder.h"

#include <string>

#include <gtest/gtest.h>

#include "gfx/markup/DefaultException.h"
#include "gfx/markup/FormattingEntity.h"
#include "gfx/markup/IFormatter.h"
#include "gfx/markup/SimpleString.h"
#include "gfx/markup/XAMLLanguageMapper.h"
#include "tests/gfx/markup/MarkupTestSupport.h"

namespace {

using markup_test::Units;

std::shared_ptr<IGraphicalEntity> Build(const std::string& markup) {
  EntityBuilder builder(CreateXAMLLanguageMapper(), 1);
  return builder.generateEntities(markup);
}

FontFormat FormatOf(IGraphicalEntity& root, int index) {
  // A child that is no SimpleString yields a default format instead of a crash. The index itself
  // is not checked here, so callers make sure that it exists.
  auto* leaf = dynamic_cast<SimpleString*>(root.GetChild(index).get());
  return leaf ? leaf->GetFormat() : FontFormat{};
}

TEST(EntityBuilder, ReadsThePredefinedReferencesWhenAsked) {
  const struct {
    const char* markup;
    const char* units;
  } cases[] = {
      {"<textblock>a&lt;b &amp; c</textblock>", "'a<b' _ '&' _ 'c'"},
      {"<textblock>&quot;&apos;&gt;</textblock>", "'\"'>'"},
      // Any other ampersand still stands for itself.
      {"<textblock>R&D &#60; &nbsp;</textblock>", "'R&D' _ '&#60;' _ '&nbsp;'"},
  };
  for (const auto& c : cases) {
    // The third argument switches the decoding of references on. Build leaves it out, and there
    // &lt; stays as the four characters written.
    EntityBuilder builder(CreateXAMLLanguageMapper(), 0, true);
    std::shared_ptr<IGraphicalEntity> root = builder.generateEntities(c.markup);
    ASSERT_TRUE(root) << c.markup;
    EXPECT_EQ(Units(*root), c.units) << c.markup;
  }
}

TEST(EntityBuilder, CutsCharacterDataIntoUnits) {
  const struct {
    const char* markup;
    // Quoted parts are text units, _ is a space, | a line break and <url|content> a hyperlink. Two
    // spaces in a row enclose an empty unit. A newline becomes a space if its run of text has no
    // space, as in 'one two'; otherwise it is dropped, which joins 'onetwo'. Tabs are dropped. A
    // nested textblock starts with an empty unit.
    const char* units;
  } cases[] = {
      {"<textblock>a  b</textblock>", "'a' _ '' _ 'b'"},
      {"<textblock>a </textblock>", "'a' _"},
      {"<textblock> a</textblock>", "'' _ 'a'"},
      {"<textblock>one\ntwo</textblock>", "'one two'"},
      {"<textblock>one\ntwo three</textblock>", "'onetwo' _ 'three'"},
      {"<textblock>tab\there</textblock>", "'tabhere'"},
      {"<textblock>a &amp; b</textblock>", "'a' _ '&amp;' _ 'b'"},
      {"<textblock>R&D</textblock>", "'R&D'"},
      {"<textblock>&lt;</textblock>", "'&lt;'"},
      {"<textblock>a<linebreak/>b<LineBreak/><LINEBREAK/></textblock>", "'a' | 'b' | |"},
      {"<textblock><hyperlink NavigateURL=\"u\" Content=\"Click here\"/></textblock>", "<u|Click here>"},
      {"<textblock><hyperlink NavigateURL=\"u\" Content=\"c\">x</hyperlink></textblock>", "<u|c> 'x'"},
      {"<textblock><hyperlink navigateurl=\"u\" content=\"c\"/></textblock>", "<|>"},
      {"<textblock>a<textblock>b</textblock></textblock>", "'a' '' 'b'"},
      {"<textblock><bold>b</bold> <unknown>u</unknown></textblock>", "'b' '' _ 'u'"},
      {"<textblock><!-- c --><![CDATA[hidden]]><?pi x?>v</textblock>", "'v'"},
      {"<textblock/>", ""},
      {"<textblock>\n  <bold>x</bold>\n</textblock>", "'' _ '' _ 'x' ' '"},
      {"<?xml version=\"1.0\"?><textblock>x</textblock>", ""},
      {"<!-- first --><textblock>x</textblock>", ""},
      {"<other>x y</other>", "'x' _ 'y'"},
  };
  for (const auto& c : cases) {
    std::shared_ptr<IGraphicalEntity> root = Build(c.markup);
    // The root exists even in the cases that expect no units, such as a text that opens with a
    // comment or an XML declaration.
    ASSERT_TRUE(root) << c.markup;
    EXPECT_EQ(Units(*root), c.units) << c.markup;
  }
}

TEST(EntityBuilder, FormatsAreInheritedFromTheElementsAround) {
  // The cases fill these fields by position, so their order must match the tables: weight 400 is
  // normal and 700 bold, and the colour comes last as red, green, blue.
  struct Expected {
    int weight;
    BYTE italic;
    BYTE underline;
    int height;
    const char* face;
    BYTE r, g, b;
  };
  const struct {
    // Element names and the bold value match only in lower case, while colour names ignore case.
    // An unknown colour or #F00 gives black, not the inherited colour; only an empty value
    // inherits. Bad hex digits count as 0, so #10a0Zf is 16, 160, 0. Sizes use the leading number:
    // "12px" is 12, "big" is 0, and an empty value keeps 16.
    const char* markup;
    // Counts the root's children in one flat list. A nested textblock puts an empty unit in front,
    // so its own x is child 1 and a y behind it is child 2. A hyperlink takes one place before its
    // inner text.
    int index;
    Expected format;
  } cases[] = {
      {"<textblock>x</textblock>", 0, {400, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock fontweight=\"bold\">x</textblock>", 0, {700, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock fontweight=\"Bold\">x</textblock>", 0, {400, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock><bold>x</bold>y</textblock>", 1, {400, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock><bold>x</bold></textblock>", 0, {700, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock><Bold>x</Bold></textblock>", 0, {400, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock><italic><bold>x</bold></italic></textblock>", 0, {700, 1, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock foreground=\"#FF0000\">x</textblock>", 0, {400, 0, 0, 16, "Arial", 255, 0, 0}},
      {"<textblock foreground=\"#10a0Zf\">x</textblock>", 0, {400, 0, 0, 16, "Arial", 16, 160, 0}},
      {"<textblock foreground=\"rED\">x</textblock>", 0, {400, 0, 0, 16, "Arial", 255, 0, 0}},
      {"<textblock foreground=\"Green\">x</textblock>", 0, {400, 0, 0, 16, "Arial", 0, 255, 0}},
      {"<textblock foreground=\"#F00\">x</textblock>", 0, {400, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock foreground=\"blue\"><textblock foreground=\"orange\">x</textblock></textblock>",
       1, {400, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock foreground=\"blue\"><textblock foreground=\"\">x</textblock></textblock>",
       1, {400, 0, 0, 16, "Arial", 0, 0, 255}},
      {"<textblock fontsize=\"12px\" fontfamily=\"DejaVu Sans\">x</textblock>", 0, {400, 0, 0, 12, "DejaVu Sans", 0, 0, 0}},
      {"<textblock fontsize=\" -20\">x</textblock>", 0, {400, 0, 0, -20, "Arial", 0, 0, 0}},
      {"<textblock fontsize=\"big\">x</textblock>", 0, {400, 0, 0, 0, "Arial", 0, 0, 0}},
      {"<textblock fontsize=\"\" fontfamily=\"\">x</textblock>", 0, {400, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock><textblock fontsize=\"30\">x</textblock>y</textblock>", 2, {400, 0, 0, 16, "Arial", 0, 0, 0}},
      {"<textblock><hyperlink NavigateURL=\"u\" Content=\"c\"/></textblock>", 0, {400, 0, 1, 16, "Arial", 0, 0, 255}},
      {"<textblock foreground=\"red\"><hyperlink NavigateURL=\"u\" Content=\"c\">x</hyperlink></textblock>",
       1, {400, 0, 1, 16, "Arial", 0, 0, 255}},
  };
  for (const auto& c : cases) {
    std::shared_ptr<IGraphicalEntity> root = Build(c.markup);
    // Stops the test before FormatOf would reach for a child that does not exist.
    ASSERT_GT(root->GetChildCount(), c.index) << c.markup;
    const FontFormat f = FormatOf(*root, c.index);
    EXPECT_EQ(f.weight, c.format.weight) << c.markup;
    EXPECT_EQ(f.italic, c.format.italic) << c.markup;
    EXPECT_EQ(f.underline, c.format.underline) << c.markup;
    EXPECT_EQ(f.height, c.format.height) << c.markup;
    EXPECT_EQ(f.faceName, c.format.face) << c.markup;
    EXPECT_EQ(f.color[0], c.format.r) << c.markup;
    EXPECT_EQ(f.color[1], c.format.g) << c.markup;
    EXPECT_EQ(f.color[2], c.format.b) << c.markup;
    // Character set and quality are the same in all cases, as no attribute in the table affects
    // them.
    EXPECT_EQ(f.charSet, 1) << c.markup;
    EXPECT_EQ(f.quality, 5) << c.markup;
  }
}

TEST(EntityBuilder, RootAlignmentGoesToTheRootFormatter) {
  const struct {
    const char* markup;
    // 0 is left, 1 centre, 2 right. Only a textblock at the root counts, with the value in lower
    // case: "Right", a nested textblock or another root element leaves 0.
    int horizontal;
  } cases[] = {
      {"<textblock textalignment=\"center\">x</textblock>", 1},
      {"<textblock textalignment=\"right\"/>", 2},
      {"<textblock textalignment=\"left\">x</textblock>", 0},
      {"<textblock textalignment=\"Right\">x</textblock>", 0},
      {"<textblock textalignment=\"bottom\">x</textblock>", 0},
      {"<textblock><textblock textalignment=\"right\">x</textblock></textblock>", 0},
      {"<other textalignment=\"right\">x</other>", 0},
  };
  for (const auto& c : cases) {
    auto root = std::dynamic_pointer_cast<FormattingEntity>(Build(c.markup));
    ASSERT_TRUE(root) << c.markup;
    EXPECT_EQ(root->GetFormatter()->GetHorizontalAlignment(), c.horizontal) << c.markup;
    // Stays 0 in all cases: "bottom" is not taken as a vertical alignment either.
    EXPECT_EQ(root->GetFormatter()->GetVerticalAlignment(), 0) << c.markup;
  }
}

TEST(EntityBuilder, RootAttributesStayInTheBuilder) {
  EntityBuilder builder(CreateXAMLLanguageMapper(), 1);
  // The result is dropped; the call only serves to leave its bold weight in the builder.
  builder.generateEntities("<textblock fontweight=\"bold\">x</textblock>");
  std::shared_ptr<IGraphicalEntity> second = builder.generateEntities("<textblock>y</textblock>");
  // The second text asks for no weight, so 700 can only stem from the first. Independent texts
  // need separate builders.
  EXPECT_EQ(FormatOf(*second, 0).weight, 700);
}

TEST(EntityBuilder, RefusedTextsThrowWithTheReadersReport) {
  std::string deep;
  // The tags are closed in equal number, so the depth of 300 is the only thing wrong with this
  // text.
  for (int i = 0; i < 300; ++i) deep += "<bold>";
  deep += "x";
  for (int i = 0; i < 300; ++i) deep += "</bold>";
  const struct {
    std::string markup;
    // The last two cases are refused for the external declaration alone: the body is well-formed
    // and never refers to the entity.
    const char* what;
  } cases[] = {
      {"", "empty text"},
      {"<textblock>", "unclosed root"},
      {"<textblock>a < b</textblock>", "less-than sign in text"},
      {"<textblock>x</textblock><second/>", "two roots"},
      {"<textblock>" + deep + "</textblock>", "nesting deeper than the limit"},
      {"<!DOCTYPE textblock [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><textblock>x</textblock>",
       "external entity declared"},
      {"<!DOCTYPE textblock SYSTEM \"file:///etc/hostname\"><textblock>x</textblock>", "external document type"},
  };
  for (const auto& c : cases) {
    try {
      Build(c.markup);
      // Records the failure and goes on with the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const DefaultException& e) {
      const std::string prefix =
          "EntityBuilder::generateEntities()\n"
          "XMLReader::XMLReader () failed to load the given document.\n"
          "Please, verify that the document is well-formed!\n";
      // Only the fixed opening is compared as a whole; the code and the character position behind
      // it differ by error and are merely looked for.
      EXPECT_EQ(e.GetMessage().substr(0, prefix.size()), prefix) << c.what;
      EXPECT_NE(e.GetMessage().find("\n\tCode = 0x"), std::string::npos) << c.what;
      // None of the texts contains a newline, so the line is 1 throughout, even for the empty
      // text.
      EXPECT_NE(e.GetMessage().find("\n\tSource = Line : 1; Char : "), std::string::npos) << c.what;
    }
  }
}

TEST(EntityBuilder, ParseErrorNamesTheLineAndItsText) {
  try {
    Build("<textblock>\nfine\nbro<ken</textblock>");
    FAIL() << "no exception";
  } catch (const DefaultException& e) {
    EXPECT_NE(e.GetMessage().find("Source = Line : 3; Char : "), std::string::npos) << e.GetMessage();
    // The report quotes the whole offending line, not just the part from the error onwards.
    EXPECT_NE(e.GetMessage().find("Text: \nbro<ken</textblock>"), std::string::npos) << e.GetMessage();
  }
}

TEST(EntityBuilder, NullMapperThrowsBeforeParsing) {
  try {
    // The constructor itself throws, so no text has to be given.
    EntityBuilder builder(nullptr, 1);
    FAIL() << "no exception";
  } catch (const DefaultException& e) {
    EXPECT_EQ(e.GetMessage(), "EntityBuilder::EntityBuilder(): ILanguageMapper not instantiated.\n");
  }
}

TEST(EntityBuilder, MalformedUtf8IsReplacedNotRefused) {
  // The literal is split because a hex escape takes as many digits as follow: the b would
  // otherwise become part of \xff.
  std::shared_ptr<IGraphicalEntity> root = Build("<textblock>a\xff" "b</textblock>");
  // EF BF BD is U+FFFD, the replacement character, in UTF-8. The bad byte becomes one such
  // character and the letters around it survive.
  EXPECT_EQ(Units(*root), "'a\xEF\xBF\xBD" "b'");
}

}  // namespace

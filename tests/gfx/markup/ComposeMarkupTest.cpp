/*
 * Checks the markup that ComposeMarkup wraps around a content string. The exact text is compared
 * first, then it is parsed by EntityBuilder, so a change that keeps the text plausible but
 * unreadable is noticed as well. Flags and font vary per case; a null font selects the default
 * face and size.
 */
#include "gfx/markup/ComposeMarkup.h"

#include <cstring>

#include <gtest/gtest.h>

#include "gfx/markup/EntityBuilder.h"
#include "gfx/markup/FormattingEntity.h"
#include "gfx/markup/IFormatter.h"
#include "gfx/markup/XAMLLanguageMapper.h"
#include "tests/gfx/markup/MarkupTestSupport.h"

namespace {

std::shared_ptr<LOGFONT> Font(const char* face, int height) {
  auto font = std::make_shared<LOGFONT>();
  // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
  // stays terminated.
  std::strncpy(font->lfFaceName, face, LF_FACESIZE - 1);
  font->lfHeight = height;
  return font;
}

TEST(ComposeMarkup, WrapsTheContentInATextblock) {
  const struct {
    const char* content;
    // The flags 1 and 2 ask for centre and right. With 3 both are set and centre wins; 8 adds
    // nothing visible, so 10 acts like 2.
    unsigned flags;
    std::shared_ptr<LOGFONT> font;
    const char* markup;
    // 0 is left, 1 centre, 2 right, as the root's formatter reports it after parsing.
    int alignment;
  } cases[] = {
      {"Hi", 0, nullptr, "<textblock fontfamily=\"Tavik Corpid\" fontsize=\"14\"  >Hi</textblock>", 0},
      {"Hi", 1, nullptr,
       "<textblock fontfamily=\"Tavik Corpid\" fontsize=\"14\" textalignment=\"center\" >Hi</textblock>", 1},
      {"Hi", 2, Font("Arial", -11),
       "<textblock fontfamily=\"Arial\" fontsize=\"-11\" textalignment=\"right\" >Hi</textblock>", 2},
      {"Hi", 3, nullptr,
       "<textblock fontfamily=\"Tavik Corpid\" fontsize=\"14\" textalignment=\"center\" >Hi</textblock>", 1},
      {"<bold>b</bold>", 8, nullptr,
       "<textblock fontfamily=\"Tavik Corpid\" fontsize=\"14\"  ><bold>b</bold></textblock>", 0},
      {"x", 10, nullptr,
       "<textblock fontfamily=\"Tavik Corpid\" fontsize=\"14\" textalignment=\"right\" >x</textblock>", 2},
  };
  for (const auto& c : cases) {
    const std::string markup = ComposeMarkup(c.content, c.flags, c.font);
    EXPECT_EQ(markup, c.markup) << c.flags;
    EntityBuilder builder(CreateXAMLLanguageMapper(), 1);
    // The cast gives null both for a missing root and for one of another type, and the assertion
    // guards the access below.
    auto root = std::dynamic_pointer_cast<FormattingEntity>(builder.generateEntities(markup));
    ASSERT_TRUE(root) << "composed markup reads back: " << markup;
    EXPECT_EQ(root->GetFormatter()->GetHorizontalAlignment(), c.alignment) << markup;
  }
}

TEST(ComposeMarkup, FaceNameFillingTheWholeFieldIsReadWithinIt) {
  auto font = std::make_shared<LOGFONT>();
  std::memset(font->lfFaceName, 'F', LF_FACESIZE);  // no terminator
  font->lfHeight = 9;
  const std::string markup = ComposeMarkup("x", 0, font);
  // The closing quote right after the last F proves that reading stopped at the end of the field
  // and dropped no character.
  EXPECT_NE(markup.find("fontfamily=\"" + std::string(LF_FACESIZE, 'F') + "\""), std::string::npos);
}

}  // namespace

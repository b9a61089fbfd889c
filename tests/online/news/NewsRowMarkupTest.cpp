// The rows of the news center: every text of the service shows as it
// stands (escaped in the markup, read back literally), the title is bold
// only while the item is unread, and a link's address stays one attribute.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gfx/markup/EntityBuilder.h"
#include "gfx/markup/HyperLink.h"
#include "gfx/markup/IGraphicalEntity.h"
#include "gfx/markup/SimpleString.h"
#include "gfx/markup/XAMLLanguageMapper.h"
#include "online/news/CRV_NewsFeedItem.h"
#include "online/news/NewsRowMarkup.h"

namespace {

// Checks the markup of a news row by parsing it back: NewsRowMarkup builds the row, the entity
// builder turns it into a tree, and Collect walks that tree into a Read of joined words, link
// addresses and a count of bold words. Comparing this with the item's own texts shows that the
// service's text stayed text and was not taken for tags.
struct Read {
  std::string text;
  std::string links;
  int boldWords = 0;
};

void Collect(IGraphicalEntity& entity, Read& read) {
  // The bar closes each address, so one link split in two would show in the comparison.
  if (auto* link = dynamic_cast<HyperLink*>(&entity)) read.links += link->GetNavigateURL() + "|";
  if (auto* word = dynamic_cast<SimpleString*>(&entity)) {
    read.text += word->GetText();
    if (word->GetFormat().weight >= 700) ++read.boldWords;
  }
  for (int i = 0; i < entity.GetChildCount(); ++i) Collect(*entity.GetChild(i), read);
}

// Collect joins the words without a separator, so both sides are compared with spaces and line
// breaks taken out.
std::string NoSpaces(const std::string& text) {
  std::string out;
  for (char ch : text)
    if (ch != ' ' && ch != '\n') out += ch;
  return out;
}

Read Parse(const std::string& markup) {
  EntityBuilder builder(CreateXAMLLanguageMapper(), 0, true);
  Read read;
  Collect(*builder.generateEntities(markup), read);
  return read;
}

TEST(NewsRowMarkup, ShowsTheServicesTextsLiterally) {
  const struct Case {
    const char* what;
    std::string title, description, link, body;
    bool read;
    std::string text;  // the row's words joined
    std::string links;
    bool bold;
  } cases[] = {
      {"markup characters in the title", "a<b & c", "<script>x</script>", "https://x/?a=1&b=\"2\"", "", false,
       "a<b & c <script>x</script> Proceed", "https://x/?a=1&b=\"2\"|", true},
      {"a read item is plain", "Tip", "It's here", "https://x/", "", true, "Tip It's here Proceed", "https://x/|",
       false},
      {"a body replaces description and link", "T", "ignored", "https://x/", "<bold>not bold</bold>", false,
       "T<bold>not bold</bold>", "", true},
  };
  for (const Case& c : cases) {
    CRV_NewsFeedItem item;
    item.SetTitle(c.title);
    item.SetDescription(c.description);
    item.SetLink(c.link);
    item.SetBody(c.body);
    item.SetRead(c.read);
    const std::string markup = NewsRowMarkup(item, RGB(0x12, 0x34, 0x56), "Proceed");
    // RGB keeps red in the lowest byte, so this colour is the number 0x563412; the markup has to
    // write the channels in the opposite order.
    EXPECT_NE(markup.find("foreground=\"#123456\""), std::string::npos) << c.what;
    EXPECT_EQ(markup.find("<script>"), std::string::npos) << c.what;
    Read read = Parse(markup);
    EXPECT_EQ(NoSpaces(read.text), NoSpaces(c.text)) << c.what;
    EXPECT_EQ(read.links, c.links) << c.what;
    EXPECT_EQ(read.boldWords > 0, c.bold) << c.what;
  }
}

TEST(NewsRowMarkup, EscapesEveryMarkupCharacter) {
  EXPECT_EQ(EscapeMarkupText("<a href='x'>&\"</a>"), "&lt;a href=&apos;x&apos;&gt;&amp;&quot;&lt;/a&gt;");
  EXPECT_EQ(NoSpaces(Parse(PlaceholderRowMarkup(RGB(255, 0, 0), "Click on \"Update news\" & <wait>")).text),
            "Clickon\"Updatenews\"&<wait>");
}

}  // namespace

/*
 * Exercises markup entities from single leaves up to a laid-out tree: child bookkeeping,
 * measuring, text edits, hit testing and the passing of mouse events. The early cases work on bare
 * leaves or one container. The later ones share a fixture that builds a tree from markup, lays it
 * out into a second container and puts logging listeners on several levels. A mouse event goes in
 * at the top container, reaches the link under the point and then climbs the parents, and the
 * shared log shows the order in which listeners heard it. Colours are read back by drawing into a
 * recording target.
 */
#include "gfx/markup/FormattingEntity.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/markup/ActionEvent.h"
#include "gfx/markup/EntityBuilder.h"
#include "gfx/markup/HyperLink.h"
#include "gfx/markup/IGraphicalEntityActionEventListener.h"
#include "gfx/markup/MouseEvent.h"
#include "gfx/markup/SimpleFormatter.h"
#include "gfx/markup/SpecialCharacter.h"
#include "gfx/markup/XAMLLanguageMapper.h"
#include "tests/gfx/markup/MarkupTestSupport.h"

namespace {

using markup_test::MakeTarget;
using markup_test::RecordingTarget;

// Remembers, in one shared log, which listener saw which event.
class LoggingListener : public IGraphicalEntityActionEventListener {
 public:
  // The log is held by reference, so it has to outlive the listener. Sharing one vector is what
  // lets a test compare the order of calls across several listeners.
  LoggingListener(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  void OnEntityHover(const MouseEvent& event) override {
    m_log.push_back(m_name + " hover " + std::to_string(event.over));
  }
  void OnEntityAction(const ActionEvent& event) override {
    m_log.push_back(m_name + " action " + std::to_string(event.action) + " " + event.url);
  }

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

TEST(FormattingEntity, ChildIndexesOutsideTheRange) {
  FormattingEntity container;
  auto a = std::make_shared<SimpleString>("a");
  container.AddChild(a);
  EXPECT_EQ(a->GetParent(), &container);
  // With one child only index 0 is valid: -1 lies just below the range and 1 equals the count.
  // Replacing at the count is refused and does not append.
  for (int index : {-1, 1}) {
    EXPECT_EQ(container.GetChild(index), nullptr) << index;
    EXPECT_FALSE(container.ReplaceChild(std::make_shared<SimpleString>("b"), index)) << index;
  }
  EXPECT_EQ(container.GetChildCount(), 1);
  EXPECT_EQ(container.GetChild(0), a);
  // The call reports false and the count stays at 1, although this very child is held at index 0.
  EXPECT_FALSE(container.RemoveChild(a));
  EXPECT_EQ(container.GetChildCount(), 1);

  auto replacement = std::make_shared<SimpleString>("r");
  EXPECT_TRUE(container.ReplaceChild(replacement, 0));
  EXPECT_EQ(container.GetChild(0), replacement);
  EXPECT_EQ(replacement->GetParent(), nullptr) << "replacing does not set the parent";
  EXPECT_EQ(a->GetParent(), nullptr) << "the replaced child no longer names the container";
}

TEST(FormattingEntity, LeavesHoldNoChildren) {
  SimpleString leaf("x");
  auto child = std::make_shared<SimpleString>("c");
  leaf.AddChild(child);
  EXPECT_EQ(leaf.GetChildCount(), 0);
  // A count of 1 means the local variable is the sole owner, so the leaf kept no hidden reference.
  EXPECT_EQ(child.use_count(), 1) << "the leaf dropped the reference";
  EXPECT_EQ(leaf.GetChild(0), nullptr);
  EXPECT_FALSE(leaf.ReplaceChild(child, 0));
}

TEST(FormattingEntity, LeafMeasuresOnlyOnceItHasAFormatOrText) {
  auto target = MakeTarget();
  const struct {
    const char* what;
    std::shared_ptr<SimpleString> leaf;
    bool measured;
  } cases[] = {
      {"text given at construction only", std::make_shared<SimpleString>("word"), false},
      {"space without a format", std::make_shared<SpecialCharacter>(), false},
      {"line break of a kind", std::make_shared<SpecialCharacter>(SpecialCharacter::kLineBreak), true},
      {"link without format", std::make_shared<HyperLink>(), false},
  };
  for (const auto& c : cases) {
    // Starting from 1 in all four fields shows that Measure writes the rectangle even when it
    // measures nothing: left has to become 0, and for unmeasured leaves right and bottom have to
    // drop from 1 to 0 as well.
    RECT rect{1, 1, 1, 1};
    c.leaf->Measure(rect, target);
    EXPECT_EQ(rect.left, 0) << c.what;
    EXPECT_EQ(rect.right > 0 || rect.bottom > 0, c.measured) << c.what;
  }
  auto word = std::make_shared<SimpleString>("word");
  // The same word that measured as empty above now gets a size, because a format has been set.
  word->SetFormat(FontFormat{});
  RECT rect{};
  word->Measure(rect, target);
  const SIZE expected = markup_test::Extent(*target, "word", FontFormat{});
  EXPECT_EQ(rect.right, expected.cx);
  EXPECT_EQ(rect.bottom, expected.cy);
}

TEST(FormattingEntity, SpecialCharacterKeepsTheTextOfItsKind) {
  SpecialCharacter tab(SpecialCharacter::kTab);
  // The kind decides the text, so this call must have no effect on what GetText returns.
  tab.SetText("x");
  EXPECT_EQ(tab.GetText(), "\t");
  EXPECT_FALSE(tab.IsLineBreak());
  EXPECT_TRUE(SpecialCharacter(SpecialCharacter::kLineBreak).IsLineBreak());
  EXPECT_EQ(SpecialCharacter().GetText(), " ");
}

TEST(FormattingEntity, TextEditsOfALeaf) {
  // Replaced text is not searched again. In "xaby" the match at index 1 becomes "xab", giving
  // "xxaby"; the new "ab" at index 2 is left alone. In "aaa" each of the three letters is replaced
  // once, giving six. An empty search string changes nothing.
  const struct {
    const char* text;
    const char* search;
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"a\nb\nc", "\n", " ", "a b c"},
      {"aaa", "a", "aa", "aaaaaa"},  // a replacement holding the searched text ends
      {"abab", "ab", "", ""},
      {"xaby", "ab", "xab", "xxaby"},
      {"none", "z", "y", "none"},
      {"keep", "", "y", "keep"},
  };
  for (const auto& c : cases) {
    SimpleString word(c.text);
    word.ReplaceAll(c.search, c.replacement);
    EXPECT_EQ(word.GetText(), c.expected) << c.text << " / " << c.search;
  }
  SimpleString word("a\tb\nc\t");
  // The newline has to survive this call, which shows that the two strip methods each remove their
  // own character only.
  word.StripTabs();
  EXPECT_EQ(word.GetText(), "ab\nc");
  word.StripLineFeeds();
  EXPECT_EQ(word.GetText(), "abc");
}

TEST(FormattingEntity, HitTestCoversPositionUpToButExcludingPositionPlusSize) {
  auto target = MakeTarget();
  SimpleString leaf("x");
  leaf.SetFormat(FontFormat{});
  RECT rect{};
  leaf.Measure(rect, target);
  leaf.SetPosition(10, 20);
  // Measure gave a rectangle starting at 0, so right and bottom serve as width and height. They
  // were read before SetPosition and do not include the offset 10, 20.
  const int w = rect.right, h = rect.bottom;
  // With a width of 0 the last covered column, 10 + w - 1, would be 9, left of the leaf, and the
  // table below would contradict itself.
  ASSERT_GT(w, 0);
  const struct {
    int x, y;
    bool hit;
  } cases[] = {{10, 20, true}, {10 + w - 1, 20 + h - 1, true}, {10 + w, 20 + h, false}, {10 + w, 20, false},
               {10, 20 + h, false}, {9, 20, false}, {10, 19, false}};
  for (const auto& c : cases) EXPECT_EQ(leaf.HitTest(POINT{c.x, c.y}), c.hit) << c.x << "," << c.y;
}

// A laid-out text with one link, and listeners on the link, its line, the
// block and the target.
struct LaidOutLink {
  // Entities are given the raw addresses of the listener members, so this struct must stay where
  // it was built: a copy would share the entities, yet its own listeners would not be registered.
  std::shared_ptr<IRenderTarget> target = MakeTarget();
  std::shared_ptr<IGraphicalEntity> source;
  std::shared_ptr<FormattingEntity> laidOut = std::make_shared<FormattingEntity>();
  std::shared_ptr<HyperLink> link;
  // Declared before the listeners that refer to it, so it is constructed before them and destroyed
  // after them.
  std::vector<std::string> log;
  LoggingListener onLink{"link", log}, onLine{"line", log}, onBlock{"block", log}, onTarget{"target", log},
      second{"second", log};

  LaidOutLink() {
    EntityBuilder builder(CreateXAMLLanguageMapper(), 1);
    source = builder.generateEntities(
        "<textblock foreground=\"green\">go <hyperlink NavigateURL=\"http://x/\" Content=\"there now\"/></textblock>");
    laidOut->FormatInto(source, target, RECT{0, 0, 1000, 200});
    // The markup yields the word "go", a space and the link, so the link is child 2. A change to
    // the text before the link moves this index.
    link = std::dynamic_pointer_cast<HyperLink>(source->GetChild(2));
    // Read after FormatInto, because layout makes the line the link's parent in place of the
    // source container. The source still holds the link as a child.
    IGraphicalEntity* line = link->GetParent();
    IGraphicalEntity* block = line->GetParent();
    link->AddListener(&onLink);
    link->AddListener(&second);
    link->AddListener(&second);  // kept once
    line->AddListener(&onLine);
    block->AddListener(&onBlock);
    laidOut->AddListener(&onTarget);
  }
  // One pixel in from the link's top left corner. The position is stored in the link itself, so
  // this needs a finished layout but works even after the laid-out container is gone.
  POINT Inside() {
    POINT p{};
    link->GetPosition(p);
    return POINT{p.x + 1, p.y + 1};
  }
  // Draws the whole text and picks the call that carries the link's caption; byte 2 of the colour
  // is blue. A caption that was not drawn gives 0, which matches none of the expected values 130
  // and 255, so it fails the test.
  BYTE DrawnBlue() {
    auto spy = std::make_shared<RecordingTarget>(target);
    laidOut->Draw(spy, POINT{0, 0});
    for (const auto& call : spy->calls)
      if (call.text == "there now") return call.format.color[2];
    return 0;
  }
};

TEST(FormattingEntity, ClickOnANestedLinkFiresOneActionPerListenerFromTheLinkUp) {
  LaidOutLink text;
  const POINT inside = text.Inside();
  // The third field tells the events apart: 0 gives an action here, 2 a hover in the next test.
  // The listener added twice must show up once in the log.
  EXPECT_TRUE(text.laidOut->OnMouse(MouseEvent{inside.x, inside.y, 0, 0}));
  const std::vector<std::string> expected = {"link action 1 http://x/", "second action 1 http://x/",
                                             "line action 1 http://x/", "block action 1 http://x/",
                                             "target action 1 http://x/"};
  EXPECT_EQ(text.log, expected);
}

TEST(FormattingEntity, MoveOverALinkFiresHoverWithOverSet) {
  LaidOutLink text;
  const POINT inside = text.Inside();
  EXPECT_TRUE(text.laidOut->OnMouse(MouseEvent{inside.x, inside.y, 2, 0}));
  const std::vector<std::string> expected = {"link hover 1", "second hover 1", "line hover 1", "block hover 1",
                                             "target hover 1"};
  EXPECT_EQ(text.log, expected);
}

// The steps depend on their order, as each starts from the state the one before left. The link is
// pressed a second time so that the final click elsewhere has a pressed state to clear. Hover and
// normal both have blue 255, so it is the change to and from 130 that shows the colour following
// the mouse.
TEST(FormattingEntity, LinkColourFollowsTheMouseAndReturnsToNormal) {
  LaidOutLink text;
  const POINT inside = text.Inside();
  const struct {
    int x, y, kind;
    BYTE blue;
    const char* what;
  } steps[] = {
      {inside.x, inside.y, 2, 255, "hover"},
      {inside.x, inside.y, 0, 130, "pressed"},
      {-5, -5, 2, 255, "moved away: normal"},
      {inside.x, inside.y, 0, 130, "pressed again"},
      {-5, -5, 0, 255, "click elsewhere: normal"},
  };
  for (const auto& s : steps) {
    // True is expected for the point -5, -5 too, though it lies outside the text.
    EXPECT_TRUE(text.laidOut->OnMouse(MouseEvent{s.x, s.y, s.kind, 0})) << s.what;
    EXPECT_EQ(text.DrawnBlue(), s.blue) << s.what;
  }
  EXPECT_EQ(text.link->GetFormat().color[1], 0) << "the link is blue, not the green around it";
}

TEST(FormattingEntity, RemovedListenerHearsNothing) {
  LaidOutLink text;
  text.link->RemoveListener(&text.second);
  // Clears the top container only; the listeners on the line and the block stay and still have to
  // be heard.
  text.laidOut->RemoveAllListeners();
  const POINT inside = text.Inside();
  text.laidOut->OnMouse(MouseEvent{inside.x, inside.y, 0, 0});
  const std::vector<std::string> expected = {"link action 1 http://x/", "line action 1 http://x/",
                                             "block action 1 http://x/"};
  EXPECT_EQ(text.log, expected);
}

TEST(FormattingEntity, EventsNeverClimbToAFreedContainer) {
  LaidOutLink text;
  text.laidOut.reset();  // frees block and lines; the source still holds the link
  EXPECT_EQ(text.link->GetParent(), nullptr);
  const POINT inside = text.Inside();
  // The event now enters through the source, which still reaches the link. The climb has to end
  // there because the parent is null; following a stale pointer would touch the freed line.
  EXPECT_TRUE(text.source->OnMouse(MouseEvent{inside.x, inside.y, 0, 0}));
  EXPECT_EQ(text.log, (std::vector<std::string>{"link action 1 http://x/", "second action 1 http://x/"}));
}

}  // namespace

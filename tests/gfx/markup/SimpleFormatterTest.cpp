/*
 * Checks how the formatter breaks leaves into lines, aligns them, sets them on a common base line
 * and draws them. Each test fills a source container, lays it out into a new owner and reads the
 * positions back from the source's own leaves, which layout places without copying. Expected
 * numbers are built from extents measured with the same target, so the cases do not depend on
 * exact font sizes. Where calls matter, a recording target takes the place of the plain one.
 */
#include "gfx/markup/SimpleFormatter.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/markup/FormattingEntity.h"
#include "gfx/markup/SpecialCharacter.h"
#include "tests/gfx/markup/MarkupTestSupport.h"

namespace {

using markup_test::Extent;
using markup_test::MakeTarget;
using markup_test::RecordingTarget;

FontFormat Font(int height) {
  FontFormat format;
  format.faceName = "Liberation Sans";
  format.height = height;
  return format;
}

// A source container as the builder makes one: "|" is a line break, " " a
// space, anything else a word; all in a font of the given height.
struct Source {
  std::shared_ptr<FormattingEntity> root = std::make_shared<FormattingEntity>();
  // Holds the root's children again in the order they were added, line breaks included, so that
  // tests can change a leaf and read its position by index.
  std::vector<std::shared_ptr<SimpleString>> leaves;

  Source& Add(const std::string& text, int height = 16) {
    std::shared_ptr<SimpleString> leaf;
    if (text == "|") leaf = std::make_shared<SpecialCharacter>(SpecialCharacter::kLineBreak);
    else if (text == " ") leaf = std::make_shared<SpecialCharacter>();
    else leaf = std::make_shared<SimpleString>(text);
    // Needed for the leaf to have a size: a word whose text was given only at construction
    // measures as empty until it has a format.
    leaf->SetFormat(Font(height));
    root->AddChild(leaf);
    leaves.push_back(leaf);
    return *this;
  }
};

POINT Position(IGraphicalEntity& e) {
  POINT p{};
  e.GetPosition(p);
  return p;
}

std::shared_ptr<FormattingEntity> Layout(Source& source, std::shared_ptr<IRenderTarget> target, int boxWidth,
                                         int horizontal = 0, int vertical = 0, int boxHeight = 100) {
  auto owner = std::make_shared<FormattingEntity>(std::make_shared<SimpleFormatter>(horizontal, vertical));
  // The box starts at 7, 9 instead of 0, 0, yet the tests expect the first leaf at 0, 0: positions
  // are relative to the box, and an offset that leaked in would show.
  owner->FormatInto(source.root, target, RECT{7, 9, 7 + boxWidth, 9 + boxHeight});
  return owner;
}

TEST(SimpleFormatter, EmptyOrMissingSourceLeavesTheOwnerEmpty) {
  auto target = MakeTarget();
  Source empty;
  EXPECT_EQ(Layout(empty, target, 100)->GetChildCount(), 0);
  Source some;
  some.Add("x");
  auto owner = Layout(some, target, 100);
  ASSERT_EQ(owner->GetChildCount(), 1) << "one block";
  // Formatting a missing source has to drop the block from the earlier layout too, not just add
  // nothing.
  owner->FormatInto(nullptr, target, RECT{0, 0, 100, 100});
  EXPECT_EQ(owner->GetChildCount(), 0);
}

TEST(SimpleFormatter, LineBreakingAtTheBoxWidth) {
  auto target = MakeTarget();
  // Each piece is measured alone because the formatter places leaf by leaf. The sums therefore hit
  // the box width to the pixel, which the exact fit and one-pixel cases rely on.
  const int aa = Extent(*target, "aa", Font(16)).cx;
  const int aaa = Extent(*target, "aaa", Font(16)).cx;
  const int b = Extent(*target, "b", Font(16)).cx;
  const int space = Extent(*target, " ", Font(16)).cx;
  const int bb = Extent(*target, "bb", Font(16)).cx;
  const int wide = Extent(*target, "wwwwwwwwww", Font(16)).cx;
  const int h = Extent(*target, "aa", Font(16)).cy;
  ASSERT_GT(aa, 0);
  ASSERT_GT(space, 0);
  // Words, then the y of each leaf in lines of height h (-1: not placed).
  const struct {
    const char* what;
    std::vector<std::string> words;
    int boxWidth;
    std::vector<int> lines;
  } cases[] = {
      {"exact fit stays on the line", {"aa", " ", "bb"}, aa + space + bb, {0, 0, 0}},
      {"one pixel more starts a new line", {"aa", " ", "bb"}, aa + space + bb - 1, {0, 0, 1}},
      {"a space that does not fit starts the next line", {"aaa", " ", "b"}, std::max(aaa, space + b), {0, 1, 1}},
      {"a leaf wider than the box overflows its own line", {"aa", "wwwwwwwwww", "bb"}, wide - 1, {0, 1, 2}},
      {"a line break first has no effect", {"|", "aa"}, 1000, {-1, 0}},
      {"a line break starts a new line", {"aa", "|", "bb"}, 1000, {0, -1, 1}},
      {"two line breaks leave one empty line", {"aa", "|", "|", "bb"}, 1000, {0, -1, -1, 2}},
      // The line the break opened stays empty and gets no height of its own.
      {"a line break, then a too wide leaf", {"aa", "|", "wwwwwwwwww", "bb"}, wide - 1, {0, -1, 2, 3}},
  };
  for (const auto& c : cases) {
    Source source;
    for (const auto& word : c.words) source.Add(word);
    // The owner returned is dropped at once. The positions stay readable because they are kept in
    // the leaves, and the source holds those.
    Layout(source, target, c.boxWidth);
    int expectedX = 0;
    for (size_t i = 0; i < c.words.size(); ++i) {
      auto& leaf = *source.leaves[i];
      if (c.lines[i] < 0) {
        // A placed leaf gets a line as its parent; a line break that was not placed still names
        // the source container.
        EXPECT_TRUE(leaf.GetParent() == source.root.get()) << c.what << ": leaf " << i << " is not placed";
        continue;
      }
      // A new line number starts again at x 0. A line break before the leaf counts as a change as
      // well, since its entry is -1.
      if (i > 0 && c.lines[i] != c.lines[i - 1]) expectedX = 0;
      const POINT p = Position(leaf);
      // Holds because the leaves share one font, so line n starts at n times the height h.
      EXPECT_EQ(p.y, c.lines[i] * h) << c.what << ": leaf " << i;
      EXPECT_EQ(p.x, expectedX) << c.what << ": leaf " << i;
      RECT r{};
      leaf.GetRect(r);
      // The leaf's rectangle starts at 0, so right is its width and the next leaf on the line
      // begins right after it.
      expectedX += r.right;
    }
  }
}

TEST(SimpleFormatter, HorizontalAlignment) {
  auto target = MakeTarget();
  const int w = Extent(*target, "word", Font(16)).cx;
  // The room is the box width minus the line width, halved for alignment 1. Integer division
  // truncates toward zero: 51 / 2 gives 25 and -3 / 2 gives -1, not -2. Alignment 2 takes the
  // whole room, 51 or -3.
  const struct {
    int alignment;
    int boxWidth;
    int left;
  } cases[] = {
      {0, w + 51, 0},
      {2, w + 51, 51},
      {1, w + 51, 25},   // an odd room is split toward the left
      {1, w - 3, -1},    // a line wider than the box starts left of 0 by half the excess
      {2, w - 3, -3},
  };
  for (const auto& c : cases) {
    Source source;
    source.Add("word");
    Layout(source, target, c.boxWidth, c.alignment);
    EXPECT_EQ(Position(*source.leaves[0]).x, c.left) << "alignment " << c.alignment << " box " << c.boxWidth;
  }
}

TEST(SimpleFormatter, CentredLineCountsItsTrailingSpace) {
  auto target = MakeTarget();
  const int word = Extent(*target, "ab", Font(16)).cx;
  const int space = Extent(*target, " ", Font(16)).cx;
  Source source;
  source.Add("ab").Add(" ");
  Layout(source, target, 200, 1);
  // The space at the end of the line takes part in the width, so the word sits half a space
  // further left than if it were centred alone.
  EXPECT_EQ(Position(*source.leaves[0]).x, (200 - word - space) / 2);
}

TEST(SimpleFormatter, WordsOfDifferentSizesShareTheBaseLine) {
  auto target = MakeTarget();
  int smallDescent = 0, largeDescent = 0;
  const SIZE small = Extent(*target, "small", Font(12), &smallDescent);
  const SIZE large = Extent(*target, "LARGE", Font(40), &largeDescent);
  // The formulas below assume that the second word is the larger in both height and descent; fonts
  // that broke this would make them meaningless, so the test stops here.
  ASSERT_GT(large.cy, small.cy);
  ASSERT_GE(largeDescent, smallDescent);
  Source source;
  source.Add("small", 12).Add("LARGE", 40).Add("|").Add("next", 12);
  Layout(source, target, 1000);
  const POINT s = Position(*source.leaves[0]);
  const POINT l = Position(*source.leaves[1]);
  EXPECT_EQ(l.y, 0) << "the larger word at the line's y";
  // Take heights 40 and 12 with descents 8 and 3. The small word goes to (40 - 12) - (8 - 3) = 23,
  // and its base line at 23 + 12 - 3 = 32 meets the large one's at 0 + 40 - 8 = 32. With the same
  // numbers "next" would start at 40 - (8 - 3) = 35.
  EXPECT_EQ(s.y, (large.cy - small.cy) - (largeDescent - smallDescent));
  EXPECT_EQ(s.y + small.cy - smallDescent, l.y + large.cy - largeDescent) << "same base line";
  EXPECT_EQ(l.x, small.cx);
  // The next line starts below the tallest leaf; the largest descent met so
  // far still counts there, so the smaller word sits higher by the difference.
  EXPECT_EQ(Position(*source.leaves[3]).y, large.cy - (largeDescent - smallDescent));
}

TEST(SimpleFormatter, VerticalAlignmentIsKeptButDoesNotMoveLeaves) {
  auto target = MakeTarget();
  for (int vertical : {0, 1, 2}) {
    Source source;
    source.Add("x");
    // A box 300 high leaves plenty of room under a single line, so any vertical shift would show
    // as a y other than 0.
    auto owner = Layout(source, target, 100, 0, vertical, 300);
    EXPECT_EQ(Position(*source.leaves[0]).y, 0) << vertical;
    EXPECT_EQ(owner->GetFormatter()->GetVerticalAlignment(), vertical);
  }
}

TEST(SimpleFormatter, DrawingPutsEachLeafAtItsPositionPlusTheOrigin) {
  auto target = MakeTarget();
  Source source;
  source.Add("one").Add(" ").Add("two").Add("|").Add("three");
  auto owner = Layout(source, target, 1000);
  // The spy joins only after the layout, so its log holds drawing calls and no measuring ones.
  auto spy = std::make_shared<RecordingTarget>(target);
  owner->Draw(spy, POINT{100, 50});
  ASSERT_EQ(spy->calls.size(), 4u) << "line breaks are not drawn";
  const std::vector<std::string> texts = {"one", " ", "two", "three"};
  // Maps each drawn call to its leaf. The line break at index 3 is skipped, so the fourth call
  // belongs to leaf 4.
  const std::vector<int> leafIndex = {0, 1, 2, 4};
  for (size_t i = 0; i < spy->calls.size(); ++i) {
    const auto& call = spy->calls[i];
    EXPECT_EQ(call.text, texts[i]);
    EXPECT_EQ(call.flags, IRenderTarget::kDraw);
    const POINT p = Position(*source.leaves[leafIndex[i]]);
    RECT r{};
    source.leaves[leafIndex[i]]->GetRect(r);
    // The origin is added when drawing and the leaf's own position stays as it was: "one" at 0, 0
    // is drawn at 100, 50.
    EXPECT_EQ(call.rect.left, p.x + 100) << texts[i];
    EXPECT_EQ(call.rect.top, p.y + 50) << texts[i];
    EXPECT_EQ(call.rect.right - call.rect.left, r.right) << texts[i];
    EXPECT_EQ(call.rect.bottom - call.rect.top, r.bottom) << texts[i];
  }
}

TEST(SimpleFormatter, LeavesAreMeasuredOnceUntilTheyChange) {
  auto target = MakeTarget();
  auto spy = std::make_shared<RecordingTarget>(target);
  Source source;
  source.Add("a").Add(" ").Add("b");
  // The layout itself runs through the spy here, so its measuring calls are counted: one per leaf,
  // the space included.
  auto owner = Layout(source, spy, 1000);
  EXPECT_EQ(spy->calls.size(), 3u);
  // A narrower box may move leaves but does not change their sizes, so no new measuring is needed.
  owner->FormatInto(source.root, spy, RECT{0, 0, 500, 100});
  EXPECT_EQ(spy->calls.size(), 3u) << "a second layout reads the cached sizes";
  // New text makes this one leaf's cached size stale. The other two keep theirs, so the total
  // rises from 3 to 4 and not to 6.
  source.leaves[2]->SetText("bee");
  owner->FormatInto(source.root, spy, RECT{0, 0, 500, 100});
  ASSERT_EQ(spy->calls.size(), 4u);
  EXPECT_EQ(spy->calls.back().text, "bee");
  EXPECT_EQ(spy->calls.back().flags, IRenderTarget::kMeasure);
}

}  // namespace

/*
 * Checks the layout of a question box with a row of equal answer buttons, computed from measured
 * text sizes, the screen size and the caption height. The widest answer sets the width of every
 * button, and the question or the button row, whichever needs more, sets the width of the box.
 */
#include "ui/dialogs/MultipleChoiceLayout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

MultipleChoiceMeasures Measures(SIZE question, std::vector<SIZE> answers) {
  MultipleChoiceMeasures m;
  m.question = question;
  m.answers = std::move(answers);
  m.screenWidth = 1024;
  m.screenHeight = 768;
  m.captionHeight = 20;
  return m;
}

MultipleChoiceMeasures WithIcon(MultipleChoiceMeasures m) {
  m.hasIcon = true;
  m.icon = RECT{17, 16, 49, 48};
  return m;
}

}  // namespace

TEST(MultipleChoiceLayout, ReplaceSkipCancelGetThreeEqualButtonsRightAligned) {
  MultipleChoiceLayout layout;
  ASSERT_TRUE(LayOutMultipleChoice(WithIcon(Measures({200, 13}, {{42, 13}, {22, 13}, {36, 13}})), layout));
  ASSERT_EQ(layout.buttons.size(), 3u);
  // Width is 65 for the text's left edge, 200 for the question and 16 for the margin. Halves are
  // rounded down before subtracting when centring: 512 - 140 = 372 across and, for a client height
  // of 103, 384 - 51 = 333 down.
  const int width = layout.window.Width();
  EXPECT_EQ(width, 281);  // the question decides the width here
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.buttons[i].Width(), 42 + 11) << i;
    EXPECT_EQ(layout.buttons[i].Height(), 13 + 11) << i;
    EXPECT_EQ(layout.buttons[i].bottom, 103 - 16) << i;
    if (i > 0) {
      EXPECT_EQ(layout.buttons[i].left - layout.buttons[i - 1].right, 5) << i;
    }
  }
  EXPECT_EQ(layout.buttons.back().right, width - 16);
  // Text right of the icon, at least as high as the icon.
  EXPECT_EQ(layout.question, CRect(65, 16, 265, 48));
  EXPECT_EQ(layout.frame, CRect(4, 4, 267, 55));
  // Centred on the screen, the caption added below.
  EXPECT_EQ(layout.window, CRect(372, 333, 653, 103 + 333 + 20));
}

TEST(MultipleChoiceLayout, BoxGrowsWithTheQuestionOrTheButtonRow) {
  // The button row needs 24 plus, for each button, the widest answer + 11 + 5. In the last case
  // that is 24 + 4 * 76 = 328, more than the 8 + 40 + 16 of the question, which is then stretched
  // to end 16 before the right edge. A question beside the icon counts as at least 32 high.
  struct Case {
    const char* name;
    MultipleChoiceMeasures measures;
    int clientWidth;
    int clientHeight;
    CRect question;
  } cases[] = {
      {"short question, no icon", Measures({100, 13}, {{15, 13}}), 124, 24 + 32 + 13 + 15, CRect(8, 16, 108, 29)},
      {"question wrapped to 5 lines", Measures({400, 65}, {{15, 13}}), 424, 24 + 32 + 65 + 15, CRect(8, 16, 408, 81)},
      {"question lower than the icon", WithIcon(Measures({50, 13}, {{15, 13}})), 16 + 65 + 50, 24 + 32 + 32 + 15,
       CRect(65, 16, 115, 48)},
      {"button row wider than the question", Measures({40, 13}, {{60, 13}, {10, 13}, {10, 13}, {10, 13}}),
       16 + 8 + 4 * 76, 24 + 32 + 13 + 15, CRect(8, 16, 328 - 16, 29)},
  };
  for (const Case& c : cases) {
    MultipleChoiceLayout layout;
    ASSERT_TRUE(LayOutMultipleChoice(c.measures, layout)) << c.name;
    EXPECT_EQ(layout.window.Width(), c.clientWidth) << c.name;
    EXPECT_EQ(layout.window.Height(), c.clientHeight + 20) << c.name;
    EXPECT_EQ(layout.question, c.question) << c.name;
    EXPECT_EQ(layout.buttons.back().right, c.clientWidth - 16) << c.name;
  }
}

TEST(MultipleChoiceLayout, RefusesBoxesWithoutAnswersOrWithMoreThanTheCommandRange) {
  MultipleChoiceLayout layout;
  // Marks the layout with known values, so that the check after the two refusals shows that a
  // refused call leaves it untouched.
  layout.frame = CRect(1, 2, 3, 4);
  EXPECT_FALSE(LayOutMultipleChoice(Measures({10, 10}, {}), layout));
  EXPECT_FALSE(LayOutMultipleChoice(Measures({10, 10}, std::vector<SIZE>(kMaxChoices + 1, SIZE{5, 5})), layout));
  EXPECT_EQ(layout.frame, CRect(1, 2, 3, 4));
  // Exactly kMaxChoices answers are still accepted; one more was refused above.
  ASSERT_TRUE(LayOutMultipleChoice(Measures({10, 10}, std::vector<SIZE>(kMaxChoices, SIZE{5, 5})), layout));
  EXPECT_EQ(layout.buttons.size(), kMaxChoices);
}

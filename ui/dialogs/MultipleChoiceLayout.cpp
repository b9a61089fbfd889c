/*
 * Works out the box's size from the measured question, icon and answers, then places everything
 * inside it. Buttons get one common size, the box takes the wider of question and button row, and
 * the window is centred on the screen.
 */
#include "ui/dialogs/MultipleChoiceLayout.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kDefaultTextLeft = 8;
constexpr int kDefaultMargin = 16;
constexpr int kIconGap = 16;
constexpr int kButtonPadding = 11;
constexpr int kMultipleChoiceLayoutButtonGap = 5;
constexpr int kBelowButtons = 15;

}  // namespace

bool LayOutMultipleChoice(const MultipleChoiceMeasures& measures, MultipleChoiceLayout& layout) {
  const size_t choiceCount = measures.answers.size();
  // Checked before the cast to int; it also keeps an empty list from giving a row without buttons.
  if (choiceCount == 0 || choiceCount > kMaxChoices) return false;
  const int count = static_cast<int>(choiceCount);

  int textLeft = kDefaultTextLeft;
  int margin = kDefaultMargin;
  int iconHeight = 0;
  int iconBottom = 0;
  if (measures.hasIcon) {
    textLeft = measures.icon.right + kIconGap;
    // The icon's top serves as the margin on all sides, so the box's border follows the icon's
    // place.
    margin = measures.icon.top;
    iconHeight = measures.icon.bottom - measures.icon.top;
    iconBottom = measures.icon.bottom;
  }
  const int textWidth = measures.question.cx;
  const int textHeight = std::max<int>(measures.question.cy, iconHeight);

  int widest = 0;
  int highest = 0;
  for (const SIZE& answer : measures.answers) {
    widest = std::max<int>(widest, answer.cx);
    highest = std::max<int>(highest, answer.cy);
  }
  const int buttonWidth = widest + kButtonPadding;
  const int buttonHeight = highest + kButtonPadding;
  // Counts a gap after the last button too; the start of the row adds it back.
  const int rowWidth = (buttonWidth + kMultipleChoiceLayoutButtonGap) * count;

  const int width = std::max(margin + textLeft + textWidth, margin + textLeft + rowWidth);
  const int height = buttonHeight + 2 * margin + textHeight + kBelowButtons;

  MultipleChoiceLayout result;
  const int x = measures.screenWidth / 2 - width / 2;
  // The caption is left out of the centring, so it only lengthens the window downwards.
  const int y = measures.screenHeight / 2 - height / 2;
  result.window = CRect(x, y, x + width, y + height + measures.captionHeight);
  result.question = CRect(textLeft, margin, width - margin, margin + textHeight);
  // Two buttons of 60 make a row of 130. In a width of 300 with margin 16 the first starts at 300
  // - 130 - 16 + 5 = 159 and the second ends at 284, one margin from the edge.
  int left = width - rowWidth - margin + kMultipleChoiceLayoutButtonGap;
  const int bottom = height - margin;
  for (int i = 0; i < count; ++i) {
    result.buttons.emplace_back(left, bottom - buttonHeight, left + buttonWidth, bottom);
    left += buttonWidth + kMultipleChoiceLayoutButtonGap;
  }
  result.frame = CRect(4, 4, width - margin + 2, std::max(textHeight + margin, iconBottom + 7));
  layout = std::move(result);
  return true;
}

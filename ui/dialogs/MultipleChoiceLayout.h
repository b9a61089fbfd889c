#pragma once
// Where the multiple-choice box puts its window, question and answer
// buttons, from the measured sizes of the texts: the box grows to the
// question (wrapped at kQuestionWrapWidth pixels) and to a row of equal
// buttons as wide as the widest answer, right-aligned at the bottom.

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/WinTypes.h"

// Width of the rectangle the question is measured (and wrapped) in.
constexpr int kQuestionWrapWidth = 400;
// Answers are buttons with the ids kFirstChoiceId onwards.
constexpr UINT kFirstChoiceId = 1000;
constexpr UINT kMaxChoices = 101;

struct MultipleChoiceMeasures {
  // The question as measured word-wrapped within kQuestionWrapWidth.
  SIZE question{0, 0};
  // The question icon in client coordinates; none leaves the text at the
  // default margin.
  bool hasIcon = false;
  RECT icon{0, 0, 0, 0};
  // The text extent of every answer, in button order.
  std::vector<SIZE> answers;
  // The maximised screen the box is centred on, and the caption's height.
  int screenWidth = 0;
  int screenHeight = 0;
  int captionHeight = 0;
};

struct MultipleChoiceLayout {
  // The window in screen coordinates, caption included.
  CRect window;
  // The rest in client coordinates.
  CRect question;
  std::vector<CRect> buttons;
  // The invisible placeholder the dialog frame is drawn around.
  CRect frame;
};

// False (and `layout` untouched) unless there are 1 to kMaxChoices answers.
bool LayOutMultipleChoice(const MultipleChoiceMeasures& measures, MultipleChoiceLayout& layout);

#pragma once
// What the information dialog remembers when the user ticks "do not show
// again". While the box is ticked only the answer its label names (and
// Cancel) can be pressed, so what is remembered is what the label says and
// what was pressed. Cancel and Retry are never remembered: a remembered
// Cancel would silently abort, a remembered Retry would loop.

// No default answer.
constexpr int kNoDefaultAnswer = -1;

// Whether the button may be pressed while the box is ticked.
bool IsButtonEnabledWhileRemembering(int buttonId, int defaultAnswer);
// The answer to remember for `answer`, 0 for none.
int AnswerToRemember(int answer, int defaultAnswer, bool ticked);

#include "ui/info/RememberedAnswer.h"

#include "platform/user/UserTypes.h"

bool IsButtonEnabledWhileRemembering(int buttonId, int defaultAnswer) {
  return defaultAnswer == kNoDefaultAnswer || buttonId == defaultAnswer || buttonId == IDCANCEL;
}

int AnswerToRemember(int answer, int defaultAnswer, bool ticked) {
  if (!ticked || answer == IDCANCEL || answer == IDRETRY) return 0;
  // Only the default answer can be pressed while ticked (see above); any
  // other answer reaching here is not remembered rather than remembered
  // as something the user did not press.
  if (defaultAnswer != kNoDefaultAnswer && answer != defaultAnswer) return 0;
  return answer;
}

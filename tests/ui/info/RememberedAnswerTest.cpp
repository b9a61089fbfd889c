#include "ui/info/RememberedAnswer.h"

#include <gtest/gtest.h>

#include "platform/user/UserTypes.h"
#include "ui/info/InfoBoxFlags.h"

TEST(RememberedAnswer, OnlyTheLabelledAnswerAndCancelStayPressable) {
  struct Case {
    int button;
    int defaultAnswer;
    bool enabled;
  } cases[] = {
      {IDYES, IDYES, true}, {IDNO, IDYES, false},  {IDCANCEL, IDYES, true},
      {IDYESALL, IDYES, false}, {IDNO, kNoDefaultAnswer, true}, {IDOKALL, IDOKALL, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsButtonEnabledWhileRemembering(c.button, c.defaultAnswer), c.enabled) << c.button << "/" << c.defaultAnswer;
  }
}

TEST(RememberedAnswer, RemembersWhatWasPressedNeverCancelOrRetry) {
  struct Case {
    int answer;
    int defaultAnswer;
    bool ticked;
    int remembered;
  } cases[] = {
      {IDYES, IDYES, true, IDYES},
      {IDYES, IDYES, false, 0},
      {IDNO, IDYES, true, 0},  // never "Yes" for a pressed No
      {IDNO, kNoDefaultAnswer, true, IDNO},
      {IDCANCEL, kNoDefaultAnswer, true, 0},
      {IDRETRY, IDRETRY, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerToRemember(c.answer, c.defaultAnswer, c.ticked), c.remembered)
        << c.answer << "/" << c.defaultAnswer << "/" << c.ticked;
  }
}

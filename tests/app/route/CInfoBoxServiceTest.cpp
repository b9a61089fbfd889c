#include "app/route/CInfoBoxService.h"

#include <gtest/gtest.h>

#include "platform/mfc/CWinApp.h"
#include "ui/info/CNotToShowAgainStore.h"

namespace {

// A remembered answer is given without a box; questions without one reach
// the box (not shown here: the store answers).
TEST(CInfoBoxService, RememberedAnswersAnswerWithoutABox) {
  CWinApp app;
  CreateNotToShowAgainStore();
  CInfoBoxService service;
  EXPECT_FALSE(service.HasRememberedAnswer(64349));
  GetNotToShowAgainStore()->Remember(64349, IDNO);
  EXPECT_TRUE(service.HasRememberedAnswer(64349));
  EXPECT_FALSE(service.HasRememberedAnswer(0)) << "message id 0 is never remembered";
  EXPECT_EQ(service.InfoMessageBox(64349, "Remove the volume?", MB_YESNO), IDNO);
  ResetNotToShowAgainAnswers();
  DestroyNotToShowAgainStore();
}

}  // namespace

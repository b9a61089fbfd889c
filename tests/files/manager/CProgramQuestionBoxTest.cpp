/*
 * Answers the program's question boxes by clicks queued beforehand and checks the values that come
 * back.
 */
#include "files/manager/CProgramQuestionBox.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/ui/info/InfoBoxTestSupport.h"

namespace {

TEST(CProgramQuestionBox, AsksThroughTheProgramsBoxes) {
  CWinApp app;
  ui_test::TestApplication application;
  SetDialogApplication(&application);
  ui_test::TestMainWindow main;
  CProgramQuestionBox questions;

  // Queued first, because AskChoice does not return until the box is answered. Button 1001 gives
  // 1, the index of "Right" counted from 0.
  main.Later([] { ui_test::Click(ui_test::FindBox("Lumira"), 1001); });
  EXPECT_EQ(questions.AskChoice("Keep which?", {"Left", "Right", "Both"}), 1);
  main.Later([] { ui_test::Click(ui_test::FindBox("Lumira"), IDNO); });
  EXPECT_EQ(questions.Ask("Delete?", MB_YESNO), IDNO);
  int fromWorker = 0;
  std::thread([&] { fromWorker = questions.AskChoice("Keep which?", {"Left"}); }).join();
  EXPECT_EQ(fromWorker, -1) << "no box runs outside the GUI thread";
  SetDialogApplication(nullptr);
}

}  // namespace

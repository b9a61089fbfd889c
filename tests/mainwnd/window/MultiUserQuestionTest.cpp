// The multi-user question of the first start: who is asked at all, the
// answer handed to the configuration, and the restart a changed mode needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cmdline/CStartCommandLine.h"
#include "foundation/config/CConfigurationManager.h"
#include "mainwnd/window/MultiUserQuestion.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/support/ModalAnswers.h"

namespace {

using lumira::test::ModalAnswers;

// A machine whose users, earlier choice and mode the test sets.
class Machine : public CConfigurationManager {
 public:
  bool HasSeveralUsers() override { return severalUsers; }
  bool IsProfileModeChosen() override { return chosen; }
  // Each call is recorded, even one that changes nothing. From the initial mode 0, passing 0
  // returns false and leads to kUnchanged, while passing 1 returns true and leads to the restart
  // question.
  bool SetProfileMode(int value) override {
    modes.push_back(value);
    const bool changed = value != mode;
    mode = value;
    return changed;
  }
  bool severalUsers = true;
  bool chosen = false;
  int mode = 0;
  // Stays empty when the question is not asked, which tells that apart from a "no", recorded as 0.
  std::vector<int> modes;
};

// The boxes are the program's own, over the main window.
using MultiUserQuestion = mainwnd_test::ListsWindow;

TEST_F(MultiUserQuestion, OnlyAnUnsettledMachineOfSeveralUsersIsAskedAndAChangeRestarts) {
  const struct {
    const char* what;
    bool severalUsers;
    bool chosen;
    DWORD flags;
    std::vector<int> answers;  // the boxes' buttons in turn
    MultiUserAnswer result;
    std::vector<int> modes;
  } cases[] = {
      {"one user", false, false, 0, {}, MultiUserAnswer::kNotAsked, {}},
      {"chosen before", true, true, 0, {}, MultiUserAnswer::kNotAsked, {}},
      {"a media scan start", true, false, kCmdMediaScan, {}, MultiUserAnswer::kNotAsked, {}},
      {"a file to open", true, false, kCmdStartFile, {}, MultiUserAnswer::kNotAsked, {}},
      {"a drive event", true, false, kCmdCameraImport, {}, MultiUserAnswer::kNotAsked, {}},
      {"no keeps the mode", true, false, 0, {IDNO}, MultiUserAnswer::kUnchanged, {0}},
      {"yes, restart now", true, false, 0, {IDYES, IDYES}, MultiUserAnswer::kRestartNow, {1}},
      {"yes, restart later", true, false, 0, {IDYES, IDNO}, MultiUserAnswer::kRestartAtExit, {1}},
  };
  for (const auto& c : cases) {
    // A new machine for each case starts again at mode 0 with no recorded calls, so a "yes" before
    // it can't make the next one look unchanged.
    Machine machine;
    machine.severalUsers = c.severalUsers;
    machine.chosen = c.chosen;
    std::vector<std::string> texts;
    std::vector<ModalAnswers::Step> steps;
    // Each step answers one box and adds its text to texts, which is declared outside the block
    // below so that it can be read afterwards.
    for (int answer : c.answers) steps.push_back(ModalAnswers::Box(answer, &texts));
    MultiUserAnswer result;
    {
      // The scripted answers last only for this call and are gone before the results are checked.
      ModalAnswers answers(steps);
      result = AskMultiUserQuestion(machine, c.flags, window_.get());
    }
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(machine.modes, c.modes) << c.what;
    // One text is expected for each scripted answer, so a box that never came up is noticed.
    // {IDNO} gives one text, {IDYES, IDYES} two.
    ASSERT_EQ(texts.size(), c.answers.size()) << c.what;
    if (!texts.empty()) {
      EXPECT_NE(texts[0].find("multi-user support?\n\nNote: Multi-user support"), std::string::npos) << texts[0];
    }
    // Only a "yes" that changes the mode brings up this second box.
    if (texts.size() > 1) EXPECT_NE(texts[1].find("has to be restarted"), std::string::npos) << texts[1];
  }
}

}  // namespace

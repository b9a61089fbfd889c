// The packager's dialog shows its target as the desktop shows paths, and
// a target typed in its chooser may start at the home folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/User.h"
#include "programs/packshow/CreateSlideshowDialog.h"
#include "programs/packshow/PackJob.h"
#include "tests/support/ModalAnswers.h"

namespace {

// Drives the target dialog through window messages on a headless display and compares two forms of
// the same target: the path in the edit field and the one kept in the job. One test opens the
// dialog directly for each row of a table. The other runs it modally, so its whole sequence of
// answers has to be queued before the call that blocks.
constexpr int kTargetField = 4030;
constexpr int kBrowse = 4040;

std::string FieldText(HWND dialog, int id) {
  char text[MAX_PATH * 4] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::string Home() { return std::getenv("HOME"); }

// The display starts before a test body creates a window and stops after the body has ended. The
// template is a member, so its bytes outlive each dialog built from it.
class CreateSlideshowDialogTest : public ::testing::Test {
 protected:
  CreateSlideshowDialogTest() { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  ~CreateSlideshowDialogTest() override { lumira::display::StopDisplay(); }
  const std::vector<BYTE> dialogTemplate = SlideshowDialogTemplate();
};

TEST_F(CreateSlideshowDialogTest, TheTargetIsShownInLinuxForm) {
  const std::string screensavers = std::string(std::getenv("XDG_DATA_HOME")) + "/lumira/screensavers";
  const struct {
    const char* what;
    int mode;
    std::string target;
    std::string shown;
  } rows[] = {
      {"a program in the home folder", kPackProgram, platform::ToDrivePath(Home() + "/Show"), Home() + "/Show"},
      {"a program in a folder with blanks", kPackProgram, platform::ToDrivePath(Home() + "/my shows/A b"),
       Home() + "/my shows/A b"},
      {"a screensaver in this user's folder", kPackScreensaver, "Saver", screensavers + "/Saver"},
  };
  for (const auto& row : rows) {
    PackJob job;
    job.mode = row.mode;
    job.target = row.target;
    HWND dialog = ::CreateDialogIndirectParam(nullptr, dialogTemplate.data(), nullptr, CreateSlideshowDialogProc,
                                              reinterpret_cast<LPARAM>(&job));
    ASSERT_NE(dialog, nullptr) << row.what;
    EXPECT_EQ(FieldText(dialog, kTargetField), row.shown) << row.what;
    EXPECT_EQ(job.target, row.target) << row.what << ": the job keeps the drive form";
    ::DestroyWindow(dialog);
  }
}

TEST_F(CreateSlideshowDialogTest, ATargetTypedFromTheHomeFolderIsTakenAndShown) {
  PackJob job;
  job.mode = kPackProgram;
  job.target = platform::ToDrivePath(Home() + "/Show");
  std::string shown;
  // Each step answers one active window in turn: the first presses the browse button, the second
  // types into the chooser and accepts it.
  std::vector<lumira::test::ModalAnswers::Step> steps{
      [](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kBrowse, BN_CLICKED), 0); },
      lumira::test::ModalAnswers::Type(CFileDialog::kNameId, "~/Show2", IDOK),
  };
  // A refused name leaves a box and the chooser open: those are closed
  // too, so that the test ends.
  for (int i = 0; i < 3; ++i) {
    steps.emplace_back([&shown](HWND active) {
      // Only a window with the target field is read, so closing a message box or the chooser
      // leaves the text empty and the later comparison fails.
      if (::GetDlgItem(active, kTargetField)) shown = FieldText(active, kTargetField);
      ::SendMessage(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
  }
  lumira::test::ModalAnswers answers(steps);
  EXPECT_EQ(RunCreateSlideshowDialog(&job), kDialogClosed);
  // Browse, type and one cancel make three. A refused name would use up more of the closing steps.
  EXPECT_EQ(answers.answered, 3);
  EXPECT_EQ(shown, Home() + "/Show2");
  // The chosen target stays in the job even though the dialog itself was then cancelled.
  EXPECT_EQ(job.target, platform::ToDrivePath(Home() + "/Show2"));
}

}  // namespace

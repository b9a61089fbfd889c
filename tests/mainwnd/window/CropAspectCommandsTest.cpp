// The crop aspect presets' commands reach the picture view, which the
// engine serves in the program, each command with its own id.
#include <vector>

#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

class CropAspectView : public RegisteredPictureView {
 public:
  bool SelectCropAspect(UINT command) override {
    chosen.push_back(command);
    return true;
  }
  std::vector<UINT> chosen;
};

TEST_F(MainWindow, EachCropAspectCommandHandsItsPresetToThePictureView) {
  Open();
  CropAspectView view;
  std::vector<UINT> expected;
  for (UINT command = 35141; command <= 35150; ++command) {
    window_->SendMessage(WM_COMMAND, command, 0);
    expected.push_back(command);
  }
  EXPECT_EQ(view.chosen, expected);
}

}  // namespace

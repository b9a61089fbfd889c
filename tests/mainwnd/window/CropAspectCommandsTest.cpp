// The crop aspect presets' commands and "Stretch small pictures" reach the
// picture view, which the engine serves in the program.
#include <string>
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

// The setting turns over and the picture view learns the new state,
// whichever of its menus sent the command.
class StretchSmallView : public RegisteredPictureView {
 public:
  bool SetStretchSmallPictures(bool on) override {
    told.push_back(on);
    return true;
  }
  std::vector<bool> told;
};

TEST_F(MainWindow, StretchSmallPicturesTurnsTheSettingOverAndTellsThePictureView) {
  Open();
  host_.readsBack = true;
  StretchSmallView view;
  const std::string key = "Video/StretchSmallImages";
  // The setting is on until written: the first command turns it off.
  window_->SendMessage(WM_COMMAND, CKestruneDlg::kStretchSmallCommand, 0);
  EXPECT_EQ(host_.written[key], 0);
  window_->SendMessage(WM_COMMAND, CKestruneDlg::kStretchSmallCommand, 0);
  EXPECT_EQ(host_.written[key], 1);
  EXPECT_EQ(view.told, (std::vector<bool>{false, true}));
}

}  // namespace

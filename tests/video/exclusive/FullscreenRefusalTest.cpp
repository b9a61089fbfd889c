// Adjusting the full-screen display mode while the full-screen view is up
// is refused with a box and changes nothing; with the view down the
// display dialogs open.
#include <string>
#include <vector>

#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/VideoOutputStandIns.h"
#include "tests/support/ModalAnswers.h"
#include "video/exclusive/CDisplayModeDialog.h"
#include "video/exclusive/CZTDirectDraw.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;
using lumira::test::ModalAnswers;

class RefusalView : public mainwnd_test::PopupFullscreenView {
 public:
  RefusalView() { SetFullscreenView(this); }
  ~RefusalView() override { SetFullscreenView(nullptr); }
};

// The captions of a window's controls.
std::string RefusalBoxText(HWND box) {
  std::string all;
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char text[1024] = {};
    ::GetWindowText(child, text, sizeof text);
    all += text;
    all += '\n';
  }
  return all;
}

TEST_F(MainWindow, TheDisplayModeIsNotAdjustedWhileFullScreenIsOn) {
  RefusalView view;
  Open();
  const struct {
    const char* what;
    bool fullscreen;
    bool refused;
  } rows[] = {{"full screen on: refused with a box", true, true},
              {"full screen off: the dialogs open", false, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    window_->SetFullscreen(row.fullscreen ? 1 : 0, 0);
    ASSERT_EQ(window_->IsFullscreen(), row.fullscreen);
    CZTDirectDraw directDraw(true, CZTDirectDraw::kSetupGroup);
    directDraw.SetMode({640, 480, 16, 0, "keep"});
    std::vector<std::string> texts;
    bool dialogShown = false;
    ModalAnswers answers({[&](HWND shown) {
      dialogShown = ::GetDlgItem(shown, CDisplayChoiceDlg::kList) != nullptr;
      if (!dialogShown) texts.push_back(RefusalBoxText(shown));
      ::SendMessage(shown, WM_COMMAND, MAKEWPARAM(dialogShown ? IDCANCEL : IDOK, BN_CLICKED), 0);
    }});
    EXPECT_FALSE(directDraw.ChooseDeviceAndMode(window_.get()));
    EXPECT_EQ(answers.answered, 1);
    EXPECT_EQ(dialogShown, !row.refused);
    // The box draws its text itself; only its one button is a control.
    if (row.refused) EXPECT_EQ(texts, std::vector<std::string>{"OK\n"});
    const DirectDrawModeInfo info = directDraw.GetModeInfo();
    EXPECT_EQ(info.width, 640) << "the mode stays";
    EXPECT_STREQ(info.device, "keep");
  }
}

}  // namespace

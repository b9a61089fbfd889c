// A video entry the playlist player starts (message 0x575, posted from
// whichever thread goes on in the list) takes the video output where the
// monitor mode sends it, as a video started from a list does; a picture
// already full screen stays as it is.
#include <gtest/gtest.h>

#include "mainwnd/messages/MainWindowMessages.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"
#include "tests/mainwnd/window/VideoOutputStandIns.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

void VideoEntryPump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

class VideoEntryOutputs {
 public:
  VideoEntryOutputs() {
    SetVideoMonitorWindow(&monitor);
    SetFullscreenView(&view);
    CKestruneDlg::SetVideoMonitorMode(CKestruneDlg::kMonitorModeStart);
  }
  ~VideoEntryOutputs() {
    SetVideoMonitorWindow(nullptr);
    SetFullscreenView(nullptr);
    CKestruneDlg::SetVideoMonitorMode(CKestruneDlg::kMonitorModeStart);
  }
  mainwnd_test::PopupMonitor monitor;
  mainwnd_test::PopupFullscreenView view;
};

TEST_F(MainWindow, AVideoEntryThePlayerStartsTakesTheVideoOutput) {
  VideoEntryOutputs outputs;
  RegisteredPictureView pictures;
  Open();
  const struct {
    const char* what;
    int modeBefore;
    bool fullscreen, monitorShown;
  } steps[] = {
      {"before the monitor was shown the video goes full screen", CKestruneDlg::kMonitorModeStart, true, false},
      {"full screen already showing stays", CKestruneDlg::kMonitorModeFullscreen, true, false},
      {"once the monitor was shown it takes the video", CKestruneDlg::kMonitorModeWindow, false, true},
  };
  for (const auto& step : steps) {
    if (step.modeBefore == CKestruneDlg::kMonitorModeWindow) {
      window_->ShowVideoMonitor(0, 1);
      VideoEntryPump();
    }
    CKestruneDlg::SetVideoMonitorMode(step.modeBefore);
    window_->PostMessage(mainmsg::kShowVideoEntry, 1, 0);
    VideoEntryPump();
    EXPECT_EQ(window_->IsFullscreen(), step.fullscreen) << step.what;
    EXPECT_EQ(outputs.monitor.IsShown(), step.monitorShown) << step.what;
  }
}

}  // namespace

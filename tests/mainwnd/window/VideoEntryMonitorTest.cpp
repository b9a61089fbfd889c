// A video entry the playlist player starts (message 0x575, posted from
// whichever thread goes on in the list) shows in the window's own preview
// above the explorer when there is one, as a photo does; without it the
// video takes the output where the monitor mode sends it; a picture already
// full screen stays as it is.
#include <gtest/gtest.h>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "app/events/MainWindowMessages.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "platform/files/PathConversion.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"
#include "tests/mainwnd/window/RegisteredSlideshow.h"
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

// A picture view that has its panel in the list area.
class VideoEntryPanelView : public RegisteredPictureView {
 public:
  bool CreatePanel(CWnd*) override { return true; }
};

class VideoEntryPreview : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    CExplorerStartFolder::Set((platform::ToDrivePath(dir_.path().string()) + "\\").c_str());
    RegisterBrowserLists();
  }
  void TearDown() override {
    MainWindow::TearDown();
    UnregisterBrowserLists();
    CExplorerStartFolder::Reset();
  }
  VideoEntryPanelView view_;
};

TEST_F(VideoEntryPreview, AVideoEntryShowsInTheWindowsPreviewAboveTheExplorer) {
  VideoEntryOutputs outputs;
  Open();
  auto* explorer = dynamic_cast<CExplorerListBox*>(window_->GetListbox(2950));
  ASSERT_NE(explorer, nullptr);
  explorer->SetViewType(CTessoBaseListbox::kThumbnailWOT);
  VideoEntryPump();
  ASSERT_NE(explorer->GetViewType(), CTessoBaseListbox::kStrip);

  window_->PostMessage(mainmsg::kShowVideoEntry, 1, 0);
  VideoEntryPump();
  EXPECT_EQ(explorer->GetViewType(), CTessoBaseListbox::kStrip) << "the explorer made room for the picture";
  EXPECT_FALSE(window_->IsFullscreen());
  EXPECT_FALSE(outputs.monitor.IsShown());
}

// A slideshow started while the explorer shows its thumbnails alone would
// show its slides nowhere: it takes the preview as a photo does, and the
// thumbnails come back when it stops, unless a photo was opened meanwhile.
TEST_F(VideoEntryPreview, ASlideshowStartedOverTheThumbnailsShowsInThePreview) {
  VideoEntryOutputs outputs;
  mainwnd_test::SlideshowPlayback playback;
  Open();
  auto* explorer = dynamic_cast<CExplorerListBox*>(window_->GetListbox(2950));
  ASSERT_NE(explorer, nullptr);
  explorer->SetViewType(CTessoBaseListbox::kThumbnailWOT);
  VideoEntryPump();

  window_->ToggleSlideshow(true, false, true, false);
  VideoEntryPump();
  ASSERT_TRUE(playback.state.running);
  EXPECT_EQ(explorer->GetViewType(), CTessoBaseListbox::kStrip) << "the explorer made room for the slides";
  EXPECT_FALSE(window_->IsFullscreen());
  EXPECT_FALSE(outputs.monitor.IsShown());

  window_->ToggleSlideshow(true, false, true, false);
  VideoEntryPump();
  EXPECT_FALSE(playback.state.running);
  EXPECT_EQ(explorer->GetViewType(), CTessoBaseListbox::kThumbnailWOT) << "the stop brought the thumbnails back";

  window_->ToggleSlideshow(true, false, true, false);
  VideoEntryPump();
  ASSERT_EQ(explorer->GetViewType(), CTessoBaseListbox::kStrip);
  window_->ShowPictureOutput();
  window_->ToggleSlideshow(true, false, true, false);
  VideoEntryPump();
  EXPECT_EQ(explorer->GetViewType(), CTessoBaseListbox::kStrip) << "the photo opened meanwhile stays on show";
}

}  // namespace

// A video entry the playlist player starts (message 0x575, posted from
// whichever thread goes on in the list) shows the picture above the
// explorer, as a video played from a list does.
#include <gtest/gtest.h>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerStartFolder.h"
#include "mainwnd/messages/MainWindowMessages.h"
#include "mainwnd/window/CBrowserListFactory.h"
#include "platform/files/PathConversion.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

// A picture view that has its panel in the list area.
class VideoEntryPanelView : public RegisteredPictureView {
 public:
  bool CreatePanel(CWnd*) override { return true; }
};

void VideoEntryPump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

class VideoEntryMonitor : public MainWindow {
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

TEST_F(VideoEntryMonitor, AVideoEntryThePlayerStartsShowsThePictureAboveTheExplorer) {
  Open();
  auto* explorer = dynamic_cast<CExplorerListBox*>(window_->GetListbox(2950));
  ASSERT_NE(explorer, nullptr);
  explorer->SetViewType(CTessoBaseListbox::kThumbnailWOT);
  VideoEntryPump();
  ASSERT_NE(explorer->GetViewType(), CTessoBaseListbox::kStrip);

  window_->PostMessage(mainmsg::kShowVideoEntry, 1, 0);
  VideoEntryPump();
  EXPECT_EQ(explorer->GetViewType(), CTessoBaseListbox::kStrip) << "the explorer made room for the picture";
}

}  // namespace

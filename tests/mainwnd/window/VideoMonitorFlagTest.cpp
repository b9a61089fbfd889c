// The video monitor tells the main window when it goes (message 1394): a
// running slideshow stops with it; a monitor that shows leaves it running
// and first settles the edits of the photo on show.
#include <memory>
#include <string>
#include <vector>

#include "foundation/settings/CRegBoolListenable.h"
#include "app/events/MainWindowMessages.h"
#include "playback/player/IPictureView.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredSlideshow.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"
#include "tests/support/ModalAnswers.h"
#include "ui/dialogs/CDestructiveChangeDlg.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

using Playback = mainwnd_test::SlideshowPlayback;

// Runs until the queue is empty, which includes messages posted by the handlers it calls.
// PostMessage only queues the flag, so nothing may be checked before this has run.
void PumpMonitorMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

TEST_F(MainWindow, TheMonitorGoingStopsARunningSlideshow) {
  Playback playback;
  Open();
  const struct {
    bool running;
    WPARAM shown;
    bool runningAfter;
    int stops;
    const char* what;
  } cases[] = {
      {true, 0, false, 1, "the monitor went: the slideshow stops"},
      {true, 1, true, 0, "the monitor shows: the slideshow goes on"},
      {false, 0, false, 0, "nothing runs: nothing starts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Toggles only if the slideshow's state differs from what the row needs. The second row has to
    // start it again after the first row's stop, and the third has to end the one the second left
    // running.
    if (c.running != (window_->GetRunningSlideshow() != nullptr)) window_->ToggleSlideshow();
    // Read after the toggle above, so the differences below count only what the message caused.
    const int starts = playback.state.starts, stops = playback.state.stops;
    window_->PostMessage(mainmsg::kShowVideoMonitorFlag, c.shown, 0);
    PumpMonitorMessages();
    EXPECT_EQ(playback.state.running, c.runningAfter);
    EXPECT_EQ(playback.state.stops - stops, c.stops);
    EXPECT_EQ(playback.state.starts, starts) << "no slideshow is started";
  }
}

// An edited photo on show, its edits dropped or written on request.
class EditedPhoto : public RegisteredPictureView {
 public:
  // The question is expected to name this file; the test looks for "P.jpg" in its text.
  std::string GetShownPicture() override { return "C:\\p\\P.jpg"; }
  bool HasShownEdits() override { return edits; }
  bool FinaliseShownPicture() override { return false; }
  // Clears the flag as well as counting, so once dropped the edits are no longer reported and
  // cannot be asked about twice.
  bool DiscardShownEdits() override {
    ++discarded;
    edits = false;
    return true;
  }
  bool IsOutputShown() override { return outputShown; }
  bool edits = true, outputShown = false;
  int discarded = 0;
};

// The setting object lives just for this call; Save is what lets the value outlast it.
void SetDestructiveMode(bool on) {
  CRegBoolListenable setting("Setup", "DestructiveVuvoFX", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
  setting.SetValue(on ? TRUE : FALSE);
  setting.Save();
}

// The question depends on three things: the destructive mode is on, the flag says the monitor
// shows, and the photo has edits. Whether some window already shows the pictures makes no
// difference, as the first two rows ask alike.
TEST_F(MainWindow, AMonitorThatShowsFirstAsksAboutTheEditsOfThePhotoOnShow) {
  Playback playback;
  Open();
  EditedPhoto photo;
  const struct {
    const char* what;
    bool destructive;
    WPARAM shown;
    bool outputShown;
    size_t questions;
  } cases[] = {
      {"the monitor shows: the question comes", true, 1, false, 1},
      {"a window shows the pictures, but not the tab's own view", true, 1, true, 1},
      {"the monitor went: nothing is asked", true, 0, false, 0},
      {"edits kept beside the photos: nothing is asked", false, 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetDestructiveMode(c.destructive);
    // Answering No in an earlier row cleared the edits, so they are set again; otherwise the
    // second row would have nothing to ask about.
    photo.edits = true;
    photo.outputShown = c.outputShown;
    const int discarded = photo.discarded;
    std::vector<std::string> texts;
    // Posted after the flag, so that a question it asks is open when the
    // answer comes; without one the main window is passed over.
    window_->PostMessage(mainmsg::kShowVideoMonitorFlag, c.shown, 0);
    // The step runs while the question is open inside the pump below. A window without the status
    // text is not the question, so the step leaves it alone and records nothing, which is how rows
    // without a question end with an empty list.
    lumira::test::ModalAnswers answers({[&texts](HWND dialog) {
      if (!::GetDlgItem(dialog, CDestructiveChangeDlg::kStatusTextId)) return;
      char text[1024] = {};
      ::GetDlgItemText(dialog, CDestructiveChangeDlg::kStatusTextId, text, sizeof text);
      texts.emplace_back(text);
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    }});
    PumpMonitorMessages();
    ASSERT_EQ(texts.size(), c.questions);
    if (c.questions) {
      // Reading the first text is covered by the size check above, which ends the test on a
      // mismatch.
      EXPECT_NE(texts[0].find("P.jpg"), std::string::npos) << texts[0];
      EXPECT_EQ(photo.discarded - discarded, 1) << "No drops the edits";
    } else {
      EXPECT_EQ(photo.discarded, discarded);
    }
  }
  // Leaves the stored mode off whatever the last row set.
  SetDestructiveMode(false);
}

}  // namespace

// The video monitor tells the main window when it goes (message 1394): a
// running slideshow stops with it; a monitor that shows leaves it running.
#include <memory>

#include "mainwnd/controller/IPlaybackServices.h"
#include "mainwnd/messages/MainWindowMessages.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

// The slideshow player as the controller sees it: it runs between Start
// and Stop.
struct SlideshowState {
  bool running = false;
  int starts = 0, stops = 0;
};

class Slideshow : public IControllerSlideshowPlayer {
 public:
  explicit Slideshow(SlideshowState& state) : m_state(state) {}
  void OnAudioBlock(int) override {}
  int Start(bool, bool, bool, bool, const char*) override {
    ++m_state.starts;
    m_state.running = true;
    return 1;
  }
  int Stop() override {
    ++m_state.stops;
    m_state.running = false;
    return 0;
  }
  HRESULT NextSlide() override { return 0; }
  bool IsRunning() const override { return m_state.running; }

 private:
  SlideshowState& m_state;
};

class Playback : public IPlaybackServices {
 public:
  Playback() { SetPlaybackServices(this); }
  ~Playback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int) override { return nullptr; }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
  std::unique_ptr<IControllerSlideshowPlayer> CreateSlideshowPlayer(CTessoMain&) override {
    return std::make_unique<Slideshow>(state);
  }
  SlideshowState state;
};

void Pump() {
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
    if (c.running != (window_->GetRunningSlideshow() != nullptr)) window_->ToggleSlideshow();
    const int starts = playback.state.starts, stops = playback.state.stops;
    window_->PostMessage(mainmsg::kShowVideoMonitorFlag, c.shown, 0);
    Pump();
    EXPECT_EQ(playback.state.running, c.runningAfter);
    EXPECT_EQ(playback.state.stops - stops, c.stops);
    EXPECT_EQ(playback.state.starts, starts) << "no slideshow is started";
  }
}

}  // namespace

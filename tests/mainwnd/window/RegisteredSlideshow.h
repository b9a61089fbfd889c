#pragma once
// Playback services registered for as long as they live whose slideshow
// player runs between Start and Stop and counts both; tests read the
// counts from `state`. As the program's player does, it tells the playback
// window of each start and stop.
#include <memory>

#include "playback/service/IPlaybackServices.h"
#include "playback/service/IPlaybackWindow.h"

namespace mainwnd_test {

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
    Changed();
    return 1;
  }
  int Stop() override {
    ++m_state.stops;
    m_state.running = false;
    Changed();
    return 0;
  }
  HRESULT NextSlide() override { return 0; }
  bool IsRunning() const override { return m_state.running; }

 private:
  static void Changed() {
    if (IPlaybackWindow* window = playback::GetWindow()) window->UpdateSlideshowButton();
  }
  SlideshowState& m_state;
};

class SlideshowPlayback : public IPlaybackServices {
 public:
  SlideshowPlayback() { SetPlaybackServices(this); }
  ~SlideshowPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int) override { return nullptr; }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
  std::unique_ptr<IControllerSlideshowPlayer> CreateSlideshowPlayer(IPlaybackController&) override {
    return std::make_unique<Slideshow>(state);
  }
  SlideshowState state;
};

}  // namespace mainwnd_test

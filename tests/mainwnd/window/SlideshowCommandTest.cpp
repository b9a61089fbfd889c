// "Start slideshow" (34085) and its key (3233): over the album the playlist
// player presents the album with its music; over any other list the
// slideshow player alone starts and stops.
#include <memory>
#include <string>
#include <vector>

#include "mainwnd/controller/IPlaybackServices.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

class SlideshowCommandPlaylist : public ISetupPlaylist {
 public:
  explicit SlideshowCommandPlaylist(int id) : m_id(id) {}
  int GetListId() const override { return m_id; }

 private:
  int m_id;
};

struct SlideshowCommandLog {
  std::vector<std::string> calls;
};

class SlideshowCommandPlayer : public IControllerPlaylistPlayer {
 public:
  explicit SlideshowCommandPlayer(SlideshowCommandLog& log) : m_log(log) {}
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  ISetupPlaylist* GetActivePlaylist() override { return nullptr; }
  bool IsDeckActive(int) override { return false; }
  void SetCrossfadeTime(int) override {}
  void TogglePresentation(int listId, BOOL showFirst) override {
    m_log.calls.push_back("presentation " + std::to_string(listId) + (showFirst ? " first" : ""));
  }

 private:
  SlideshowCommandLog& m_log;
};

class SlideshowCommandSlides : public IControllerSlideshowPlayer {
 public:
  explicit SlideshowCommandSlides(SlideshowCommandLog& log) : m_log(log) {}
  void OnAudioBlock(int) override {}
  int Start(bool, bool, bool, bool, const char*) override {
    m_log.calls.emplace_back("slideshow start");
    m_running = true;
    return 1;
  }
  int Stop() override {
    m_log.calls.emplace_back("slideshow stop");
    m_running = false;
    return 1;
  }
  HRESULT NextSlide() override { return S_OK; }
  bool IsRunning() const override { return m_running; }

 private:
  SlideshowCommandLog& m_log;
  bool m_running = false;
};

class SlideshowCommandPlayback : public IPlaybackServices {
 public:
  SlideshowCommandPlayback() { SetPlaybackServices(this); }
  ~SlideshowCommandPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    return std::make_unique<SlideshowCommandPlaylist>(listId);
  }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(CTessoMain&) override {
    return std::make_unique<SlideshowCommandPlayer>(log);
  }
  std::unique_ptr<IControllerSlideshowPlayer> CreateSlideshowPlayer(CTessoMain&) override {
    return std::make_unique<SlideshowCommandSlides>(log);
  }

  SlideshowCommandLog log;
};

TEST_F(MainWindow, StartSlideshowPresentsTheAlbumWithItsMusicAndOtherListsAlone) {
  SlideshowCommandPlayback playback;
  // The controller makes its player when it is made.
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  Open();
  ASSERT_NE(controller_->GetPlaylistPlayer(), nullptr);
  const struct {
    const char* what;
    int list;
    UINT command;
    std::vector<std::string> calls;
  } rows[] = {
      {"the album, by the menu", CTessoMain::kAlbumList, 34085, {"presentation 2951 first"}},
      {"the album, by the key", CTessoMain::kAlbumList, 3233, {"presentation 2951 first"}},
      {"the explorer starts its slideshow", CTessoMain::kExplorerList, 34085, {"slideshow start"}},
      {"and stops it again", CTessoMain::kExplorerList, 34085, {"slideshow stop"}},
  };
  for (const auto& row : rows) {
    controller_->SetActiveListId(row.list);
    ASSERT_EQ(controller_->GetActiveListId(), row.list) << row.what;
    playback.log.calls.clear();
    window_->SendMessage(WM_COMMAND, row.command, 0);
    EXPECT_EQ(playback.log.calls, row.calls) << row.what;
  }
}

// The window whose slideshow options only count their requests.
class SlideshowOptionsWindow : public CTessoGUI_Vistorb {
 public:
  void StartSlideshowDialog() override { ++requests; }
  int requests = 0;
};

// "Slideshow options" comes from the menus (34179) and from the full-screen
// bar's button, which sends its own id (3247).
TEST_F(MainWindow, TheFullScreenBarsOptionsButtonOpensTheSlideshowOptions) {
  Open<SlideshowOptionsWindow>();
  auto& window = static_cast<SlideshowOptionsWindow&>(*window_);
  for (UINT id : {34179u, 3247u}) {
    const int before = window.requests;
    window.SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(window.requests, before + 1) << id;
  }
}

}  // namespace

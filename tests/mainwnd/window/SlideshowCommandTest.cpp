// "Start slideshow" (34085) and its key (3233): over the album, the albums
// tab and a database result in the explorer the playlist player presents
// the list with its music; over any other list the slideshow player alone
// starts and stops. Every press is counted.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/explorer/ExplorerPaths.h"
#include "playback/service/IPlaybackServices.h"
#include "playback/player/ISlideshowOptions.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "tests/mainwnd/window/ListsWindowFixture.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

struct SlideshowCommandLog {
  std::vector<std::string> calls;
};

// Notes what the explorer's playlist is filled with, by file name.
class SlideshowCommandPlaylist : public ISetupPlaylist {
 public:
  SlideshowCommandPlaylist(int id, SlideshowCommandLog& log) : m_id(id), m_log(log) {}
  int GetListId() const override { return m_id; }
  int AddPathEntry(const char* path) override {
    const std::string whole = path ? path : "";
    m_log.calls.push_back("list " + std::to_string(m_id) + " adds " + whole.substr(whole.find_last_of('\\') + 1));
    return m_entries++;
  }
  void RemoveAllEntries() override {
    m_log.calls.push_back("list " + std::to_string(m_id) + " empties");
    m_entries = 0;
  }

 private:
  int m_id;
  SlideshowCommandLog& m_log;
  int m_entries = 0;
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
  int Start(bool showMessage, bool fromGivenOnly, bool tryOtherList, bool item, const char*) override {
    m_log.calls.push_back("slideshow start " + std::to_string(showMessage) + std::to_string(fromGivenOnly) +
                          std::to_string(tryOtherList) + std::to_string(item));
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

// Counts the full redraws asked of the engine.
class UpdateCountingView : public RegisteredPictureView {
 public:
  bool RequestFullUpdate() override {
    ++fullUpdates;
    return true;
  }
  int fullUpdates = 0;
};

class SlideshowCommandPlayback : public IPlaybackServices {
 public:
  SlideshowCommandPlayback() { SetPlaybackServices(this); }
  ~SlideshowCommandPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    return std::make_unique<SlideshowCommandPlaylist>(listId, log);
  }
  IPlayEngine* GetPlayEngine() override { return nullptr; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController&) override {
    return std::make_unique<SlideshowCommandPlayer>(log);
  }
  std::unique_ptr<IControllerSlideshowPlayer> CreateSlideshowPlayer(IPlaybackController&) override {
    return std::make_unique<SlideshowCommandSlides>(log);
  }

  SlideshowCommandLog log;
};

TEST_F(MainWindow, StartSlideshowPresentsTheAlbumWithItsMusicAndOtherListsAlone) {
  SlideshowCommandPlayback playback;
  UpdateCountingView view;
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
      {"the explorer starts its slideshow", CTessoMain::kExplorerList, 34085, {"slideshow start 1010"}},
      {"and stops it again", CTessoMain::kExplorerList, 34085, {"slideshow stop"}},
      {"the albums tab presents the album", 2963, 34085, {"presentation 2951 first"}},
      {"another list starts its slideshow", CTessoMain::kDatabaseList, 34085, {"slideshow start 1010"}},
  };
  CCRMInt& counted = MainWindowCounters::Instance().slideShow;
  for (const auto& row : rows) {
    controller_->SetActiveListId(row.list);
    ASSERT_EQ(controller_->GetActiveListId(), row.list) << row.what;
    playback.log.calls.clear();
    const UINT before = counted.GetCount();
    window_->SendMessage(WM_COMMAND, row.command, 0);
    EXPECT_EQ(playback.log.calls, row.calls) << row.what;
    EXPECT_EQ(counted.GetCount(), before + 1) << row.what;
  }
  // Each start and stop of the slideshow player has the outputs redrawn
  // whole; the fake player's presentations toggle nothing.
  EXPECT_EQ(view.fullUpdates, 3);
}

// The transport's Stop ends a running slideshow, and only a running one.
TEST_F(MainWindow, StopEndsARunningSlideshow) {
  SlideshowCommandPlayback playback;
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  Open();
  controller_->SetActiveListId(CTessoMain::kExplorerList);
  window_->SendMessage(WM_COMMAND, 34085, 0);
  ASSERT_NE(window_->GetRunningSlideshow(), nullptr);
  playback.log.calls.clear();
  window_->SendMessage(WM_COMMAND, 6185, 0);
  EXPECT_EQ(playback.log.calls, std::vector<std::string>{"slideshow stop"});
  EXPECT_EQ(window_->GetRunningSlideshow(), nullptr);
  playback.log.calls.clear();
  window_->SendMessage(WM_COMMAND, 6185, 0);
  EXPECT_TRUE(playback.log.calls.empty()) << "no slideshow starts from Stop";
}

// The explorer with real rows; the playback is there before the controller
// is made, so that the controller makes its players from it.
class SlideshowOverTheExplorer : public mainwnd_test::ListsWindow {
 protected:
  SlideshowCommandPlayback playback_;
};

// A database result in the explorer has no folder to play on from: its own
// sounds become the explorer's playlist and play along with the slideshow.
// Over a folder the slideshow runs alone.
TEST_F(SlideshowOverTheExplorer, ADatabaseResultPresentsItsOwnSounds) {
  ASSERT_NE(controller_->GetPlaylistPlayer(), nullptr);
  const std::filesystem::path folder = env_.drives.Folder("mnt/disk/result");
  std::filesystem::create_directories(folder);
  for (const char* name : {"a.wav", "b.jpg", "c.wav"}) std::ofstream(folder / name) << "RIFF";
  auto* explorer = Add<CExplorerListBox>(CTessoMain::kExplorerList, RECT{10, 10, 600, 400});
  ASSERT_TRUE(
      explorer->ChangeDirectory(CTessoPath("D:\\result\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
  controller_->SetActiveListId(CTessoMain::kExplorerList);

  playback_.log.calls.clear();
  window_->SendMessage(WM_COMMAND, 34085, 0);
  EXPECT_EQ(playback_.log.calls, std::vector<std::string>{"slideshow start 1010"}) << "a folder";
  window_->SendMessage(WM_COMMAND, 34085, 0);

  // The rows stay as they are and the list reads as a database view.
  explorer->SetCurrentPath(kDatabasePath);
  playback_.log.calls.clear();
  window_->SendMessage(WM_COMMAND, 34085, 0);
  const std::vector<std::string> presented{"list 2950 empties", "list 2950 adds a.wav", "list 2950 adds c.wav",
                                           "presentation 2950 first"};
  EXPECT_EQ(playback_.log.calls, presented);
}

// Slideshow options that note how often the status bar was refreshed
// while they ran.
class StatusNotingOptions : public ISlideshowOptions {
 public:
  explicit StatusNotingOptions(const int& refreshes) : m_refreshes(refreshes) { SetSlideshowOptions(this); }
  ~StatusNotingOptions() override { SetSlideshowOptions(nullptr); }
  void Run(int listId, CWnd*) override { runs.push_back({listId, m_refreshes}); }
  // The list and the refreshes so far, per run.
  std::vector<std::pair<int, int>> runs;

 private:
  const int& m_refreshes;
};

class StatusCountingWindow : public CTessoGUI_Vistorb {
 public:
  void UpdateStatusBar() override { ++refreshes; }
  int refreshes = 0;
};

// The album's lines may have changed with the options: the status bar is
// refreshed after the dialog, not before.
TEST_F(MainWindow, TheSlideshowOptionsRefreshTheStatusBarAfterwards) {
  mainwnd_test::Lists lists;
  SetMainListFactory(&lists);
  Open<StatusCountingWindow>();
  auto& window = static_cast<StatusCountingWindow&>(*window_);
  ASSERT_NE(window.GetListbox(CTessoMain::kExplorerList), nullptr);
  controller_->SetActiveListId(CTessoMain::kExplorerList);
  StatusNotingOptions options(window.refreshes);
  const int before = window.refreshes;
  window.SendMessage(WM_COMMAND, 34179, 0);
  ASSERT_EQ(options.runs.size(), 1u);
  EXPECT_EQ(options.runs[0], std::make_pair(static_cast<int>(CTessoMain::kExplorerList), before));
  EXPECT_EQ(window.refreshes, before + 1);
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

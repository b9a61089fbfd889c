// Playing a video from the main window: a tutorial link, the first start's
// choice or a list row's video plays on setup 0 from the explorer's
// playlist; other files and a player that cannot start play nothing.
#include <memory>
#include <string>
#include <vector>

#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "playback/service/IPlaybackServices.h"
#include "tests/mainwnd/controller/StillPlayEngine.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

// Keeps added paths in order and lets a slot point at one of them by index, so a test can read
// both what was added and which entry a deck would play.
class VideoPlayPlaylist : public ISetupPlaylist {
 public:
  explicit VideoPlayPlaylist(int id) : m_id(id) {}
  int GetListId() const override { return m_id; }
  // Returns the position of the new entry, counted from 0. After paths has been cleared, the next
  // path added gets index 0 again.
  int AddPathEntry(const char* path) override {
    paths.emplace_back(path);
    return static_cast<int>(paths.size()) - 1;
  }
  // No range check: slot must be 0, 1 or 2.
  void SetSlotEntry(int slot, int index) override { slots[slot] = index; }
  int GetSlotEntry(int slot) const override { return slots[slot]; }

  std::vector<std::string> paths;
  // An index into paths for each slot, with -1 for a slot that was never set.
  int slots[3] = {-1, -1, -1};

 private:
  int m_id;
};


// Kept outside the player because the controller owns the player; the test reads and resets the
// log through VideoPlayPlayback. A list of -1 means no list was chosen.
struct VideoPlayLog {
  std::vector<std::string> calls;
  int list = -1;
};

// Plays nothing. It notes which list was chosen and which entry the deck's slot held when play was
// requested.
class VideoPlayPlayer : public IControllerPlaylistPlayer {
 public:
  VideoPlayPlayer(IPlaybackController& main, VideoPlayLog& log) : m_main(main), m_log(log) {}
  CTessoSetup* GetDeck(int) override { return nullptr; }
  void OnAudioBlock(int, int) override {}
  // Looked up through the controller at each call, so the answer follows the last SetPlayerList.
  ISetupPlaylist* GetActivePlaylist() override { return m_main.GetSetupPlaylist(m_log.list); }
  bool IsDeckActive(int) override { return false; }
  void SetCrossfadeTime(int) override {}
  int GetPlayerList() override { return m_log.list; }
  void SetPlayerList(int listId) override { m_log.list = listId; }
  // Logs the slot's entry at the moment of the call, so a slot set too late shows up in the text.
  // With path 0 in slot 0 the log reads "play 0 entry 0"; without a playlist the entry is -1. The
  // result is 1 either way, so only the log tells the two apart.
  int PlayDeckEntry(int deck, INT64) override {
    ISetupPlaylist* playlist = GetActivePlaylist();
    const int entry = playlist ? playlist->GetSlotEntry(deck) : -1;
    m_log.calls.push_back("play " + std::to_string(deck) + " entry " + std::to_string(entry));
    return 1;
  }

 private:
  IPlaybackController& m_main;
  VideoPlayLog& m_log;
};

// Registers itself as the playback services for as long as it lives, so it has to exist before the
// controller that asks it for playlists and a player.
class VideoPlayPlayback : public IPlaybackServices {
 public:
  VideoPlayPlayback() { SetPlaybackServices(this); }
  ~VideoPlayPlayback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    auto playlist = std::make_unique<VideoPlayPlaylist>(listId);
    // The caller takes ownership of the playlist; only a plain pointer to the explorer's list is
    // kept here, for the test to look into.
    if (listId == CTessoMain::kExplorerList) explorer = playlist.get();
    return playlist;
  }
  IPlayEngine* GetPlayEngine() override { return &engine; }
  std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(IPlaybackController& main) override {
    return std::make_unique<VideoPlayPlayer>(main, log);
  }

  mainwnd_test::StillPlayEngine engine;
  VideoPlayLog log;
  // Not owned: valid only while the controller keeps its explorer playlist. Null until that list
  // has been created.
  VideoPlayPlaylist* explorer = nullptr;
};

// Builds a list row around a new file record. The reference added here belongs to the caller, who
// gives it back with Release.
CYVTessoItem* VideoPlayRow(const char* path, DWORD type) {
  auto* record = new CFileInfo();
  record->SetPath(path);
  record->SetType(type);
  record->MarkUpToDate(TRUE);
  auto* row = new CYVTessoItem(record);
  row->AddRef();
  return row;
}

TEST_F(MainWindow, AVideoPlaysOnTheFirstSetupFromTheExplorersPlaylist) {
  VideoPlayPlayback playback;
  // The controller makes its player and playlists when it is made.
  CTessoMain::DeleteInstance();
  // Made anew after the services were registered; an instance from before would hold playlists and
  // a player that do not write to this test's log.
  controller_ = CTessoMain::GetInstance();
  Open();
  ASSERT_NE(controller_->GetPlaylistPlayer(), nullptr);
  ASSERT_NE(playback.explorer, nullptr);
  const DWORD video = GetFileTypeOfExtension("C:\\v\\trip.mp4");
  ASSERT_EQ(GetMediaClassOfType(video), static_cast<UINT>(MediaClassVideo));
  // A rowType other than 0 sends the case through PlayVideoItem, 0 through PlayVideoFile. A result
  // of 1 also requires the list, path and play call to match.
  const struct {
    const char* what;
    const char* path;
    DWORD rowType;  // 0: played by its path
    bool offline;
    int result;
  } rows[] = {
      {"a video file", "C:\\v\\trip.mp4", 0, false, 1},
      {"a photo is not a video", "C:\\v\\photo.jpg", 0, false, 0},
      {"a song is not a video", "C:\\v\\song.mp3", 0, false, 0},
      {"no path", nullptr, 0, false, 0},
      {"an engine rendering offline starts nothing", "C:\\v\\late.mp4", 0, true, 0},
      {"a list row's video", "C:\\v\\row.mp4", video, false, 1},
      {"a list row's folder", "C:\\v\\clips", FileTypeFolder, false, 0},
  };
  for (const auto& row : rows) {
    // Puts the chosen list back to -1, so a case cannot pass on the list an earlier one selected.
    playback.log = VideoPlayLog{};
    // Restarts the entry numbers. Without it row.mp4 would be added behind trip.mp4 as entry 1,
    // and the expected "play 0 entry 0" would not match.
    playback.explorer->paths.clear();
    playback.engine.offline = row.offline;
    // Neither of the expected results, so it cannot be mistaken for an answer.
    int result = -1;
    if (row.rowType) {
      CYVTessoItem* item = VideoPlayRow(row.path, row.rowType);
      result = window_->PlayVideoItem(item);
      item->Release();
    } else {
      result = window_->PlayVideoFile(row.path, FALSE);
    }
    EXPECT_EQ(result, row.result) << row.what;
    if (row.result) {
      EXPECT_EQ(playback.log.list, CTessoMain::kExplorerList) << row.what;
      EXPECT_EQ(playback.explorer->paths, std::vector<std::string>{row.path}) << row.what;
      EXPECT_EQ(playback.log.calls, std::vector<std::string>{"play 0 entry 0"}) << row.what;
    } else {
      // For a refused file only the absence of a play call is checked, not whether the playlist
      // was touched.
      EXPECT_TRUE(playback.log.calls.empty()) << row.what;
    }
  }
  EXPECT_EQ(window_->PlayVideoItem(nullptr), 0) << "no row";
}

}  // namespace

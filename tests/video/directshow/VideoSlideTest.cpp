// A clip in a slideshow plays on a free deck of the playlist player, with
// the real play engine, song setups and the shared video player: the music
// under the slideshow waits meanwhile and comes back with the next photo.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "playback/player/CControllerSlideshowHost.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "tests/playback/player/PlayerTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/WaitUntil.h"
#include "video/directshow/CDirectVideoThread.h"
#include "video/directshow/CSongVideoPlayer.h"

namespace {

constexpr int kVideoSlidePaused = 2, kVideoSlidePlaying = 1;
constexpr auto kPlays = ISlideshowHost::VideoStart::kPlays, kCannotPlay = ISlideshowHost::VideoStart::kCannotPlay,
               kLoading = ISlideshowHost::VideoStart::kLoading;

// Holds the deck loader's thread inside a film's load, where it makes the
// film's player under the deck's lock, until the test lets it go.
class LoadGate {
 public:
  explicit LoadGate(std::thread::id test) : m_test(test) {}
  std::unique_ptr<ISongVideoPlayer> Make() {
    std::unique_lock hold(m_lock);
    ++m_made;
    if (std::this_thread::get_id() != m_test) {
      m_entered = true;
      m_changed.notify_all();
      m_changed.wait(hold, [this] { return m_open; });
    }
    return std::make_unique<CSongVideoPlayer>();
  }
  bool Entered() {
    std::lock_guard hold(m_lock);
    return m_entered;
  }
  void Open() {
    std::lock_guard hold(m_lock);
    m_open = true;
    m_changed.notify_all();
  }
  int Made() {
    std::lock_guard hold(m_lock);
    return m_made;
  }

 private:
  const std::thread::id m_test;
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_entered = false, m_open = false;
  int m_made = 0;
};

class VideoSlide : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!lumira::test::HaveProgram("ffmpeg") || !lumira::test::HaveProgram("sox"))
      GTEST_SKIP() << "ffmpeg or sox is not installed";
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    songvideo::SetPlayerFactory([]() -> std::unique_ptr<ISongVideoPlayer> { return std::make_unique<CSongVideoPlayer>(); });
    rig = std::make_unique<playertest::PlayerRig>();
    ASSERT_TRUE(rig->Open(true));
    music = rig->Tone("music.wav", 440, 6);
    // Clips without sound: their own sound device would be a second one
    // beside the engine's, which SDL does not fully give back before exit.
    // MPEG-1 opens as an MPEG file, MPEG-4 as one of the container formats.
    for (const char* name : {"clip.mpg", "clip.mp4"}) {
      const std::string path = rig->dir.file(name);
      int code = -1;
      lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2",
                                "-c:v", std::string(name).ends_with(".mpg") ? "mpeg1video" : "mpeg4", "-y", path},
                               &code);
      ASSERT_EQ(code, 0) << name;
      clips.push_back(path);
    }
    ASSERT_FALSE(music.empty());
    rig->Add(music);
    for (const std::string& path : clips) rig->Add(path);
  }
  void TearDown() override {
    // A loader held in a load would keep the decks from going.
    if (gate) gate->Open();
    // The decks' video players go before their thread.
    rig.reset();
    songvideo::SetPlayerFactory(nullptr);
    CDirectVideoThread::Shutdown();
  }
  // The music on deck 0, playing.
  void PlayMusic() {
    ASSERT_EQ(rig->playlist->SetPosition(0, 0), 1);
    ASSERT_EQ(rig->player->PlayEntryOnDeck(0, 0, rig->engine->GetSampleTime(), TRUE), 1);
    ASSERT_EQ(rig->player->GetDeckTransport(0), kVideoSlidePlaying);
  }
  std::unique_ptr<playertest::PlayerRig> rig;
  std::unique_ptr<LoadGate> gate;
  std::string music;
  std::vector<std::string> clips;
};

TEST_F(VideoSlide, TheClipPlaysOnTheFreeDeckWhileTheMusicWaits) {
  CControllerSlideshowHost host(*rig->controller);
  for (const std::string& clip : clips) {
    const std::string name = clip.substr(clip.find_last_of('/') + 1);
    PlayMusic();
    const std::string shown = platform::ToDrivePath(clip);
    ASSERT_EQ(host.PlayVideoSlide(shown.c_str(), CTessoMain::kAlbumList), kPlays) << name;
    EXPECT_EQ(rig->player->GetDeckTransport(0), kVideoSlidePaused) << name << ": the music waits";
    EXPECT_EQ(rig->player->GetDeckTransport(1), kVideoSlidePlaying) << name << ": the clip takes the free deck";
    EXPECT_TRUE(rig->player->IsDeckVideo(1)) << name;
    EXPECT_EQ(rig->Deck(1)->GetSongName(), name);

    // The next photo brings the music back; stopping the slideshow lets
    // the clip go.
    host.ResumeDecks();
    EXPECT_EQ(rig->player->GetDeckTransport(0), kVideoSlidePlaying) << name;
    host.EndVideo();
    EXPECT_EQ(rig->player->GetDeckTransport(1), 0) << name;
    EXPECT_EQ(rig->player->GetDeckTransport(0), kVideoSlidePlaying) << name << ": the music is no video";
    rig->player->StopDeck(0, -1);
  }
}

// What cannot play as a clip gives way to the next slide; a list that is
// neither the explorer's nor the album pauses the music and plays nothing.
TEST_F(VideoSlide, AClipThatCannotPlayGivesWay) {
  const std::string song = platform::ToDrivePath(music);
  const struct {
    const char* what;
    std::string path;
    int listId;
    ISlideshowHost::VideoStart result;
  } rows[] = {
      {"not in the list", platform::ToDrivePath(rig->dir.file("elsewhere.mpg")), CTessoMain::kAlbumList, kCannotPlay},
      {"a song has no picture to show", song, CTessoMain::kAlbumList, kCannotPlay},
      {"another list", platform::ToDrivePath(clips[0]), 2954, kPlays},
  };
  CControllerSlideshowHost host(*rig->controller);
  for (const auto& row : rows) {
    PlayMusic();
    EXPECT_EQ(host.PlayVideoSlide(row.path.c_str(), row.listId), row.result) << row.what;
    EXPECT_EQ(rig->player->GetDeckTransport(0), kVideoSlidePaused) << row.what;
    EXPECT_FALSE(rig->player->IsDeckActive(1)) << row.what;
    rig->player->StopDeck(0, -1);
    rig->player->ReleaseDeck(1);
  }
}

// While the music plays, the free deck loads the playlist's next entry in
// the background, which takes seconds on a loaded machine. A film slide
// that comes meanwhile waits for that load instead of giving way, and then
// plays: the film the deck loaded ahead, or its own loaded over another
// entry.
TEST_F(VideoSlide, AFilmSlideWaitsForTheLoadOfItsDeck) {
  const struct {
    const char* what;
    size_t ahead;  // the clip the deck loads ahead
    int made;      // film players made in all
  } rows[] = {
      {"the deck loads this film ahead", 1, 1},
      {"the deck loads another film ahead", 0, 2},
  };
  // The background load runs only while the music sounds in real time.
  rig->engine->SetOfflineMode(FALSE);
  CControllerSlideshowHost host(*rig->controller);
  for (const auto& row : rows) {
    gate = std::make_unique<LoadGate>(std::this_thread::get_id());
    songvideo::SetPlayerFactory([this] { return gate->Make(); });
    PlayMusic();
    const int aheadIndex = rig->playlist->FindEntryByPath(platform::ToDrivePath(clips[row.ahead]).c_str());
    ASSERT_GE(aheadIndex, 0) << row.what;
    ASSERT_EQ(rig->playlist->SetPosition(aheadIndex, 1), 1) << row.what;
    ASSERT_EQ(rig->player->LoadDeckEntry(1), 1) << row.what << ": queued";
    ASSERT_TRUE(lumira::test::WaitUntil([this] { return gate->Entered(); })) << row.what << ": the loader loads";
    ASSERT_TRUE(rig->player->IsDeckBusy(1)) << row.what;

    const std::string film = platform::ToDrivePath(clips[1]);
    const std::string name = clips[1].substr(clips[1].find_last_of('/') + 1);
    EXPECT_EQ(host.PlayVideoSlide(film.c_str(), CTessoMain::kAlbumList), kLoading) << row.what;
    EXPECT_EQ(rig->player->GetDeckTransport(0), kVideoSlidePaused) << row.what << ": the music waits";
    EXPECT_TRUE(host.IsVideoSlideLoading()) << row.what;
    gate->Open();
    EXPECT_TRUE(lumira::test::WaitUntil([&] {
      rig->Step();
      return !host.IsVideoSlideLoading();
    })) << row.what;
    ASSERT_EQ(host.PlayVideoSlide(film.c_str(), CTessoMain::kAlbumList), kPlays) << row.what;
    EXPECT_EQ(rig->player->GetDeckTransport(1), kVideoSlidePlaying) << row.what;
    EXPECT_TRUE(rig->player->IsDeckVideo(1)) << row.what;
    EXPECT_EQ(rig->Deck(1)->GetSongName(), name) << row.what;
    EXPECT_EQ(gate->Made(), row.made) << row.what << ": the film loads once";
    EXPECT_FALSE(host.IsVideoSlideLoading()) << row.what;

    host.ResumeDecks();
    host.EndVideo();
    rig->player->StopDeck(0, -1);
    rig->player->ReleaseDeck(1);
  }
}

}  // namespace

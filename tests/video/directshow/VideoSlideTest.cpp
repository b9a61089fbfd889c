// A clip in a slideshow plays on a free deck of the playlist player, with
// the real play engine, song setups and the shared video player: the music
// under the slideshow waits meanwhile and comes back with the next photo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "playback/player/CControllerSlideshowHost.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "tests/playback/player/PlayerTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "video/directshow/CDirectVideoThread.h"
#include "video/directshow/CSongVideoPlayer.h"

namespace {

constexpr int kVideoSlidePaused = 2, kVideoSlidePlaying = 1;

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
  std::string music;
  std::vector<std::string> clips;
};

TEST_F(VideoSlide, TheClipPlaysOnTheFreeDeckWhileTheMusicWaits) {
  CControllerSlideshowHost host(*rig->controller);
  for (const std::string& clip : clips) {
    const std::string name = clip.substr(clip.find_last_of('/') + 1);
    PlayMusic();
    const std::string shown = platform::ToDrivePath(clip);
    ASSERT_TRUE(host.PlayVideoSlide(shown.c_str(), CTessoMain::kAlbumList)) << name;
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
    bool result;
  } rows[] = {
      {"not in the list", platform::ToDrivePath(rig->dir.file("elsewhere.mpg")), CTessoMain::kAlbumList, false},
      {"a song has no picture to show", song, CTessoMain::kAlbumList, false},
      {"another list", platform::ToDrivePath(clips[0]), 2954, true},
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

}  // namespace

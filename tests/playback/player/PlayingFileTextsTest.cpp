// The name and size lines of the monitor and the full-screen view while the
// engine shows no photo: they come from the file the playlist player's
// current deck plays, and the frame on screen gives the size once drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/executor/CVazazORShortcutManager.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CEngineWindow.h"
#include "platform/files/PathConversion.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/engine/ShownPictureFixture.h"
#include "tests/playback/player/PlayerTestSupport.h"
#include "tests/support/Prerequisite.h"

namespace {

class PlayingFileTexts : public ShownPictureFixture {
 protected:
  void SetUp() override {
    ShownPictureFixture::SetUp();
    hub_ = std::make_unique<CVazazORShortcutManager>([this] { return engine_.get(); });
    engine::SetWindow(&window_);
  }
  void TearDown() override {
    engine::SetWindow(nullptr);
    CTessoMain::DeleteInstance();
    hub_.reset();
    ShownPictureFixture::TearDown();
  }
  playertest::PlayerRig rig_;
  // The player's deck reaches the engine as in the program.
  CEngineWindow window_;
  std::unique_ptr<CVazazORShortcutManager> hub_;
};

TEST_F(PlayingFileTexts, ThePlayersCurrentDeckNamesTheFileAndTheFrameGivesTheSize) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  ASSERT_TRUE(rig_.Open(true));
  // The program's controller, as the executor finds it.
  CTessoMain* controller = CTessoMain::GetInstance();
  auto* player = dynamic_cast<CPlaylistPlayer*>(controller->GetPlaylistPlayer());
  auto* playlist = dynamic_cast<CSetupPlaylist*>(controller->GetSetupPlaylist(CTessoMain::kAlbumList));
  ASSERT_NE(player, nullptr);
  ASSERT_NE(playlist, nullptr);
  EXPECT_EQ(hub_->GetPictureName(), "") << "no photo and nothing playing";

  playlisttest::Add(*playlist, platform::ToDrivePath(rig_.Tone("evening song.wav", 440, 1)));
  ASSERT_EQ(playlist->SetPosition(0, 0), 1);
  ASSERT_EQ(player->PlayEntryOnDeck(0, 0, rig_.engine->GetSampleTime(), TRUE), 1);
  player->SetCurrentDeck(0);
  EXPECT_EQ(hub_->GetPictureName(), "evening song.wav");
  EXPECT_EQ(hub_->GetPictureSize(), "0 x 0") << "a song's record has no picture size";

  // A drawn frame is what the monitor shows, whatever the record says.
  engine_->SetRedraw();
  engine_->RenderFrame(nullptr, kWidth, kHeight, a_.data(), b_.data(), 1, nullptr);
  ASSERT_NE(engine_->GetFrameSize().cx, 0);
  EXPECT_EQ(hub_->GetPictureSize(), "320 x 240");
  EXPECT_EQ(hub_->GetPictureName(), "evening song.wav");

  player->StopDeck(0, -1);
  CTessoMain::DeleteInstance();
}

}  // namespace

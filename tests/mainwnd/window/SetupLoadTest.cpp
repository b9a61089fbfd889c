// A deck's file loads through the controller with the main window open: on
// the real play engine (SDL's dummy driver) the engine writes with its
// relaxed buffer from the next pump step on, as behind other programs (the
// window's housekeeping asks for its own mode again later), and
// is free again once the file is in.
#include <cstdlib>
#include <mutex>
#include <string>

#include "audio/files/RegisterACMFileReader.h"
#include "platform/files/PathConversion.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/service/CPlaybackService.h"
#include "playback/unit/CPlayUnit.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"

namespace mainwnd_test {
namespace {

TEST_F(MainWindow, ALoadWithTheWindowOpenWritesRelaxedFromTheNextStep) {
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  RegisterACMFileReader();
  std::recursive_mutex lock;
  CPlaybackService service(nullptr, lock);
  ASSERT_TRUE(service.Create());
  service.Register();
  CPlayEngine* engine = service.GetEngine();
  ASSERT_TRUE(engine->StartOutput());
  CTessoMain::DeleteInstance();
  controller_ = CTessoMain::GetInstance();
  Open();
  auto* player = dynamic_cast<CPlaylistPlayer*>(controller_->GetPlaylistPlayer());
  auto* album = dynamic_cast<CSetupPlaylist*>(controller_->GetSetupPlaylist(CTessoMain::kAlbumList));
  ASSERT_TRUE(player && album);
  const std::string tone = dir_.file("tone.wav");
  int code = -1;
  lumira::test::RunProgram({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", tone, "synth", "1", "sine", "440"},
                           &code);
  ASSERT_EQ(code, 0);
  playlisttest::Add(*album, platform::ToDrivePath(tone));
  album->SetPosition(0, 0);
  // In front, as the window's housekeeping leaves it.
  engine->RequestUnitMode(CKestruneDlg::kForegroundUnitMode);
  engine->ApplyUnitMode();
  ASSERT_EQ(engine->GetUnit(0)->GetMode(), CKestruneDlg::kForegroundUnitMode);

  ASSERT_EQ(player->LoadDeckEntry(0), 1);
  EXPECT_NE(player->GetDeckLoadedFile(0).find("tone.wav"), std::string::npos);
  EXPECT_FALSE(engine->IsBusy()) << "free again once the file is in";
  engine->ApplyUnitMode();  // the pump's next step
  EXPECT_EQ(engine->GetUnit(0)->GetMode(), CTessoMain::kLoadingUnitMode);

  window_->DestroyWindow();
  window_.reset();
  // The decks hold the engine's voices: they go before it.
  CTessoMain::DeleteInstance();
  controller_ = nullptr;
  service.Unregister();
}

}  // namespace
}  // namespace mainwnd_test

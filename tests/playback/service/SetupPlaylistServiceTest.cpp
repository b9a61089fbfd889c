// At start the playback service makes the controller's standing playlists:
// the album (2951) and the explorer side (2950, 2954) are playlist models,
// and the album's entries are marked for the browsers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "browser/items/CFileInCurrentPlaylistMap.h"
#include "mainwnd/controller/CTessoMain.h"
#include "files/model/CFileInfo.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/service/CPlaybackService.h"
#include "playback/setup/CTessoSetup.h"
#include "platform/kernel/Synch.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"

namespace {

TEST(SetupPlaylistService, TheControllersPlaylistsAreModelsFromTheStart) {
  std::recursive_mutex lock;
  CPlaybackService service(nullptr, lock);
  service.Register();
  {
    CTessoMain controller;
    auto* album = dynamic_cast<CSetupPlaylist*>(controller.GetSetupPlaylist(CTessoMain::kAlbumList));
    auto* explorer = dynamic_cast<CSetupPlaylist*>(controller.GetSetupPlaylist(CTessoMain::kExplorerList));
    ASSERT_NE(album, nullptr);
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(controller.GetSetupPlaylist(CTessoMain::kDatabaseList), explorer);
    EXPECT_EQ(album->GetListId(), 2951);
    const size_t before = CFileInCurrentPlaylistMap::Instance().EntryCount();
    playlisttest::Add(*album, "C:\\m\\a.mp3");
    playlisttest::Add(*explorer, "C:\\m\\b.mp3");
    EXPECT_EQ(CFileInCurrentPlaylistMap::Instance().EntryCount(), before + 1);
    controller.GetSetupPlaylist(CTessoMain::kAlbumList)->OnPathChanged("C:\\m\\", "C:\\n\\", 0);
    EXPECT_STREQ(album->GetEntry(0)->GetFileInfo(TRUE)->GetPath(), "C:\\n\\a.mp3");
    album->Clear();
    EXPECT_EQ(CFileInCurrentPlaylistMap::Instance().EntryCount(), before);
  }
  service.Unregister();
}

}  // namespace

namespace {

// The controller's playlist player lives as long as the play engine: made
// with the controller while the engine runs, or by the engine's start when
// the controller came first, and gone before the engine goes, even while
// its loader has a job in hand.
TEST(SetupPlaylistService, ThePlayerComesAndGoesWithTheEngine) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::recursive_mutex lock;
  CPlaybackService service(nullptr, lock);
  service.Register();
  CTessoMain* controller = CTessoMain::GetInstance();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->GetPlaylistPlayer(), nullptr) << "no engine yet";
  EXPECT_EQ(controller->GetSetup(0), nullptr);
  ASSERT_TRUE(service.Create());
  ASSERT_NE(controller->GetPlaylistPlayer(), nullptr) << "made when the engine started";
  CTessoSetup* deck0 = controller->GetSetup(0);
  ASSERT_NE(deck0, nullptr);
  EXPECT_NE(controller->GetSetup(1), deck0);
  EXPECT_EQ(controller->GetSetup(2), nullptr);
  EXPECT_EQ(deck0->GetSongIndex(), 0);
  EXPECT_EQ(controller->GetSetup(1)->GetSongIndex(), 1);
  EXPECT_TRUE(controller->AreSetupsEmpty()) << "nothing plays";
  auto* player = dynamic_cast<CPlaylistPlayer*>(controller->GetPlaylistPlayer());
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->GetLoader().IsRunning());
  EXPECT_EQ(player->GetMode(), CPlaylistPlayer::kPlaylistMode);
  controller->SetCrossfadeLength(1500);
  EXPECT_EQ(dynamic_cast<CSetupPlaylist*>(controller->GetSetupPlaylist(CTessoMain::kAlbumList))->GetCrossfadeTime(),
            1500);
  EXPECT_EQ(deck0->GetCrossfadeFrames(), 1500 * 441 / 10);
  // A job waits for deck 0, which this thread holds, while the engine goes.
  ASSERT_EQ(deck0->LockSetup(0), static_cast<DWORD>(WAIT_OBJECT_0));
  deck0->SetLoadPending(TRUE);
  CFileInfo* record = playlisttest::Record("C:\\m\\a.wav");
  record->AddRef();
  ASSERT_TRUE(player->GetLoader().PostLoad(1, CPlaylistEntry(record, 2951), 0, nullptr, 0, 0, 0));
  record->Release();
  deck0->UnlockSetup();
  service.Destroy();
  EXPECT_EQ(controller->GetPlaylistPlayer(), nullptr) << "gone before the engine";
  EXPECT_EQ(service.GetEngine(), nullptr);
  CTessoMain::DeleteInstance();
  // A controller made while the engine runs gets its player at once.
  ASSERT_TRUE(service.Create());
  EXPECT_NE(CTessoMain::GetInstance()->GetPlaylistPlayer(), nullptr);
  CTessoMain::DeleteInstance();
  service.Unregister();
}

}  // namespace

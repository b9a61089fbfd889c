// At start the playback service makes the controller's standing playlists:
// the album (2951) and the explorer side (2950, 2954) are playlist models,
// and the album's entries are marked for the browsers.
#include <gtest/gtest.h>

#include <mutex>

#include "browser/items/CFileInCurrentPlaylistMap.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/service/CPlaybackService.h"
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

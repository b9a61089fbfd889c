// A photo's spoken comment plays when the photo shows, by the commentary
// play mode and the photo's list, on SDL's silent sound driver; the next
// photo ends it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IPictureView.h"
#include "platform/files/PathConversion.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneWave.h"

namespace {

TEST(AudioComments, APhotosCommentPlaysByThePlayModeAndTheNextPhotoEndsIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  lumira::test::TempDir dir;
  dir.write("P.jpg", "not decoded here");
  dir.write("Q.jpg", "not decoded here");
  lumira::test::WriteToneWave(dir.file("P.wav"), 3);
  const std::string p = platform::ToDrivePath(dir.file("P.jpg"));
  const std::string q = platform::ToDrivePath(dir.file("Q.jpg"));
  RegisteredPictureView view;
  const UINT kept = CKestruneDlg::GetCommentaryPlayMode();
  {
    CTessoMain controller;
    const struct {
      const char* what;
      UINT mode;
      int listId;
      bool plays;
    } rows[] = {
        {"always, from the explorer", 35015, CTessoMain::kExplorerList, true},
        {"only in the album, from the album", 35014, CTessoMain::kAlbumList, true},
        {"only in the album, from the explorer", 35014, CTessoMain::kExplorerList, false},
        {"never, from the album", 35013, CTessoMain::kAlbumList, false},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.what);
      CKestruneDlg::SetCommentaryPlayMode(row.mode);
      ASSERT_EQ(controller.ShowPicture(p.c_str(), row.listId, ""), 1);
      EXPECT_EQ(controller.IsAudioCommentPlaying(), row.plays);
      ASSERT_EQ(controller.ShowPicture(q.c_str(), row.listId, ""), 1);
      EXPECT_FALSE(controller.IsAudioCommentPlaying()) << "a photo without comment ends the last one";
    }
    CKestruneDlg::SetCommentaryPlayMode(35015);
    SlideLook look;
    ASSERT_EQ(controller.ShowSlide(p.c_str(), CTessoMain::kExplorerList, "", look), 1);
    EXPECT_TRUE(controller.IsAudioCommentPlaying()) << "a slide's comment plays too";
    EXPECT_FALSE(controller.PlayAudioComment(q.c_str())) << "a picture is no sound";
    EXPECT_FALSE(controller.IsAudioCommentPlaying());
  }
  CKestruneDlg::SetCommentaryPlayMode(kept);
}

}  // namespace

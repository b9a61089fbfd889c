// A photo's spoken comment is played beside the current song by the
// playlist player (the playback tests play it through the real engine):
// without a player the photo still shows and no comment plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "playback/player/IPictureView.h"
#include "platform/files/PathConversion.h"
#include "tests/mainwnd/window/RegisteredPictureView.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneWave.h"

namespace {

TEST(AudioComments, WithoutAPlayerThePhotoShowsAndNoCommentPlays) {
  lumira::test::TempDir dir;
  dir.write("P.jpg", "not decoded here");
  lumira::test::WriteToneWave(dir.file("P.wav"), 3);
  const std::string p = platform::ToDrivePath(dir.file("P.jpg"));
  RegisteredPictureView view;
  const UINT kept = CKestruneDlg::GetCommentaryPlayMode();
  {
    CTessoMain controller;
    CKestruneDlg::SetCommentaryPlayMode(35015);
    ASSERT_EQ(controller.ShowPicture(p.c_str(), CTessoMain::kExplorerList, ""), 1);
    EXPECT_FALSE(controller.IsAudioCommentPlaying());
    SlideLook look;
    ASSERT_EQ(controller.ShowSlide(p.c_str(), CTessoMain::kExplorerList, "", look), 1);
    EXPECT_FALSE(controller.IsAudioCommentPlaying());
    EXPECT_FALSE(controller.PlayAudioComment(platform::ToDrivePath(dir.file("P.wav")).c_str()));
  }
  CKestruneDlg::SetCommentaryPlayMode(kept);
}

}  // namespace

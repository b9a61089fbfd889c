// A photo's spoken comment plays beside the current song through the real
// play engine (offline, SDL's dummy driver): by the commentary play mode and
// the photo's list it sounds in the engine's mix, and the next photo, one
// without a comment, ends it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/files/PathConversion.h"
#include "tests/playback/player/PlayerTestSupport.h"

namespace {

double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The mix of the next tenth of a second.
double NextRms(playertest::PlayerRig& rig) {
  std::vector<float> mix;
  for (int i = 0; i < 10; ++i) rig.Render(441, &mix);
  return Rms(mix);
}

TEST(SpokenComment, PlaysInTheMixByThePlayModeAndTheNextPhotoEndsIt) {
  playertest::PlayerRig rig;
  if (!lumira::test::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
  ASSERT_TRUE(rig.Open(true));
  CTessoMain& controller = *rig.controller;
  ASSERT_FALSE(rig.Tone("P.wav", 440, 2).empty());
  rig.dir.write("P.jpg", "not decoded here");
  rig.dir.write("Q.jpg", "not decoded here");
  const std::string p = platform::ToDrivePath(rig.dir.file("P.jpg"));
  const std::string q = platform::ToDrivePath(rig.dir.file("Q.jpg"));
  const UINT kept = CKestruneDlg::GetCommentaryPlayMode();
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
    controller.PlayAudioCommentFor(p.c_str(), row.listId);
    EXPECT_EQ(controller.IsAudioCommentPlaying(), row.plays);
    const double sounding = NextRms(rig);
    if (row.plays)
      EXPECT_GT(sounding, 0.05) << "the comment is in the mix";
    else
      EXPECT_LT(sounding, 1e-4);
    EXPECT_EQ(rig.Deck(0)->HasSongContent(), 0) << "the deck's song does not start";
    controller.PlayAudioCommentFor(q.c_str(), row.listId);
    EXPECT_FALSE(controller.IsAudioCommentPlaying()) << "a photo without comment ends the last one";
    NextRms(rig);
    EXPECT_LT(NextRms(rig), 1e-4);
  }
  EXPECT_FALSE(controller.PlayAudioComment(q.c_str())) << "a picture is no sound";
  EXPECT_FALSE(controller.IsAudioCommentPlaying());
  CKestruneDlg::SetCommentaryPlayMode(kept);
}

}  // namespace

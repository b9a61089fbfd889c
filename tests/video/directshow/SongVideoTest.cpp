// A song's own video through the shared video player: opened by the song
// setup, painted into a host window named through the setup, over the
// picture's part of it only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/records/PlayerFileRecord.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "playback/midi/CMidiSong.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/directshow/CDirectVideoThread.h"
#include "video/directshow/CSongVideoPlayer.h"

namespace {

using namespace songslot;
namespace pfr = PlayerFileRecord;
using lumira::test::TempDir;

std::vector<LONG> Corners(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class SongVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    clip = dir.file("clip.mp4");
    int code = -1;
    lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=720x576:rate=2:duration=6",
                              "-aspect", "16:9", "-c:v", "mpeg4", "-y", clip},
                             &code);
    ASSERT_EQ(code, 0);
    songvideo::SetPlayerFactory([]() -> std::unique_ptr<ISongVideoPlayer> { return std::make_unique<CSongVideoPlayer>(); });
    SetText(record, pfr::PhysicalPath, pfr::PathSize, platform::ToDrivePath(clip));
  }
  void TearDown() override {
    songvideo::SetPlayerFactory(nullptr);
    CDirectVideoThread::Shutdown();
  }
  TempDir dir;
  std::string clip;
  uint8_t record[pfr::Size] = {};
};

TEST_F(SongVideo, TheSetupOpensAndPaintsItsVideo) {
  CTessoSetup setup;
  setup.ResetToEmptySong(0, 1);
  ASSERT_EQ(setup.OpenVideo(record), 1);
  EXPECT_TRUE(setup.IsVideoActive());
  EXPECT_TRUE(setup.HasVideo());
  int width = 0, height = 0;
  ASSERT_TRUE(setup.GetVideoFrameSize(width, height));
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 576);
  EXPECT_NEAR(static_cast<double>(setup.GetSongLength()), 6.0 * 44100, 44100);
  EXPECT_EQ(setup.GetSongName(), "clip.mp4");

  WNDCLASSEX windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "SongVideoTestHost";
  RegisterClassEx(&windowClass);
  HWND host =
      CreateWindowEx(0, "SongVideoTestHost", "host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  // The preview's way: lock the setup, name the target, paint.
  ASSERT_EQ(setup.LockSetup(1000), 0u);
  EXPECT_EQ(setup.SetVideoTarget(host, 100), 1);
  EXPECT_EQ(setup.SetVideoTarget(host, 100), 0) << "the same target is not handed twice";
  RECT bars[2] = {};
  setup.PaintVideo(host, &bars[0], &bars[1]);
  setup.UnlockSetup();
  // The 16:9 picture lies across the 800 x 600 host with a bar above and
  // one below, which the host fills; the player's window covers only the
  // picture.
  EXPECT_EQ(Corners(bars[0]), Corners({0, 0, 800, 75}));
  EXPECT_EQ(Corners(bars[1]), Corners({0, 525, 800, 600}));
  RECT player{};
  ASSERT_TRUE(GetWindowRect(CDirectVideoThread::GetDirectVideoThread()->GetDialogWindow(), &player));
  MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&player), 2);
  EXPECT_EQ(Corners(player), Corners({0, 75, 800, 525}));

  setup.ClearSlots(0, 23);
  EXPECT_FALSE(setup.IsVideoActive());
  EXPECT_FALSE(setup.GetVideoFrameSize(width, height));
  DestroyWindow(host);
}

// Winding a video song winds its picture: back jumps it 10 s, and when the
// user lets go the song goes on from where the picture stands.
TEST_F(SongVideo, LettingGoOfTheWindPutsTheSongWhereThePictureStands) {
  const std::string longClip = dir.file("long.mp4");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=2:duration=30",
                            "-c:v", "mpeg4", "-y", longClip},
                           &code);
  ASSERT_EQ(code, 0);
  SetText(record, pfr::PhysicalPath, pfr::PathSize, platform::ToDrivePath(longClip));
  CTessoSetup setup;
  setup.ResetToEmptySong(0, 1);
  ASSERT_EQ(setup.OpenVideo(record), 1);
  const double length = static_cast<double>(setup.GetSongLength());
  ASSERT_NEAR(length, 30.0 * 44100, 44100);
  // Paused where the song stands, so that no clock moves the picture.
  setup.GetSequencer()->SetPlayState(CMidiSong::kPaused);
  setup.SetPositionByPercent(80.0f);
  EXPECT_NEAR(static_cast<double>(setup.GetPosition()), 0.8 * length, 0.01 * length);

  setup.SetScrub(-1);
  setup.SetScrub(-1);
  EXPECT_NEAR(static_cast<double>(setup.GetPosition()), 0.8 * length, 0.01 * length)
      << "the song waits for the user to let go";
  setup.SetScrub(0);
  EXPECT_NEAR(static_cast<double>(setup.GetPosition()), 0.8 * length - 10.0 * 44100, 0.02 * length)
      << "one jump of 10 s, however often the direction was given";
  setup.SetScrub(0);
  EXPECT_NEAR(static_cast<double>(setup.GetPosition()), 0.8 * length - 10.0 * 44100, 0.02 * length);

  setup.GetSequencer()->SetPlayState(CMidiSong::kStopped);
  setup.SetPositionByPercent(50.0f);
  setup.SetScrub(-1);
  setup.SetScrub(0);
  EXPECT_NEAR(static_cast<double>(setup.GetPosition()), 0.8 * length - 10.0 * 44100, 0.02 * length)
      << "a stopped song stays where it is";
}

TEST_F(SongVideo, AVideoThatCannotPlayLeavesNone) {
  CTessoSetup setup;
  SetText(record, pfr::PhysicalPath, pfr::PathSize, platform::ToDrivePath(dir.file("none.mp4")));
  EXPECT_EQ(setup.OpenVideo(record), 0);
  EXPECT_FALSE(setup.IsVideoActive());
  SetInt(record, pfr::Type, CTessoSetup::kRefusedVideoType);
  EXPECT_EQ(setup.OpenVideo(record), 0);
}

}  // namespace

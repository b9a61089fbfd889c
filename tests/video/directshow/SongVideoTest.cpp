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

// The next title loaded into the idle deck is a film too: it must not take
// the one player from the film that runs, only once it starts itself.
TEST_F(SongVideo, TheNextDecksFilmWaitsForTheRunningOne) {
  const std::string next = dir.file("next.mp4");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=5:duration=8",
                            "-c:v", "mpeg4", "-y", next},
                           &code);
  ASSERT_EQ(code, 0);
  CSongVideoPlayer running, waiting;
  ASSERT_EQ(running.Open(platform::ToDrivePath(clip).c_str()), S_OK);
  ASSERT_TRUE(running.Start());
  ASSERT_EQ(waiting.Open(platform::ToDrivePath(next).c_str()), S_OK);
  EXPECT_TRUE(waiting.SetPositions(2000, 6000));
  EXPECT_TRUE(running.HoldsPlayer());
  EXPECT_FALSE(waiting.HoldsPlayer());
  CThreadSyncDirectVideo probe;
  EXPECT_EQ(probe.GetVideofilePath(), platform::ToDrivePath(clip)) << "the running film lost the player";
  int width = 0, height = 0;
  waiting.GetFrameSize(width, height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_NEAR(static_cast<double>(waiting.GetLengthSamples()), 8.0 * 44100, 4410);

  running.Stop();
  ASSERT_TRUE(waiting.Start());
  EXPECT_TRUE(waiting.HoldsPlayer());
  EXPECT_EQ(probe.GetVideofilePath(), platform::ToDrivePath(next));
  EXPECT_GE(waiting.GetPositionPercent(), 25.0) << "the markers asked for before it started were lost";
}

// A deck that loads a film from a list (the explorer's double-click, a
// playlist's next title) plays it on the video player whatever its
// container: an AVI left the deck empty, and the deck then showed a
// visualiser of the sound instead of the film.
TEST_F(SongVideo, EveryKindOfFilmADeckLoadsPlaysOnTheVideoPlayer) {
  const struct {
    const char* name;
    int32_t type;  // as the file model gives it
    std::vector<std::string> codecs;
  } rows[] = {
      {"h264.mp4", 37, {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
      {"mpeg4.avi", 6, {"-c:v", "mpeg4", "-c:a", "libmp3lame"}},
      {"msmpeg4.avi", 6, {"-c:v", "msmpeg4", "-c:a", "libmp3lame"}},
      {"dv.avi", 23, {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le", "-ar", "48000"}},
      {"h264.mov", 37, {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"}},
  };
  for (const auto& row : rows) {
    const std::string film = dir.file(row.name);
    std::vector<std::string> command{"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                                     "testsrc=size=720x576:rate=25:duration=2", "-f", "lavfi", "-i",
                                     "sine=frequency=440:duration=2"};
    command.insert(command.end(), row.codecs.begin(), row.codecs.end());
    command.insert(command.end(), {"-y", film});
    int code = -1;
    lumira::test::RunProgram(command, &code);
    ASSERT_EQ(code, 0) << row.name;
    uint8_t stored[pfr::Size] = {};
    SetText(stored, pfr::PhysicalPath, pfr::PathSize, platform::ToDrivePath(film));
    SetInt(stored, pfr::Type, row.type);
    CTessoSetup setup;
    setup.ResetToEmptySong(0, 1);
    EXPECT_EQ(setup.LoadMedia(stored), 1) << row.name;
    EXPECT_TRUE(setup.IsVideoActive()) << row.name;
    int width = 0, height = 0;
    EXPECT_TRUE(setup.GetVideoFrameSize(width, height)) << row.name;
    EXPECT_EQ(height, 576) << row.name;
    EXPECT_NEAR(static_cast<double>(setup.GetSongLength()), 2.0 * 44100, 0.2 * 44100) << row.name;
    setup.ClearSlots(0, 23);
  }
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

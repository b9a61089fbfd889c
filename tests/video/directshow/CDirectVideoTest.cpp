// The video player over FFmpeg: a 16:9 PAL clip made by ffmpeg's test
// source, its shown size, the letterbox in a host, the transport and the
// volume scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <functional>
#include <string>

#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "video/directshow/CDirectVideo.h"
#include "video/directshow/CDirectVideoThread.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include <memory>

namespace {

using lumira::test::TempDir;

// Gives each test a fresh temporary folder with a 30 second clip and a player that has no file
// open yet. The clip stores 720x576 pixels marked as 16:9 and carries a tone, so aspect and sound
// can both be checked; two frames a second keep it quick to encode. The player is counted by
// reference: SetUp takes the one reference that TearDown gives back. After a skip or a failed
// encoding TearDown still runs, with `player` null.
class DirectVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!lumira::test::HaveProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    clip = dir.file("clip.mp4");
    int code = -1;
    lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=720x576:rate=2:duration=30",
                              "-f", "lavfi", "-i", "sine=frequency=440:duration=30", "-aspect", "16:9", "-c:v",
                              "mpeg4", "-q:v", "10", "-c:a", "aac", "-shortest", "-y", clip},
                             &code);
    ASSERT_EQ(code, 0);
    player = new CDirectVideo(nullptr);
    player->AddRef();
  }
  void TearDown() override {
    if (player) player->Release();
  }
  TempDir dir;
  std::string clip;
  CDirectVideo* player = nullptr;
};

TEST(Letterbox, FitsThePictureAndNamesTheFreeStrips) {
  struct Row {
    const char* what;
    int clientW, clientH, sourceW, sourceH;
    RECT picture, first, second;
  };
  // In the first row 800 pixels of width at 16:9 need 450 of height, which leaves 150, or 75 for
  // each strip. In the second, 450 of height at 4:3 need 600 of width and leave 100 on each side.
  // A source of size zero has no ratio, so the picture and both strips become the whole client
  // area.
  const Row rows[] = {
      {"16:9 in 4:3: strips above and below", 800, 600, 1024, 576, {0, 75, 800, 525}, {0, 0, 800, 75}, {0, 525, 800, 600}},
      {"4:3 in 16:9: strips left and right", 800, 450, 640, 480, {100, 0, 700, 450}, {0, 0, 100, 450}, {700, 0, 800, 450}},
      {"no size: the whole client", 800, 600, 0, 0, {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const TLetterbox box = ComputeLetterbox(row.clientW, row.clientH, row.sourceW, row.sourceH);
    // RECT has no comparison operator, so the four edges are compared one by one.
    auto same = [](const RECT& a, const RECT& b) {
      return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(same(box.picture, row.picture));
    EXPECT_TRUE(same(box.first, row.first));
    EXPECT_TRUE(same(box.second, row.second));
  }
}

TEST_F(DirectVideo, AWideClipIsShownWide) {
  ASSERT_EQ(player->Open(platform::ToDrivePath(clip).c_str(), nullptr, nullptr), S_OK);
  RVVideoStreamInfo info;
  ASSERT_EQ(player->GetStreamInfo(&info), S_OK);
  // The stored height stays and the width follows the aspect: 576 * 16 / 9 = 1024, not the stored
  // 720.
  EXPECT_EQ(info.width, 1024);
  EXPECT_EQ(info.height, 576);
  LONGLONG seconds = 0;
  ASSERT_EQ(player->GetLength(2, 1, &seconds), S_OK);
  EXPECT_EQ(seconds, 30);
  // 30 seconds at 44100 samples are 1323000. One second either way is allowed, as the encoded
  // streams need not end exactly at 30 seconds.
  EXPECT_NEAR(static_cast<double>(player->GetFileLenInSamples()), 30.0 * 44100, 44100);
  // This pair of arguments is refused, while 2 and 1 above gave the length in whole seconds.
  EXPECT_EQ(player->GetLength(1, 2, &seconds), E_FAIL);

  // A second player with its aspect correction switched off reads the same clip, so the two widths
  // differ through that argument alone. It holds its own reference, released at the end of the
  // test.
  CDirectVideo* plain = new CDirectVideo(nullptr, false);
  plain->AddRef();
  ASSERT_EQ(plain->Open(platform::ToDrivePath(clip).c_str(), nullptr, nullptr), S_OK);
  plain->GetStreamInfo(&info);
  EXPECT_EQ(info.width, 720) << "without aspect correction";
  plain->Release();
}

TEST_F(DirectVideo, PaintsTheFrameLetterboxedBetweenBlackStrips) {
  ASSERT_EQ(player->Open(platform::ToDrivePath(clip).c_str(), nullptr, nullptr), S_OK);
  WNDCLASSEX windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "DirectVideoPaintHost";
  RegisterClassEx(&windowClass);
  // A popup without a frame has a client area as large as the window. In 400x400 the 16:9 picture
  // is 225 high, which leaves about 87 rows above and below it for the strips.
  HWND host =
      CreateWindowEx(0, "DirectVideoPaintHost", "host", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  RECT client{};
  ASSERT_TRUE(GetClientRect(host, &client));
  player->SetHostWindow(host);
  RECT first{}, second{};
  ASSERT_TRUE(player->GetUnusedBorders(&first, &second));
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // White goes in first, so a black pixel in a strip or a coloured one in the picture can only
  // come from Paint.
  PatBlt(dc, 0, 0, client.right, client.bottom, WHITENESS);
  player->Paint(dc);
  EXPECT_EQ(GetPixel(dc, client.right / 2, first.top), RGB(0, 0, 0)) << "the first strip is black";
  EXPECT_EQ(GetPixel(dc, client.right / 2, second.bottom - 1), RGB(0, 0, 0)) << "so is the second";
  // The test source's colour bars cover the picture: hardly any of it
  // stays white.
  int painted = 0;
  // The row halfway between the strips lies inside the picture whatever way the odd pixel of the
  // free space is shared out.
  const int row = (first.bottom + second.top) / 2;
  for (int x = 0; x < client.right; ++x) painted += GetPixel(dc, x, row) != RGB(255, 255, 255) ? 1 : 0;
  EXPECT_GT(painted, client.right / 2) << "the frame was not painted between the strips";
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteDC(screen);
  DestroyWindow(host);
}

// A film whose pictures no decoder reads (its codec's tag made unknown)
// covers whatever the window showed before with black and names itself.
TEST_F(DirectVideo, AFilmThatCannotBeDecodedShowsBlackAndItsName) {
  const std::string good = dir.file("good.avi");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=10:duration=2",
                            "-c:v", "mpeg4", "-y", good},
                           &code);
  ASSERT_EQ(code, 0);
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The new tag is as long as the old one, so the sizes and offsets in the AVI stay right and the
  // container can still be read. Each search starts at the place just overwritten, which no longer
  // matches, so the loop moves on and ends.
  for (size_t at = bytes.find("FMP4"); at != std::string::npos; at = bytes.find("FMP4", at)) bytes.replace(at, 4, "ZQXW");
  const std::string street = dir.file("street.avi");
  std::ofstream(street, std::ios::binary) << bytes;
  // Opening succeeds although the pictures cannot be decoded; the trouble has to show in Paint,
  // not here.
  ASSERT_EQ(player->Open(platform::ToDrivePath(street).c_str(), nullptr, nullptr), S_OK) << "the file holds a video";

  WNDCLASSEX windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "DirectVideoUndecodableHost";
  RegisterClassEx(&windowClass);
  HWND host = CreateWindowEx(0, "DirectVideoUndecodableHost", "host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  player->SetHostWindow(host);
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 300);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The picture of the file shown before.
  const COLORREF stale = RGB(200, 120, 40);
  // The stale colour is no shade of grey and its green of 120 is below the limit for light pixels
  // used further down, so it counts neither as black nor as text.
  HBRUSH brush = CreateSolidBrush(stale);
  RECT all{0, 0, 400, 300};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  player->Paint(dc);
  int staleLeft = 0, light = 0;
  // Every second pixel both ways is enough: 200 * 150 = 30000 samples. One stale sample fails the
  // test, while the light ones, the strokes of the film's name, must number more than 20.
  for (int y = 0; y < 300; y += 2)
    for (int x = 0; x < 400; x += 2) {
      const COLORREF pixel = GetPixel(dc, x, y);
      staleLeft += pixel == stale ? 1 : 0;
      light += GetRValue(pixel) > 128 && GetGValue(pixel) > 128 && GetBValue(pixel) > 128 ? 1 : 0;
    }
  EXPECT_EQ(staleLeft, 0) << "the other file's picture still shows";
  EXPECT_GT(light, 20) << "no line of text names the film";
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteDC(screen);
  DestroyWindow(host);
}

TEST_F(DirectVideo, JumpBackAndFastPlay) {
  ASSERT_EQ(player->Open(platform::ToDrivePath(clip).c_str(), nullptr, nullptr), S_OK);
  // SetPosition takes milliseconds, GetCurrentPosition answers in units of 100 nanoseconds.
  // SetFastPlay(-1) jumps back ten seconds and stops at the start: 5000 gives 0 rather than -5000,
  // and 25000 gives 15000, which is 15000 * 10000 units and half of the 30 seconds.
  ASSERT_TRUE(player->SetPosition(5000));
  ASSERT_TRUE(player->SetFastPlay(-1));
  EXPECT_EQ(player->GetCurrentPosition(), 0);
  ASSERT_TRUE(player->SetPosition(25000));
  ASSERT_TRUE(player->SetFastPlay(-1));
  EXPECT_EQ(player->GetCurrentPosition(), 15000 * 10000LL);
  EXPECT_EQ(player->GetCurrentPositionInPercent(), 50.0);
  // Neither seeking nor jumping back starts the film; Run does.
  EXPECT_TRUE(player->IsNotStarted());
  ASSERT_TRUE(player->Run());
  EXPECT_FALSE(player->IsNotStarted());
  ASSERT_TRUE(player->Pause());
  const LONGLONG paused = player->GetCurrentPosition();
  // The clock may have moved on between Run and Pause, so only a lower limit is certain. Once
  // paused, two readings must be equal.
  EXPECT_GE(paused, 15000 * 10000LL);
  EXPECT_EQ(player->GetCurrentPosition(), paused);
  ASSERT_TRUE(player->StopPlayback());
  EXPECT_EQ(player->GetCurrentPosition(), 0);
}

// The clip's sound plays on its own device while the picture runs at the
// normal rate and is still while it pauses, stops or runs fast; its
// position is then the clock.
TEST_F(DirectVideo, TheSoundFollowsThePictureAtTheNormalRate) {
  // SDL's dummy driver takes the sound without an audio device, so the test also runs on a machine
  // that has none. It is chosen before the player opens the clip.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(player->Open(platform::ToDrivePath(clip).c_str(), nullptr, nullptr), S_OK);
  player->SetVolume(0.5f);
  ASSERT_TRUE(player->SetPosition(10000));
  // Waits up to 500 * 10 ms, about five seconds, for the clock to pass a position. It polls
  // because the sound device moves the clock in its own time.
  const auto heardPast = [this](LONGLONG position) {
    for (int tries = 0; tries < 500 && player->GetCurrentPosition() <= position; ++tries) Sleep(10);
    return player->GetCurrentPosition() > position;
  };
  // The rows are one sequence on one player, each starting from the state the row before left
  // behind. Moving a row changes what it checks: "normal rate" needs the fast play before it, and
  // the seek needs a running film.
  const struct {
    const char* what;
    std::function<BOOL()> step;
    bool sounds;
  } rows[] = {
      {"run", [this] { return player->Run(); }, true},
      {"pause", [this] { return player->Pause(); }, false},
      {"run again", [this] { return player->Run(); }, true},
      {"fast play", [this] { return player->SetFastPlay(1); }, false},
      {"normal rate", [this] { return player->SetFastPlay(0); }, true},
      {"seek while running", [this] { return player->SetPosition(20000); }, true},
      {"stop", [this] { return player->StopPlayback(); }, false},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(row.step()) << row.what;
    EXPECT_EQ(player->PlaysSound(), row.sounds) << row.what;
    // Read after the step, so the seek is measured from its new place at 20 seconds, with ten
    // seconds of clip left to play.
    const LONGLONG at = player->GetCurrentPosition();
    if (row.sounds) EXPECT_TRUE(heardPast(at)) << row.what << ": the sound moves the clock on";
  }
  EXPECT_EQ(player->GetCurrentPosition(), 0) << "stopped at the start";
}

TEST_F(DirectVideo, AClipWithoutSoundRunsOnTheWallClock) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Made from a picture source alone, so the file has no audio stream.
  const std::string silent = dir.file("silent.mp4");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=2:duration=10",
                            "-c:v", "mpeg4", "-y", silent},
                           &code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(player->Open(platform::ToDrivePath(silent).c_str(), nullptr, nullptr), S_OK);
  ASSERT_TRUE(player->Run());
  EXPECT_FALSE(player->PlaysSound());
  // With no sound to give the time the position must still leave zero; the wait ends after about
  // five seconds if it does not.
  for (int tries = 0; tries < 500 && player->GetCurrentPosition() == 0; ++tries) Sleep(10);
  EXPECT_GT(player->GetCurrentPosition(), 0);
}

// A factor becomes 2000 * log10(factor): 0.5 gives -602. Zero and negative factors have no
// logarithm and give the lowest value, -10000, which 0.00001 reaches by the formula itself. No
// clip is opened, so this test needs neither the fixture nor ffmpeg.
TEST(DirectVideoVolume, TheScaleIsHundredthsOfADecibel) {
  CDirectVideo* player = new CDirectVideo(nullptr);
  player->AddRef();
  const struct {
    float factor;
    LONG volume;
  } rows[] = {{1.0f, 0}, {0.5f, -602}, {0.0f, -10000}, {-1.0f, -10000}, {0.00001f, -10000}};
  for (const auto& row : rows) {
    player->SetVolume(row.factor);
    EXPECT_EQ(player->GetVolume(), row.volume) << row.factor;
  }
  EXPECT_EQ(player->GetDvLowres(), 0);
  player->Release();
}

// The two ways to open report the same sound file differently: OpenWithFormat says that no video
// was rendered, Open answers E_FAIL. A caller of Open therefore cannot tell a file without video
// from one that does not exist.
TEST_F(DirectVideo, AFileWithoutVideoIsRefused) {
  const std::string sound = dir.file("sound.wav");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=duration=1", "-y", sound}, &code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(player->OpenWithFormat(platform::ToDrivePath(sound).c_str(), MEDIASUBTYPE_RGB24, 0),
            CDirectVideo::kVideoNotRendered);
  EXPECT_EQ(player->Open(platform::ToDrivePath(sound).c_str(), nullptr, nullptr), E_FAIL);
  EXPECT_EQ(player->Open(platform::ToDrivePath(dir.file("none.mp4")).c_str(), nullptr, nullptr), E_FAIL);
}

}  // namespace

namespace {

// Adds what the shared player needs to the base fixture: a headless display and a second, shorter
// film. The tests work through CThreadSyncDirectVideo; the base class's own player stays unopened
// beside it.
class SharedPlayer : public DirectVideo {
 protected:
  void SetUp() override {
    DirectVideo::SetUp();
    // A skip in the base SetUp returns from that function only, so without this line the code
    // would go on and call ffmpeg where it is missing.
    if (IsSkipped()) return;
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    other = dir.file("other.mp4");
    int code = -1;
    lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=2:duration=4",
                              "-c:v", "mpeg4", "-y", other},
                             &code);
    ASSERT_EQ(code, 0);
  }
  void TearDown() override {
    // Ends the player's thread first, while the temporary folder with its films still exists; the
    // folder goes with the fixture object, after TearDown.
    CDirectVideoThread::Shutdown();
    DirectVideo::TearDown();
  }
  std::string other;
};

TEST_F(SharedPlayer, UsersShareOnePlayerAndTheLastClosesIt) {
  auto first = std::make_unique<CThreadSyncDirectVideo>();
  // Making the first user was enough to bring up the player's thread; no file had to be opened.
  ASSERT_TRUE(CDirectVideoThread::Exists());
  ASSERT_EQ(first->InitVideoStream(platform::ToDrivePath(clip).c_str()), S_OK);
  RVVideoStreamInfo info;
  ASSERT_EQ(first->GetStreamInfo(&info), S_OK);
  EXPECT_EQ(info.width, 1024);
  EXPECT_EQ(first->IsNotInUse(), FALSE);
  EXPECT_EQ(first->InvalidateDirect(), 0);

  auto second = std::make_unique<CThreadSyncDirectVideo>();
  EXPECT_EQ(CThreadSyncDirectVideo::GetUserCount(), 2);
  ASSERT_EQ(second->InitVideoStream(platform::ToDrivePath(other).c_str()), S_OK);
  EXPECT_EQ(first->GetVideofilePath(), platform::ToDrivePath(other)) << "one player: the second file replaced the first";
  ASSERT_TRUE(second->SetPosition(2000));
  // The second user's seek shows in the first, since they share the position too: 2000 ms of the 4
  // second film is 50 percent.
  EXPECT_EQ(first->GetCurrentPositionInPercent(), 50.0);

  second.reset();
  EXPECT_EQ(first->GetVideofilePath(), platform::ToDrivePath(other)) << "the other user still plays it";
  first.reset();
  EXPECT_EQ(CThreadSyncDirectVideo::GetUserCount(), 0);
  // The probe is a new user, because the count is back at zero and nobody else is left to ask. An
  // empty path shows that the file did not stay open for the next one.
  CThreadSyncDirectVideo probe;
  EXPECT_EQ(probe.GetVideofilePath(), "") << "the last user closed the file";
}

// A running film repaints itself at its rate (the player's thread keeps
// a frame timer while it runs); paused, its picture stands.
TEST_F(SharedPlayer, TheRunningPictureMovesAndStandsWhenPaused) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Five colours of 0.4 s each at 25 frames a second.
  const std::string colours = dir.file("colours.mp4");
  int code = -1;
  // The first four colours change at 0.4, 0.8, 1.2 and 1.6 seconds; white then lasts two seconds,
  // so the watch for the last colour has time to catch it.
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                            "color=c=red:s=160x120:r=25:d=0.4", "-f", "lavfi", "-i", "color=c=lime:s=160x120:r=25:d=0.4",
                            "-f", "lavfi", "-i", "color=c=blue:s=160x120:r=25:d=0.4", "-f", "lavfi", "-i",
                            "color=c=yellow:s=160x120:r=25:d=0.4", "-f", "lavfi", "-i",
                            "color=c=white:s=160x120:r=25:d=2", "-filter_complex", "concat=n=5:v=1:a=0", "-c:v",
                            "libx264", "-pix_fmt", "yuv420p", "-y", colours},
                           &code);
  ASSERT_EQ(code, 0);
  WNDCLASSEX windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "DirectVideoMovingHost";
  RegisterClassEx(&windowClass);
  HWND host = CreateWindowEx(0, "DirectVideoMovingHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  CThreadSyncDirectVideo video;
  ASSERT_EQ(video.InitVideoStream(platform::ToDrivePath(colours).c_str()), S_OK);
  video.SetHwnd(host);
  // Reads what the window really shows. Film and window are both 160x120, so (80, 60) is the
  // middle of the picture and no strip can cover it.
  const auto centre = [host] {
    HDC dc = GetDC(host);
    const COLORREF pixel = GetPixel(dc, 80, 60);
    ReleaseDC(host, dc);
    return pixel;
  };
  // Encoding to yuv420p and back shifts the colours a little, hence the tolerance of 60. The
  // wanted colours differ by 255 in at least one channel, so a pixel matches one of them at most.
  const auto near = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) < 60 && std::abs(GetGValue(a) - GetGValue(b)) < 60 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 60;
  };
  const COLORREF wanted[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};
  // Kept across both watches, so the check at the end can ask for colours that passed on the way
  // to the last one.
  std::set<int> seen;
  // Watches the picture until colour `last` shows, for at most `ms`.
  const auto watchUntil = [&](int last, DWORD ms) {
    const DWORD began = GetTickCount();
    // The unsigned difference stays right even when the tick count wraps to zero during the wait.
    while (GetTickCount() - began < ms) {
      const COLORREF pixel = centre();
      for (int i = 0; i < 5; ++i)
        if (near(pixel, wanted[i])) seen.insert(i);
      if (seen.count(last)) return true;
      Sleep(10);
    }
    return false;
  };
  ASSERT_TRUE(video.Start());
  // Lime is the second colour, so the picture has changed at least once and the film is paused
  // well before its end.
  ASSERT_TRUE(watchUntil(1, 3000)) << "the picture did not follow the film";
  ASSERT_TRUE(video.Pause());
  const COLORREF paused = centre();
  // 50 * 20 ms is a full second, longer than any of the first four colours lasts, so a film that
  // ran on would show a change. The comparison is exact, as a standing picture is not drawn anew
  // from another frame.
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(centre(), paused) << "a paused picture moved";
    Sleep(20);
  }
  ASSERT_TRUE(video.Start());
  ASSERT_TRUE(watchUntil(4, 4000)) << "the film's last colour never showed";
  // Each of these colours stands for ten frames of 40 ms and the watch looks about every 10 ms, so
  // missing one means the picture jumped over it.
  EXPECT_TRUE(seen.count(2) && seen.count(3)) << "frames between were never shown";
  // The player lets go of the window before it is destroyed, so the thread does not paint into a
  // window that is gone.
  video.SetHwnd(nullptr);
  DestroyWindow(host);
}

// The player's thread wakes for frames only while a film runs in a shown
// window: a film that waits to start, pauses, is hidden, has ended or is
// stopped keeps no timer, so an idle program stays idle.
TEST_F(SharedPlayer, TheFrameTimerRunsOnlyWhileTheFilmRuns) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string second = dir.file("second.mp4");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1",
                            "-c:v", "mpeg4", "-y", second},
                           &code);
  ASSERT_EQ(code, 0);
  WNDCLASSEX windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "DirectVideoTimerHost";
  RegisterClassEx(&windowClass);
  HWND host = CreateWindowEx(0, "DirectVideoTimerHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr,
                             nullptr, nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  CThreadSyncDirectVideo video;
  // Fetched after `video` exists, because the first user brings up the thread that owns the
  // dialog.
  CDirectVideoDlg& dialog = CDirectVideoThread::GetDirectVideoThread()->GetDialog();
  // Waits for a state that the player's thread reaches in its own time, such as after hiding the
  // window or at the film's end. Start, Pause and Stop are checked without waiting: the timer must
  // be right when they return.
  const auto settles = [&dialog](bool armed) {
    return lumira::test::WaitUntil([&] { return dialog.IsFrameTimerArmed() == armed; });
  };
  ASSERT_EQ(video.InitVideoStream(platform::ToDrivePath(second).c_str()), S_OK);
  video.SetHwnd(host);
  EXPECT_TRUE(settles(false)) << "a film not started yet";
  ASSERT_TRUE(video.Start());
  EXPECT_TRUE(dialog.IsFrameTimerArmed()) << "a running film";
  ASSERT_TRUE(video.Pause());
  EXPECT_FALSE(dialog.IsFrameTimerArmed()) << "a paused film";
  ASSERT_TRUE(video.Start());
  ShowDirectVideoWindow(FALSE);
  EXPECT_TRUE(settles(false)) << "a hidden film";
  ShowDirectVideoWindow(TRUE);
  // The film lasts one second, so the timer has to come back before it ends; the next line then
  // waits for that end, with no call from here to stop it.
  EXPECT_TRUE(settles(true)) << "a film shown again";
  EXPECT_TRUE(settles(false)) << "a film at its end";
  // The film stands at its end, so it goes back to the start to have frames left to run.
  ASSERT_TRUE(video.SetPosition(0));
  ASSERT_TRUE(video.Start());
  EXPECT_TRUE(dialog.IsFrameTimerArmed()) << "a film started again";
  ASSERT_TRUE(video.Stop());
  EXPECT_FALSE(dialog.IsFrameTimerArmed()) << "a stopped film";
  video.SetHwnd(nullptr);
  DestroyWindow(host);
}

// The same sum as in the first letterbox row, now through the shared player and a real window: the
// clip counts as 1024x576, so 800x600 leaves strips of 75 rows, 0 to 75 and 525 to 600. The stored
// 720x576 would give other borders.
TEST_F(SharedPlayer, TheHostGetsTheLetterboxedPicture) {
  WNDCLASSEX windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "DirectVideoTestHost";
  RegisterClassEx(&windowClass);
  HWND host = CreateWindowEx(0, "DirectVideoTestHost", "host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(host, nullptr);
  CThreadSyncDirectVideo video;
  ASSERT_EQ(video.InitVideoStream(platform::ToDrivePath(clip).c_str()), S_OK);
  video.SetHwnd(host);
  EXPECT_EQ(video.GetHwnd(), host);
  RECT first{}, second{};
  ASSERT_TRUE(video.GetUnusedBorders(&first, &second));
  EXPECT_EQ(first.top, 0);
  EXPECT_EQ(first.bottom, 75);
  EXPECT_EQ(second.top, 525);
  EXPECT_EQ(second.bottom, 600);
  video.SetHwnd(nullptr);
  DestroyWindow(host);
}

}  // namespace

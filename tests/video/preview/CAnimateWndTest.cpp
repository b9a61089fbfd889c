// The preview windows on the headless display: the engine renders into the
// one of the highest priority, the other shows a stretched copy with its
// background around it; the skin's background colour; the document
// panel's layout of the preview above the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/modes/ModeCursors.h"
#include "engine/setup/PhotoSetup.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/InputInjection.h"
#include "platform/user/StandardCursors.h"
#include "platform/user/User.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "playback/setup/CTessoSetup.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "video/clips/ClipSettings.h"
#include "video/clips/SongClipStreams.h"
#include "video/preview/CAnimateWnd.h"
#include "video/preview/CTabCompoundDocDlg.h"
#include "video/targets/CVideoTargetManager.h"

namespace {

using lumira::test::TempDir;

// Blue, green, red of pixel (x, y) of a packed 24-bit DIB, y from the top.
COLORREF At(const BITMAPINFOHEADER* dib, int x, int y) {
  // The pixels follow the 40 bytes of the BITMAPINFOHEADER directly, as a 24-bit DIB carries no
  // colour table here.
  const auto* bits = reinterpret_cast<const BYTE*>(dib) + 40;
  // Rows are stored bottom-up, so y is flipped: in a picture 80 rows high, y = 5 reads stored row
  // 74. The stride comes from DibStride because DIB rows are padded to four bytes, which width * 3
  // would miss.
  const BYTE* p = bits + static_cast<size_t>(DibStride(dib->biWidth, 24)) * (dib->biHeight - 1 - y) + x * 3;
  return RGB(p[2], p[1], p[0]);
}

class Previews : public testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr));
    // The source answers null for every path, so no ready-made preview picture reaches the bitmaps
    // in these tests.
    CZTThreadedBitmap::SetPreviewSource([](const char*) -> IPackedBitmapAbstraction* { return nullptr; });
    // The folders have to exist before the photo setup is written into them, and the data folder
    // set below is the one that holds them.
    std::filesystem::create_directories(dir_.path() / "VazazOR" / "SlideShow");
    ASSERT_TRUE(photosetup::WritePhotoSetup(Drive("VazazOR/SlideShow/Photo.vis").c_str()));
    CVideoEngine::SetDataFolder((platform::ToDrivePath(dir_.path().string()) + "\\").c_str());
  }
  void TearDown() override {
    parent_.DestroyWindow();
    CVideoEngine::SetDataFolder(nullptr);
    CZTThreadedBitmap::SetPreviewSource(nullptr);
    // The frame-in-flight flag is shared by all previews, so a frame a test rendered but did not
    // paint would otherwise hold back the first frame of the next test.
    CAnimateWnd::ClearFrameInFlight();
    lumira::display::StopDisplay();
  }
  std::string Drive(const std::string& name) const { return platform::ToDrivePath(dir_.file(name)); }
  // Makes a preview a visible child at the top edge of the parent, then hands it its size and lets
  // it work out its visibility, so that it is ready to be rendered into when the call returns.
  void Place(CAnimateWnd& preview, UINT id, int x, int width, int height) {
    ASSERT_TRUE(preview.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, RECT{x, 0, x + width, height},
                                 &parent_, id));
    preview.SendMessage(WM_SIZE, 0, MAKELPARAM(width, height));
    preview.UpdateVisibility();
  }

  TempDir dir_;
  CWnd parent_;
};

TEST_F(Previews, TheHigherPriorityRendersAndTheOtherShowsAStretchedCopyWithItsBackground) {
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("p.jpg"), 160, 80));
  CVideoEngine engine;
  engine.ShowPictureFile(Drive("p.jpg").c_str(), "");
  CAnimateWnd main, copy;
  // Only this window gets a priority; the copy keeps its default, which has to be lower for the
  // engine to render here.
  main.SetPriority(30);
  // A colour that is neither black nor likely in the picture's place, so background, picture and
  // an untouched buffer can be told apart.
  copy.SetBackground(1, RGB(10, 200, 30));
  Place(main, 10, 0, 160, 80);
  Place(copy, 11, 200, 80, 80);
  ASSERT_TRUE(main.IsActive());
  ASSERT_TRUE(copy.IsActive());

  CVideoTargetManager::GetInstance()->RenderToTargets(engine);
  EXPECT_TRUE(CAnimateWnd::IsFrameInFlight()) << "no frame waits for its paint";
  main.WithFrontBuffer([](const BITMAPINFOHEADER* front) {
    ASSERT_NE(front, nullptr);
    EXPECT_NE(At(front, 80, 40), RGB(0, 0, 0)) << "the engine's frame is not in front";
  });
  copy.WithFrontBuffer([](const BITMAPINFOHEADER* front) {
    ASSERT_NE(front, nullptr);
    // 160 × 80 into 80 × 80: a band of 40 rows, the background above and below.
    EXPECT_EQ(At(front, 40, 5), RGB(10, 200, 30));
    // Halving 160 × 80 to fit a width of 80 leaves (80 - 40) / 2 = 20 rows on each side, so the
    // picture covers rows 20 to 59. Rows 5 and 75 are background, row 40 is picture.
    EXPECT_EQ(At(front, 40, 75), RGB(10, 200, 30));
    EXPECT_NE(At(front, 40, 40), RGB(10, 200, 30));
    EXPECT_NE(At(front, 40, 40), RGB(0, 0, 0));
  });

  // Until the frame is painted the engine is not asked for the next one.
  CAnimateWnd::ClearFrameInFlight();
  main.Deactivate();
  EXPECT_FALSE(main.IsActive());
  // With the window of higher priority gone, the former copy becomes the one the engine renders
  // into.
  EXPECT_EQ(CVideoTargetManager::GetInstance()->GetPrimaryWindow(), copy.GetSafeHwnd());
}

// The video dialog's preview shows the clip of the slot it edits at the
// frame the clip jumps to, fitted into the window; an empty clip is black.
TEST_F(Previews, AClipPreviewShowsItsSlotsClipAtTheFrameItJumpsTo) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  // Runs a program and demands exit code 0. The status starts at -1, so one that is not filled in
  // counts as a failure too.
  const auto run = [](std::vector<std::string> command) {
    int status = -1;
    lumira::test::RunProgram(command, &status);
    ASSERT_EQ(status, 0) << command.back();
  };
  // 64 x 48 in a 320 x 240 preview: five pixels of the preview to one.
  run({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=rate=25:duration=1:size=64x48", "-c:v", "mjpeg",
       "-q:v", "2", dir_.file("clip.avi")});
  // Each frame as ffmpeg decodes it: B, G, R, A rows, bottom-up.
  const auto reference = [&](int frame) {
    const std::string png = dir_.file("frame" + std::to_string(frame) + ".png");
    // The comma inside eq(...) is escaped because ffmpeg would otherwise read it as the start of
    // the next filter.
    run({"ffmpeg", "-v", "error", "-i", dir_.file("clip.avi"), "-vf", "select=eq(n\\," + std::to_string(frame) + ")",
         "-frames:v", "1", png});
    std::vector<uint8_t> pixels;
    // The decoder reports the size first and writes into the buffer this callback returns, so the
    // vector is sized here and lives outside the lambda. Should decoding stop before that, it
    // stays empty and the checks below catch it.
    EXPECT_TRUE(lumira::imaging::DecodePngFile(png.c_str(), [&](int w, int h, int stride) {
      EXPECT_EQ(w, 64);
      EXPECT_EQ(h, 48);
      pixels.resize(static_cast<size_t>(stride) * h);
      return pixels.data();
    }));
    return pixels;
  };
  // Index 0 holds frame 0 and index 1 holds frame 12; the loop below picks its own and the other
  // frame by these places.
  const std::vector<uint8_t> frames[2] = {reference(0), reference(12)};
  ASSERT_FALSE(frames[0].empty());
  ASSERT_FALSE(frames[1].empty());

  CTessoSetup song;
  CEffectBlock settings;
  // The block names slot 16, the same slot the clip is opened in and later released from, which is
  // how drawing finds the clip.
  settings[clip::kSetupIndex] = 16;
  ASSERT_TRUE(SongClipStreams::OpenAvi(&song, 16, platform::ToDrivePath(dir_.file("clip.avi")), settings));
  clip::SetOptions(settings, clip::kSourceAvi);
  EngineServices services;
  // The service captures the song by reference, so it must be taken back before the song goes out
  // of scope; the end of the test does so.
  services.drawClip = [&song](IVideoArrangement*, const CEffectBlock& clip, BYTE* frame, int width, int height) {
    return SongClipStreams::DrawClip(&song, clip, frame, width, height);
  };
  engine::SetServices(std::move(services));
  CVideoEngine engine;
  CAnimateWnd preview;
  Place(preview, 12, 0, 320, 240);
  preview.Attach(&parent_, 1, settings);
  // The mean distance of the preview's middle pixels of each block of five
  // from the clip's frame.
  const auto distance = [&](const std::vector<uint8_t>& frame) {
    // Adds up the differences of the three colour parts over 64 × 48 = 3072 sample points.
    double sum = 0;
    int count = 0;
    preview.WithFrontBuffer([&](const BITMAPINFOHEADER* front) {
      ASSERT_NE(front, nullptr);
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
          // The middle of each 5 × 5 block, least touched by smoothing between neighbouring clip
          // pixels. The last sample is 5 * 63 + 2 = 317 across and 5 * 47 + 2 = 237 down, still
          // inside 320 × 240.
          const COLORREF shown = At(front, 5 * x + 2, 5 * y + 2);
          // The decoded rows are bottom-up with four bytes to a pixel, so the top row, y = 0,
          // begins at 47 * 256 bytes.
          const uint8_t* p = frame.data() + static_cast<size_t>(47 - y) * 64 * 4 + 4 * x;
          sum += std::abs(GetRValue(shown) - p[2]) + std::abs(GetGValue(shown) - p[1]) +
                 std::abs(GetBValue(shown) - p[0]);
          ++count;
        }
    });
    // Without a single compared pixel the result is the largest possible distance, so a missing
    // front buffer fails the limit instead of passing as 0.
    return count ? sum / (3 * count) : 255.0;
  };
  // Frame 12 comes first, since a preview that ignored the jump could still show frame 0 by
  // chance; the second pass then jumps backwards.
  for (int frame : {12, 0}) {
    SCOPED_TRACE(frame);
    settings[clip::kJumpRequest] = 1;
    settings[clip::kJumpFrame] = frame;
    preview.SetJump(settings);
    // No messages are pumped here, so nothing paints the frame. Clearing the flag stands for that
    // paint and lets the next frame be rendered.
    CAnimateWnd::ClearFrameInFlight();
    ASSERT_TRUE(preview.RenderFrame(&engine));
    const double own = distance(frames[frame == 0 ? 0 : 1]), other = distance(frames[frame == 0 ? 1 : 0]);
    EXPECT_LT(own, 12) << "the preview is not the clip's frame";
    // The absolute limit alone could pass if both frames looked alike; the preview must also be at
    // least twice as near to its own frame as to the other.
    EXPECT_LT(own * 2, other) << "the preview is nearer another frame";
  }
  // Removed from the song, the clip shows nothing.
  SongClipStreams::Release(&song, 16);
  CAnimateWnd::ClearFrameInFlight();
  ASSERT_TRUE(preview.RenderFrame(&engine));
  preview.WithFrontBuffer([](const BITMAPINFOHEADER* front) {
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(At(front, 160, 120), RGB(0, 0, 0));
  });
  // The order matters: the window goes first, then the service that points at the song, and the
  // song's clips last, so nothing can draw from a song already forgotten.
  preview.DestroyWindow();
  engine::SetServices(EngineServices());
  SongClipStreams::Forget(&song);
}

TEST_F(Previews, TheSkinsBackgroundCountsOnlyWithThreeNonZeroParts) {
  lumira::test::TestApplicationCalls calls;
  // One part of zero is enough to void the colour: "0,64,128" counts as no background although
  // green and blue are set, and so does an empty value.
  const struct {
    const char* skin;
    const char* value;
    int has;
    COLORREF colour;
  } cases[] = {{"a", "0,64,128", 0, 0}, {"b", "10,20,30", 1, RGB(10, 20, 30)}, {"c", "", 0, 0}};
  for (const auto& c : cases) {
    std::filesystem::create_directories(dir_.path() / c.skin);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the preview reads it.
    std::ofstream(dir_.file(std::string(c.skin) + "/Surface.ini")) << "[Video]\nBackgroundColor=" << c.value << "\n";
    calls.skinFolder = Drive(c.skin) + "\\";
    // A new preview for each skin, so a colour read from the previous folder cannot answer for
    // this one. It needs no window.
    CAnimateWnd preview;
    COLORREF colour = 0;
    EXPECT_EQ(preview.GetBackground(&colour), c.has) << c.value;
    if (c.has) EXPECT_EQ(colour, c.colour) << c.value;
  }
}

// Dispatches what is queued and returns once the queue is empty; injected mouse moves reach their
// window only through this.
void PumpAnimateMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

TEST_F(Previews, ThePointerRestingOverAPreviewHidesOnceAndAMoveShowsIt) {
  CAnimateWnd preview, other;
  Place(preview, 12, 0, 160, 80);
  Place(other, 13, 200, 80, 80);
  // ShowCursor returns the counter after its change, so showing once and subtracting 1 reads the
  // old value, and the hide that follows puts it back: from 0 it returns 1, gives 0 and ends at 0.
  // The later checks read the counter the same way.
  const int before = ::ShowCursor(TRUE) - 1;
  ::ShowCursor(FALSE);
  lumira::user::InjectMouseMove(POINT{40, 40});
  PumpAnimateMessages();
  // The rest of 2.5 s is the timer's; its tick stands for it here.
  preview.SendMessage(WM_TIMER, CAnimateWnd::kCursorTimer, 0);
  EXPECT_TRUE(preview.IsPointerHidden());
  EXPECT_EQ(::ShowCursor(TRUE) - 1, before - 1) << "not hidden exactly once";
  ::ShowCursor(FALSE);
  // A second tick at rest must leave the counter alone. Were it lowered again, the one show on the
  // next move would not bring the pointer back.
  preview.SendMessage(WM_TIMER, CAnimateWnd::kCursorTimer, 0);
  EXPECT_EQ(::ShowCursor(TRUE) - 1, before - 1) << "hidden twice";
  ::ShowCursor(FALSE);
  lumira::user::InjectMouseMove(POINT{60, 50});
  PumpAnimateMessages();
  EXPECT_FALSE(preview.IsPointerHidden());
  EXPECT_EQ(::ShowCursor(TRUE) - 1, before);
  ::ShowCursor(FALSE);
  // Over another window the pointer stays.
  lumira::user::InjectMouseMove(POINT{240, 40});
  // The point (240, 40) lies in the other preview, which spans x from 200 to 279, so the first
  // preview's tick finds the pointer outside itself.
  PumpAnimateMessages();
  preview.SendMessage(WM_TIMER, CAnimateWnd::kCursorTimer, 0);
  EXPECT_FALSE(preview.IsPointerHidden());
}

TEST_F(Previews, MovingAPreviewShowsItsHiddenPointerAndLetsTheMouseGo) {
  CAnimateWnd preview;
  Place(preview, 14, 0, 160, 80);
  lumira::user::InjectMouseMove(POINT{40, 40});
  PumpAnimateMessages();
  preview.SendMessage(WM_TIMER, CAnimateWnd::kCursorTimer, 0);
  ASSERT_TRUE(preview.IsPointerHidden());
  ASSERT_EQ(::GetCapture(), preview.GetSafeHwnd());
  // The pointer at x = 40 is still inside the window's new span of 10 to 169, so it is the move of
  // the window that shows it, not its leaving.
  preview.MoveWindow(10, 0, 160, 80, TRUE);
  EXPECT_FALSE(preview.IsPointerHidden());
  // Windows shows the pointer while the counter is 0 or more, so this checks visibility and not an
  // exact count.
  EXPECT_GE(::ShowCursor(TRUE) - 1, 0) << "the pointer is still hidden";
  ::ShowCursor(FALSE);
  EXPECT_NE(::GetCapture(), preview.GetSafeHwnd()) << "the shown pointer keeps the mouse captured";
}

TEST(CompoundDocLayout, ThePreviewStandsAboveTheStripOrInThePreviewView) {
  // Its bottom of 330 is where the list starts whenever the preview shows; without the preview the
  // list starts at 0.
  const RECT preview{0, 0, 600, 330};
  const struct {
    const char* what;
    unsigned mode;
    int view;
    bool shown;
    int listTop;
  } cases[] = {
      {"strip view", 0, CTabCompoundDocDlg::kStripView, true, 330},
      {"preview view", 1, 2, true, 330},
      {"thumbnails in the headline view", 0, 2, false, 0},
      {"no list", 0, -1, false, 0},
  };
  for (const auto& c : cases) {
    const CTabCompoundDocDlg::Layout layout = CTabCompoundDocDlg::ComputeLayout(c.mode, c.view, preview);
    EXPECT_EQ(layout.showPreview, c.shown) << c.what;
    EXPECT_EQ(layout.listTop, c.listTop) << c.what;
  }
  // The strip keeps its height; a low area splits in halves.
  EXPECT_EQ(CTabCompoundDocDlg::PreviewRect(RECT{0, 0, 600, 500}).bottom, 500 - CTabCompoundDocDlg::kStripHeight);
  // In an area 200 high the preview gets half, 200 / 2 = 100, and not the height less the strip.
  EXPECT_EQ(CTabCompoundDocDlg::PreviewRect(RECT{0, 0, 600, 200}).bottom, 100);
}

}  // namespace

// The cursors the preview shows for the edit modes are the program's own
// drawings beside it, one for each number a mode names, not the standard
// shapes the platform falls back to.
TEST(PreviewModeCursors, EachNumberAModeNamesIsADrawingOfItsOwn) {
  const int numbers[] = {678, 1231, 1004, 1018, 1047, 1043, 1042, 1044, 1046, 1045, 995, 1059, 996, 1058};
  std::set<HCURSOR> seen;
  for (const int number : numbers) {
    const HCURSOR cursor = LoadModeCursor(number);
    ASSERT_NE(cursor, nullptr) << number;
    EXPECT_EQ(lumira::user::StandardCursorShape(cursor), 0) << number << " fell back to a standard shape";
    // The set keeps distinct handles, so its size falls below the count of numbers as soon as two
    // of them return the same cursor.
    seen.insert(cursor);
  }
  EXPECT_EQ(seen.size(), std::size(numbers)) << "two numbers share a drawing";
  EXPECT_EQ(LoadModeCursor(678), LoadModeCursor(678)) << "a drawing is made once";
  // An unknown number gives null and no substitute shape, so a caller has to be ready for it.
  EXPECT_EQ(LoadModeCursor(4242), nullptr);
}

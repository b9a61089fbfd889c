/*
 * Drives an animated icon inside a real window and checks frame order, hold, range checks and
 * drawing. The fixture installs a clock that moves when the test says so; Tick advances it and
 * then empties the message queue, so timer messages come at known moments. The host window hands
 * them to the icon, and the tests read the outcome through GetFrame. Image strips are built in
 * memory with a red value that depends on the frame, so one pixel tells which frame was drawn.
 */
#include "skin/controls/animicon/CRVAnimatedIcon.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/controls/animicon/CRVAnimatedIconControl.h"

namespace {

// A window hosting an icon, as a label or button does.
class Host : public CWnd, public CRVAnimatedIconControl {
 protected:
  // The timer id travels in wParam. Without this hand-over the icon would not hear of its timer
  // and the frames would stand still.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER) OnIconTimer(static_cast<unsigned>(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A strip of `frames` frames, each `width` columns of colour RGB(frame * 40 + 10, 0, 0).
CRV_DIB Strip(int frames, int width, int height) {
  CRV_DIB dib;
  dib.Create(frames * width, height, 24, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < frames * width; ++x) {
      BYTE* p = dib.GetRow(y) + x * 3;
      // Pixels are stored blue, green, red, so index 2 is red. With width 16, column 32 belongs to
      // frame 32 / 16 = 2 and gets 2 * 40 + 10 = 90. Frame index 6 still fits a byte (250); index
      // 7 would give 290 and wrap to 34.
      p[0] = 0, p[1] = 0, p[2] = static_cast<BYTE>((x / width) * 40 + 10);
    }
  return dib;
}

class CRVAnimatedIconTest : public ::testing::Test {
 protected:
  CRVAnimatedIconTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~CRVAnimatedIconTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(host_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20, nullptr, nullptr));
  }
  void TearDown() override {
    host_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // Time must move before the queue is read, since the timer message is due only once its period
  // has passed. The tests count one call as one frame step.
  void Tick() {
    clock_.AdvanceMilliseconds(30);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  platform::TestClock clock_;
  Host host_;
};

// Two cycles over frames 0 to 1 make 0 1 0 1. Frame 0 is already visible at the start, so three
// ticks are left to show 1, 0, 1; the fifth tick proves that nothing moves after the stop.
TEST_F(CRVAnimatedIconTest, TwoCyclesShowOneZeroOneAndStopOnTheLastFrame) {
  const CRV_DIB strip = Strip(2, 8, 8);
  const RECT part{0, 0, 16, 8};
  ASSERT_TRUE(host_.SetBitmap(&strip, &part, 2));
  RVIconAnimation animation;
  animation.first = 0, animation.last = 1, animation.cycles = 2;
  ASSERT_TRUE(host_.SetAnimation(&animation));
  EXPECT_EQ(host_.StartAnimation(), CRVAnimatedIcon::kTimerId);
  EXPECT_EQ(host_.GetFrame(), 0u);
  std::vector<unsigned> shown;
  for (int i = 0; i < 5; ++i) {
    Tick();
    shown.push_back(host_.GetFrame());
  }
  EXPECT_EQ(shown, (std::vector<unsigned>{1, 0, 1, 1, 1})) << "the fourth tick stops with frame 1 visible";
}

TEST_F(CRVAnimatedIconTest, HoldRepeatsTheFrameAndStartDoesNotRewind) {
  const CRV_DIB strip = Strip(3, 4, 4);
  const RECT part{0, 0, 12, 4};
  ASSERT_TRUE(host_.SetBitmap(&strip, &part, 3));
  RVIconAnimation animation;
  animation.first = 0, animation.last = 2;
  ASSERT_TRUE(host_.SetAnimation(&animation));
  host_.StartAnimation();
  Tick();
  EXPECT_EQ(host_.StartAnimation(), CRVAnimatedIcon::kTimerId) << "running: the same timer";
  EXPECT_EQ(host_.GetFrame(), 1u) << "not rewound";
  // Changed while the timer runs: frame 1 must now outlast two ticks, although the first Tick
  // above changed the frame at once.
  animation.hold = 1;
  ASSERT_TRUE(host_.SetAnimation(&animation));
  Tick();
  Tick();
  EXPECT_EQ(host_.GetFrame(), 1u);
  // Stopping without a reset and then choosing frame 2 puts the icon away from its first frame;
  // otherwise the reset below could not be told from doing nothing.
  host_.StopAnimation(false);
  host_.SetFrame(2);
  host_.StopAnimation(true);
  EXPECT_EQ(host_.GetFrame(), 0u) << "a reset on a stopped icon still goes to the first frame";
}

TEST_F(CRVAnimatedIconTest, AnimationRangesMustLieInsideTheFrames) {
  const CRV_DIB strip = Strip(3, 4, 4);
  const RECT part{0, 0, 12, 4};
  ASSERT_TRUE(host_.SetBitmap(&strip, &part, 3));
  // Both ends are inclusive indices, so 3 frames allow 0 to 2. Range 1-3 ends past the strip, 3-1
  // starts past it and 2-1 runs backwards, while 2-2 is a valid range of one frame.
  struct Case {
    unsigned first, last;
    bool ok;
  } cases[] = {{0, 2, true}, {1, 3, false}, {3, 1, false}, {2, 2, true}, {2, 1, false}};
  for (const Case& c : cases) {
    RVIconAnimation animation;
    animation.first = c.first, animation.last = c.last;
    EXPECT_EQ(host_.SetAnimation(&animation), c.ok) << c.first << "-" << c.last;
  }
  EXPECT_FALSE(host_.SetBitmap(&strip, &part, 0));
  EXPECT_FALSE(host_.SetBitmap(nullptr, &part, 3));
  EXPECT_NE(host_.GetBitmap(), nullptr) << "refused arguments keep the strip";
  EXPECT_EQ(host_.GetFrameCount(), 3u);
}

TEST_F(CRVAnimatedIconTest, DrawCutsTheCurrentFrameAtTheMargins) {
  const CRV_DIB strip = Strip(4, 16, 4);  // 64 pixels wide
  const RECT part{0, 0, 64, 4};
  ASSERT_TRUE(host_.SetBitmap(&strip, &part, 4));
  // Each frame is 64 / 4 = 16 columns wide. The left margin of 3 puts it on columns 3 to 18 and
  // the top margin of 2 on rows 2 to 5, so columns 2 and 19 must stay white.
  host_.SetMargins(RECT{3, 2, 0, 0});
  host_.SetFrame(2);
  CClientDC screen(&host_);
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 40, 20);
  // GDI does not delete a bitmap that is still selected into a device context, so the old one is
  // kept and selected back before DeleteObject.
  HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), bitmap);
  const RECT all{0, 0, 40, 20};
  ::FillRect(memory.GetSafeHdc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  host_.DrawIcon(&memory);
  EXPECT_EQ(::GetPixel(memory.GetSafeHdc(), 3, 2), RGB(90, 0, 0)) << "frame 2 from x = 32";
  EXPECT_EQ(::GetPixel(memory.GetSafeHdc(), 18, 5), RGB(90, 0, 0)) << "16 columns wide";
  EXPECT_EQ(::GetPixel(memory.GetSafeHdc(), 19, 2), RGB(255, 255, 255));
  EXPECT_EQ(::GetPixel(memory.GetSafeHdc(), 2, 2), RGB(255, 255, 255));
  // Index 4 is one past the last of four frames. The area is painted white again before drawing,
  // or pixels of the earlier frame would be taken for new ones.
  host_.SetFrame(4);
  ::FillRect(memory.GetSafeHdc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  host_.DrawIcon(&memory);
  EXPECT_EQ(::GetPixel(memory.GetSafeHdc(), 3, 2), RGB(255, 255, 255)) << "a frame beyond the count draws nothing";
  ::SelectObject(memory.GetSafeHdc(), old);
  ::DeleteObject(bitmap);
}

// With no window there is nothing that could own a timer or be repainted, so each call must answer
// with its failure value, 0 or false.
TEST(CRVAnimatedIconControlTest, WithoutAWindowNothingIsTimedOrInvalidated) {
  CRVAnimatedIconControl part;
  EXPECT_EQ(part.GetFrameCount(), 0u);
  EXPECT_EQ(part.GetFrame(), 0u);
  EXPECT_FALSE(part.InvalidateIcon());
  EXPECT_EQ(part.SetIconTimer(CRVAnimatedIcon::kTimerId, 30), 0u);
  RECT out;
  EXPECT_FALSE(part.GetIconRect(&out));
}

}  // namespace

/*
 * Plays a three-frame clip in an animation control and checks which frame shows as time passes.
 * The fixture writes the clip as a PNG strip into a temporary folder, points the resource strings
 * there, registers a frame time and installs a test clock. Time moves when a test advances that
 * clock, and the control acts on it when the message queue is pumped, so each step needs both, in
 * that order. The clock, the strings path and the frame time are shared state, which TearDown puts
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "UserTestSupport.h"
#include "platform/base/ResourceStrings.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::ResourceTable;

// The number has to match the name of the PNG written in SetUp and the key of the registered frame
// time.
constexpr UINT kClip = 33;

class AnimateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    platform::Clock::Install(&clock_);
    oldStrings_ = ResourceStrings::Instance().GetPath();
    ResourceStrings::Instance().SetPath(folder_.file("strings.txt"));
    // Three 8-pixel frames side by side: red, green, blue.
    std::filesystem::create_directories(folder_.path() / "animations");
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row y starts at pixels[y * 24]; at 32 bits
    // a pixel the rows need no padding.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 24, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 24; ++x) pixels[y * 24 + x] = colours[x / 8];
    EXPECT_TRUE(SaveBitmapToPng(strip, folder_.file("animations/33.png").c_str(), FALSE));
    DeleteObject(strip);
    // The time is registered as the characters of a decimal number, not as a binary value; the
    // tests step the clock by the same 40 ms.
    ResourceTable::Instance().Register(ResourceTable::Kind::AnimationFrameTime, kClip, {'4', '0'});
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    clip_ = CreateWindowEx(0, ANIMATE_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 8, 8, parent_,
                           reinterpret_cast<HMENU>(5), nullptr, nullptr);
  }
  void TearDown() override {
    // The window goes first, while the clock and the resources it was set up with are still in
    // place.
    DestroyWindow(parent_);
    lumira::test::Pump();
    ResourceTable::Instance().Forget(ResourceTable::Kind::AnimationFrameTime, kClip);
    ResourceStrings::Instance().SetPath(oldStrings_);
    platform::Clock::Install(nullptr);
  }
  COLORREF Shown() {
    // Paints what is pending before the pixel is read; (4, 4) lies well inside the 8 x 8 frame.
    UpdateWindow(clip_);
    HDC hdc = GetDC(clip_);
    const COLORREF c = GetPixel(hdc, 4, 4);
    ReleaseDC(clip_, hdc);
    return c;
  }
  // No control id is checked, as the clip is the one child the parent has.
  std::vector<int> Notices() const {
    std::vector<int> out;
    for (const auto& s : TheRecorder().seen)
      if (s.window == parent_ && s.message == WM_COMMAND) out.push_back(HIWORD(s.wParam));
    return out;
  }
  lumira::test::TempDir folder_;
  std::string oldStrings_;
  platform::TestClock clock_{1000};
  HWND parent_ = nullptr;
  HWND clip_ = nullptr;
};

TEST_F(AnimateTest, ClipPlaysItsFramesOnTheClockAndStops) {
  ASSERT_TRUE(SendMessage(clip_, ACM_OPEN, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(kClip))));
  EXPECT_EQ(Shown(), RGB(255, 0, 0));
  // One pass from frame 0 to the last, which -1 stands for. Green is due after 40 ms, blue after
  // 80, and the stop after 120, once blue has had its full time.
  ASSERT_TRUE(SendMessage(clip_, ACM_PLAY, 1, MAKELPARAM(0, static_cast<WORD>(-1))));
  EXPECT_TRUE(SendMessage(clip_, ACM_ISPLAYING, 0, 0));
  const COLORREF expected[] = {RGB(0, 255, 0), RGB(0, 0, 255)};
  for (COLORREF colour : expected) {
    clock_.AdvanceMilliseconds(40);
    lumira::test::Pump();
    EXPECT_EQ(Shown(), colour);
  }
  clock_.AdvanceMilliseconds(40);
  lumira::test::Pump();
  EXPECT_FALSE(SendMessage(clip_, ACM_ISPLAYING, 0, 0)) << "one pass asked for";
  EXPECT_EQ(Notices(), (std::vector<int>{ACN_START, ACN_STOP}));

  ASSERT_TRUE(SendMessage(clip_, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(1, 2)));
  // Frames 1 and 2 take 80 ms together, so these 200 ms run past the end of the range twice.
  for (int i = 0; i < 5; ++i) {
    clock_.AdvanceMilliseconds(40);
    lumira::test::Pump();
  }
  EXPECT_TRUE(SendMessage(clip_, ACM_ISPLAYING, 0, 0)) << "repeating without end";
  SendMessage(clip_, ACM_STOP, 0, 0);
  EXPECT_FALSE(SendMessage(clip_, ACM_ISPLAYING, 0, 0));
  // The clip has frames 0 to 2, so a range of 5 to 6 is refused and nothing starts.
  EXPECT_FALSE(SendMessage(clip_, ACM_PLAY, 1, MAKELPARAM(5, 6))) << "no such frames";
  EXPECT_FALSE(SendMessage(clip_, ACM_OPEN, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(34)))) << "no such clip";
}

}  // namespace

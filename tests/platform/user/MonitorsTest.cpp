/*
 * Checks the arithmetic that puts points, rectangles and windows on monitors, then the calls that
 * build on it. The first tests pass fixed monitor lists straight to MonitorIndexAt, MonitorIndexOf
 * and KeptInside and need no display. The later ones install TwoMonitorDisplay as the window
 * system's backend while they run, so that the Win32 look-ups and CentredOn work from the same
 * side-by-side list. Each monitor has its full bounds and a work area: points are found by the
 * bounds, while windows are placed by the work area.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UserTestSupport.h"
#include "platform/user/Centring.h"
#include "platform/user/DisplayBackend.h"
#include "platform/user/Monitors.h"
#include "platform/user/User.h"
#include "platform/user/WindowSystem.h"

namespace {

using lumira::user::MonitorArea;

// A wide primary monitor with a panel along its bottom, and a smaller one
// to its right with a panel along its top.
const std::vector<MonitorArea> kSideBySide{
    {RECT{0, 0, 1280, 800}, RECT{0, 0, 1280, 770}},
    {RECT{1280, 0, 2304, 768}, RECT{1280, 24, 2304, 768}},
};

// A second monitor left of the primary one lies at negative coordinates.
const std::vector<MonitorArea> kLeftOfPrimary{
    {RECT{0, 0, 1280, 800}, RECT{0, 0, 1280, 800}},
    {RECT{-1024, 0, 0, 768}, RECT{-1024, 0, 0, 740}},
};

// The expected monitor is an index into the list, where 0 is the primary one and -1 means none.
struct PointCase {
  POINT point;
  DWORD flags;
  int monitor;
};

// The right and bottom edges are exclusive: column 1279 is the first monitor's last and 1280 the
// second's first. The point (2000, 780) is a few rows below the second monitor but some 720
// columns from the first, so the nearest is 1, while the other flags give none or the primary.
TEST(Monitors, APointFindsTheMonitorHoldingItOrWhatTheFlagsAskFor) {
  const PointCase cases[] = {
      {{10, 10}, MONITOR_DEFAULTTONULL, 0},
      {{1279, 799}, MONITOR_DEFAULTTONULL, 0},
      {{1280, 0}, MONITOR_DEFAULTTONULL, 1},
      {{2303, 767}, MONITOR_DEFAULTTONULL, 1},
      // Below the smaller monitor: on none of them.
      {{2000, 780}, MONITOR_DEFAULTTONULL, -1},
      {{2000, 780}, MONITOR_DEFAULTTOPRIMARY, 0},
      {{2000, 780}, MONITOR_DEFAULTTONEAREST, 1},
      {{1270, 790}, MONITOR_DEFAULTTONEAREST, 0},
      {{-50, 400}, MONITOR_DEFAULTTONEAREST, 0},
      {{5000, 10}, MONITOR_DEFAULTTONEAREST, 1},
      {{5000, 10}, MONITOR_DEFAULTTOPRIMARY, 0},
  };
  for (const PointCase& c : cases)
    EXPECT_EQ(lumira::user::MonitorIndexAt(kSideBySide, c.point, c.flags), c.monitor)
        << c.point.x << "," << c.point.y << " flags " << c.flags;
}

struct RectCase {
  RECT rect;
  DWORD flags;
  int monitor;
};

// Any overlap is enough without a fallback flag: the rectangle from row 700 to 900 has only 68
// rows on the second monitor and still belongs to it. An empty rectangle shares no area with
// either monitor, so its corner decides.
TEST(Monitors, ARectangleBelongsToTheMonitorSharingMostOfIt) {
  const RectCase cases[] = {
      {{1000, 100, 1400, 300}, MONITOR_DEFAULTTONULL, 0},  // 280 columns left, 120 right
      {{1200, 100, 1600, 300}, MONITOR_DEFAULTTONULL, 1},  // 80 left, 320 right
      {{1900, 700, 2200, 900}, MONITOR_DEFAULTTONULL, 1},  // partly below the right one
      {{3000, 100, 3200, 300}, MONITOR_DEFAULTTONULL, -1},
      {{3000, 100, 3200, 300}, MONITOR_DEFAULTTONEAREST, 1},
      {{-400, 100, -100, 300}, MONITOR_DEFAULTTONEAREST, 0},
      {{1500, 50, 1500, 50}, MONITOR_DEFAULTTONULL, 1},  // empty: where it starts
  };
  for (const RectCase& c : cases)
    EXPECT_EQ(lumira::user::MonitorIndexOf(kSideBySide, c.rect, c.flags), c.monitor)
        << c.rect.left << "," << c.rect.top << "-" << c.rect.right << "," << c.rect.bottom;
}

// Only the top left corner is expected back, since KeptInside moves a window and never resizes it.
struct KeepCase {
  const char* what;
  RECT window;
  RECT area;
  POINT at;
};

// A window 400 wide must end at 2304, which puts its left edge at 1904; one 300 high that must end
// at 770 starts at 470. The 1300 by 900 window cannot fit into 1024 by 744, so the left and top
// edges win and it starts at (1280, 24).
TEST(Monitors, AWindowIsMovedBackOntoTheWorkArea) {
  const RECT right = kSideBySide[1].work;
  const RECT left = kLeftOfPrimary[1].work;
  const KeepCase cases[] = {
      {"inside stays", {1300, 100, 1700, 500}, right, {1300, 100}},
      {"past the right edge", {2100, 100, 2500, 500}, right, {1904, 100}},
      {"under the top panel", {1400, 0, 1800, 300}, right, {1400, 24}},
      {"over the bottom panel", {100, 600, 500, 900}, kSideBySide[0].work, {100, 470}},
      {"larger than the area keeps its corner", {1500, 100, 2800, 1000}, right, {1280, 24}},
      {"a monitor at negative coordinates", {-1100, 500, -700, 900}, left, {-1024, 340}},
      {"past the right edge of that monitor", {-200, 10, 200, 300}, left, {-400, 10}},
  };
  for (const KeepCase& c : cases) {
    const POINT at = lumira::user::KeptInside(c.window, c.area);
    EXPECT_EQ(at.x, c.at.x) << c.what;
    EXPECT_EQ(at.y, c.at.y) << c.what;
  }
}

// The desktop of the two monitors side by side.
class TwoMonitorDisplay : public lumira::user::DisplayBackend {
 public:
  // Construction swaps this backend in and destruction puts the earlier one back, so the two
  // monitors exist for the object's scope. The tests destroy their windows before that scope ends.
  TwoMonitorDisplay() : previous_(lumira::user::WindowSystem::Instance().Backend()) {
    lumira::user::WindowSystem::Instance().SetBackend(this);
  }
  ~TwoMonitorDisplay() override { lumira::user::WindowSystem::Instance().SetBackend(previous_); }
  // A copy would put the previous backend back when it ended, while the original was still in use.
  TwoMonitorDisplay(const TwoMonitorDisplay&) = delete;
  TwoMonitorDisplay& operator=(const TwoMonitorDisplay&) = delete;
  // The primary monitor's size alone, not the 2304 columns that both span together.
  SIZE ScreenSize() const override { return {1280, 800}; }
  std::vector<MonitorArea> MonitorAreas() const override { return kSideBySide; }
  void WindowChanged(HWND) override {}
  void SurfaceChanged(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void CursorChanged(HCURSOR) override {}

 private:
  lumira::user::DisplayBackend* previous_;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Monitors, TheDisplaysMonitorsAnswerThePointAndWindowLookUps) {
  TwoMonitorDisplay display;
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);

  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfoAtPoint({1500, 300}, MONITOR_DEFAULTTONULL, &info));
  // Two four-byte numbers and two rectangles of 16 bytes make 40. The record was passed in
  // uninitialised, so the call has to fill in the size itself.
  EXPECT_EQ(info.cbSize, 40u);
  EXPECT_TRUE(SameRect(info.rcMonitor, kSideBySide[1].bounds));
  EXPECT_TRUE(SameRect(info.rcWork, kSideBySide[1].work));
  EXPECT_EQ(info.dwFlags, 0u);
  ASSERT_TRUE(GetMonitorInfoAtPoint({5, 5}, MONITOR_DEFAULTTONULL, &info));
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  // Off every monitor: nothing, and a cleared record.
  EXPECT_FALSE(GetMonitorInfoAtPoint({2000, 790}, MONITOR_DEFAULTTONULL, &info));
  // The record still held the primary monitor's values from the call before, so an empty work area
  // shows that the failed call cleared it.
  EXPECT_EQ(info.cbSize, 40u);
  EXPECT_TRUE(SameRect(info.rcWork, RECT{}));

  // The size tells the call how much it may write, so a record that claims 20 bytes, half of a
  // MONITORINFO, is refused even for a valid monitor.
  MONITORINFO small{};
  small.cbSize = 20;
  EXPECT_FALSE(GetMonitorInfoA(MonitorFromPoint({5, 5}, MONITOR_DEFAULTTONULL), &small));
  // The size is right this time, so only the handle can be the reason for the refusal.
  MONITORINFO stale{};
  stale.cbSize = sizeof stale;
  EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(3)), &stale));

  // The window spans columns 1250 to 1650, 30 of them on the first monitor and 370 on the second,
  // so it belongs to the second although its corner lies on the first.
  HWND window = lumira::test::MakeWindow(WS_POPUP, 1250, 100, 400, 300);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), MonitorFromPoint({1500, 300}, MONITOR_DEFAULTTONULL));
  EXPECT_TRUE(SameRect(lumira::user::WorkAreaOfWindow(window), kSideBySide[1].work));
  DestroyWindow(window);
  // A null window is on no monitor, so the flag alone decides the answer.
  EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), MonitorFromPoint({5, 5}, MONITOR_DEFAULTTONULL));
}

// A window centred on its owner stays on the work area of the owner's
// monitor, clear of its panel; without an owner it is centred on the first
// monitor's work area.
TEST(Monitors, ACentredWindowKeepsToItsOwnersWorkArea) {
  TwoMonitorDisplay display;
  HWND owner = lumira::test::MakeWindow(WS_POPUP | WS_VISIBLE, 1300, 0, 400, 100);
  ASSERT_NE(owner, nullptr);
  const RECT window{0, 0, 300, 300};
  const struct {
    const char* what;
    HWND owner;
    POINT at;
  } cases[] = {
      {"below the second monitor's panel", owner, {1350, 24}},
      {"no owner", nullptr, {490, 235}},
  };
  // The owner's centre is (1500, 50), so a 300 by 300 window would start at (1350, -100), and the
  // work area brings its top down to 24. Without an owner, the 1280 by 770 work area gives (1280 -
  // 300) / 2 = 490 and (770 - 300) / 2 = 235.
  for (const auto& c : cases) {
    const POINT at = lumira::user::CentredOn(c.owner, window, window);
    EXPECT_EQ(at.x, c.at.x) << c.what;
    EXPECT_EQ(at.y, c.at.y) << c.what;
  }
  DestroyWindow(owner);
}

}  // namespace

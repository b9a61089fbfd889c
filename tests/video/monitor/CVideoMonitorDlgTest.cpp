// The video monitor on the headless display, without skin pictures: it
// starts at the smallest size, a fixed size limits its picture, the drag
// of its background moves it, hiding stops its picture, and its place is
// kept by its owner and given to the next monitor.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "ui/bitmapwnd/CTessoBitmapWnd.h"
#include "video/monitor/CVideoMonitorDlg.h"

namespace {

namespace vm = video_monitor;

// The main window's part: it keeps the places of its floating windows.
class MonitorOwner : public CWnd, public IBitmapWndPlacements {
 public:
  // The owner is a plain popup window that the monitor can be created under; the default window
  // class is enough because nothing here looks at its own drawing.
  MonitorOwner() { CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr); }
  ~MonitorOwner() override { DestroyWindow(); }
  // An id that was never stored returns false and leaves rect untouched, which is what the first
  // monitor of each test meets, since the map starts empty.
  bool GetBitmapWndPlacement(int id, RECT& rect) override {
    auto found = places.find(id);
    if (found == places.end()) return false;
    rect = found->second;
    return true;
  }
  void SetBitmapWndPlacement(int id, const RECT& rect) override { places[id] = rect; }
  std::map<int, RECT> places;
};

// Handles what is already queued and returns when the queue is empty, so a test can look at the
// result of posted messages without waiting for new ones.
void PumpMonitorMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// Each test gets its own headless display and owner window. The order matters: the display runs
// before the first window is made and stops only after the owner is gone and the queue is drained.
// Monitors are locals of the tests, so they are destroyed before TearDown takes their owner away.
class VideoMonitor : public testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // The size rules are reset through a static call and do not belong to one monitor, so they are
    // put back before and after each test; otherwise a size chosen in one test could become the
    // start size of the next.
    CVideoMonitorDlg::ResetSizeRules();
    owner = std::make_unique<MonitorOwner>();
  }
  void TearDown() override {
    owner.reset();
    PumpMonitorMessages();
    CVideoMonitorDlg::ResetSizeRules();
    lumira::display::StopDisplay();
  }
  // Creates, shows and attaches a monitor in that order, then handles the queued messages, so the
  // caller gets it in its settled state. A failed creation is only recorded here, because a fatal
  // assertion cannot be used in a function that returns a value.
  std::unique_ptr<CVideoMonitorDlg> Show() {
    auto monitor = std::make_unique<CVideoMonitorDlg>(owner.get());
    EXPECT_TRUE(monitor->CreateMonitor(owner.get()));
    monitor->ShowWindow(SW_SHOW);
    monitor->AttachMonitor();
    PumpMonitorMessages();
    return monitor;
  }
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  static SIZE PictureSize(CVideoMonitorDlg& monitor) {
    RECT client{};
    monitor.GetPreview().GetClientRect(&client);
    return SIZE{client.right, client.bottom};
  }
  static RECT WindowRect(CVideoMonitorDlg& monitor) {
    RECT rect{};
    monitor.GetWindowRect(&rect);
    return rect;
  }

  CRVGUIUtils gui;
  std::unique_ptr<MonitorOwner> owner;
};

// The steps run on one monitor and build on each other: 720 x 576 is expected to report the fixed
// mode because the 320 x 240 step before it set that mode.
TEST_F(VideoMonitor, SizeCommandsSizeThePicture) {
  auto monitor = Show();
  ASSERT_NE(monitor->GetSafeHwnd(), nullptr);
  EXPECT_EQ(::GetWindowLong(monitor->GetSafeHwnd(), GWL_STYLE) & WS_CAPTION, 0) << "no caption";
  const struct {
    const char* what;
    UINT command;
    int mode;
    SIZE picture;
  } steps[] = {
      {"at start the smallest size", 0, vm::kSizeHalf, {320, 240}},
      {"(640 x 480)", vm::kSize640, vm::kSizeFixed, {640, 480}},
      {"(320 x 240)", vm::kSize320, vm::kSizeFixed, {320, 240}},
      {"(720 x 576) keeps the mode", vm::kSize720, vm::kSizeFixed, {720, 576}},
      {"50% of no video is the smallest", vm::kSize50, vm::kSizeHalf, {320, 240}},
  };
  for (const auto& s : steps) {
    // Command 0 marks the first row, which looks at the untouched start state and sends nothing.
    if (s.command) EXPECT_TRUE(monitor->OnSizeCommand(s.command)) << s.what;
    PumpMonitorMessages();
    EXPECT_EQ(monitor->GetSizeMode(), s.mode) << s.what;
    const SIZE picture = PictureSize(*monitor);
    EXPECT_EQ(picture.cx, s.picture.cx) << s.what;
    EXPECT_EQ(picture.cy, s.picture.cy) << s.what;
    const RECT window = WindowRect(*monitor);
    EXPECT_GE(window.right - window.left, s.picture.cx) << s.what << ": the window holds the picture";
  }
  EXPECT_FALSE(monitor->OnSizeCommand(35231)) << "not a size command";
  EXPECT_TRUE(monitor->OnSizeCommand(vm::kSize640));
  PumpMonitorMessages();
  const RECT grown = WindowRect(*monitor);
  // Five pixels inside the lower right corner is a place that only the window grown to 640 x 480
  // covers; the earlier 320 x 240 picture did not reach it.
  const POINT far{grown.right - 5, grown.bottom - 5};
  EXPECT_EQ(::WindowFromPoint(far), monitor->GetPreview().GetSafeHwnd()) << "the grown part takes the mouse";
}

TEST_F(VideoMonitor, DraggingTheBackgroundMovesIt) {
  auto monitor = Show();
  // A known starting place leaves room to move; the checks compare differences, so the exact start
  // does not matter.
  monitor->MoveWindow(100, 80, 320, 240, TRUE);
  const RECT before = WindowRect(*monitor);
  const POINT grab{4, 4};
  monitor->OnMonitorMouse(WM_LBUTTONDOWN, MK_LBUTTON, grab);
  EXPECT_TRUE(monitor->OnMonitorMouse(WM_MOUSEMOVE, MK_LBUTTON, POINT{grab.x + 30, grab.y + 20}));
  // The release comes at the same point as the last move and must add nothing to the 30 and 20
  // already moved.
  monitor->OnMonitorMouse(WM_LBUTTONUP, 0, POINT{grab.x + 30, grab.y + 20});
  const RECT after = WindowRect(*monitor);
  EXPECT_EQ(after.left - before.left, 30);
  EXPECT_EQ(after.top - before.top, 20);
  EXPECT_FALSE(monitor->OnMonitorMouse(WM_MOUSEMOVE, 0, POINT{90, 90})) << "no drag after the button is up";
  EXPECT_EQ(WindowRect(*monitor).left, after.left);
}

TEST_F(VideoMonitor, HidingStopsThePictureAndThePlaceIsKept) {
  auto monitor = Show();
  EXPECT_TRUE(monitor->GetPreview().IsActive()) << "the shown monitor's picture renders";
  EXPECT_EQ(monitor->GetPreview().GetPriority(), CAnimateDlgWnd::kPriority);
  // Moved to a place of its own, so that finding 150, 120 again later can only come from the
  // stored rectangle.
  monitor->MoveWindow(150, 120, 320, 240, TRUE);
  monitor->HideMonitor();
  EXPECT_FALSE(::IsWindowVisible(monitor->GetSafeHwnd()));
  EXPECT_FALSE(monitor->GetPreview().IsActive()) << "a hidden monitor takes no frames";
  ASSERT_EQ(owner->places.count(static_cast<int>(CVideoMonitorDlg::kTemplateId)), 1u) << "kept as dialog 664";

  // Only the window goes; the object and the owner's map stay, and the next monitor reads its
  // place from that map.
  monitor->DestroyMonitor();
  EXPECT_EQ(monitor->GetSafeHwnd(), nullptr);
  auto next = Show();
  const RECT place = WindowRect(*next);
  EXPECT_EQ(place.left, 150) << "the next monitor comes back where the last one was";
  EXPECT_EQ(place.top, 120);
}

}  // namespace


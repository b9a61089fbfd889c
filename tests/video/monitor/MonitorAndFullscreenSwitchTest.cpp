// The photo commands switching the picture between the real video monitor
// and the real full-screen view of a headless main window, as the monitor's
// "Fullscreen" size entry and the full-screen bar's Minimize do: each
// switch hides the one and shows the other, and the dialogs' owner follows
// the window the picture is in.
#include <memory>

#include "engine/executor/CVazazORShortcutManager.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "skin/controls/label/CRV_Static.h"
#include "video/fullscreen/IFullscreenView.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "platform/user/User.h"
#include "tests/mainwnd/window/MainWindowFixture.h"
#include "video/fullscreen/CFullscreenWnd.h"
#include "video/monitor/CVideoMonitorDlg.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

class Registered {
 public:
  Registered(IVideoMonitorWindow* monitor, IFullscreenView* view) {
    SetVideoMonitorWindow(monitor);
    SetFullscreenView(view);
  }
  ~Registered() {
    SetVideoMonitorWindow(nullptr);
    SetFullscreenView(nullptr);
  }
};

TEST_F(MainWindow, ThePhotoCommandsSwitchBetweenMonitorAndFullScreen) {
  CVideoMonitorDlg monitor(nullptr);
  CFullscreenWnd view;
  Registered registered(&monitor, &view);
  Open();
  CVazazORShortcutManager hub([] { return static_cast<CVideoEngine*>(nullptr); });
  const auto visible = [](HWND window) { return window && ::IsWindowVisible(window); };

  EXPECT_EQ(hub.GetOwnerWindow(), nullptr) << "neither shows";
  EXPECT_EQ(hub.SwitchVideoMonitorMode(), 0) << "nothing to switch";

  enum Where { kMonitor, kFullscreen, kNeither };
  const struct {
    const char* what;
    int (CVazazORShortcutManager::*command)();
    Where where;
  } steps[] = {
      {"the monitor key shows the monitor", &CVazazORShortcutManager::ToggleVideoMonitor, kMonitor},
      {"from the monitor to full screen", &CVazazORShortcutManager::SwitchVideoMonitorMode, kFullscreen},
      {"from full screen back to the monitor", &CVazazORShortcutManager::SwitchVideoMonitorMode, kMonitor},
      {"the monitor key hides it again", &CVazazORShortcutManager::ToggleVideoMonitor, kNeither},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ((hub.*s.command)(), 1);
    Pump();
    EXPECT_EQ(window_->IsFullscreen(), s.where == kFullscreen);
    EXPECT_EQ(visible(monitor.GetSafeHwnd()), s.where == kMonitor);
    EXPECT_EQ(hub.IsVideoMonitorShown(), s.where == kMonitor);
    const HWND owner = s.where == kMonitor ? monitor.GetSafeHwnd()
                       : s.where == kFullscreen ? view.GetSafeHwnd()
                                                : nullptr;
    EXPECT_EQ(hub.GetOwnerWindow(), owner);
  }
  if (window_->IsFullscreen()) window_->SetFullscreen(0, 0);
  monitor.DestroyMonitor();
  Pump();
}

// A picture that starts and ends loading (the working image tells the
// main window) shows on the monitor's loading line, while it is visible.
TEST_F(MainWindow, TheMonitorShowsAPictureLoadingWhileItIsVisible) {
  CVideoMonitorDlg monitor(nullptr);
  CFullscreenWnd view;
  Registered registered(&monitor, &view);
  Open();
  CVazazORShortcutManager hub([] { return static_cast<CVideoEngine*>(nullptr); });
  ASSERT_EQ(hub.ToggleVideoMonitor(), 1);
  Pump();
  ASSERT_TRUE(::IsWindowVisible(monitor.GetSafeHwnd()));
  CRV_Static* label = monitor.GetLoadingLabel();
  ASSERT_NE(label, nullptr) << "the default skin has the loading line";
  const auto text = [label] { return std::string(label->GetText().GetString()); };
  const struct {
    UINT message;
    bool visible;
    const char* shown;
    const char* what;
  } steps[] = {
      {CZTBitmap::kLoadStartMessage, true, "..loading..", "a picture starts loading"},
      {CZTBitmap::kLoadEndMessage, true, "", "it is loaded"},
      {CZTBitmap::kLoadStartMessage, false, "", "a hidden monitor is not told"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    if (!step.visible) monitor.ShowWindow(SW_HIDE);
    window_->PostMessage(step.message, 0, 0);
    Pump();
    EXPECT_EQ(text(), step.shown);
  }
  monitor.DestroyMonitor();
  Pump();
}

}  // namespace

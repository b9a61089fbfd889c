// The main window's full-screen switch and picture choice as the video
// monitor and the full-screen view hear of them: without a monitor the view
// starts at 800 x 600 at (0, 0), maximised; with one it starts from the
// monitor's rectangle; leaving full screen hands the picture back to the
// monitor (1345, 1367); the picture choice (2806) asks the monitor for the
// photos (1348); the full-screen console's equaliser button follows the
// equaliser window.
#include <memory>
#include <vector>

#include "mainwnd/window/IFullscreenView.h"
#include "mainwnd/window/ITransportBar.h"
#include "mainwnd/window/IVideoMonitorWindow.h"
#include "platform/mfc/CWnd.h"
#include "tests/mainwnd/window/MainWindowFixture.h"

namespace {

using MainWindow = mainwnd_test::MainWindow;

void Pump() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

// A real window that keeps the private messages it gets.
class Monitor : public CWnd, public IVideoMonitorWindow {
 public:
  bool CreateMonitor(CWnd*) override {
    return CreateEx(0, AfxRegisterWndClass(0), "monitor", WS_POPUP, 40, 30, 336, 282, nullptr, nullptr) != FALSE;
  }
  HWND GetSafeHwnd() override { return CWnd::GetSafeHwnd(); }
  void HideMonitor() override { ShowWindow(SW_HIDE); }
  void AttachMonitor() override {}
  void DestroyMonitor() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) heard.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> heard;
};

// A console that keeps only its equaliser button's state (-1: never set).
class EqualizerConsole : public ITransportBar {
 public:
  void SetPositionRange(int) override {}
  void UpdatePosition(int, BOOL) override {}
  void SetPlayChecked(int, int) override {}
  void SetPauseChecked(int, int) override {}
  void SetPlayEnabled(int, BOOL) override {}
  void UpdatePlayState(int) override {}
  void SetTimeText(int, const char*, BOOL) override {}
  void SetLengthText(int, const char*) override {}
  void SetBitrateText(int, const char*) override {}
  void SetSongInfoText(int, const char*) override {}
  void ShowLoadingMessage(int, UINT) override {}
  void SetEqualizerChecked(BOOL state) override { equalizer = state ? 1 : 0; }
  void SetPlayModesChecked(BOOL, BOOL) override {}
  int equalizer = -1;
};

// The view makes a real popup where it is asked to.
class View : public IFullscreenView {
 public:
  void SetupScreen(CWnd*, int) override {}
  bool CreateView(CWnd*, const RECT& rect) override {
    created.push_back(rect);
    return window.CreateEx(0, AfxRegisterWndClass(0), "Fullscreen", WS_POPUP | WS_VISIBLE | WS_MAXIMIZE, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr) != FALSE;
  }
  void ActivateScreen() override {}
  void DeactivateScreen() override {}
  LRESULT Close() override {
    window.DestroyWindow();
    return 0;
  }
  HWND GetSafeHwnd() override { return window.GetSafeHwnd(); }
  ITransportBar* GetTransportBar() override { return console; }
  void ToggleOptimize() override {}
  CWnd window;
  ITransportBar* console = nullptr;
  std::vector<RECT> created;
};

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

bool Heard(const Monitor& monitor, UINT message) {
  for (UINT m : monitor.heard)
    if (m == message) return true;
  return false;
}

TEST_F(MainWindow, FullScreenStartsFromTheMonitorAndHandsThePictureBack) {
  Monitor monitor;
  View view;
  Registered registered(&monitor, &view);
  Open();

  // Without a monitor window the classic 800 x 600 at the origin.
  window_->SetFullscreen(1, 0);
  ASSERT_EQ(view.created.size(), 1u);
  EXPECT_EQ(view.created[0].left, 0);
  EXPECT_EQ(view.created[0].top, 0);
  EXPECT_EQ(view.created[0].right, 800);
  EXPECT_EQ(view.created[0].bottom, 600);
  EXPECT_NE(::GetWindowLong(view.GetSafeHwnd(), GWL_STYLE) & WS_MAXIMIZE, 0);
  EXPECT_TRUE(window_->IsFullscreen());
  window_->SetFullscreen(0, 0);
  Pump();
  EXPECT_FALSE(window_->IsFullscreen());

  // With one, its rectangle; leaving full screen refreshes it.
  ASSERT_EQ(window_->ShowVideoMonitorWindow(1, 0), 1);
  ASSERT_NE(monitor.GetSafeHwnd(), nullptr);
  window_->SetFullscreen(1, 0);
  ASSERT_EQ(view.created.size(), 2u);
  EXPECT_EQ(view.created[1].left, 40);
  EXPECT_EQ(view.created[1].top, 30);
  EXPECT_EQ(view.created[1].right, 376);
  EXPECT_EQ(view.created[1].bottom, 312);
  EXPECT_FALSE(::IsWindowVisible(monitor.GetSafeHwnd())) << "the view takes the picture from the monitor";
  monitor.heard.clear();
  window_->SetFullscreen(0, 0);
  Pump();
  EXPECT_TRUE(Heard(monitor, IVideoMonitorWindow::kRefreshMessage));
  EXPECT_TRUE(Heard(monitor, IVideoMonitorWindow::kFullscreenEndedMessage));

  // Switching off while off tells the monitor nothing.
  monitor.heard.clear();
  window_->SetFullscreen(0, 0);
  Pump();
  EXPECT_FALSE(Heard(monitor, IVideoMonitorWindow::kRefreshMessage));
  EXPECT_FALSE(Heard(monitor, IVideoMonitorWindow::kFullscreenEndedMessage));
}

TEST_F(MainWindow, TheFullScreenConsoleShowsWhetherTheEqualiserIsOpen) {
  View view;
  EqualizerConsole console;
  view.console = &console;
  Registered registered(nullptr, &view);
  Open();
  window_->ToggleEqualizer();
  window_->ToggleEqualizer();
  EXPECT_EQ(console.equalizer, -1) << "outside full screen no console is found";
  window_->SetFullscreen(1, 0);
  ASSERT_TRUE(window_->IsFullscreen());
  window_->ToggleEqualizer();
  EXPECT_TRUE(window_->IsEqualizerShown());
  EXPECT_EQ(console.equalizer, 1);
  window_->ToggleEqualizer();
  EXPECT_FALSE(window_->IsEqualizerShown());
  EXPECT_EQ(console.equalizer, 0);
  window_->SetFullscreen(0, 0);
  Pump();
}

TEST_F(MainWindow, ThePictureChoiceAsksTheMonitorForThePhotos) {
  Monitor monitor;
  View view;
  Registered registered(&monitor, &view);
  Open();
  // Before the monitor has a window the command reaches nobody.
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(CKestruneDlg::kPictureChoiceCommand, 0), 0);
  Pump();
  ASSERT_EQ(window_->ShowVideoMonitorWindow(1, 0), 1);
  monitor.heard.clear();
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(CKestruneDlg::kPictureChoiceCommand, 0), 0);
  Pump();
  EXPECT_TRUE(Heard(monitor, IVideoMonitorWindow::kShowPhotosMessage));
  window_->ShowVideoMonitorWindow(0, 0);
}

}  // namespace

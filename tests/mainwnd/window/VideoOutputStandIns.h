#pragma once
// A video monitor and a full-screen view made of plain popups, for the main
// window's tests of where the video output goes: real windows whose
// visibility the tests read, without the engine's drawing.
#include "video/fullscreen/IFullscreenView.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "platform/mfc/CWnd.h"

namespace mainwnd_test {

class PopupMonitor : public CWnd, public IVideoMonitorWindow {
 public:
  bool CreateMonitor(CWnd*) override {
    return CreateEx(0, AfxRegisterWndClass(0), "monitor", WS_POPUP, 40, 30, 336, 282, nullptr, nullptr) != FALSE;
  }
  HWND GetSafeHwnd() override { return CWnd::GetSafeHwnd(); }
  void HideMonitor() override { ShowWindow(SW_HIDE); }
  void AttachMonitor() override {}
  void DestroyMonitor() override { DestroyWindow(); }
  bool IsSourcePlayChecked(int source) override { return playing[source == 0 ? 0 : 1]; }
  bool IsShown() { return GetSafeHwnd() && ::IsWindowVisible(GetSafeHwnd()); }
  bool playing[2] = {false, false};
};

class PopupFullscreenView : public IFullscreenView {
 public:
  void SetupScreen(CWnd*, int) override {}
  bool CreateView(CWnd*, const RECT& rect) override {
    return window.CreateEx(0, AfxRegisterWndClass(0), "Fullscreen", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr) != FALSE;
  }
  void ActivateScreen() override {}
  void DeactivateScreen() override {}
  LRESULT Close() override {
    window.DestroyWindow();
    return 0;
  }
  HWND GetSafeHwnd() override { return window.GetSafeHwnd(); }
  ITransportBar* GetTransportBar() override { return nullptr; }
  void ToggleOptimize() override {}
  CWnd window;
};

}  // namespace mainwnd_test

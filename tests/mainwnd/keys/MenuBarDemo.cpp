// A menu bar on the real display, driven as the main window drives it: its
// messages pass the main window's keyboard handler first, which hands
// unbound keys (Alt+letter) to the bar and media keys to the remote-key
// consumers. The demo reports each popup it opens and each remote key it
// hears, so that a test can press keys and read what happened. Q ends it.
#include <cstdio>

#include "app/remote/CRemoteConsumerList.h"
#include "mainwnd/keys/CMainWindowKeyboardHandler.h"
#include "platform/display/Display.h"
#include "platform/user/User.h"
#include "tests/ui/menus/MenuBarFixture.h"

namespace {

// Each line at once, so that the test reading the output sees it.
#define Say(...) (std::printf(__VA_ARGS__), std::fflush(stdout))

class SayingLog : public MenuLog {
 public:
  using MenuLog::MenuLog;
  void OnFillMenu(CRV_MainMenu* bar, UINT buttonId, CRV_Menu* menu, CRV_Menu* submenus) override {
    MenuLog::OnFillMenu(bar, buttonId, menu, submenus);
    Say("OPEN %u\n", buttonId);
  }
};

// Reports when a popup has returned, so that the test knows the popup's
// window is gone.
class SayingBar : public TestMenuBar {
 public:
  void ShowButtonMenu(CRV_UniButton* button) override {
    TestMenuBar::ShowButtonMenu(button);
    Say("CLOSED\n");
  }
};

class SayingConsumer : public CRemoteControlConsumer {
 public:
  void OnRemoteKey(int keyNumber, int state) override { Say("REMOTE %d %d\n", keyNumber, state); }
};

constexpr UINT_PTR kReadyTimer = 1;
constexpr UINT_PTR kGiveUpTimer = 2;

}  // namespace

int main() {
  lumira::display::StartDisplay();
  int result = 1;
  {
    SayingBar bar;
    SayingLog log(bar);
    SayingConsumer consumer;
    CMainWindowKeyboardHandler handler;
    if (bar.Make(60, 60)) {
      bar.CListenerAccu<IRV_MainMenu>::AddListener(&log);
      CRemoteConsumerList::GetConsumerList().AddConsumer(&consumer);
      bar.ButtonAt(2).ShowWindow(SW_HIDE);  // Database: skipped by the arrow keys
      handler.InitShortcuts(bar.GetSafeHwnd());
      handler.SetUnhandledKeyTarget(&bar);
      ::SetForegroundWindow(bar.GetSafeHwnd());
      bar.SetTimer(kReadyTimer, 300);
      bar.SetTimer(kGiveUpTimer, 90000);  // never outlives a forgotten test
      MSG message;
      while (GetMessage(&message, nullptr, 0, 0)) {
        if (message.message == WM_TIMER && message.hwnd == bar.GetSafeHwnd() && message.wParam == kReadyTimer) {
          bar.KillTimer(kReadyTimer);
          RECT r{};
          bar.GetWindowRect(&r);
          Say("READY bar %d %d %d %d\n", static_cast<int>(r.left), static_cast<int>(r.top),
              static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
          continue;
        }
        if (message.message == WM_TIMER && message.wParam == kGiveUpTimer) break;
        if (message.message == WM_KEYDOWN && message.wParam == 'Q') {
          result = 0;
          break;
        }
        if (handler.PreTranslateMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
      }
      CRemoteConsumerList::GetConsumerList().RemoveConsumer(&consumer);
    }
  }
  lumira::display::StopDisplay();
  Say("ENDED %d\n", result);
  return result;
}

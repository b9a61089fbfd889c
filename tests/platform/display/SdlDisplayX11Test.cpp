// The SDL display on a real X server (the test runs under with-xvfb.sh, and
// is skipped without one or without xdotool): input as the desktop sends it,
// read in the batches a busy program reads it in.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/SdlDisplay.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/user/User.h"
#include "platform/user/WindowSystem.h"
#include "tests/support/RunProgram.h"

// Xlib's macros (None, Bool, Status) come after the platform's headers.
#include <SDL2/SDL_syswm.h>

namespace {

using lumira::display::SdlDisplay;
using lumira::test::HaveProgram;
using lumira::test::RunProgram;

struct Seen {
  HWND window;
  UINT message;
};
std::vector<Seen> g_seen;

LRESULT CALLBACK Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_seen.push_back(Seen{window, message});
  return DefWindowProc(window, message, wParam, lParam);
}

bool SeenIn(HWND window, UINT message) {
  for (const Seen& s : g_seen)
    if (s.window == window && s.message == message) return true;
  return false;
}

// Whether Xlib's queue holds an event of the type, left in the queue.
Bool NoteType(Display*, XEvent* event, XPointer arg) {
  auto* wanted = reinterpret_cast<std::pair<int, bool>*>(arg);
  if (event->type == wanted->first) wanted->second = true;
  return False;
}

class SdlDisplayX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests' start hides the desktop; a run under a server of its own
    // names that one.
    const char* server = std::getenv("LUMIRA_TEST_DISPLAY");
    if (!server || !*server || !HaveProgram("xdotool")) GTEST_SKIP() << "no X server of the test's own, or no xdotool";
    setenv("DISPLAY", server, 1);
    display_ = SdlDisplay::Create();
    ASSERT_TRUE(display_) << SDL_GetError();
    ASSERT_TRUE(display_->OnX11());
    lumira::user::WindowSystem::Instance().SetBackend(display_.get());
    queue_ = platform::MessageQueue::ForCurrentThread();
    queue_->AddSource(display_);
    static const bool registered = [] {
      WNDCLASSEX c{};
      c.cbSize = sizeof c;
      c.lpfnWndProc = &Recording;
      c.lpszClassName = "LumiraX11Recording";
      return RegisterClassEx(&c) != 0;
    }();
    ASSERT_TRUE(registered);
    g_seen.clear();
  }
  void TearDown() override {
    for (HWND window : made_) DestroyWindow(window);
    if (display_) display_->Poll();
    lumira::user::WindowSystem::Instance().SetBackend(nullptr);
    if (queue_) queue_->RemoveSource(display_.get());
    display_.reset();
  }
  HWND Make(int x, int y) {
    HWND window = CreateWindowEx(0, "LumiraX11Recording", "", WS_POPUP | WS_VISIBLE, x, y, 100, 80, nullptr, nullptr,
                                 nullptr, nullptr);
    made_.push_back(window);
    return window;
  }
  SDL_SysWMinfo Info(HWND window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* shown = SDL_GetWindowFromID(display_->SdlWindowId(window));
    if (!shown || !SDL_GetWindowWMInfo(shown, &info) || info.subsystem != SDL_SYSWM_X11) info = SDL_SysWMinfo{};
    return info;
  }
  // Lets the display read what the server sent and hands the input on.
  void Pump() {
    display_->Poll();
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  // Pumps until `done` holds, within a bound for a loaded machine.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Pump();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
  }
  // Waits until the server's events include one of the type, without
  // handing any to SDL.
  static bool WaitQueued(Display* x, int type) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      XEventsQueued(x, QueuedAfterReading);
      std::pair<int, bool> wanted{type, false};
      XEvent ignored;
      XCheckIfEvent(x, &ignored, &NoteType, reinterpret_cast<XPointer>(&wanted));
      if (wanted.second) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      pollfd fd{ConnectionNumber(x), POLLIN, 0};
      poll(&fd, 1, 100);
    }
  }
  bool HasKeyboard(HWND window) {
    SDL_Window* shown = SDL_GetWindowFromID(display_->SdlWindowId(window));
    return shown && SDL_GetKeyboardFocus() == shown;
  }

  std::shared_ptr<SdlDisplay> display_;
  std::shared_ptr<platform::MessageQueue> queue_;
  std::vector<HWND> made_;
};

TEST_F(SdlDisplayX11Test, AClickReadWithTheFocusComingToItsWindowIsKept) {
  // A window shown or activated takes the X focus; a program busy for a
  // moment then reads the focus coming and the user's next click together.
  HWND before = Make(50, 50);
  HWND clicked = Make(300, 50);
  ASSERT_TRUE(PumpUntil([&] { return Info(before).info.x11.window && Info(clicked).info.x11.window; }));
  Display* x = Info(clicked).info.x11.display;
  const Window clickedX = Info(clicked).info.x11.window;
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "350", "90"}).size(), 0u);
  ASSERT_TRUE(PumpUntil([&] { return SeenIn(clicked, WM_MOUSEMOVE); })) << "the pointer did not reach the window";
  struct Case {
    const char* what;
    const char* button;
    UINT message;
  } cases[] = {
      {"a left click", "1", WM_LBUTTONDOWN},
      {"a right click (a context menu's)", "3", WM_RBUTTONDOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetActiveWindow(before);
    ASSERT_TRUE(PumpUntil([&] { return HasKeyboard(before); }));
    g_seen.clear();
    // The activation's own focus change, here without the display reading
    // the server's answer before the click comes.
    SetActiveWindow(clicked);
    XSetInputFocus(x, clickedX, RevertToParent, CurrentTime);
    XSync(x, False);
    RunProgram({"xdotool", "click", c.button});
    ASSERT_TRUE(WaitQueued(x, ButtonRelease)) << "the click did not come";
    // One pass reads all that waits, the focus and the click.
    Pump();
    EXPECT_TRUE(SeenIn(clicked, c.message)) << "the press was lost";
    EXPECT_TRUE(SeenIn(clicked, c.message + 1)) << "the release was lost";
  }
}

}  // namespace

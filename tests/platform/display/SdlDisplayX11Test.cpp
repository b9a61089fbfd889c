// The SDL display on a real X server (the test runs under with-xvfb.sh, and
// is skipped without one or without xdotool): input as the desktop sends it,
// read in the batches a busy program reads it in.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <utility>

#include "platform/display/Display.h"
#include "platform/display/SdlDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "tests/platform/display/SdlDisplayFixture.h"
#include "tests/support/RunProgram.h"

// Xlib's macros (None, Bool, Status) come after the platform's headers.
#include <SDL2/SDL_syswm.h>
#include <X11/extensions/shape.h>

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::SeenMessage;

// Whether Xlib's queue holds an event of the type, left in the queue.
Bool NoteType(Display*, XEvent* event, XPointer arg) {
  auto* wanted = reinterpret_cast<std::pair<int, bool>*>(arg);
  if (event->type == wanted->first) wanted->second = true;
  return False;
}

class SdlDisplayX11Test : public lumira::test::SdlDisplayFixture {
 protected:
  void SetUp() override {
    // The tests' start hides the desktop; a run under a server of its own
    // names that one.
    const char* server = std::getenv("LUMIRA_TEST_DISPLAY");
    if (!server || !*server || !HaveProgram("xdotool")) GTEST_SKIP() << "no X server of the test's own, or no xdotool";
    setenv("DISPLAY", server, 1);
    StartDisplay();
    ASSERT_TRUE(display_->OnX11());
  }
  SDL_SysWMinfo Info(HWND window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* shown = SDL_GetWindowFromID(display_->SdlWindowId(window));
    if (!shown || !SDL_GetWindowWMInfo(shown, &info) || info.subsystem != SDL_SYSWM_X11) info = SDL_SysWMinfo{};
    return info;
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
};

TEST_F(SdlDisplayX11Test, AClickReadWithTheFocusComingToItsWindowIsKept) {
  // A window shown or activated takes the X focus; a program busy for a
  // moment then reads the focus coming and the user's next click together.
  HWND before = Make(WS_POPUP | WS_VISIBLE, 50, 50, 100, 80);
  HWND clicked = Make(WS_POPUP | WS_VISIBLE, 300, 50, 100, 80);
  ASSERT_TRUE(PumpUntil([&] { return Info(before).info.x11.window && Info(clicked).info.x11.window; }));
  Display* x = Info(clicked).info.x11.display;
  const Window clickedX = Info(clicked).info.x11.window;
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "350", "90"}).size(), 0u);
  ASSERT_TRUE(PumpUntil([&] { return Find(WM_MOUSEMOVE, clicked); })) << "the pointer did not reach the window";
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
    Messages().clear();
    // The activation's own focus change, here without the display reading
    // the server's answer before the click comes.
    SetActiveWindow(clicked);
    XSetInputFocus(x, clickedX, RevertToParent, CurrentTime);
    XSync(x, False);
    RunProgram({"xdotool", "click", c.button});
    ASSERT_TRUE(WaitQueued(x, ButtonRelease)) << "the click did not come";
    // One pass reads all that waits, the focus and the click.
    Pump();
    EXPECT_TRUE(Find(c.message, clicked)) << "the press was lost";
    EXPECT_TRUE(Find(c.message + 1, clicked)) << "the release was lost";
  }
}

// The pointer jumping from one window onto another (a menu's row, then the
// pane beside it) is at the second window only: the window it left hears
// of no move at its edge, where the pointer never was. A menu would light
// the row at that edge, and a key read in the same pass would choose it.
TEST_F(SdlDisplayX11Test, APointerThatLeavesAWindowIsNotMovedToItsEdge) {
  HWND left = Make(WS_POPUP | WS_VISIBLE, 300, 50, 100, 300);
  HWND entered = Make(WS_POPUP | WS_VISIBLE, 20, 100, 200, 300);
  ASSERT_TRUE(PumpUntil([&] { return Info(left).info.x11.window && Info(entered).info.x11.window; }));
  Display* x = Info(left).info.x11.display;
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "350", "90"}).size(), 0u);
  ASSERT_TRUE(PumpUntil([&] { return Find(WM_MOUSEMOVE, left); })) << "the pointer did not reach the window";
  Messages().clear();
  RunProgram({"xdotool", "mousemove", "100", "250"});
  ASSERT_TRUE(WaitQueued(x, EnterNotify)) << "the pointer did not come to the other window";
  Pump();
  ASSERT_TRUE(PumpUntil([&] { return Find(WM_MOUSEMOVE, entered); })) << "the other window heard of no move";
  const SeenMessage* moved = Find(WM_MOUSEMOVE, entered);
  EXPECT_EQ(GET_X_LPARAM(moved->lParam), 80);
  EXPECT_EQ(GET_Y_LPARAM(moved->lParam), 150);
  for (const SeenMessage& seen : Messages())
    EXPECT_FALSE(seen.window == left && seen.message == WM_MOUSEMOVE)
        << "a move at " << GET_X_LPARAM(seen.lParam) << "," << GET_Y_LPARAM(seen.lParam)
        << " in the window the pointer left";
}

// The colour of the root window's pixel at (x, y), as 0xRRGGBB.
unsigned long ScreenPixel(Display* x, int at_x, int at_y) {
  XImage* image = XGetImage(x, DefaultRootWindow(x), at_x, at_y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0ul;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

// A window cut by its region alone keeps its shape from one repaint to the
// next: the desktop is given it again only when the region changes, not
// worked out from the pixels and sent at every repaint.
TEST_F(SdlDisplayX11Test, AWindowsShapeGoesToTheDesktopOnlyWhenItsRegionChanges) {
  HWND window = Make(WS_POPUP, 40, 40, 80, 60);
  SetWindowRgn(window, CreateEllipticRgn(0, 0, 80, 60), FALSE);
  ShowWindow(window, SW_SHOWNA);
  ASSERT_TRUE(PumpUntil([&] { return Info(window).info.x11.window != 0; }));
  const Window shown = Info(window).info.x11.window;
  // A connection of the test's own, whose events SDL never reads.
  Display* watcher = XOpenDisplay(std::getenv("DISPLAY"));
  ASSERT_TRUE(watcher);
  int shapeEvents = 0, shapeErrors = 0;
  ASSERT_TRUE(XShapeQueryExtension(watcher, &shapeEvents, &shapeErrors));
  XShapeSelectInput(watcher, shown, ShapeNotifyMask);
  XSync(watcher, False);
  // paint(colour): fills the window and waits until the screen shows it.
  const auto paint = [&](COLORREF colour) {
    HDC dc = GetDC(window);
    RECT whole{0, 0, 80, 60};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &whole, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
    const unsigned long wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    return PumpUntil([&] { return ScreenPixel(watcher, 60, 70) == wanted; });
  };
  // shapes_given(): the shape changes the server told of since the last call.
  const auto shapes_given = [&] {
    XSync(watcher, False);
    int given = 0;
    XEvent event;
    while (XCheckTypedWindowEvent(watcher, shown, shapeEvents + ShapeNotify, &event))
      if (reinterpret_cast<XShapeEvent*>(&event)->kind == ShapeBounding) ++given;
    return given;
  };
  ASSERT_TRUE(paint(RGB(255, 0, 0)));
  shapes_given();
  for (const COLORREF colour : {RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 0), RGB(0, 0, 255)})
    ASSERT_TRUE(paint(colour)) << "a repaint did not reach the screen";
  EXPECT_EQ(shapes_given(), 0) << "four repaints gave the desktop the same shape again";
  SetWindowRgn(window, CreateRectRgn(0, 0, 40, 60), TRUE);
  ASSERT_TRUE(paint(RGB(0, 255, 0)));
  EXPECT_GE(shapes_given(), 1) << "the new region never reached the desktop";
  XCloseDisplay(watcher);
}

// The display's library puts back at its end the X error handler it found
// at its start. The program's display ended before its clipboard, whose
// connection still answered requests then; one sent to a requestor that had
// given up failed, and Xlib's default handler ended the program with status
// 1 at File > Exit. A fresh process each time (the handler is the process's).
TEST(SdlDisplayX11End, ARequestThatFailsAfterTheDisplaysEndDoesNotEndTheProgram) {
  const char* server = std::getenv("LUMIRA_TEST_DISPLAY");
  if (!server || !*server) GTEST_SKIP() << "no X server of the test's own";
  setenv("DISPLAY", server, 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (lumira::display::StartDisplay(lumira::display::DisplayKind::Sdl) != lumira::display::DisplayKind::Sdl)
          std::_Exit(3);
        lumira::display::StopDisplay();
        Display* other = XOpenDisplay(nullptr);
        if (!other) std::_Exit(4);
        // No window of that number: the server refuses the request.
        XDestroyWindow(other, 0x1fffffff);
        XSync(other, False);
        XCloseDisplay(other);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

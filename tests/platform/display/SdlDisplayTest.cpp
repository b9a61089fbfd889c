// The SDL display on SDL's dummy video driver: no desktop is needed, and
// events pushed into SDL's queue stand for what a desktop would report.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/SdlDisplay.h"
#include "platform/display/SdlKeys.h"
#include "platform/display/SdlWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/kernel/Threads.h"
#include "platform/user/Controls.h"
#include "platform/user/DisplayModes.h"
#include "platform/user/User.h"
#include "platform/user/WindowSystem.h"
#include "tests/platform/display/SdlDisplayFixture.h"

// Xlib's macros (None, Bool, Status) come after the platform's headers.
#include <SDL2/SDL_syswm.h>

namespace {

using lumira::display::SdlDisplay;

using lumira::test::SeenMessage;

class SdlDisplayTest : public lumira::test::SdlDisplayFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    StartDisplay();
  }
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // A shown window that has the focus, with the messages so far forgotten.
  HWND Focused() {
    HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    SetActiveWindow(window);
    SetFocus(window);
    Pump();
    Messages().clear();
    return window;
  }
  // Reads as a message loop reads, the display polled by the reading
  // itself, until `count` messages were named (`name` gives "" for those
  // not looked at) or two seconds passed.
  std::vector<std::string> ReadNamed(size_t count, const std::function<std::string(const MSG&)>& name) {
    std::vector<std::string> read;
    for (int tries = 0; tries < 2000 && read.size() < count; ++tries) {
      MSG message;
      if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      if (std::string named = name(message); !named.empty()) read.push_back(named);
    }
    return read;
  }
};

TEST_F(SdlDisplayTest, ShownTopLevelWindowsHaveSdlWindowsWhileTheyLive) {
  HWND shown = Make(WS_POPUP | WS_VISIBLE, 10, 10, 50, 40);
  HWND hidden = Make(WS_POPUP, 10, 10, 50, 40);
  HWND child = CreateWindowEx(0, kRecordingClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, shown, nullptr,
                              nullptr, nullptr);
  Pump();
  const unsigned id = display_->SdlWindowId(shown);
  ASSERT_NE(id, 0u);
  SDL_Window* sdl = SDL_GetWindowFromID(id);
  ASSERT_TRUE(sdl);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 40);
  EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_BORDERLESS) << "no caption, no desktop frame";
  EXPECT_EQ(display_->SdlWindowId(hidden), 0u);
  EXPECT_EQ(display_->SdlWindowId(child), 0u);
  HWND menu = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kRecordingClass, "",
                             WS_POPUP, 0, 0, 20, 20, shown, nullptr, nullptr, nullptr);
  ShowWindow(menu, SW_SHOWNA);
  Pump();
  ASSERT_NE(display_->SdlWindowId(menu), 0u) << "an owned popup is a top-level window of its own";
  EXPECT_TRUE(SDL_GetWindowFlags(SDL_GetWindowFromID(display_->SdlWindowId(menu))) & SDL_WINDOW_ALWAYS_ON_TOP);
  DestroyWindow(menu);

  ShowWindow(hidden, SW_SHOWNA);
  MoveWindow(shown, 30, 20, 80, 60, TRUE);
  Pump();
  EXPECT_NE(display_->SdlWindowId(hidden), 0u);
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(w, 80);
  EXPECT_EQ(h, 60);

  DestroyWindow(shown);
  Pump();
  EXPECT_EQ(display_->SdlWindowId(shown), 0u);
  EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
}

// A skinned window without a frame: its top 20 pixels are its caption.
LRESULT CALLBACK CaptionedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(window, &point);
    return point.y < 20 ? HTCAPTION : HTCLIENT;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(SdlDisplayTest, ControlsInTheCaptionTakeTheirPressesFromTheDesktopsDrag) {
  static const bool registered = [] {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = &CaptionedProc;
    c.lpszClassName = "LumiraSdlCaptioned";
    return RegisterClassEx(&c) != 0;
  }();
  ASSERT_TRUE(registered);
  HWND window = CreateWindowEx(0, "LumiraSdlCaptioned", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  made_.push_back(window);
  // A close box that notifies, and a title text that lets presses through.
  CreateWindowEx(0, "Static", "x", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 180, 5, 10, 10, window, nullptr, nullptr,
                 nullptr);
  CreateWindowEx(0, "Static", "title", WS_CHILD | WS_VISIBLE, 20, 5, 100, 10, window, nullptr, nullptr, nullptr);
  struct Case {
    const char* what;
    POINT at;
    int expected;
  } cases[] = {
      {"bare caption drags", {150, 10}, SDL_HITTEST_DRAGGABLE},
      {"the close box is clicked, not dragged", {185, 10}, SDL_HITTEST_NORMAL},
      {"a plain title text drags with its caption", {50, 10}, SDL_HITTEST_DRAGGABLE},
      {"the client area is clicked", {100, 60}, SDL_HITTEST_NORMAL},
  };
  for (const Case& c : cases) EXPECT_EQ(lumira::display::SdlWindow::HitTestAt(window, c.at), c.expected) << c.what;
}

TEST_F(SdlDisplayTest, TooltipsAndDropDownsAreShownWithoutActivation) {
  struct Case {
    const char* what;
    DWORD style, exStyle;
    bool popup;
  } cases[] = {
      {"a menu", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, true},
      {"a tooltip", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, true},
      {"a drop-down list", WS_POPUP | WS_BORDER, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, true},
      {"a tool palette with a caption", WS_POPUP | WS_CAPTION, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, false},
      {"a dialog", WS_POPUP, 0, false},
      {"a top-most window that is no tool", WS_POPUP, WS_EX_TOPMOST, false},
  };
  for (const Case& c : cases) {
    HWND window = Make(c.style, 0, 0, 20, 20, c.exStyle);
    EXPECT_EQ(lumira::display::SdlWindow::KindOf(window).popup, c.popup) << c.what;
  }
}

TEST_F(SdlDisplayTest, ClicksBecomeButtonMessagesWithClientCoordinates) {
  // A captioned window shows its client area in a framed SDL window; a
  // borderless one shows all of itself, border included.
  struct Case {
    const char* what;
    DWORD style;
    POINT sdlPoint;
    POINT expectedClient;
  } cases[] = {
      {"framed: SDL's (0,0) is the client's", WS_POPUP | WS_CAPTION | WS_VISIBLE, {17, 9}, {17, 9}},
      {"borderless: SDL's (0,0) is the border's", WS_POPUP | WS_BORDER | WS_VISIBLE, {17, 9}, {16, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages().clear();
    HWND window = Make(c.style, 100, 100, 120, 90);
    Pump();
    const unsigned id = display_->SdlWindowId(window);
    ASSERT_NE(id, 0u);
    EXPECT_EQ((SDL_GetWindowFlags(SDL_GetWindowFromID(id)) & SDL_WINDOW_BORDERLESS) != 0,
              (c.style & WS_CAPTION) != WS_CAPTION);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = id;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = c.sdlPoint.x;
    event.button.y = c.sdlPoint.y;
    Push(event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    Push(event);
    Pump();
    const SeenMessage* down = Find(WM_LBUTTONDOWN);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->window, window);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(down->lParam)), c.expectedClient.x);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(down->lParam)), c.expectedClient.y);
    EXPECT_TRUE(Find(WM_LBUTTONUP));
    DestroyWindow(window);
    Pump();
  }
}

// An X pointer event as SDL hands it on before its own event for it.
SDL_Event XPointerEvent(SDL_SysWMmsg* message, int type, POINT offset, POINT root) {
  *message = SDL_SysWMmsg{};
  message->subsystem = SDL_SYSWM_X11;
  XEvent& x = message->msg.x11.event;
  x.type = type;
  if (type == MotionNotify) {
    x.xmotion.x = offset.x, x.xmotion.y = offset.y;
    x.xmotion.x_root = root.x, x.xmotion.y_root = root.y;
  } else {
    x.xbutton.x = offset.x, x.xbutton.y = offset.y;
    x.xbutton.x_root = root.x, x.xbutton.y_root = root.y;
    x.xbutton.button = Button1;
  }
  SDL_Event event{};
  event.type = SDL_SYSWMEVENT;
  event.syswm.msg = message;
  return event;
}

// A control that holds the capture while the pointer is over it (as one
// that shows a tip does) and gives it up on the first move outside it.
LRESULT CALLBACK HoverCapture(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  lumira::test::SdlDisplayFixture::Messages().push_back(SeenMessage{window, message, wParam, lParam});
  if (message == WM_MOUSEMOVE) {
    RECT client{};
    GetClientRect(window, &client);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    const bool inside = x >= client.left && x < client.right && y >= client.top && y < client.bottom;
    if (!inside && GetCapture() == window) ReleaseCapture();
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// A control that holds the capture from its press to its release, as a
// push button does.
LRESULT CALLBACK PressCapture(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  lumira::test::SdlDisplayFixture::Messages().push_back(SeenMessage{window, message, wParam, lParam});
  if (message == WM_LBUTTONDOWN) SetCapture(window);
  if (message == WM_LBUTTONUP && GetCapture() == window) ReleaseCapture();
  return DefWindowProc(window, message, wParam, lParam);
}

class SdlPointerTest : public SdlDisplayTest {
 protected:
  // A shown top-level window of its own class, 60 x 40 at x, 10.
  HWND MakeControl(const char* className, WNDPROC procedure, int x) {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.lpszClassName = className;
    RegisterClassEx(&c);
    HWND window =
        CreateWindowEx(0, className, "", WS_POPUP | WS_VISIBLE, x, 10, 60, 40, nullptr, nullptr, nullptr, nullptr);
    made_.push_back(window);
    return window;
  }
  void PushMove(HWND window, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = display_->SdlWindowId(window);
    event.motion.x = x, event.motion.y = y;
    Push(event);
  }
  void PushClick(HWND window, int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.windowID = display_->SdlWindowId(window);
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = x, event.button.y = y;
      Push(event);
    }
  }
};

TEST_F(SdlPointerTest, AClickGoesWhereThePointerMovesBeforeItLeftTheCapture) {
  HWND holder = MakeControl("LumiraSdlHoverCapture", &HoverCapture, 10);
  HWND clicked = Make(WS_POPUP | WS_VISIBLE, 200, 10, 60, 40);
  ASSERT_TRUE(holder);
  Pump();
  SetCapture(holder);
  Messages().clear();
  // The pointer leaves the control for the other window and clicks there
  // at once: the display reads the move and the click together.
  PushMove(clicked, 5, 6);
  PushClick(clicked, 5, 6);
  // The click waits for the move to be read; a later poll takes it.
  Pump();
  EXPECT_EQ(GetCapture(), nullptr) << "the move left the control";
  EXPECT_TRUE(Find(WM_LBUTTONDOWN, clicked)) << "the press did not reach the window it was made in";
  EXPECT_TRUE(Find(WM_LBUTTONUP, clicked));
  EXPECT_FALSE(Find(WM_LBUTTONDOWN, holder)) << "the press went to the capture the move gave up";
}

TEST_F(SdlPointerTest, AMoveAfterAClickGoesWhereThePointerIsOnceTheReleaseFreedTheCapture) {
  HWND button = MakeControl("LumiraSdlPressCapture", &PressCapture, 10);
  HWND elsewhere = Make(WS_POPUP | WS_VISIBLE, 200, 10, 60, 40);
  ASSERT_TRUE(button);
  Pump();
  Messages().clear();
  // A click on the button and the pointer's move away from it at once:
  // the display reads them together.
  PushClick(button, 5, 6);
  PushMove(elsewhere, 7, 8);
  Pump();
  EXPECT_TRUE(Find(WM_LBUTTONUP, button)) << "the release did not reach the button";
  EXPECT_EQ(GetCapture(), nullptr) << "the release freed the capture";
  const SeenMessage* move = Find(WM_MOUSEMOVE, elsewhere);
  ASSERT_TRUE(move) << "the move went to the button that held the capture until it read the release";
  EXPECT_EQ(static_cast<SHORT>(LOWORD(move->lParam)), 7);
  EXPECT_EQ(static_cast<SHORT>(HIWORD(move->lParam)), 8);
}

TEST_F(SdlPointerTest, TheLeaveAfterAClickIsNoMoveOfTheButtonItFreed) {
  HWND button = MakeControl("LumiraSdlPressCapture", &PressCapture, 10);
  ASSERT_TRUE(button);
  Pump();
  Messages().clear();
  // The pointer leaves the button right after the click; the display
  // takes the leave as a move to where the pointer went.
  PushClick(button, 5, 6);
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  leave.window.windowID = display_->SdlWindowId(button);
  Push(leave);
  Pump();
  const auto up = std::find_if(Messages().begin(), Messages().end(),
                               [](const SeenMessage& m) { return m.message == WM_LBUTTONUP; });
  ASSERT_NE(up, Messages().end()) << "the release did not reach the button";
  EXPECT_TRUE(std::none_of(up, Messages().end(), [button](const SeenMessage& m) {
    return m.window == button && m.message == WM_MOUSEMOVE;
  })) << "the leave went to the button as a move, through the capture its release gave up";
}

TEST_F(SdlDisplayTest, ThePointerIsWhereTheWindowSystemSawItWhileTheWindowMoves) {
  // The program moved the window from 100,100 to 300,300 after the X
  // server reported pointer events at offsets from the old place: the
  // pointer is where the server saw it, not the offset from the new place.
  struct Case {
    const char* what;
    bool sdlEventToo;  // SDL drops a motion that keeps its offset
    int xType;
    Uint32 sdlType;
  } cases[] = {
      {"a motion", true, MotionNotify, SDL_MOUSEMOTION},
      {"a motion SDL dropped", false, MotionNotify, SDL_MOUSEMOTION},
      {"a press", true, ButtonPress, SDL_MOUSEBUTTONDOWN},
      {"a release", true, ButtonRelease, SDL_MOUSEBUTTONUP},
  };
  HWND window = Make(WS_POPUP | WS_VISIBLE, 100, 100, 120, 90);
  Pump();
  const unsigned id = display_->SdlWindowId(window);
  ASSERT_NE(id, 0u);
  MoveWindow(window, 300, 300, 120, 90, TRUE);
  Pump();
  int step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++step;
    const POINT offset{20 + step, 10 + step}, root{100 + offset.x, 100 + offset.y};
    SDL_SysWMmsg message;
    Push(XPointerEvent(&message, c.xType, offset, root));
    if (c.sdlEventToo) {
      SDL_Event event{};
      event.type = c.sdlType;
      if (c.sdlType == SDL_MOUSEMOTION) {
        event.motion.windowID = id;
        event.motion.x = offset.x, event.motion.y = offset.y;
      } else {
        event.button.windowID = id;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = c.sdlType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = offset.x, event.button.y = offset.y;
      }
      Push(event);
    }
    Pump();
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, root.x);
    EXPECT_EQ(cursor.y, root.y);
  }
  // An SDL event with no X event before it (another desktop) keeps the
  // window's origin plus its offset.
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = id;
  event.motion.x = 5, event.motion.y = 6;
  Push(event);
  Pump();
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 305);
  EXPECT_EQ(cursor.y, 306);
}

TEST_F(SdlDisplayTest, KeysReachTheFocusWithTheirCharacters) {
  HWND window = Focused();
  // As the desktop sends them: a key's text follows its key-down as text
  // input; keys without text have none.
  struct Typed {
    SDL_Keycode key;
    const char* text;
  } typed[] = {{SDLK_a, "a"}, {SDLK_COMMA, ","}, {SDLK_F5, nullptr}, {SDLK_RETURN, nullptr}, {SDLK_u, "ü東"}};
  for (const Typed& t : typed) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = display_->SdlWindowId(window);
    event.key.keysym.sym = t.key;
    Push(event);
    if (t.text) {
      SDL_Event text{};
      text.type = SDL_TEXTINPUT;
      text.text.windowID = display_->SdlWindowId(window);
      std::snprintf(text.text.text, sizeof text.text.text, "%s", t.text);
      Push(text);
    }
    event.type = SDL_KEYUP;
    Push(event);
  }
  Pump();
  std::vector<WPARAM> keys, characters;
  for (const SeenMessage& s : Messages()) {
    if (s.message == WM_KEYDOWN) keys.push_back(s.wParam);
    if (s.message == WM_CHAR) characters.push_back(s.wParam);
  }
  EXPECT_EQ(keys, (std::vector<WPARAM>{'A', VK_OEM_COMMA, VK_F5, VK_RETURN, 'U'}));
  EXPECT_EQ(characters, (std::vector<WPARAM>{'a', ',', '\r', 0xFC, 0x6771}))
      << "one character per code point of the text, none made again from the keys";
}

TEST_F(SdlDisplayTest, APointerMoveIsReadBeforeTheKeysPressedAfterIt) {
  // A menu lights the row the pointer went to; keys sent once it got there
  // move on from that row, so they must not be read before the move.
  HWND window = Focused();
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = display_->SdlWindowId(window);
  event.motion.x = 20, event.motion.y = 30;
  Push(event);
  event = SDL_Event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = display_->SdlWindowId(window);
  event.key.keysym.sym = SDLK_UP;
  Push(event);
  const auto read = ReadNamed(2, [](const MSG& message) {
    return message.message == WM_MOUSEMOVE ? "move" : message.message == WM_KEYDOWN ? "key" : "";
  });
  EXPECT_EQ(read, (std::vector<std::string>{"move", "key"})) << "the key overtook the move before it";
}

TEST_F(SdlDisplayTest, KeysTypedBeforeAClickAreReadBeforeIt) {
  // A name typed and then OK clicked at once: the click must not close the
  // dialog before the last characters reached the name's edit.
  HWND window = Focused();
  const unsigned id = display_->SdlWindowId(window);
  SDL_Event event{};
  for (const char* letter : {"u", "r"}) {
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = id;
    event.key.keysym.sym = static_cast<SDL_Keycode>(letter[0]);
    event.key.keysym.scancode = letter[0] == 'u' ? SDL_SCANCODE_U : SDL_SCANCODE_R;
    Push(event);
    event = SDL_Event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = id;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", letter);
    Push(event);
  }
  event = SDL_Event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = id;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.x = 20, event.button.y = 30;
  Push(event);
  const auto read = ReadNamed(5, [](const MSG& message) {
    if (message.message == WM_KEYDOWN) return std::string("key");
    if (message.message == WM_CHAR) return std::string(1, static_cast<char>(message.wParam));
    return std::string(message.message == WM_LBUTTONDOWN ? "click" : "");
  });
  EXPECT_EQ(read, (std::vector<std::string>{"key", "u", "key", "r", "click"}));
}

TEST_F(SdlDisplayTest, MediaKeysAndModifierSidesReachTheFocus) {
  HWND window = Focused();
  SDL_Event shift{};
  shift.type = SDL_KEYDOWN;
  shift.key.windowID = display_->SdlWindowId(window);
  shift.key.keysym.sym = SDLK_RSHIFT;
  shift.key.keysym.scancode = SDL_SCANCODE_RSHIFT;
  Push(shift);
  SDL_Event play = shift;
  play.key.keysym.sym = SDLK_AUDIOPLAY;
  play.key.keysym.scancode = SDL_SCANCODE_AUDIOPLAY;
  Push(play);
  Pump();
  // The side stays in the key state; the message names the generic key.
  EXPECT_LT(GetKeyState(VK_RSHIFT), 0);
  EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
  const SeenMessage* key = Find(WM_KEYDOWN);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->wParam, static_cast<WPARAM>(VK_SHIFT));
  const SeenMessage* command = Find(WM_APPCOMMAND);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->window, window);
  EXPECT_EQ(HIWORD(command->lParam), 14);  // play/pause
  shift.type = SDL_KEYUP;
  Push(shift);
  Pump();
  EXPECT_GE(GetKeyState(VK_RSHIFT), 0);
}

TEST(SdlKeysTest, MediaKeysAreApplicationCommands) {
  const std::pair<int, int> cases[] = {
      {SDL_SCANCODE_VOLUMEDOWN, 9},  {SDL_SCANCODE_VOLUMEUP, 10}, {SDL_SCANCODE_AUDIONEXT, 11},
      {SDL_SCANCODE_AUDIOPREV, 12},  {SDL_SCANCODE_AUDIOSTOP, 13}, {SDL_SCANCODE_AUDIOPLAY, 14},
      {SDL_SCANCODE_AUDIOREWIND, 50}, {SDL_SCANCODE_A, 0},
  };
  for (const auto& [scancode, command] : cases)
    EXPECT_EQ(lumira::display::AppCommandOfSdlScancode(scancode), command) << scancode;
}

TEST_F(SdlDisplayTest, TheDesktopClosingAndMovingAWindowReachesIt) {
  HWND window = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 60, 100, 80);
  Pump();
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = display_->SdlWindowId(window);
  event.window.event = SDL_WINDOWEVENT_MOVED;
  event.window.data1 = client.left + 25;  // a framed SDL window stands where the client area is
  event.window.data2 = client.top + 5;
  Push(event);
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(event);
  Pump();
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 75);
  EXPECT_EQ(rect.top, 65);
  const SeenMessage* close = Find(WM_SYSCOMMAND);
  ASSERT_TRUE(close);
  EXPECT_EQ(close->wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
}

TEST_F(SdlDisplayTest, WindowsOfOtherThreadsAreShownByTheGuiThread) {
  std::promise<HWND> made;
  std::promise<void> looked;
  std::thread worker([&] {
    HWND window = CreateWindowEx(0, kRecordingClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, nullptr,
                                 nullptr, nullptr, nullptr);
    made.set_value(window);
    looked.get_future().wait();
    DestroyWindow(window);
  });
  HWND window = made.get_future().get();
  ASSERT_TRUE(window);
  Pump();
  EXPECT_NE(display_->SdlWindowId(window), 0u);
  looked.set_value();
  worker.join();
  Pump();
  EXPECT_EQ(display_->SdlWindowId(window), 0u);
}

TEST_F(SdlDisplayTest, CutAwayWindowsAreMadeAsShapesOrStayBorderless) {
  HWND window = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 60, 60);
  Pump();
  const unsigned framed = display_->SdlWindowId(window);
  ASSERT_NE(framed, 0u);
  SetWindowRgn(window, CreateEllipticRgn(0, 0, 60, 60), TRUE);
  Pump();
  const unsigned shaped = display_->SdlWindowId(window);
  ASSERT_NE(shaped, 0u);
  EXPECT_NE(shaped, framed) << "a new kind of SDL window";
  EXPECT_TRUE(SDL_GetWindowFlags(SDL_GetWindowFromID(shaped)) & SDL_WINDOW_BORDERLESS);
}

// A window shows its own pixels; where a colour key cuts a layered window
// away the window shows black (no compositing manager blends it here). A
// constant opacity is the desktop's to apply: the picture stays whole.
TEST_F(SdlDisplayTest, AWindowShowsItsPictureAndBlackWhereItIsCutAway) {
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  const struct {
    const char* what;
    DWORD exStyle;
    DWORD layered;
    Uint32 left, right;
  } rows[] = {
      {"plain", 0, 0, 0xFF0000, 0x0000FF},
      {"colour key red", WS_EX_LAYERED, LWA_COLORKEY, 0x000000, 0x0000FF},
      {"half opaque", WS_EX_LAYERED, LWA_ALPHA, 0xFF0000, 0x0000FF},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 16, 8, row.exStyle);
    if (row.layered) SetLayeredWindowAttributes(window, red, 128, row.layered);
    HDC dc = GetDC(window);
    for (const auto& [x, colour] : {std::pair{0, red}, std::pair{8, blue}}) {
      RECT half{x, 0, x + 8, 8};
      HBRUSH brush = CreateSolidBrush(colour);
      FillRect(dc, &half, brush);
      DeleteObject(brush);
    }
    ReleaseDC(window, dc);
    Pump();
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(display_->SdlWindowId(window)));
    ASSERT_TRUE(renderer);
    Uint32 shown[16 * 8] = {};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown, 16 * 4), 0) << SDL_GetError();
    EXPECT_EQ(shown[3 * 16 + 2] & 0xFFFFFF, row.left) << std::hex << shown[3 * 16 + 2];
    EXPECT_EQ(shown[3 * 16 + 12] & 0xFFFFFF, row.right) << std::hex << shown[3 * 16 + 12];
    DestroyWindow(window);
    Pump();
  }
}

// An output surface fills its window in its own format, read back from the
// window's renderer; a reset of the renderers makes the next lock answer
// lost, and the restored surface shows again.
TEST_F(SdlDisplayTest, OutputSurfacesFillTheirWindowAndAreLostWithTheRenderers) {
  using lumira::user::OutputSurface;
  using lumira::user::SurfaceFormat;
  HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 16, 8);
  Pump();
  SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(display_->SdlWindowId(window)));
  ASSERT_TRUE(renderer);
  // Pure red in each format's memory order.
  const struct {
    const char* what;
    SurfaceFormat format;
    std::vector<BYTE> red;
  } rows[] = {
      {"5-5-5", SurfaceFormat::Rgb555, {0x00, 0x7C}},
      {"5-6-5", SurfaceFormat::Rgb565, {0x00, 0xF8}},
      {"24 bits", SurfaceFormat::Rgb24, {0x00, 0x00, 0xFF}},
      {"32 bits", SurfaceFormat::Xrgb8888, {0x00, 0x00, 0xFF, 0x00}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    OutputSurface surface(16, 8, row.format);
    auto fill = [&] {
      BYTE* pixels = nullptr;
      int pitch = 0;
      if (surface.Lock(&pixels, &pitch) != 0) return false;
      for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
          std::copy(row.red.begin(), row.red.end(), pixels + y * pitch + x * row.red.size());
      surface.Unlock();
      return true;
    };
    ASSERT_TRUE(fill());
    surface.Present(window);
    Uint32 shown[16 * 8] = {};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown, 16 * 4), 0) << SDL_GetError();
    EXPECT_EQ(shown[3 * 16 + 5] & 0xFFFFFF, 0xFF0000u) << std::hex << shown[3 * 16 + 5];

    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    Pump();
    surface.Present(window);
    BYTE* pixels = nullptr;
    int pitch = 0;
    EXPECT_EQ(surface.Lock(&pixels, &pitch), OutputSurface::kLost);
    surface.Restore();
    ASSERT_TRUE(fill()) << "restored";
    surface.Present(window);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown, 16 * 4), 0);
    EXPECT_EQ(shown[7 * 16 + 15] & 0xFFFFFF, 0xFF0000u) << "shown again";
  }
}

}  // namespace

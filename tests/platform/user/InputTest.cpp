/*
 * Injects mouse, key and program-activation events and checks both the messages that the windows
 * record and the capture, focus, cursor and key state that the program reads back. Mouse and key
 * messages wait in the thread's queue until Pump() reads them, so the tests choose between pumping
 * after each event and injecting several first, to play a program that falls behind. The recorder,
 * the installed clock, the cursor and the key state outlive a single test, which is why tests
 * clear or restore them. Cases that need no such window check the keyboard layout, the standard
 * cursors and the system metrics directly, and the last test adds a window on a second thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <thread>

#include "UserTestSupport.h"
#include "platform/base/ResourceStrings.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Modules.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/InputInjection.h"
#include "platform/user/StandardCursors.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectKey;
using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::MouseButton;

// Gives each test two visible top-level windows, left_ over x 0 to 99 and right_ over x 200 to
// 299, with a gap between them. Neither has a border, so client coordinates are screen coordinates
// less the window's origin: the same numbers for left_, 200 less in x for right_.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Assigning a new recorder also drops a handler that the previous test left set, which may
    // refer to that test's local variables.
    TheRecorder() = lumira::test::Recorder{};
    platform::Clock::Install(&clock_);
    left_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    right_ = MakeWindow(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    // The messages of creating and showing the windows are read and forgotten here, so that tests
    // can count from zero.
    lumira::test::Pump();
    TheRecorder().Clear();
  }
  void TearDown() override {
    // Let go first, in case a test ended early with the mouse still captured.
    ReleaseCapture();
    DestroyWindow(left_);
    DestroyWindow(right_);
    lumira::test::Pump();
    // The installed clock is a member of this fixture, so it must be taken out before the fixture
    // is destroyed.
    platform::Clock::Install(nullptr);
  }
  // Pumps, then returns the mouse messages that `window` has recorded since the last Clear().
  // Nothing is removed, so a second call returns the earlier ones again. WM_MOUSELEAVE and
  // WM_MOUSEHOVER lie outside the range from WM_MOUSEFIRST to WM_MOUSELAST and are named
  // separately.
  std::vector<lumira::test::Seen> Mouse(HWND window) {
    lumira::test::Pump();
    std::vector<lumira::test::Seen> out;
    for (const auto& s : TheRecorder().seen)
      if (s.window == window && ((s.message >= WM_MOUSEFIRST && s.message <= WM_MOUSELAST) ||
                                 s.message == WM_MOUSELEAVE || s.message == WM_MOUSEHOVER))
        out.push_back(s);
    return out;
  }
  // Time passes for the tests by AdvanceMilliseconds, so waits are exact and cost no real time.
  platform::TestClock clock_{5000};
  HWND left_ = nullptr;
  HWND right_ = nullptr;
};

TEST_F(InputTest, MouseMessagesCarryClientCoordinates) {
  InjectMouseMove(POINT{230, 40});
  InjectMouseButton(MouseButton::Left, true, POINT{230, 40});
  auto seen = Mouse(right_);
  // The move and the press: seen[0] is the WM_MOUSEMOVE. The press at screen x 230 arrives as 230
  // - 200 = 30.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].message, WM_LBUTTONDOWN);
  EXPECT_EQ(GET_X_LPARAM(seen[1].lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(seen[1].lParam), 40);
  EXPECT_EQ(seen[1].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(GetActiveWindow(), right_) << "a click activates the window";
  // The button is released again so that it does not count as held down in a later test.
  InjectMouseButton(MouseButton::Left, false, POINT{230, 40});
}

TEST_F(InputTest, ADisabledWindowAndItsChildrenTakeNoClicks) {
  // A modal question disables its owner: the owner's buttons stay still,
  // and a click on them brings the question forward.
  HWND button = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, left_, 7);
  HWND question = MakeWindow(WS_POPUP | WS_VISIBLE, 400, 0, 100, 60);
  // The owner is set after creation: on a top-level window GWLP_HWNDPARENT changes the owner and
  // does not make it a child.
  SetWindowLongPtr(question, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(left_));
  EnableWindow(left_, FALSE);
  // With right_ active beforehand, finding the question active later can only come from the click,
  // not from its having been created last.
  SetActiveWindow(right_);
  lumira::test::Pump();
  TheRecorder().Clear();
  // (20, 20) lies inside the button, which covers x 10 to 49 and y 10 to 29 of left_.
  InjectMouseButton(MouseButton::Left, true, POINT{20, 20});
  InjectMouseButton(MouseButton::Left, false, POINT{20, 20});
  EXPECT_TRUE(Mouse(button).empty()) << "the disabled window's child took the click";
  EXPECT_TRUE(Mouse(left_).empty()) << "the disabled window took the click";
  EXPECT_EQ(GetActiveWindow(), question);
  EnableWindow(left_, TRUE);
  InjectMouseButton(MouseButton::Left, true, POINT{20, 20});
  InjectMouseButton(MouseButton::Left, false, POINT{20, 20});
  const auto seen = Mouse(button);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const auto& m) { return m.message == WM_LBUTTONDOWN; }))
      << "enabled again, the child takes clicks";
  DestroyWindow(question);
}

TEST_F(InputTest, CaptureKeepsMouseMessagesAfterThePointerLeaves) {
  // A handler sees the message first. Returning false lets the usual handling go on; returning
  // true ends it there with the handler's `result`.
  TheRecorder().handler = [](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_LBUTTONDOWN) SetCapture(window);
    if (message == WM_LBUTTONUP) ReleaseCapture();
    return false;
  };
  InjectMouseButton(MouseButton::Left, true, POINT{50, 50});
  lumira::test::Pump();
  EXPECT_EQ(GetCapture(), left_);
  // This point lies over right_, yet the message has to go to left_, whose capture was taken while
  // the press was handled. That is why the press is pumped before the move is injected.
  InjectMouseMove(POINT{250, 60});
  InjectMouseButton(MouseButton::Left, false, POINT{250, 60});
  auto seen = Mouse(left_);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].message, WM_MOUSEMOVE);
  EXPECT_EQ(GET_X_LPARAM(seen[1].lParam), 250) << "coordinates stay relative to the capturing window";
  EXPECT_EQ(seen[2].message, WM_LBUTTONUP);
  EXPECT_TRUE(Mouse(right_).empty());
  EXPECT_EQ(GetCapture(), nullptr);
  // Letting go of the capture tells the window that had it, once.
  EXPECT_EQ(TheRecorder().MessagesOf(left_, {WM_CAPTURECHANGED}).size(), 1u);
  InjectMouseMove(POINT{260, 60});
  EXPECT_EQ(Mouse(right_).size(), 1u) << "without capture the window under the pointer gets it";
}

// A window dragged by its own handling moves by the pointer's move in its
// client area. Moves that came while the program was busy are read after
// the window moved for the first of them: each must give the pointer's
// place in the window as it stands when the move is read, else the window
// overshoots by the steps before it and a drag runs away.
TEST_F(InputTest, MovesReadLateGiveThePlaceInTheWindowAsItStandsThen) {
  POINT grabbed{};
  TheRecorder().handler = [&grabbed](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The window remembers where in its client area it was grabbed. Each later move shifts it by
    // the distance between the pointer and that spot, which brings the spot back under the
    // pointer.
    if (message == WM_LBUTTONDOWN) {
      SetCapture(window);
      grabbed = at;
    } else if (message == WM_MOUSEMOVE && GetCapture() == window) {
      RECT r;
      GetWindowRect(window, &r);
      SetWindowPos(window, nullptr, r.left + at.x - grabbed.x, r.top + at.y - grabbed.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (message == WM_LBUTTONUP) {
      ReleaseCapture();
    }
    return false;
  };
  InjectMouseButton(MouseButton::Left, true, POINT{230, 40});
  lumira::test::Pump();
  // Grabbed at client x 30, the window goes from 200 to 208 for the move to 238. The move to 246
  // then has to read as 246 - 208 = 38, another 8 pixels, giving 216 and at last 224. Had the
  // client places been fixed when the moves were injected, they would read 38, 46 and 54, and the
  // window would end at 248.
  for (int step = 1; step <= 3; ++step) InjectMouseMove(POINT{230 + 8 * step, 40 + 8 * step});
  InjectMouseButton(MouseButton::Left, false, POINT{254, 64});
  lumira::test::Pump();
  RECT r;
  GetWindowRect(right_, &r);
  EXPECT_EQ(r.left, 224) << "moved by the pointer's 24 pixels";
  EXPECT_EQ(r.top, 24);
}

TEST_F(InputTest, TrackingReportsLeavingAndHovering) {
  InjectMouseMove(POINT{10, 10});
  // One request for both notices, with a hover time of 100 ms.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_HOVER, left_, 100};
  EXPECT_TRUE(TrackMouseEvent(&track));
  InjectMouseMove(POINT{12, 12});
  // The clock stands still between the request and the move to (12, 12), so the 100 ms run from
  // the same moment whichever of the two starts them.
  clock_.AdvanceMilliseconds(99);
  EXPECT_TRUE(TheRecorder().MessagesOf(left_, {WM_MOUSEHOVER}).empty());
  // Called for its pump: the moves are read while the hover time still lacks one millisecond.
  Mouse(left_);
  clock_.AdvanceMilliseconds(1);
  auto seen = Mouse(left_);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().message, WM_MOUSEHOVER);
  EXPECT_EQ(GET_X_LPARAM(seen.back().lParam), 12);
  TheRecorder().Clear();
  // The hover notice used up only its own half of the request; the leave notice is still due when
  // the pointer goes over to right_.
  InjectMouseMove(POINT{210, 10});
  seen = Mouse(left_);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, WM_MOUSELEAVE);
  InjectMouseMove(POINT{20, 20});
  InjectMouseMove(POINT{220, 20});
  // Counted since the Clear() above, so this is the notice already seen: the second visit made no
  // new request and adds none.
  EXPECT_EQ(TheRecorder().MessagesOf(left_, {WM_MOUSELEAVE}).size(), 1u) << "tracking ends with the notice";
}

TEST_F(InputTest, DoubleClickNeedsTheClassStyleTimeAndPlace) {
  // The cases put the limits between 100 and 600 ms and between 1 and 10 pixels. The first can
  // pass only if the windows' class has CS_DBLCLKS, since without it Windows reports plain
  // presses.
  struct Case {
    const char* what;
    uint64_t wait;
    int dx;
    bool doubled;
  } cases[] = {{"quick and close", 100, 1, true}, {"too slow", 600, 0, false}, {"too far", 100, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Long enough that the first press of this case cannot pair with the last press of the case
    // before.
    clock_.AdvanceMilliseconds(2000);
    TheRecorder().Clear();
    InjectMouseButton(MouseButton::Left, true, POINT{30, 30});
    InjectMouseButton(MouseButton::Left, false, POINT{30, 30});
    clock_.AdvanceMilliseconds(c.wait);
    InjectMouseButton(MouseButton::Left, true, POINT{30 + c.dx, 30});
    InjectMouseButton(MouseButton::Left, false, POINT{30 + c.dx, 30});
    auto messages = TheRecorder().MessagesOf(left_, {});
    lumira::test::Pump();
    messages = TheRecorder().MessagesOf(left_, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    // The first press of a pair is a plain WM_LBUTTONDOWN in every case, so the last message tells
    // how the second one was taken.
    EXPECT_EQ(messages.back(), c.doubled ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
  }
}

// A program busy between the two presses reads the second one late; the
// display's own times of the presses still decide.
TEST_F(InputTest, DoubleClickGoesByThePressesOwnTimes) {
  // `first` and `second` are the display's 32-bit millisecond times. In the last case the counter
  // wraps between them: 0x40 - 0xFFFFFFC0 in unsigned arithmetic is 0x80, or 128 ms, still a quick
  // pair. A signed or wider difference would put the presses far apart.
  struct Case {
    const char* what;
    uint32_t first, second;
    bool doubled;
  } cases[] = {{"read late, pressed quickly", 1000, 1100, true},
               {"pressed slowly", 5000, 5600, false},
               {"across the wrap of the display's clock", 0xFFFFFFC0u, 0x40u, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock_.AdvanceMilliseconds(2000);
    TheRecorder().Clear();
    InjectMouseButton(MouseButton::Left, true, POINT{30, 30}, c.first);
    InjectMouseButton(MouseButton::Left, false, POINT{30, 30});
    // By the program's clock the presses are 900 ms apart, too slow for a double click, so the
    // first and third cases pass only if the times given with the presses are used.
    clock_.AdvanceMilliseconds(900);
    InjectMouseButton(MouseButton::Left, true, POINT{30, 30}, c.second);
    InjectMouseButton(MouseButton::Left, false, POINT{30, 30});
    lumira::test::Pump();
    auto messages = TheRecorder().MessagesOf(left_, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), c.doubled ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
  }
}

TEST_F(InputTest, KeysGoToTheFocusWindow) {
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, right_, 3);
  SetFocus(child);
  EXPECT_EQ(GetFocus(), child);
  // Giving the focus to a child activates the top-level window it belongs to.
  EXPECT_EQ(GetActiveWindow(), right_);
  EXPECT_EQ(TheRecorder().MessagesOf(child, {WM_SETFOCUS}).size(), 1u);
  TheRecorder().Clear();
  // Typed as a person types: each key is handled before the next arrives.
  for (auto [key, down] : {std::pair{VK_SHIFT, true}, {'B', true}, {'B', false}, {VK_SHIFT, false}}) {
    InjectKey(key, down);
    lumira::test::Pump();
  }
  std::vector<std::pair<UINT, WPARAM>> keys;
  for (const auto& s : TheRecorder().seen)
    if (s.window == child && (s.message == WM_KEYDOWN || s.message == WM_CHAR || s.message == WM_KEYUP))
      keys.emplace_back(s.message, s.wParam);
  // WM_CHAR comes between the press and the release of B, and carries a capital because Shift is
  // down; without Shift it would be 'b'. Shift itself types no character.
  const std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'B'}, {WM_CHAR, 'B'}, {WM_KEYUP, 'B'}, {WM_KEYUP, VK_SHIFT}};
  EXPECT_EQ(keys, expected);
  SetFocus(left_);
  EXPECT_EQ(TheRecorder().MessagesOf(child, {WM_KILLFOCUS}).size(), 1u);
  EXPECT_EQ(GetActiveWindow(), left_);
}

// Shift+B typed faster than the thread reads: while it handles B, Shift
// still reads as down, as when B was pressed; afterwards the live state.
TEST_F(InputTest, KeyStateFollowsTheKeyReadLast) {
  SetFocus(left_);
  lumira::test::Pump();
  TheRecorder().Clear();
  std::vector<std::pair<WPARAM, bool>> shiftAt;
  // GetKeyState has its top bit set while a key is down, which makes the SHORT negative. The left
  // key and the general Shift code have to agree.
  TheRecorder().handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR)
      shiftAt.emplace_back(wParam, GetKeyState(VK_LSHIFT) < 0 && GetKeyState(VK_SHIFT) < 0);
    return false;
  };
  // All four events are injected before anything is read, so the keyboard itself already has Shift
  // up when B is handled.
  for (auto [key, down] : {std::pair{VK_LSHIFT, true}, {'B', true}, {'B', false}, {VK_LSHIFT, false}})
    InjectKey(key, down);
  lumira::test::Pump();
  // The injected VK_LSHIFT arrives as VK_SHIFT, because key messages carry the general code. B
  // stands three times, for its press, its character and its release; only the last message,
  // Shift's own release, reads Shift as up.
  const std::vector<std::pair<WPARAM, bool>> expected{
      {VK_SHIFT, true}, {'B', true}, {'B', true}, {'B', true}, {VK_SHIFT, false}};
  EXPECT_EQ(shiftAt, expected);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // The handler writes to the local `shiftAt`, so it must be gone before the test returns and the
  // fixture destroys its windows.
  TheRecorder().handler = nullptr;
}

}  // namespace

namespace {

// A click between key presses, all made before the thread reads any of
// them: while it handles the click, Shift and Ctrl read as they stood at
// the press (a Ctrl-click stays one), whatever came after it.
TEST_F(InputTest, KeyStateDuringAClickIsTheOneOfThePress) {
  struct Step {
    int key;  // 0: the click
    bool down;
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
    bool shift, control;
  } cases[] = {
      {"Ctrl-click, Ctrl up before reading", {{VK_LCONTROL, true}, {0, true}, {VK_LCONTROL, false}}, false, true},
      {"Shift-click, Shift up before reading", {{VK_LSHIFT, true}, {0, true}, {VK_LSHIFT, false}}, true, false},
      {"plain click, Ctrl down after it", {{0, true}, {VK_LCONTROL, true}, {VK_LCONTROL, false}}, false, false},
  };
  for (const auto& c : cases) {
    SetFocus(left_);
    lumira::test::Pump();
    std::vector<std::pair<bool, bool>> seen;
    // Only the two button messages are noted, so `seen` holds one pair of Shift and Ctrl for the
    // press and one for the release.
    TheRecorder().handler = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
      if (window == left_ && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP))
        seen.emplace_back(GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
      return false;
    };
    for (const Step& step : c.steps) {
      if (step.key) {
        InjectKey(step.key, step.down);
      } else {
        InjectMouseButton(MouseButton::Left, true, POINT{50, 50});
        InjectMouseButton(MouseButton::Left, false, POINT{50, 50});
      }
    }
    lumira::test::Pump();
    // Removed before `seen`, which belongs to this round of the loop, goes out of scope.
    TheRecorder().handler = nullptr;
    // The same pair twice. In the Ctrl-click case it is {false, true} for press and release alike,
    // as the Ctrl key goes up only after both.
    const std::vector<std::pair<bool, bool>> expected(2, {c.shift, c.control});
    EXPECT_EQ(seen, expected) << c.what;
    // Once everything is read, the state has caught up with the releases; the state lent to the
    // click must not stay behind.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << c.what;
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << c.what;
    clock_.AdvanceMilliseconds(1000);  // no double click with the next case
  }
}

// The same while the thread is in the middle of keys typed earlier: the
// click still reads Ctrl as it stood at the press, not as of the last key
// the thread read.
TEST_F(InputTest, ACtrlClickBehindUnreadKeysStaysOne) {
  SetFocus(left_);
  lumira::test::Pump();
  InjectKey('A', true);
  InjectKey('A', false);
  MSG message{};
  // Takes only the press of A, by its message number, and leaves its release waiting. Pump() would
  // empty the queue, and the click would then have no unread key in front of it.
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  DispatchMessage(&message);
  std::vector<bool> control;
  TheRecorder().handler = [&](HWND window, UINT kind, WPARAM, LPARAM, LRESULT&) {
    if (window == left_ && (kind == WM_LBUTTONDOWN || kind == WM_LBUTTONUP)) control.push_back(GetKeyState(VK_CONTROL) < 0);
    return false;
  };
  InjectKey(VK_LCONTROL, true);
  InjectMouseButton(MouseButton::Left, true, POINT{50, 50});
  InjectMouseButton(MouseButton::Left, false, POINT{50, 50});
  // Ctrl is up again before the click is read, so neither the live keyboard nor the last key read
  // would give the right answer.
  InjectKey(VK_LCONTROL, false);
  lumira::test::Pump();
  TheRecorder().handler = nullptr;
  EXPECT_EQ(control, (std::vector<bool>{true, true}));
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

// Alt+Enter pressed while earlier keys wait unread: Enter comes as a
// system key with Alt, as the keyboard stood when it was pressed, not as
// the reading thread's last key left the state.
TEST_F(InputTest, AnAltKeyBehindUnreadKeysStaysASystemKey) {
  SetFocus(left_);
  lumira::test::Pump();
  InjectKey('A', true);
  InjectKey('A', false);
  MSG message{};
  // As above, the release of A stays in the queue, so the Alt key is pressed while the thread's
  // own key state is still that of the A press.
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  DispatchMessage(&message);
  TheRecorder().Clear();
  for (auto [key, down] : {std::pair{VK_LMENU, true}, {VK_RETURN, true}, {VK_RETURN, false}, {VK_LMENU, false}})
    InjectKey(key, down);
  lumira::test::Pump();
  std::vector<std::pair<UINT, bool>> returns;
  // The range from WM_KEYDOWN to WM_SYSKEYUP also takes in WM_KEYUP and WM_CHAR, so an Enter that
  // came as an ordinary key would add entries and fail the comparison. Bit 29 of lParam says that
  // Alt was down.
  for (const auto& s : TheRecorder().seen)
    if (s.window == left_ && s.wParam == VK_RETURN && s.message >= WM_KEYDOWN && s.message <= WM_SYSKEYUP)
      returns.emplace_back(s.message, (s.lParam & (1 << 29)) != 0);
  const std::vector<std::pair<UINT, bool>> expected{{WM_SYSKEYDOWN, true}, {WM_SYSKEYUP, true}};
  EXPECT_EQ(returns, expected);
}

TEST_F(InputTest, KeyMessagesCarryTheScanCodeAndTheExtendedFlag) {
  SetFocus(left_);
  lumira::test::Pump();
  TheRecorder().Clear();
  for (int key : {static_cast<int>('X'), VK_LEFT}) {
    InjectKey(key, true);
    InjectKey(key, false);
    lumira::test::Pump();
  }
  std::vector<std::pair<WPARAM, LPARAM>> downs;
  // Bits 16 to 23 of lParam hold the scan code and bit 24 the extended flag; the mask 0x1FF keeps
  // the nine together. The left arrow gives 0x14B, which is 0x4B with the flag, where the numeric
  // pad's 4 has 0x4B without it.
  for (const auto& s : TheRecorder().seen)
    if (s.window == left_ && s.message == WM_KEYDOWN) downs.emplace_back(s.wParam, (s.lParam >> 16) & 0x1FF);
  const std::vector<std::pair<WPARAM, LPARAM>> expected{{'X', 0x2D}, {VK_LEFT, 0x14B}};
  EXPECT_EQ(downs, expected);
}

// The US layout: shortcut files name keys by the characters they type there.
TEST(KeyboardLayoutTest, CharactersAndScanCodesOfTheUsLayout) {
  // `keyScan` has the virtual key in its low byte and the shift state in its high byte, 1 being
  // Shift: '%' is 0x100 | '5'. A character that no key types gives -1.
  struct Case {
    char character;
    SHORT keyScan;
    UINT scanCode;
  };
  const Case cases[] = {
      {'x', 'X', 0x2D},      {'X', 0x100 | 'X', 0x2D},      {'5', '5', 0x06},      {'%', 0x100 | '5', 0x06},
      {'/', VK_OEM_2, 0x35}, {'?', 0x100 | VK_OEM_2, 0x35}, {' ', VK_SPACE, 0x39}, {'\x7f', -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VkKeyScanA(c.character), c.keyScan) << c.character;
    // -1 holds no key to look up. For the others the shift state is cut off first, so '5' and '%'
    // lead to the same scan code, 0x06.
    if (c.keyScan != -1) {
      EXPECT_EQ(MapVirtualKeyA(c.keyScan & 0xFF, MAPVK_VK_TO_VSC), c.scanCode) << c.character;
    }
  }
  // A numeric-pad code maps back to the numeric-pad key, not to the arrow sharing it.
  EXPECT_EQ(MapVirtualKeyA(0x4B, MAPVK_VSC_TO_VK), static_cast<UINT>(VK_NUMPAD0 + 4));
  // A scan code without a key, and further down a key without a character, both give 0.
  EXPECT_EQ(MapVirtualKeyA(0x7F, MAPVK_VSC_TO_VK), 0u);
  EXPECT_EQ(MapVirtualKeyA('X', MAPVK_VK_TO_CHAR), static_cast<UINT>('X'));
  EXPECT_EQ(MapVirtualKeyA(VK_OEM_2, MAPVK_VK_TO_CHAR), static_cast<UINT>('/'));
  EXPECT_EQ(MapVirtualKeyA(VK_LEFT, MAPVK_VK_TO_CHAR), 0u);
}

TEST_F(InputTest, ContextMenuComesFromTheDefaultHandlingOfTheRightButtonAndTheMenuKey) {
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, left_, 5);
  bool eatRightUp = false;
  // Keeps back only the release of the right button, and only while `eatRightUp` is set; other
  // messages go on to the default handling.
  TheRecorder().handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    result = 0;
    return eatRightUp && message == WM_RBUTTONUP;
  };
  // Returns the WM_CONTEXTMENU messages since the last call and clears the recorder, so each check
  // sees only its own click or key.
  auto contextMenus = [&] {
    lumira::test::Pump();
    std::vector<lumira::test::Seen> out;
    for (const auto& s : TheRecorder().seen)
      if (s.message == WM_CONTEXTMENU) out.push_back(s);
    TheRecorder().Clear();
    return out;
  };
  TheRecorder().Clear();
  // The point lies in the child, which covers x and y from 10 to 39 of left_. The default handling
  // of the release sends WM_CONTEXTMENU to the child, and the default handling of that passes it
  // on to the parent with wParam unchanged.
  InjectMouseButton(MouseButton::Right, true, POINT{25, 30});
  InjectMouseButton(MouseButton::Right, false, POINT{25, 30});
  auto seen = contextMenus();
  ASSERT_EQ(seen.size(), 2u) << "the child asks, and passes it to its parent";
  EXPECT_EQ(seen[0].window, child);
  EXPECT_EQ(seen[1].window, left_);
  EXPECT_EQ(reinterpret_cast<HWND>(seen[1].wParam), child) << "naming the window clicked";
  EXPECT_EQ(seen[1].lParam, MAKELPARAM(25, 30)) << "at the screen point";

  eatRightUp = true;
  InjectMouseButton(MouseButton::Right, true, POINT{25, 30});
  InjectMouseButton(MouseButton::Right, false, POINT{25, 30});
  EXPECT_TRUE(contextMenus().empty()) << "a window that handles the release itself gets none";
  eatRightUp = false;

  SetActiveWindow(left_);
  // With the focus on left_, which has no parent to pass the message to, one message is expected
  // instead of two.
  SetFocus(left_);
  InjectKey(VK_APPS, true);
  InjectKey(VK_APPS, false);
  seen = contextMenus();
  ASSERT_EQ(seen.size(), 1u);
  // A menu asked for by key has -1 as its lParam; the cast compares the low 32 bits, whatever the
  // width of LPARAM.
  EXPECT_EQ(static_cast<DWORD>(seen[0].lParam), 0xFFFFFFFFu) << "from the keyboard: no position";
  TheRecorder().handler = nullptr;
  DestroyWindow(child);
}

TEST_F(InputTest, KeysGoToTheFocusOfTheMomentTheyAreRead) {
  HWND first = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, left_, 1);
  HWND second = MakeWindow(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, left_, 2);
  TheRecorder().handler = [&](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    // Tab in `first` moves the focus on, as a dialog would. The message counts as handled, and all
    // others go their usual way.
    if (window != first || message != WM_KEYDOWN || wParam != VK_TAB) return false;
    SetFocus(second);
    result = 0;
    return true;
  };
  SetActiveWindow(left_);
  SetFocus(first);
  lumira::test::Pump();
  TheRecorder().Clear();
  // Typed ahead: all pressed before the first is read.
  for (int key : {VK_TAB, static_cast<int>('A')}) {
    InjectKey(key, true);
    InjectKey(key, false);
  }
  lumira::test::Pump();
  // Only the press of Tab is read while `first` has the focus. Had the target been chosen at
  // injection, its release and the whole of A would have come here too.
  EXPECT_EQ(TheRecorder().MessagesOf(first, {WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN}));
  EXPECT_EQ(TheRecorder().MessagesOf(second, {WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
            (std::vector<UINT>{WM_KEYUP, WM_KEYDOWN, WM_CHAR, WM_KEYUP}))
      << "the Tab's release and the letter follow the focus";
  TheRecorder().handler = nullptr;
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST_F(InputTest, SetCursorAsksUnderThePointerAndTheDefaultShowsClassOrBorderCursors) {
  // The frame is 4 pixels wide, so the window's border covers x 400 to 403 on the left and y 96 to
  // 99 at the bottom, where the cases below point.
  HWND framed = MakeWindow(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 400, 0, 100, 100);
  lumira::test::Pump();
  TheRecorder().Clear();
  struct Case {
    const char* what;
    POINT screen;
    LRESULT hit;
    LPCSTR cursor;
  } cases[] = {
      {"client area: the class cursor, here none", {450, 50}, HTCLIENT, nullptr},
      {"left border", {401, 50}, HTLEFT, IDC_SIZEWE},
      {"bottom border", {450, 98}, HTBOTTOM, IDC_SIZENS},
      {"top-right corner", {498, 1}, HTTOPRIGHT, IDC_SIZENESW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that a cursor left by the previous case cannot pass for this one's answer.
    SetCursor(nullptr);
    TheRecorder().Clear();
    InjectMouseMove(c.screen);
    // Points at an entry inside the recorder, so it is good only until the recorder is cleared or
    // takes another message; the checks therefore run without a pump.
    const lumira::test::Seen* asked = nullptr;
    for (const auto& s : TheRecorder().seen)
      if (s.message == WM_SETCURSOR) asked = &s;
    ASSERT_TRUE(asked) << "sent before the move is posted";
    EXPECT_EQ(asked->window, framed);
    // The hit code is a signed 16-bit value in the low word, as some codes are negative. The high
    // word names the mouse message that caused the question.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(asked->lParam)), c.hit);
    EXPECT_EQ(HIWORD(asked->lParam), WM_MOUSEMOVE);
    EXPECT_EQ(GetCursor(), c.cursor ? LoadCursor(nullptr, c.cursor) : nullptr);
  }
  TheRecorder().Clear();
  InjectMouseButton(MouseButton::Left, true, POINT{450, 50});
  bool askedOnPress = false;
  // A press asks again, now naming WM_LBUTTONDOWN, though the pointer may not have moved since the
  // last question.
  for (const auto& s : TheRecorder().seen)
    askedOnPress = askedOnPress || (s.message == WM_SETCURSOR && HIWORD(s.lParam) == WM_LBUTTONDOWN);
  EXPECT_TRUE(askedOnPress);
  InjectMouseButton(MouseButton::Left, false, POINT{450, 50});
  DestroyWindow(framed);
}

TEST(Cursors, StandardShapesAreSharedAndUnknownOnesRefused) {
  const LPCSTR shapes[] = {IDC_ARROW,  IDC_IBEAM,  IDC_WAIT,    IDC_CROSS, IDC_UPARROW, IDC_SIZENWSE,    IDC_SIZENESW,
                           IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO,    IDC_HAND,    IDC_APPSTARTING, IDC_HELP};
  std::vector<HCURSOR> seen;
  for (LPCSTR shape : shapes) {
    HCURSOR cursor = LoadCursor(nullptr, shape);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(LoadCursor(nullptr, shape), cursor) << "one handle per shape";
    // Each handle is looked for among those of the earlier shapes, so two shapes sharing one
    // handle would fail here.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), cursor), 0) << "a handle of its own";
    seen.push_back(cursor);
  }
  // Neither a number outside the standard set nor a plain name gets a cursor when no module is
  // given.
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(32600)), nullptr);
  EXPECT_EQ(LoadCursor(nullptr, "arrow"), nullptr);
  SetCursor(seen[0]);
  EXPECT_EQ(SetCursor(seen[1]), seen[0]) << "the previous cursor";
  EXPECT_EQ(GetCursor(), seen[1]);
  SetCursor(nullptr);
}

TEST(Cursors, TheProgramsOwnComeFromTheirPicturesAndPointWithTheirMiddle) {
  lumira::test::TempDir folder;
  const std::string oldStrings = ResourceStrings::Instance().GetPath();
  // The pictures are looked for in a folder `cursors` beside the strings file, so moving that path
  // brings the test's own folder into use. The instance is shared, and the old path is put back at
  // the end.
  ResourceStrings::Instance().SetPath(folder.file("strings.txt"));
  std::filesystem::create_directories(folder.path() / "cursors");
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 24, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<uint32_t*>(bits);
  // The top byte is alpha: the left 12 columns are opaque red and the right 12 fully clear.
  for (int i = 0; i < 24 * 16; ++i) pixels[i] = i % 24 < 12 ? 0xFFFF0000u : 0x00000000u;
  ASSERT_TRUE(SaveBitmapToPng(picture, folder.file("cursors/1228.png").c_str(), TRUE));
  DeleteObject(picture);

  HCURSOR eye = LoadCursor(GetModuleHandle(nullptr), MAKEINTRESOURCE(1228));
  ASSERT_TRUE(eye);
  EXPECT_EQ(LoadCursor(GetModuleHandle(nullptr), MAKEINTRESOURCE(1228)), eye) << "one handle per cursor";
  ICONINFO icon{};
  ASSERT_TRUE(GetIconInfo(eye, &icon));
  EXPECT_FALSE(icon.fIcon);
  // The hot spot is the middle of the picture: 24 / 2 = 12 and 16 / 2 = 8.
  EXPECT_EQ(icon.xHotspot, 12u);
  EXPECT_EQ(icon.yHotspot, 8u);
  BITMAP shape{};
  GetObject(icon.hbmColor, sizeof shape, &shape);
  EXPECT_EQ(shape.bmWidth, 24);
  EXPECT_EQ(shape.bmHeight, 16);
  // GetIconInfo hands out bitmaps that belong to the caller, so they are deleted here; the cursor
  // keeps its own.
  DeleteObject(icon.hbmColor);
  DeleteObject(icon.hbmMask);
  EXPECT_EQ(lumira::user::StandardCursorShape(eye), 0) << "not one of the standard shapes";
  EXPECT_EQ(LoadCursor(GetModuleHandle(nullptr), MAKEINTRESOURCE(1229)), nullptr) << "no picture, no cursor";
  ResourceStrings::Instance().SetPath(oldStrings);
}

TEST(SystemMetrics, ScreenAndFrameSizes) {
  // A maximized window reaches past the screen by its frame on both sides: 1024 + 2 * 4 = 1032. An
  // index that names no metric gives 0.
  struct Case {
    int index;
    int expected;
  } cases[] = {
      {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CXMAXIMIZED, 1032}, {SM_CYCAPTION, 20}, {SM_CXFRAME, 4},
      {SM_CXBORDER, 1},    {SM_CXICON, 32},    {SM_CXSMICON, 16},      {SM_CMONITORS, 1},  {-5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.expected) << "index " << c.index;
}

}  // namespace

namespace {

TEST(AsyncKeyStateTest, AShortPressBetweenTwoPollsIsSeenOnce) {
  // Uses up a press that an earlier test may have left noted, as each call clears the "pressed
  // since the last call" bit.
  GetAsyncKeyState(VK_RIGHT);
  lumira::user::InjectKey(VK_RIGHT, true);
  // The top bit means down now and the lowest bit pressed since the last call. The cast keeps the
  // negative SHORT from being extended before the comparison.
  EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_RIGHT)), 0x8001u) << "down, pressed since";
  EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_RIGHT)), 0x8000u) << "still down";
  lumira::user::InjectKey(VK_RIGHT, false);
  lumira::user::InjectKey(VK_RIGHT, true);
  lumira::user::InjectKey(VK_RIGHT, false);
  EXPECT_EQ(GetAsyncKeyState(VK_RIGHT), 1) << "up again, but pressed since";
  EXPECT_EQ(GetAsyncKeyState(VK_RIGHT), 0);
  // Reads away the key messages injected here, so that they do not wait for the next test.
  lumira::test::Pump();
}

TEST_F(InputTest, ProgramFocusChangesReachEveryTopLevelWindowOnce) {
  const HWND hidden = MakeWindow(WS_POPUP, 400, 0, 50, 50);
  const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, left_);
  SetActiveWindow(right_);
  lumira::test::Pump();
  struct Step {
    const char* what;
    bool active;
    int notices;  // WM_ACTIVATEAPP each top-level window gets
    bool foregroundShown;
  };
  // The steps run in this order on one state: each starts with the program active or not as the
  // step before left it, and only a change sends notices.
  const Step steps[] = {
      {"another program takes the focus", false, 1, false},
      {"the same news again changes nothing", false, 0, false},
      {"the program comes back", true, 1, true},
      {"already active", true, 0, true},
  };
  for (const Step& step : steps) {
    TheRecorder().Clear();
    lumira::user::InjectProgramActivation(step.active);
    lumira::test::Pump();
    for (HWND top : {left_, right_, hidden}) {
      int count = 0;
      for (const auto& seen : TheRecorder().seen)
        if (seen.window == top && seen.message == WM_ACTIVATEAPP) {
          ++count;
          EXPECT_EQ(seen.wParam != 0, step.active) << step.what;
        }
      EXPECT_EQ(count, step.notices) << step.what;
    }
    EXPECT_TRUE(TheRecorder().MessagesOf(child, {WM_ACTIVATEAPP}).empty()) << step.what;
    // While another program has the focus there is no foreground window to report, but the
    // thread's active window is still remembered.
    EXPECT_EQ(GetForegroundWindow(), step.foregroundShown ? right_ : nullptr) << step.what;
    EXPECT_EQ(GetActiveWindow(), right_) << step.what << ": the program's own activation stays";
  }
  // Later tests need the program active, whatever the last step was.
  lumira::user::InjectProgramActivation(true);
  DestroyWindow(child);
  DestroyWindow(hidden);
}

}  // namespace

namespace {

// A window of its own thread, which answers its messages until it is
// closed; WM_APP asks that thread for its focus.
class WindowOnItsOwnThread {
 public:
  // Windows belong to the thread that creates them, so the new thread has to create this one
  // itself. The constructor waits for the handle, so `window` and `threadId` are set before a test
  // can use them.
  WindowOnItsOwnThread() {
    std::promise<HWND> made;
    auto handle = made.get_future();
    thread_ = std::thread([&made] {
      // A static inside the lambda, so that the class is registered once however many of these
      // objects are made; a second registration of the same name would fail.
      static const ATOM registered = [] {
        WNDCLASS c{};
        c.lpfnWndProc = &Proc;
        c.lpszClassName = "LumiraOtherThreadWindow";
        return RegisterClass(&c);
      }();
      (void)registered;
      made.set_value(CreateWindowEx(0, "LumiraOtherThreadWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr));
      // Messages sent from the test's thread are also answered in here, while GetMessage waits;
      // without this loop SendMessage would not return.
      MSG message;
      while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
    });
    window = handle.get();
    threadId = GetWindowThreadProcessId(window, nullptr);
  }
  ~WindowOnItsOwnThread() {
    // The default handling of WM_CLOSE destroys the window, WM_DESTROY posts the quit message, and
    // GetMessage returns 0, which ends the loop. This has to come first, or join() would wait
    // forever.
    SendMessage(window, WM_CLOSE, 0, 0);
    thread_.join();
  }
  // SendMessage runs Proc on the window's own thread, so GetFocus there answers for that thread
  // and not for the caller.
  HWND FocusOfItsThread() const { return reinterpret_cast<HWND>(SendMessage(window, WM_APP, 0, 0)); }

  HWND window = nullptr;
  DWORD threadId = 0;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) return reinterpret_cast<LRESULT>(GetFocus());
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
  }
  std::thread thread_;
};

// The focus is kept per thread: a window of another thread takes it from
// this one only while this thread shares that thread's input, and after
// the detach each thread has its own focus again.
TEST_F(InputTest, AThreadSetsAnotherThreadsFocusOnlyWhileAttachedToIt) {
  WindowOnItsOwnThread other;
  ASSERT_TRUE(other.window);
  const DWORD own = GetCurrentThreadId();
  SetFocus(left_);
  ASSERT_EQ(GetFocus(), left_);
  // Refused: null is returned and neither thread's focus changes.
  EXPECT_EQ(SetFocus(other.window), nullptr) << "not attached";
  EXPECT_EQ(GetFocus(), left_);
  EXPECT_NE(other.FocusOfItsThread(), other.window);

  EXPECT_FALSE(AttachThreadInput(own, own, TRUE)) << "a thread shares its own input already";
  // From here until the detach both threads read and set one common focus.
  ASSERT_TRUE(AttachThreadInput(own, other.threadId, TRUE));
  EXPECT_FALSE(AttachThreadInput(other.threadId, own, TRUE)) << "no circle";
  SetFocus(other.window);
  EXPECT_EQ(GetFocus(), other.window) << "shared";
  EXPECT_EQ(other.FocusOfItsThread(), other.window);
  // Detaching takes the same pair in the same order, and works only once for each attach.
  ASSERT_TRUE(AttachThreadInput(own, other.threadId, FALSE));
  EXPECT_FALSE(AttachThreadInput(own, other.threadId, FALSE)) << "detached already";

  EXPECT_EQ(other.FocusOfItsThread(), other.window) << "the other thread keeps what it took";
  // The focus from before the attach comes back: sharing did not overwrite it with other.window.
  EXPECT_EQ(GetFocus(), left_) << "this thread's own focus again";
  EXPECT_EQ(SetFocus(other.window), nullptr);
}

}  // namespace

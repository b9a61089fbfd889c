// Mouse and keyboard: routing injected input to windows, capture, focus,
// activation, mouse tracking and the key state.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/user/InputInjection.h"
#include "platform/user/KeySource.h"
#include "platform/user/TimerSource.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

using lumira::user::Window;
using lumira::user::WindowSystem;

namespace {

struct LastClick {
  HWND window = nullptr;
  UINT message = 0;
  uint64_t time = 0;
  bool displayTime = false;  // `time` is the display's stamp, not our clock
  POINT point{0, 0};
};
LastClick g_lastClick;  // guarded by the window system's lock

// Whether the keyboard holds the key down now. GetKeyState on the reading
// thread answers as of the key it read last, which for a key pressed
// behind unread ones is not the state it was pressed in.
bool LiveKeyDown(int key) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return (system.KeyState()[key & 0xFF] & 0x80) != 0;
}

// The keys of a mouse message as they stand when it arrives. Shift and Ctrl
// are the keyboard's own: a Ctrl-click behind keys still waiting to be read
// would otherwise be a plain click.
WPARAM MouseKeys() {
  WPARAM keys = 0;
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
  if (LiveKeyDown(VK_SHIFT)) keys |= MK_SHIFT;
  if (LiveKeyDown(VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

LPARAM Pack(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// A client-area message's place in its window: the window system gives it
// when the message is read, from the screen place the message carries, as
// the window stands then.
constexpr LPARAM kPlacedWhenRead = 0;

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT screen, UINT statusBit) {
  auto queue = platform::MessageQueue::ForThread(lumira::user::WindowThread(window));
  if (queue) queue->Post(MSG{window, message, wParam, lParam, GetTickCount(), screen}, statusBit);
}

// The window under the point that does not answer HTTRANSPARENT, with its
// hit code. Past one that does, the search goes on beneath it: to a sibling
// under the point (the controls inside a group box listed before them), else
// to its parent, else to the window below.
HWND HitWindow(POINT screen, LRESULT* hit) {
  constexpr size_t kMaxPassed = 64;  // a bound for windows that all pass the mouse on
  std::vector<HWND> passed;
  for (HWND window = WindowFromPoint(screen); window && passed.size() < kMaxPassed;
       window = lumira::user::WindowFromPointBeneath(screen, passed)) {
    *hit = SendMessage(window, WM_NCHITTEST, 0, Pack(screen));
    if (*hit != HTTRANSPARENT) return window;
    passed.push_back(window);
  }
  return nullptr;
}

// The last enabled window that `root` owns, directly or through its owned
// windows, in front of the others: the dialog a modal run put over it.
void ActivateEnabledPopup(HWND root) {
  auto& system = WindowSystem::Instance();
  HWND popup = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    for (HWND top : system.TopLevels()) {
      Window* w = system.Find(top);
      if (!w || top == root || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED)) continue;
      for (Window* o = system.Find(w->owner); o; o = system.Find(o->owner))
        if (o->handle == root) {
          popup = top;
          break;
        }
      if (popup) break;
    }
  }
  if (popup) SetActiveWindow(popup);
}

void UpdateTracking(HWND target, LRESULT hit, POINT screen) {
  auto& system = WindowSystem::Instance();
  HWND leave = nullptr;
  DWORD leaveFlags = 0;
  HWND hover = nullptr;
  DWORD hoverTime = 0;
  {
    std::lock_guard lock(system.Mutex());
    auto& tracking = system.MouseTracking();
    if (!tracking.window) return;
    const bool nonClient = (tracking.flags & TME_NONCLIENT) != 0;
    const bool inside = target == tracking.window && (nonClient ? hit != HTCLIENT : hit == HTCLIENT);
    if (!inside && (tracking.flags & TME_LEAVE)) {
      leave = tracking.window;
      leaveFlags = tracking.flags;
      tracking = WindowSystem::Tracking{};
    } else if (inside && (tracking.flags & TME_HOVER)) {
      hover = tracking.window;
      hoverTime = tracking.hoverTime;
    }
  }
  if (leave) {
    if (auto timers = system.Timers(lumira::user::WindowThread(leave))) timers->CancelHover();
    Post(leave, (leaveFlags & TME_NONCLIENT) ? 0x02A2 : WM_MOUSELEAVE, 0, 0, screen, QS_POSTMESSAGE);
  } else if (hover) {
    POINT client = screen;
    ScreenToClient(hover, &client);
    if (auto timers = system.Timers(lumira::user::WindowThread(hover))) timers->SetHover(hover, hoverTime, client);
    platform::MessageQueue::Wake();
  }
}

// Keys pressed since the last GetAsyncKeyState of each; under the window
// system's lock.
std::array<bool, 256>& PressedSinceAsyncQuery() {
  static std::array<bool, 256> pressed{};
  return pressed;
}

void SetKey(int key, bool down) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  BYTE& state = system.KeyState()[key & 0xFF];
  if (down) PressedSinceAsyncQuery()[static_cast<size_t>(key & 0xFF)] = true;
  if (down)
    state = static_cast<BYTE>((state & 0x01) | 0x80);
  else
    state = static_cast<BYTE>((state & 0x80) ? ((state ^ 0x01) & 0x01) : (state & 0x01));
}

// Keys and typed text go to the thread of the foreground window; which of
// its windows gets them is decided when the thread reads them.
// `foreground`, when given, takes the window whose thread gets the keys.
std::shared_ptr<lumira::user::KeySource> ForegroundKeys(HWND* foreground = nullptr) {
  auto& system = WindowSystem::Instance();
  DWORD thread = 0;
  {
    std::lock_guard lock(system.Mutex());
    if (foreground) *foreground = system.Foreground();
    if (Window* f = system.Find(system.Foreground())) thread = f->threadId;
  }
  return thread ? system.Keys(thread) : nullptr;
}

void SendActivate(HWND window, WPARAM state, HWND other) {
  if (!IsWindow(window)) return;
  SendMessage(window, WM_NCACTIVATE, state != WA_INACTIVE, 0);
  SendMessage(window, WM_ACTIVATE, MAKEWPARAM(state, IsIconic(window)), reinterpret_cast<LPARAM>(other));
}

}  // namespace

namespace lumira::user {

void InjectMouseMove(POINT screen) {
  auto& system = WindowSystem::Instance();
  HWND capture = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    system.CursorPos() = screen;
    capture = system.Capture();
  }
  LRESULT hit = HTCLIENT;
  HWND target = capture ? capture : HitWindow(screen, &hit);
  UpdateTracking(target, hit, screen);
  if (!target) return;
  if (!capture) SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, WM_MOUSEMOVE));
  if (hit == HTCLIENT) {
    Post(target, WM_MOUSEMOVE, MouseKeys(), kPlacedWhenRead, screen, QS_MOUSEMOVE);
  } else {
    Post(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), Pack(screen), screen, QS_MOUSEMOVE);
  }
}

void InjectMouseButton(MouseButton button, bool down, POINT screen, uint32_t pressTime) {
  static const UINT downMessages[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static const int keys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  const int index = static_cast<int>(button);
  auto& system = WindowSystem::Instance();
  HWND capture = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    system.CursorPos() = screen;
    capture = system.Capture();
  }
  SetKey(keys[index], down);
  LRESULT hit = HTCLIENT;
  HWND target = capture ? capture : HitWindow(screen, &hit);
  if (!target) return;
  // A disabled window takes no clicks; a press brings forward the window
  // that disabled it (the modal dialog it owns), as the desktop does.
  if (!capture && !IsWindowEnabled(target)) {
    if (down) ActivateEnabledPopup(GetAncestor(target, GA_ROOT));
    return;
  }
  UINT message = down ? downMessages[index] : downMessages[index] + 1;
  if (down && !capture) {
    HWND root = GetAncestor(target, GA_ROOT);
    const LRESULT activate =
        SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), MAKELPARAM(hit, message));
    if (activate != MA_NOACTIVATE && root != GetActiveWindow() &&
        !(GetWindowLongPtr(root, GWL_EXSTYLE) & WS_EX_NOACTIVATE))
      SetActiveWindow(root);
  }
  if (down) {
    // A second press of the same button on the same window soon and near
    // enough is a double click for classes that ask for one.
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(target);
    const bool displayTime = pressTime != 0;
    const uint64_t now = displayTime ? pressTime : TimerSource::NowMilliseconds();
    // The display's stamps wrap around after 49 days, as 32-bit times do.
    const uint64_t since = displayTime ? static_cast<uint32_t>(pressTime - static_cast<uint32_t>(g_lastClick.time))
                                       : now - g_lastClick.time;
    const bool wantsDouble = w && (w->windowClass->style & CS_DBLCLKS);
    if (wantsDouble && g_lastClick.window == target && g_lastClick.message == message &&
        g_lastClick.displayTime == displayTime && since <= GetDoubleClickTime() &&
        std::abs(screen.x - g_lastClick.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
        std::abs(screen.y - g_lastClick.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
      message += 2;
      g_lastClick = LastClick{};
    } else {
      g_lastClick = LastClick{target, message, now, displayTime, screen};
    }
  }
  if (!capture) SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, message));
  if (hit == HTCLIENT || capture) {
    Post(target, message, MouseKeys(), kPlacedWhenRead, screen, QS_MOUSEBUTTON);
  } else {
    Post(target, message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), Pack(screen), screen,
         QS_MOUSEBUTTON);
  }
}

void InjectMouseWheel(int delta, POINT screen) {
  auto& system = WindowSystem::Instance();
  HWND target = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    system.CursorPos() = screen;
    const DWORD thread = system.Foreground() ? system.Find(system.Foreground())->threadId : 0;
    target = thread ? system.InputState(thread).focus : nullptr;
    if (!target) target = system.Foreground();
  }
  if (!target) target = WindowFromPoint(screen);
  if (!target) return;
  Post(target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(), static_cast<WORD>(delta)), Pack(screen), screen, QS_MOUSEBUTTON);
}

namespace {

// Keys that a PC keyboard sends with the extended prefix; the key message flags them.
bool IsExtendedKey(int virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_SNAPSHOT:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_NUMLOCK:
      return true;
    default:
      return false;
  }
}

int GenericKey(int virtualKey) {
  switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return virtualKey;
  }
}

}  // namespace

void InjectKey(int virtualKey, bool down) {
  const bool wasDown = LiveKeyDown(virtualKey);
  SetKey(virtualKey, down);
  if (virtualKey == VK_LSHIFT || virtualKey == VK_RSHIFT) SetKey(VK_SHIFT, down);
  if (virtualKey == VK_LCONTROL || virtualKey == VK_RCONTROL) SetKey(VK_CONTROL, down);
  if (virtualKey == VK_LMENU || virtualKey == VK_RMENU) SetKey(VK_MENU, down);
  HWND foreground = nullptr;
  auto keys = ForegroundKeys(&foreground);
  // Where a pressed key went, for a key that seemed lost.
  if (down) {
    char line[96];
    std::snprintf(line, sizeof line, "keys: key %#x goes to %s %p\n", static_cast<unsigned>(virtualKey),
                  keys ? "the thread of the foreground window" : "nowhere: no thread owns the foreground window",
                  static_cast<void*>(foreground));
    OutputDebugString(line);
  }
  if (!keys) return;
  const bool alt = LiveKeyDown(VK_MENU);
  const bool system_ = (alt && !LiveKeyDown(VK_CONTROL)) || virtualKey == VK_F10 || GenericKey(virtualKey) == VK_MENU;
  UINT message = down ? (system_ ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system_ ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lParam = 1 | static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC) << 16);
  if (IsExtendedKey(virtualKey)) lParam |= 1 << 24;
  if (alt) lParam |= 1 << 29;
  if (wasDown) lParam |= 1 << 30;
  if (!down) lParam |= static_cast<LPARAM>(1u << 31) | (1 << 30);
  POINT cursor;
  GetCursorPos(&cursor);
  lumira::user::KeySource::KeyStates after{};
  {
    auto& system = WindowSystem::Instance();
    std::lock_guard lock(system.Mutex());
    std::copy(system.KeyState(), system.KeyState() + after.size(), after.begin());
  }
  keys->Add(MSG{nullptr, message, static_cast<WPARAM>(GenericKey(virtualKey)), lParam, GetTickCount(), cursor}, after);
}

void InjectAppCommand(int appCommand) {
  auto& system = WindowSystem::Instance();
  HWND target = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    const DWORD thread = system.Foreground() ? system.Find(system.Foreground())->threadId : 0;
    target = thread ? system.InputState(thread).focus : nullptr;
    if (!target) target = system.Foreground();
  }
  if (!target) return;
  POINT cursor;
  GetCursorPos(&cursor);
  Post(target, WM_APPCOMMAND, reinterpret_cast<WPARAM>(target), MAKELPARAM(0, appCommand), cursor, QS_POSTMESSAGE);
}

void InjectText(const char* utf8Text) {
  if (!utf8Text) return;
  auto keys = ForegroundKeys();
  if (!keys) return;
  POINT cursor;
  GetCursorPos(&cursor);
  const char* end = utf8Text + std::strlen(utf8Text);
  for (const char* p = utf8Text; p < end;) {
    size_t length = 0;
    const char32_t cp = utf8::Decode(p, end, &length);
    p += std::max<size_t>(length, 1);
    keys->Add(MSG{nullptr, WM_CHAR, static_cast<WPARAM>(cp), 1, GetTickCount(), cursor});
  }
}

bool KeysUnread() {
  auto keys = ForegroundKeys();
  return keys && keys->MillisecondsUntilReady(nullptr, 0, 0) == 0;
}

void InjectProgramActivation(bool active) {
  auto& system = WindowSystem::Instance();
  std::vector<std::pair<HWND, DWORD>> targets;
  {
    std::lock_guard lock(system.Mutex());
    if (system.ProgramActive() == active) return;
    system.SetProgramActive(active);
    for (HWND top : system.TopLevels())
      if (const Window* window = system.Find(top)) targets.emplace_back(top, window->threadId);
  }
  // Windows of other threads learn it from their own queues; a send to
  // them from here could wait on a thread that waits on this one.
  const DWORD self = GetCurrentThreadId();
  for (const auto& [window, thread] : targets) {
    if (!IsWindow(window)) continue;
    if (thread == self)
      SendMessage(window, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
    else
      PostMessage(window, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
  }
}

}  // namespace lumira::user

HWND SetCapture(HWND window) {
  auto& system = WindowSystem::Instance();
  HWND old = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    if (window && !system.Find(window)) return nullptr;
    old = system.Capture();
    system.SetCaptureWindow(window);
  }
  if (old && old != window) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return old;
}

BOOL ReleaseCapture() {
  auto& system = WindowSystem::Instance();
  HWND old = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    old = system.Capture();
    system.SetCaptureWindow(nullptr);
  }
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(system.Capture());
  return w && w->threadId == GetCurrentThreadId() ? w->handle : nullptr;
}

HWND SetFocus(HWND window) {
  auto& system = WindowSystem::Instance();
  HWND old = nullptr;
  HWND root = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    auto& state = system.InputState(GetCurrentThreadId());
    old = state.focus;
    if (window) {
      Window* w = system.Find(window);
      if (!w || system.InputThread(w->threadId) != system.InputThread(GetCurrentThreadId())) return nullptr;
      for (Window* a = w; a; a = system.Find(a->parent))
        if (a->style & WS_DISABLED) return nullptr;
      root = system.Root(w)->handle;
    }
  }
  if (window == old) return old;
  if (root && GetActiveWindow() != root) {
    // Activation may already have moved the focus.
    SetActiveWindow(root);
    if (GetFocus() == window) return old;
  }
  {
    std::lock_guard lock(system.Mutex());
    auto& state = system.InputState(GetCurrentThreadId());
    old = state.focus;
    state.focus = window;
  }
  if (window == old) return old;
  if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window && GetFocus() == window) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.InputState(GetCurrentThreadId()).focus;
}

BOOL AttachThreadInput(DWORD from, DWORD to, BOOL attach) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.AttachInput(from, to, attach != FALSE) ? TRUE : FALSE;
}

HWND SetActiveWindow(HWND window) {
  auto& system = WindowSystem::Instance();
  HWND old = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    if (window) {
      Window* w = system.Find(window);
      if (!w || system.InputThread(w->threadId) != system.InputThread(GetCurrentThreadId())) return nullptr;
      window = system.Root(w)->handle;
    }
    auto& state = system.InputState(GetCurrentThreadId());
    old = state.active;
    if (old == window) return old;
    state.active = window;
    if (window) system.SetForeground(window);
  }
  SendActivate(old, WA_INACTIVE, window);
  if (window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendActivate(window, WA_ACTIVE, old);
  } else if (GetFocus()) {
    SetFocus(nullptr);
  }
  return old;
}

HWND GetActiveWindow() {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.InputState(GetCurrentThreadId()).active;
}

HWND GetForegroundWindow() {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.ProgramActive() ? system.Foreground() : nullptr;
}

BOOL SetForegroundWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  if (lumira::user::WindowThread(window) == GetCurrentThreadId()) return SetActiveWindow(window) || TRUE;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  system.SetForeground(window);
  return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize < sizeof(TRACKMOUSEEVENT)) return FALSE;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  auto& tracking = system.MouseTracking();
  if (track->dwFlags & TME_QUERY) {
    *track = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), tracking.flags, tracking.window, tracking.hoverTime};
    return TRUE;
  }
  if (!system.Find(track->hwndTrack)) return FALSE;
  if (track->dwFlags & TME_CANCEL) {
    if (tracking.window == track->hwndTrack) tracking.flags &= ~(track->dwFlags & (TME_HOVER | TME_LEAVE));
    if (!(tracking.flags & (TME_HOVER | TME_LEAVE))) tracking = WindowSystem::Tracking{};
    return TRUE;
  }
  tracking.window = track->hwndTrack;
  tracking.flags = track->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
  tracking.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? 400 : track->dwHoverTime;
  return TRUE;
}

SHORT GetKeyState(int virtualKey) {
  auto& system = WindowSystem::Instance();
  BYTE state = 0;
  // Keyboard keys as of the key message read last; the mouse buttons live.
  const int key = virtualKey & 0xFF;
  const bool mouseButton =
      key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON || key == VK_XBUTTON1 || key == VK_XBUTTON2;
  auto keys = mouseButton ? nullptr : system.Keys(GetCurrentThreadId());
  if (!keys || !keys->ReadState(key, state)) {
    std::lock_guard lock(system.Mutex());
    state = system.KeyState()[key];
  }
  return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

// The high bit while the key is down, the low bit when it went down since
// the last call for it, so that a short press between two polls is seen.
SHORT GetAsyncKeyState(int virtualKey) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  const size_t key = static_cast<size_t>(virtualKey & 0xFF);
  const bool down = (system.KeyState()[key] & 0x80) != 0;
  const bool pressed = std::exchange(PressedSinceAsyncQuery()[key], false);
  return static_cast<SHORT>((down ? 0x8000 : 0) | (pressed ? 1 : 0));
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  *point = system.CursorPos();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  lumira::user::InjectMouseMove(POINT{x, y});
  return TRUE;
}

UINT GetDoubleClickTime() { return 500; }

BOOL DragDetect(HWND, POINT) { return FALSE; }

#include "platform/display/SdlDisplay.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/Display.h"
#include "platform/display/SdlKeys.h"
#include "platform/display/ConnectionWatch.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/user/InputInjection.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"

// Xlib's macros (None, Bool, Status) come after the platform's headers.
#include <SDL2/SDL_syswm.h>

namespace lumira::display {

namespace {

// How often SDL's events are collected while the GUI thread waits on a
// clock.
constexpr uint64_t kPollMilliseconds = 10;
// After input SDL is asked on the clock for this long: an input method may
// deliver typed text over a connection of its own, which is not watched.
constexpr uint64_t kAfterInputMilliseconds = 1000;
// Changed pictures wait at most this long for the windows still to be
// drawn, so that a window that keeps asking to be drawn still shows.
constexpr uint64_t kPresentDeferralMilliseconds = 200;
// How often a window the desktop refused is asked for again, a poll apart
// (some ten seconds).
constexpr int kWindowTries = 1000;
// How long a pointer event waits at most for the GUI thread to read the
// mouse messages before it: a loop that reads only some messages must not
// hold a click or a move back for good.
constexpr uint64_t kPointerHoldMilliseconds = 250;

uint64_t SdlDisplayNow() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

POINT Plus(POINT origin, int x, int y) { return POINT{origin.x + x, origin.y + y}; }

// SDL's video on the desktop the environment names. Left to itself SDL
// takes the next driver that starts when the X server does not answer at
// once (a loaded machine), the off-screen one among them, and the program
// then runs with every window invisible; so on an X desktop only X11 is
// taken, asked a few times, and a refusal is told.
bool StartVideo() {
  const bool x11Only = OnlyX11Desktop();
  if (x11Only) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  constexpr int kTries = 40;  // some ten seconds
  for (int attempt = 1;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      if (attempt > 1) std::fprintf(stderr, "lumira: the display answered at attempt %d\n", attempt);
      return true;
    }
    if (attempt == 1 || attempt == kTries)
      std::fprintf(stderr, "lumira: the display does not start%s: %s\n", attempt == kTries ? " (given up)" : "",
                   SDL_GetError());
    if (!x11Only || attempt == kTries) return false;
    SDL_Delay(250);
  }
}

}  // namespace

std::shared_ptr<SdlDisplay> SdlDisplay::Create() {
  // Pictures are made by the window system; SDL only copies them to the
  // desktop. Its own framebuffer keeps shaped windows shaped, where a
  // framebuffer over a graphics context would make the window anew without
  // its shape.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Whether a click that activates a window is eaten is the window
  // system's to decide (WM_MOUSEACTIVATE). SDL's X11 driver would drop every
  // press it reads within 10 ms of a focus change, by its own clock: a
  // program busy for a moment reads the focus coming to a window that was
  // just shown or activated together with the user's next click, and lost
  // that click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (!StartVideo()) return nullptr;
  auto display = std::shared_ptr<SdlDisplay>(new SdlDisplay());
  const char* trace = std::getenv("LUMIRA_TRACE_DISPLAY");
  display->tracing_ = trace && *trace && std::string_view(trace) != "0";
  if (display->tracing_) {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::fprintf(stderr, "lumira: display: SDL video on \"%s\"\n", driver ? driver : "");
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0) display->screen_ = SIZE{mode.w, mode.h};
  // Typed text comes from SDL's text input, in the keyboard layout and
  // input method of the desktop; keys without text (Enter, Tab, Backspace,
  // Escape, Ctrl+letter) get their characters from TranslateMessage.
  SDL_StartTextInput();
  // Drags from other programs are answered by the platform's own drag and
  // drop (with the drop target's effect); SDL would answer the same
  // messages with a copy of its own.
  for (Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE}) SDL_EventState(type, SDL_DISABLE);
  // The X server's own time of each button press, which SDL's button events
  // do not carry: a double click is told by it however late it is read.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return display;
}

SdlDisplay::~SdlDisplay() {
  watching_ = false;
  watch_.reset();
  shown_.clear();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

template <class Change>
void SdlDisplay::Note(Change change) {
  {
    std::lock_guard lock(mutex_);
    change();
  }
  pending_ = true;
  platform::MessageQueue::Wake();
}

void SdlDisplay::Trace(const char* what, HWND window) {
  if (!tracing_) return;
  RECT r{};
  GetWindowRect(window, &r);
  const std::string caption = user::WindowCaption(window);
  std::fprintf(stderr, "lumira: display: %s %p \"%s\" %ldx%ld at %ld,%ld, style %#lx\n", what,
               static_cast<void*>(window), caption.c_str(), static_cast<long>(r.right - r.left),
               static_cast<long>(r.bottom - r.top), static_cast<long>(r.left), static_cast<long>(r.top),
               static_cast<unsigned long>(static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE))));
}

void SdlDisplay::WindowChanged(HWND window) {
  Note([&] { changed_.insert(window); });
}

void SdlDisplay::SurfaceChanged(HWND window) {
  Note([&] { dirty_.insert(window); });
}

void SdlDisplay::WindowDestroyed(HWND window) {
  Note([&] { destroyed_.insert(window); });
}

void SdlDisplay::CursorChanged(HCURSOR cursor) {
  Note([&] {
    cursor_ = cursor;
    cursorChanged_ = true;
  });
}

bool SdlDisplay::PollsOnClock(uint64_t now) const {
  return !watching_ || now - lastEvent_ < kAfterInputMilliseconds || !unshown_.empty() || pointerHeldSince_ != 0;
}

DWORD SdlDisplay::UntilDeferredPresent(uint64_t now) const {
  if (!presentDeferred_) return INFINITE;
  const uint64_t elapsed = now - lastPresent_;
  return elapsed >= kPresentDeferralMilliseconds ? 0 : static_cast<DWORD>(kPresentDeferralMilliseconds - elapsed);
}

DWORD SdlDisplay::MillisecondsUntilReady(HWND, UINT, UINT) {
  if (pending_) return 0;
  const uint64_t now = SdlDisplayNow();
  const DWORD deferred = UntilDeferredPresent(now);
  if (!PollsOnClock(now)) return deferred;
  const uint64_t elapsed = now - lastPoll_;
  return std::min(deferred, elapsed >= kPollMilliseconds ? 0 : static_cast<DWORD>(kPollMilliseconds - elapsed));
}

bool SdlDisplay::Generate(MSG&, HWND, UINT, UINT, bool) {
  const uint64_t now = SdlDisplayNow();
  if (pending_ || UntilDeferredPresent(now) == 0 || (PollsOnClock(now) && now - lastPoll_ >= kPollMilliseconds))
    Poll();
  return false;
}

void SdlDisplay::WatchConnection(const SdlWindow& window) {
  void* connection = window.XConnection();
  if (!connection) return;
  xconnection_ = connection;
  watch_ = std::make_unique<ConnectionWatch>(SdlWindow::XConnectionFd(connection), [this] {
    pending_ = true;
    platform::MessageQueue::WakeFromOutside();
  });
  watching_ = true;
}

bool SdlDisplay::OnX11() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) == "x11";
}

void SdlDisplay::SetXdndProxy(unsigned long proxy) {
  if (proxy == xdndProxy_) return;
  xdndProxy_ = proxy;
  for (const auto& [window, shown] : shown_) shown->AdvertiseXdnd(proxy);
}

unsigned SdlDisplay::SdlWindowId(HWND window) const {
  auto it = shown_.find(window);
  return it == shown_.end() ? 0 : it->second->Id();
}

SdlWindow* SdlDisplay::FindBySdlId(unsigned id, HWND* window) const {
  for (const auto& [handle, shown] : shown_)
    if (shown->Id() == id) {
      *window = handle;
      return shown.get();
    }
  return nullptr;
}

void SdlDisplay::ApplyChanges() {
  std::set<HWND> changed, destroyed;
  bool cursorChanged = false;
  HCURSOR cursor = nullptr;
  {
    std::lock_guard lock(mutex_);
    changed.swap(changed_);
    destroyed.swap(destroyed_);
    for (HWND window : destroyed) lostSurfaces_.erase(window);
    cursorChanged = cursorChanged_;
    cursor = cursor_;
    cursorChanged_ = false;
    pending_ = false;
  }
  for (const auto& [window, tries] : unshown_) changed.insert(window);
  for (HWND window : destroyed) {
    unshown_.erase(window);
    if (tracing_ && shown_.count(window))
      std::fprintf(stderr, "lumira: display: destroyed %p\n", static_cast<void*>(window));
    shown_.erase(window);
    tracedHidden_.erase(window);
    if (window == foreground_) foreground_ = nullptr;
  }
  for (HWND window : changed) {
    if (!IsWindow(window) || (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD)) {
      if (tracing_ && shown_.count(window))
        std::fprintf(stderr, "lumira: display: dropped %p\n", static_cast<void*>(window));
      shown_.erase(window);
      continue;
    }
    const SdlWindow::Kind kind = SdlWindow::KindOf(window);
    auto it = shown_.find(window);
    if (it != shown_.end() && !(it->second->Requested() == kind)) {
      Trace("remakes", window);
      shown_.erase(it);
      it = shown_.end();
    }
    bool newlyShown = false;
    if (it == shown_.end()) {
      if (!IsWindowVisible(window)) {
        if (tracing_ && tracedHidden_.insert(window).second) Trace("passes over hidden", window);
        unshown_.erase(window);
        continue;
      }
      auto made = SdlWindow::Create(window, kind);
      if (!made) {
        // A refusal of the desktop's (a busy or short X server) must not
        // leave a shown window, the main one say, invisible for good.
        const int tries = ++unshown_[window];
        if (tries == 1 || tries == kWindowTries) {
          const std::string caption = user::WindowCaption(window);
          std::fprintf(stderr, "lumira: the window \"%s\" could not be shown%s: %s\n", caption.c_str(),
                       tries == kWindowTries ? " (given up)" : "", SDL_GetError());
        }
        if (tries >= kWindowTries) unshown_.erase(window);
        continue;
      }
      unshown_.erase(window);
      if (xdndProxy_) made->AdvertiseXdnd(xdndProxy_);
      if (!watch_) WatchConnection(*made);
      it = shown_.emplace(window, std::move(made)).first;
      newlyShown = true;
    }
    it->second->Sync();
    // Said once the desktop has it on the screen: a check that reads the
    // line and then types knows that the pointer's crossing into the
    // window came before its keys.
    if (newlyShown) Trace("shows", window);
    if (IsWindowVisible(window)) {
      std::lock_guard lock(mutex_);
      dirty_.insert(window);
    }
  }
  // A dialog's owner coming back to the front, or a shade shown behind a
  // dialog, changes the window system's order; the desktop follows it.
  if (!changed.empty()) {
    std::vector<SdlWindow*> order;
    for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT))
      if (auto it = shown_.find(top); it != shown_.end() && IsWindowVisible(top)) order.push_back(it->second.get());
    SdlWindow::StackInOrder(order);
  }
  // The window system activated a window that is already shown (a dialog
  // ended and its owner is active again): without a window manager nothing
  // else gives it the keyboard.
  // In the background there is none: the window that had it keeps its
  // claim for when the program comes back.
  HWND foreground = GetForegroundWindow();
  if (foreground && foreground != foreground_) {
    foreground_ = foreground;
    auto it = shown_.find(foreground);
    if (it != shown_.end() && IsWindowVisible(foreground))
      Trace(it->second->TakeInputFocus() ? "gives the keyboard to" : "leaves the keyboard elsewhere for", foreground);
  }
  if (cursorChanged) cursors_.Show(cursor);
}

void SdlDisplay::Poll() {
  lastPoll_ = SdlDisplayNow();
  ApplyChanges();
  // Each event is looked at before it is taken: a button event may have to
  // wait for a later poll.
  SDL_Event event;
  for (;;) {
    SDL_PumpEvents();
    if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) break;
    const uint64_t now = SdlDisplayNow();
    if (HoldsBack(&event, now)) break;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) break;
    lastEvent_ = now;
    HandleEvent(&event);
  }
  // Input handled above may have changed windows again.
  ApplyChanges();
  if (std::exchange(focusMoved_, false)) FollowProgramFocus();
  // While a translucent window shows, pictures are shown once the windows
  // waiting to be drawn have been: such a window composes the screen under
  // it at every showing, and a dialog whose controls each caused one drew
  // them over seconds, its timers coming between them, or never. Without
  // one each change shows at once, so that animations stay smooth.
  bool changes = false;
  {
    std::lock_guard lock(mutex_);
    changes = !dirty_.empty();
  }
  std::vector<HWND> composing;
  for (const auto& [window, shown] : shown_)
    if (IsWindowVisible(window) && shown->ShowsComposedScreen()) composing.push_back(window);
  presentDeferred_ = changes && !composing.empty() && SdlDisplayNow() - lastPresent_ < kPresentDeferralMilliseconds &&
                     user::PaintsPendingOnThisThread();
  std::set<HWND> dirty;
  if (!presentDeferred_) {
    std::lock_guard lock(mutex_);
    dirty.swap(dirty_);
  }
  // A window showing the composed screen shows every change below it too.
  if (!dirty.empty()) dirty.insert(composing.begin(), composing.end());
  for (HWND window : dirty) {
    auto it = shown_.find(window);
    if (it != shown_.end() && IsWindowVisible(window)) it->second->Present();
  }
  // Counted from the end of the showing, which may take long itself.
  if (!dirty.empty()) lastPresent_ = SdlDisplayNow();
  if (watch_) {
    watch_->Rearm();
    // Events Xlib read along with the replies above no longer show on the
    // socket: the next wait must not sleep over them.
    // A pointer event held back is asked for on the clock instead.
    if (SdlWindow::HasQueuedXEvents(xconnection_) || (!pointerHeldSince_ && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))) {
      pending_ = true;
      platform::MessageQueue::Wake();
    }
  }
}

// A press or release goes where the window system stands once the GUI
// thread has read the pointer moves before it, as the desktop's own input
// does: a control that holds the capture while the pointer is over it (a
// tip shown) gives it up on the move that leaves it, and a click read in
// the same poll as that move went to the control, not where it was made.
// A move waits in the same way for the presses and releases before it: a
// button holds the capture from its press until it reads the release, and
// a move read in the same poll as that release went to the button, so the
// window the pointer went to never heard of it (the full screen's bars
// stood for good under a pointer that had left them). A press or release
// also waits for the keys typed before it: OK clicked right after typing a
// name closed the dialog before the name's last letters came.
bool SdlDisplay::HoldsBack(const void* sdlEvent, uint64_t now) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  int xType = 0;
  if (event.type == SDL_SYSWMEVENT && event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_X11)
    xType = event.syswm.msg->msg.x11.event.type;
  const bool button = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || xType == ButtonPress ||
                      xType == ButtonRelease;
  // The pointer's leave of a window is taken as a move to where it went.
  const bool move = event.type == SDL_MOUSEMOTION || xType == MotionNotify ||
                    (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE);
  const UINT unread = button ? QS_MOUSE : move ? QS_MOUSEBUTTON : 0;
  const bool waits = unread && (platform::MessageQueue::ForCurrentThread()->HoldsPosted(unread) ||
                                (button && user::KeysUnread()));
  if (!waits) {
    pointerHeldSince_ = 0;
    return false;
  }
  if (!pointerHeldSince_) pointerHeldSince_ = now;
  if (now - pointerHeldSince_ < kPointerHoldMilliseconds) return true;
  pointerHeldSince_ = 0;
  return false;
}

// The program is in the background only while another program's window
// has the X focus: a focus nobody has (our focused window went away, a
// dialog handing it back to its owner) is ours to take again.
void SdlDisplay::FollowProgramFocus() {
  bool active = SDL_GetKeyboardFocus() != nullptr;
  if (xconnection_) {
    const unsigned long focus = SdlWindow::XFocusWindow(xconnection_);
    active = !focus;
    for (const auto& [handle, shown] : shown_)
      if (!active && shown->XWindow() == focus) active = true;
    // Without a window manager a window the window system did not activate
    // (a tip shown under the resting pointer) can end up with the keyboard,
    // and once it hides the keys go nowhere: a Ctrl held for the next click
    // was lost. The active window takes it back.
    const HWND foreground = GetForegroundWindow();
    const auto front = shown_.find(foreground);
    if (active && front != shown_.end() && IsWindowVisible(foreground) && front->second->XWindow() != focus)
      Trace(front->second->TakeInputFocus() ? "gives the keyboard back to" : "leaves the keyboard elsewhere for",
            foreground);
  }
  if (active == programActive_) return;
  programActive_ = active;
  if (tracing_) std::fprintf(stderr, "lumira: display: the program %s\n", active ? "is in front again" : "went to the background");
  user::InjectProgramActivation(active);
}

// The pointer's place on the screen comes from the X event itself, never
// from the window's origin plus the event's offset: while the program moves
// a window under the pointer (a skinned window dragged by its background)
// the offset is from where the X server had the window when the pointer
// moved, and the origin already where the program put it since, so each
// step of the drag overshot by the last one and the window ran away. SDL
// also drops a motion that keeps the pointer's offset, which is every step
// of such a drag once the window has caught up; so a motion moves the
// pointer here, and SDL's own event for it, if any, is passed over.
void SdlDisplay::NoteXPointer(const void* xEvent) {
  const XEvent& x = *static_cast<const XEvent*>(xEvent);
  xPointer_ = {};
  const auto ours = [this](unsigned long xwindow) {
    for (const auto& [handle, shown] : shown_)
      if (shown->XWindow() == xwindow) return true;
    return false;
  };
  switch (x.type) {
    case ButtonPress:
      pressTime_ = static_cast<uint32_t>(x.xbutton.time);
      [[fallthrough]];
    case ButtonRelease:
      if (ours(x.xbutton.window)) xPointer_ = XPointer{true, false, x.xbutton.x, x.xbutton.y, {x.xbutton.x_root, x.xbutton.y_root}};
      break;
    case MotionNotify:
      if (!ours(x.xmotion.window)) break;
      xPointer_ = XPointer{true, true, x.xmotion.x, x.xmotion.y, {x.xmotion.x_root, x.xmotion.y_root}};
      user::InjectMouseMove(xPointer_.root);
      break;
    case EnterNotify:
    case LeaveNotify:
      // SDL follows a crossing with a move of its own, held inside the
      // window: for the window left, at its edge, where the pointer never
      // was. The pointer goes where the server says, and SDL's move is
      // passed over.
      if (!ours(x.xcrossing.window)) break;
      xPointer_ = XPointer{true, true, x.xcrossing.x, x.xcrossing.y, {x.xcrossing.x_root, x.xcrossing.y_root}, true};
      user::InjectMouseMove(xPointer_.root);
      break;
    default:
      break;
  }
}

void SdlDisplay::HandleEvent(const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  HWND window = nullptr;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // The window system's own event already moved the pointer.
      if (std::exchange(xPointer_.moved, false) &&
          (xPointer_.crossing || xPointer_.Matches(event.motion.x, event.motion.y)))
        break;
      if (SdlWindow* shown = FindBySdlId(event.motion.windowID, &window))
        user::InjectMouseMove(Plus(shown->Origin(), event.motion.x, event.motion.y));
      break;
    case SDL_SYSWMEVENT:
      if (event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_X11)
        NoteXPointer(&event.syswm.msg->msg.x11.event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      SdlWindow* shown = FindBySdlId(event.button.windowID, &window);
      if (!shown) break;
      user::MouseButton button = user::MouseButton::Left;
      if (event.button.button == SDL_BUTTON_RIGHT)
        button = user::MouseButton::Right;
      else if (event.button.button == SDL_BUTTON_MIDDLE)
        button = user::MouseButton::Middle;
      else if (event.button.button != SDL_BUTTON_LEFT)
        break;
      // SDL reports an X press right after its own window-system event.
      const uint32_t pressTime = event.type == SDL_MOUSEBUTTONDOWN ? std::exchange(pressTime_, 0u) : 0u;
      const POINT at = xPointer_.Matches(event.button.x, event.button.y)
                           ? xPointer_.root
                           : Plus(shown->Origin(), event.button.x, event.button.y);
      xPointer_ = {};
      user::InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, at, pressTime);
      break;
    }
    case SDL_MOUSEWHEEL: {
      POINT cursor;
      GetCursorPos(&cursor);
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches) user::InjectMouseWheel(notches * WHEEL_DELTA, cursor);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const int key = VirtualKeyOfSdlKey(event.key.keysym.sym)) {
        user::InjectKey(key, event.type == SDL_KEYDOWN);
        // Which window a pressed key went to, for a key that seemed lost.
        if (tracing_ && event.type == SDL_KEYDOWN) {
          char what[32];
          std::snprintf(what, sizeof what, "takes key %#x in", static_cast<unsigned>(key));
          Trace(what, GetFocus());
        }
      }
      // Media and volume keys reach the program as application commands.
      if (event.type == SDL_KEYDOWN)
        if (const int command = AppCommandOfSdlScancode(event.key.keysym.scancode)) user::InjectAppCommand(command);
      break;
    case SDL_TEXTINPUT:
      user::InjectText(event.text.text);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: {
      // The textures' contents went: every window is drawn again, and its
      // output surfaces answer their next lock as lost.
      std::lock_guard lock(mutex_);
      for (const auto& [handle, shown] : shown_) {
        shown->DropTextures();
        lostSurfaces_.insert(handle);
        dirty_.insert(handle);
      }
      break;
    }
    case SDL_WINDOWEVENT: {
      // Also for a window already gone: its focus went somewhere.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        focusMoved_ = true;
      SdlWindow* shown = FindBySdlId(event.window.windowID, &window);
      if (!shown) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
          break;
        case SDL_WINDOWEVENT_MOVED: {
          // The desktop moved the window (or its frame): the window follows.
          const POINT origin = shown->Origin();
          const int dx = event.window.data1 - origin.x, dy = event.window.data2 - origin.y;
          if (!dx && !dy) break;
          RECT rect{};
          GetWindowRect(window, &rect);
          SetWindowPos(window, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          RECT rect{}, area{};
          GetWindowRect(window, &rect);
          if (shown->Made().framed) {
            GetClientRect(window, &area);
          } else {
            area = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
          }
          const int dw = event.window.data1 - (area.right - area.left);
          const int dh = event.window.data2 - (area.bottom - area.top);
          if (!dw && !dh) break;
          SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left + dw, rect.bottom - rect.top + dh,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
          break;
        }
        case SDL_WINDOWEVENT_EXPOSED: {
          std::lock_guard lock(mutex_);
          dirty_.insert(window);
          break;
        }
        case SDL_WINDOWEVENT_LEAVE: {
          // The pointer went where no window of ours is (SDL reports the
          // next window's motion on its own): tracking sees it leave.
          if (SDL_GetMouseState(nullptr, nullptr)) break;
          // SDL's global position on X11 follows XInput2's raw motion, which
          // pointer moves of other clients need not bring: it still named
          // the place of the last click, and a menu that opened there took
          // the stale place for the pointer coming back and closed the
          // submenu being entered. The server knows where the pointer is.
          POINT at{};
          if (!xconnection_ || !SdlWindow::XPointerPosition(xconnection_, &at)) {
            int x = 0, y = 0;
            SDL_GetGlobalMouseState(&x, &y);
            at = POINT{x, y};
          }
          user::InjectMouseMove(at);
          break;
        }
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace lumira::display

namespace lumira::display {

std::vector<std::string> SdlDisplay::DisplayNames() const {
  std::vector<std::string> names;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetDisplayName(i);
    names.push_back(name && *name ? name : "Display " + std::to_string(i + 1));
  }
  return names;
}

std::vector<user::MonitorArea> SdlDisplay::MonitorAreas() const {
  std::vector<user::MonitorArea> areas;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds{}, usable{};
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    // A desktop that reserves nothing (or does not say) leaves all of it.
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = bounds;
    areas.push_back({RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h},
                     RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h}});
  }
  return areas;
}

std::vector<user::DisplayMode> SdlDisplay::DisplayModes(int display) const {
  std::vector<user::DisplayMode> modes;
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) == 0)
      modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))});
  }
  return modes;
}

user::DisplayMode SdlDisplay::DesktopMode(int display) const {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {screen_.cx, screen_.cy, 32};
  return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))};
}

int SdlDisplay::SetExclusiveMode(HWND window, int display, const user::DisplayMode& wanted) {
  ApplyChanges();
  const auto shown = shown_.find(window);
  if (shown == shown_.end()) {
    error_ = "the window is not shown";
    return -1;
  }
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    if (mode.w != wanted.width || mode.h != wanted.height ||
        static_cast<int>(SDL_BITSPERPIXEL(mode.format)) != wanted.bitsPerPixel)
      continue;
    const int result = shown->second->EnterExclusiveMode(display, mode.w, mode.h, mode.format);
    if (result != 0) error_ = SDL_GetError();
    return result;
  }
  error_ = "the display has no such mode";
  return -1;
}

bool SdlDisplay::PresentSurface(HWND window, const user::OutputSurface& surface) {
  const auto shown = shown_.find(window);
  if (shown == shown_.end()) return false;
  Uint32 format = SDL_PIXELFORMAT_RGB888;
  switch (surface.Format()) {
    case user::SurfaceFormat::Rgb555:
      format = SDL_PIXELFORMAT_RGB555;
      break;
    case user::SurfaceFormat::Rgb565:
      format = SDL_PIXELFORMAT_RGB565;
      break;
    case user::SurfaceFormat::Rgb24:
      // Blue, green, red in memory.
      format = SDL_PIXELFORMAT_BGR24;
      break;
    case user::SurfaceFormat::Xrgb8888:
      format = SDL_PIXELFORMAT_RGB888;
      break;
  }
  return shown->second->PresentSurface(surface.Pixels(), surface.Pitch(), surface.Width(), surface.Height(), format);
}

bool SdlDisplay::TakeSurfaceLoss(HWND window) {
  std::lock_guard lock(mutex_);
  return lostSurfaces_.erase(window) > 0;
}

void SdlDisplay::RestoreDesktopMode(HWND window) {
  const auto shown = shown_.find(window);
  if (shown != shown_.end()) shown->second->LeaveExclusiveMode();
}

}  // namespace lumira::display

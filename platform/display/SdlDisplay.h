#pragma once
// The display over SDL2: each shown top-level window is an SDL window (see
// SdlWindow). The thread that starts the display is the GUI thread: SDL is
// driven from there only, as a message source of its queue that turns SDL's
// events into input of the window system and brings the SDL windows up to
// date. On X11 the GUI thread sleeps until the server sends something (the
// connection is watched) and only for a moment after input asks SDL every
// few milliseconds; elsewhere it asks every few milliseconds. Windows of
// other threads report their changes from their own thread; the GUI thread
// carries them out.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/display/SdlCursors.h"
#include "platform/display/SdlWindow.h"
#include "platform/kernel/MessageSource.h"
#include "platform/user/DisplayBackend.h"

namespace lumira::display {

class ConnectionWatch;

class SdlDisplay : public user::DisplayBackend, public platform::MessageSource {
 public:
  // Null when SDL's video cannot start.
  static std::shared_ptr<SdlDisplay> Create();
  ~SdlDisplay() override;

  SIZE ScreenSize() const override { return screen_; }
  // Any thread.
  void WindowChanged(HWND window) override;
  void SurfaceChanged(HWND window) override;
  void WindowDestroyed(HWND window) override;
  void CursorChanged(HCURSOR cursor) override;
  bool DeliversTypedText() const override { return true; }
  // SDL's video displays and their modes, in SDL's order.
  std::vector<std::string> DisplayNames() const override;
  // SDL's bounds and usable bounds of each display.
  std::vector<user::MonitorArea> MonitorAreas() const override;
  std::vector<user::DisplayMode> DisplayModes(int display) const override;
  user::DisplayMode DesktopMode(int display) const override;
  // GUI thread; the window must be shown.
  int SetExclusiveMode(HWND window, int display, const user::DisplayMode& mode) override;
  void RestoreDesktopMode(HWND window) override;
  // A streaming texture of the surface's own format fills the window.
  bool PresentSurface(HWND window, const user::OutputSurface& surface) override;
  bool TakeSurfaceLoss(HWND window) override;

  UINT StatusBits() const override { return QS_INPUT; }
  DWORD MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) override;
  bool Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) override;

  // GUI thread: carries out the changes reported so far, turns SDL's
  // waiting events into input and shows the changed pictures.
  void Poll();
  // The SDL window id showing a top-level window; 0 when none does.
  unsigned SdlWindowId(HWND window) const;
  // Whether SDL shows its windows on an X server.
  bool OnX11() const;
  // GUI thread: every top-level window, shown now or later, takes drags
  // from other programs through `proxy` (0: none does).
  void SetXdndProxy(unsigned long proxy);
  unsigned long XdndProxy() const { return xdndProxy_; }

 private:
  SdlDisplay() = default;
  // Records a change under the lock and wakes the GUI thread to carry it out.
  template <class Change>
  void Note(Change change);
  void ApplyChanges();
  void HandleEvent(const void* sdlEvent);
  // Whether SDL is asked on a clock rather than woken by the watch.
  bool PollsOnClock(uint64_t now) const;
  // Milliseconds until deferred pictures are shown however busy the
  // painting is; INFINITE when none wait.
  DWORD UntilDeferredPresent(uint64_t now) const;
  void WatchConnection(const SdlWindow& window);
  SdlWindow* FindBySdlId(unsigned id, HWND* window) const;
  // After the window system's focus events: tells the window system when
  // the program as a whole went to the background or came back.
  void FollowProgramFocus();
  // Takes the pointer's place from an X event (an XEvent) SDL hands on.
  void NoteXPointer(const void* xEvent);
  // Whether the SDL event, next in SDL's queue, waits for a later poll.
  bool HoldsBack(const void* sdlEvent, uint64_t now);

  SIZE screen_{1024, 768};
  std::atomic<uint64_t> lastPoll_{0};
  std::atomic<uint64_t> lastEvent_{0};
  // Since when a pointer event waits for the GUI thread to read the mouse
  // messages before it; 0 while none waits (GUI thread only).
  uint64_t pointerHeldSince_ = 0;
  // The server time of the X button press SDL reported last; taken by the
  // button event that follows it (GUI thread only).
  uint32_t pressTime_ = 0;
  // The pointer event of the X event SDL reported last, with the pointer's
  // place on the screen; taken by the SDL event that follows it, which it
  // matches by the offset in the window (GUI thread only).
  struct XPointer {
    bool valid = false;
    bool moved = false;  // the pointer was moved from it already
    int x = 0, y = 0;
    POINT root{};
    bool crossing = false;  // the pointer came into or left a window
    bool Matches(int sdlX, int sdlY) const { return valid && x == sdlX && y == sdlY; }
  };
  XPointer xPointer_;
  // When pictures were last shown, and whether changed ones wait for the
  // windows still to be drawn.
  std::atomic<uint64_t> lastPresent_{0};
  std::atomic<bool> presentDeferred_{false};
  std::atomic<bool> watching_{false};
  std::unique_ptr<ConnectionWatch> watch_;
  void* xconnection_ = nullptr;

  // Reported by any thread, taken by the GUI thread.
  std::mutex mutex_;
  std::set<HWND> changed_;
  std::set<HWND> dirty_;
  std::set<HWND> destroyed_;
  // Windows whose surface textures went with a reset of the renderers.
  std::set<HWND> lostSurfaces_;
  bool cursorChanged_ = false;
  HCURSOR cursor_ = nullptr;
  std::atomic<bool> pending_{false};

  // GUI thread only.
  std::map<HWND, std::unique_ptr<SdlWindow>> shown_;
  HWND foreground_ = nullptr;
  bool focusMoved_ = false;
  bool programActive_ = true;
  // Shown windows the desktop refused a window for, with the tries made;
  // tried again on the clock, a bounded number of times.
  std::map<HWND, int> unshown_;
  // With LUMIRA_TRACE_DISPLAY set, what becomes of each top-level window
  // goes to the error output (a window made, dropped, or passed over while
  // hidden, the last once per window), for a window that never appears.
  void Trace(const char* what, HWND window);
  bool tracing_ = false;
  std::set<HWND> tracedHidden_;
  SdlCursors cursors_;
  unsigned long xdndProxy_ = 0;
};

}  // namespace lumira::display

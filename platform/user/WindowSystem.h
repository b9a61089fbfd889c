#pragma once
// The state of the window system: registered classes, every window and the
// z-order of the top-level ones, focus, activation, capture and the thread
// sources of painting and timer messages. One lock guards it all; window
// procedures, queue calls and display calls happen with the lock released
// (the queue's own lock is taken before this one, never after).

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/user/DisplayBackend.h"
#include "platform/user/Region.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"

namespace lumira::user {

class KeySource;
class PaintSource;
class TimerSource;

class WindowSystem {
 public:
  struct ThreadState {
    HWND focus = nullptr;
    HWND active = nullptr;
    std::shared_ptr<PaintSource> paint;
    std::shared_ptr<TimerSource> timers;
    std::shared_ptr<KeySource> keys;
  };
  struct Tracking {
    HWND window = nullptr;
    DWORD flags = 0;
    DWORD hoverTime = 0;
  };

  static WindowSystem& Instance();

  std::recursive_mutex& Mutex() { return mutex_; }

  // ---- with the lock held ----
  Window* Find(HWND handle);
  std::shared_ptr<Window> Share(HWND handle);
  const WindowClass* FindClass(const std::string& name) const;
  std::vector<HWND>& TopLevels() { return topLevels_; }
  // The children list that holds `window` (its parent's, or the top-level list).
  std::vector<HWND>& SiblingsOf(const Window& window);
  Window* Root(Window* window);
  bool IsSelfOrDescendant(HWND window, HWND ancestor);
  // The window's top-left corner and its client area's top-left, in screen coordinates.
  POINT WindowOrigin(const Window& window);
  POINT ClientOrigin(const Window& window);
  // The same, relative to the root window's back-buffer.
  POINT SurfaceOffset(const Window& window);
  bool IsShown(const Window& window);  // visible with all its ancestors
  // The part of the window (or its client area) that shows, in back-buffer
  // coordinates: limited by the ancestors' client areas and shapes, and
  // without the children and siblings that the clipping styles exclude.
  Region VisibleRegion(const Window& window, bool clientOnly, bool clipChildren);
  // Every window in tree order: top-level windows front to back, each
  // followed by its children.
  std::vector<HWND> TreeOrder(HWND root = nullptr);
  // Whether any window of the thread waits for WM_PAINT; cheap enough for
  // every look at the thread's queue.
  bool AnyPaintPending(DWORD threadId) const;
  ThreadState& Thread(DWORD threadId);
  // The thread whose focus and active window `threadId` shares: itself
  // unless its input was attached to another thread's.
  DWORD InputThread(DWORD threadId) const;
  ThreadState& InputState(DWORD threadId) { return Thread(InputThread(threadId)); }
  // False when either thread is 0 or they are the same thread.
  bool AttachInput(DWORD from, DWORD to, bool attach);
  HWND Capture() const { return capture_; }
  void SetCaptureWindow(HWND window) { capture_ = window; }
  HWND Foreground() const { return foreground_; }
  void SetForeground(HWND window) { foreground_ = window; }
  bool ProgramActive() const { return programActive_; }
  void SetProgramActive(bool active) { programActive_ = active; }
  Tracking& MouseTracking() { return tracking_; }
  POINT& CursorPos() { return cursorPos_; }
  HCURSOR& CurrentCursor() { return cursor_; }
  BYTE* KeyState() { return keyState_; }

  HWND NewHandle();
  void Add(std::shared_ptr<Window> window);
  void Remove(HWND handle);
  ATOM AddClass(WindowClass windowClass);
  bool RemoveClass(const std::string& name);

  // ---- without the lock ----
  DisplayBackend* Backend() const { return backend_; }
  // Installs the display (not owned); null returns to plain memory windows.
  void SetBackend(DisplayBackend* backend) { backend_ = backend; }
  // Adds the painting and timer sources to the calling thread's queue.
  void EnsureThreadSources();
  std::shared_ptr<TimerSource> Timers(DWORD threadId);
  std::shared_ptr<KeySource> Keys(DWORD threadId);

 private:
  WindowSystem();

  std::recursive_mutex mutex_;
  std::map<HWND, std::shared_ptr<Window>> windows_;
  std::map<std::string, std::shared_ptr<WindowClass>> classes_;  // by upper-case name
  std::vector<HWND> topLevels_;
  std::map<DWORD, ThreadState> threads_;
  // Attached thread -> the thread it shares its input state with.
  std::map<DWORD, DWORD> inputLinks_;
  uintptr_t nextHandle_ = 0x10000;
  ATOM nextAtom_ = 0xC000;
  HWND capture_ = nullptr;
  HWND foreground_ = nullptr;
  bool programActive_ = true;
  Tracking tracking_;
  POINT cursorPos_{0, 0};
  HCURSOR cursor_ = nullptr;
  BYTE keyState_[256] = {};
  std::atomic<DisplayBackend*> backend_{nullptr};
};

}  // namespace lumira::user

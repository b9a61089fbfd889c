#pragma once
// A display that shows the whole screen of the program inside one window of
// another X client: the window a screensaver host (or the desktop's root)
// hands to the program to draw into. The top-level windows stay surfaces in
// memory, as on the headless display; the composed screen is copied into
// the X window whenever a window's pixels changed, at most every 20 ms. The
// screen is the X window's size. No input comes: the host that owns the
// window deals with the keyboard and the pointer.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/gdi/Surface.h"
#include "platform/kernel/MessageSource.h"
#include "platform/user/DisplayBackend.h"

namespace lumira::display {

class X11WindowDisplay : public user::DisplayBackend, public platform::MessageSource {
 public:
  // Null when the X server cannot be reached, the window does not exist or
  // its visual is not 24-bit true colour.
  static std::shared_ptr<X11WindowDisplay> Create(unsigned long window);
  X11WindowDisplay(const X11WindowDisplay&) = delete;
  X11WindowDisplay& operator=(const X11WindowDisplay&) = delete;

  SIZE ScreenSize() const override { return size_; }
  void WindowChanged(HWND) override { dirty_ = true; }
  void SurfaceChanged(HWND) override { dirty_ = true; }
  void WindowDestroyed(HWND) override { dirty_ = true; }
  void CursorChanged(HCURSOR) override {}

  UINT StatusBits() const override { return QS_PAINT; }
  DWORD MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) override;
  // Shows the screen when it changed; a window that went away ends the
  // thread's message loop. Never a message of its own.
  bool Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) override;

  ~X11WindowDisplay() override;

 private:
  X11WindowDisplay() = default;
  // Copies the composed screen into the window when it changed, else looks
  // whether the window is still there; false when it is gone.
  bool Present();

  void* connection_ = nullptr;  // Display*
  unsigned long window_ = 0;
  void* visual_ = nullptr;  // Visual*
  int depth_ = 0;
  void* gc_ = nullptr;  // GC, drawing over the window's children too
  SIZE size_{0, 0};
  // The composed screen, made once: the screen keeps the window's size.
  std::unique_ptr<gdi::Surface> screen_;
  std::atomic<bool> dirty_{true};
  std::atomic<uint64_t> lastPresent_{0};
  bool gone_ = false;
};

}  // namespace lumira::display

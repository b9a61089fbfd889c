#include "platform/display/X11WindowDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>

#include "platform/display/Display.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"

namespace lumira::display {

namespace {

constexpr uint64_t kFrameMilliseconds = 20;
// While nothing changes the window is still looked at now and then: when its
// owner destroys it, the program has nothing left to show.
constexpr uint64_t kLookMilliseconds = 1000;

uint64_t Now() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// Xlib's default answer to a failed request ends the process; the window
// belongs to another client and may go at any time.
int g_lastError = 0;
int RecordError(::Display*, XErrorEvent* error) {
  g_lastError = error->error_code;
  return 0;
}

class ErrorTrap {
 public:
  explicit ErrorTrap(::Display* connection) : connection_(connection) {
    XSync(connection_, False);
    g_lastError = 0;
    previous_ = XSetErrorHandler(RecordError);
  }
  ~ErrorTrap() { XSetErrorHandler(previous_); }
  // Whether a request since the trap was set failed.
  bool Failed() {
    XSync(connection_, False);
    return g_lastError != 0;
  }

 private:
  ::Display* connection_;
  int (*previous_)(::Display*, XErrorEvent*) = nullptr;
};

}  // namespace

std::shared_ptr<X11WindowDisplay> X11WindowDisplay::Create(unsigned long window) {
  if (!window) return nullptr;
  ::Display* connection = XOpenDisplay(nullptr);
  if (!connection) return nullptr;
  if (window == kRootXWindow) window = DefaultRootWindow(connection);
  XWindowAttributes attributes{};
  bool usable = false;
  {
    ErrorTrap trap(connection);
    usable = XGetWindowAttributes(connection, window, &attributes) != 0 && !trap.Failed();
  }
  usable = usable && attributes.width > 0 && attributes.height > 0 && attributes.depth >= 24 && attributes.visual &&
           attributes.visual->c_class == TrueColor && attributes.visual->red_mask == 0xFF0000 &&
           attributes.visual->green_mask == 0xFF00 && attributes.visual->blue_mask == 0xFF;
  if (!usable) {
    XCloseDisplay(connection);
    return nullptr;
  }
  auto screen = gdi::Surface::Create(attributes.width, attributes.height, 32);
  if (!screen) {
    XCloseDisplay(connection);
    return nullptr;
  }
  auto display = std::shared_ptr<X11WindowDisplay>(new X11WindowDisplay());
  display->connection_ = connection;
  display->window_ = window;
  display->visual_ = attributes.visual;
  display->depth_ = attributes.depth;
  display->size_ = SIZE{attributes.width, attributes.height};
  display->screen_ = std::move(screen);
  // The screen is the program's now (on the root window, over every other
  // window): drawn over the window's own children too.
  XGCValues values{};
  values.subwindow_mode = IncludeInferiors;
  display->gc_ = XCreateGC(connection, window, GCSubwindowMode, &values);
  return display;
}

X11WindowDisplay::~X11WindowDisplay() {
  auto* connection = static_cast<::Display*>(connection_);
  if (!connection) return;
  if (gc_) XFreeGC(connection, static_cast<GC>(gc_));
  XCloseDisplay(connection);
}

DWORD X11WindowDisplay::MillisecondsUntilReady(HWND, UINT, UINT) {
  if (gone_) return INFINITE;
  const uint64_t elapsed = Now() - lastPresent_.load();
  const uint64_t wait = dirty_ ? kFrameMilliseconds : kLookMilliseconds;
  return elapsed >= wait ? 0 : static_cast<DWORD>(wait - elapsed);
}

bool X11WindowDisplay::Generate(MSG&, HWND, UINT, UINT, bool) {
  if (gone_ || MillisecondsUntilReady(nullptr, 0, 0) != 0) return false;
  if (!Present()) {
    gone_ = true;
    PostQuitMessage(0);
  }
  return false;
}

bool X11WindowDisplay::Present() {
  auto* connection = static_cast<::Display*>(connection_);
  lastPresent_ = Now();
  ErrorTrap trap(connection);
  if (!dirty_.exchange(false)) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(connection, window_, &attributes) && !trap.Failed();
  }
  user::ComposeScreen(*screen_, RGB(0, 0, 0));
  // The composed rows are B, G, R, X from the top, as a 24-bit true colour
  // visual with 32 bits per pixel on a little-endian machine takes them.
  XImage* image = XCreateImage(connection, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
                               reinterpret_cast<char*>(screen_->Row(0)), static_cast<unsigned>(size_.cx),
                               static_cast<unsigned>(size_.cy), 32, screen_->Stride());
  if (!image) return true;
  image->byte_order = LSBFirst;
  // A window gone fails the put.
  XPutImage(connection, window_, static_cast<GC>(gc_), image, 0, 0, 0, 0, static_cast<unsigned>(size_.cx),
            static_cast<unsigned>(size_.cy));
  // The pixels are the surface's; only the image record goes.
  image->data = nullptr;
  XDestroyImage(image);
  return !trap.Failed();
}

}  // namespace lumira::display

#include "platform/display/SdlWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_shape.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/display/IconPicture.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ScreenComposer.h"
#include "platform/user/User.h"

// Xlib's macros (None, Bool, Status) come after the platform's headers.
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>

namespace lumira::display {

namespace {

SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* area, void* data) {
  return static_cast<SDL_HitTestResult>(SdlWindow::HitTestAt(static_cast<HWND>(data), POINT{area->x, area->y}));
}

}  // namespace

int SdlWindow::HitTestAt(HWND window, POINT offset) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return SDL_HITTEST_NORMAL;
  const POINT screen{rect.left + offset.x, rect.top + offset.y};
  const LPARAM at = MAKELPARAM(screen.x, screen.y);
  // The window under the point is asked first, as for a click: a control
  // in the caption (the skin's close button) takes its clicks instead of
  // the caption dragging the window; one that lets the point through
  // leaves it to the window.
  HWND under = WindowFromPoint(screen);
  if (under && under != window && IsChild(window, under) && SendMessage(under, WM_NCHITTEST, 0, at) != HTTRANSPARENT)
    return SDL_HITTEST_NORMAL;
  const LRESULT hit = SendMessage(window, WM_NCHITTEST, 0, at);
  switch (hit) {
    case HTCAPTION: return SDL_HITTEST_DRAGGABLE;
    case HTLEFT: return SDL_HITTEST_RESIZE_LEFT;
    case HTRIGHT: return SDL_HITTEST_RESIZE_RIGHT;
    case HTTOP: return SDL_HITTEST_RESIZE_TOP;
    case HTBOTTOM: return SDL_HITTEST_RESIZE_BOTTOM;
    case HTTOPLEFT: return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOPRIGHT: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTBOTTOMLEFT: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTBOTTOMRIGHT: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    default: return SDL_HITTEST_NORMAL;
  }
}

SdlWindow::Kind SdlWindow::KindOf(HWND window) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE));
  Kind kind;
  kind.shaped = user::WindowHasCutouts(window);
  // A cut-away window cannot have the desktop's frame around it.
  kind.framed = (style & WS_CAPTION) == WS_CAPTION && !kind.shaped;
  kind.resizable = kind.framed && (style & WS_THICKFRAME);
  kind.topmost = (exStyle & WS_EX_TOPMOST) != 0;
  kind.tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
  // A top-most tool popup without a caption (a tooltip, a drop-down list)
  // is shown without activation as one with WS_EX_NOACTIVATE: a desktop's
  // window manager would otherwise give it the keyboard.
  const bool transient = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION && kind.topmost && kind.tool;
  kind.popup = (exStyle & WS_EX_NOACTIVATE) != 0 || transient;
  return kind;
}

std::unique_ptr<SdlWindow> SdlWindow::Create(HWND window, const Kind& kind) {
  std::unique_ptr<SdlWindow> shown(new SdlWindow(window, kind));
  const RECT area = shown->Area();
  const int width = std::max(1, static_cast<int>(area.right - area.left));
  const int height = std::max(1, static_cast<int>(area.bottom - area.top));
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!kind.framed) flags |= SDL_WINDOW_BORDERLESS;
  if (kind.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (kind.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  if (kind.tool || kind.popup) flags |= SDL_WINDOW_SKIP_TASKBAR;
  // Menus and tooltips stay out of the desktop's window management: exactly
  // where they are put, and never taking the keyboard.
  if (kind.popup) flags |= SDL_WINDOW_POPUP_MENU;
  shown->title_ = user::WindowCaption(window);
  if (kind.shaped && area.left >= 0 && area.top >= 0)
    shown->window_ = SDL_CreateShapedWindow(shown->title_.c_str(), static_cast<unsigned>(area.left),
                                            static_cast<unsigned>(area.top), static_cast<unsigned>(width),
                                            static_cast<unsigned>(height), flags);
  if (!shown->window_) {
    // No shapes on this desktop: the cut-away parts show black.
    shown->kind_.shaped = false;
    shown->window_ = SDL_CreateWindow(shown->title_.c_str(), area.left, area.top, width, height, flags);
  }
  if (!shown->window_) return nullptr;
  shown->renderer_ = SDL_CreateRenderer(shown->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!kind.framed) SDL_SetWindowHitTest(shown->window_, &HitTest, window);
  shown->SyncIcon();
  return shown;
}

SdlWindow::~SdlWindow() {
  DropTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::SyncIcon() {
  HICON icon = user::WindowIcon(hwnd_);
  if (icon == icon_) return;
  icon_ = icon;
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = IconPicture(info, &width, &height);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  if (pixels.empty()) return;
  if (SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                 SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window_, picture);
    SDL_FreeSurface(picture);
  }
}

unsigned SdlWindow::Id() const { return SDL_GetWindowID(window_); }

RECT SdlWindow::Area() const {
  RECT area{};
  if (kind_.framed) {
    GetClientRect(hwnd_, &area);
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&area), 2);
  } else {
    GetWindowRect(hwnd_, &area);
  }
  return area;
}

POINT SdlWindow::Origin() const {
  const RECT area = Area();
  return POINT{area.left, area.top};
}

void SdlWindow::Sync() {
  const RECT area = Area();
  const int width = std::max(1, static_cast<int>(area.right - area.left));
  const int height = std::max(1, static_cast<int>(area.bottom - area.top));
  // The display mode decides the place and size of an exclusive window.
  const auto keepPlace = [this, &area] {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (!exclusive_ && (x != area.left || y != area.top)) SDL_SetWindowPosition(window_, area.left, area.top);
  };
  keepPlace();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (!exclusive_ && (w != width || h != height)) {
    // SDL moves a shaped window off the screen while it resizes it, and
    // back with its next shape only from a place other than 0,0. The
    // window is put back before anyone else sees it gone (the server
    // serves only this program meanwhile); its new shape follows.
    auto* display = kind_.shaped ? static_cast<Display*>(XConnection()) : nullptr;
    if (display) XGrabServer(display);
    SDL_SetWindowSize(window_, width, height);
    if (kind_.shaped) keepPlace();
    if (display) {
      XUngrabServer(display);
      XFlush(display);
    }
    if (kind_.shaped && shown_) {
      Present();
      keepPlace();
    }
  }
  const std::string title = user::WindowCaption(hwnd_);
  if (title != title_) SDL_SetWindowTitle(window_, (title_ = title).c_str());
  SyncIcon();
  // Only a compositing desktop shows it; elsewhere the window stays opaque.
  SDL_SetWindowOpacity(window_, user::WindowOpacity(hwnd_) / 255.0f);
  const bool visible = IsWindowVisible(hwnd_) != FALSE;
  if (visible && !shown_) {
    // Shaped windows take their place with their first shape.
    if (kind_.shaped) {
      Present();
      keepPlace();
    }
    ShowKeepingFocus();
  } else if (!visible && shown_) {
    SDL_HideWindow(window_);
  }
  shown_ = visible;
}

int SdlWindow::EnterExclusiveMode(int display, int width, int height, unsigned pixelFormat) {
  SDL_DisplayMode mode{};
  mode.format = pixelFormat;
  mode.w = width;
  mode.h = height;
  SDL_DisplayMode closest{};
  if (!SDL_GetClosestDisplayMode(display, &mode, &closest) || closest.w != width || closest.h != height) {
    SDL_SetError("display %d has no mode %d x %d", display, width, height);
    return -1;
  }
  if (const int result = SDL_SetWindowDisplayMode(window_, &closest); result != 0) return result;
  if (const int result = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN); result != 0) return result;
  exclusive_ = true;
  return 0;
}

void SdlWindow::LeaveExclusiveMode() {
  if (!exclusive_) return;
  SDL_SetWindowFullscreen(window_, 0);
  exclusive_ = false;
  Sync();
}

bool SdlWindow::PresentSurface(const unsigned char* pixels, int pitch, int width, int height,
                               unsigned pixelFormat) {
  if (!renderer_ || !pixels || width <= 0 || height <= 0) return false;
  SDL_Texture* texture = surfaceTexture_.Fit(renderer_, width, height, pixelFormat);
  if (!texture) return false;
  void* rows = nullptr;
  int rowsPitch = 0;
  if (SDL_LockTexture(texture, nullptr, &rows, &rowsPitch) != 0) return false;
  const size_t rowBytes = static_cast<size_t>(width) * SDL_BYTESPERPIXEL(pixelFormat);
  const size_t copied = std::min({rowBytes, static_cast<size_t>(pitch), static_cast<size_t>(rowsPitch)});
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<unsigned char*>(rows) + static_cast<size_t>(y) * rowsPitch,
                pixels + static_cast<size_t>(y) * pitch, copied);
  SDL_UnlockTexture(texture);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  return true;
}

bool SdlWindow::ShapeShown::Same(bool opaque, const user::Region* cut, const RECT& shown) const {
  const bool samePart = part.left == shown.left && part.top == shown.top && part.right == shown.right &&
                        part.bottom == shown.bottom;
  if (!samePart) return false;
  if (opaque || wasOpaque) return opaque == wasOpaque;
  return cut && region && *cut == *region;
}

void SdlWindow::ShapeShown::Remember(bool opaque, const user::Region* cut, const RECT& shown) {
  // A shape the pixels decide is remembered as none: it is worked out
  // again at every showing.
  wasOpaque = opaque;
  region = cut && !opaque ? std::optional<user::Region>(*cut) : std::nullopt;
  part = shown;
}

void SdlWindow::DropTextures() {
  texture_.Drop();
  surfaceTexture_.Drop();
}

SDL_Texture* SdlWindow::StreamingTexture::Fit(SDL_Renderer* renderer, int w, int h, unsigned f) {
  if (texture && width == w && height == h && format == f) return texture;
  Drop();
  texture = SDL_CreateTexture(renderer, f, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (texture) {
    width = w;
    height = h;
    format = f;
  }
  return texture;
}

void SdlWindow::StreamingTexture::Drop() {
  if (texture) SDL_DestroyTexture(texture);
  *this = StreamingTexture{};
}

bool SdlWindow::ShowsComposedScreen() const {
  if (user::WindowOpacity(hwnd_) == 255) return false;
  auto* display = static_cast<Display*>(XConnection());
  if (!display) return false;
  // A compositing manager owns this selection while it runs.
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) == 0;
}

void SdlWindow::Present() {
  if (!renderer_) return;
  const RECT area = Area();
  bool updated = false;
  // Puts the part of `picture` the SDL window shows into the texture;
  // `origin` is the screen point of the picture's top-left pixel.
  const auto update = [&](const gdi::Surface& picture, POINT origin, bool opaque, const user::Region* cut) {
    const int left = std::clamp(static_cast<int>(area.left - origin.x), 0, picture.Width());
    const int top = std::clamp(static_cast<int>(area.top - origin.y), 0, picture.Height());
    const int width = std::min(static_cast<int>(area.right - area.left), picture.Width() - left);
    const int height = std::min(static_cast<int>(area.bottom - area.top), picture.Height() - top);
    if (width <= 0 || height <= 0) return;
    const auto* pixels = picture.Row(top) + static_cast<size_t>(left) * 4;
    const RECT part{left, top, left + width, top + height};
    if (kind_.shaped && !shapeShown_.Same(opaque, cut, part)) {
      // A picture with nothing cut away keeps the whole rectangle.
      SDL_Surface* mask = opaque ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                 : SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), width, height, 32,
                                                                      picture.Stride(), SDL_PIXELFORMAT_ARGB8888);
      if (mask) {
        if (opaque) SDL_FillRect(mask, nullptr, 0xFFFFFFFFu);
        SDL_WindowShapeMode mode{};
        mode.mode = ShapeModeBinarizeAlpha;
        mode.parameters.binarizationCutoff = 1;
        // Where the desktop refuses the shape, the window stays a rectangle.
        if (SDL_SetWindowShape(window_, mask, &mode) != 0)
          kind_.shaped = false;
        else
          shapeShown_.Remember(opaque, cut, part);
        SDL_FreeSurface(mask);
      }
    }
    // A window's own pixels carry no alpha worth reading: the texture
    // ignores their fourth byte.
    SDL_Texture* texture =
        texture_.Fit(renderer_, width, height, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
    // Without per-pixel transparency on the desktop, what a window lets
    // through shows as black (the picture's colours are premultiplied).
    updated = texture && SDL_UpdateTexture(texture, nullptr, pixels, picture.Stride()) == 0;
  };
  // Without a compositing manager a translucent window (the shade over a
  // window behind a dialog) would cover what lies below it in its own
  // colour: it shows the screen as the window system composes it instead.
  // Only the part under the window is composed, each time it is shown, so
  // that it follows what repaints below it at the cost of its own size.
  if (ShowsComposedScreen()) {
    auto picture = gdi::Surface::Create(std::max(1, static_cast<int>(area.right - area.left)),
                                        std::max(1, static_cast<int>(area.bottom - area.top)), 32);
    if (!picture) return;
    user::ComposeScreen(*picture, RGB(0, 0, 0), area);
    update(*picture, POINT{area.left, area.top}, false, nullptr);
  } else {
    RECT whole{};
    GetWindowRect(hwnd_, &whole);
    user::ShowWindowPicture(hwnd_, picture_, [&](const gdi::Surface& picture, bool opaque, const user::Region* cut) {
      update(picture, POINT{whole.left, whole.top}, opaque, cut);
    });
  }
  if (!updated) return;
  // The copy covers the whole window and blends nothing, so no clear comes
  // first: on the software renderer that was a fill of the whole window
  // at every repaint, however small.
  SDL_SetTextureBlendMode(texture_.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture_.texture, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

// Without a window manager SDL hands the X input focus to every window it
// shows. A window the window system did not activate (a tooltip, a menu)
// hands it straight back, or the keys would go to it, and to nowhere once
// it hides.
void SdlWindow::ShowKeepingFocus() {
  auto* display = static_cast<Display*>(XConnection());
  const bool activated = hwnd_ == GetActiveWindow() || hwnd_ == GetForegroundWindow();
  if (!display || activated) {
    SDL_ShowWindow(window_);
    return;
  }
  Window before = 0;
  int revert = RevertToNone;
  XGetInputFocus(display, &before, &revert);
  SDL_ShowWindow(window_);
  Window after = 0;
  int ignored = 0;
  XGetInputFocus(display, &after, &ignored);
  if (after != before) {
    XSetInputFocus(display, before, revert, CurrentTime);
    XFlush(display);
  }
}

bool SdlWindow::TakeInputFocus() {
  auto* display = static_cast<Display*>(XConnection());
  if (!display || !shown_) return false;
  // Nobody's (the focused window went away), or one of ours.
  if (XFocusWindow(display) && !SDL_GetKeyboardFocus()) return false;
  SDL_SetWindowInputFocus(window_);
  return true;
}

unsigned long SdlWindow::XWindow() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

void SdlWindow::StackInOrder(const std::vector<SdlWindow*>& frontToBack) {
  if (frontToBack.size() < 2) return;
  auto* display = static_cast<Display*>(frontToBack.front()->XConnection());
  if (!display) return;
  std::vector<Window> wanted;
  for (const SdlWindow* shown : frontToBack)
    if (shown->shown_)
      if (const Window w = shown->XWindow()) wanted.push_back(w);
  if (wanted.size() < 2) return;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return;
  // The root's children, bottom first; a window manager's frames hide ours
  // from it, and then the stacking is the manager's.
  std::vector<unsigned> places;
  for (Window w : wanted) {
    const Window* at = std::find(children, children + count, w);
    if (at == children + count) break;
    places.push_back(static_cast<unsigned>(at - children));
  }
  if (children) XFree(children);
  if (places.size() != wanted.size()) return;
  if (std::is_sorted(places.rbegin(), places.rend())) return;
  XRaiseWindow(display, wanted.front());
  XRestackWindows(display, wanted.data(), static_cast<int>(wanted.size()));
  XFlush(display);
}

int SdlWindow::XConnectionFd(void* connection) { return ConnectionNumber(static_cast<Display*>(connection)); }

bool SdlWindow::HasQueuedXEvents(void* connection) {
  return XEventsQueued(static_cast<Display*>(connection), QueuedAlready) > 0;
}

unsigned long SdlWindow::XFocusWindow(void* connection) {
  auto* display = static_cast<Display*>(connection);
  if (!display) return 0;
  Window focus = 0;
  int revert = RevertToNone;
  XGetInputFocus(display, &focus, &revert);
  // A focus that reverted to the root window when its window went away (a
  // dialog closed before the program handed the focus back to its owner)
  // is nobody's: the program counted it as another program's, went to the
  // background and lost the next click on a skinned button.
  return focus == None || focus == PointerRoot || focus == DefaultRootWindow(display) ? 0 : focus;
}

bool SdlWindow::XPointerPosition(void* connection, POINT* at) {
  auto* display = static_cast<Display*>(connection);
  if (!display || !at) return false;
  Window root = 0, child = 0;
  int x = 0, y = 0, windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY, &buttons))
    return false;
  *at = POINT{x, y};
  return true;
}

void* SdlWindow::XConnection() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

void SdlWindow::AdvertiseXdnd(unsigned long proxy) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // SDL's own connection, so that these come after SDL's own changes of the
  // window (it takes the property away when its drop events are off).
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  const Atom aware = XInternAtom(display, "XdndAware", False);
  const Atom proxyAtom = XInternAtom(display, "XdndProxy", False);
  if (proxy) {
    const unsigned long version = 5;
    XChangeProperty(display, xwindow, aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    XChangeProperty(display, xwindow, proxyAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&proxy), 1);
  } else {
    XDeleteProperty(display, xwindow, aware);
    XDeleteProperty(display, xwindow, proxyAtom);
  }
  XFlush(display);
}

}  // namespace lumira::display

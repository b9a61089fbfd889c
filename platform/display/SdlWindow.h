#pragma once
// One top-level window shown on the desktop as an SDL window. A window with
// a caption gets a frame from the desktop and shows its client area; any
// other window is borderless and shows all of itself, its frame drawn by the
// window system, with dragging and sizing answered through WM_NCHITTEST.
// Windows with cut-away parts become shaped windows where SDL offers them.
// Used on the display's thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/Surface.h"
#include "platform/user/Region.h"
#include "platform/user/UserTypes.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace lumira::display {

class SdlWindow {
 public:
  // What the SDL window must be made as; a change needs a new SDL window.
  struct Kind {
    bool framed = false;     // the desktop draws frame and caption
    bool shaped = false;     // parts are cut away
    bool resizable = false;  // a framed window with a sizing border
    bool popup = false;      // never activated: a menu or tooltip
    bool topmost = false;
    bool tool = false;
    bool operator==(const Kind&) const = default;
  };
  static Kind KindOf(HWND window);
  // Null when SDL cannot make the window.
  static std::unique_ptr<SdlWindow> Create(HWND window, const Kind& kind);
  // What the desktop is told a press at `offset` (from the borderless
  // window's top-left corner) does: an SDL_HitTestResult.
  static int HitTestAt(HWND window, POINT offset);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The kind asked for, and the kind SDL gave (no shape where it has none).
  const Kind& Requested() const { return requested_; }
  const Kind& Made() const { return kind_; }
  unsigned Id() const;
  // The screen point that the SDL window's top-left pixel shows.
  POINT Origin() const;
  // Follows the window's place, size, title, opacity and visibility.
  void Sync();
  // Shows the window's present picture.
  void Present();
  // Takes the whole display in that mode (SDL's full screen); 0 or SDL's
  // error number. Leaving brings the desktop mode back.
  int EnterExclusiveMode(int display, int width, int height, unsigned pixelFormat);
  void LeaveExclusiveMode();
  // The pixels of an output surface in `pixelFormat` (an SDL pixel format)
  // fill the window, through a streaming texture kept for them.
  bool PresentSurface(const unsigned char* pixels, int pitch, int width, int height, unsigned pixelFormat);
  // After a reset of the renderer: the textures are made again when next used.
  void DropTextures();
  // Gives the shown window the keyboard, unless another program has it;
  // false when it did not.
  bool TakeInputFocus();
  // Whether the window shows the composed screen below it rather than its
  // own picture (translucent, with no compositing manager to blend it).
  bool ShowsComposedScreen() const;
  // On X11: lets other programs drag onto the window, their messages going
  // to `proxy` (a window of another connection) so that SDL, which would
  // answer them as well, never sees them; 0 takes the offer back.
  void AdvertiseXdnd(unsigned long proxy);
  // SDL's Xlib connection (Display*) on X11, else null.
  void* XConnection() const;
  // The socket of an Xlib connection.
  static int XConnectionFd(void* connection);
  // On X11 without a window manager: stacks the shown windows as given,
  // the first in front, when the server has them in another order. The
  // server raises every window it maps, so the stacking follows the order
  // of showing, not the window system's order, until this runs.
  static void StackInOrder(const std::vector<SdlWindow*>& frontToBack);
  // Events that Xlib read along with a reply and keeps for the next read:
  // the socket no longer shows them.
  static bool HasQueuedXEvents(void* connection);
  // The X window that has the input focus; 0 when no window has it (None
  // or the pointer's root).
  static unsigned long XFocusWindow(void* connection);
  // Where the server has the pointer, in screen coordinates; false when it
  // cannot say (another screen, no connection).
  static bool XPointerPosition(void* connection, POINT* at);
  // The X window, 0 off X11.
  unsigned long XWindow() const;

 private:
  SdlWindow(HWND window, const Kind& kind) : hwnd_(window), requested_(kind), kind_(kind) {}
  // The part of the window the SDL window shows, in screen coordinates.
  RECT Area() const;
  void ShowKeepingFocus();
  // Gives the desktop the window's icon when it changed.
  void SyncIcon();

  HWND hwnd_;
  Kind requested_;
  Kind kind_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // A streaming texture, made again when another size or format is asked
  // of it.
  struct StreamingTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    unsigned format = 0;
    // The texture of that size and format; null when SDL makes none.
    SDL_Texture* Fit(SDL_Renderer* renderer, int w, int h, unsigned f);
    void Drop();
  };
  // The window's own picture.
  StreamingTexture texture_;
  // The last picture shown that had to be copied, its memory used again.
  std::unique_ptr<gdi::Surface> picture_;
  // The shape last given to the desktop, where the window's region alone
  // made it: working a shape out from the pixels (SDL reads each one) and
  // sending it at every repaint was most of what showing a shaped window
  // cost.
  struct ShapeShown {
    // Nothing is known while neither is set.
    bool wasOpaque = false;
    std::optional<user::Region> region;
    RECT part{};  // the part of the picture shown, in its coordinates
    // Whether a picture with that cut, of which `shown` is shown, has the
    // shape last given.
    bool Same(bool opaque, const user::Region* cut, const RECT& shown) const;
    void Remember(bool opaque, const user::Region* cut, const RECT& shown);
  };
  ShapeShown shapeShown_;
  // The pixels of an output surface.
  StreamingTexture surfaceTexture_;
  std::string title_;
  HICON icon_ = nullptr;
  bool shown_ = false;
  bool exclusive_ = false;
};

}  // namespace lumira::display

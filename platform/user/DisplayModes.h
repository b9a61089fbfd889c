#pragma once
// The displays of the machine, their modes, and a window taking one of them
// exclusively in a chosen mode, with the surfaces that put pixels on it.
// The running display answers (SDL's video displays and their modes); with
// no display server a fixed list of modes stands in, and a test hook makes
// chosen mode switches fail. Display 0 is the primary one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace lumira::user {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  bool operator==(const DisplayMode&) const = default;
};

// How a surface keeps its pixels: 16-bit 5-5-5 or 5-6-5, 24-bit blue,
// green, red, or 32-bit blue, green, red and a byte without meaning.
enum class SurfaceFormat { Rgb555, Rgb565, Rgb24, Xrgb8888 };
int BitsPerPixel(SurfaceFormat format);
// The green mask of a 16-bit format (0x3E0 for 5-5-5), 0xFF00 otherwise.
DWORD GreenMask(SurfaceFormat format);
// The format a surface of that depth gets; Xrgb8888 for 32 bits and any
// depth the surfaces do not offer.
SurfaceFormat FormatForDepth(int bitsPerPixel);

// A display's place on the desktop: all of it, and the part that windows
// may take (without the panels and docks that the desktop keeps for
// itself), both in screen coordinates.
struct MonitorArea {
  RECT bounds{};
  RECT work{};
};

// The names of the displays, the primary one first; never empty.
std::vector<std::string> DisplayNames();
// The displays' places, the primary one first; never empty.
std::vector<MonitorArea> MonitorAreas();
// The modes of a display in the order the display reports them; empty for
// a display that does not exist.
std::vector<DisplayMode> DisplayModes(int display);
// The mode the display's desktop runs in.
DisplayMode DesktopMode(int display);

// Gives the whole display to `window` in that mode. 0 on success, else an
// error number; DisplayErrorText says what went wrong.
int SetExclusiveMode(HWND window, int display, const DisplayMode& mode);
// The desktop mode comes back and `window` is an ordinary window again.
void RestoreDesktopMode(HWND window);
std::string DisplayErrorText();

// Pixels in memory that the display shows when presented.
class OutputSurface {
 public:
  // Lock's answer when the display has lost the surface's contents (its
  // render target was reset): Restore, then lock again.
  static constexpr int kLost = 2;

  OutputSurface(int width, int height, SurfaceFormat format);
  virtual ~OutputSurface() = default;
  int Width() const { return width_; }
  int Height() const { return height_; }
  SurfaceFormat Format() const { return format_; }
  int Pitch() const { return pitch_; }
  // 0 with the rows to write, kLost when the contents went.
  int Lock(BYTE** pixels, int* pitch);
  void Unlock();
  // Makes the surface usable again after a loss; its pixels are undefined.
  void Restore();
  // The display shows the pixels (the picture of `window`, when one).
  // When the display lost the surface's picture meanwhile, nothing shows
  // and the next Lock answers kLost, so that the frame is copied anew.
  virtual void Present(HWND window);
  // The pixels last presented where the display keeps no picture of its
  // own (the headless display).
  const std::vector<BYTE>& Presented() const { return presented_; }
  const BYTE* Pixels() const { return pixels_.data(); }
  // What a reset of the display does to the surface.
  void MarkLost() { lost_ = true; }

 private:
  int width_;
  int height_;
  SurfaceFormat format_;
  int pitch_;
  bool lost_ = false;
  bool locked_ = false;
  std::vector<BYTE> pixels_;
  std::vector<BYTE> presented_;
};

std::unique_ptr<OutputSurface> CreateOutputSurface(int width, int height, SurfaceFormat format);

namespace test {
// While set, a mode switch for which `fails` answers true fails; each try
// is passed to `tried` as well when that is set. Null functions: none fails.
void SetModeSwitchHook(std::function<bool(const DisplayMode&)> fails,
                       std::function<void(const DisplayMode&)> tried = nullptr);
}  // namespace test

}  // namespace lumira::user

#include "platform/user/DisplayModes.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/user/DisplayBackend.h"
#include "platform/user/WindowSystem.h"

namespace lumira::user {

namespace {

// The modes of a display that cannot switch: some with a depth the
// full-screen output refuses, one size reported twice, as real drivers do.
const std::vector<DisplayMode>& FixedModes() {
  static const std::vector<DisplayMode> modes = {
      {640, 480, 8},    {1280, 1024, 32}, {1280, 1024, 24}, {1024, 768, 32}, {1024, 768, 24}, {1024, 768, 16},
      {800, 600, 32},   {800, 600, 24},   {800, 600, 16},   {640, 480, 32},  {640, 480, 24},  {640, 480, 16},
      {640, 480, 15},   {320, 240, 32},   {320, 240, 16},   {1024, 768, 32},
  };
  return modes;
}

// Both functions are read and replaced under the mutex, so a mode switch never mixes an old one
// with a new one.
struct Hook {
  std::mutex mutex;
  std::function<bool(const DisplayMode&)> fails;
  std::function<void(const DisplayMode&)> tried;
};
Hook& TheHook() {
  static Hook hook;
  return hook;
}

// Without a display the screen of the window system's default stands in.
class NoDisplay : public DisplayBackend {
 public:
  SIZE ScreenSize() const override { return {1024, 768}; }
  void WindowChanged(HWND) override {}
  void SurfaceChanged(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void CursorChanged(HCURSOR) override {}
};

DisplayBackend& Backend() {
  static NoDisplay none;
  DisplayBackend* backend = WindowSystem::Instance().Backend();
  return backend ? *backend : none;
}

}  // namespace

std::vector<std::string> DisplayBackend::DisplayNames() const { return {"Display"}; }

std::vector<MonitorArea> DisplayBackend::MonitorAreas() const {
  const SIZE screen = ScreenSize();
  const RECT all{0, 0, screen.cx, screen.cy};
  return {{all, all}};
}

std::vector<DisplayMode> DisplayBackend::DisplayModes(int display) const {
  if (display != 0) return {};
  return FixedModes();
}

DisplayMode DisplayBackend::DesktopMode(int) const {
  const SIZE screen = ScreenSize();
  return {screen.cx, screen.cy, 32};
}

int DisplayBackend::SetExclusiveMode(HWND, int display, const DisplayMode& mode) {
  // By default a display other than 0 has no modes, so it fails here. With the fixed list, 800x600
  // at 16 bits succeeds and at 8 bits gives -1.
  const std::vector<DisplayMode> modes = DisplayModes(display);
  if (std::find(modes.begin(), modes.end(), mode) != modes.end()) return 0;
  error_ = "The display has no such mode";
  return -1;
}

void DisplayBackend::RestoreDesktopMode(HWND) {}

int BitsPerPixel(SurfaceFormat format) {
  switch (format) {
    case SurfaceFormat::Rgb555:
    case SurfaceFormat::Rgb565:
      // A 5-5-5 pixel still fills two bytes: depth 15 becomes Rgb555 in FormatForDepth and comes
      // back as 16.
      return 16;
    case SurfaceFormat::Rgb24:
      return 24;
    case SurfaceFormat::Xrgb8888:
      return 32;
  }
  return 32;
}

DWORD GreenMask(SurfaceFormat format) {
  if (format == SurfaceFormat::Rgb555) return 0x3E0;
  if (format == SurfaceFormat::Rgb565) return 0x7E0;
  return 0xFF00;
}

SurfaceFormat FormatForDepth(int bitsPerPixel) {
  if (bitsPerPixel == 15) return SurfaceFormat::Rgb555;
  if (bitsPerPixel == 16) return SurfaceFormat::Rgb565;
  if (bitsPerPixel == 24) return SurfaceFormat::Rgb24;
  return SurfaceFormat::Xrgb8888;
}

std::vector<std::string> DisplayNames() {
  std::vector<std::string> names = Backend().DisplayNames();
  if (names.empty()) names.push_back("Display");
  return names;
}

std::vector<MonitorArea> MonitorAreas() {
  std::vector<MonitorArea> areas = Backend().MonitorAreas();
  // The qualified call bypasses the override that just answered with nothing, while ScreenSize
  // inside it is still the backend's own.
  if (areas.empty()) areas = Backend().DisplayBackend::MonitorAreas();
  return areas;
}

std::vector<DisplayMode> DisplayModes(int display) { return Backend().DisplayModes(display); }

DisplayMode DesktopMode(int display) { return Backend().DesktopMode(display); }

int SetExclusiveMode(HWND window, int display, const DisplayMode& mode) {
  Hook& hook = TheHook();
  {
    std::lock_guard lock(hook.mutex);
    // Running tried first records the switches that are then refused, too. Both functions run with
    // the mutex held, so they must not call SetExclusiveMode or SetModeSwitchHook.
    if (hook.tried) hook.tried(mode);
    if (hook.fails && hook.fails(mode)) return -1;
  }
  return Backend().SetExclusiveMode(window, display, mode);
}

void RestoreDesktopMode(HWND window) { Backend().RestoreDesktopMode(window); }

std::string DisplayErrorText() { return Backend().DisplayErrorText(); }

// Sizes below 1 become 1. Rows are padded to a multiple of four bytes: 5 pixels of Rgb565 take 10
// bytes, and (10 + 3) & ~3 gives a pitch of 12. Members initialize in declaration order, so width_
// and height_ must stay declared before pitch_, and pitch_ before pixels_.
OutputSurface::OutputSurface(int width, int height, SurfaceFormat format)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      pitch_((width_ * BitsPerPixel(format) / 8 + 3) & ~3),
      pixels_(static_cast<size_t>(pitch_) * height_) {}

int OutputSurface::Lock(BYTE** pixels, int* pitch) {
  if (lost_) return kLost;
  locked_ = true;
  *pixels = pixels_.data();
  *pitch = pitch_;
  return 0;
}

void OutputSurface::Unlock() { locked_ = false; }

void OutputSurface::Restore() { lost_ = false; }

void OutputSurface::Present(HWND window) {
  if (window) {
    DisplayBackend& backend = Backend();
    // Asking uses up the backend's report of a loss, so lost_ has to remember it until Restore.
    if (backend.TakeSurfaceLoss(window)) {
      lost_ = true;
      return;
    }
    // A display that shows the pixels needs no copy of them per frame.
    if (backend.PresentSurface(window, *this)) return;
  }
  // Reached with a null window or when the backend keeps no picture; otherwise Presented() keeps
  // its earlier contents.
  presented_ = pixels_;
}

std::unique_ptr<OutputSurface> CreateOutputSurface(int width, int height, SurfaceFormat format) {
  return std::make_unique<OutputSurface>(width, height, format);
}

namespace test {
void SetModeSwitchHook(std::function<bool(const DisplayMode&)> fails, std::function<void(const DisplayMode&)> tried) {
  Hook& hook = TheHook();
  std::lock_guard lock(hook.mutex);
  hook.fails = std::move(fails);
  hook.tried = std::move(tried);
}
}  // namespace test

}  // namespace lumira::user

/*
 * Works out how windows look on the screen from their surfaces, shapes, colour keys and alpha.
 * Both the composition of the screen and the copy of a single window get their pixels from
 * ReadShownSpan, which gives 0 for whatever is cut away. Functions that take a window handle look
 * it up under the window system's lock and hold that lock while they use the window. Constant
 * opacity is applied in ComposeScreen alone; a single window's picture leaves it out, and
 * WindowOpacity reports it separately.
 */
#include "platform/user/ScreenComposer.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/user/WindowSystem.h"

namespace lumira::user {

namespace {

// Scales the colour channels by alpha / 255, rounded, and sets the top byte to alpha: a channel of
// 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
uint32_t Premultiply(uint32_t argb, uint32_t alpha) {
  auto channel = [&](int shift) { return (((argb >> shift) & 0xFF) * alpha + 127) / 255; };
  return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// A span of the window's pixels as shown, with their alpha, under the lock:
// premultiplied (UpdateLayeredWindow pictures already are), 0 where the
// window's shape or colour key cuts it away.
void ReadShownSpan(const Window& w, int x, int y, int count, uint32_t* pixels) {
  w.surface->ReadSpan(x, y, count, pixels);
  const bool layered = (w.exStyle & WS_EX_LAYERED) != 0;
  const bool keyed = layered && (w.layeredFlags & LWA_COLORKEY);
  const bool opaque = !(layered && w.perPixelAlpha);
  // A COLORREF has red in its low byte and the surface has it in bits 16 to 23, so pure red,
  // 0x0000FF, is looked for as 0xFF0000.
  const uint32_t key = (GetRValue(w.colorKey) << 16) | (GetGValue(w.colorKey) << 8) | GetBValue(w.colorKey);
  // Plain loops over values, which the compiler makes vector code of: a
  // shown window is read whole many times a second.
  const uint32_t alpha = opaque ? 0xFF000000u : 0u;
  const auto show = [pixels, x, keyed, key, alpha](int begin, int end) {
    uint32_t* const first = pixels + (begin - x);
    uint32_t* const last = pixels + (end - x);
    if (keyed) {
      for (uint32_t* p = first; p != last; ++p) *p = (*p & 0xFFFFFF) == key ? 0u : *p | alpha;
    } else {
      for (uint32_t* p = first; p != last; ++p) *p |= alpha;
    }
  };
  if (!w.hasShape) {
    show(x, x + count);
    return;
  }
  // The end of the last run shown; what lies between it and the next run is cleared. Reading 10
  // pixels from x = 0 with runs [2, 4) and [6, 8) clears pixels 0, 1, 4, 5, 8 and 9.
  int shown = x;
  w.shape.ForEachRunInRow(y, x, count, [&](int begin, int end) {
    std::fill(pixels + (shown - x), pixels + (begin - x), 0u);
    show(begin, end);
    shown = end;
  });
  std::fill(pixels + (shown - x), pixels + count, 0u);
}

// Whether the window's pixels decide what of it is cut away.
bool CutByPixels(const Window& w) {
  const bool layered = (w.exStyle & WS_EX_LAYERED) != 0;
  return layered && ((w.layeredFlags & LWA_COLORKEY) || w.perPixelAlpha);
}

bool HasCutouts(const Window& w) { return w.hasShape || CutByPixels(w); }

// The window's pixels with their alpha, under the lock, into `copy`, which
// is made again only when it has another size.
bool SnapshotLocked(Window& w, std::unique_ptr<gdi::Surface>& copy) {
  if (!w.surface) return false;
  const int width = w.surface->Width(), height = w.surface->Height();
  if (!copy || copy->Width() != width || copy->Height() != height || copy->BitsPerPixel() != 32)
    copy = gdi::Surface::Create(width, height, 32);
  if (!copy) return false;
  // Taken after the window system's lock, as in ShowWindowPicture; keep that order, since taking
  // the two the other way round could deadlock.
  std::lock_guard block(w.surface->BlockMutex());
  // A surface made here is 32 bits a pixel, top-down and unpadded.
  for (int y = 0; y < height; ++y) ReadShownSpan(w, 0, y, width, reinterpret_cast<uint32_t*>(copy->Row(y)));
  return true;
}

}  // namespace

std::unique_ptr<gdi::Surface> SnapshotWindow(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  if (!w) return nullptr;
  std::unique_ptr<gdi::Surface> copy;
  if (!SnapshotLocked(*system.Root(w), copy)) return nullptr;
  return copy;
}

bool ShowWindowPicture(
    HWND window, std::unique_ptr<gdi::Surface>& copy,
    const std::function<void(const gdi::Surface& picture, bool opaque, const Region* cut)>& show) {
  // A copy of the shape, since the window may change or go once the lock is released.
  std::optional<Region> cut;
  {
    auto& system = WindowSystem::Instance();
    std::lock_guard lock(system.Mutex());
    Window* w = system.Find(window);
    if (!w) return false;
    Window& root = *system.Root(w);
    if (!root.surface) return false;
    const gdi::Surface& own = *root.surface;
    if (!HasCutouts(root) && own.BitsPerPixel() == 32 && own.Stride() > 0) {
      std::lock_guard block(own.BlockMutex());
      // Both locks are held during this call, so a slow callback holds up other users of the
      // window system.
      show(own, true, nullptr);
      return true;
    }
    if (!SnapshotLocked(root, copy)) return false;
    // With a colour key or per-pixel alpha the region would not describe the whole outline, so
    // `cut` stays null.
    if (root.hasShape && !CutByPixels(root)) cut = root.shape;
  }
  show(*copy, false, cut ? &*cut : nullptr);
  return true;
}

BYTE WindowOpacity(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  if (!w || !(w->exStyle & WS_EX_LAYERED) || !(w->layeredFlags & LWA_ALPHA)) return 255;
  return w->alpha;
}

std::string WindowCaption(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  return w ? w->text : std::string();
}

HICON WindowIcon(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  if (!w) return nullptr;
  if (w->icon) return w->icon;
  if (w->smallIcon) return w->smallIcon;
  return w->windowClass ? w->windowClass->icon : nullptr;
}

bool WindowHasCutouts(HWND window) {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  Window* w = system.Find(window);
  return w && HasCutouts(*w);
}

void ComposeScreen(gdi::Surface& screen, COLORREF desktop) {
  ComposeScreen(screen, desktop, RECT{0, 0, screen.Width(), screen.Height()});
}

void ComposeScreen(gdi::Surface& picture, COLORREF desktop, const RECT& area) {
  const uint32_t background =
      0xFF000000u | (GetRValue(desktop) << 16) | (GetGValue(desktop) << 8) | GetBValue(desktop);
  // The smaller of picture and area counts; the desktop colour and the windows go no further than
  // that.
  const int width = std::min(picture.Width(), static_cast<int>(area.right - area.left));
  const int height = std::min(picture.Height(), static_cast<int>(area.bottom - area.top));
  if (width <= 0 || height <= 0) return;
  std::vector<uint32_t> row(static_cast<size_t>(width), background);
  for (int y = 0; y < height; ++y) picture.WriteSpan(0, y, width, row.data());
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  const std::vector<HWND> tops = system.TopLevels();
  // TopLevels lists the frontmost window first, so going backwards puts nearer windows over
  // farther ones.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* w = system.Find(*it);
    if (!w || !(w->style & WS_VISIBLE) || !w->surface) continue;
    const uint32_t opacity =
        (w->exStyle & WS_EX_LAYERED) && (w->layeredFlags & LWA_ALPHA) ? w->alpha : 255u;
    // Only the part of the window inside the area, in screen coordinates.
    const int x0 = std::max({0, static_cast<int>(w->rect.left), static_cast<int>(area.left)});
    const int y0 = std::max({0, static_cast<int>(w->rect.top), static_cast<int>(area.top)});
    const int x1 = std::min(static_cast<int>(area.left) + width, static_cast<int>(w->rect.left) + w->surface->Width());
    const int y1 = std::min(static_cast<int>(area.top) + height, static_cast<int>(w->rect.top) + w->surface->Height());
    // No column of the window lies inside the area, and the vector sizes below would go wrong.
    // Rows need no such test, as their loop then does not run.
    if (x1 <= x0) continue;
    std::vector<uint32_t> src(static_cast<size_t>(x1 - x0)), dst(static_cast<size_t>(x1 - x0));
    for (int y = y0; y < y1; ++y) {
      // From screen to surface coordinates: a window at left -30 has x0 = 0, so reading starts at
      // column 30 of its surface.
      ReadShownSpan(*w, x0 - w->rect.left, y - w->rect.top, x1 - x0, src.data());
      picture.ReadSpan(x0 - area.left, y - area.top, x1 - x0, dst.data());
      for (size_t i = 0; i < src.size(); ++i) {
        uint32_t s = src[i];
        const uint32_t alpha = s >> 24;
        if (alpha == 0) continue;
        if (opacity != 255) s = Premultiply(s, opacity) | (((alpha * opacity + 127) / 255) << 24);
        const uint32_t a = s >> 24;
        auto mix = [&](int shift) {
          const uint32_t sc = (s >> shift) & 0xFF, dc = (dst[i] >> shift) & 0xFF;
          // Source-over with a premultiplied source: 100 at alpha 128 over 200 gives 100 + (200 *
          // 127 + 127) / 255 = 200. The cap keeps a channel larger than its alpha from spilling
          // into the next one.
          return std::min<uint32_t>(255, sc + (dc * (255 - a) + 127) / 255);
        };
        dst[i] = 0xFF000000u | (mix(16) << 16) | (mix(8) << 8) | mix(0);
      }
      picture.WriteSpan(x0 - area.left, y - area.top, x1 - x0, dst.data());
    }
  }
}

}  // namespace lumira::user

#include "programs/player/TextScrollBar.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "programs/player/RasterEngine.h"

namespace {

DWORD SystemColour(int index) {
  const COLORREF c = GetSysColor(index);  // 0x00BBGGRR
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

void Fill(FrameSurface* surface, DWORD colour, LONG x, LONG y, LONG w, LONG h, const PixelRect* clip) {
  if (w <= 0 || h <= 0) return;
  FillRectangle(surface, colour, PixelRect{x << 8, y << 8, w << 8, h << 8}, clip);
}

// A raised button face with a light top-left and a dark bottom-right edge.
void Button(FrameSurface* surface, const PixelRect& r, bool pushed, const PixelRect* clip) {
  Fill(surface, SystemColour(COLOR_3DFACE), r.x, r.y, r.width, r.height, clip);
  const DWORD light = pushed ? SystemColour(COLOR_3DDKSHADOW) : 0xFFFFFF;
  const DWORD dark = pushed ? 0xFFFFFF : SystemColour(COLOR_3DDKSHADOW);
  Fill(surface, light, r.x, r.y, r.width, 1, clip);
  Fill(surface, light, r.x, r.y, 1, r.height, clip);
  Fill(surface, dark, r.x, r.y + r.height - 1, r.width, 1, clip);
  Fill(surface, dark, r.x + r.width - 1, r.y, 1, r.height, clip);
}

void Arrow(FrameSurface* surface, const PixelRect& r, bool up, bool pushed, const PixelRect* clip) {
  Button(surface, r, pushed, clip);
  const LONG size = std::max<LONG>(1, std::min(r.width, r.height) / 4);
  const LONG cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  for (LONG row = 0; row < size; ++row) {
    const LONG y = up ? cy - size / 2 + row : cy + size / 2 - row;
    Fill(surface, SystemColour(COLOR_BTNTEXT), cx - row, y, 2 * row + 1, 1, clip);
  }
}

}  // namespace

void DrawScrollBar(FrameSurface* surface, TextScrollBar* bar, const PixelRect& rect, const PixelRect* clip) {
  if (surface == nullptr || bar == nullptr) return;
  bar->page = bar->unit != 0 ? static_cast<LONG>((int64_t{rect.height} * 256) / bar->unit) : 0;
  const LONG track = std::max<LONG>(0, rect.height - 2 * bar->arrowHeight);
  LONG thumb = bar->total != 0 ? static_cast<LONG>(int64_t{track} * std::max<LONG>(bar->page, 1) / bar->total) : 0;
  thumb = std::min(thumb, track);
  const LONG range = bar->total - bar->page;
  const LONG offset = range > 0 ? static_cast<LONG>(int64_t{track - thumb} * bar->position / range) : 0;
  const LONG trackTop = rect.y + bar->arrowHeight;
  Fill(surface, SystemColour((bar->flags & kBarPageUp) ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR), rect.x, trackTop,
       rect.width, offset, clip);
  Fill(surface, SystemColour((bar->flags & kBarPageDown) ? COLOR_3DDKSHADOW : COLOR_SCROLLBAR), rect.x,
       trackTop + offset + thumb, rect.width, track - offset - thumb, clip);
  Arrow(surface, PixelRect{rect.x, rect.y, rect.width, bar->arrowHeight}, true, (bar->flags & kBarUpPressed) != 0, clip);
  Arrow(surface, PixelRect{rect.x, rect.y + rect.height - bar->arrowHeight, rect.width, bar->arrowHeight}, false,
        (bar->flags & kBarDownPressed) != 0, clip);
  if (thumb > 0) Button(surface, PixelRect{rect.x, trackTop + offset, rect.width, thumb}, false, clip);
  bar->thumbTop = bar->arrowHeight + offset;
  bar->thumbBottom = bar->thumbTop + thumb;
}

bool PressScrollBar(TextScrollBar* bar, LONG y, const PixelRect& rect) {
  if (bar == nullptr) return false;
  const LONG range = std::max<LONG>(0, bar->total - bar->page);
  if (bar->flags & kBarDragging) {
    const LONG freeTrack =
        ((bar->page * bar->unit + 128) >> 8) + bar->thumbTop - bar->thumbBottom - 2 * bar->arrowHeight;
    if (bar->unit < 128 || freeTrack <= 0) return false;
    const LONG moved = y - rect.y - bar->arrowHeight - bar->grab;
    bar->position = std::clamp<LONG>(static_cast<LONG>(int64_t{moved} * range / freeTrack), 0, range);
    return false;
  }
  if (bar->flags & (kBarPageUp | kBarPageDown)) return false;
  const LONG r = y - rect.y;
  if (r < 0) return false;
  bar->lastY = y;
  if (r <= bar->arrowHeight) {
    if (bar->position >= 1) {
      --bar->position;
      bar->flags |= kBarUpPressed;
    }
  } else if (r <= bar->thumbTop) {
    bar->flags |= kBarPageUp;
    bar->position = bar->position < bar->page ? 0 : bar->position - bar->page;
  } else if (r <= bar->thumbBottom) {
    bar->flags |= kBarDragging;
    bar->grab = r - bar->thumbTop;
    return true;
  } else if (r >= rect.height - bar->arrowHeight) {
    if (r < rect.height && bar->position < range) {
      ++bar->position;
      bar->flags |= kBarDownPressed;
    }
  } else {
    bar->flags |= kBarPageDown;
    bar->position = std::min(range, bar->position + bar->page);
  }
  return false;
}

bool ReleaseScrollBar(TextScrollBar* bar) {
  if (bar == nullptr || bar->flags == 0) return false;
  bar->flags = 0;
  return true;
}

// Drawing a video's thumbnail on the GUI thread: the film strip stretched
// into the cell, the picture fitted between its perforated bands.
#include <algorithm>

#include "gfx/draw/GenericBlit.h"
#include "platform/mfc/CDC.h"
#include "thumbs/thumbnail/CDCLayer.h"
#include "video/thumbnail/CVideoThumbnail.h"

namespace {

constexpr COLORREF kTransparent = 0xFF00FF;

// Loaded by the first drawing and kept for the run (GUI thread only).
struct FilmFrame {
  CDCLayer layer;
  bool tried = false;
};

const CDCLayer* TheFilmFrame() {
  static FilmFrame frame;
  if (!frame.tried) {
    frame.tried = true;
    frame.layer.CreateFromResource(CVideoThumbnail::kFilmFrameBitmap);
  }
  return frame.layer.GetDC() ? &frame.layer : nullptr;
}

}  // namespace

void CVideoThumbnail::DrawStretched(CDC* dc, const RECT* rect, RECT* used, BYTE, BOOL faded, IThumbnailFrame*) {
  if (!dc || !rect) return;
  if (const CDCLayer* film = TheFilmFrame()) {
    const int inset = std::max(2, static_cast<int>((rect->right - rect->left) / 50));
    const RECT strip{rect->left + inset, rect->top + inset, rect->right - inset, rect->bottom - inset};
    if (strip.right > strip.left && strip.bottom > strip.top) {
      TransparentBlit(dc->GetSafeHdc(), strip, film->GetDC(), RECT{0, 0, film->GetWidth(), film->GetHeight()},
                      kTransparent);
      RECT picture = strip;
      picture.top += (strip.bottom - strip.top) / 10;
      picture.bottom -= (picture.bottom - picture.top) / 10;
      CThumbnail::DrawStretched(dc, &picture, nullptr, 255, FALSE, nullptr);
    }
  }
  RECT local{};
  if (!used) used = &local;
  *used = *rect;
  if (faded) DrawFadeOverlay(dc, *used);
}

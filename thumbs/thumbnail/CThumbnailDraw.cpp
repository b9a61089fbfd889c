// Drawing a thumbnail on the GUI thread: straight from its packed block
// (the GDI layer's stretch, halftoned when reducing), fitted into a
// rectangle, with a frame, translucent through an off-screen layer, and
// faded with the shared raster.
#include <memory>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/thumbnail/CDCLayer.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "thumbs/thumbnail/IThumbnailFrame.h"
#include "thumbs/thumbnail/ThumbnailMeters.h"
#include "ui/lists/CRasteredFadeBitmap.h"

namespace {

// Created by the first faded drawing and kept for the run (GUI thread only).
CRasteredFadeBitmap* FadeOverlay() {
  static std::unique_ptr<CRasteredFadeBitmap> overlay = std::make_unique<CRasteredFadeBitmap>();
  return overlay.get();
}

void DrawFaded(CDC* dc, int x, int y, int w, int h) {
  if (!dc || w <= 0 || h <= 0) return;
  CRasteredFadeBitmap* overlay = FadeOverlay();
  // Without a raster of at least the requested kind the picture simply stays unfaded.
  if (!overlay->EnsureRaster(w, h)) return;
  overlay->StretchDrawMasked(dc->GetSafeHdc(), x, y, w, h, 0, 0, w, h);
}

HDC HandleOf(CDC* dc) { return dc ? dc->GetSafeHdc() : nullptr; }

}  // namespace

void CThumbnail::DrawFadeOverlay(CDC* dc, const RECT& rect) {
  DrawFaded(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void CThumbnail::DrawDib(CDC* dc, int x, int y, int w, int h, int srcX, int srcY) {
  DrawPart(dc, x, y, w, h, srcX, srcY, GetWidth(), GetHeight());
}

// Returns FALSE for an empty picture, a missing device context or when no scan lines were drawn.
// The stretch mode is changed only if a side shrinks, and put back afterwards.
BOOL CThumbnail::DrawPart(CDC* dc, int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH) {
  if (IsEmpty()) return FALSE;
  const HDC hdc = HandleOf(dc);
  if (!hdc) return FALSE;
  // Reductions are averaged, as the video drawing library did.
  const int oldMode = (w < srcW || h < srcH) ? SetStretchBltMode(hdc, HALFTONE) : 0;
  const int lines = StretchDIBits(hdc, x, y, w, h, srcX, srcY, srcW, srcH, GetBits(),
                                  reinterpret_cast<const BITMAPINFO*>(GetHeader()), DIB_RGB_COLORS, SRCCOPY);
  if (oldMode) SetStretchBltMode(hdc, oldMode);
  return lines != 0;
}

void CThumbnail::DrawFitted(CDC* dc, int x, int y, int w, int h, RECT* used) {
  const int W = GetWidth(), H = GetHeight();
  if (W > 0 && H > 0) {
    // Compares w / W with h / H by cross-multiplying, which avoids rounding. A 160 × 120 picture
    // in a 100 × 100 area gives 12000 < 16000, so the width decides: the height becomes 100 * 120
    // / 160 = 75 and y moves down by 12.
    if (w * H < h * W) {
      const int drawn = w * H / W;
      y += (h - drawn) / 2;
      h = drawn;
    } else {
      const int drawn = h * W / H;
      x += (w - drawn) / 2;
      w = drawn;
    }
    DrawDib(dc, x, y, w, h, 0, 0);
  }
  // An empty picture draws nothing but still reports the whole rectangle, so that a caller can
  // place a frame.
  if (used) *used = RECT{x, y, x + w, y + h};
}

void CThumbnail::Draw(CDC* dc, int x, int y, int w, int h, int srcX, int srcY, BOOL faded) {
  CSharedPerformanceMeterScope timing(GetThumbnailMeter(ThumbnailMeter::Draw));
  DrawDib(dc, x, y, w, h, srcX, srcY);
  if (faded) DrawFaded(dc, x, y, w, h);
}

void CThumbnail::DrawStretched(CDC* dc, const RECT* rect, RECT* used, BYTE alpha, BOOL faded, IThumbnailFrame* frame) {
  CSharedPerformanceMeterScope timing(GetThumbnailMeter(ThumbnailMeter::Draw));
  if (!dc || !rect) return;
  // DrawPart picks halftoning for reductions only; set here, it also applies to enlargements drawn
  // directly on this context.
  dc->SetStretchBltMode(HALFTONE);
  RECT picture = *rect;
  // The picture gives up room for the borders here; the same borders are added to the reported
  // rectangle at the end.
  if (frame) {
    const RECT& b = frame->GetBorders();
    picture.left += b.left;
    picture.top += b.top;
    picture.right -= b.right;
    picture.bottom -= b.bottom;
  }
  RECT local{};
  // The later steps read the drawn rectangle even if the caller does not want it.
  if (!used) used = &local;
  const int w = picture.right - picture.left, h = picture.bottom - picture.top;
  bool drawn = false;
  // Picture and frame are composed at full strength in the layer and blended once, so the picture
  // does not show through the frame.
  if (alpha != 255 && w > 0 && h > 0) {
    CDCLayer layer(dc->GetSafeHdc(), picture, TRUE);
    if (layer.GetDC()) {
      CDC layerDc;
      layerDc.Attach(layer.GetDC());
      DrawFitted(&layerDc, 0, 0, w, h, used);
      if (frame) frame->Draw(&layerDc, used);
      // The context belongs to the layer, which still needs it for DrawTo; a CDC left attached
      // would delete it when destroyed.
      layerDc.Detach();
      layer.DrawTo(dc->GetSafeHdc(), picture, alpha);
      // The layer's drawing began at (0, 0), so the result is moved to the target's coordinates: a
      // left edge of 12 in a layer placed at 20 becomes 32.
      used->left += picture.left;
      used->right += picture.left;
      used->top += picture.top;
      used->bottom += picture.top;
      drawn = true;
    }
  }
  // Also taken when the layer could not be made: the picture then appears opaque rather than not
  // at all.
  if (!drawn) {
    DrawFitted(dc, picture.left, picture.top, w, h, used);
    if (frame) frame->Draw(dc, used);
  }
  // Fading comes before the rectangle is widened by the borders, so the raster covers the picture
  // and not the frame around it.
  if (faded) DrawFaded(dc, used->left, used->top, used->right - used->left, used->bottom - used->top);
  if (frame) {
    const RECT& b = frame->GetBorders();
    used->left -= b.left;
    used->top -= b.top;
    used->right += b.right;
    used->bottom += b.bottom;
  }
}

#pragma once
// Paints the 32-bit layer of a per-pixel alpha window before it is pushed
// to the screen.

class CDC;
class CRect;

class IRV_PerPixelAlphaWindowListener {
 public:
  virtual ~IRV_PerPixelAlphaWindowListener() = default;
  // Paints the layer; setting `keyToAlpha` makes the pixels of the window's
  // colour key fully transparent and every other pixel opaque.
  virtual void OnPaintLayer(CDC* dc, const CRect& client, bool& keyToAlpha) = 0;
  // Draws over the finished layer.
  virtual void OnAfterPaintLayer(CDC*, const CRect&) {}
};

#pragma once
// A memory-DC layer over the graphics layer's off-screen surface: a copy of
// a part of a target, or a DIB made compatible with a DC, drawn back with a
// constant alpha (AlphaBlend) or stretched when opaque.

#include <memory>

#include "platform/gdi/GdiTypes.h"

class CRVDCLayer;

class CDCLayer {
 public:
  CDCLayer();
  // A compatible surface of the rectangle's size; with `copy` it holds the
  // target's pixels under the rectangle.
  CDCLayer(HDC target, const RECT& rect, BOOL copy);
  ~CDCLayer();
  CDCLayer(const CDCLayer&) = delete;
  CDCLayer& operator=(const CDCLayer&) = delete;

  // A surface of the size compatible with `dc`, replacing the one held.
  // With no DC or a size that is not positive nothing changes; the answer
  // is whether a surface is held.
  BOOL Create(HDC dc, int width, int height);
  // Create with the rectangle's size; with `copy` the target's pixels
  // under the rectangle are copied in.
  BOOL Capture(HDC target, const RECT& rect, BOOL copy);
  // Lets the surface go; the size is kept.
  void Release();
  // The DIB (any depth the DC layer reads) put into a surface compatible
  // with `dc`; TRUE on success.
  BOOL CreateFromDib(HDC dc, const BITMAPINFOHEADER* dib);
  // The program's bitmap resource `id`, converted to 24 bits, in a surface
  // compatible with the screen; TRUE on success.
  BOOL CreateFromResource(UINT id);
  // Draws `source` (null: the whole layer) into `dest` of the target.
  BOOL DrawTo(HDC target, const RECT& dest, BYTE alpha, const RECT* source = nullptr) const;
  HDC GetDC() const;
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }

 private:
  std::unique_ptr<CRVDCLayer> m_layer;
  int m_width = 0;
  int m_height = 0;
};

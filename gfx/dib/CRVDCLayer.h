#pragma once
// An off-screen drawing surface: a memory device context with its own
// bitmap, standing for a rectangle of a target device context, with a
// constant alpha and an offset used when it is merged into another layer.

#include <memory>

#include "platform/gdi/GdiTypes.h"

class CRV_DIBBase;

class CRVDCLayer {
 public:
  struct Keyed {};

  CRVDCLayer();
  // A deep copy of a valid layer; an empty layer for an invalid one.
  CRVDCLayer(const CRVDCLayer& other);
  CRVDCLayer& operator=(const CRVDCLayer&) = delete;
  // The picture drawn at (0, 0); rect (0, 0, width, height).
  CRVDCLayer(HDC target, const CRV_DIBBase& picture, BYTE alpha);
  // The same, leaving magenta pixels out; alpha 255.
  CRVDCLayer(HDC target, const CRV_DIBBase& picture, Keyed);
  // A DIB section made from the header.
  CRVDCLayer(HDC target, const BITMAPINFO* header);
  // A bitmap covering (0, 0, rect.right, rect.bottom) of the target, with
  // the target's pixels copied in when `copy`.
  CRVDCLayer(HDC target, const RECT& rect, bool copy);
  // As above with copying and the given alpha.
  CRVDCLayer(HDC target, const RECT& rect, int alpha);
  virtual ~CRVDCLayer();

  void Recreate(HDC target, const RECT& rect, BYTE alpha, bool copy);
  void RecreateWithCopy(HDC target, const RECT& rect) { Recreate(target, rect, 255, true); }
  // Blends `other` into this layer; the result of the last drawing call.
  BOOL MergeLayer(const CRVDCLayer& other);
  void TransparentCopyFrom(const CRVDCLayer& other);
  bool BlitTo(HDC* target, const RECT* rect) const;
  bool CopyToDIB(CRV_DIBBase& picture, int bitCount) const;
  bool Release();

  bool IsValid() const;
  BYTE GetAlpha() const;
  void SetAlpha(BYTE alpha);
  void SetOffset(int x, int y);
  HDC GetSafeHdc() const;
  const RECT& GetRect() const;
  HBITMAP GetBitmap() const;

 private:
  struct State;
  void MakeSurface(HDC target, int width, int height);

  std::unique_ptr<State> m_state;
};

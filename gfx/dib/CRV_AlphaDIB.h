#pragma once
// A picture with a transparency mask in the manner of an icon: the colour
// image (this picture) and a mask whose set bits are transparent, drawn with
// AND then XOR, stored as two BMP images back to back.

#include "gfx/dib/CRV_DIB.h"

class CRV_AlphaDIB : public CRV_DIB {
 public:
  DECLARE_SERIAL(CRV_AlphaDIB)

  CRV_AlphaDIB() = default;
  CRV_AlphaDIB(const CRV_AlphaDIB&) = delete;
  CRV_AlphaDIB& operator=(const CRV_AlphaDIB&) = delete;
  ~CRV_AlphaDIB() override;

  void FreeBoth();
  bool LoadFromIcon(HICON icon);
  bool LoadPairFromStream(IRVInputStream& stream);
  bool SavePairToStream(IRVOutputStream& stream) const;
  void DrawMasked(HDC dc, int x, int y) const;
  void StretchDrawMasked(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                         int sourceHeight) const;
  bool ToBitmapHandle(HBITMAP& bitmap, int width, int height, COLORREF background) const;

  CRV_DIB& Mask() { return m_mask; }
  const CRV_DIB& Mask() const { return m_mask; }
  bool HasMask() const { return !m_mask.IsEmpty(); }

 private:
  CRV_DIB m_mask;
};

#pragma once
// The zoomed view of a working image: a section of the picture around the
// zoom centre, scaled by the zoom factor into a DIB of its own, made again
// only when the section, the factor or a refresh asks for it.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CBitmapInfo;
class IPackedBitmapAbstraction;

class CBitmapZoomHandler {
 public:
  // Larger zoomed DIBs are refused.
  static constexpr long long kMaxBlock = 0x1FFFFFFF;

  CBitmapZoomHandler() = default;
  ~CBitmapZoomHandler() { Reset(); }
  CBitmapZoomHandler(const CBitmapZoomHandler&) = delete;
  CBitmapZoomHandler& operator=(const CBitmapZoomHandler&) = delete;

  // Holds `image` and renders the record's zoom; 0 without an image or
  // with zoom mode off.
  int Prepare(IPackedBitmapAbstraction* image, CBitmapInfo& record);
  // The record's centre, factor and view size.
  void TakeOver(const CBitmapInfo& record);
  // 1 when the zoomed DIB shows the current section.
  int Render(CBitmapInfo& record, bool again = false);
  void Reset();

  bool IsActive() const { return m_active; }
  BITMAPINFOHEADER* GetDib() const { return reinterpret_cast<BITMAPINFOHEADER*>(m_block); }
  const RECT& GetLastRect() const { return m_last; }
  // In zoomed-picture pixels, after the last factor was taken over.
  POINT GetCentre() const { return m_centre; }

 private:
  bool m_active = false;
  IPackedBitmapAbstraction* m_image = nullptr;
  BYTE* m_block = nullptr;
  int m_blockSize = 0;
  int m_viewWidth = 0;
  int m_viewHeight = 0;
  RECT m_last{0, 0, 0, 0};
  double m_zoom = 0;
  POINT m_centre{0, 0};
};

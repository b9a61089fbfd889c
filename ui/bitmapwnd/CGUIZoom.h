#pragma once
// The zoom of a skinned window whose look is one bitmap: when the user drags
// its border, the bitmap is recomposed in the new size (corners copied,
// border bands stretched along one axis, the interior along both, whatever
// lies outside the zoom area moved along), and the window, its direct
// children, its polygon region and the rectangles its owner registered
// follow the new geometry. The owner reads the rectangles from its skin and
// turns mouse drags into growth: how far the window is wider and higher
// than its unzoomed bitmap.

#include <vector>

#include "foundation/listeners/CListenerAccu.h"
#include "platform/base/WinTypes.h"

class CGUIZoom;
class CRV_DIB;
class CWnd;

class IGUIZoom {
 public:
  virtual ~IGUIZoom() = default;
  // Asked before `child` is moved; setting `*allow` to 0 keeps it in place.
  virtual void OnMoveChild(CGUIZoom* zoom, HWND child, int* allow) = 0;
};

class CGUIZoom : public CListenerAccu<IGUIZoom> {
 public:
  // Resize kinds, as the system cursor each shows.
  static constexpr UINT kNotResizable = 0x7F00;
  static constexpr UINT kWidthOnly = 32644;
  static constexpr UINT kHeightOnly = 32645;
  static constexpr UINT kBoth = 32642;

  // Region codes of a mapped point.
  static constexpr int kCodeInterior = 1;
  static constexpr int kCodeTopLeft = 2, kCodeTopRight = 4, kCodeBottomLeft = 6, kCodeBottomRight = 8;
  static constexpr int kCodeTopBand = 16, kCodeLeftBand = 32, kCodeRightBand = 48, kCodeBottomBand = 64;
  static constexpr int kCodeAbove = 0x80, kCodeLeftOf = 0x100, kCodeRightOf = 0x180, kCodeBelow = 0x200;
  static constexpr int kOutside = 0x380;

  CGUIZoom();
  ~CGUIZoom() override;
  CGUIZoom(const CGUIZoom&) = delete;
  CGUIZoom& operator=(const CGUIZoom&) = delete;

  // The geometry of the unzoomed bitmap; of the stretch rectangles only the
  // horizontal range of `top` and `bottom` and the vertical range of `left`
  // and `right` count. `precedence` 1 lets the strips above and below the
  // zoom area win in its outer corners, 0 those left and right of it.
  void Setup(CWnd* window, const RECT& zoomArea, const RECT& interior, const RECT& stretchTop, const RECT& stretchLeft,
             const RECT& stretchRight, const RECT& stretchBottom, int precedence);
  // Bitmaps recomposed and rectangles remapped by every resize; not owned.
  void AddDib(CRV_DIB* dib);
  void AddRect(RECT* rect);

  // Sets the growth and applies it: recomposes the bitmaps, moves the
  // window (an anchor of -1 keeps its right, or its bottom, edge in place),
  // its children and its region. Returns the new window rectangle, empty
  // when nothing changed. `points` (may be null) is the window's polygon,
  // replaced by its mapped form.
  RECT Resize(int dx, int dy, CRV_DIB* dib, std::vector<POINT>* points, int anchorX, int anchorY);
  // After the first application the values add to the growth; true when
  // the resulting growth is positive in either direction.
  bool ResizeBy(int dx, int dy, std::vector<POINT>* points, int anchorX, int anchorY);
  // The growth that gives the interior the size of `rect`.
  RECT ResizeInteriorTo(const RECT& rect, CRV_DIB* dib, std::vector<POINT>* points);
  // Brings `dib` back to its unzoomed size; false when there was no growth.
  bool Reset(CRV_DIB* dib);

  // Recomposes `dib` from the layout of the previous growth into that of
  // the current one.
  void RecomposeDib(CRV_DIB* dib);
  // A point of the previous layout in the current one; remembers its code.
  POINT MapPoint(int x, int y);
  RECT MapRect(const RECT& rect);
  // Maps a polygon, adding the corner points where it passes around the
  // zoom area and dropping spikes; false before set-up or for 4 points or
  // fewer.
  bool RemapPolygon(std::vector<POINT>& points, int width, int height);

  SIZE GetGrowth() const { return SIZE{m_dx, m_dy}; }
  SIZE GetPreviousGrowth() const { return SIZE{m_dx0, m_dy0}; }
  SIZE GetInteriorSize() const;
  SIZE GetMinimumGrowth() const { return SIZE{m_minDx, m_minDy}; }
  UINT GetResizeKind() const { return m_kind; }
  // 0 not set up, 1 set up, 2 growth applied at least once.
  int GetState() const { return m_state; }
  int GetLastRegionCode() const { return m_lastCode; }
  bool CanResizeWidth() const { return m_kind == kWidthOnly || m_kind == kBoth; }
  bool CanResizeHeight() const { return m_kind == kHeightOnly || m_kind == kBoth; }

  // Border bits (1 top, 2 bottom, 4 left, 8 right) of a client point in a
  // window of the given size: within 4 pixels of an edge.
  static WORD HitTestBorder(int x, int y, int width, int height);
  WORD HitTestBorder(int x, int y, CWnd* window) const;
  // The resize kind a border hit shows as cursor.
  UINT CursorForHit(WORD hit) const;

 protected:
  // Moves and repaints a child when the rectangle is not empty.
  virtual void MoveChildWindow(HWND child, int left, int top, int right, int bottom);

 private:
  struct Layout;
  Layout LayoutOf(int dx, int dy) const;
  // False when nothing is to be done (not set up, or the growth did not change).
  bool SetGrowth(int dx, int dy);
  RECT Apply(CRV_DIB* dib, std::vector<POINT>* points, int anchorX, int anchorY);
  void MoveChildren(HWND window);
  void Invalidate(const RECT& rect) const;

  CWnd* m_window = nullptr;
  RECT m_area{}, m_interior{};
  LONG m_topL = 0, m_topR = 0, m_bottomL = 0, m_bottomR = 0;  // horizontal ranges
  LONG m_leftT = 0, m_leftB = 0, m_rightT = 0, m_rightB = 0;  // vertical ranges
  int m_dx = 0, m_dy = 0, m_dx0 = 0, m_dy0 = 0;
  int m_minDx = 0, m_minDy = 0;
  int m_state = 0;
  UINT m_kind = kNotResizable;
  int m_precedence = 1;
  int m_lastCode = 0;
  std::vector<CRV_DIB*> m_dibs;
  std::vector<RECT*> m_rects;
};

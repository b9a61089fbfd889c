#include "ui/bitmapwnd/CGUIZoom.h"

#include <algorithm>
#include <cmath>

#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

constexpr int kBorderGrip = 4;

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT Offset(RECT r, int x, int y) { return RECT{r.left + x, r.top + y, r.right + x, r.bottom + y}; }
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
int Scale(int delta, int offset, int span) { return span ? delta * offset / span : 0; }

// Copies the `s` part of `src` into the `d` part of `dst`, stretched with
// linear interpolation when the sizes differ; pixels outside either bitmap
// are left out. Both bitmaps hold 24 bits per pixel.
void CopyPiece(const CRV_DIB& src, RECT s, CRV_DIB& dst, const RECT& d) {
  const int sw = s.right - s.left, sh = s.bottom - s.top, dw = d.right - d.left, dh = d.bottom - d.top;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  const int srcW = src.GetWidth(), srcH = src.GetHeight(), dstW = dst.GetWidth(), dstH = dst.GetHeight();
  const int x0 = std::max<int>(s.left, 0), x1 = std::min<int>(s.right, srcW) - 1;
  const int y0 = std::max<int>(s.top, 0), y1 = std::min<int>(s.bottom, srcH) - 1;
  if (x1 < x0 || y1 < y0) return;
  const bool same = sw == dw && sh == dh;
  for (int y = std::max<int>(d.top, 0); y < std::min<int>(d.bottom, dstH); ++y) {
    BYTE* out = dst.GetRow(y);
    double fy = same ? s.top + (y - d.top) : s.top + (y - d.top + 0.5) * sh / dh - 0.5;
    fy = std::clamp<double>(fy, y0, y1);
    const int ya = static_cast<int>(fy), yb = std::min(ya + 1, y1);
    const double wy = fy - ya;
    const BYTE* ra = src.GetRow(ya);
    const BYTE* rb = src.GetRow(yb);
    for (int x = std::max<int>(d.left, 0); x < std::min<int>(d.right, dstW); ++x) {
      double fx = same ? s.left + (x - d.left) : s.left + (x - d.left + 0.5) * sw / dw - 0.5;
      fx = std::clamp<double>(fx, x0, x1);
      const int xa = static_cast<int>(fx), xb = std::min(xa + 1, x1);
      const double wx = fx - xa;
      for (int c = 0; c < 3; ++c) {
        const double top = ra[xa * 3 + c] * (1 - wx) + ra[xb * 3 + c] * wx;
        const double bottom = rb[xa * 3 + c] * (1 - wx) + rb[xb * 3 + c] * wx;
        out[x * 3 + c] = static_cast<BYTE>(std::lround(top * (1 - wy) + bottom * wy));
      }
    }
  }
}

// The parts of `r` on either side of x = `cx` and y = `cy`, without the one
// that lies on the side (`right`, `below`) of both lines.
std::vector<RECT> CutCorner(const RECT& r, LONG cx, LONG cy, bool right, bool below) {
  std::vector<RECT> pieces;
  const LONG xs[3] = {r.left, std::clamp(cx, r.left, r.right), r.right};
  const LONG ys[3] = {r.top, std::clamp(cy, r.top, r.bottom), r.bottom};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      if ((i == 1) == right && (j == 1) == below) continue;
      RECT piece{xs[i], ys[j], xs[i + 1], ys[j + 1]};
      if (!IsEmptyRect(piece)) pieces.push_back(piece);
    }
  return pieces;
}

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// Whether P, between its kept predecessor Q and its successor N, points out
// sharply or sits on one of them.
bool IsSpike(const POINT& q, const POINT& p, const POINT& n) {
  const double ax = q.x - p.x, ay = q.y - p.y, bx = n.x - p.x, by = n.y - p.y;
  const double lengths = Length(ax, ay) * Length(bx, by);
  if (lengths < 0.002) return true;
  return (ax * bx + ay * by) / lengths > 0.7;
}

POINT NotNegative(POINT p) { return POINT{std::max<LONG>(p.x, 0), std::max<LONG>(p.y, 0)}; }

}  // namespace

struct CGUIZoom::Layout {
  RECT area, interior;
  RECT topLeft, topRight, bottomLeft, bottomRight;
  RECT top, left, right, bottom;
};

CGUIZoom::CGUIZoom() = default;

CGUIZoom::~CGUIZoom() { RemoveAllListeners(); }

void CGUIZoom::Setup(CWnd* window, const RECT& zoomArea, const RECT& interior, const RECT& stretchTop,
                     const RECT& stretchLeft, const RECT& stretchRight, const RECT& stretchBottom, int precedence) {
  m_window = window;
  m_area = zoomArea;
  m_interior = interior;
  m_topL = stretchTop.left, m_topR = stretchTop.right;
  m_bottomL = stretchBottom.left, m_bottomR = stretchBottom.right;
  m_leftT = stretchLeft.top, m_leftB = stretchLeft.bottom;
  m_rightT = stretchRight.top, m_rightB = stretchRight.bottom;
  m_precedence = precedence;
  if (m_kind == kNotResizable) {
    const bool width = m_topR - m_topL > 0 && m_bottomR - m_bottomL > 0;
    const bool height = m_leftB - m_leftT > 0 && m_rightB - m_rightT > 0;
    m_kind = width && height ? kBoth : width ? kWidthOnly : height ? kHeightOnly : kNotResizable;
  }
  // The stretched parts keep at least one pixel.
  const LONG w = std::min({interior.right - interior.left, m_topR - m_topL, m_bottomR - m_bottomL});
  const LONG h = std::min({interior.bottom - interior.top, m_leftB - m_leftT, m_rightB - m_rightT});
  m_minDx = 1 - w < 0 ? static_cast<int>(1 - w) : 0;
  m_minDy = 1 - h < 0 ? static_cast<int>(1 - h) : 0;
  m_state = 1;
}

void CGUIZoom::AddDib(CRV_DIB* dib) {
  if (dib) m_dibs.push_back(dib);
}

void CGUIZoom::AddRect(RECT* rect) {
  if (rect) m_rects.push_back(rect);
}

SIZE CGUIZoom::GetInteriorSize() const {
  return SIZE{m_interior.right - m_interior.left + m_dx, m_interior.bottom - m_interior.top + m_dy};
}

CGUIZoom::Layout CGUIZoom::LayoutOf(int dx, int dy) const {
  const RECT& a = m_area;
  const RECT& i = m_interior;
  Layout l;
  l.area = RECT{a.left, a.top, a.right + dx, a.bottom + dy};
  l.interior = RECT{i.left, i.top, i.right + dx, i.bottom + dy};
  l.topLeft = RECT{a.left, a.top, m_topL, m_leftT};
  l.topRight = RECT{m_topR + dx, a.top, a.right + dx, m_rightT};
  l.bottomLeft = RECT{a.left, m_leftB + dy, m_bottomL, a.bottom + dy};
  l.bottomRight = RECT{m_bottomR + dx, m_rightB + dy, a.right + dx, a.bottom + dy};
  l.top = RECT{m_topL, a.top, m_topR + dx, i.top};
  l.left = RECT{a.left, m_leftT, i.left, m_leftB + dy};
  l.right = RECT{i.right + dx, m_rightT, a.right + dx, m_rightB + dy};
  l.bottom = RECT{m_bottomL, i.bottom + dy, m_bottomR + dx, a.bottom + dy};
  return l;
}

POINT CGUIZoom::MapPoint(int x, int y) {
  const Layout old = LayoutOf(m_dx0, m_dy0);
  const int ddx = m_dx - m_dx0, ddy = m_dy - m_dy0;
  const int hx = m_dx / 2 - m_dx0 / 2, hy = m_dy / 2 - m_dy0 / 2;
  int cx = 0, cy = 0, code = 0;
  const RECT& in = old.interior;
  const RECT& a = old.area;
  auto outside = [&]() {
    const bool aboveBelowFirst = m_precedence != 0;
    for (int pass = 0; pass < 2; ++pass) {
      if ((pass == 0) == aboveBelowFirst) {
        if (y < a.top) return code = kCodeAbove, cx = hx, cy = 0, true;
        if (y >= a.bottom) return code = kCodeBelow, cx = hx, cy = ddy, true;
      } else {
        if (x < a.left) return code = kCodeLeftOf, cx = 0, cy = hy, true;
        if (x >= a.right) return code = kCodeRightOf, cx = ddx, cy = hy, true;
      }
    }
    return false;
  };
  if (Inside(in, x, y)) {
    code = kCodeInterior;
    cx = Scale(ddx, x - in.left, in.right - in.left);
    cy = Scale(ddy, y - in.top, in.bottom - in.top);
  } else if (outside()) {
  } else if (Inside(old.topLeft, x, y)) {
    code = kCodeTopLeft;
  } else if (Inside(old.topRight, x, y)) {
    code = kCodeTopRight, cx = ddx;
  } else if (Inside(old.bottomLeft, x, y)) {
    code = kCodeBottomLeft, cy = ddy;
  } else if (Inside(old.bottomRight, x, y)) {
    code = kCodeBottomRight, cx = ddx, cy = ddy;
  } else if (Inside(old.top, x, y)) {
    code = kCodeTopBand, cx = Scale(ddx, x - old.top.left, old.top.right - old.top.left);
  } else if (Inside(old.left, x, y)) {
    code = kCodeLeftBand, cy = Scale(ddy, y - old.left.top, old.left.bottom - old.left.top);
  } else if (Inside(old.right, x, y)) {
    code = kCodeRightBand, cx = ddx, cy = Scale(ddy, y - old.right.top, old.right.bottom - old.right.top);
  } else if (Inside(old.bottom, x, y)) {
    code = kCodeBottomBand, cx = Scale(ddx, x - old.bottom.left, old.bottom.right - old.bottom.left), cy = ddy;
  }
  m_lastCode = code;
  return POINT{x + cx, y + cy};
}

RECT CGUIZoom::MapRect(const RECT& rect) {
  const POINT a = MapPoint(rect.left, rect.top);
  const POINT b = MapPoint(rect.right, rect.bottom);
  return RECT{a.x, a.y, b.x, b.y};
}

void CGUIZoom::Invalidate(const RECT& rect) const {
  if (m_window && m_window->GetSafeHwnd()) ::InvalidateRect(m_window->GetSafeHwnd(), &rect, TRUE);
}

void CGUIZoom::RecomposeDib(CRV_DIB* dib) {
  if (m_state == 0 || !dib || dib->IsEmpty()) return;
  if (dib->GetBitCount() != 24 && !dib->ConvertBitDepth(24)) return;
  const int ddx = m_dx - m_dx0, ddy = m_dy - m_dy0;
  const int width = dib->GetWidth(), height = dib->GetHeight();
  const int newWidth = width + ddx, newHeight = height + ddy;
  if (newWidth <= 0 || newHeight <= 0) return;
  CRV_DIB source(*dib);
  CRV_DIB target;
  if (!target.Create(newWidth, newHeight, 24, 0)) return;
  // What no piece covers keeps the old pixel at its place.
  CopyPiece(source, RECT{0, 0, width, height}, target, RECT{0, 0, width, height});
  const Layout from = LayoutOf(m_dx0, m_dy0), to = LayoutOf(m_dx, m_dy);
  auto piece = [&](const RECT& s, const RECT& d) {
    if (IsEmptyRect(s) || IsEmptyRect(d)) return;
    CopyPiece(source, s, target, d);
    if (!Same(s, d)) Invalidate(d);
  };
  // 1. Corners, without their quarter inside both interior lines.
  struct Corner {
    RECT rect;
    bool right, below;
    int mx, my;
  } corners[] = {{from.topLeft, true, true, 0, 0},
                 {from.topRight, false, true, ddx, 0},
                 {from.bottomLeft, true, false, 0, ddy},
                 {from.bottomRight, false, false, ddx, ddy}};
  for (const Corner& c : corners) {
    const LONG cx = c.right ? from.interior.left : from.interior.right;
    const LONG cy = c.below ? from.interior.top : from.interior.bottom;
    for (const RECT& p : CutCorner(c.rect, cx, cy, c.right, c.below)) piece(p, Offset(p, c.mx, c.my));
  }
  // 2. Bands stretched along their axis.
  piece(from.top, to.top);
  piece(from.bottom, to.bottom);
  piece(from.left, to.left);
  piece(from.right, to.right);
  // 3. Strips outside the zoom area, moved unscaled.
  const int hx = m_dx / 2 - m_dx0 / 2, hy = m_dy / 2 - m_dy0 / 2;
  const RECT right{from.area.right, m_dy0 / 2, width, height - m_dy0 / 2};
  const RECT left{0, m_dy0 / 2, m_area.left, height - m_dy0 / 2};
  const RECT above{m_dx0 / 2, 0, width - m_dx0 / 2, m_area.top};
  const RECT below{m_dx0 / 2, from.area.bottom, width - m_dx0 / 2, height};
  auto sides = [&]() {
    piece(right, Offset(right, ddx, hy));
    piece(left, Offset(left, 0, hy));
  };
  auto ends = [&]() {
    piece(above, Offset(above, hx, 0));
    piece(below, Offset(below, hx, ddy));
  };
  if (m_precedence != 0) {
    sides();
    ends();
  } else {
    ends();
    sides();
  }
  // 4. The interior stretched both ways.
  piece(from.interior, to.interior);
  dib->TakeOver(target);
}

bool CGUIZoom::SetGrowth(int dx, int dy) {
  if (m_state == 0) return false;
  dx = CanResizeWidth() ? std::max(dx, m_minDx) : 0;
  dy = CanResizeHeight() ? std::max(dy, m_minDy) : 0;
  if (m_state == 2) m_dx0 = m_dx, m_dy0 = m_dy;
  m_state = 2;
  m_dx = dx, m_dy = dy;
  return !(m_dx == m_dx0 && m_dy == m_dy0);
}

RECT CGUIZoom::Resize(int dx, int dy, CRV_DIB* dib, std::vector<POINT>* points, int anchorX, int anchorY) {
  if (!SetGrowth(dx, dy)) return RECT{0, 0, 0, 0};
  return Apply(dib, points, anchorX, anchorY);
}

bool CGUIZoom::ResizeBy(int dx, int dy, std::vector<POINT>* points, int anchorX, int anchorY) {
  if (m_state == 2) dx += m_dx, dy += m_dy;
  Resize(dx, dy, nullptr, points, anchorX, anchorY);
  return m_dx > 0 || m_dy > 0;
}

RECT CGUIZoom::ResizeInteriorTo(const RECT& rect, CRV_DIB* dib, std::vector<POINT>* points) {
  const int dx = (rect.right - rect.left) - (m_interior.right - m_interior.left);
  const int dy = (rect.bottom - rect.top) - (m_interior.bottom - m_interior.top);
  return Resize(dx, dy, dib, points, 0, 0);
}

bool CGUIZoom::Reset(CRV_DIB* dib) {
  if (m_dx == 0 && m_dy == 0) return false;
  m_dx0 = m_dx, m_dy0 = m_dy;
  m_dx = m_dy = 0;
  RecomposeDib(dib);
  return true;
}

RECT CGUIZoom::Apply(CRV_DIB* dib, std::vector<POINT>* points, int anchorX, int anchorY) {
  HWND hwnd = m_window ? m_window->GetSafeHwnd() : nullptr;
  RECT old{0, 0, 0, 0};
  const bool child = hwnd && (::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD);
  if (hwnd) {
    ::GetWindowRect(hwnd, &old);
    if (HWND parent = child ? ::GetParent(hwnd) : nullptr) {
      POINT corners[2] = {{old.left, old.top}, {old.right, old.bottom}};
      ::ScreenToClient(parent, &corners[0]);
      ::ScreenToClient(parent, &corners[1]);
      old = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
  }
  if (dib) RecomposeDib(dib);
  for (CRV_DIB* registered : m_dibs)
    if (registered != dib) RecomposeDib(registered);
  const CRV_DIB* reference = dib ? dib : (m_dibs.empty() ? nullptr : m_dibs.front());
  if (reference && reference->IsEmpty()) reference = nullptr;
  const LONG oldWidth = old.right - old.left, oldHeight = old.bottom - old.top;
  LONG width, height;
  if (reference) {
    width = CanResizeWidth() ? reference->GetWidth() : oldWidth;
    height = CanResizeHeight() ? reference->GetHeight() : oldHeight;
  } else {
    width = m_area.right - m_area.left + m_dx;
    height = m_area.bottom - m_area.top + m_dy;
  }
  RECT rect{old.left, old.top, old.left + width, old.top + height};
  if (anchorY == -1) rect.top = old.bottom - height, rect.bottom = old.bottom;
  if (anchorX == -1) rect.left = old.right - width, rect.right = old.right;
  if (rect.left < 0) rect.right -= rect.left, rect.left = 0;
  if (rect.top < 0) rect.bottom -= rect.top, rect.top = 0;

  if (hwnd) MoveChildren(hwnd);
  HRGN region = nullptr;
  if (points && points->size() > 3 && RemapPolygon(*points, width, height))
    region = ::CreatePolygonRgn(points->data(), static_cast<int>(points->size()), ALTERNATE);
  for (RECT* registered : m_rects) *registered = MapRect(*registered);
  m_state = 2;
  if (hwnd) {
    // A window without a polygon keeps the region its owner gave it.
    if (region) ::SetWindowRgn(hwnd, region, TRUE);
    if (!Same(rect, old)) ::MoveWindow(hwnd, rect.left, rect.top, width, height, TRUE);
  } else if (region) {
    ::DeleteObject(region);
  }
  return rect;
}

void CGUIZoom::MoveChildren(HWND window) {
  std::vector<HWND> children;
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (HWND c : children) {
    int allow = 1;
    for (IGUIZoom* listener : GetListeners()) {
      if (!Contains(listener)) continue;
      listener->OnMoveChild(this, c, &allow);
      if (!allow) break;
    }
    if (!allow) continue;
    RECT r;
    ::GetWindowRect(c, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::ScreenToClient(window, &corners[0]);
    ::ScreenToClient(window, &corners[1]);
    const RECT before{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    const RECT after = MapRect(before);
    if (after.right - after.left < 0 || after.bottom - after.top < 0 || Same(before, after)) continue;
    MoveChildWindow(c, after.left, after.top, after.right, after.bottom);
  }
}

void CGUIZoom::MoveChildWindow(HWND child, int left, int top, int right, int bottom) {
  if (left < right && top < bottom) ::MoveWindow(child, left, top, right - left, bottom - top, TRUE);
}

bool CGUIZoom::RemapPolygon(std::vector<POINT>& points, int width, int height) {
  if (m_state == 0 || points.size() <= 4) return false;
  if (m_dx == m_dx0 && m_dy == m_dy0) return true;
  const LONG l = m_area.left, t = m_area.top, r = m_area.right, b = m_area.bottom;
  const LONG dx = m_dx, dy = m_dy, w = width;
  (void)height;
  std::vector<POINT> work;
  work.reserve(points.size() + 40);
  int previous = 0;
  for (const POINT& p : points) {
    const POINT mapped = MapPoint(p.x, p.y);
    const int code = m_lastCode;
    if (!work.empty() && (previous & code) == 0 && ((previous | code) & kOutside)) {
      auto add = [&](LONG x, LONG y) { work.push_back(POINT{x, y}); };
      if (previous == kCodeAbove) {
        add(l + dx / 2, t), add(l, t + dy / 2);
        if (code == kCodeLeftOf || code == kCodeBelow) add(l, t);
        if (code == kCodeBelow) {
          if (l > 0) add(0, t + dy / 2), add(0, b + dy / 2), add(l, b + dy / 2);
          add(l, b + dy), add(l + dx / 2, b + dy);
        }
      } else if (previous == kCodeLeftOf) {
        add(l, b + dy / 2), add(l, b + dy);
        if (code == kCodeBelow) add(l + dx / 2, b + dy);
      } else if (previous == kCodeBelow) {
        add(r + dx / 2, b + dy), add(r + dx, b + dy);
        if (code == kCodeRightOf || code == kCodeAbove) add(r + dx, b + dy / 2);
        if (code == kCodeAbove) {
          add(w, b + dy / 2), add(w, t + dy / 2), add(r + dx, t + dy / 2), add(r + dx, t);
          // The top-right corner as the entry into the area above sees it.
          add(r + dx / 2, t);
        }
      } else if (previous == kCodeRightOf) {
        add(r + dx, t + dy / 2), add(r + dx, t);
      } else if (code == kCodeAbove) {
        add(r + dx, t), add(r + dx / 2, t);
      } else if (code == kCodeLeftOf) {
        add(l, t), add(l, t + dy / 2);
      } else if (code == kCodeRightOf) {
        add(r + dx, b + dy), add(r + dx, b + dy / 2);
      } else if (code == kCodeBelow) {
        add(l, b + dy), add(l + dx / 2, b + dy);
      }
    }
    work.push_back(mapped);
    previous = code;
  }
  // Spikes: a run of points that turn back sharply is dropped as a whole.
  std::vector<POINT> kept;
  kept.reserve(work.size());
  const size_t n = work.size();
  kept.push_back(NotNegative(work[0]));
  POINT q = work[0];
  size_t lastKept = 0;
  size_t i = 1;
  while (i + 1 < n) {
    if (!IsSpike(q, work[i], work[i + 1])) {
      kept.push_back(NotNegative(work[i]));
      q = work[i], lastKept = i, ++i;
      continue;
    }
    size_t j = i + 1;
    while (j + 1 < n && IsSpike(q, work[j], work[j + 1])) ++j;
    kept.push_back(NotNegative(work[j]));
    q = work[j], lastKept = j, i = j + 1;
  }
  if (lastKept != n - 1) kept.push_back(NotNegative(work[n - 1]));
  points.swap(kept);
  return true;
}

WORD CGUIZoom::HitTestBorder(int x, int y, int width, int height) {
  WORD hit = 0;
  if (x < kBorderGrip) hit |= 4;
  if (x >= width - kBorderGrip) hit |= 8;
  if (y < kBorderGrip) hit |= 1;
  if (y >= height - kBorderGrip) hit |= 2;
  return hit;
}

WORD CGUIZoom::HitTestBorder(int x, int y, CWnd* window) const {
  if (!window || !window->GetSafeHwnd()) return 0;
  RECT r;
  ::GetWindowRect(window->GetSafeHwnd(), &r);
  return HitTestBorder(x, y, r.right - r.left, r.bottom - r.top);
}

UINT CGUIZoom::CursorForHit(WORD hit) const {
  UINT cursor = kNotResizable;
  if ((hit & (4 | 8)) && CanResizeWidth()) cursor = kWidthOnly;
  if ((hit & (1 | 2)) && CanResizeHeight()) cursor = cursor == kWidthOnly ? kBoth : kHeightOnly;
  return cursor;
}

// Pens, brushes, system colours, pixels, lines and filled figures.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/ScopedRegion.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/RegionShapes.h"

using namespace lumira::gdi;

namespace {

// Everything one drawing call needs: the target, its clip in surface units
// and the shift from logical to surface coordinates.
struct Canvas {
  // Takes a snapshot of clip and shift, so a Canvas is made for each drawing call and not kept.
  // The target may be null, and callers check it before touching pixels.
  explicit Canvas(DeviceContext& d) : dc(d), target(d.Target()) {
    d.EffectiveClip(&clip.region);
    // Mapping the logical origin yields the shift for every point, as the mapping only translates.
    // If (0, 0) lands on (10, 20), logical (3, 4) is surface (13, 24).
    const POINT o = d.ToSurface(0, 0);
    dx = o.x;
    dy = o.y;
  }
  DeviceContext& dc;
  Surface* target;
  ScopedRegion clip;
  int dx = 0, dy = 0;
};

// The stock DC_PEN has no fixed colour of its own: it takes the one set in the DC with
// SetDCPenColor.
COLORREF PenColor(const DeviceContext& dc, const PenObject* pen) {
  return pen->stock && pen == FindPen(GetStockObject(DC_PEN)) ? dc.state.dcPenColor : pen->color;
}

// Draws with one pen on one canvas. It keeps a reference to the canvas, which must outlive it, and
// a dash position that runs on from one Line to the next.
class PenPlotter {
 public:
  PenPlotter(Canvas& c, const PenObject* pen) : c_(c), pen_(pen) {
    if (pen) color_ = PixelFromColor(PenColor(c.dc, pen));
  }
  // Must be true before Line is called, since Line and Plot use the pen and the target without
  // checking them.
  bool Visible() const { return c_.target && pen_ && (pen_->style & PS_STYLE_MASK) != PS_NULL; }

  // Combines the pen colour with the existing pixel by the DC's ROP2 mode; modes without a case of
  // their own simply write the colour. The masks keep results to 24 bits: inverting 0x0000FF gives
  // 0xFFFF00.
  void Plot(int x, int y) {  // surface units
    if (!pixman_region32_contains_point(&c_.clip.region, x, y, nullptr)) return;
    const uint32_t d = c_.target->Pixel(x, y);
    uint32_t v = color_;
    switch (c_.dc.state.rop2) {
      case R2_BLACK: v = 0; break;
      case R2_WHITE: v = 0xFFFFFF; break;
      case R2_NOT: v = ~d & 0xFFFFFF; break;
      case R2_XORPEN: v = (d ^ color_) & 0xFFFFFF; break;
      case R2_NOP: return;
      default: break;
    }
    c_.target->SetPixel(x, y, v);
  }

  // A line from (x0, y0) up to but not including (x1, y1), surface units.
  void Line(int x0, int y0, int x1, int y1) {
    // Walks the line with Bresenham's integer algorithm, where ddy is kept negative so that err
    // balances both axes. From (0, 0) to (3, 1), err starts at 2 and the pixels are (0, 0), (1, 0)
    // and (2, 1).
    const int w = std::max(1, pen_->width);
    const int style = pen_->style & PS_STYLE_MASK;
    const int ddx = std::abs(x1 - x0), ddy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = ddx + ddy;
    while (x0 != x1 || y0 != y1) {
      if (Dash(style)) {
        // A wide pen stamps a square of w by w pixels at each step. Width 3 covers offsets -1 to
        // 1; width 2 covers -1 and 0.
        for (int oy = 0; oy < w; ++oy)
          for (int ox = 0; ox < w; ++ox) Plot(x0 + ox - w / 2, y0 + oy - w / 2);
      }
      // Advances in the gaps as well, otherwise a dash pattern would stop at its first gap.
      ++step_;
      const int e2 = 2 * err;
      if (e2 >= ddy) {
        err += ddy;
        x0 += sx;
      }
      // Tests the e2 taken before err was changed above. Both branches may run in one step, which
      // makes the diagonal moves.
      if (e2 <= ddx) {
        err += ddx;
        y0 += sy;
      }
    }
  }

  // Clips the caller's region in place, so r no longer holds the full shape afterwards.
  void FillRegion(pixman_region32_t* r) {
    pixman_region32_intersect(r, r, &c_.clip.region);
    FillRegionSolid(c_.target, r, color_);
  }

 private:
  // Decides by step count whether the pen is down. PS_DOT alternates single steps, PS_DASH has 18
  // on and 6 off, and PS_DASHDOT has 18 on, 6 off, 3 on and 3 off. Styles not listed draw solid.
  bool Dash(int style) const {
    switch (style) {
      case PS_DOT: return step_ % 2 == 0;
      case PS_DASH: return step_ % 24 < 18;
      case PS_DASHDOT: return step_ % 30 < 18 || (step_ % 30 >= 24 && step_ % 30 < 27);
      case PS_DASHDOTDOT: return step_ % 36 < 18 || (step_ % 36 >= 24 && step_ % 36 < 27) || step_ % 36 >= 30;
      default: return true;
    }
  }
  Canvas& c_;
  const PenObject* pen_;
  uint32_t color_ = 0;
  int step_ = 0;
};

// Fills `shape` (surface units) with the DC's brush.
void FillShape(Canvas& c, pixman_region32_t* shape, HBRUSH hbrush) {
  BrushObject* brush = FindBrush(hbrush);
  // With no target, an unknown brush or a null brush there is nothing to paint, and the shape is
  // left untouched.
  if (!c.target || !brush || brush->style == BS_NULL) return;
  // The clip is applied to the caller's region itself, so callers pass a temporary; FillRgn makes
  // a copy for this reason.
  pixman_region32_intersect(shape, shape, &c.clip.region);
  BrushPaint paint(c.dc, brush);
  RopRegion(c.target, shape, 0xF0, nullptr, &paint);
}

HBRUSH AddBrush(std::unique_ptr<BrushObject> b) {
  return static_cast<HBRUSH>(GdiObjectTable::Instance().Add(std::move(b)));
}

// Outline of a figure as the area between its shape and the shape inset by the pen width.
template <typename MakeShape>
void DrawFigure(HDC hdc, int l, int t, int r, int b, MakeShape make) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return;
  Canvas c(*dc);
  if (!c.target) return;
  // Corners may come in any order. They are sorted before the pen width is taken off, as the inset
  // below relies on l <= r and t <= b.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  l += c.dx; r += c.dx; t += c.dy; b += c.dy;
  PenObject* pen = FindPen(dc->state.pen);
  const bool outlined = pen && (pen->style & PS_STYLE_MASK) != PS_NULL;
  ScopedRegion shape;
  // Without a pen the figure covers one pixel less to the right and below.
  if (outlined) make(&shape.region, l, t, r, b); else make(&shape.region, l, t, r - 1, b - 1);
  // The interior is painted first, under the whole figure, and the outline then goes over its
  // edge.
  FillShape(c, &shape.region, static_cast<HBRUSH>(dc->state.brush));
  if (!outlined) return;
  const int w = std::max(1, pen->width);
  ScopedRegion outer, inner;
  make(&outer.region, l, t, r, b);
  // A figure too thin for an interior leaves inner empty, so all of it takes the pen colour. With
  // a pen of width 2, a 10 by 6 figure keeps a 6 by 2 interior, while a 10 by 4 one is solid
  // outline.
  if (r - l > 2 * w && b - t > 2 * w) make(&inner.region, l + w, t + w, r - w, b - w);
  pixman_region32_subtract(&outer.region, &outer.region, &inner.region);
  PenPlotter plot(c, pen);
  plot.FillRegion(&outer.region);
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
  // Only the style bits are checked; any other bits are stored with the pen, which is why readers
  // mask them off with PS_STYLE_MASK.
  if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) return nullptr;
  auto p = std::make_unique<PenObject>();
  p->style = style;
  // Widths of zero or less become one pixel.
  p->width = std::max(1, width);
  p->color = color;
  return static_cast<HPEN>(GdiObjectTable::Instance().Add(std::move(p)));
}

// Only the x part of the width counts, as in GetObject, which reports y as 0.
HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_unique<BrushObject>();
  b->color = color;
  return AddBrush(std::move(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto b = std::make_unique<BrushObject>();
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color;
  return AddBrush(std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  BitmapObject* bm = FindBitmap(bitmap);
  if (!bm) return nullptr;
  auto b = std::make_unique<BrushObject>();
  b->style = BS_PATTERN;
  const Surface* s = bm->surface.get();
  // The pattern is a private 32-bit copy of the pixels, so the bitmap may be changed or deleted
  // once the brush exists.
  b->pattern = Surface::Create(s->Width(), s->Height(), 32);
  if (!b->pattern) return nullptr;
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) b->pattern->SetPixel(x, y, s->Pixel(x, y));
  return AddBrush(std::move(b));
}

// lbHatch has two meanings: a hatch number for BS_HATCHED and a bitmap handle for BS_PATTERN.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // Returns the shared stock brush instead of a new object. Callers may still pass it to
    // DeleteObject, which leaves stock objects alone.
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
  }
}

namespace {
// The classic scheme's colours; a program may change them (SetSysColors).
constexpr std::array<COLORREF, 31> kClassicColors = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
    RGB(212, 208, 200)};

// Windows draw on the GUI thread only, so the table needs no lock.
std::array<COLORREF, kClassicColors.size()>& SysColors() {
  // The working copy is set up on first use and then changed by SetSysColors; the constant table
  // keeps the initial values.
  static std::array<COLORREF, kClassicColors.size()> colors = kClassicColors;
  return colors;
}

std::array<HBRUSH, kClassicColors.size()>& SysBrushes() {
  // All the brushes are made together on first use, from the colours current at that moment. Later
  // colour changes reach them through SetSysColors.
  static std::array<HBRUSH, kClassicColors.size()> brushes = [] {
    std::array<HBRUSH, kClassicColors.size()> made{};
    for (size_t i = 0; i < made.size(); ++i) {
      auto b = std::make_unique<BrushObject>();
      b->color = SysColors()[i];
      // Marked as stock so that a caller's DeleteObject succeeds without removing a brush that
      // others share.
      b->stock = true;
      made[i] = AddBrush(std::move(b));
    }
    return made;
  }();
  return brushes;
}
}  // namespace

// An index out of range gives 0, which cannot be told apart from black.
COLORREF GetSysColor(int index) {
  return index >= 0 && index < static_cast<int>(SysColors().size()) ? SysColors()[static_cast<size_t>(index)] : 0;
}

HBRUSH GetSysColorBrush(int index) {
  return index >= 0 && index < static_cast<int>(SysBrushes().size()) ? SysBrushes()[static_cast<size_t>(index)]
                                                                       : nullptr;
}

BOOL SetSysColors(int count, const INT* indices, const COLORREF* colors) {
  // The arrays may be null only when the count is 0, which succeeds without changing anything.
  if (count < 0 || (count > 0 && (!indices || !colors))) return FALSE;
  for (int i = 0; i < count; ++i) {
    const int index = indices[i];
    // Unknown indices are skipped and the rest still applied. If an index occurs twice, the later
    // colour stays.
    if (index < 0 || index >= static_cast<int>(SysColors().size())) continue;
    SysColors()[static_cast<size_t>(index)] = colors[i] & 0xFFFFFF;
    // The stock brush follows, so that controls holding it paint the new colour.
    if (BrushObject* brush = FindBrush(SysBrushes()[static_cast<size_t>(index)])) brush->color = colors[i] & 0xFFFFFF;
  }
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  Canvas c(*dc);
  // Logical coordinates are shifted first, because the clip is in surface units. A pixel outside
  // the clip counts as a failure.
  if (!c.target || !pixman_region32_contains_point(&c.clip.region, x + c.dx, y + c.dy, nullptr)) return CLR_INVALID;
  c.target->SetPixel(x + c.dx, y + c.dy, PixelFromColor(color));
  // The mask keeps a success from ever equalling CLR_INVALID, whose upper byte is set; SetPixelV
  // relies on that. The result is the requested colour, not one read back from the surface.
  return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  Canvas c(*dc);
  // The clip limits reading as well as drawing, so a point outside it gives CLR_INVALID.
  if (!c.target || !pixman_region32_contains_point(&c.clip.region, x + c.dx, y + c.dy, nullptr)) return CLR_INVALID;
  // Another thread may be copying a block into the picture (a film's frame).
  std::lock_guard block(c.target->BlockMutex());
  return ColorFromPixel(c.target->Pixel(x + c.dx, y + c.dy));
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.current;
  // The position is kept in logical units and shifted only when LineTo draws, so an origin moved
  // in between affects the start of the line too.
  dc->state.current = {x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  Canvas c(*dc);
  PenPlotter plot(c, FindPen(dc->state.pen));
  if (plot.Visible())
    plot.Line(dc->state.current.x + c.dx, dc->state.current.y + c.dy, x + c.dx, y + c.dy);
  // The position moves even when nothing was drawn. As Line leaves out its end pixel, the next
  // LineTo begins with it, and a thin R2_XORPEN chain does not cancel its joints.
  dc->state.current = {x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !points || count < 2) return FALSE;
  // Printer DCs are served before a Canvas is made: the points go to the sink as a whole in device
  // units. Without a pen, colour 0 and width 1 are used.
  if (dc->printer) {
    const PenObject* pen = FindPen(dc->state.pen);
    if (pen && (pen->style & PS_STYLE_MASK) == PS_NULL) return TRUE;
    std::vector<POINT> device(points, points + count);
    for (POINT& p : device) p = dc->ToDevice(p.x, p.y);
    return dc->printer->Polyline(device.data(), count, pen ? pen->color : 0, pen ? pen->width : 1) ? TRUE : FALSE;
  }
  Canvas c(*dc);
  // One plotter serves all segments, so a dash pattern continues round the corners instead of
  // restarting at each point.
  PenPlotter plot(c, FindPen(dc->state.pen));
  if (!plot.Visible()) return TRUE;
  for (int i = 0; i + 1 < count; ++i)
    plot.Line(points[i].x + c.dx, points[i].y + c.dy, points[i + 1].x + c.dx, points[i + 1].y + c.dy);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !points || count < 2) return FALSE;
  Canvas c(*dc);
  if (!c.target) return TRUE;
  std::vector<POINT> shifted(points, points + count);
  // Shifted once up front, so that the filled region and the outline below share the same surface
  // coordinates.
  for (POINT& p : shifted) p = {p.x + c.dx, p.y + c.dy};
  ScopedRegion shape;
  pixman_region32_fini(&shape.region);
  PolygonRegion(&shape.region, shifted.data(), count, dc->state.polyFillMode);
  FillShape(c, &shape.region, static_cast<HBRUSH>(dc->state.brush));
  PenPlotter plot(c, FindPen(dc->state.pen));
  if (plot.Visible())
    for (int i = 0; i < count; ++i) {
      const POINT& a = shifted[i];
      // The modulo joins the last point to the first: with three points, i = 2 draws from point 2
      // to point 0. Callers need not repeat the starting point.
      const POINT& b = shifted[(i + 1) % count];
      plot.Line(a.x, a.y, b.x, b.y);
    }
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  if (!FindDC(hdc)) return FALSE;
  DrawFigure(hdc, left, top, right, bottom, [](pixman_region32_t* out, int l, int t, int r, int b) {
    // Clamped at zero because pixman takes unsigned sizes. A figure of zero width drawn without a
    // pen arrives with r = l - 1, and -1 would turn into a huge width.
    pixman_region32_init_rect(out, l, t, std::max(0, r - l), std::max(0, b - t));
  });
  return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  if (!FindDC(hdc)) return FALSE;
  // The corner size is captured unchanged for each shape DrawFigure asks for, the inset one
  // included; only the bounds vary.
  DrawFigure(hdc, left, top, right, bottom, [width, height](pixman_region32_t* out, int l, int t, int r, int b) {
    RoundRectRegion(out, l, t, r, b, width, height);
  });
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  if (!FindDC(hdc)) return FALSE;
  DrawFigure(hdc, left, top, right, bottom,
             [](pixman_region32_t* out, int l, int t, int r, int b) { EllipseRegion(out, l, t, r, b); });
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = FindDC(hdc);
  // A small number stands for the system colour index minus one.
  const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  // Must come before the brush lookup below. Value 6, for instance, means colour index 5; values
  // above the table's size are taken as real handles.
  if (value >= 1 && value <= kClassicColors.size()) brush = GetSysColorBrush(static_cast<int>(value - 1));
  if (!dc || !rect || !FindBrush(brush)) return 0;
  Canvas c(*dc);
  // An empty or reversed rectangle counts as success and draws nothing; unlike in DrawFigure, the
  // sides are not swapped.
  if (!c.target || rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  ScopedRegion shape;
  // init_rect overwrites the region structure without freeing its contents, so the existing region
  // is finished first.
  pixman_region32_fini(&shape.region);
  pixman_region32_init_rect(&shape.region, rect->left + c.dx, rect->top + c.dy, rect->right - rect->left,
                            rect->bottom - rect->top);
  FillShape(c, &shape.region, brush);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect || !FindDC(hdc) || !FindBrush(brush)) return 0;
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  // Four strips of one pixel, all inside the rectangle since right and bottom are exclusive. For
  // (0, 0, 10, 5) the bottom strip is row 4 and the right one column 9. Corners are covered twice,
  // which does not matter for a plain fill.
  const RECT sides[4] = {{rect->left, rect->top, rect->right, rect->top + 1},
                         {rect->left, rect->bottom - 1, rect->right, rect->bottom},
                         {rect->left, rect->top, rect->left + 1, rect->bottom},
                         {rect->right - 1, rect->top, rect->right, rect->bottom}};
  for (const RECT& s : sides) FillRect(hdc, &s, brush);
  return 1;
}

// DSTINVERT ignores the brush and flips the destination, so a second call with the same rectangle
// restores the pixels.
BOOL InvertRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  return PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

// The one-pixel frame is inverted on every other pixel, in a checkerboard
// fixed to the DC's device coordinates, so that drawing it twice removes it.
BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !rect) return FALSE;
  Canvas c(*dc);
  if (!c.target) return TRUE;
  const int l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  if (r <= l || b <= t) return TRUE;
  auto invert = [&](int x, int y) {
    const POINT d = dc->ToDevice(x, y);
    // Comparing with != 0 also works for negative coordinates, where the remainder is -1 instead
    // of 1.
    if ((d.x + d.y) % 2 != 0) return;
    const int sx = x + c.dx, sy = y + c.dy;
    if (!pixman_region32_contains_point(&c.clip.region, sx, sy, nullptr)) return;
    c.target->SetPixel(sx, sy, c.target->Pixel(sx, sy) ^ 0xFFFFFF);
  };
  for (int x = l; x < r; ++x) {
    invert(x, t);
    // In a rectangle one pixel high, top and bottom are the same row; inverting it twice would
    // make the frame vanish. The test on r - 1 below does the same for a width of one.
    if (b - 1 != t) invert(x, b - 1);
  }
  // Leaves out the first and last rows, whose corners the loop above has already inverted.
  for (int y = t + 1; y < b - 1; ++y) {
    invert(l, y);
    if (r - 1 != l) invert(r - 1, y);
  }
  return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  if (!rect || !FindDC(hdc)) return FALSE;
  RECT r = *rect;
  // Reads r at the time of the call, so after the outer ring has shrunk it, the same code draws
  // the inner ring one pixel further in.
  auto line = [&](UINT side, int color) {
    if (!(flags & side)) return;
    RECT s = r;
    switch (side) {
      case BF_LEFT: s.right = s.left + 1; break;
      case BF_TOP: s.bottom = s.top + 1; break;
      case BF_RIGHT: s.left = s.right - 1; break;
      case BF_BOTTOM: s.top = s.bottom - 1; break;
    }
    FillRect(hdc, &s, GetSysColorBrush(color));
  };
  auto ring = [&](UINT bits, UINT raised, UINT sunken, int raisedLight, int raisedDark, int sunkenLight,
                  int sunkenDark) {
    // A ring that was not asked for also takes no space, so an inner ring alone lies on the outer
    // border.
    if (!(bits & (raised | sunken))) return;
    // If both the raised and the sunken bit are given, raised wins.
    const bool up = bits & raised;
    // Bottom and right first, so that the top-left colour wins the corners.
    line(BF_BOTTOM, up ? raisedDark : sunkenDark);
    line(BF_RIGHT, up ? raisedDark : sunkenDark);
    line(BF_TOP, up ? raisedLight : sunkenLight);
    line(BF_LEFT, up ? raisedLight : sunkenLight);
    // Only sides that were drawn move inwards; a side left out of flags keeps its position for the
    // next ring and the middle.
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  };
  ring(edge, BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  ring(edge, BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  // Follows both rings, so the fill covers just what they leave. A 20 by 10 rectangle at the
  // origin with both rings on all sides has (2, 2, 18, 8) left.
  if (flags & BF_MIDDLE) FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  // The caller's rectangle changes only on request, and then becomes the remaining interior, ready
  // for drawing contents.
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  DeviceContext* dc = FindDC(hdc);
  RegionObject* rgn = FindRegion(region);
  if (!dc || !rgn || !FindBrush(brush)) return FALSE;
  Canvas c(*dc);
  if (!c.target) return TRUE;
  ScopedRegion shape;
  // Works on a copy, as the shift and the clipping in FillShape would otherwise alter the caller's
  // region.
  pixman_region32_copy(&shape.region, &rgn->region);
  pixman_region32_translate(&shape.region, c.dx, c.dy);
  FillShape(c, &shape.region, brush);
  return TRUE;
}

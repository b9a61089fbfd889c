/*
 * Paints a knob in up to three layers: the knob image, an indicator image clipped to a sector that
 * opens with the value, and an image turned to the value's angle. DrawNormal and DrawDisabled
 * check their arguments and pass on to Draw, which asks the base class for angle, pivot and knob
 * image and takes the rest from Look. Draw returns at once while bit 0 of Look's state is set, and
 * sets it after painting; the setters, a new value and Invalidate clear it. Set the knob image and
 * the pivot before the start angle, whose point is computed from both.
 */
#include "skin/render/CRV_KnobGUIExtended.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "gfx/dib/IRVMemoryRC.h"
#include "platform/mfc/CDC.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/render/SkinValues.h"

namespace {

// (cx, y) turned about the centre by `radians`, rounded half away from zero.
POINT TurnBelow(float cx, float cy, float y, float radians) {
  // With y growing downwards this turns clockwise on screen: for the centre (50, 50) and y = 100,
  // a quarter turn gives (0, 50), straight to the left.
  const float x2 = cx - (y - cy) * std::sin(radians);
  const float y2 = cy + (y - cy) * std::cos(radians);
  return POINT{static_cast<LONG>(RoundToNearest(x2)), static_cast<LONG>(RoundToNearest(y2))};
}

float Radians(float degrees) { return degrees * 3.1415927f * 0.0055555557f; }

}  // namespace

// Mark clears bit 0 alone, so bit 1, which DrawNormal sets and DrawDisabled clears, survives a
// change of value or image.
struct CRV_KnobGUIExtended::Look {
  unsigned char alpha = 255;
  unsigned int state = 0;
  RGBAColor<short> textColour{0, 0, 0, 255};
  unsigned int textFormat = 0;
  CRVRect<int> textMargins;
  SmartPointer<CRV_DIB> indicator;
  SmartPointer<CRV_DIB> turning;
  POINT start{0, 0};
  void Mark() { state &= ~1u; }
};

CRV_KnobGUIExtended::CRV_KnobGUIExtended()
    : PositionIndicatorDib(&m_extended, &CRV_KnobGUIExtended::GetPositionIndicatorDib,
                           &CRV_KnobGUIExtended::SetPositionIndicatorDib),
      TurningDib(&m_extended, &CRV_KnobGUIExtended::GetTurningDib, &CRV_KnobGUIExtended::SetTurningDib),
      m_ext(SmartPointer<Look>::Owning(new Look)) {
  // The properties hold the address of m_extended, not its value, so they can be built before it
  // is set here.
  m_extended = this;
}

CRV_KnobGUIExtended::~CRV_KnobGUIExtended() = default;

void CRV_KnobGUIExtended::Invalidate(CRV_ControlBase* control) {
  if (m_ext && control) m_ext->Mark();
}
bool CRV_KnobGUIExtended::IsValid() { return m_ext && (m_ext->state & 1u); }

void CRV_KnobGUIExtended::DrawNormal(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_ext || !context || !control) return;
  m_ext->state |= 2u;
  Draw(context, control);
}

void CRV_KnobGUIExtended::DrawDisabled(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_ext || !context || !control) return;
  m_ext->state &= ~2u;
  Draw(context, control);
}

void CRV_KnobGUIExtended::OnPropertyChanged(const CRV_Sender&, int property) {
  // The event is not handed to the base handler; the value itself is read later, when Draw calls
  // KnobAngle.
  if (m_ext && property == PROPERTY_KNOB_VALUE) m_ext->Mark();
}

void CRV_KnobGUIExtended::SetKnobDib(SmartPointer<CRV_DIB> dib) {
  CRV_KnobGUIBase::SetKnobDib(std::move(dib));
  if (m_ext) m_ext->Mark();
}

void CRV_KnobGUIExtended::SetPivotPoint(CRVPoint<int> pivot) {
  CRV_KnobGUIBase::SetPivotPoint(pivot);
  // The stored start point does not follow the pivot; SetIndicatorStartAngle has to run again for
  // that.
  if (m_ext) m_ext->Mark();
}

std::vector<POINT> CRV_KnobGUIExtended::SectorPolygon(POINT centre, POINT start, float angle, int width, int height,
                                                      POINT end) {
  // The corners follow the clockwise turn from the bottom left. In a 100 x 100 control an angle of
  // 200 passes 45 and 135, giving centre, start, (0, 100), (0, 0), end.
  std::vector<POINT> polygon{centre};
  if (start.x != 0) polygon.push_back(start);
  if (angle > 45) polygon.push_back(POINT{0, height});
  if (angle > 135) polygon.push_back(POINT{0, 0});
  if (angle > 225) polygon.push_back(POINT{width, 0});
  if (angle > 315) polygon.push_back(POINT{width, height});
  polygon.push_back(end);
  return polygon;
}

void CRV_KnobGUIExtended::Draw(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_ext || (m_ext->state & 1u)) return;
  CDC* dc = context->GetDrawDC();
  // Leaving here keeps bit 0 clear, so the next call tries again.
  if (!dc) return;
  HDC hdc = dc->GetSafeHdc();
  const Look& l = *m_ext;
  const float angle = KnobAngle(control);
  const SmartPointer<CRV_DIB> knob = GetKnobDib();
  const CRVPoint<int> pivot = GetPivotPoint();
  const CRVSize<int> size = control->GetSize();
  if (knob) knob->Draw(hdc, 0, 0, SRCCOPY);
  // Where an image of w x h is centred: on the pivot, or without one on the
  // knob image's centre.
  auto centreOf = [&](POINT& centre, POINT& origin, int w, int h) {
    // A pivot x of 0 counts as no pivot, whatever its y.
    if (pivot.x != 0) {
      centre = POINT{pivot.x, pivot.y};
    } else {
      if (!knob) return false;
      centre = POINT{knob->GetWidth() / 2, std::abs(knob->GetHeight()) / 2};
    }
    // For the centre (60, 60) a 41 x 41 image starts at (40, 40). The height goes through abs
    // because a DIB's height may be negative.
    origin = POINT{centre.x - w / 2, centre.y - std::abs(h) / 2};
    return true;
  };
  if (l.indicator && knob) {
    POINT centre{}, origin{};
    if (centreOf(centre, origin, l.indicator->GetWidth(), l.indicator->GetHeight())) {
      const POINT end = TurnBelow(static_cast<float>(centre.x), static_cast<float>(centre.y),
                                  static_cast<float>(size.cy), Radians(angle));
      const std::vector<POINT> polygon = SectorPolygon(centre, l.start, angle, size.cx, size.cy, end);
      // SelectClipRgn works on a copy, so the region still has to be deleted here; passing null
      // afterwards lifts the clipping for the turning image.
      HRGN region = ::CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), WINDING);
      ::SelectClipRgn(hdc, region);
      l.indicator->Draw(hdc, origin.x, origin.y, SRCCOPY);
      ::SelectClipRgn(hdc, nullptr);
      ::DeleteObject(region);
    }
  }
  if (l.turning) {
    POINT centre{}, origin{};
    const int tw = l.turning->GetWidth(), th = std::abs(l.turning->GetHeight());
    if (centreOf(centre, origin, tw, th)) {
      // The rotation goes into a temporary square as wide as the longer edge; if creating or
      // rotating it fails, this layer is left out.
      const int side = std::max(tw, th);
      CRV_DIB square;
      if (square.Create(side, side, l.turning->GetBitCount(), 0) &&
          square.RotateFrom(*l.turning, side / 2.0f, side / 2.0f, angle))
        square.Draw(hdc, origin.x, origin.y, SRCCOPY);
    }
  }
  m_ext->state |= 1u;
}

void CRV_KnobGUIExtended::SetIndicatorStartAngle(float radians) {
  const SmartPointer<CRV_DIB> knob = GetKnobDib();
  if (!m_ext || !knob) return;
  const CRVPoint<int> pivot = GetPivotPoint();
  const int bh = std::abs(knob->GetHeight());
  const float cx = pivot.x != 0 ? static_cast<float>(pivot.x) : static_cast<float>(knob->GetWidth() / 2);
  const float cy = pivot.x != 0 ? static_cast<float>(pivot.y) : static_cast<float>(bh / 2);
  // The radius reaches the bottom of the knob image. For a 100 x 100 image without a pivot, 0.5236
  // radians (30 degrees) gives (25, 93).
  m_ext->start = TurnBelow(cx, cy, static_cast<float>(bh), radians);
  m_ext->Mark();
}

POINT CRV_KnobGUIExtended::GetIndicatorStartPoint() const { return m_ext ? m_ext->start : POINT{0, 0}; }

int CRV_KnobGUIExtended::SetDibFromSource(int kind, CRV_DIB* source, const RECT* placement,
                                          CRV_ControlBase* control) {
  // Kind 0 is the knob image, which the base class keeps; 1 is the indicator and 2 the turning
  // image. The result is 1 only when an image was replaced.
  if (kind == 0) {
    const int replaced = CRV_KnobGUIBase::SetDibFromSource(kind, source, placement, control);
    if (replaced && m_ext) m_ext->Mark();
    return replaced;
  }
  if (!m_ext || !control || (kind != 1 && kind != 2)) return 0;
  if (!CutImage(kind == 1 ? m_ext->indicator : m_ext->turning, source, placement)) return 0;
  m_ext->Mark();
  return 1;
}

// Without a Look the getter returns the fallback and the setter does nothing. An image set this
// way is stored whole, whereas SetDibFromSource cuts a part out of its source.
#define EXT_ACCESSORS(Type, Name, field, fallback)                                           \
  Type CRV_KnobGUIExtended::Get##Name() const { return m_ext ? m_ext->field : fallback; }    \
  void CRV_KnobGUIExtended::Set##Name(Type value) {                                          \
    if (!m_ext) return;                                                                      \
    m_ext->field = value;                                                                    \
    m_ext->Mark();                                                                           \
  }
EXT_ACCESSORS(unsigned char, Alpha, alpha, 255)
EXT_ACCESSORS(RGBAColor<short>, TextColor, textColour, RGBAColor<short>{})
EXT_ACCESSORS(CRVRect<int>, TextMargins, textMargins, CRVRect<int>{})
EXT_ACCESSORS(unsigned int, TextFormat, textFormat, 0)
EXT_ACCESSORS(SmartPointer<CRV_DIB>, PositionIndicatorDib, indicator, SmartPointer<CRV_DIB>())
EXT_ACCESSORS(SmartPointer<CRV_DIB>, TurningDib, turning, SmartPointer<CRV_DIB>())
#undef EXT_ACCESSORS

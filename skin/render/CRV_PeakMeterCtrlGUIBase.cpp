/*
 * Draws a level meter of up to kBars parallel bars and converts levels into pixel lengths along
 * it. LevelToPixels does the conversion, SetLitLength stores a bar's lit length, and Draw paints
 * the strip before the first bar and then, bar by bar, the unlit part, the lit part, the gap after
 * it and the peak marker. These methods share Look. Invalidate has to run once the control has its
 * size, since it stores the meter length that LevelToPixels scales to. SetBarGeometry comes before
 * SetBarThicknessPercent, which counts the bars that already have a thickness.
 */
#include "skin/render/CRV_PeakMeterCtrlGUIBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/IRVMemoryRC.h"
#include "platform/mfc/CDC.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/render/IRVPeakMeterValues.h"
#include "skin/render/RendererDefaults.h"

namespace {

using skin_render::ToColorRef;

// Drops the fraction of a finite value; anything else (a division without
// finite result) counts as 0, never converted as it stands.
double Trunc(double v) { return std::isfinite(v) ? std::trunc(v) : 0.0; }

// Brings a length into 0 to `length`: with a length of 100, 130.0 gives 100 and -3.0 gives 0. The
// comparison is made in double, so a huge value is never cast to int.
int Limit(double v, int length) {
  if (!std::isfinite(v) || v <= 0) return 0;
  return v >= length ? length : static_cast<int>(v);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
}

// Cuts r down to the clip area, so 90 to 120 within 0 to 100 becomes 90 to 100. False means
// nothing is left to paint and r is unchanged; a rectangle whose edges are reversed ends up here
// too, which lets DrawBar build its rectangles without checking them.
bool Clip(RECT& r, const RECT& clip) {
  RECT out;
  if (!::IntersectRect(&out, &r, &clip)) return false;
  r = out;
  return true;
}

// Uses the same coordinates in the image as on the target. The image is thus taken to be laid out
// like the whole control, and separately painted parts join without a seam.
void DrawPartUnder(HDC dc, const CRV_DIB& image, const RECT& r) {
  image.DrawPart(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, r.left, r.top);
}

}  // namespace

struct CRV_PeakMeterCtrlGUIBase::Look {
  unsigned int state = 0;
  unsigned char alpha = 140;
  // Entry 0 is the marker's own colour, with level 0; the pairs from AddPeakColors follow it.
  std::vector<tagsRVPMPeakColor> peakColours{{RGB(255, 0, 0), 0}};
  RGBAColor<short> separation{255, 255, 255, 0};
  short markerThickness = 5;
  CRVRect<int> markerDeflate{1, 1, 1, 1};
  // Starts at 1, not 0, because Invalidate divides by the previous length.
  int meterLength = 1;
  int barOffset = 0;
  int barDistance = 0;
  int headBuffer = 0;
  int highPosition = 0;
  int lowPosition = 0;
  RECT placements[2]{};
  tagsRVPMBARDrawing bars[kBars]{};
  SmartPointer<CRV_DIB> background;
  SmartPointer<CRV_DIB> led;
  SmartPointer<tagsRVGUIGenericOptions> generic;

  Look() {
    // The other bars get their white from SetBarGeometry.
    bars[0].colour = RGBAColor<short>{255, 255, 255, 0};
    generic = SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions);
    generic->type = 0;
    generic->left = 4;
    generic->top = 2;
    generic->right = 4;
    generic->bottom = 2;
    generic->center = 1;
    generic->quality = 1;
  }
};

// Ties a property to its getter and setter through the address of m_self, which may therefore be
// filled in later, in the constructor's body. BarDrawing is bound by hand because it has a getter
// only.
#define BIND(Name) Name(&m_self, &CRV_PeakMeterCtrlGUIBase::Get##Name, &CRV_PeakMeterCtrlGUIBase::Set##Name)

CRV_PeakMeterCtrlGUIBase::CRV_PeakMeterCtrlGUIBase()
    : BIND(SeparationColor), BIND(MeterBackgroundDib), BIND(MeterLedDib), BIND(MeterGeneric), BIND(MeterLength),
      BIND(HeadBuffer), BIND(HighPosition), BIND(LowPosition), BIND(MarkerDeflate),
      BarDrawing(&m_self, &CRV_PeakMeterCtrlGUIBase::GetBarDrawing),
      m_look(SmartPointer<Look>::Owning(new Look)) {
  m_self = this;
  ActivateProperties();
}
#undef BIND

CRV_PeakMeterCtrlGUIBase::~CRV_PeakMeterCtrlGUIBase() = default;

// ---- the renderer contract ---------------------------------------------------------

void CRV_PeakMeterCtrlGUIBase::Invalidate(CRV_ControlBase* control) {
  // Takes over the control's new length and scales the lit lengths with it, so the bars keep their
  // proportion until new levels arrive: going from 100 to 150 pixels turns a lit length of 40 into
  // 60. The division drops fractions, so repeated resizing can shorten a bar by a pixel or so.
  if (!m_look || !control) return;
  Look& l = *m_look;
  const int old = l.meterLength > 0 ? l.meterLength : 1;
  const CRVSize<int> size = control->GetSize();
  l.meterLength = (control->GetOptions() & RVP_HORIZONTAL) ? size.cx : size.cy;
  auto* meter = dynamic_cast<IRVPeakMeterValues*>(control);
  // The clamp keeps the index inside bars. A control that supplies no meter values has all kBars
  // entries scaled.
  const int used = meter ? std::clamp<int>(meter->GetChannelCount(), 1, kBars) : kBars;
  for (int i = 0; i < used; ++i)
    l.bars[i].litLength = static_cast<int>(static_cast<long long>(l.meterLength) * l.bars[i].litLength / old);
}

bool CRV_PeakMeterCtrlGUIBase::IsValid() { return m_look && (m_look->state & 1u); }
// All four control states look the same on a meter, so they share one drawing path.
void CRV_PeakMeterCtrlGUIBase::DrawNormal(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
void CRV_PeakMeterCtrlGUIBase::DrawDisabled(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
void CRV_PeakMeterCtrlGUIBase::DrawHighlighted(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
void CRV_PeakMeterCtrlGUIBase::DrawPressed(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
unsigned char CRV_PeakMeterCtrlGUIBase::GetAlpha() const { return m_look ? m_look->alpha : 255; }
void CRV_PeakMeterCtrlGUIBase::SetAlpha(unsigned char alpha) {
  if (m_look) m_look->alpha = alpha;
}
// The meter draws no text: the text getters return empty values and the setters ignore theirs.
RGBAColor<short> CRV_PeakMeterCtrlGUIBase::GetTextColor() const { return RGBAColor<short>{}; }
void CRV_PeakMeterCtrlGUIBase::SetTextColor(RGBAColor<short>) {}
CRVRect<int> CRV_PeakMeterCtrlGUIBase::GetTextMargins() const { return CRVRect<int>{}; }
void CRV_PeakMeterCtrlGUIBase::SetTextMargins(CRVRect<int>) {}
unsigned int CRV_PeakMeterCtrlGUIBase::GetTextFormat() const { return 0; }
void CRV_PeakMeterCtrlGUIBase::SetTextFormat(unsigned int) {}
// Property changes have no effect here; new lengths come in through SetLitLength.
void CRV_PeakMeterCtrlGUIBase::OnPropertyChanged(const CRV_Sender&, int) {}

// ---- levels and lengths ----------------------------------------------------------------

int CRV_PeakMeterCtrlGUIBase::LevelToPixels(float level, CRV_ControlBase* control) const {
  // The cast also yields null for a null control, so both cases end with length 0.
  auto* meter = dynamic_cast<IRVPeakMeterValues*>(control);
  if (!m_look || !meter) return 0;
  const Look& l = *m_look;
  const double maximum = meter->GetFullScale();
  // Stands in for a full scale of 0 as the divisor.
  const double m = maximum == 0 ? 1.0 : maximum;
  const double v = level;
  // Taking the smaller and larger of 0 and the maximum keeps the bounds in order for a negative
  // full scale too. v stays unclamped for the overshoot at the end.
  const double x = std::clamp(v, std::min(0.0, maximum), std::max(0.0, maximum));
  // Full scale ends headBuffer pixels before the end of the meter; the pixels beyond are left for
  // levels above it.
  const double usable = static_cast<double>(l.meterLength) - l.headBuffer;
  const unsigned int flags = control->GetOptions();
  double length = 0;
  // Decibels relative to full scale, limited to the scale's ends; a level of 0 or less has no
  // logarithm and takes the low end. With a scale of -60 to 0, 120 usable pixels and full scale 1,
  // a level of 0.5 is about -6.02 dB and gives 107 pixels. This branch returns directly, so it
  // adds no overshoot.
  if (flags & RVP_LOGARITHMIC) {
    const double lo = meter->GetScaleLow();
    const double hi = meter->GetScaleHigh();
    if (hi == lo) return 0;
    double d = lo;
    if (x > 0) d = std::max(std::min(20.0 * std::log10(x / m), hi), lo);
    return Limit(Trunc((d - lo) * usable / (hi - lo)), l.meterLength);
  }
  if (flags & RVP_DUXPEAK) {
    // From here on levels are counted down from full scale, so r is 0 at the top and negative
    // below.
    const double r = std::min(x - m, 0.0);
    // The two break points in pixels. A stored position counts from the far end of the meter; 0
    // means not set and selects 70 or 10 percent of the usable length.
    const double high = l.highPosition ? l.meterLength - l.highPosition : Trunc(0.7 * usable);
    const double low = l.lowPosition ? l.meterLength - l.lowPosition : Trunc(0.1 * usable);
    const double hiL = Trunc(std::max(static_cast<double>(meter->GetHighLevel()), -m));
    const double loL = Trunc(std::max(static_cast<double>(meter->GetLowLevel()), -m));
    // Three straight pieces meet at the break points. With full scale 100, 200 usable pixels,
    // levels -60 and -10 and default positions, the breaks lie at 20 and 140 pixels: level 20
    // gives 20 * 20 / 40 = 10, level 75 gives 35 * 120 / 50 + 20 = 104, level 95 gives 5 * 60 / 10
    // + 140 = 170. A piece without any extent gives 0 and is not divided.
    if (r <= loL)
      length = loL + m != 0 ? Trunc(x * low / (loL + m)) : 0;
    else if (r <= hiL)
      length = hiL != loL ? Trunc((r - loL) * (high - low) / (hiL - loL) + low) : 0;
    else
      length = hiL != 0 ? Trunc((r - hiL) * (usable - high) / -hiL + high) : 0;
  } else {
    length = Trunc(usable * x / m);
  }
  // What exceeds full scale continues at the linear rate into the head buffer. With full scale
  // 100, a length of 110 and a buffer of 10, level 105 reaches pixel 105; Limit stops it at 110.
  if (v > x) length += Trunc((v - x) * usable / m);
  return Limit(length, l.meterLength);
}

int CRV_PeakMeterCtrlGUIBase::GetLitLength(int bar) const {
  return m_look && bar >= 0 && bar < kBars ? m_look->bars[bar].litLength : 0;
}

void CRV_PeakMeterCtrlGUIBase::SetLitLength(int bar, int pixels) {
  if (!m_look || bar < 0 || bar >= kBars) return;
  // The length is stored without a range check; DrawBar clips what it makes of it to the control.
  m_look->bars[bar].litLength = pixels;
  m_look->state &= ~1u;
}

void CRV_PeakMeterCtrlGUIBase::GetChangeRect(int bar, int oldLength, int newLength, RECT* rect,
                                             CRV_ControlBase* control) const {
  // The rectangle is both input and output. With RVP_ANALOGFADING its edges are kept, and with
  // RVP_DRAWPEAKMAX only those across the bar are replaced, so the caller has to fill it
  // beforehand.
  if (!m_look || !rect || !control || bar < 0 || bar >= kBars) return;
  const unsigned int flags = control->GetOptions();
  if (!(flags & RVP_ANALOGFADING)) {
    const tagsRVPMBARDrawing& b = m_look->bars[bar];
    const CRVSize<int> size = control->GetSize();
    const bool horizontal = (flags & RVP_HORIZONTAL) != 0;
    const bool reverse = (flags & RVP_REVERSE) && !(flags & RVP_REDUCTION);
    if (horizontal) {
      rect->top = b.offset;
      rect->bottom = b.offset + b.thickness;
      if (!(flags & RVP_DRAWPEAKMAX)) {
        rect->left = reverse ? size.cx - newLength : oldLength;
        rect->right = reverse ? size.cx - oldLength : newLength;
      }
    } else {
      rect->left = b.offset;
      rect->right = b.offset + b.thickness;
      if (!(flags & RVP_DRAWPEAKMAX)) {
        // Vertical bars grow upwards from the bottom, reversed ones down from the top. In a
        // control 100 high, going from 40 to 60 gives 40 to 60 from the top.
        rect->top = reverse ? newLength : size.cy - newLength;
        rect->bottom = reverse ? oldLength : size.cy - oldLength;
      }
    }
  }
  // A falling level makes the new length the smaller one and turns the edges round; callers get
  // them in ascending order.
  if (rect->left > rect->right) std::swap(rect->left, rect->right);
  if (rect->top > rect->bottom) std::swap(rect->top, rect->bottom);
}

// ---- bars and peak colours --------------------------------------------------------------------

void CRV_PeakMeterCtrlGUIBase::SetBarGeometry(int bar, int thickness, int distance, int offset) {
  if (!m_look || bar < 0 || bar >= kBars) return;
  Look& l = *m_look;
  // A negative offset keeps the one set earlier.
  if (offset >= 0) l.barOffset = offset;
  l.barDistance = distance;
  // The position assumes that the bars before this one have the same thickness and distance: with
  // thickness 10, distance 2 and offset 5, bar 2 starts at 2 * 12 + 5 = 29. The whole record is
  // replaced, so the lit length falls back to 0 and the colour to white.
  l.bars[bar] = tagsRVPMBARDrawing{0, bar * (thickness + distance) + l.barOffset, thickness,
                                   RGBAColor<short>{255, 255, 255, 0}};
}

void CRV_PeakMeterCtrlGUIBase::SetBarThicknessPercent(int bar, float percent, int bars, CRV_ControlBase* control) {
  if (!m_look || !control || bar < 0 || bar >= kBars || bars <= 0) return;
  Look& l = *m_look;
  bars = std::min(bars, kBars);
  const CRVSize<int> size = control->GetSize();
  const int extent = (control->GetOptions() & RVP_HORIZONTAL) ? size.cy : size.cx;
  // Bars of thickness 0 take up neither room nor a gap. The count is made before this bar's new
  // thickness is stored, so a bar at 0 is not yet included.
  int withThickness = 0;
  for (int i = 0; i < bars; ++i) withThickness += l.bars[i].thickness != 0;
  const int available = extent - l.barOffset - (withThickness - 1) * l.barDistance;
  int thickness = static_cast<int>(static_cast<float>(available) * percent * 0.01f);
  // A share above 0 stays visible even when it comes to less than one pixel.
  if (percent > 0 && thickness < 1) thickness = 1;
  l.bars[bar].thickness = thickness;
  // One changed thickness shifts the bars after it, so all offsets are laid out afresh.
  int position = l.barOffset;
  int lastThick = -1;
  for (int i = 0; i < bars; ++i) {
    l.bars[i].offset = position;
    position += l.bars[i].thickness;
    if (l.bars[i].thickness != 0) {
      position += l.barDistance;
      lastThick = i;
    }
  }
  // Setting the last bar stretches the last visible one to the control's edge and so absorbs the
  // rounding; set the bars in ascending order. With extent 101, distance 2 and two bars at 50
  // percent, 99 pixels are shared: the first gets 49, the second starts at 51 and gets 50.
  if (bar == bars - 1 && lastThick >= 0)
    l.bars[lastThick].thickness = std::max(1, extent - l.bars[lastThick].offset);
}

void CRV_PeakMeterCtrlGUIBase::SetPeakMarker(RGBAColor<short> colour, short thickness, short gap) {
  if (!m_look) return;
  Look& l = *m_look;
  // Only entry 0 is replaced, so pairs added by AddPeakColors stay.
  if (l.peakColours.empty()) l.peakColours.push_back({});
  l.peakColours[0] = tagsRVPMPeakColor{ToColorRef(colour), 0};
  l.markerThickness = thickness;
  l.markerDeflate = CRVRect<int>{gap, gap, gap, gap};
}

void CRV_PeakMeterCtrlGUIBase::AddPeakColors(const tagsRVPMPeakColor* pairs, int count) {
  if (!m_look) return;
  Look& l = *m_look;
  if (l.peakColours.empty()) l.peakColours.push_back({});
  // Pairs from an earlier call are dropped and the marker colour is kept; a null list or a count
  // of 0 therefore just removes them.
  l.peakColours.resize(1);
  for (int i = 0; pairs && i < count; ++i) l.peakColours.push_back(pairs[i]);
}

COLORREF CRV_PeakMeterCtrlGUIBase::FindPeakColor(int position) const {
  if (!m_look || m_look->peakColours.empty()) return 0;
  const auto& list = m_look->peakColours;
  // Picks the pair with the lowest level that is not below the position; of equal levels the later
  // wins. With levels 50, 80 and 100, position 60 takes the colour of 80, and 120 falls back to
  // entry 0. Level 0 in the chosen entry means that no pair has matched yet. DrawBar passes the
  // peak in pixels, so levels are compared as pixels.
  size_t chosen = 0;
  for (size_t i = 1; i < list.size(); ++i)
    if (list[i].level >= position && (list[chosen].level == 0 || list[chosen].level >= list[i].level)) chosen = i;
  return list[chosen].colour;
}

// ---- images ---------------------------------------------------------------------------------------

bool CRV_PeakMeterCtrlGUIBase::BuildGenericDib(CRV_DIB* target, const CRV_DIB* source, const RECT& part,
                                               CRV_ControlBase* control) {
  if (!target || !source || !m_look->generic) return false;
  // Emptied first, so that after a failure the caller finds an empty target and keeps its old
  // image. m_look is used unchecked; SetDibFromSource has tested it.
  target->Free();
  const tagsRVGUIGenericOptions& o = *m_look->generic;
  if (o.type != RVP_GENERIC_DEFAULT) return false;
  const CRVSize<int> size = control->GetSize();
  const bool horizontal = (control->GetOptions() & RVP_HORIZONTAL) != 0;
  // Only the direction along the meter is stretched to the control: a 20 x 60 part becomes 20 x
  // 200 for a vertical meter 200 high.
  const int w = horizontal ? size.cx : part.right - part.left;
  const int h = horizontal ? part.bottom - part.top : size.cy;
  return target->CopyNineSlice(*source, &part, w, h, horizontal ? 2 : 4, nullptr, &o.borders, 1);
}

bool CRV_PeakMeterCtrlGUIBase::SetDibFromSource(int slot, CRV_DIB* source, const RECT* placement,
                                                CRV_ControlBase* control) {
  if (!m_look || !control || slot < 0 || slot > 1) return false;
  Look& l = *m_look;
  // Without a placement the slot's last one is used. It starts out empty, so a source is refused
  // until a placement has been given; right and bottom may equal the image's size.
  RECT p = placement ? *placement : l.placements[slot];
  if (source && (p.right <= p.left || p.bottom <= p.top || p.left < 0 || p.top < 0 ||
                 p.right > source->GetWidth() || p.bottom > std::abs(source->GetHeight())))
    return false;
  l.placements[slot] = p;
  // A call without a source just records the placement for a later one.
  if (!source) return true;
  // The new image is built separately and swapped in only when it has content. Otherwise the
  // previous one stays, and the result is still true.
  auto made = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
  const bool filled = (control->GetOptions() & RVP_GENERIC_GRAPHICS) ? BuildGenericDib(made.Get(), source, p, control)
                                                                      : made->CopyFrom(*source, p);
  if (filled && !made->IsEmpty()) {
    (slot == 0 ? l.background : l.led) = made;
    l.state &= ~1u;
  }
  return true;
}

// ---- drawing ----------------------------------------------------------------------------------------

void CRV_PeakMeterCtrlGUIBase::Draw(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look || !context || !control || (m_look->state & 1u)) return;
  CDC* dc = context->GetDrawDC();
  auto* meter = dynamic_cast<IRVPeakMeterValues*>(control);
  if (!dc || !meter) return;
  const Look& l = *m_look;
  const CRVSize<int> size = control->GetSize();
  const unsigned int flags = control->GetOptions();
  // The strip in front of the first bar, above it on a horizontal meter and left of it on a
  // vertical one, limited to the control.
  RECT header{0, 0, 0, 0};
  if (l.bars[0].offset > 0)
    header = (flags & RVP_HORIZONTAL) ? RECT{0, 0, size.cx, std::min(size.cy, l.bars[0].offset)}
                                      : RECT{0, 0, std::min(size.cx, l.bars[0].offset), size.cy};
  DrawHeader(dc->GetSafeHdc(), header, flags);
  // Keeps the index within bars; a channel count of 0 still draws one bar.
  const int used = std::clamp<int>(meter->GetChannelCount(), 1, kBars);
  const RECT clip{0, 0, size.cx, size.cy};
  for (int i = 0; i < used; ++i) DrawBar(dc->GetSafeHdc(), i, used, clip, control);
}

void CRV_PeakMeterCtrlGUIBase::DrawHeader(HDC dc, const RECT& rect, unsigned int flags) {
  if ((flags & RVP_ANALOGFADING) || !m_look->background || rect.right <= rect.left || rect.bottom <= rect.top) return;
  DrawPartUnder(dc, *m_look->background, rect);
}

void CRV_PeakMeterCtrlGUIBase::DrawBar(HDC dc, int i, int used, const RECT& clip, CRV_ControlBase* control) {
  const Look& l = *m_look;
  const auto* meter = dynamic_cast<IRVPeakMeterValues*>(control);
  const tagsRVPMBARDrawing& bar = l.bars[i];
  const unsigned int flags = control->GetOptions();
  const CRVSize<int> size = control->GetSize();
  const int cx = size.cx, cy = size.cy;
  const int b = bar.litLength, c = bar.offset, t = bar.thickness;
  // The peak is converted here on every draw, while the lit length is taken as SetLitLength stored
  // it.
  const int n = LevelToPixels(meter->GetBars()[i].peak, control);
  const int mT = l.markerThickness;
  const bool horizontal = (flags & RVP_HORIZONTAL) != 0;
  const bool reduction = (flags & RVP_REDUCTION) != 0;
  const bool reverse = (flags & RVP_REVERSE) != 0 && !reduction;
  // Rectangles as (from, to) along the meter; across always c to c + t.
  int litFrom = 0, litTo = 0, restFrom = 0, restTo = 0, markFrom = 0, markTo = 0;
  bool marker = !reduction;
  if (horizontal) {
    // A reduction meter is lit between its middle and the stored length: with a width of 101 the
    // middle is 51, so 30 lights 30 to 51 and 80 lights 51 to 80. The rest covers the full width
    // and is painted first; no marker is drawn.
    if (reduction) {
      const int h = (cx + 1) / 2;
      litFrom = std::min(b, h), litTo = std::max(b, h), restFrom = 0, restTo = cx;
    } else if (reverse) {
      litFrom = cx - b, litTo = cx, restFrom = 0, restTo = cx - b, markFrom = cx - n, markTo = cx - n + mT;
    } else {
      litFrom = 0, litTo = b, restFrom = b, restTo = cx, markFrom = n - mT, markTo = n;
    }
  } else {
    if (reduction) {
      const int h = (cy + 1) / 2;
      litFrom = cy - std::max(b, h), litTo = cy - std::min(b, h), restFrom = 0, restTo = cy;
    } else if (reverse) {
      litFrom = 0, litTo = b, restFrom = b, restTo = cy, markFrom = n - mT, markTo = n;
    } else {
      // In a control 100 high, a lit length of 40 fills 60 to 100, and a peak of 70 with thickness
      // 5 puts the marker at 30 to 35. A peak of 0 places it outside the control, where it is
      // clipped away.
      litFrom = cy - b, litTo = cy, restFrom = 0, restTo = cy - b, markFrom = cy - n, markTo = cy - n + mT;
    }
  }
  auto along = [&](int from, int to) {
    return horizontal ? RECT{from, c, to, c + t} : RECT{c, from, c + t, to};
  };
  RECT lit = along(litFrom, litTo), rest = along(restFrom, restTo), mark = along(markFrom, markTo);
  // The gap reaches to the next bar, or after the last bar to the control's edge.
  const int sepEnd = i + 1 < used ? l.bars[i + 1].offset : (horizontal ? cy : cx);
  RECT separation = horizontal ? RECT{0, c + t, cx, sepEnd} : RECT{c + t, 0, sepEnd, cy};

  if (!(flags & RVP_ANALOGFADING) && l.background && Clip(rest, clip)) DrawPartUnder(dc, *l.background, rest);
  if (Clip(lit, clip)) {
    auto paintLit = [&] {
      if (l.led)
        DrawPartUnder(dc, *l.led, lit);
      else
        Fill(dc, lit, ToColorRef(bar.colour));
    };
    // One layer is made before the bar is painted and one after, so the order of these steps
    // matters. If either is not valid, the bar already painted on dc stays as it is.
    if (flags & RVP_USE_ALPHABLENDING) {
      CRVDCLayer before(dc, lit, true);
      paintLit();
      CRVDCLayer after(dc, lit, static_cast<int>(l.alpha));
      if (before.IsValid() && after.IsValid()) {
        before.MergeLayer(after);
        HDC target = dc;
        before.BlitTo(&target, &lit);
      }
    } else {
      paintLit();
    }
  }
  if (Clip(separation, clip)) {
    if (flags & RVP_DRAWSEPARATION)
      Fill(dc, separation, ToColorRef(l.separation));
    else if (l.background)
      DrawPartUnder(dc, *l.background, separation);
  }
  if (marker && (flags & RVP_DRAWPEAKMAX) && l.background && Clip(mark, clip)) {
    DrawPartUnder(dc, *l.background, mark);
    const RECT inset{mark.left + l.markerDeflate.left, mark.top + l.markerDeflate.top,
                     mark.right - l.markerDeflate.right, mark.bottom - l.markerDeflate.bottom};
    if (inset.right > inset.left && inset.bottom > inset.top) Fill(dc, inset, FindPeakColor(n));
  }
}

// ---- properties ------------------------------------------------------------------------------------

#define METER_ACCESSORS(Type, Name, field, fallback, marks)                                      \
  Type CRV_PeakMeterCtrlGUIBase::Get##Name() const { return m_look ? m_look->field : fallback; } \
  void CRV_PeakMeterCtrlGUIBase::Set##Name(Type value) {                                         \
    if (!m_look) return;                                                                         \
    m_look->field = value;                                                                       \
    if (marks) m_look->state &= ~1u;                                                             \
  }

// The last argument tells whether the setter also clears bit 0 of state. Setting MeterLength
// leaves the lit lengths as they are, unlike Invalidate, which scales them and overwrites the
// value with the control's own length.
METER_ACCESSORS(RGBAColor<short>, SeparationColor, separation, RGBAColor<short>{}, false)
METER_ACCESSORS(SmartPointer<tagsRVGUIGenericOptions>, MeterGeneric, generic, SmartPointer<tagsRVGUIGenericOptions>(),
                true)
METER_ACCESSORS(int, MeterLength, meterLength, 0, false)
METER_ACCESSORS(int, HeadBuffer, headBuffer, 0, false)
METER_ACCESSORS(int, HighPosition, highPosition, 0, false)
METER_ACCESSORS(int, LowPosition, lowPosition, 0, false)
METER_ACCESSORS(CRVRect<int>, MarkerDeflate, markerDeflate, CRVRect<int>{}, false)
// Images are released, never emptied: skin images are shared.
METER_ACCESSORS(SmartPointer<CRV_DIB>, MeterBackgroundDib, background, SmartPointer<CRV_DIB>(), true)
METER_ACCESSORS(SmartPointer<CRV_DIB>, MeterLedDib, led, SmartPointer<CRV_DIB>(), true)
#undef METER_ACCESSORS

const tagsRVPMBARDrawing* CRV_PeakMeterCtrlGUIBase::GetBarDrawing() const {
  // Points at the live array of kBars entries inside Look, so later changes show through it, and
  // it must not be used once the renderer is gone.
  return m_look ? m_look->bars : nullptr;
}

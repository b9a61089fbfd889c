/*
 * Paints a knob as a background, either a plain fill or an image, with a needle that points at the
 * value. The draw entry points choose the enabled or disabled look and lead to Draw, which works
 * only while the picture is marked stale and then marks it current. Setters, a new image, a
 * changed value or a new size mark it stale again. A size change also moves the pivot, from which
 * the needle's length is taken.
 */
#include "skin/render/CRV_KnobGUIBase.h"

#include <cmath>
#include <cstdlib>

#include "gfx/dib/IRVMemoryRC.h"
#include "platform/mfc/CDC.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/IRVKnobValues.h"
#include "skin/render/RendererDefaults.h"

struct CRV_KnobGUIBase::Look {
  unsigned char alpha = 255;
  unsigned int state = 0;  // bit 0: picture current; bit 1: enabled look
  RGBAColor<short> textColour{0, 0, 0, 255};
  RGBAColor<short> background{100, 100, 100, 255};
  RGBAColor<short> pen{255, 255, 255, 255};
  RGBAColor<short> defaultColour{160, 160, 160, 255};
  int needleReduction = 6;
  unsigned int textFormat = 0;
  CRVRect<int> textMargins;
  SmartPointer<CRV_DIB> knob;
  CRVPoint<int> pivot;
  // Clears only bit 0, so the enabled or disabled look survives a repaint request.
  void Mark() { state &= ~1u; }
};

#define BIND(Name) Name(&m_knob, &CRV_KnobGUIBase::Get##Name, &CRV_KnobGUIBase::Set##Name)

// The properties receive the address of m_knob, not its value, so they can be bound here before
// the body sets it; it must be set before ActivateProperties.
CRV_KnobGUIBase::CRV_KnobGUIBase()
    : BIND(KnobDib), BIND(BackgroundColor), BIND(PenColor), BIND(DefaultColor), BIND(NeedleReduction),
      BIND(PivotPoint), m_look(SmartPointer<Look>::Owning(new Look)) {
  m_knob = this;
  ActivateProperties();
}
#undef BIND

CRV_KnobGUIBase::~CRV_KnobGUIBase() = default;

// Spreads the value over 300 degrees starting at 30, or over a full 360 starting at 0. Value 50 of
// 100 gives 150 + 30 = 180. The value is first held between 0 and the maximum, the product is made
// in 64 bits so it cannot overflow, and a maximum of 0 gives the start angle.
float CRV_KnobGUIBase::KnobAngle(const CRV_ControlBase* control) {
  const auto* knob = dynamic_cast<const IRVKnobValues*>(control);
  if (!knob) return 0;
  const int maximum = knob->GetMaximum();
  const int value = std::max(0, std::min(knob->GetValue(), maximum));
  const bool full = (control->GetOptions() & RVK_360DEGREES) != 0;
  const int span = full ? 360 : 300;
  float angle = maximum == 0 ? 0.0f : static_cast<float>(static_cast<long long>(value) * span) / maximum;
  if (!full) angle += 30;
  return angle;
}

POINT CRV_KnobGUIBase::NeedleEnd(CRVPoint<int> pivot, int reduction, float angle) {
  const double k = 0.017453333333333335;  // 3.1416 / 180, as the skins were tuned with
  const int length = pivot.x - reduction;
  return POINT{static_cast<LONG>(std::trunc(pivot.x - length * std::sin(angle * k))),
               static_cast<LONG>(std::trunc(pivot.y + length * std::cos(angle * k)))};
}

void CRV_KnobGUIBase::Invalidate(CRV_ControlBase*) {
  if (m_look) m_look->Mark();
}
bool CRV_KnobGUIBase::IsValid() { return m_look && (m_look->state & 1u); }

void CRV_KnobGUIBase::DrawNormal(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look || !context || !control) return;
  m_look->state |= 2u;
  Draw(context, control);
}

void CRV_KnobGUIBase::DrawDisabled(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look || !context || !control) return;
  m_look->state &= ~2u;
  Draw(context, control);
}

// Highlighted and pressed leave bit 1 alone, so they keep the look of the last normal or disabled
// draw. Draw itself checks m_look.
void CRV_KnobGUIBase::DrawHighlighted(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (context && control) Draw(context, control);
}

void CRV_KnobGUIBase::DrawPressed(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (context && control) Draw(context, control);
}

void CRV_KnobGUIBase::Draw(IRVMemoryRC* context, CRV_ControlBase* control) {
  // While bit 0 is set nothing is painted, even if the look bit has just changed, so a caller that
  // wants a new look on screen must invalidate first.
  if (!m_look || (m_look->state & 1u)) return;
  CDC* dc = context->GetDrawDC();
  if (!dc) return;
  HDC hdc = dc->GetSafeHdc();
  Look& l = *m_look;
  const float angle = KnobAngle(control);
  const POINT end = NeedleEnd(l.pivot, l.needleReduction, angle);
  const CRVSize<int> size = control->GetSize();
  // Pure magenta is not painted as a colour: it means that the knob image is the background. If
  // there is no image, only the needle is drawn.
  const bool magenta = l.background.red == 255 && l.background.green == 0 && l.background.blue == 255;
  if (!magenta) {
    const RECT r{0, 0, size.cx, size.cy};
    HBRUSH brush = ::CreateSolidBrush(skin_render::ToColorRef(l.background));
    ::FillRect(hdc, &r, brush);
    ::DeleteObject(brush);
  } else if (l.knob) {
    if (control->GetOptions() & RVK_TRANSPARENT)
      l.knob->DrawColorKeyed(hdc, 0, 0, RGB(255, 0, 255), 0, false);
    else
      l.knob->Draw(hdc, 0, 0, SRCCOPY);
  }
  // The disabled look has no needle.
  if (l.state & 2u) {
    const auto* knob = dynamic_cast<const IRVKnobValues*>(control);
    const bool atDefault = knob && knob->GetValue() == knob->GetDefaultValue();
    HPEN pen = ::CreatePen(PS_SOLID, 2, skin_render::ToColorRef(atDefault ? l.defaultColour : l.pen));
    // The old pen is kept so that it can be selected back before the new one is deleted; GDI
    // cannot free a pen that is still selected.
    HGDIOBJ old = ::SelectObject(hdc, pen);
    ::MoveToEx(hdc, l.pivot.x, l.pivot.y, nullptr);
    ::LineTo(hdc, end.x, end.y);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
  }
  // Set only after painting, so a call that found no device context leaves the picture stale and
  // the next one tries again.
  l.state |= 1u;
}

// A replaced image is released, never emptied: it may be a shared skin image.
bool CRV_KnobGUIBase::CutImage(SmartPointer<CRV_DIB>& slot, CRV_DIB* source, const RECT* placement) {
  if (!source || !placement) return false;
  RECT p = *placement;
  // A placement given backwards is accepted: left 30 and right 10 become 10 and 30.
  if (p.left > p.right) std::swap(p.left, p.right);
  if (p.top > p.bottom) std::swap(p.top, p.bottom);
  // The height is compared by its absolute value because a bitmap's height may be negative when
  // its rows run from the top down.
  if (p.right == p.left || p.bottom == p.top || p.left < 0 || p.top < 0 || p.right > source->GetWidth() ||
      p.bottom > std::abs(source->GetHeight()))
    return false;
  // The copy is built aside and put in the slot only when it succeeded, so a failure keeps the old
  // image.
  auto made = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
  if (!made->CopyFrom(*source, p) || made->IsEmpty()) return false;
  slot = made;
  return true;
}

int CRV_KnobGUIBase::SetDibFromSource(int kind, CRV_DIB* source, const RECT* placement, CRV_ControlBase* control) {
  // CutImage stands last because it changes the slot; the tests before it must pass first. Only
  // kind 0 exists here.
  if (!m_look || kind != 0 || !control || !CutImage(m_look->knob, source, placement)) return 0;
  m_look->Mark();
  return 1;
}

// The control base names itself as the sender of its property changes.
void CRV_KnobGUIBase::OnPropertyChanged(const CRV_Sender& sender, int property) {
  if (!m_look) return;
  if (property == PROPERTY_KNOB_VALUE) m_look->Mark();
  if (property != CRV_ControlBase::PROPERTY_SIZE || !sender.GetSender()) return;
  // The cast is unchecked and relies on a size change being sent by a CRV_ControlBase.
  const CRVSize<int> size = static_cast<const CRV_ControlBase*>(sender.GetSender())->GetSize();
  // Halves are rounded down, so 41 by 41 gives (20, 20). Going through the property reaches
  // SetPivotPoint, which also marks the picture stale.
  PivotPoint.Set(CRVPoint<int>{size.cx / 2, size.cy / 2});
}

// Each setter marks the picture stale even when the value is the same, so setting a property in
// every frame forces a repaint every time. The fallback is returned only when there is no Look.
#define KNOB_ACCESSORS(Type, Name, field, fallback)                                         \
  Type CRV_KnobGUIBase::Get##Name() const { return m_look ? m_look->field : fallback; }     \
  void CRV_KnobGUIBase::Set##Name(Type value) {                                             \
    if (!m_look) return;                                                                    \
    m_look->field = value;                                                                  \
    m_look->Mark();                                                                         \
  }
KNOB_ACCESSORS(unsigned char, Alpha, alpha, 255)
KNOB_ACCESSORS(RGBAColor<short>, TextColor, textColour, RGBAColor<short>{})
KNOB_ACCESSORS(CRVRect<int>, TextMargins, textMargins, CRVRect<int>{})
KNOB_ACCESSORS(unsigned int, TextFormat, textFormat, 0)
KNOB_ACCESSORS(SmartPointer<CRV_DIB>, KnobDib, knob, SmartPointer<CRV_DIB>())
KNOB_ACCESSORS(RGBAColor<short>, BackgroundColor, background, RGBAColor<short>{})
KNOB_ACCESSORS(RGBAColor<short>, PenColor, pen, RGBAColor<short>{})
KNOB_ACCESSORS(RGBAColor<short>, DefaultColor, defaultColour, RGBAColor<short>{})
KNOB_ACCESSORS(int, NeedleReduction, needleReduction, 0)
KNOB_ACCESSORS(CRVPoint<int>, PivotPoint, pivot, CRVPoint<int>{})
#undef KNOB_ACCESSORS

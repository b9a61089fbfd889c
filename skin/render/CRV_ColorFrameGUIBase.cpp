#include "skin/render/CRV_ColorFrameGUIBase.h"

#include "gfx/dib/IRVMemoryRC.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/render/IRVColorFrameWindow.h"
#include "skin/render/DrawHelpers.h"
#include "skin/render/RendererDefaults.h"

namespace {

using skin_render::FillSolid;
using skin_render::SolidLine;

RGBAColor<short> System(int index) {
  RGBAColor<short> c = RGBAColor<short>::FromColorRef(::GetSysColor(index));
  return c;
}

}  // namespace

struct CRV_ColorFrameGUIBase::Look {
  unsigned int state = 0;
  CRVRect<int> frameMargins;
  RGBAColor<short> colours[kColours] = {
      {0, 0, 0, 255},       {128, 128, 128, 255}, {192, 192, 192, 255}, {255, 255, 255, 255}, {1, 1, 1, 255},
      System(COLOR_BTNFACE), System(COLOR_3DLIGHT), System(COLOR_BTNHIGHLIGHT), System(COLOR_BTNSHADOW),
      System(COLOR_3DDKSHADOW), {0, 0, 0, 255},   {255, 255, 255, 255}, {0, 0, 0, 255},       {0, 0, 0, 255}};
};

CRV_ColorFrameGUIBase::CRV_ColorFrameGUIBase()
    : FrameMargins(&m_frame, &CRV_ColorFrameGUIBase::GetFrameMargins, &CRV_ColorFrameGUIBase::SetFrameMargins),
      GenericOptions(&m_frame, &CRV_ColorFrameGUIBase::GetGenericOptions, &CRV_ColorFrameGUIBase::SetGenericOptions),
      Font(&m_frame, &CRV_ColorFrameGUIBase::GetFont, &CRV_ColorFrameGUIBase::SetFont),
      CaptionHeight(&m_frame, &CRV_ColorFrameGUIBase::GetCaptionHeight, &CRV_ColorFrameGUIBase::SetCaptionHeight),
      TransparencyColor(&m_frame, nullptr, &CRV_ColorFrameGUIBase::SetTransparencyColor),
      m_look(SmartPointer<Look>::Owning(new Look)) {
  m_frame = this;
  ActivateProperties();
}

CRV_ColorFrameGUIBase::~CRV_ColorFrameGUIBase() = default;

COLORREF CRV_ColorFrameGUIBase::Ref(const RGBAColor<short>& c) { return skin_render::ToColorRef(c); }

void CRV_ColorFrameGUIBase::Invalidate(CRV_ControlBase* control) {
  if (m_look && control) m_look->state &= ~1u;
}
bool CRV_ColorFrameGUIBase::IsValid() { return m_look && (m_look->state & 1u); }
void CRV_ColorFrameGUIBase::DrawNormal(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
void CRV_ColorFrameGUIBase::DrawDisabled(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
void CRV_ColorFrameGUIBase::DrawHighlighted(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
void CRV_ColorFrameGUIBase::DrawPressed(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
unsigned char CRV_ColorFrameGUIBase::GetAlpha() const { return 0; }
void CRV_ColorFrameGUIBase::SetAlpha(unsigned char) {}
RGBAColor<short> CRV_ColorFrameGUIBase::GetTextColor() const { return RGBAColor<short>{}; }
void CRV_ColorFrameGUIBase::SetTextColor(RGBAColor<short>) {}
CRVRect<int> CRV_ColorFrameGUIBase::GetTextMargins() const { return CRVRect<int>{}; }
void CRV_ColorFrameGUIBase::SetTextMargins(CRVRect<int>) {}
unsigned int CRV_ColorFrameGUIBase::GetTextFormat() const { return 0; }
void CRV_ColorFrameGUIBase::SetTextFormat(unsigned int) {}
int CRV_ColorFrameGUIBase::SetDibFromSource(int, CRV_DIB*, const RECT*, CRV_ControlBase*) { return 0; }
CRVRect<int> CRV_ColorFrameGUIBase::GetFrameMargins() const { return m_look ? m_look->frameMargins : CRVRect<int>{}; }
void CRV_ColorFrameGUIBase::SetFrameMargins(CRVRect<int> margins) {
  if (!m_look) return;
  m_look->frameMargins = margins;
  m_look->state &= ~1u;
}
int CRV_ColorFrameGUIBase::GetCaptionHeight() const { return 0; }
void CRV_ColorFrameGUIBase::SetCaptionHeight(int) {}
SmartPointer<LOGFONTA> CRV_ColorFrameGUIBase::GetFont() const { return SmartPointer<LOGFONTA>(); }
void CRV_ColorFrameGUIBase::SetFont(SmartPointer<LOGFONTA>) {}
SmartPointer<tagsRVGUIGenericOptions> CRV_ColorFrameGUIBase::GetGenericOptions() const {
  return SmartPointer<tagsRVGUIGenericOptions>();
}
void CRV_ColorFrameGUIBase::SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions>) {}
void CRV_ColorFrameGUIBase::SetTransparencyColor(RGBAColor<short>) {}
void CRV_ColorFrameGUIBase::OnPropertyChanged(const CRV_Sender&, int) {}

void CRV_ColorFrameGUIBase::SetColor(int index, RGBAColor<short> colour) {
  if (m_look && index >= 0 && index < kColours) m_look->colours[index] = colour;
}

RGBAColor<short> CRV_ColorFrameGUIBase::GetColor(int index) const {
  if (!m_look || index < 0 || index >= kColours) return RGBAColor<short>{};
  return m_look->colours[index];
}

void CRV_ColorFrameGUIBase::DrawEtchedLine(HDC dc, const RECT& r, const IRVColorFrameWindow& window) const {
  const bool edge = (window.GetExtendedWindowStyle() & WS_EX_STATICEDGE) != 0;
  const int x0 = edge ? r.left - 1 : r.left;
  const int y0 = edge ? r.top - 1 : r.top;
  const COLORREF light = Ref(m_look->colours[COLOR_LINE_HIGHLIGHT]);
  const COLORREF dark = Ref(m_look->colours[COLOR_LINE_SHADOW]);
  if (r.right - x0 > r.bottom - y0) {
    SolidLine(dc, x0 + 1, y0 + 1, r.right + 1, y0 + 1, light);
    SolidLine(dc, x0, y0, r.right, y0, dark);
  } else {
    SolidLine(dc, x0 + 1, y0 + 1, x0 + 1, r.bottom, light);
    SolidLine(dc, x0, y0, x0, r.bottom, dark);
  }
}

void CRV_ColorFrameGUIBase::Draw(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look || !context || !control) return;
  CDC* dc = context->GetDrawDC();
  auto* window = dynamic_cast<IRVColorFrameWindow*>(control);
  if (!dc || !window) return;
  HDC hdc = dc->GetSafeHdc();
  const CRVSize<int> size = control->GetSize();
  const RECT r{0, 0, size.cx, size.cy};
  const unsigned int flags = control->GetOptions();
  if (flags & RVCOLF_FLG_SOLID) FillSolid(hdc, 0, 0, size.cx, size.cy, Ref(m_look->colours[COLOR_BACKGROUND]));
  if (flags & RVCOLF_FLG_SIMPLE) {
    const COLORREF frame = Ref(m_look->colours[COLOR_FRAME]);
    FillSolid(hdc, r.left, r.top, size.cx, 1, frame);
    FillSolid(hdc, r.right - 1, r.top, 1, size.cy, frame);
    FillSolid(hdc, r.left, r.bottom - 1, size.cx, 1, frame);
    FillSolid(hdc, r.left, r.top, 1, size.cy, frame);
  }
  if (flags & RVCOLF_FLG_AS_LINE) DrawEtchedLine(hdc, r, *window);
}

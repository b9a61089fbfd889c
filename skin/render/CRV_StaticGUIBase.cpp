#include "skin/render/CRV_StaticGUIBase.h"

#include <cstdlib>

#include "gfx/dib/IRVMemoryRC.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/DrawHelpers.h"
#include "skin/render/RendererDefaults.h"
#include "skin/render/RendererFlags.h"
#include "skin/render/TextMeasure.h"

namespace {

using skin_render::CopyBlock;

using skin_render::DefaultGenericOptions;
using skin_render::ToColorRef;
using skin_render::Extent;

// Window-style bits of a static control that the renderer reads.
constexpr unsigned int kStyleTypeMask = 0x1F;
constexpr unsigned int kStyleCenter = 1;
constexpr unsigned int kStaticGUIBaseStyleRight = 2;
constexpr unsigned int kStyleCenterImage = 0x200;

std::string ControlText(const CRV_ControlBase& control) {
  std::string text = control.GetText().GetString();
  if (text.size() > CRV_StaticGUIBase::kTextBuffer - 1) text.resize(CRV_StaticGUIBase::kTextBuffer - 1);
  return text;
}

CRV_Sender SenderOf(void* renderer, const CRV_ControlBase* control) {
  return CRV_Sender(renderer, control ? control->GetControlId() : 0xFFFFFFFF);
}

}  // namespace

struct CRV_StaticGUIBase::State {
  // The state's own: the class has external linkage, and a field of a type
  // of the file's unnamed namespace would not.
  enum class Look { Normal, Disabled, Active };
  unsigned char alpha = 255;
  RGBAColor<short> textColor{0, 0, 0, 255};
  CRVRect<int> margins;
  unsigned int format = 0;
  CRVSize<int> minExtent;
  CRVSize<int> maxExtent;
  long scrollOffset = 0;
  SmartPointer<LOGFONTA> normalFont;
  SmartPointer<LOGFONTA> disabledFont;
  SmartPointer<LOGFONTA> activeFont;
  SmartPointer<CFont> font;
  RGBAColor<short> disabledColor{0, 0, 0, 255};
  RGBAColor<short> activeColor{0, 0, 0, 255};
  RGBAColor<short> backgroundColor{0, 0, 0, 255};
  HICON icon = nullptr;
  CRVRect<int> iconRect;
  SmartPointer<CRV_DIB> background;
  SmartPointer<tagsRVGUIGenericOptions> options = DefaultGenericOptions();
  Look look = Look::Normal;
  bool dirty = true;
  bool imageSet = false;

  const RGBAColor<short>& CurrentColor() const {
    return look == Look::Disabled ? disabledColor : look == Look::Active ? activeColor : textColor;
  }
};

CRV_StaticGUIBase::CRV_StaticGUIBase()
    : MinTextExtent(&m_self, &CRV_StaticGUIBase::GetMinTextExtent, &CRV_StaticGUIBase::SetMinTextExtent),
      MaxTextExtent(&m_self, &CRV_StaticGUIBase::GetMaxTextExtent, &CRV_StaticGUIBase::SetMaxTextExtent),
      ScrollOffset(&m_self, &CRV_StaticGUIBase::GetScrollOffset, &CRV_StaticGUIBase::SetScrollOffset),
      NormalLogFont(&m_self, &CRV_StaticGUIBase::GetNormalLogFont, &CRV_StaticGUIBase::SetNormalLogFont),
      DisabledLogFont(&m_self, &CRV_StaticGUIBase::GetDisabledLogFont, &CRV_StaticGUIBase::SetDisabledLogFont),
      ActiveLogFont(&m_self, &CRV_StaticGUIBase::GetActiveLogFont, &CRV_StaticGUIBase::SetActiveLogFont),
      Font(&m_self, &CRV_StaticGUIBase::GetFont),
      DisabledTextColor(&m_self, &CRV_StaticGUIBase::GetDisabledTextColor, &CRV_StaticGUIBase::SetDisabledTextColor),
      ActiveTextColor(&m_self, &CRV_StaticGUIBase::GetActiveTextColor, &CRV_StaticGUIBase::SetActiveTextColor),
      BackgroundColor(&m_self, &CRV_StaticGUIBase::GetBackgroundColor, &CRV_StaticGUIBase::SetBackgroundColor),
      Icon(&m_self, &CRV_StaticGUIBase::GetIcon, &CRV_StaticGUIBase::SetIcon),
      IconRect(&m_self, &CRV_StaticGUIBase::GetIconRect, &CRV_StaticGUIBase::SetIconRect),
      BackgroundDIB(&m_self, &CRV_StaticGUIBase::GetBackgroundDIB, &CRV_StaticGUIBase::SetBackgroundDIB),
      GenericOptions(&m_self, &CRV_StaticGUIBase::GetGenericOptions, &CRV_StaticGUIBase::SetGenericOptions),
      m_state(SmartPointer<State>::Owning(new State)) {
  m_self = this;
  ActivateProperties();
}

CRV_StaticGUIBase::~CRV_StaticGUIBase() = default;

// ---- the renderer contract ------------------------------------------------------

void CRV_StaticGUIBase::Invalidate(CRV_ControlBase*) {
  if (m_state) m_state->dirty = true;
}

bool CRV_StaticGUIBase::IsValid() { return m_state && !m_state->dirty; }

void CRV_StaticGUIBase::SelectFontFromLogFont(const LOGFONTA& font) {
  if (!m_state->font) m_state->font = SmartPointer<CFont>::Owning(new CFont);
  skin_render::RemakeFont(*m_state->font, font);
}

void CRV_StaticGUIBase::DrawNormal(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_state || !context || !control) return;
  State& s = *m_state;
  if (control->GetState() & RVS_STATE_ACTIVE) {
    if (s.activeFont) {
      SelectFontFromLogFont(*s.activeFont);
      s.look = State::Look::Active;
    }
  } else if (s.normalFont) {
    SelectFontFromLogFont(*s.normalFont);
    s.look = State::Look::Normal;
  }
  DrawLook(context, control);
}

void CRV_StaticGUIBase::DrawDisabled(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_state || !context || !control) return;
  if (m_state->disabledFont) {
    SelectFontFromLogFont(*m_state->disabledFont);
    m_state->look = State::Look::Disabled;
  }
  DrawLook(context, control);
}

void CRV_StaticGUIBase::DrawHighlighted(IRVMemoryRC* context, CRV_ControlBase* control) { DrawNormal(context, control); }

void CRV_StaticGUIBase::DrawPressed(IRVMemoryRC* context, CRV_ControlBase* control) { DrawNormal(context, control); }

void CRV_StaticGUIBase::DrawLook(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!context || !control) return;
  if (m_state->dirty || !context->IsBuffered()) {
    if (!(control->GetOptions() & RVS_NO_BACKGRND)) {
      RenderBackground(context, control);
      RenderIcon(context, control);
    }
    RenderText(context, control);
    m_state->dirty = false;
  }
  if (CDC* dc = context->GetDrawDC()) FirePainted(SenderOf(this, control), dc);
}

// ---- painting ---------------------------------------------------------------------

void CRV_StaticGUIBase::RenderBackground(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_state || !context || !control) return;
  CDC* dc = context->GetDrawDC();
  if (!dc) return;
  const State& s = *m_state;
  const unsigned int flags = control->GetOptions();
  const CRVSize<int> size = control->GetSize();
  RECT client{0, 0, size.cx, size.cy};
  if (flags & RVS_BLACK_BACKGRND) {
    dc->FillSolidRect(&client, RGB(0, 0, 0));
  } else if (flags & RVS_USER_BACKGRND) {
    dc->FillSolidRect(&client, ToColorRef(s.backgroundColor));
  } else if (!s.imageSet || !s.background || s.background->IsEmpty()) {
    dc->FillRect(&client, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
  } else if (flags & RVS_GENERIC_GRAPHICS) {
    if (!s.options) return;
    tagsRVGUIGenericOptions options = *s.options;
    if (flags & RVS_TRANSPARENT_BACKGRND) options.flags |= RVDIB_IMG_FLAG_TRANSPARENT;
    s.background->DrawGeneric(dc->GetSafeHdc(), client, options);
  } else if (flags & RVS_TRANSPARENT_BACKGRND) {
    s.background->DrawKeyedPart(dc->GetSafeHdc(), 0, 0, 0, 0, size.cx, size.cy, RGB(255, 0, 255));
  } else {
    s.background->StretchDraw(dc->GetSafeHdc(), 0, 0, size.cx, size.cy, 0, 0, s.background->GetWidth(),
                              std::abs(s.background->GetHeight()), SRCCOPY);
  }
}

void CRV_StaticGUIBase::RenderIcon(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_state || !context || !control) return;
  CDC* dc = context->GetDrawDC();
  if (!dc) return;
  const CRVRect<int> r = m_state->iconRect;
  RECT iconRect{r.left, r.top, r.right, r.bottom};
  if (FireDrawIcon(SenderOf(this, control), dc, m_state->icon, &iconRect) || !m_state->icon) return;
  const CRVSize<int> size = control->GetSize();
  if (control->GetControlStyle() & kStyleCenterImage)
    ::DrawIcon(dc->GetSafeHdc(), size.cx / 2 - ::GetSystemMetrics(SM_CXICON) / 2 - 1,
               size.cy / 2 - ::GetSystemMetrics(SM_CYICON) / 2 - 1, m_state->icon);
  else
    ::DrawIconEx(dc->GetSafeHdc(), 0, 0, m_state->icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

void CRV_StaticGUIBase::TruncateToWidth(CDC* dc, int width, std::string& text) {
  SIZE measured = Extent(dc->GetSafeHdc(), text);
  if (width >= measured.cx) return;
  size_t n = text.size();
  while (measured.cx != 0 && n > 3) {
    text.resize(n);
    text[n - 3] = text[n - 2] = text[n - 1] = '.';
    measured = Extent(dc->GetSafeHdc(), text);
    --n;
    if (measured.cx < width) break;
  }
}

void CRV_StaticGUIBase::RenderText(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_state || !context || !control) return;
  CDC* dc = context->GetDrawDC();
  if (!dc) return;
  const State& s = *m_state;
  HDC hdc = dc->GetSafeHdc();
  std::string text = ControlText(*control);
  const unsigned int flags = control->GetOptions();
  const CRVSize<int> size = control->GetSize();
  const CRVRect<int> inset = control->GetContentMargins();
  RECT r{inset.left + s.margins.left, inset.top + s.margins.top, size.cx - inset.right - s.margins.right,
         size.cy - inset.bottom - s.margins.bottom};

  ::SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ oldFont = s.font && s.font->GetSafeHandle() ? ::SelectObject(hdc, s.font->GetSafeHandle()) : nullptr;
  // Cut to the room between the margins (a place icon stands left of the
  // title line's text), not to the whole control, whose edge the text
  // would pass.
  if (flags & RVS_TRUNCATE_STRING) TruncateToWidth(dc, static_cast<int>(r.right - r.left), text);
  const COLORREF colour = ToColorRef(s.CurrentColor());
  const COLORREF oldColour = ::SetTextColor(hdc, colour);

  const SIZE extent = Extent(hdc, text);
  const int y = r.top + (r.bottom - r.top) / 2 - extent.cy / 2 + 1;
  enum { Centre, Left, Right } align = Centre;
  if (flags & RVS_TEXTALIGN_CENTER)
    align = Centre;
  else if (flags & RVS_TEXTALIGN_LEFT)
    align = Left;
  else if (flags & RVS_TEXTALIGN_RIGHT)
    align = Right;
  int x = r.left + static_cast<int>((r.right - r.left) * 0.5);
  UINT textAlign = TA_CENTER;
  if (align == Left) {
    x = r.left;
    textAlign = TA_LEFT;
  } else if (align == Right) {
    x = r.right;
    textAlign = TA_RIGHT;
  }
  ::SetTextAlign(hdc, textAlign);

  if (s.format != FORMAT_FROM_FLAGS) {
    ::SetTextAlign(hdc, TA_LEFT);
    DrawString(context, control, text, r, s.format, POINT{}, Way::DrawText);
  } else if (flags & RVS_DRAW_PATH_TEXT) {
    ::SetTextAlign(hdc, TA_LEFT);
    unsigned int format = DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS;
    if (align == Centre) format |= DT_CENTER;
    if (align == Right) format |= DT_RIGHT;
    DrawString(context, control, text, r, format, POINT{}, Way::DrawText);
  } else if (flags & RVS_MULTILINE) {
    unsigned int format = DT_WORDBREAK | DT_EXPANDTABS;
    if (flags & RVS_NO_PREFIX) format |= DT_NOPREFIX;
    ::SetTextAlign(hdc, TA_LEFT);
    if (align == Right) {
      format |= DT_RIGHT;
    } else if (align == Centre) {
      if (flags & RVS_GETTEXT) {
        const unsigned int type = control->GetControlStyle() & kStyleTypeMask;
        if (type == kStaticGUIBaseStyleRight) format |= DT_RIGHT;
        if (type == kStyleCenter) format |= DT_CENTER;
      } else {
        format |= DT_CENTER;
      }
    }
    DrawString(context, control, text, r, format, POINT{}, Way::DrawText);
  } else {
    if (flags & RVS_SCROLL_STRING) {
      x = r.left - static_cast<int>(s.scrollOffset);
      ::SetTextAlign(hdc, TA_LEFT);
    }
    if (flags & RVS_3DTEXT) {
      ::SetTextColor(hdc, RGB(255, 255, 255));
      DrawString(context, control, text, r, 0, POINT{x + 1, y + 1}, Way::TextOut);
      ::SetTextColor(hdc, colour);
    }
    DrawString(context, control, text, r, 0, POINT{x, y}, Way::TextOut);
  }
  ::SetTextColor(hdc, oldColour);
  if (oldFont) ::SelectObject(hdc, oldFont);
}

void CRV_StaticGUIBase::DrawString(IRVMemoryRC* context, CRV_ControlBase* control, const std::string& text, RECT rect,
                                   unsigned int format, POINT at, Way way) {
  CDC* dc = context->GetDrawDC();
  if (!dc) return;
  if (FireDrawText(SenderOf(this, control), dc, text.c_str(), &rect, m_state->format, 0)) return;
  if (way == Way::TextOut)
    ::TextOut(dc->GetSafeHdc(), at.x, at.y, text.c_str(), static_cast<int>(text.size()));
  else
    ::DrawText(dc->GetSafeHdc(), text.c_str(), -1, &rect, format);
}

// ---- measuring and slicing ----------------------------------------------------------

CRVSize<int> CRV_StaticGUIBase::CalcTextSize(CDC* dc, CRV_ControlBase* control) {
  if (!m_state || !dc || !control || !dc->GetSafeHdc()) return CRVSize<int>{};
  State& s = *m_state;
  HDC hdc = dc->GetSafeHdc();
  if (!s.font && s.normalFont) SelectFontFromLogFont(*s.normalFont);
  HGDIOBJ oldFont = s.font && s.font->GetSafeHandle() ? ::SelectObject(hdc, s.font->GetSafeHandle()) : nullptr;
  const std::string text = ControlText(*control);
  const unsigned int flags = control->GetOptions();
  SIZE extent = (flags & RVS_MULTILINE) ? skin_render::LongestPieceExtent(hdc, text, "\n") : Extent(hdc, text);
  int w = extent.cx;
  int h = extent.cy;
  if (s.maxExtent.cx != 0 && s.maxExtent.cx < w) w = s.maxExtent.cx;
  if (flags & RVS_MULTILINE) {
    const SIZE word = skin_render::LongestPieceExtent(hdc, text, " \n");
    if (word.cx > w) w = word.cx;
    RECT box{0, 0, w, 0};
    unsigned int format = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS;
    if (flags & RVS_NO_PREFIX) format |= DT_NOPREFIX;
    ::DrawText(hdc, text.c_str(), -1, &box, format);
    h = box.bottom - box.top;
  }
  if (s.maxExtent.cy != 0 && h > s.maxExtent.cy) h = s.maxExtent.cy;
  if (s.minExtent.cx != 0 && w < s.minExtent.cx) w = s.minExtent.cx;
  if (s.minExtent.cy != 0 && h < s.minExtent.cy) h = s.minExtent.cy;
  if (oldFont) ::SelectObject(hdc, oldFont);
  return CRVSize<int>{w + s.margins.left + s.margins.right, h + s.margins.top + s.margins.bottom};
}

bool CRV_StaticGUIBase::BuildSlicedBackground(CRV_DIB* target, const CRV_DIB* source, int left, int top, int right,
                                              int bottom, CRV_ControlBase* control) {
  if (!m_state || !target || !source || !control || !m_state->options) return false;
  target->Free();
  const tagsRVGUIGenericOptions& o = *m_state->options;
  const CRVSize<int> size = control->GetSize();
  const int bl = o.borders.left;
  const int bt = o.borders.top;
  const int br = o.borders.right;
  const int bb = o.borders.bottom;
  const int depth = source->GetBitCount();
  if (o.type == RVS_GENERIC_HORIZONTAL) {
    const int rows = bottom - top;
    if (size.cx <= 0 || rows <= 0 || !target->Create(size.cx, rows, depth, 0)) return false;
    if (bl > 0) CopyBlock(*source, left, top, bl, rows, *target, 0, 0);
    if (br > 0) CopyBlock(*source, right - br, top, br, rows, *target, size.cx - br, 0);
    for (int x = bl; x < size.cx - br; ++x) CopyBlock(*source, left + bl, top, 1, rows, *target, x, 0);
    return true;
  }
  if (o.type == RVS_GENERIC_VERTICAL) {
    const int cols = right - left;
    if (size.cy <= 0 || cols <= 0 || !target->Create(cols, size.cy, depth, 0)) return false;
    for (int y = bt; y < size.cy - bb; ++y) CopyBlock(*source, left, top + bt, cols, 1, *target, 0, y);
    if (bt > 0) CopyBlock(*source, left, top, cols, bt, *target, 0, 0);
    if (bb > 0) CopyBlock(*source, left, bottom - bb, cols, bb, *target, 0, size.cy - bb);
    return true;
  }
  return false;
}

// ---- properties -----------------------------------------------------------------------

#define STATIC_ACCESSORS(Type, Name, field, fallback)                  \
  Type CRV_StaticGUIBase::Get##Name() const { return m_state ? m_state->field : fallback; } \
  void CRV_StaticGUIBase::Set##Name(Type value) {                      \
    if (!m_state) return;                                              \
    m_state->field = value;                                            \
    m_state->dirty = true;                                             \
  }

STATIC_ACCESSORS(unsigned char, Alpha, alpha, 255)
STATIC_ACCESSORS(RGBAColor<short>, TextColor, textColor, RGBAColor<short>{})
STATIC_ACCESSORS(CRVRect<int>, TextMargins, margins, CRVRect<int>{})
STATIC_ACCESSORS(unsigned int, TextFormat, format, 0)
STATIC_ACCESSORS(HICON, Icon, icon, nullptr)
STATIC_ACCESSORS(CRVRect<int>, IconRect, iconRect, CRVRect<int>{})
STATIC_ACCESSORS(RGBAColor<short>, BackgroundColor, backgroundColor, RGBAColor<short>{})
STATIC_ACCESSORS(SmartPointer<tagsRVGUIGenericOptions>, GenericOptions, options, SmartPointer<tagsRVGUIGenericOptions>())
STATIC_ACCESSORS(long, ScrollOffset, scrollOffset, 0)
STATIC_ACCESSORS(CRVSize<int>, MinTextExtent, minExtent, CRVSize<int>{})
STATIC_ACCESSORS(CRVSize<int>, MaxTextExtent, maxExtent, CRVSize<int>{})
STATIC_ACCESSORS(RGBAColor<short>, DisabledTextColor, disabledColor, RGBAColor<short>{})
STATIC_ACCESSORS(RGBAColor<short>, ActiveTextColor, activeColor, RGBAColor<short>{})
#undef STATIC_ACCESSORS

SmartPointer<CRV_DIB> CRV_StaticGUIBase::GetBackgroundDIB() const {
  return m_state ? m_state->background : SmartPointer<CRV_DIB>();
}

// The replaced image is released, never emptied: a skin image is shared by
// every control that shows it.
void CRV_StaticGUIBase::SetBackgroundDIB(SmartPointer<CRV_DIB> dib) {
  if (!m_state) return;
  m_state->background = dib;
  m_state->imageSet = true;
  m_state->dirty = true;
}

SmartPointer<CFont> CRV_StaticGUIBase::GetFont() const { return m_state ? m_state->font : SmartPointer<CFont>(); }

#define STATIC_FONT_ACCESSORS(Name, field)                                                                 \
  SmartPointer<LOGFONTA> CRV_StaticGUIBase::Get##Name() const {                                             \
    return m_state ? m_state->field : SmartPointer<LOGFONTA>();                                             \
  }                                                                                                         \
  void CRV_StaticGUIBase::Set##Name(SmartPointer<LOGFONTA> font) {                                          \
    if (!m_state || !font) return;                                                                          \
    m_state->field = font;                                                                                  \
    m_state->dirty = true;                                                                                  \
  }

STATIC_FONT_ACCESSORS(NormalLogFont, normalFont)
STATIC_FONT_ACCESSORS(ActiveLogFont, activeFont)
STATIC_FONT_ACCESSORS(DisabledLogFont, disabledFont)
#undef STATIC_FONT_ACCESSORS

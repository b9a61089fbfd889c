/*
 * Paints a colour frame in layers chosen by the control's option flags: solid fill, keyed image,
 * generic image, line and finally the caption. The looks live in one Look object, whose setters
 * clear the bit that IsValid reads. The frame image comes from SetDibFromSource, and several
 * layers need it or fall back to plain drawing without it.
 */
#include "skin/render/CRV_ColorFrameExtended.h"

#include <cstdlib>
#include <string>

#include "gfx/dib/IRVMemoryRC.h"
#include "platform/mfc/CDC.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/render/IRVColorFrameWindow.h"

namespace {
// Window-style bits of the frame that choose the simple caption's alignment.
constexpr unsigned long kStyleLeft = 0x100;
constexpr unsigned long kStyleRight = 0x200;
}  // namespace

// By default there is no image, no font and a caption height of 0, so no caption appears until a
// font is set along with a height or uneven text margins.
struct CRV_ColorFrameExtended::Look {
  unsigned char alpha = 0;
  unsigned int state = 0;
  CRVRect<int> frameMargins;
  unsigned int textFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  CRVRect<int> textOffset;
  RGBAColor<short> captionColour{0, 0, 0, 0};
  SmartPointer<LOGFONTA> font;
  int captionHeight = 0;
  SmartPointer<CRV_DIB> frame;
  RGBAColor<short> transparency{0, 0, 0, 255};
  SmartPointer<tagsRVGUIGenericOptions> options;

  Look() {
    options = SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions);
    *options = tagsRVGUIGenericOptions{};
    options->quality = 1;
    options->centerColor = 0xFFFFFFFF;
  }
  void Mark() { state &= ~1u; }
};

// FrameDib takes the address of m_extended, which gets its value only in the body, so the property
// must not be read before that.
CRV_ColorFrameExtended::CRV_ColorFrameExtended()
    : FrameDib(&m_extended, &CRV_ColorFrameExtended::GetFrameDib), m_ext(SmartPointer<Look>::Owning(new Look)) {
  m_extended = this;
}

CRV_ColorFrameExtended::~CRV_ColorFrameExtended() = default;

void CRV_ColorFrameExtended::Invalidate(CRV_ControlBase* control) {
  CRV_ColorFrameGUIBase::Invalidate(control);
  // The base class is told even for a null control, but the state here changes only for a real
  // one.
  if (m_ext && control) m_ext->Mark();
}
bool CRV_ColorFrameExtended::IsValid() { return m_ext && (m_ext->state & 1u); }

// Builds a getter and a setter for one field of Look: the CaptionHeight line gives
// GetCaptionHeight, which returns 0 without a Look, and SetCaptionHeight. The setter marks the
// state even when the value is unchanged.
#define EXT_ACCESSORS(Type, Name, field, fallback)                                               \
  Type CRV_ColorFrameExtended::Get##Name() const { return m_ext ? m_ext->field : fallback; }     \
  void CRV_ColorFrameExtended::Set##Name(Type value) {                                           \
    if (!m_ext) return;                                                                          \
    m_ext->field = value;                                                                        \
    m_ext->Mark();                                                                               \
  }
EXT_ACCESSORS(unsigned char, Alpha, alpha, 0)
EXT_ACCESSORS(RGBAColor<short>, TextColor, captionColour, RGBAColor<short>{})
EXT_ACCESSORS(CRVRect<int>, TextMargins, textOffset, CRVRect<int>{})
EXT_ACCESSORS(unsigned int, TextFormat, textFormat, 0)
EXT_ACCESSORS(CRVRect<int>, FrameMargins, frameMargins, CRVRect<int>{})
EXT_ACCESSORS(int, CaptionHeight, captionHeight, 0)
#undef EXT_ACCESSORS

SmartPointer<LOGFONTA> CRV_ColorFrameExtended::GetFont() const { return m_ext ? m_ext->font : SmartPointer<LOGFONTA>(); }

void CRV_ColorFrameExtended::SetFont(SmartPointer<LOGFONTA> font) {
  // Null is ignored, so a font can be replaced but not taken away. The comparison is by pointer:
  // editing the same LOGFONT in place and setting it again does not mark the state.
  if (!m_ext || !font || font.Get() == m_ext->font.Get()) return;
  m_ext->font = font;
  m_ext->Mark();
}

SmartPointer<tagsRVGUIGenericOptions> CRV_ColorFrameExtended::GetGenericOptions() const {
  return m_ext ? m_ext->options : SmartPointer<tagsRVGUIGenericOptions>();
}

void CRV_ColorFrameExtended::SetGenericOptions(SmartPointer<tagsRVGUIGenericOptions> options) {
  if (!m_ext) return;
  m_ext->options = options;
  // An all-zero source means the whole image: a 40 by 20 frame gives {0,0,40,20}. This needs the
  // frame to be set first, as SetDibFromSource does not touch the options. Null options are
  // accepted; they switch off generic drawing and turn the line style into an etched line.
  if (options) {
    const RECT& s = options->source;
    if (s.left == 0 && s.top == 0 && s.right == 0 && s.bottom == 0 && m_ext->frame && !m_ext->frame->IsEmpty())
      options->source = RECT{0, 0, m_ext->frame->GetWidth(), std::abs(m_ext->frame->GetHeight())};
    if (options->ROP == 0) options->ROP = static_cast<LONG>(SRCCOPY);
  }
  m_ext->Mark();
}

void CRV_ColorFrameExtended::SetTransparencyColor(RGBAColor<short> colour) {
  if (!m_ext) return;
  m_ext->transparency = colour;
  m_ext->Mark();
}

SmartPointer<CRV_DIB> CRV_ColorFrameExtended::GetFrameDib() const {
  return m_ext ? m_ext->frame : SmartPointer<CRV_DIB>();
}

// The old frame image is released, never emptied: it may be a shared skin image.
int CRV_ColorFrameExtended::SetDibFromSource(int kind, CRV_DIB* source, const RECT* placement,
                                             CRV_ControlBase* control) {
  if (!m_ext || kind != 0 || !source || !placement || !control) return 0;
  // Swapped corners are put in order, so {30,10,10,20} becomes {10,10,30,20}. The result must be
  // non-empty and lie inside the source, whose height counts without its sign.
  RECT p = *placement;
  if (p.left > p.right) std::swap(p.left, p.right);
  if (p.top > p.bottom) std::swap(p.top, p.bottom);
  if (p.right == p.left || p.bottom == p.top || p.left < 0 || p.top < 0 || p.right > source->GetWidth() ||
      p.bottom > std::abs(source->GetHeight()))
    return 0;
  // The copy is completed before the frame is replaced, so a failure keeps the old image.
  auto made = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
  if (!made->CopyFrom(*source, p) || made->IsEmpty()) return 0;
  m_ext->frame = made;
  m_ext->Mark();
  return 1;
}

// Offsets of zero or more are insets from their own edge; a negative one sets the size, measured
// from the opposite edge. At width 200, left 10 and right 10 give 10..190, while left -50 and
// right 10 give 140..190, a box 50 wide against the right margin.
RECT CRV_ColorFrameExtended::OffsetCaptionRect(int width, int height, const CRVRect<int>& o) {
  RECT r{o.left, o.top, width - o.right, height - o.bottom};
  if (o.left < 0) r.left = r.right + o.left;
  if (o.top < 0) r.top = r.bottom + o.top;
  if (o.right < 0) r.right = r.left - o.right;
  if (o.bottom < 0) r.bottom = r.top - o.bottom;
  return r;
}

// The flags are tested independently, so several layers can be painted in one call, each over the
// one before.
void CRV_ColorFrameExtended::Draw(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_ext || !context || !control) return;
  CDC* dc = context->GetDrawDC();
  auto* window = dynamic_cast<IRVColorFrameWindow*>(control);
  if (!dc || !window) return;
  HDC hdc = dc->GetSafeHdc();
  const Look& l = *m_ext;
  const CRVSize<int> size = control->GetSize();
  const RECT r{0, 0, size.cx, size.cy};
  const unsigned int flags = control->GetOptions();
  const bool hasPixels = l.frame && !l.frame->IsEmpty();
  if (flags & RVCOLF_FLG_SOLID) {
    if (hasPixels) {
      l.frame->StretchDraw(hdc, 0, 0, size.cx, size.cy, 0, 0, l.frame->GetWidth(), std::abs(l.frame->GetHeight()),
                           SRCCOPY);
    } else {
      HBRUSH brush = ::CreateSolidBrush(Ref(GetColor(COLOR_BACKGROUND)));
      ::FillRect(hdc, &r, brush);
      ::DeleteObject(brush);
    }
  }
  // The keyed image is drawn at its own size from the top-left corner, unlike the solid layer,
  // which stretches it.
  if ((flags & RVCOLF_FLG_DRAWTRANSPARENT) && hasPixels && size.cx > 0 && size.cy > 0)
    l.frame->DrawKeyedPart(hdc, 0, 0, 0, 0, l.frame->GetWidth(), std::abs(l.frame->GetHeight()),
                           Ref(l.transparency));
  if ((flags & RVCOLF_FLG_GENERICDRAWING) && hasPixels && l.options) l.frame->DrawGeneric(hdc, r, *l.options);
  if (flags & RVCOLF_FLG_AS_LINE) {
    if (hasPixels && l.options) {
      // Works on a copy so that tiling the centre does not alter the stored options.
      tagsRVGUIGenericOptions tiled = *l.options;
      tiled.center = RVDIB_IMG_TILEX | RVDIB_IMG_TILEY;
      l.frame->DrawGeneric(hdc, r, tiled);
    } else {
      DrawEtchedLine(hdc, r, *window);
    }
  }
  // Drawn last, or the layers above would cover the text.
  if (!(flags & RVCOLF_FLG_NOCAPTION)) DrawCaption(hdc, r, *window);
}

// Relies on Draw having checked m_ext.
void CRV_ColorFrameExtended::DrawCaption(HDC dc, const RECT& r, const IRVColorFrameWindow& window) {
  const Look& l = *m_ext;
  const std::string text = window.GetCaptionText();
  if (text.empty() || !l.font) return;
  const CRVRect<int>& o = l.textOffset;
  // Equal margins on opposite sides select the simple caption: a strip of captionHeight at the
  // top, aligned by the window style, with margins and textFormat unused. Left 5 and right 5 with
  // top and bottom 2 is simple; changing right to 0 switches to the offset rectangle.
  const bool simple = o.left == o.right && o.top == o.bottom;
  if (simple && l.captionHeight == 0) return;
  // Created for each call. The old font has to be selected back before this one is deleted, since
  // GDI objects must not be deleted while selected.
  HFONT font = ::CreateFontIndirect(l.font.Get());
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  const COLORREF oldColour = ::SetTextColor(dc, Ref(l.captionColour));
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  RECT box;
  UINT format;
  if (simple) {
    box = RECT{r.left, r.top, r.right, r.top + l.captionHeight};
    const unsigned long style = window.GetWindowStyle();
    const bool left = (style & kStyleLeft) != 0, right = (style & kStyleRight) != 0;
    // Both alignment bits together count as neither and centre the text.
    format = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | (left == right ? DT_CENTER : left ? DT_LEFT : DT_RIGHT);
  } else {
    box = OffsetCaptionRect(r.right - r.left, r.bottom - r.top, o);
    format = l.textFormat;
  }
  ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
  ::SetBkMode(dc, oldMode);
  ::SetTextColor(dc, oldColour);
  ::SelectObject(dc, oldFont);
  ::DeleteObject(font);
}

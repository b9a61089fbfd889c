#include "skin/render/CRV_FaderGUIBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/IRVMemoryRC.h"
#include "platform/mfc/CDC.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/IRVFaderValues.h"
#include "skin/render/DrawHelpers.h"
#include "skin/render/RendererDefaults.h"

namespace {

using skin_render::CopyBlock;
using skin_render::FillSolid;
using skin_render::SolidLine;

using skin_render::ToColorRef;

}  // namespace

struct CRV_FaderGUIBase::Look {
  RGBAColor<short> colours[5] = {
      {13, 13, 128, 255}, {50, 50, 50, 255}, {50, 50, 50, 255}, {240, 13, 13, 255}, {190, 190, 190, 255}};
  CRVRect<int> textMargins;
  unsigned int textFormat = 0;
  unsigned char alpha = 255;
  unsigned int state = 0;
  long thumbPosition = 0, trackEnd = 0, trackStart = 0, defaultPosition = 0;
  CRVRect<int> thumbRect;
  CRVRect<int> thumbMargins;
  int thumbHeight = 0, thumbWidth = 0;
  float thumbPercent = -1.0f;
  SmartPointer<tagsRVFThumbStyle> thumbStyle = SmartPointer<tagsRVFThumbStyle>::Owning(new tagsRVFThumbStyle);
  RECT placements[kSlots]{};
  SmartPointer<CRV_DIB> images[kSlots];
  SmartPointer<tagsRVGUIGenericOptions> background, thumb, indicator;

  Look() {
    background = skin_render::DefaultGenericOptions();
    background->type = RVF_GENERIC_HORIZONTAL;
    thumb = SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions);
  }
  void Mark() { state &= ~1u; }
};

#define BIND(Name) Name(&m_self, &CRV_FaderGUIBase::Get##Name, &CRV_FaderGUIBase::Set##Name)

CRV_FaderGUIBase::CRV_FaderGUIBase()
    : BIND(ThumbPosition), BIND(TrackEnd), BIND(TrackStart), BIND(DefaultPosition), BIND(ThumbSize),
      BIND(ThumbRect), BIND(ThumbMargins), BIND(ThumbSizePercent), BIND(ThumbStyle), BIND(BarColor),
      BIND(BarDefaultColor), BIND(FrameColor), BIND(FrameZeroColor), BIND(BarRestColor), BIND(BackgroundDib), BIND(BackgroundDefaultDib), BIND(ThumbDib), BIND(ThumbDefaultDib), BIND(ThumbBlinkDib), BIND(ThumbDisabledDib), BIND(PositionIndicatorDib), BIND(SpareDib),
      BIND(BackgroundGeneric),
      BIND(ThumbGeneric), BIND(IndicatorGeneric), m_look(SmartPointer<Look>::Owning(new Look)) {
  m_self = this;
  ActivateProperties();
}
#undef BIND

CRV_FaderGUIBase::~CRV_FaderGUIBase() = default;

void CRV_FaderGUIBase::Invalidate(CRV_ControlBase*) {
  if (m_look) m_look->Mark();
}
bool CRV_FaderGUIBase::IsValid() { return m_look && (m_look->state & 1u); }
void CRV_FaderGUIBase::DrawNormal(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
void CRV_FaderGUIBase::DrawDisabled(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
void CRV_FaderGUIBase::DrawHighlighted(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }
void CRV_FaderGUIBase::DrawPressed(IRVMemoryRC* rc, CRV_ControlBase* control) { Draw(rc, control); }

void CRV_FaderGUIBase::OnPropertyChanged(const CRV_Sender& sender, int property) {
  if (!m_look) return;
  if (property == CRV_ControlBase::PROPERTY_STATE) m_look->Mark();
  if (property != PROPERTY_FADER_VALUE || !sender.GetSender()) return;
  // The control base names itself as the sender of its property changes.
  auto* control = static_cast<CRV_ControlBase*>(sender.GetSender());
  if (auto* fader = dynamic_cast<IRVFaderValues*>(control))
    SetThumbPosition(ValueToPosition(fader->GetFaderValue(), control));
  m_look->Mark();
}

// ---- geometry --------------------------------------------------------------------------------

void CRV_FaderGUIBase::ComputeTrack(CRV_ControlBase* control) {
  if (!m_look || !control) return;
  Look& l = *m_look;
  const CRVSize<int> size = control->GetSize();
  const unsigned int flags = control->GetOptions();
  const bool horizontal = (flags & RVF_HORIZONTAL) != 0;
  if (flags & (RVF_SMALLCONTROL | RVF_SMART_CONTROL)) {
    l.trackEnd = horizontal ? size.cx : size.cy;
    l.trackStart = 0;
  } else if (horizontal) {
    l.trackEnd = size.cx - (l.thumbWidth + 1) / 2 - l.thumbMargins.right;
    l.trackStart = l.thumbMargins.left + l.thumbWidth / 2;
  } else {
    l.trackEnd = size.cy - (l.thumbHeight + 1) / 2 - l.thumbMargins.bottom;
    l.trackStart = l.thumbMargins.top + l.thumbHeight / 2;
  }
}

long CRV_FaderGUIBase::ValueToPosition(int value, CRV_ControlBase* control) const {
  const auto* fader = dynamic_cast<const IRVFaderValues*>(control);
  if (!m_look || !fader) return 0;
  const Look& l = *m_look;
  const int minimum = fader->GetFaderMinimum(), maximum = fader->GetFaderMaximum();
  if (maximum == minimum) return l.trackEnd;
  const double span = static_cast<double>(l.trackEnd - l.trackStart);
  const double range = static_cast<double>(maximum) - minimum;
  const double offset = static_cast<double>(value) - minimum;
  if (control->GetOptions() & RVF_HORIZONTAL) return l.trackStart + static_cast<long>(std::trunc(span / range * offset));
  return l.trackEnd - static_cast<long>(std::trunc(offset * (span / range)));
}

void CRV_FaderGUIBase::LayoutThumb(CRV_ControlBase* control) {
  Look& l = *m_look;
  const CRVSize<int> size = control->GetSize();
  const unsigned int flags = control->GetOptions();
  if (flags & (RVF_SMALLCONTROL | RVF_SMART_CONTROL)) {
    l.thumbRect = CRVRect<int>{};
    return;
  }
  int left, top;
  if (flags & RVF_HORIZONTAL) {
    left = static_cast<int>(l.thumbPosition) - l.thumbWidth / 2;
    top = (size.cy - l.thumbHeight) / 2;
  } else {
    left = (size.cx - l.thumbWidth) / 2;
    top = static_cast<int>(l.thumbPosition) - l.thumbHeight / 2;
  }
  l.thumbRect = CRVRect<int>{left, top, left + l.thumbWidth, top + l.thumbHeight};
}

bool CRV_FaderGUIBase::HitTestThumb(POINT p, CRV_ControlBase* control) const {
  if (!m_look || !control) return false;
  const CRVRect<int>& r = m_look->thumbRect;
  const bool horizontal = (control->GetOptions() & RVF_HORIZONTAL) != 0;
  const int along = horizontal ? r.right - r.left : r.bottom - r.top;
  const int widen = along < 7 ? 3 : 0;
  const int left = r.left - (horizontal ? widen : 0), right = r.right + (horizontal ? widen : 0);
  const int top = r.top - (horizontal ? 0 : widen), bottom = r.bottom + (horizontal ? 0 : widen);
  return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
}

bool CRV_FaderGUIBase::CheckPageDirection(POINT p, int& step, CRV_ControlBase* control) const {
  if (!m_look || !control) return false;
  const Look& l = *m_look;
  if (control->GetOptions() & RVF_HORIZONTAL) {
    const int half = l.thumbWidth / 2;
    if (p.x > l.thumbPosition + half) return true;
    if (p.x < l.thumbPosition - half) return step = -step, true;
    return false;
  }
  const int half = l.thumbHeight / 2;
  if (p.y > l.thumbPosition + half) return step = -step, true;
  return p.y < l.thumbPosition - half;
}

void CRV_FaderGUIBase::ApplyThumbMargins(CRVRect<int> m, CRV_ControlBase* control) {
  if (!m_look || !control) return;
  SetThumbMargins(m);
  if (!(control->GetOptions() & RVF_GADGETFADER)) return;
  const CRVSize<int> size = control->GetSize();
  Look& l = *m_look;
  if (control->GetOptions() & RVF_HORIZONTAL)
    l.thumbWidth = std::min(l.thumbWidth, size.cx - m.right - m.left);
  else
    l.thumbHeight = std::min(l.thumbHeight, size.cy - m.bottom - m.top);
}

void CRV_FaderGUIBase::ApplyThumbSizePercent(float percent, CRV_ControlBase* control) {
  if (!m_look || !control || !(control->GetOptions() & RVF_GADGETFADER)) return;
  Look& l = *m_look;
  l.thumbPercent = std::clamp(percent, 0.0f, 100.0f);
  const CRVSize<int> size = control->GetSize();
  const CRVRect<int>& m = l.thumbMargins;
  const SmartPointer<CRV_DIB>& thumb = l.images[THUMB];
  if (control->GetOptions() & RVF_HORIZONTAL) {
    l.thumbWidth = std::max(10, static_cast<int>(std::trunc((size.cx - m.right - m.left) * l.thumbPercent * 0.01f)));
    const int h = thumb ? std::abs(thumb->GetHeight()) : 0;
    l.thumbHeight = h != 0 ? h : size.cy - m.bottom - m.top;
  } else {
    l.thumbHeight = std::max(10, static_cast<int>(std::trunc((size.cy - m.bottom - m.top) * l.thumbPercent * 0.01f)));
    const int w = thumb ? thumb->GetWidth() : 0;
    l.thumbWidth = w != 0 ? w : size.cx - m.right - m.left;
  }
}

// ---- images ------------------------------------------------------------------------------------

bool CRV_FaderGUIBase::BuildGenericDib(CRV_DIB* target, const CRV_DIB* source, const RECT& part,
                                       CRV_ControlBase* control) {
  const auto* fader = dynamic_cast<const IRVFaderValues*>(control);
  if (!m_look || !target || !source || !fader || !(control->GetOptions() & RVF_GENERIC_GRAPHICS)) return false;
  const tagsRVGUIGenericOptions& g = m_look->background ? *m_look->background : tagsRVGUIGenericOptions{};
  const CRVSize<int> size = control->GetSize();
  const unsigned int flags = control->GetOptions();
  const int bl = g.borders.left, bt = g.borders.top, br = g.borders.right, bb = g.borders.bottom;
  const int L = part.left, T0 = part.top, R = part.right, B = part.bottom;
  const int depth = source->GetBitCount();
  switch (g.type) {
    case RVF_GENERIC_VERTICAL: {
      if (!target->Create(R - L, size.cy, depth, 0)) return false;
      CopyBlock(*source, L, T0, R - L, bt, *target, 0, 0);
      CopyBlock(*source, L, B - bb, R - L, bb, *target, 0, size.cy - bb);
      for (int y = bt; y < size.cy - bb; ++y) CopyBlock(*source, L, T0 + bt, R - L, 1, *target, 0, y);
      return true;
    }
    case RVF_GENERIC_HORIZONTAL: {
      if (!target->Create(size.cx, B - T0, depth, 0)) return false;
      CopyBlock(*source, L, T0, bl, B - T0, *target, 0, 0);
      CopyBlock(*source, R - br, T0, br, B - T0, *target, size.cx - br, 0);
      for (int x = bl; x < size.cx - br; ++x) CopyBlock(*source, L + bl, T0, 1, B - T0, *target, x, 0);
      return true;
    }
    case RVF_GENERIC_VDEFAULT: {
      const int minimum = fader->GetFaderMinimum(), maximum = fader->GetFaderMaximum();
      // An empty range has no marker position: the old image stays.
      if (maximum == minimum) return false;
      const int ht = bt, hb = bb, hm = br;
      const long long centre =
          static_cast<long long>(size.cy - hm) * (fader->GetFaderDefaultValue() - minimum) / (maximum - minimum) +
          hm / 2;
      const int upper = static_cast<int>(size.cy - (hm + 1) / 2 - ht - centre);
      const int lower = size.cy - hb - hm - ht - upper;
      if (upper < 0 || lower < 0 || !target->Create(R - L, size.cy, depth, 0)) return false;
      int y = 0;
      CopyBlock(*source, L, T0, R - L, ht, *target, 0, y);
      y += ht;
      for (int i = 0; i < upper; ++i) CopyBlock(*source, L, T0 + bt, R - L, 1, *target, 0, y++);
      CopyBlock(*source, L, T0 + bl, R - L, hm, *target, 0, y);
      y += hm;
      for (int i = 0; i < lower; ++i) CopyBlock(*source, L, B - bb - 1, R - L, 1, *target, 0, y++);
      CopyBlock(*source, L, B - bb, R - L, hb, *target, 0, y);
      return true;
    }
    case RVF_GENERIC_GENERATE:
    case RVF_GENERIC_GENERATETILED: {
      const bool horizontal = (flags & RVF_HORIZONTAL) != 0;
      const bool fromBitmap = (flags & RVF_SIZEFROMBITMAP) != 0;
      const int w = !horizontal && fromBitmap ? R - L : size.cx;
      const int h = horizontal && fromBitmap ? B - T0 : size.cy;
      const RECT inner{static_cast<LONG>(g.left), static_cast<LONG>(g.top), static_cast<LONG>(g.right),
                       static_cast<LONG>(g.bottom)};
      const bool anyInner = g.left || g.top || g.right || g.bottom;
      return target->CopyNineSlice(*source, &part, w, h, g.type == RVF_GENERIC_GENERATE ? g.center : 6,
                                   anyInner ? &inner : nullptr, &g.borders, g.quality);
    }
    default:
      return false;
  }
}

bool CRV_FaderGUIBase::SetDibFromSource(int slot, CRV_DIB* source, const RECT* placement, CRV_ControlBase* control) {
  if (!m_look || !control || slot < 0 || slot >= kSlots) return false;
  Look& l = *m_look;
  const RECT p = placement ? *placement : l.placements[slot];
  if (source && (p.right <= p.left || p.bottom <= p.top || p.left < 0 || p.top < 0 ||
                 p.right > source->GetWidth() || p.bottom > std::abs(source->GetHeight())))
    return false;
  l.placements[slot] = p;
  if (!source) return true;
  const unsigned int flags = control->GetOptions();
  const bool generate = slot == BACKGROUND ? (flags & RVF_GENERIC_GRAPHICS) != 0
                        : slot == BACKGROUND_DEFAULT
                            ? false
                            : (flags & RVF_GENERIC_GRAPHICS) && (flags & RVF_GADGETFADER);
  auto made = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
  const bool filled = generate ? BuildGenericDib(made.Get(), source, p, control) : made->CopyFrom(*source, p);
  if (!filled || made->IsEmpty()) return false;
  SetDib(slot, made);
  if (slot == THUMB) {
    l.thumbWidth = made->GetWidth();
    l.thumbHeight = std::abs(made->GetHeight());
  }
  return true;
}

// ---- drawing ------------------------------------------------------------------------------------

void CRV_FaderGUIBase::Draw(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look || !context || !control || (m_look->state & 1u)) return;
  CDC* dc = context->GetDrawDC();
  const auto* fader = dynamic_cast<const IRVFaderValues*>(control);
  if (!dc || !fader) return;
  HDC hdc = dc->GetSafeHdc();
  const CRVSize<int> size = control->GetSize();
  const RECT c{0, 0, size.cx, size.cy};
  ComputeTrack(control);
  SetThumbPosition(ValueToPosition(fader->GetFaderValue(), control));
  SetDefaultPosition(ValueToPosition(fader->GetFaderDefaultValue(), control));
  LayoutThumb(control);
  DrawBackground(hdc, c, control, *fader);
  const unsigned int state = control->GetState();
  if ((control->GetOptions() & RVF_POSITIONINDICATOR) && (state & 1u))
    DrawPositionIndicator(hdc, c, control->GetOptions());
  if (state & STATE_INITIALISED) DrawThumb(hdc, c, control, *fader);
  m_look->state |= 1u;
}

void CRV_FaderGUIBase::DrawBackground(HDC dc, const RECT& c, CRV_ControlBase* control, const IRVFaderValues& fader) {
  const Look& l = *m_look;
  const unsigned int flags = control->GetOptions();
  const int w = c.right - c.left, h = c.bottom - c.top;
  const bool horizontal = (flags & RVF_HORIZONTAL) != 0;
  const bool atDefault = fader.GetFaderValue() == fader.GetFaderDefaultValue();
  const int pos = static_cast<int>(l.thumbPosition);
  if (flags & RVF_SMALLCONTROL) {
    if (horizontal) {
      const COLORREF frame = ToColorRef((pos <= 1 && (flags & RVF_HILITE_ZERO)) ? l.colours[3] : l.colours[2]);
      FillSolid(dc, c.left, c.top, w - 1, 1, frame);
      FillSolid(dc, c.left, c.top + 1, pos - c.left, h - 2, ToColorRef(atDefault ? l.colours[1] : l.colours[0]));
      FillSolid(dc, pos, c.top + 1, c.right - pos, h - 2, ToColorRef(l.colours[4]));
      FillSolid(dc, c.left, c.top + h - 1, w - 1, 1, frame);
      FillSolid(dc, c.left, c.top, 1, h, frame);
      FillSolid(dc, c.right - 1, c.top, 1, h, frame);
      if (!atDefault && pos != 0) FillSolid(dc, pos, c.top, 1, h, frame);
    }
  } else if (flags & RVF_WINDOWSBKG) {
    FillSolid(dc, c.left, c.top, w, h, ::GetSysColor(COLOR_BTNFACE));
    if (horizontal) {
      const int y = c.top + h / 2 - 1;
      SolidLine(dc, c.left, y, c.right, y, ::GetSysColor(COLOR_BTNSHADOW));
      SolidLine(dc, c.left, y + 1, c.right, y + 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
      const int x = c.left + w / 2 - 1;
      SolidLine(dc, x, c.top, x, c.bottom, ::GetSysColor(COLOR_BTNSHADOW));
      SolidLine(dc, x + 1, c.top, x + 1, c.bottom, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
  } else if (const auto& image = l.images[BACKGROUND]) {
    if ((flags & RVF_GENERIC_DRAWING) && l.background) {
      l.background->source = RECT{0, 0, 0, 0};
      image->DrawGeneric(dc, c, *l.background);
    } else {
      image->StretchDraw(dc, c.left, c.top, w, h, 0, 0, image->GetWidth(), std::abs(image->GetHeight()), SRCCOPY);
    }
  }
  if (const auto& marker = l.images[BACKGROUND_DEFAULT]) {
    const int mw = marker->GetWidth(), mh = std::abs(marker->GetHeight());
    const int dp = static_cast<int>(l.defaultPosition);
    if (horizontal)
      marker->Draw(dc, c.left + dp - (mw + 1) / 2, c.top + (h - mh) / 2, SRCCOPY);
    else
      marker->Draw(dc, c.left + (w - mw) / 2, c.top + dp - (mh + 1) / 2, SRCCOPY);
  }
}

void CRV_FaderGUIBase::DrawPositionIndicator(HDC dc, const RECT& c, unsigned int flags) {
  const Look& l = *m_look;
  const auto& image = l.images[INDICATOR];
  if (!image) return;
  RECT part = c;
  if (flags & RVF_HORIZONTAL)
    part.right = l.thumbRect.right;
  else
    part.top = l.thumbRect.top;
  if (part.right <= part.left || part.bottom <= part.top) return;
  if ((flags & RVF_GENERIC_DRAWING) && l.indicator) {
    l.indicator->source = RECT{0, 0, 0, 0};
    CRVDCLayer layer(dc, c, false);
    if (!layer.IsValid()) return;
    image->DrawGeneric(layer.GetSafeHdc(), c, *l.indicator);
    const int w = part.right - part.left, h = part.bottom - part.top;
    if (image->IsPremultiplied()) {
      ::AlphaBlend(dc, part.left, part.top, w, h, layer.GetSafeHdc(), part.left, part.top, w, h,
                   BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    } else {
      ::BitBlt(dc, part.left, part.top, w, h, layer.GetSafeHdc(), part.left, part.top, SRCCOPY);
    }
    return;
  }
  image->DrawPart(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, part.left, part.top);
}

void CRV_FaderGUIBase::DrawThumb(HDC dc, const RECT& c, CRV_ControlBase* control, const IRVFaderValues& fader) {
  const Look& l = *m_look;
  const unsigned int flags = control->GetOptions();
  const CRVRect<int>& t = l.thumbRect;
  const bool horizontal = (flags & RVF_HORIZONTAL) != 0;
  const bool keyed = (flags & RVF_TRANSPARENT_THUMB) != 0;
  const COLORREF key = RGB(255, 0, 255);
  const tagsRVFVorbelState* vorbel = fader.GetVorbelState();
  if (vorbel && (flags & RVF_VORBEL_FADER)) {
    const bool all = !vorbel->active;
    if ((all || !vorbel->selector) && vorbel->left) vorbel->left->Draw(dc, t.left, t.top, SRCCOPY);
    if (vorbel->middle) vorbel->middle->Draw(dc, t.left + vorbel->leftWidth, t.top, SRCCOPY);
    if ((all || vorbel->selector) && vorbel->right) vorbel->right->Draw(dc, t.right - vorbel->rightWidth, t.top, SRCCOPY);
    return;
  }
  const auto& thumb = l.images[THUMB];
  if (flags & RVF_SMART_CONTROL) {
    if (!thumb || l.defaultPosition == l.thumbPosition) return;
    const int from = static_cast<int>(std::min(l.defaultPosition, l.thumbPosition));
    const int to = static_cast<int>(std::max(l.defaultPosition, l.thumbPosition));
    if (horizontal)
      thumb->DrawPart(dc, from, c.top, to - from, c.bottom - c.top, from, c.top);
    else
      thumb->DrawPart(dc, c.left, from, c.right - c.left, to - from, c.left, from);
    return;
  }
  if (flags & RVF_GADGETFADER) {
    if (!thumb) return;
    const RECT r{t.left, t.top, t.right, t.bottom};
    if ((flags & RVF_GENERIC_DRAWING) && l.thumb) {
      if (keyed) {
        l.thumb->flags |= 1;
        l.thumb->transparency = key;
      } else {
        l.thumb->flags &= ~1u;
      }
      l.thumb->source = RECT{0, 0, 0, 0};
      thumb->DrawGeneric(dc, r, *l.thumb);
    } else {
      auto part = [&](int x, int y, int w, int h, int sx, int sy) {
        if (keyed)
          thumb->DrawKeyedPart(dc, x, y, sx, sy, w, h, key);
        else
          thumb->DrawPart(dc, x, y, w, h, sx, sy);
      };
      const int tw = t.right - t.left, th = t.bottom - t.top;
      if (horizontal) {
        const int half = tw / 2;
        part(t.left, t.top, half, th, 0, 0);
        part(t.left + half, t.top, half, th, thumb->GetWidth() - half, 0);
      } else {
        const int half = th / 2;
        part(t.left, t.top, tw, half, 0, 0);
        part(t.left, t.top + half, tw, half, 0, std::abs(thumb->GetHeight()) - half);
      }
    }
    if (l.thumbStyle && l.thumbStyle->draw) {
      HPEN pen = ::CreatePen(l.thumbStyle->penStyle, l.thumbStyle->penWidth, l.thumbStyle->penColor);
      HGDIOBJ oldPen = ::SelectObject(dc, pen);
      HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
      const int h = c.bottom - c.top, w = c.right - c.left;
      if (horizontal) {
        const int d = (h - l.thumbHeight) / 2;
        ::Rectangle(dc, c.left, c.top + d, c.left + l.thumbWidth, c.bottom - d);
      } else {
        const int d = (w - l.thumbWidth) / 2;
        ::Rectangle(dc, c.left + d, c.top, c.right - d, c.top + l.thumbHeight);
      }
      ::SelectObject(dc, oldBrush);
      ::SelectObject(dc, oldPen);
      ::DeleteObject(pen);
    }
    return;
  }
  if ((flags & RVF_DISABLE_USERINPUT) && l.images[THUMB_DISABLED]) {
    l.images[THUMB_DISABLED]->DrawColorKeyed(dc, t.left, t.top, key, 0, false);
  } else if (control->GetState() & STATE_BLINK) {
    if (l.images[THUMB_BLINK]) l.images[THUMB_BLINK]->Draw(dc, t.left, t.top, SRCCOPY);
  } else if (fader.GetFaderValue() == fader.GetFaderDefaultValue()) {
    if (const auto& image = l.images[THUMB_DEFAULT]) {
      if (keyed)
        image->DrawKeyedPart(dc, t.left, t.top, 0, 0, t.right - t.left, t.bottom - t.top, key);
      else
        image->DrawPart(dc, t.left, t.top, t.right - t.left, t.bottom - t.top, 0, 0);
    }
  } else if (thumb) {
    if (keyed)
      thumb->DrawKeyedPart(dc, t.left, t.top, 0, 0, thumb->GetWidth(), std::abs(thumb->GetHeight()), key);
    else
      thumb->Draw(dc, t.left, t.top, SRCCOPY);
  }
}

// ---- properties ------------------------------------------------------------------------------------

#define FADER_ACCESSORS(Type, Name, field, fallback, marks)                                  \
  Type CRV_FaderGUIBase::Get##Name() const { return m_look ? m_look->field : fallback; }     \
  void CRV_FaderGUIBase::Set##Name(Type value) {                                             \
    if (!m_look) return;                                                                     \
    m_look->field = value;                                                                   \
    if (marks) m_look->Mark();                                                               \
  }
FADER_ACCESSORS(unsigned char, Alpha, alpha, 255, true)
FADER_ACCESSORS(RGBAColor<short>, TextColor, colours[0], RGBAColor<short>{}, false)
FADER_ACCESSORS(CRVRect<int>, TextMargins, textMargins, CRVRect<int>{}, true)
FADER_ACCESSORS(unsigned int, TextFormat, textFormat, 0, true)
FADER_ACCESSORS(long, ThumbPosition, thumbPosition, 0, true)
FADER_ACCESSORS(long, TrackEnd, trackEnd, 0, false)
FADER_ACCESSORS(long, TrackStart, trackStart, 0, false)
FADER_ACCESSORS(long, DefaultPosition, defaultPosition, 0, false)
FADER_ACCESSORS(CRVRect<int>, ThumbRect, thumbRect, CRVRect<int>{}, true)
FADER_ACCESSORS(CRVRect<int>, ThumbMargins, thumbMargins, CRVRect<int>{}, true)
FADER_ACCESSORS(float, ThumbSizePercent, thumbPercent, -1.0f, true)
FADER_ACCESSORS(SmartPointer<tagsRVFThumbStyle>, ThumbStyle, thumbStyle, SmartPointer<tagsRVFThumbStyle>(), true)
FADER_ACCESSORS(RGBAColor<short>, BarColor, colours[0], RGBAColor<short>{}, true)
FADER_ACCESSORS(RGBAColor<short>, BarDefaultColor, colours[1], RGBAColor<short>{}, true)
FADER_ACCESSORS(RGBAColor<short>, FrameColor, colours[2], RGBAColor<short>{}, true)
FADER_ACCESSORS(RGBAColor<short>, FrameZeroColor, colours[3], RGBAColor<short>{}, true)
FADER_ACCESSORS(RGBAColor<short>, BarRestColor, colours[4], RGBAColor<short>{}, true)
FADER_ACCESSORS(SmartPointer<tagsRVGUIGenericOptions>, BackgroundGeneric, background,
                SmartPointer<tagsRVGUIGenericOptions>(), true)
FADER_ACCESSORS(SmartPointer<tagsRVGUIGenericOptions>, ThumbGeneric, thumb, SmartPointer<tagsRVGUIGenericOptions>(),
                true)
FADER_ACCESSORS(SmartPointer<tagsRVGUIGenericOptions>, IndicatorGeneric, indicator,
                SmartPointer<tagsRVGUIGenericOptions>(), true)
#undef FADER_ACCESSORS

CRVSize<int> CRV_FaderGUIBase::GetThumbSize() const {
  return m_look ? CRVSize<int>{m_look->thumbWidth, m_look->thumbHeight} : CRVSize<int>{};
}

void CRV_FaderGUIBase::SetThumbSize(CRVSize<int> size) {
  if (!m_look) return;
  m_look->thumbWidth = size.cx;
  m_look->thumbHeight = size.cy;
  m_look->Mark();
}

SmartPointer<CRV_DIB> CRV_FaderGUIBase::GetDib(int slot) const {
  if (!m_look || slot < 0 || slot >= kSlots) return SmartPointer<CRV_DIB>();
  return m_look->images[slot];
}

void CRV_FaderGUIBase::SetDib(int slot, SmartPointer<CRV_DIB> dib) {
  if (!m_look || slot < 0 || slot >= kSlots) return;
  m_look->images[slot] = dib;
  m_look->Mark();
}

#include "skin/render/CRV_UniButtonGUIBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/IRVMemoryRC.h"
#include "platform/base/DibTypes.h"
#include "platform/mfc/CDC.h"
#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/DrawHelpers.h"
#include "skin/render/RendererDefaults.h"
#include "skin/render/RendererFlags.h"
#include "skin/render/TextMeasure.h"

namespace {

using skin_render::FillSolid;

using skin_render::DefaultGenericOptions;
using skin_render::ToColorRef;
using skin_render::Extent;

enum ColourSlot { kText = 0, kHilitePressed, kHighlighted, kDisabled, kPressed, kExtra, kBorder, kMarker, kColours };
enum FontSlot { kNormalFont = 0, kPressedFont, kDisabledFont, kHighlightedFont, kFonts };

RGBAColor<short> Clamped(RGBAColor<short> c) {
  auto limit = [](short v) { return static_cast<short>(std::clamp<int>(v, -255, 255)); };
  return RGBAColor<short>{limit(c.red), limit(c.green), limit(c.blue), limit(c.alpha)};
}

SmartPointer<LOGFONTA> DefaultFont() {
  auto font = SmartPointer<LOGFONTA>::Owning(new LOGFONTA{});
  std::strncpy(font->lfFaceName, "Arial", LF_FACESIZE - 1);
  font->lfHeight = 14;
  font->lfWeight = 400;
  font->lfQuality = ANTIALIASED_QUALITY;
  return font;
}

bool HasPixels(const SmartPointer<CRV_DIB>& dib) { return dib && !dib->IsEmpty(); }

}  // namespace

struct CRV_UniButtonGUIBase::Look {
  std::vector<RGBAColor<short>> colours{
      {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255},
      {0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 0, 0, 255}};
  int currentColour = -1;  // none selected yet
  CRVRect<int> margins;
  unsigned int format = 0;
  unsigned int flags = 0;
  CRVSize<int> minExtent;
  CRVSize<int> maxExtent;
  int defaultFontHeight = 14;
  SmartPointer<CFont> currentFont;
  std::vector<SmartPointer<LOGFONTA>> fonts{DefaultFont(), DefaultFont(), DefaultFont(), DefaultFont()};
  SmartPointer<CRVMarkupTextDocument> markup;
  tagsRVBBorderStyle border;
  CRVRect<int> markerRect;
  unsigned int markerStyle = 0;
  unsigned char alpha = 255;
  unsigned int state = 0;  // bit 0: the picture in the render context is current
  RECT placements[RVB_COUNT_DIBS]{};
  short disabledIndex = RVB_DIB_DISABLED;
  short disabledCheckedIndex = RVB_DIB_INVALID;
  SmartPointer<CRV_DIB> current;
  SmartPointer<CRV_DIB> images[RVB_COUNT_DIBS];
  // The parts of the source pictures that generated images came from, kept
  // as copies: the sources belong to the caller.
  SmartPointer<CRV_DIB> parts[RVB_COUNT_DIBS];
  HICON icon = nullptr;
  CRVRect<int> iconRect;
  int standardIndex = 0;
  SmartPointer<tagsRVGUIGenericOptions> options = DefaultGenericOptions();

  void Mark() { state &= ~1u; }
};

#define BIND(Name) Name(&m_self, &CRV_UniButtonGUIBase::Get##Name, &CRV_UniButtonGUIBase::Set##Name)

CRV_UniButtonGUIBase::CRV_UniButtonGUIBase()
    : BIND(MinTextExtent), BIND(MaxTextExtent), BIND(BorderStyle), BIND(MarkerStyle), BIND(MarkerRect), BIND(Flags),
      BIND(NormalFont), BIND(DisabledFont), BIND(PressedFont), BIND(HighlightedFont),
      CurrentFont(&m_self, &CRV_UniButtonGUIBase::GetCurrentFont), BIND(HilitePressedTextColor),
      BIND(PressedTextColor), BIND(DisabledTextColor), BIND(ExtraColor), BIND(HighlightedTextColor),
      BIND(BorderColor), BIND(MarkerColor), BIND(Icon), BIND(IconRect), BIND(CurrentDib), BIND(StandardDib),
      BIND(SecondDib), BIND(ThirdDib), BIND(FourthDib), BIND(FifthDib), BIND(MouseOverDib), BIND(PressedDib),
      BIND(DisabledDib), BIND(MarkerDib), BIND(DisabledDibIndex), BIND(DisabledCheckedDibIndex),
      BIND(GenericOptions), BIND(StandardDibIndex), m_look(SmartPointer<Look>::Owning(new Look)) {
  m_self = this;
  ActivateProperties();
}
#undef BIND

CRV_UniButtonGUIBase::~CRV_UniButtonGUIBase() = default;

// ---- the renderer contract ---------------------------------------------------------

void CRV_UniButtonGUIBase::Invalidate(CRV_ControlBase*) {
  if (m_look) m_look->Mark();
}

bool CRV_UniButtonGUIBase::IsValid() { return m_look && (m_look->state & 1u); }

void CRV_UniButtonGUIBase::OnPropertyChanged(const CRV_Sender&, int property) {
  if (m_look && property == CRV_ControlBase::PROPERTY_STATE) m_look->Mark();
}

void CRV_UniButtonGUIBase::SelectFont(int slot) {
  Look& l = *m_look;
  if (!l.fonts[slot]) return;
  if (!l.currentFont) l.currentFont = SmartPointer<CFont>::Owning(new CFont);
  skin_render::RemakeFont(*l.currentFont, *l.fonts[slot]);
}

void CRV_UniButtonGUIBase::DrawNormal(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look) return;
  Look& l = *m_look;
  if (l.standardIndex >= RVB_DIB_STANDARD && l.standardIndex <= RVB_DIB_FIFTH) {
    SetCurrentDib(l.images[l.standardIndex]);
  } else {
    l.standardIndex = -1;
    SetCurrentDib(SmartPointer<CRV_DIB>());
  }
  SelectFont(kNormalFont);
  l.currentColour = kText;
  Render(context, control);
}

void CRV_UniButtonGUIBase::DrawDisabled(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look || !context || !control) return;
  CDC* dc = context->GetDrawDC();
  if (!dc) return;
  Look& l = *m_look;
  const unsigned int s = control->GetState();
  auto slot = [&](short type) {
    return type >= 0 && type < RVB_COUNT_DIBS ? l.images[type] : SmartPointer<CRV_DIB>();
  };
  SmartPointer<CRV_DIB> d = l.disabledIndex != RVB_DIB_INVALID ? slot(l.disabledIndex) : SmartPointer<CRV_DIB>();
  if ((s & RVB_STATE_CHECKED) && l.disabledCheckedIndex != RVB_DIB_INVALID) d = slot(l.disabledCheckedIndex);
  if (!HasPixels(d)) {
    const CRV_DIB* grey = nullptr;
    if ((s & RVB_STATE_MOUSEOVER) && HasPixels(l.images[RVB_DIB_MOUSEOVER]))
      grey = l.images[RVB_DIB_MOUSEOVER].Get();
    else if (HasPixels(l.current))
      grey = l.current.Get();
    else if (l.images[RVB_DIB_STANDARD])
      grey = l.images[RVB_DIB_STANDARD].Get();
    if (grey) grey->DrawDesaturated(dc->GetSafeHdc(), 0, 0, -1.0f);
  }
  SetCurrentDib(d);
  SelectFont(kDisabledFont);
  l.currentColour = kDisabled;
  Render(context, control);
}

void CRV_UniButtonGUIBase::DrawHighlighted(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look) return;
  Look& l = *m_look;
  SetCurrentDib(l.images[RVB_DIB_MOUSEOVER]);
  SelectFont(kHighlightedFont);
  const unsigned int s = control ? control->GetState() : 0;
  if (s & RVB_STATE_CAPTION)
    l.currentColour = ((s & RVB_STATE_PRESSED) && !(s & RVB_STATE_CHECKED)) ? kText : kHighlighted;
  Render(context, control);
}

void CRV_UniButtonGUIBase::DrawPressed(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look) return;
  Look& l = *m_look;
  SetCurrentDib(l.images[RVB_DIB_PRESSED]);
  SelectFont(kPressedFont);
  const unsigned int flags = control ? control->GetOptions() : 0;
  l.currentColour = (flags & RVB_HILITE_PRESSED_TXT) ? kHilitePressed : kPressed;
  Render(context, control);
}

// ---- painting ------------------------------------------------------------------------

void CRV_UniButtonGUIBase::Render(IRVMemoryRC* context, CRV_ControlBase* control) {
  if (!m_look || !context || !control) return;
  CDC* dc = context->GetDrawDC();
  Look& l = *m_look;
  if (!dc || (l.state & 1u)) return;
  HDC hdc = dc->GetSafeHdc();
  const CRVSize<int> size = control->GetSize();
  const unsigned int s = control->GetState();
  const unsigned int x = control->GetExtendedFlags();
  const CRV_Sender sender(this, control->GetControlId());
  RECT client{0, 0, size.cx, size.cy};

  if (l.current) {
    dc->FillSolidRect(&client, RGB(0, 0, 0));
    if (l.options) {
      if (!(x & RVB_XFLG_GENERICDRAWING)) {
        l.current->DrawToRenderContext(*context, 0, 0, SRCCOPY);
      } else {
        RECT target = client;
        if (l.options->type == RVB_GENERIC_HORIZONTAL) target.bottom = target.top + std::abs(l.current->GetHeight());
        l.current->DrawGenericToRenderContext(*context, target, *l.options);
      }
    }
  }
  FirePaintBackground(sender, dc);
  if (s & RVB_STATE_CAPTION) {
    FirePaintText(sender, dc, &client);
    if (x & RVB_XFLG_MARKUPTEXTFORMAT)
      DrawMarkupCaption(context, control);
    else
      DrawPlainCaption(dc, control);
  }
  if (l.markerRect.right != l.markerRect.left && l.markerRect.bottom != l.markerRect.top) DrawMarker(hdc);
  RECT iconRect{l.iconRect.left, l.iconRect.top, l.iconRect.right, l.iconRect.bottom};
  FirePaintIcon(sender, dc, l.icon, &iconRect);
  if (!(control->GetOptions() & RVB_NO_FOCUSFRAME) && (s & RVB_STATE_FOCUSED)) DrawFocusFrame(hdc, control);
  l.state |= 1u;
}

void CRV_UniButtonGUIBase::DrawPlainCaption(CDC* dc, CRV_ControlBase* control) {
  Look& l = *m_look;
  HDC hdc = dc->GetSafeHdc();
  const CRVSize<int> size = control->GetSize();
  const int w = size.cx;
  const int h = size.cy;
  ::SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ oldFont =
      l.currentFont && l.currentFont->GetSafeHandle() ? ::SelectObject(hdc, l.currentFont->GetSafeHandle()) : nullptr;
  const std::string caption = control->GetText().GetString();
  RECT r = CaptionRect(w, h, Extent(hdc, caption), control->GetOptions(), l.flags);
  r.left += l.margins.left;
  r.top += l.margins.top;
  r.right -= l.margins.right;
  r.bottom -= l.margins.bottom;
  const COLORREF colour = l.currentColour >= 0 ? ToColorRef(l.colours[l.currentColour]) : RGB(128, 128, 128);
  if (l.current && l.current->IsPremultiplied()) {
    DrawAntialiasedCaption(hdc, caption, r, colour);
  } else {
    ::SetTextColor(hdc, colour);
    ::DrawText(hdc, caption.c_str(), static_cast<int>(caption.size()), &r, l.format);
  }
  if (oldFont) ::SelectObject(hdc, oldFont);
}

RECT CRV_UniButtonGUIBase::CaptionRect(int w, int h, SIZE extent, unsigned int controlFlags,
                                       unsigned int alignment) {
  RECT r{0, 0, w, h};
  if (controlFlags & (RVB_MULTILINE | RVB_MULTIPLE_FONTS)) return r;
  r.left = w / 2 - extent.cx / 2;
  r.top = h / 2 - extent.cy / 2;
  if (alignment & RVB_TEXT_LEFT) {
    r.left = 1;
    r.right = w;
  }
  if (alignment & RVB_TEXT_RIGHT) {
    r.left = w - extent.cx;
    r.right = w;
  }
  if (alignment & RVB_TEXT_TOP) {
    r.top = 1;
    r.bottom = extent.cy + 1;
  }
  if (alignment & RVB_TEXT_BOTTOM) {
    r.top = h - extent.cy;
    r.bottom = h;
  }
  return r;
}

// Text drawn straight onto an alpha image would leave the pixels it touches
// without alpha; it is drawn white on black instead, its grey becomes the
// alpha of the caption colour, and the result is blended on.
void CRV_UniButtonGUIBase::DrawAntialiasedCaption(HDC dc, const std::string& caption, const RECT& r, COLORREF colour) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (caption.empty() || w <= 0 || h <= 0) return;
  BITMAPINFO header = Dib32Info(w, h);
  CRVDCLayer layer(dc, &header);
  if (!layer.IsValid()) return;
  HDC ldc = layer.GetSafeHdc();
  ::SetBkMode(ldc, TRANSPARENT);
  if (m_look->currentFont && m_look->currentFont->GetSafeHandle())
    ::SelectObject(ldc, m_look->currentFont->GetSafeHandle());
  ::SetTextColor(ldc, RGB(255, 255, 255));
  RECT box{0, 0, w, h};
  ::DrawText(ldc, caption.c_str(), static_cast<int>(caption.size()), &box, m_look->format);
  CRV_DIB text;
  if (!layer.CopyToDIB(text, 32)) return;
  for (int y = 0; y < text.GetHeight(); ++y) {
    BYTE* p = text.GetRow(y);
    for (int i = 0; i < text.GetWidth(); ++i, p += 4) {
      p[3] = static_cast<BYTE>((p[0] + p[1] + p[2]) / 3);
      p[0] = GetBValue(colour);
      p[1] = GetGValue(colour);
      p[2] = GetRValue(colour);
    }
  }
  if (!text.Premultiply()) return;
  text.AlphaDraw(dc, r.left, r.top, w, h, 0, 0, w, h, 255);
}

void CRV_UniButtonGUIBase::DrawMarkupCaption(IRVMemoryRC* context, CRV_ControlBase* control) {
  Look& l = *m_look;
  const CRVSize<int> size = control->GetSize();
  const RECT rect{l.margins.left, l.margins.top, size.cx - l.margins.right, size.cy - l.margins.bottom};
  if (!l.markup) {
    l.markup = SmartPointer<CRVMarkupTextDocument>::Owning(new CRVMarkupTextDocument);
    l.markup->SetText(control->GetText().GetString(), l.format, l.fonts[kNormalFont]);
  }
  l.markup->Draw(context, rect);
}

void CRV_UniButtonGUIBase::DrawMarker(HDC dc) {
  const Look& l = *m_look;
  const CRVRect<int>& m = l.markerRect;
  if (l.images[RVB_DIB_MARKER])
    l.images[RVB_DIB_MARKER]->Draw(dc, m.left, m.top, SRCCOPY);
  else
    FillSolid(dc, m.left, m.top, m.right - m.left, m.bottom - m.top, ToColorRef(l.colours[kMarker]));
  if (!(l.markerStyle & RVB_MST_BORDER)) return;
  const COLORREF dark = RGB(129, 130, 135);
  const COLORREF light = RGB(242, 242, 242);
  const int w = m.right - m.left;
  const int h = m.bottom - m.top;
  FillSolid(dc, m.left, m.top, w - 1, 1, dark);
  FillSolid(dc, m.right - 2, m.top, 1, h - 1, dark);
  FillSolid(dc, m.left, m.bottom - 2, w - 1, 1, dark);
  FillSolid(dc, m.left, m.top, 1, h - 1, dark);
  FillSolid(dc, m.right - 1, m.top + 1, 1, h - 1, light);
  FillSolid(dc, m.left + 1, m.bottom - 1, w - 1, 1, light);
}

void CRV_UniButtonGUIBase::DrawFocusFrame(HDC dc, CRV_ControlBase* control) {
  const Look& l = *m_look;
  const tagsRVBBorderStyle& b = l.border;
  const CRVSize<int> size = control->GetSize();
  const RECT f{b.insets.left, b.insets.top, size.cx - b.insets.right, size.cy - b.insets.bottom};
  const COLORREF k = ToColorRef(l.colours[kBorder]);
  if (b.style & RVB_BST_DOTTED) {
    if (f.right <= f.left || f.bottom <= f.top) return;
    for (int x = f.left; x < f.right; ++x) {
      if ((x + f.top) % 2 != 0) ::SetPixelV(dc, x, f.top, k);
      if ((x + f.bottom - 1) % 2 != 0) ::SetPixelV(dc, x, f.bottom - 1, k);
    }
    for (int y = f.top; y < f.bottom; ++y) {
      if ((f.left + y) % 2 != 0) ::SetPixelV(dc, f.left, y, k);
      if ((f.right - 1 + y) % 2 != 0) ::SetPixelV(dc, f.right - 1, y, k);
    }
    return;
  }
  int dx = f.right - f.left;
  int dy = f.bottom - f.top;
  if (b.style & RVB_BST_RELATIVE) {
    // A corner size of 0 would divide by zero: the marks then span the side.
    if (b.cornerWidth != 0) dx /= b.cornerWidth;
    if (b.cornerHeight != 0) dy /= b.cornerHeight;
  }
  if (b.style & RVB_BST_ABSOLUTE) {
    dx = b.cornerWidth;
    dy = b.cornerHeight;
  }
  const int t = b.thickness;
  const bool complete = (b.style & RVB_BST_COMPLETE) != 0;
  if (b.style & RVB_BST_FILLSOLID) {
    if (!complete) {
      FillSolid(dc, f.left, f.bottom - t, dx, t, k);
      FillSolid(dc, f.left, f.bottom - dy, t, dy, k);
    }
    FillSolid(dc, f.right - dx, f.bottom - t, dx, t, k);
    FillSolid(dc, f.right - t, f.bottom - dy, t, dy, k);
    if (!complete) {
      FillSolid(dc, f.right - dx, f.top, dx, t, k);
      FillSolid(dc, f.right - t, f.top, t, dy, k);
    }
    FillSolid(dc, f.left, f.top, dx, t, k);
    FillSolid(dc, f.left, f.top, t, dy, k);
  }
  if (b.style & RVB_BST_PEN) {
    if (complete) {
      dx = (f.right - f.left + 1) / 2;
      dy = (f.bottom - f.top + 1) / 2;
    }
    HPEN pen = ::CreatePen(b.penStyle, t, b.penColor);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    const int i = (t + 1) / 2;
    const POINT lines[4][3] = {
        {{f.left + dx + i, f.bottom - i}, {f.left + i, f.bottom - i}, {f.left + i, f.bottom - i - dy}},
        {{f.right - i - dx, f.bottom - i}, {f.right - i, f.bottom - i}, {f.right - i, f.bottom - i - dy}},
        {{f.right - i, f.top + i + dy}, {f.right - i, f.top + i}, {f.right - i - dx, f.top + i}},
        {{f.left + dx + i, f.top + i}, {f.left + i, f.top + i}, {f.left + i, f.top + i + dy}},
    };
    for (const auto& line : lines) {
      ::MoveToEx(dc, line[0].x, line[0].y, nullptr);
      ::LineTo(dc, line[1].x, line[1].y);
      ::LineTo(dc, line[2].x, line[2].y);
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
  }
}

// ---- measuring and state images --------------------------------------------------------

CRVSize<int> CRV_UniButtonGUIBase::GetTextExtent(CRV_ControlBase* control) {
  if (!m_look || !control) return CRVSize<int>{};
  const CRVSize<int> size = control->GetSize();
  if (!(control->GetState() & RVB_STATE_CAPTION)) return size;
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) return size;
  Look& l = *m_look;
  if (!l.currentFont) SelectFont(kNormalFont);
  HGDIOBJ oldFont =
      l.currentFont && l.currentFont->GetSafeHandle() ? ::SelectObject(dc, l.currentFont->GetSafeHandle()) : nullptr;
  const std::string caption = control->GetText().GetString();
  const bool multiline = (control->GetOptions() & RVB_MULTILINE) != 0;
  SIZE extent = multiline ? skin_render::LongestPieceExtent(dc, caption, "\n") : Extent(dc, caption);
  int width = extent.cx;
  int height = extent.cy;
  if (l.maxExtent.cx != 0 && l.maxExtent.cx < width) width = l.maxExtent.cx;
  if (multiline) {
    width = std::max<int>(width, skin_render::LongestPieceExtent(dc, caption, " \n").cx);
    RECT box{0, 0, width, 0};
    ::DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &box, l.format | DT_CALCRECT);
    height = box.bottom - box.top;
  }
  if (l.maxExtent.cy != 0 && l.maxExtent.cy < height) height = l.maxExtent.cy;
  if (l.minExtent.cx != 0 && width < l.minExtent.cx) width = l.minExtent.cx;
  if (l.minExtent.cy != 0 && height < l.minExtent.cy) height = l.minExtent.cy;
  if (oldFont) ::SelectObject(dc, oldFont);
  ::DeleteDC(dc);
  return CRVSize<int>{width + l.margins.left + l.margins.right, height + l.margins.top + l.margins.bottom};
}

bool CRV_UniButtonGUIBase::Generate(CRV_DIB& target, const CRV_DIB& source, const RECT& rect,
                                    CRV_ControlBase* control) {
  const Look& l = *m_look;
  if (!l.options) return false;
  const tagsRVGUIGenericOptions& o = *l.options;
  const CRVSize<int> size = control->GetSize();
  const unsigned int flags = control->GetOptions();
  const int rectHeight = rect.bottom - rect.top;
  target.Free();
  if (o.type == RVB_GENERIC_GENERATE) {
    const int height = (flags & RVB_BITMAP_SIZE) ? rectHeight : size.cy;
    const RECT margins{static_cast<LONG>(o.left), static_cast<LONG>(o.top), static_cast<LONG>(o.right),
                       static_cast<LONG>(o.bottom)};
    const bool anyMargin = o.left || o.top || o.right || o.bottom;
    return target.CopyNineSlice(source, &rect, size.cx, height, o.center, anyMargin ? &margins : nullptr, &o.borders,
                                o.quality);
  }
  const int height = (flags & RVB_MULTILINE) ? std::max(rectHeight, static_cast<int>(size.cy)) : rectHeight;
  return target.CopyNineSlice(source, &rect, size.cx, height, 6, nullptr, &o.borders, 1);
}

int CRV_UniButtonGUIBase::SetDibFromSource(int type, CRV_DIB* source, const RECT* rect, CRV_ControlBase* control) {
  if (!m_look || !source || !rect || !control || type < 0 || type >= RVB_COUNT_DIBS) return 0;
  RECT r{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
         std::max(rect->top, rect->bottom)};
  if (r.right == r.left || r.bottom == r.top) return 0;
  if (r.left < 0 || r.top < 0 || r.right > source->GetWidth() || r.bottom > std::abs(source->GetHeight())) return 0;
  m_look->placements[type] = r;
  auto made = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
  const bool generic = (control->GetOptions() & RVB_GENERIC_GRAPHICS) != 0;
  const bool filled = generic ? Generate(*made, *source, r, control) : made->CopyFrom(*source, r);
  if (!filled || made->IsEmpty()) return 0;
  m_look->parts[type] = SmartPointer<CRV_DIB>();
  if (generic) {
    auto part = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
    if (part->CopyFrom(*source, r)) m_look->parts[type] = part;
  }
  SetSlot(type, made);
  if (type == RVB_DIB_STANDARD) m_look->current = made;
  return 1;
}

bool CRV_UniButtonGUIBase::RegenerateForSize(CRV_ControlBase* control) {
  if (!m_look || !control || !(control->GetOptions() & RVB_GENERIC_GRAPHICS)) return false;
  bool any = false;
  for (int type = 0; type < RVB_COUNT_DIBS; ++type) {
    const SmartPointer<CRV_DIB>& part = m_look->parts[type];
    if (!HasPixels(part)) continue;
    const RECT whole{0, 0, part->GetWidth(), std::abs(part->GetHeight())};
    auto made = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
    if (!Generate(*made, *part, whole, control) || made->IsEmpty()) continue;
    if (m_look->current.Get() == m_look->images[type].Get()) m_look->current = made;
    SetSlot(type, made);
    any = true;
  }
  return any;
}

CRV_DIB* CRV_UniButtonGUIBase::GetDib(int type, int, CRV_ControlBase*) const {
  if (!m_look || type < 0 || type >= RVB_COUNT_DIBS) return nullptr;
  return m_look->images[type].Get();
}

RECT CRV_UniButtonGUIBase::GetPlacement(int type) const {
  if (!m_look || type < 0 || type >= RVB_COUNT_DIBS) return RECT{0, 0, 0, 0};
  return m_look->placements[type];
}

// The slot lets go of its image without emptying it: the image may be a
// skin image that other controls and the skin's caches still show.
void CRV_UniButtonGUIBase::SetSlot(int type, SmartPointer<CRV_DIB> dib) {
  if (!m_look) return;
  m_look->images[type] = dib;
  m_look->Mark();
}

// ---- properties ----------------------------------------------------------------------------

#define BUTTON_GETTER(Type, Name, expr, fallback) \
  Type CRV_UniButtonGUIBase::Get##Name() const { return m_look ? (expr) : (fallback); }
#define BUTTON_SETTER(Type, Name, store, marks) \
  void CRV_UniButtonGUIBase::Set##Name(Type value) { \
    if (!m_look) return;                             \
    Look& l = *m_look;                               \
    store;                                           \
    if (marks) l.Mark();                             \
  }
#define BUTTON_ACCESSORS(Type, Name, field, fallback, marks) \
  BUTTON_GETTER(Type, Name, m_look->field, fallback)         \
  BUTTON_SETTER(Type, Name, l.field = value, marks)
#define BUTTON_COLOUR(Name, slot, marks)                                         \
  BUTTON_GETTER(RGBAColor<short>, Name, m_look->colours[slot], RGBAColor<short>{}) \
  BUTTON_SETTER(RGBAColor<short>, Name, l.colours[slot] = Clamped(value), marks)

BUTTON_ACCESSORS(unsigned char, Alpha, alpha, 255, true)
BUTTON_ACCESSORS(CRVRect<int>, TextMargins, margins, CRVRect<int>{}, true)
BUTTON_ACCESSORS(unsigned int, TextFormat, format, 0, true)
BUTTON_ACCESSORS(unsigned int, Flags, flags, 0, true)
BUTTON_ACCESSORS(CRVSize<int>, MinTextExtent, minExtent, CRVSize<int>{}, true)
BUTTON_ACCESSORS(CRVSize<int>, MaxTextExtent, maxExtent, CRVSize<int>{}, true)
BUTTON_ACCESSORS(unsigned int, MarkerStyle, markerStyle, 0, false)
BUTTON_ACCESSORS(CRVRect<int>, MarkerRect, markerRect, CRVRect<int>{}, false)
BUTTON_ACCESSORS(short, DisabledDibIndex, disabledIndex, RVB_DIB_INVALID, false)
BUTTON_ACCESSORS(short, DisabledCheckedDibIndex, disabledCheckedIndex, RVB_DIB_INVALID, false)
BUTTON_ACCESSORS(int, StandardDibIndex, standardIndex, 0, false)
BUTTON_ACCESSORS(SmartPointer<tagsRVGUIGenericOptions>, GenericOptions, options,
                 SmartPointer<tagsRVGUIGenericOptions>(), true)
BUTTON_ACCESSORS(HICON, Icon, icon, nullptr, true)
BUTTON_ACCESSORS(CRVRect<int>, IconRect, iconRect, CRVRect<int>{}, true)
BUTTON_COLOUR(TextColor, kText, false)
BUTTON_COLOUR(HilitePressedTextColor, kHilitePressed, false)
BUTTON_COLOUR(PressedTextColor, kPressed, false)
BUTTON_COLOUR(DisabledTextColor, kDisabled, false)
BUTTON_COLOUR(ExtraColor, kExtra, true)
BUTTON_COLOUR(HighlightedTextColor, kHighlighted, true)
BUTTON_COLOUR(BorderColor, kBorder, true)
BUTTON_COLOUR(MarkerColor, kMarker, true)

BUTTON_GETTER(tagsRVBBorderStyle, BorderStyle, m_look->border, tagsRVBBorderStyle{})
BUTTON_SETTER(tagsRVBBorderStyle, BorderStyle,
              (l.border = value, l.colours[kBorder].red = GetRValue(value.penColor),
               l.colours[kBorder].green = GetGValue(value.penColor),
               l.colours[kBorder].blue = GetBValue(value.penColor)),
              false)

BUTTON_GETTER(SmartPointer<CRV_DIB>, CurrentDib, m_look->current, SmartPointer<CRV_DIB>())
void CRV_UniButtonGUIBase::SetCurrentDib(SmartPointer<CRV_DIB> dib) {
  if (!m_look) return;
  if (m_look->current.Get() != dib.Get()) m_look->Mark();
  m_look->current = dib;
}

#define BUTTON_IMAGE(Name, type)                                                                       \
  BUTTON_GETTER(SmartPointer<CRV_DIB>, Name, m_look->images[type], SmartPointer<CRV_DIB>())            \
  void CRV_UniButtonGUIBase::Set##Name(SmartPointer<CRV_DIB> dib) { SetSlot(type, std::move(dib)); }

BUTTON_IMAGE(StandardDib, RVB_DIB_STANDARD)
BUTTON_IMAGE(SecondDib, RVB_DIB_SECOND)
BUTTON_IMAGE(ThirdDib, RVB_DIB_THIRD)
BUTTON_IMAGE(FourthDib, RVB_DIB_FOURTH)
BUTTON_IMAGE(FifthDib, RVB_DIB_FIFTH)
BUTTON_IMAGE(MouseOverDib, RVB_DIB_MOUSEOVER)
BUTTON_IMAGE(PressedDib, RVB_DIB_PRESSED)
BUTTON_IMAGE(DisabledDib, RVB_DIB_DISABLED)
BUTTON_IMAGE(MarkerDib, RVB_DIB_MARKER)

#define BUTTON_FONT(Name, slot)                                                                  \
  BUTTON_GETTER(SmartPointer<LOGFONTA>, Name, m_look->fonts[slot], SmartPointer<LOGFONTA>())     \
  void CRV_UniButtonGUIBase::Set##Name(SmartPointer<LOGFONTA> font) {                            \
    if (!m_look || !font) return;                                                                \
    if (m_look->fonts[slot].Get() != font.Get()) m_look->Mark();                                 \
    m_look->fonts[slot] = font;                                                                  \
  }

BUTTON_FONT(NormalFont, kNormalFont)
BUTTON_FONT(DisabledFont, kDisabledFont)
BUTTON_FONT(PressedFont, kPressedFont)
BUTTON_FONT(HighlightedFont, kHighlightedFont)

BUTTON_GETTER(SmartPointer<CFont>, CurrentFont, m_look->currentFont, SmartPointer<CFont>())

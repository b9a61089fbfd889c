// How a skinned dialog paints: background colour and image (copied 1:1 or
// drawn with generic options), cached or through a back buffer, composed
// drawing through its render context, the window shape and the caption.
#include <cstring>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "skin/controls/windowhelpers/WindowRegions.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "skin/core/listeners/IRVMemoryRCDrawer.h"
#include "skin/render/CRVTexFontMapper.h"
#include "skin/render/SkinValues.h"

namespace {

constexpr int kMaxCaption = 127;
constexpr COLORREF kRegionKey = 0xFF00FF;
constexpr int kRegionTolerance = 0x14;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

BOOL CRV_BeautyDialog::OnErase(CDC* dc) {
  RECT c{0, 0, 0, 0};
  GetClientRect(&c);
  if (IsCompositionActive()) {
    RECT clip = c;
    if (dc) GetClipBox(dc->GetSafeHdc(), &clip);
    DrawThroughMemoryRC(dc, c, clip);
    return TRUE;
  }
  BOOL answer = TRUE;
  if (!(m_flags & RVBDLG_FLG_SOLIDERASEBKGND))
    answer = static_cast<BOOL>(CDialog::WindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc ? dc->GetSafeHdc() : nullptr), 0));
  if (!dc) return answer;
  if (m_flags & RVBDLG_FLG_BACKBUFFERERASEBKGND) {
    CRVDCLayer buffer(dc->GetSafeHdc(), c, true);
    PaintBackground(CDC::FromHandle(buffer.GetSafeHdc()), c, nullptr, nullptr, true);
    BitBlt(dc->GetSafeHdc(), c.left, c.top, Width(c), Height(c), buffer.GetSafeHdc(), c.left, c.top, SRCCOPY);
  } else {
    PaintBackground(dc, c, nullptr, nullptr, true);
  }
  return answer;
}

void CRV_BeautyDialog::PaintBackground(CDC* dc, const RECT& r, const RECT* source, const POINT* destination,
                                       bool withCaption) {
  if (!dc) return;
  HDC from = dc->GetSafeHdc();
  if ((m_flags & RVBDLG_FLG_CACHE_BACKGROUND) && m_backgroundLayer && m_backgroundLayer->IsValid())
    from = m_backgroundLayer->GetSafeHdc();
  else
    DrawBackground(dc, r);
  const RECT& s = source ? *source : r;
  const POINT d = destination ? *destination : POINT{r.left, r.top};
  if (from != dc->GetSafeHdc() || d.x != s.left || d.y != s.top)
    BitBlt(dc->GetSafeHdc(), d.x, d.y, Width(s), Height(s), from, s.left, s.top, SRCCOPY);
  if (withCaption) DrawCaptionText(dc);
}

bool CRV_BeautyDialog::DrawBackground(CDC* dc, const RECT& r) {
  if (!dc) return false;
  if ((m_flags & RVBDLG_FLG_CUSTOMBKGND) && (m_flags & RVBDLG_FLG_SOLIDERASEBKGND) && m_backgroundBrush)
    FillRect(dc->GetSafeHdc(), &r, m_backgroundBrush);
  if (!m_background || m_background->IsEmpty()) return true;
  if (m_flags & RVBDLG_FLG_GENERICDRAWING) {
    tagsRVGUIGenericOptions options = m_backgroundOptions;
    options.source = RECT{0, 0, Width(m_backgroundPlacement), Height(m_backgroundPlacement)};
    options.ROP = static_cast<LONG>(SRCCOPY);
    m_background->DrawGeneric(dc->GetSafeHdc(), r, options);
  } else {
    m_background->DrawPart(dc->GetSafeHdc(), r.left, r.top, Width(r), Height(r), r.left, r.top);
  }
  m_rc.SetHasAlpha(m_background->IsPremultiplied());
  return true;
}

bool CRV_BeautyDialog::RebuildBackgroundLayer(CDC* dc, const RECT& r, bool copy) {
  if (!dc) return false;
  DeleteBackgroundLayer();
  if (IsRectEmpty(&r)) return false;
  m_backgroundLayer = std::make_unique<CRVDCLayer>(dc->GetSafeHdc(), r, copy);
  return DrawBackground(CDC::FromHandle(m_backgroundLayer->GetSafeHdc()), r);
}

void CRV_BeautyDialog::DeleteBackgroundLayer() { m_backgroundLayer.reset(); }

void CRV_BeautyDialog::BlitBackgroundLayer(CDC* target, const RECT& r) {
  if (!target || !m_backgroundLayer) return;
  BitBlt(target->GetSafeHdc(), r.left, r.top, Width(r), Height(r), m_backgroundLayer->GetSafeHdc(), r.left, r.top,
         SRCCOPY);
}

// ---- composed drawing ----------------------------------------------------------------

bool CRV_BeautyDialog::IsCompositionActive() { return (m_flags & RVBDLG_FLG_USE_CONTROL_BLITTING) != 0; }

void CRV_BeautyDialog::InvalidateArea(const RECT& rect) {
  m_rcDirty |= 1;
  if (GetSafeHwnd()) InvalidateRect(&rect, TRUE);
}

void CRV_BeautyDialog::InvalidateAll() {
  m_rcDirty |= 1;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CRV_BeautyDialog::PaintBackground(CDC* target, const RECT& r) {
  if (!target || !GetSafeHwnd() || !(GetStyle() & WS_CLIPCHILDREN)) return;
  CDC* client = GetDC();
  m_rc.BeginDraw(client);
  if (CDC* source = m_rc.GetDrawDC())
    BitBlt(target->GetSafeHdc(), 0, 0, Width(r), Height(r), source->GetSafeHdc(), r.left, r.top, SRCCOPY);
  m_rc.EndDraw();
  ReleaseDC(client);
}

void CRV_BeautyDialog::DrawThroughMemoryRC(CDC* dc, const RECT& r, const RECT&) {
  if (!dc || !IsCompositionActive()) return;
  if (m_rcDirty & 1) {
    m_rc.BeginDraw(dc);
    if (CDC* target = m_rc.GetDrawDC()) {
      const POINT at{r.left, r.top};
      PaintBackground(target, r, &r, &at, false);
      DrawDrawers(&m_rc, r, 3);
    }
    m_rc.EndDraw();
    m_rcDirty &= ~1u;
  }
  RECT copy = r;
  m_rc.Blit(dc, &copy, 0);
  if (GetStyle() & WS_CLIPCHILDREN) RedrawComposedControls();
}

void CRV_BeautyDialog::RedrawComposedControls() {
  for (int i = 0; i < GetControlEntryCount(); ++i) {
    tagsRVBDDControlEntry e;
    GetControlEntry(i, &e);
    if (!e.control || !e.control->GetSafeHwnd() || !dynamic_cast<IRVMemoryRCDrawer*>(e.control)) continue;
    if (e.control->IsWindowVisible()) e.control->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  }
}

// ---- images and shape ------------------------------------------------------------------

void CRV_BeautyDialog::SetBackgroundDIB(const CRV_DIB* image, const RECT* placement) {
  if (!image || image->IsEmpty()) return;
  RECT part = placement && !IsRectEmpty(placement) ? *placement
                                                     : RECT{0, 0, image->GetWidth(), std::abs(image->GetHeight())};
  m_backgroundPlacement = part;
  if (!m_background) m_background = std::make_unique<CRV_DIB>();
  m_background->CopyFrom(*image, part);
  m_rcDirty |= 1;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

bool CRV_BeautyDialog::SetRegionDIB(const CRV_DIB* image, const tagsRVGUIGenericOptions* options) {
  if (!image || image->IsEmpty()) return false;
  if (!m_regionImage) m_regionImage = std::make_unique<CRV_DIB>();
  const tagsRVGUIGenericOptions given = options ? *options : tagsRVGUIGenericOptions{};
  const RECT part = IsRectEmpty(&given.source) ? RECT{0, 0, image->GetWidth(), std::abs(image->GetHeight())}
                                                : given.source;
  m_regionImage->CopyFrom(*image, part);
  m_regionOptions = given;
  m_regionOptions.source = RECT{0, 0, m_regionImage->GetWidth(), std::abs(m_regionImage->GetHeight())};
  if (m_regionOptions.ROP == 0) m_regionOptions.ROP = static_cast<LONG>(SRCCOPY);
  RebuildWindowRegion();
  return true;
}

bool CRV_BeautyDialog::SetRegionCorners(int width, int height) {
  m_regionCorners = SIZE{width, height};
  RebuildWindowRegion();
  return true;
}

bool CRV_BeautyDialog::SetRegionPoints(const std::vector<RegionPoint>* points) {
  if (!points) return false;
  m_regionPoints = *points;
  return !m_regionPoints.empty();
}

int CRV_BeautyDialog::RebuildWindowRegion() {
  if (!GetSafeHwnd()) return 0;
  RECT w{0, 0, 0, 0};
  GetWindowRect(&w);
  OffsetRect(&w, -w.left, -w.top);
  HRGN region = nullptr;
  if (m_regionImage) {
    CRgn built;
    const RECT& b = m_backgroundOptions.borders;
    const bool hasBorders = b.left || b.top || b.right || b.bottom;
    const RVKeyTolerance tolerance{kRegionTolerance, kRegionTolerance, kRegionTolerance};
    if (CreateRegionFromDib(&built, w, hasBorders ? &b : nullptr, m_regionImage.get(), m_regionOptions, kRegionKey,
                            tolerance))
      region = static_cast<HRGN>(built.Detach());
  } else if (m_regionCorners.cx && m_regionCorners.cy) {
    region = CreateRoundRectRgn(w.left, w.top, w.right, w.bottom, m_regionCorners.cx, m_regionCorners.cy);
  } else if (!m_regionPoints.empty()) {
    POINT* points = nullptr;
    const int count = RegionPointsToPolygon(&points, m_regionPoints, w);
    if (count > 0) region = CreatePolygonRgn(points, count, WINDING);
    delete[] points;
  }
  return SetWindowRgn(region, TRUE);
}

// ---- caption -------------------------------------------------------------------------------

bool CRV_BeautyDialog::SetCaptionFont(const tagsRVBDLGCaption* caption) {
  if (!caption) return false;
  m_font = std::make_unique<CRVTexFontMapper>();
  if (caption->path.empty() || !m_font->Load(caption->path.c_str())) {
    m_font.reset();
    return false;
  }
  m_font->SetTextColor(caption->fontColor);
  m_font->SetBackgroundColor(caption->backgroundColor);
  m_caption = *caption;
  if (!(m_caption.flags & RVBDLG_CFM_USEDIALOGTEXT)) {
    CWnd* item = GetSafeHwnd() ? GetDlgItem(m_caption.controlId) : nullptr;
    if (!item) return false;
    char text[kMaxCaption + 1] = {};
    item->GetWindowText(text, sizeof text);
    SetWindowText(text);
  }
  if ((m_caption.flags & RVBDLG_CFM_SETBACKGROUND) && m_caption.dib && GetSafeHwnd()) {
    CDC* client = GetDC();
    const RECT area{0, 0, m_caption.area.right, m_caption.area.bottom};
    CRVDCLayer layer(client->GetSafeHdc(), area, false);
    m_caption.dib->DrawGeneric(layer.GetSafeHdc(), m_caption.area, m_caption.generic);
    m_font->SetBackgroundLayer(layer.GetSafeHdc(), m_caption.area);
    m_font->SetFlags(CRVTexFontMapper::kScanBackground);
    ReleaseDC(client);
  }
  return true;
}

int CRV_BeautyDialog::DrawCaptionText(CDC* dc) {
  if (!m_font || !GetSafeHwnd()) return 0;
  CDC* own = dc ? nullptr : GetDC();
  CDC* target = dc ? dc : own;
  char text[kMaxCaption + 1] = {};
  GetWindowText(text, sizeof text);
  POINT at = m_caption.position;
  if (CWnd* item = GetDlgItem(m_caption.controlId)) {
    RECT placement{0, 0, 0, 0};
    item->GetWindowRect(&placement);
    ScreenToClient(&placement);
    at = POINT{placement.left, placement.top};
    if (m_caption.flags & RVBDLG_CFM_ERASECTRLBKGND) {
      HBRUSH brush = CreateSolidBrush(m_caption.backgroundColor);
      FillRect(target->GetSafeHdc(), &placement, brush);
      DeleteObject(brush);
    }
    if (!(m_caption.flags & RVBDLG_CFM_USEDIALOGTEXT)) item->GetWindowText(text, sizeof text);
  }
  m_font->DrawText(target->GetSafeHdc(), at.x, at.y, text, -1, m_caption.height);
  if (own) return ReleaseDC(own);
  return 1;
}

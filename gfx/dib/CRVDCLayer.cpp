#include "gfx/dib/CRVDCLayer.h"

#include "gfx/dib/CRV_DIBBase.h"
#include "gfx/dib/BlendFunctions.h"
#include "platform/gdi/Gdi.h"

struct CRVDCLayer::State {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  BYTE alpha = 0;
  RECT rect{0, 0, 0, 0};
  bool valid = false;
  int offsetX = 0;
  int offsetY = 0;
};

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

CRVDCLayer::CRVDCLayer() : m_state(std::make_unique<State>()) {}

CRVDCLayer::CRVDCLayer(const CRVDCLayer& other) : CRVDCLayer() {
  const State& o = *other.m_state;
  if (!o.valid) return;
  if (o.rect.right > 0 && o.rect.bottom > 0 && o.dc) {
    MakeSurface(o.dc, o.rect.right, o.rect.bottom);
    if (m_state->dc) BitBlt(m_state->dc, 0, 0, o.rect.right, o.rect.bottom, o.dc, 0, 0, SRCCOPY);
  }
  m_state->alpha = o.alpha;
  m_state->rect = o.rect;
  m_state->valid = true;
}

CRVDCLayer::CRVDCLayer(HDC target, const CRV_DIBBase& picture, BYTE alpha) : CRVDCLayer() {
  if (target && picture.GetWidth() > 0 && picture.GetHeight() > 0) {
    MakeSurface(target, picture.GetWidth(), picture.GetHeight());
    if (m_state->dc) picture.Draw(m_state->dc, 0, 0, SRCCOPY);
  }
  m_state->alpha = alpha;
  m_state->rect = RECT{0, 0, picture.GetWidth(), picture.GetHeight()};
  m_state->valid = true;
}

CRVDCLayer::CRVDCLayer(HDC target, const CRV_DIBBase& picture, Keyed) : CRVDCLayer() {
  if (target && picture.GetWidth() > 0 && picture.GetHeight() > 0) {
    MakeSurface(target, picture.GetWidth(), picture.GetHeight());
    if (m_state->dc) {
      if (GetTransparentBltProc())
        picture.DrawColorKeyed(m_state->dc, 0, 0, kMagenta, 0, false);
      else
        picture.Draw(m_state->dc, 0, 0, SRCCOPY);
    }
  }
  m_state->alpha = 255;
  m_state->rect = RECT{0, 0, picture.GetWidth(), picture.GetHeight()};
  m_state->valid = true;
}

CRVDCLayer::CRVDCLayer(HDC target, const BITMAPINFO* header) : CRVDCLayer() {
  if (!header) return;
  void* bits = nullptr;
  m_state->bitmap = CreateDIBSection(target, header, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_state->dc = CreateCompatibleDC(target);
  if (m_state->dc) {
    if (m_state->bitmap) m_state->previous = SelectObject(m_state->dc, m_state->bitmap);
    SetStretchBltMode(m_state->dc, HALFTONE);
    SetBrushOrgEx(m_state->dc, 0, 0, nullptr);
  }
  m_state->alpha = 255;
  const LONG height = header->bmiHeader.biHeight < 0 ? -header->bmiHeader.biHeight : header->bmiHeader.biHeight;
  m_state->rect = RECT{0, 0, header->bmiHeader.biWidth, height};
  m_state->valid = true;
}

CRVDCLayer::CRVDCLayer(HDC target, const RECT& rect, bool copy) : CRVDCLayer() { Recreate(target, rect, 255, copy); }

CRVDCLayer::CRVDCLayer(HDC target, const RECT& rect, int alpha) : CRVDCLayer() {
  Recreate(target, rect, static_cast<BYTE>(alpha), true);
}

CRVDCLayer::~CRVDCLayer() {
  if (m_state->valid || m_state->dc) Release();
}

void CRVDCLayer::MakeSurface(HDC target, int width, int height) {
  m_state->dc = CreateCompatibleDC(target);
  if (!m_state->dc) return;
  m_state->bitmap = CreateCompatibleBitmap(target ? target : m_state->dc, width, height);
  if (m_state->bitmap) m_state->previous = SelectObject(m_state->dc, m_state->bitmap);
  SetStretchBltMode(m_state->dc, HALFTONE);
  SetBrushOrgEx(m_state->dc, 0, 0, nullptr);
}

void CRVDCLayer::Recreate(HDC target, const RECT& rect, BYTE alpha, bool copy) {
  Release();
  if (target && rect.right > 0 && rect.bottom > 0) {
    MakeSurface(target, rect.right, rect.bottom);
    if (copy && m_state->dc) BitBlt(m_state->dc, 0, 0, rect.right, rect.bottom, target, 0, 0, SRCCOPY);
  }
  m_state->alpha = alpha;
  m_state->rect = rect;
  m_state->valid = true;
  m_state->offsetX = m_state->offsetY = 0;
}

BOOL CRVDCLayer::MergeLayer(const CRVDCLayer& other) {
  State& me = *m_state;
  const State& o = *other.m_state;
  if (SameRect(me.rect, o.rect)) {
    if (!me.valid || !o.valid || me.offsetX || me.offsetY || o.offsetX || o.offsetY) return FALSE;
    if (o.alpha == 255) return BitBlt(me.dc, 0, 0, o.rect.right, o.rect.bottom, o.dc, 0, 0, SRCCOPY);
    if (me.alpha == 0) return FALSE;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, o.alpha, 0};
    return AlphaBlend(me.dc, 0, 0, me.rect.right, me.rect.bottom, o.dc, 0, 0, o.rect.right, o.rect.bottom, blend);
  }
  if (!me.valid || !o.valid || o.offsetX >= me.rect.right || o.offsetY >= me.rect.bottom) return FALSE;
  const int width = o.rect.right - o.rect.left, height = o.rect.bottom - o.rect.top;
  if (o.alpha == 255) return BitBlt(me.dc, o.offsetX, o.offsetY, width, height, o.dc, 0, 0, SRCCOPY);
  // Constant alpha over this layer, leaving the other's magenta pixels out:
  // the background under the other layer, a copy with the other laid over
  // it colour-keyed, and the copy blended onto the background.
  const int w = o.rect.right, h = o.rect.bottom;
  if (w <= 0 || h <= 0) return FALSE;
  HDC background = CreateCompatibleDC(me.dc);
  HBITMAP backgroundBitmap = CreateCompatibleBitmap(me.dc, w, h);
  HGDIOBJ previousBackground = SelectObject(background, backgroundBitmap);
  BitBlt(background, 0, 0, w, h, me.dc, o.offsetX, o.offsetY, SRCCOPY);
  HDC overlay = CreateCompatibleDC(me.dc);
  HBITMAP overlayBitmap = CreateCompatibleBitmap(me.dc, w, h);
  HGDIOBJ previousOverlay = SelectObject(overlay, overlayBitmap);
  BitBlt(overlay, 0, 0, w, h, background, 0, 0, SRCCOPY);
  TransparentBlt(overlay, 0, 0, w, h, o.dc, 0, 0, w, h, kMagenta);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, o.alpha, 0};
  AlphaBlend(background, 0, 0, w, h, overlay, 0, 0, w, h, blend);
  const BOOL result = BitBlt(me.dc, o.offsetX, o.offsetY, width, height, background, 0, 0, SRCCOPY);
  SelectObject(overlay, previousOverlay);
  DeleteObject(overlayBitmap);
  DeleteDC(overlay);
  SelectObject(background, previousBackground);
  DeleteObject(backgroundBitmap);
  DeleteDC(background);
  return result;
}

bool CRVDCLayer::BlitTo(HDC* target, const RECT* rect) const {
  if (!m_state->valid || !rect || !target || !*target) return false;
  return BitBlt(*target, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, m_state->dc,
                rect->left, rect->top, SRCCOPY) != FALSE;
}

bool CRVDCLayer::CopyToDIB(CRV_DIBBase& picture, int bitCount) const {
  const RECT& r = m_state->rect;
  if (!m_state->bitmap || !picture.Create(r.right - r.left, r.bottom - r.top, bitCount, 0)) return false;
  const int rows = picture.GetHeight();
  return GetDIBits(m_state->dc, m_state->bitmap, 0, rows, picture.GetBits(), picture.GetHeader(), DIB_RGB_COLORS) ==
         rows;
}

bool CRVDCLayer::Release() {
  State& s = *m_state;
  if (s.dc && s.previous) SelectObject(s.dc, s.previous);
  if (s.bitmap) DeleteObject(s.bitmap);
  if (s.dc) DeleteDC(s.dc);
  s.dc = nullptr;
  s.bitmap = nullptr;
  s.previous = nullptr;
  s.valid = false;
  return true;
}

bool CRVDCLayer::IsValid() const { return m_state->valid; }
BYTE CRVDCLayer::GetAlpha() const { return m_state->alpha; }
void CRVDCLayer::SetAlpha(BYTE alpha) { m_state->alpha = alpha; }
void CRVDCLayer::SetOffset(int x, int y) { m_state->offsetX = x, m_state->offsetY = y; }
HDC CRVDCLayer::GetSafeHdc() const { return m_state->dc; }
const RECT& CRVDCLayer::GetRect() const { return m_state->rect; }
HBITMAP CRVDCLayer::GetBitmap() const { return m_state->bitmap; }

/*
 * Holds an off-screen GDI surface and draws it onto other device contexts. Create makes an empty
 * surface, Capture adds pixels from a target, and CreateFromDib fills one from a DIB;
 * CreateFromResource converts a bitmap to a DIB in memory and hands it to CreateFromDib. DrawTo
 * needs a surface from one of these and answers FALSE without one.
 */
#include "thumbs/thumbnail/CDCLayer.h"

#include <cstdlib>
#include <memory>

#include "gfx/dib/CRVDCLayer.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

CDCLayer::CDCLayer() = default;

CDCLayer::CDCLayer(HDC target, const RECT& rect, BOOL copy) { Capture(target, rect, copy); }

CDCLayer::~CDCLayer() = default;

BOOL CDCLayer::Create(HDC dc, int width, int height) {
  if (!dc || width <= 0 || height <= 0) return m_layer ? TRUE : FALSE;
  m_layer.reset();
  m_width = width;
  m_height = height;
  auto layer = std::make_unique<CRVDCLayer>(dc, RECT{0, 0, width, height}, false);
  if (!layer->IsValid()) return FALSE;
  m_layer = std::move(layer);
  return TRUE;
}

BOOL CDCLayer::Capture(HDC target, const RECT& rect, BOOL copy) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Create answers TRUE for an empty rectangle while an older surface is held, so the size is
  // tested again here; otherwise Capture would report success without having captured anything.
  if (!Create(target, width, height) || (width <= 0 || height <= 0)) return FALSE;
  if (copy) BitBlt(m_layer->GetSafeHdc(), 0, 0, width, height, target, rect.left, rect.top, SRCCOPY);
  return TRUE;
}

void CDCLayer::Release() { m_layer.reset(); }

BOOL CDCLayer::CreateFromDib(HDC dc, const BITMAPINFOHEADER* dib) {
  m_layer.reset();
  // The old surface and size go first, so every failure below leaves no surface and a size of 0 by
  // 0.
  m_width = m_height = 0;
  if (!dc || !dib || dib->biWidth <= 0 || dib->biHeight == 0) return FALSE;
  const int width = dib->biWidth, height = std::abs(dib->biHeight);
  auto layer = std::make_unique<CRVDCLayer>(dc, RECT{0, 0, width, height}, false);
  if (!layer->IsValid()) return FALSE;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib);
  // The pixels follow the header and the colour table of 4-byte entries. An 8-bit DIB with
  // biClrUsed 0 has 256 entries, so its pixels start 1024 bytes after the header; a plain 24-bit
  // one has no table.
  const BYTE* bits = reinterpret_cast<const BYTE*>(dib) + dib->biSize +
                     (dib->biBitCount <= 8 ? (dib->biClrUsed ? dib->biClrUsed : 1u << dib->biBitCount) * 4u
                      : dib->biCompression == BI_BITFIELDS ? 12u
                                                           : 0u);
  if (!SetDIBitsToDevice(layer->GetSafeHdc(), 0, 0, width, height, 0, 0, 0, height, bits, info, DIB_RGB_COLORS))
    return FALSE;
  // The surface is taken over only once it holds the pixels, so a half-made one is never drawn.
  m_layer = std::move(layer);
  m_width = width;
  m_height = height;
  return TRUE;
}

BOOL CDCLayer::CreateFromResource(UINT id) {
  m_layer.reset();
  m_width = m_height = 0;
  HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
  if (!bitmap) return FALSE;
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  const int width = info.bmWidth, height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  HDC screen = ::GetDC(nullptr);
  BOOL made = FALSE;
  if (width > 0 && height > 0) {
    // DIB rows are padded to multiples of four bytes: a width of 5 needs 15 bytes and gets 16.
    const size_t stride = static_cast<size_t>((width * 3 + 3) & ~3);
    // The block is zeroed, which leaves biCompression at BI_RGB and biClrUsed at 0; CreateFromDib
    // then finds the pixels right behind the header, where GetDIBits puts them.
    std::unique_ptr<BYTE[]> block(new BYTE[sizeof(BITMAPINFOHEADER) + stride * height]());
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.get());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 24;
    BYTE* bits = block.get() + sizeof(BITMAPINFOHEADER);
    made = GetDIBits(screen, bitmap, 0, height, bits, reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS) &&
           CreateFromDib(screen, header);
  }
  ReleaseDC(nullptr, screen);
  DeleteObject(bitmap);
  return made;
}

BOOL CDCLayer::DrawTo(HDC target, const RECT& dest, BYTE alpha, const RECT* source) const {
  if (!m_layer || !target) return FALSE;
  const RECT from = source ? *source : RECT{0, 0, m_width, m_height};
  const int w = dest.right - dest.left, h = dest.bottom - dest.top;
  const int sw = from.right - from.left, sh = from.bottom - from.top;
  // The blend uses the constant alpha alone; the 0 in its last field means that no alpha is read
  // from the pixels.
  if (alpha != 255) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    return AlphaBlend(target, dest.left, dest.top, w, h, m_layer->GetSafeHdc(), from.left, from.top, sw, sh, blend);
  }
  return StretchBlt(target, dest.left, dest.top, w, h, m_layer->GetSafeHdc(), from.left, from.top, sw, sh, SRCCOPY);
}

HDC CDCLayer::GetDC() const { return m_layer ? m_layer->GetSafeHdc() : nullptr; }

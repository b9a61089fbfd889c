// Icons and cursors as far as drawing goes: made from a colour bitmap and a
// mask, taken apart again, and drawn with their mask or their alpha.

#include <algorithm>
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"

using namespace lumira::gdi;

namespace lumira::gdi {
// The icon owns its bitmaps as separate table entries, so they have to be deleted by handle here.
// This runs when GdiObjectTable::Remove lets the icon go, or when CreateIconIndirect gives up on a
// half-built one.
IconObject::~IconObject() {
  DeleteObject(premultiplied);
  DeleteObject(color);
  DeleteObject(mask);
}
}  // namespace lumira::gdi

namespace {

// Adds an independent bitmap to the table and returns its handle, which the caller must delete.
// The copy is 32 bits deep whatever the source depth, and a handle that is not a live bitmap gives
// null.
HBITMAP CopyBitmap(HBITMAP source) {
  BitmapObject* b = FindBitmap(source);
  if (!b) return nullptr;
  const Surface* s = b->surface.get();
  auto copy = std::make_unique<BitmapObject>();
  copy->surface = Surface::Create(s->Width(), s->Height(), 32);
  if (!copy->surface) return nullptr;
  // The pixels alone do not tell a monochrome bitmap from a colour one, and HasAlpha relies on
  // this flag.
  copy->monochrome = b->monochrome;
  const size_t rowBytes = static_cast<size_t>(s->Width()) * 4;
  for (int y = 0; y < s->Height(); ++y) {
    if (s->BitsPerPixel() == 32)
      std::memcpy(copy->surface->Row(y), s->Row(y), rowBytes);
    else
      for (int x = 0; x < s->Width(); ++x) copy->surface->SetPixel(x, y, s->Pixel(x, y));
  }
  return static_cast<HBITMAP>(GdiObjectTable::Instance().Add(std::move(copy)));
}

// A colour image with any non-zero fourth byte is drawn by its alpha.
bool HasAlpha(HBITMAP color) {
  BitmapObject* b = FindBitmap(color);
  if (!b || b->monochrome || b->surface->BitsPerPixel() != 32) return false;
  const Surface* s = b->surface.get();
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x)
      if (s->Pixel(x, y) >> 24) return true;
  return false;
}

// Icon alpha is straight; blending wants it premultiplied.
HBITMAP PremultipliedCopy(HBITMAP color) {
  HBITMAP copy = CopyBitmap(color);
  // This lookup also catches a failed copy: a null handle is id 0, and the table's ids start at
  // 0x10000.
  BitmapObject* b = FindBitmap(copy);
  if (!b) return nullptr;
  Surface* s = b->surface.get();
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) {
      const uint32_t p = s->Pixel(x, y), a = p >> 24;
      // Adding 127 rounds to nearest: channel 201 at alpha 128 gives (25728 + 127) / 255 = 101,
      // where plain division gives 100. Alpha 255 leaves a channel unchanged and alpha 0 clears
      // it.
      auto ch = [&](int shift) { return (((p >> shift) & 0xFF) * a + 127) / 255; };
      s->SetPixel(x, y, (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0));
    }
  return copy;
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
  // The mask is required and the colour bitmap optional, but a colour handle that is given must be
  // live.
  if (!info || !FindBitmap(info->hbmMask) || (info->hbmColor && !FindBitmap(info->hbmColor))) return nullptr;
  auto icon = std::make_unique<IconObject>();
  icon->isIcon = info->fIcon != FALSE;
  icon->hotspot = {static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
  // The icon takes copies, so the caller still owns the bitmaps in info and may delete them
  // afterwards.
  icon->mask = CopyBitmap(info->hbmMask);
  icon->color = info->hbmColor ? CopyBitmap(info->hbmColor) : nullptr;
  // Returning here destroys the unfinished icon, whose destructor deletes whichever copy was made.
  if (!icon->mask || (info->hbmColor && !icon->color)) return nullptr;
  if (icon->color && HasAlpha(icon->color)) {
    icon->premultiplied = PremultipliedCopy(icon->color);
    if (!icon->premultiplied) return nullptr;
  }
  return static_cast<HICON>(GdiObjectTable::Instance().Add(std::move(icon)));
}

// On success the caller receives new bitmaps and has to delete them, as CopyIcon does.
BOOL GetIconInfo(HICON hicon, PICONINFO info) {
  IconObject* icon = FindIcon(hicon);
  if (!icon || !info) return FALSE;
  info->fIcon = icon->isIcon ? TRUE : FALSE;
  BitmapObject* mask = FindBitmap(icon->mask);
  // Icons report their hotspot at the centre.
  const int w = mask ? mask->surface->Width() : 0;
  // A monochrome icon stacks two halves in its mask, so a 32x64 mask means a 32x32 icon with its
  // centre at 16,16.
  const int h = mask ? mask->surface->Height() / (icon->color ? 1 : 2) : 0;
  info->xHotspot = icon->isIcon ? static_cast<DWORD>(w / 2) : static_cast<DWORD>(icon->hotspot.x);
  info->yHotspot = icon->isIcon ? static_cast<DWORD>(h / 2) : static_cast<DWORD>(icon->hotspot.y);
  info->hbmMask = CopyBitmap(icon->mask);
  info->hbmColor = icon->color ? CopyBitmap(icon->color) : nullptr;
  return info->hbmMask ? TRUE : FALSE;
}

HICON CopyIcon(HICON hicon) {
  ICONINFO info{};
  if (!GetIconInfo(hicon, &info)) return nullptr;
  IconObject* icon = FindIcon(hicon);
  // GetIconInfo reports the centre for icons, so the stored hotspot is put back to make the copy
  // exact.
  info.xHotspot = icon->hotspot.x;
  info.yHotspot = icon->hotspot.y;
  HICON copy = CreateIconIndirect(&info);
  // CreateIconIndirect made its own copies, so these temporaries go whether or not it succeeded.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return copy;
}

BOOL DestroyIcon(HICON icon) {
  // The kind check keeps this from removing some other object, such as a brush, by its handle.
  if (!FindIcon(icon)) return FALSE;
  return GdiObjectTable::Instance().Remove(icon) ? TRUE : FALSE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL DrawIconEx(HDC hdc, int x, int y, HICON hicon, int width, int height, UINT, HBRUSH flickerFree, UINT flags) {
  IconObject* icon = FindIcon(hicon);
  DeviceContext* dc = FindDC(hdc);
  BitmapObject* mask = icon ? FindBitmap(icon->mask) : nullptr;
  if (!dc || !mask || flickerFree) return FALSE;  // drawing through an off-screen brush is not offered
  const int iw = mask->surface->Width();
  const int ih = mask->surface->Height() / (icon->color ? 1 : 2);
  // A zero size means 32 with DI_DEFAULTSIZE and otherwise the icon's own size; width and height
  // are settled separately.
  if (width == 0) width = (flags & DI_DEFAULTSIZE) ? 32 : iw;
  if (height == 0) height = (flags & DI_DEFAULTSIZE) ? 32 : ih;
  if (!(flags & DI_NORMAL)) flags |= DI_NORMAL;
  HDC mem = CreateCompatibleDC(hdc);
  // GDI draws a monochrome source's 0 bits in the text colour and its 1 bits in the background
  // colour. Black and white keep the mask's values intact for the raster operations below.
  const COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
  const COLORREF oldBk = SetBkColor(hdc, RGB(255, 255, 255));
  BOOL ok = TRUE;
  // Blending replaces mask and image together, so a call asking for just one of them takes the
  // other branch.
  if (icon->premultiplied && (flags & DI_IMAGE) == DI_IMAGE && (flags & DI_MASK)) {
    HGDIOBJ old = SelectObject(mem, icon->premultiplied);
    ok = AlphaBlend(hdc, x, y, width, height, mem, 0, 0, iw, ih, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    SelectObject(mem, old);
  } else {
    HGDIOBJ old = SelectObject(mem, icon->mask);
    // White mask pixels keep the destination and black ones clear it to 0. The XOR that follows
    // then puts the image into the cleared pixels, and black image pixels leave the kept ones as
    // they were.
    if (flags & DI_MASK) ok = StretchBlt(hdc, x, y, width, height, mem, 0, 0, iw, ih, SRCAND);
    if (flags & DI_IMAGE) {
      const DWORD rop = (flags & DI_MASK) ? SRCINVERT : SRCCOPY;
      if (icon->color) {
        SelectObject(mem, icon->color);
        ok = ok && StretchBlt(hdc, x, y, width, height, mem, 0, 0, iw, ih, rop);
      } else {
        // The XOR half starts at row ih: for a 32x64 mask, rows 32 to 63.
        ok = ok && StretchBlt(hdc, x, y, width, height, mem, 0, ih, iw, ih, rop);
      }
    }
    // Puts the DC's first bitmap back, so that the icon's own bitmap does not stay counted as
    // selected.
    SelectObject(mem, old);
  }
  SetTextColor(hdc, oldText);
  SetBkColor(hdc, oldBk);
  DeleteDC(mem);
  return ok;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

/*
 * Loads the request's rows into a screen-compatible bitmap, lets GDI draw the text there and reads
 * the rows back into the same buffer. Success means that GetDIBits returned all rows.
 */
#include "imaging/dib/DrawTextIntoDib.h"

#include "imaging/dib/DibUtility.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

int DrawTextIntoDib(const DrawTextIntoDibRequest& request) {
  if (!request.text || !request.bits || request.width <= 0 || request.height <= 0) return 0;
  HDC screen = GetDC(nullptr);
  if (!screen) return 0;
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and would yield a
  // monochrome one.
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(screen, request.width, request.height) : nullptr;
  int result = 0;
  if (dc && bitmap) {
    BITMAPINFO info{};
    InitDibHeader(&info.bmiHeader, request.width, request.height, 24);
    const UINT rows = static_cast<UINT>(request.height);
    SetDIBits(dc, bitmap, 0, rows, request.bits, &info, DIB_RGB_COLORS);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontIndirect(&request.font);
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, request.colour);
    RECT area = request.rect ? *request.rect : RECT{0, 0, request.width, request.height};
    DrawText(dc, request.text, -1, &area, request.drawTextFlags | DT_NOPREFIX);
    if (font) {
      SelectObject(dc, oldFont);
      DeleteObject(font);
    }
    // GetDIBits requires that the bitmap is not selected into a DC, so the old one goes back
    // first.
    SelectObject(dc, oldBitmap);
    result = GetDIBits(dc, bitmap, 0, rows, request.bits, &info, DIB_RGB_COLORS) == static_cast<int>(rows) ? 1 : 0;
  }
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return result;
}

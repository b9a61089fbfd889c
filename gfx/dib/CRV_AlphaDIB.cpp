#include "gfx/dib/CRV_AlphaDIB.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

IMPLEMENT_SERIAL(CRV_AlphaDIB, CRV_DIB, 0)

CRV_AlphaDIB::~CRV_AlphaDIB() { FreeBoth(); }

void CRV_AlphaDIB::FreeBoth() {
  Free();
  m_mask.Free();
}

bool CRV_AlphaDIB::LoadFromIcon(HICON icon) {
  FreeBoth();
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) {
    FreeBoth();
    return false;
  }
  bool ok = false;
  if (info.hbmColor && LoadFromBitmapHandle(info.hbmColor)) {
    // An icon's colour image may already be 24-bit; then there is nothing
    // to convert.
    if (GetBitCount() != 24) ConvertBitDepth(24);
    ok = GetBitCount() == 24 && m_mask.LoadFromBitmapHandle(info.hbmMask);
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (!ok) FreeBoth();
  return ok;
}

bool CRV_AlphaDIB::LoadPairFromStream(IRVInputStream& stream) {
  return LoadFromStream(stream) && m_mask.LoadFromStream(stream);
}

bool CRV_AlphaDIB::SavePairToStream(IRVOutputStream& stream) const {
  return SaveToStream(stream) && m_mask.SaveToStream(stream);
}

void CRV_AlphaDIB::DrawMasked(HDC dc, int x, int y) const {
  if (HasMask()) {
    m_mask.Draw(dc, x, y, SRCAND);
    Draw(dc, x, y, SRCINVERT);
  } else {
    Draw(dc, x, y, SRCCOPY);
  }
}

void CRV_AlphaDIB::StretchDrawMasked(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                                     int sourceWidth, int sourceHeight) const {
  if (HasMask()) {
    m_mask.StretchDraw(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, SRCAND);
    StretchDraw(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, SRCINVERT);
  } else {
    StretchDraw(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY);
  }
}

bool CRV_AlphaDIB::ToBitmapHandle(HBITMAP& bitmap, int width, int height, COLORREF background) const {
  if (width < 0) width = GetWidth();
  if (height < 0) height = GetHeight();
  if (!HasMask() || width != GetWidth() || height != GetHeight())
    return WriteToBitmapHandle(bitmap, width, height, background);
  if (width <= 0 || height <= 0) return false;
  // The main window's context, else the display's: a bitmap compatible
  // with either has the screen's colours.
  CWnd* mainWindow = AfxGetMainWnd();
  const HWND window = mainWindow ? mainWindow->GetSafeHwnd() : nullptr;
  HDC windowDC = window ? GetDC(window) : CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  if (!windowDC) return false;
  HDC memory = CreateCompatibleDC(windowDC);
  if (bitmap) DeleteObject(bitmap);
  bitmap = memory ? CreateCompatibleBitmap(windowDC, width, height) : nullptr;
  if (window)
    ReleaseDC(window, windowDC);
  else
    DeleteDC(windowDC);
  if (!bitmap) {
    if (memory) DeleteDC(memory);
    return false;
  }
  HGDIOBJ previous = SelectObject(memory, bitmap);
  const int previousMode = SetStretchBltMode(memory, HALFTONE);
  POINT previousOrigin{};
  SetBrushOrgEx(memory, 0, 0, &previousOrigin);
  HBRUSH brush = CreateSolidBrush(background);
  const RECT all{0, 0, width, height};
  FillRect(memory, &all, brush);
  DeleteObject(brush);
  DrawMasked(memory, 0, 0);
  SetStretchBltMode(memory, previousMode);
  SetBrushOrgEx(memory, previousOrigin.x, previousOrigin.y, nullptr);
  SelectObject(memory, previous);
  DeleteDC(memory);
  return true;
}

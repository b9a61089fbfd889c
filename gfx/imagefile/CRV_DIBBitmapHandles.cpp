// Pictures from and to GDI bitmaps.
#include <cstdlib>
#include <cstring>

#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/dib/HeapBlock.h"
#include "gfx/imagefile/CRV_DIBLoaderFromBitmap.h"
#include "gfx/imagefile/CRV_DIBWriterToBitmap.h"
#include "gfx/imagefile/DibLimits.h"
#include "platform/gdi/Gdi.h"

namespace rvlibs::graphics {

// Goes to GDI twice: the first GetDIBits has no pixel buffer and only fills in a header, whose
// size and depth fix the allocation; the second copies the rows into it.
bool CRV_DIBLoaderFromBitmap::Load(DIBData& data) {
  data = DIBData{};
  if (!m_bitmap) return false;
  HDC screen = CreateCompatibleDC(nullptr);
  if (!screen) return false;
  BITMAPINFO query{};
  query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // A zero biBitCount together with a null buffer makes GetDIBits report the bitmap's own size and
  // format instead of converting pixels.
  bool ok = GetDIBits(screen, m_bitmap, 0, 0, nullptr, &query, DIB_RGB_COLORS) != 0;
  const BITMAPINFOHEADER& q = query.bmiHeader;
  const int height = std::abs(q.biHeight);
  ok = ok && IsAcceptedDibSize(q.biWidth, height, q.biBitCount);
  if (ok) {
    // The flag is set before the allocations, so a record with just one of its two blocks already
    // counts as owned when it reaches FreeDIBData.
    data.flags = RVDIB_FLAG_OWNED;
    // GetDIBits writes a colour table behind the header for depths up to 8 bits; 256 entries hold
    // the largest one.
    const size_t headerBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    data.header = static_cast<BITMAPINFO*>(AllocIfNonZero(headerBytes));
    // Widened to size_t before multiplying: a 32-bit picture at the limit of 2^27 pixels takes
    // 2^29 bytes.
    const size_t bytes = static_cast<size_t>(DibStride(q.biWidth, q.biBitCount)) * height;
    data.bits = static_cast<BYTE*>(AllocIfNonZero(bytes));
    ok = data.header && data.bits;
    if (ok) {
      std::memset(data.header, 0, headerBytes);
      data.header->bmiHeader = q;
      data.header->bmiHeader.biSizeImage = static_cast<DWORD>(bytes);
      ok = GetDIBits(screen, m_bitmap, 0, height, data.bits, data.header, DIB_RGB_COLORS) != 0;
      // Set after the second GetDIBits, which may rewrite the header; a one-bit picture has two
      // colours.
      if (q.biBitCount == 1) data.header->bmiHeader.biClrUsed = 2;
    }
  }
  DeleteDC(screen);
  if (!ok) FreeDIBData(data);
  return ok;
}

bool CRV_DIBWriterToBitmap::Write(const DIBData& data) {
  if (!data.header || !data.bits) return false;
  const BITMAPINFOHEADER& h = data.header->bmiHeader;
  const int imageWidth = h.biWidth, imageHeight = std::abs(h.biHeight);
  if (imageWidth <= 0 || imageHeight <= 0) return false;
  // A negative size asks for the picture's own; zero is refused below.
  const int W = m_width < 0 ? imageWidth : m_width;
  const int H = m_height < 0 ? imageHeight : m_height;
  if (W <= 0 || H <= 0) return false;
  int dw = W, dh = H;
  const int64_t a = int64_t{W} * imageHeight, b = int64_t{H} * imageWidth;
  // Cross products compare the two aspect ratios without rounding. A 100 by 100 picture for a 200
  // by 100 bitmap gives a = 20000 and b = 10000, so dh becomes 200 and the lower half falls
  // outside the bitmap.
  if (a > b) {
    dh = static_cast<int>(int64_t{imageHeight} * W / imageWidth);
  } else if (a < b) {
    dw = static_cast<int>(int64_t{imageWidth} * H / imageHeight);
  }
  // Deleted only after the arguments have passed, so a refusal above leaves the caller's bitmap
  // alone; a failure from here to the creation leaves the handle null.
  if (m_bitmap) DeleteObject(m_bitmap);
  m_bitmap = nullptr;
  // Compatible with the screen: a bitmap made compatible with a fresh
  // memory context would be monochrome.
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  if (!screen) return false;
  HDC memory = CreateCompatibleDC(screen);
  m_bitmap = memory ? CreateCompatibleBitmap(screen, W, H) : nullptr;
  DeleteDC(screen);
  if (!m_bitmap) {
    if (memory) DeleteDC(memory);
    return false;
  }
  HGDIOBJ previous = SelectObject(memory, m_bitmap);
  const int previousMode = SetStretchBltMode(memory, HALFTONE);
  POINT previousOrigin{};
  // HALFTONE requires the brush origin to be set afterwards, or the brushes come out misaligned.
  SetBrushOrgEx(memory, 0, 0, &previousOrigin);
  if (dw != W || dh != H) {
    HBRUSH brush = CreateSolidBrush(m_background);
    const RECT all{0, 0, W, H};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
  }
  const int lines = StretchDIBits(memory, 0, 0, dw, dh, 0, 0, imageWidth, imageHeight, data.bits, data.header,
                                  DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(memory, previousMode);
  SetBrushOrgEx(memory, previousOrigin.x, previousOrigin.y, nullptr);
  // The new bitmap has to leave the memory context before the caller can select it into another
  // one or delete it.
  SelectObject(memory, previous);
  DeleteDC(memory);
  return lines > 0;
}

}  // namespace rvlibs::graphics

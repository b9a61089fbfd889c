// Drawing pictures onto device contexts.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "gfx/dib/CRV_DIBBase.h"
#include "gfx/dib/IRVMemoryRC.h"
#include "gfx/dib/BlendFunctions.h"
#include "platform/gdi/Gdi.h"

namespace {

// Pixels are stored B, G, R while a COLORREF is read through its macros, so channels are compared
// one by one. The match is exact.
bool IsKey(const BYTE* p, COLORREF key) {
  return p[0] == GetBValue(key) && p[1] == GetGValue(key) && p[2] == GetRValue(key);
}

// The distance is squared and no root is taken, so tolerances compared with it are squared too:
// channel differences of 3, 4 and 0 give 25. The largest result, 3 * 255 * 255 = 195075, fits an
// int.
int DIBBaseDrawSquaredDistance(const BYTE* p, COLORREF key) {
  const int db = p[0] - GetBValue(key), dg = p[1] - GetGValue(key), dr = p[2] - GetRValue(key);
  return dr * dr + dg * dg + db * db;
}

COLORREF ColourOf(const BYTE* p) { return RGB(p[2], p[1], p[0]); }

}  // namespace

void CRV_DIBBase::Draw(HDC dc, int x, int y, DWORD rop) const {
  StretchDrawCore(dc, x, y, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight(), rop);
}

void CRV_DIBBase::DrawPart(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY) const {
  StretchDrawCore(dc, x, y, width, height, sourceX, sourceY, width, height, SRCCOPY);
}

void CRV_DIBBase::StretchDraw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                              int sourceWidth, int sourceHeight, DWORD rop) const {
  StretchDrawCore(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, rop);
}

void CRV_DIBBase::StretchDrawCore(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                                  int sourceWidth, int sourceHeight, DWORD rop) const {
  if (!dc || IsEmpty()) return;
  SetStretchBltMode(dc, HALFTONE);
  // Premultiplied pictures need blending, so they leave here and rop has no effect on them. The
  // constant alpha of 255 leaves the pixels' own alpha as the only weight.
  if (IsPremultiplied()) {
    AlphaDraw(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, 255);
    return;
  }
  // HALFTONE stretching requires the brush origin to be set again after the mode is chosen, or the
  // halftone brush can be misaligned.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, m_bits, m_header,
                DIB_RGB_COLORS, rop);
}

// AlphaBlend takes its source from a device context, so the pixels are copied into a temporary DIB
// section first. Pictures that aren't premultiplied 32-bit draw nothing. The alpha argument scales
// the whole picture on top of the alpha in each pixel.
void CRV_DIBBase::AlphaDraw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                            int sourceHeight, BYTE alpha) const {
  if (!dc || IsEmpty() || !IsPremultiplied() || GetBitCount() != 32 || GetWidth() <= 0 || GetHeight() <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader = m_header->bmiHeader;
  // Only the basic header is copied into info, so its size field must say so even if the picture's
  // own header is longer. BI_RGB is set because info has no room for three colour masks.
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biClrUsed = 0;
  void* sectionBits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &sectionBits, nullptr, 0);
  if (!section || !sectionBits) {
    if (section) DeleteObject(section);
    return;
  }
  // One block copy is enough because the section has the same width, height and depth, and 32-bit
  // rows need no padding.
  std::memcpy(sectionBits, m_bits, static_cast<size_t>(GetStride()) * GetHeight());
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, section);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width, height, memory, sourceX, sourceY, sourceWidth, sourceHeight, blend);
  // The section must be selected out of the memory context before it is deleted, as GDI does not
  // delete a bitmap that is still selected.
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(section);
}

void CRV_DIBBase::DrawSkipMagenta(HDC dc, int x, int y) const {
  if (!dc || IsEmpty()) return;
  // Other depths are drawn whole, magenta included, since the loop below steps three bytes per
  // pixel. The premultiplied flag is not consulted here.
  if (GetBitCount() != 24) {
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, x, y, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight(), m_bits, m_header,
                  DIB_RGB_COLORS, SRCCOPY);
    return;
  }
  for (int i = 0; i < GetHeight(); ++i) {
    const BYTE* row = GetRow(i);
    for (int j = 0; j < GetWidth(); ++j)
      if (!IsKey(row + j * 3, 0xFF00FF)) SetPixel(dc, x + j, y + i, ColourOf(row + j * 3));
  }
}

void CRV_DIBBase::DrawColorKeyed(HDC dc, int x, int y, COLORREF key, int tolerance, bool perPixelOnly) const {
  if (!dc || IsEmpty()) return;
  // For other depths the key and the tolerance are ignored.
  if (GetBitCount() != 24) {
    DrawSkipMagenta(dc, x, y);
    return;
  }
  // The slow way sets visible pixels one at a time and needs no TransparentBlt, so it also serves
  // when that function can't be obtained.
  if (perPixelOnly || !GetTransparentBltProc()) {
    for (int i = 0; i < GetHeight(); ++i) {
      const BYTE* row = GetRow(i);
      for (int j = 0; j < GetWidth(); ++j)
        if (DIBBaseDrawSquaredDistance(row + j * 3, key) > tolerance) SetPixelV(dc, x + j, y + i, ColourOf(row + j * 3));
    }
    return;
  }
  // Pixels near the key become the key in a copy: the picture itself may be
  // shared by other controls and must not change by being drawn.
  CRV_DIBBase keyed(*this);
  if (keyed.IsEmpty()) return;
  for (int i = 0; i < keyed.GetHeight(); ++i) {
    BYTE* row = keyed.GetRow(i);
    for (int j = 0; j < keyed.GetWidth(); ++j) {
      BYTE* p = row + j * 3;
      // TransparentBlt leaves out one exact colour, so near matches are first made equal to it.
      // With a magenta key and a tolerance of 100, a pixel of R 250, G 0, B 250 has distance 50
      // and becomes the key.
      if (DIBBaseDrawSquaredDistance(p, key) < tolerance) p[0] = GetBValue(key), p[1] = GetGValue(key), p[2] = GetRValue(key);
    }
  }
  HDC memory = CreateCompatibleDC(dc);
  // The bitmap is made compatible with dc, not with memory: a new memory context holds a one-pixel
  // monochrome bitmap, and a bitmap compatible with that would lose its colours.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, GetWidth(), GetHeight());
  HGDIOBJ previous = SelectObject(memory, bitmap);
  keyed.Draw(memory, 0, 0, SRCCOPY);
  TransparentBlt(dc, x, y, GetWidth(), GetHeight(), memory, 0, 0, GetWidth(), GetHeight(), key);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void CRV_DIBBase::DrawKeyedPart(HDC dc, int x, int y, int sourceX, int sourceY, int width, int height,
                                COLORREF key) const {
  if (!dc || IsEmpty()) return;
  if (GetBitCount() != 24) {
    DrawPart(dc, x, y, width, height, sourceX, sourceY);
    return;
  }
  // On this path -1 stands for the full width or height of the picture. The part is not clipped:
  // if it reaches past an edge, nothing is drawn, so -1 with a sourceX above 0 draws nothing.
  if (width == -1) width = GetWidth();
  if (height == -1) height = GetHeight();
  if (sourceX < 0 || sourceY < 0 || width < 0 || height < 0 || sourceX + width > GetWidth() ||
      sourceY + height > GetHeight())
    return;
  // Source y counts rows up from the bottom edge.
  for (int k = 0; k < height; ++k) {
    // GetRow counts from the top, so the row is turned round here and the target line likewise,
    // which keeps the part upright. In a picture of 10 rows with sourceY 2 and height 3, k = 0
    // reads row 7 and draws it at y + 2, and k = 2 reads row 5 and draws it at y.
    const BYTE* row = GetRow(GetHeight() - 1 - (sourceY + k));
    for (int j = 0; j < width; ++j) {
      const BYTE* p = row + (sourceX + j) * 3;
      if (!IsKey(p, key)) SetPixelV(dc, x + j, y + height - 1 - k, ColourOf(p));
    }
  }
}

// Full opacity copies runs of pixels unchanged; lower values mix each visible pixel with what the
// device context already shows. Only 24-bit pictures are drawn.
void CRV_DIBBase::DrawKeyedAlpha(HDC dc, int x, int y, COLORREF key, BYTE alpha) const {
  if (!dc || IsEmpty() || GetBitCount() != 24 || alpha == 0) return;
  const int width = GetWidth();
  for (int i = 0; i < GetHeight(); ++i) {
    const BYTE* row = GetRow(i);
    if (alpha == 255) {
      // One scan line per run of visible pixels, described as a one-row
      // picture over this row's own bytes.
      BITMAPINFO line{};
      line.bmiHeader = m_header->bmiHeader;
      line.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      line.bmiHeader.biHeight = 1;
      line.bmiHeader.biClrUsed = 0;
      int j = 0;
      while (j < width) {
        while (j < width && IsKey(row + j * 3, key)) ++j;
        // With key pixels at 0 and 1 and visible ones at 2 to 4, start is 2 and j ends at 5, so
        // three pixels are sent. Key pixels at the end of a row leave j equal to start, and no
        // call is made.
        const int start = j;
        while (j < width && !IsKey(row + j * 3, key)) ++j;
        if (j > start)
          SetDIBitsToDevice(dc, x + start, y + i, static_cast<DWORD>(j - start), 1, start, 0, 0, 1, row, &line,
                            DIB_RGB_COLORS);
      }
      continue;
    }
    for (int j = 0; j < width; ++j) {
      const BYTE* p = row + j * 3;
      if (IsKey(p, key)) continue;
      const COLORREF old = GetPixel(dc, x + j, y + i);
      // The weights add up to 255 and the shift divides by 256, so the result stays within a byte.
      // With alpha 128, a channel of 200 over 100 gives 38300 >> 8 = 149.
      const int r = (alpha * p[2] + (255 - alpha) * GetRValue(old)) >> 8;
      const int g = (alpha * p[1] + (255 - alpha) * GetGValue(old)) >> 8;
      const int b = (alpha * p[0] + (255 - alpha) * GetBValue(old)) >> 8;
      SetPixel(dc, x + j, y + i, RGB(r, g, b));
    }
  }
}

// Each channel becomes (factor * average + channel) / (factor + 1), so 0 leaves the colour alone
// and larger factors move it towards grey. For channels 200, 100 and 0 the average is 100, and a
// factor of 1 gives 150, 100 and 50. No key colour is left out for 24-bit pictures.
void CRV_DIBBase::DrawDesaturated(HDC dc, int x, int y, float factor) const {
  if (!dc || IsEmpty()) return;
  if (GetBitCount() != 24) {
    DrawSkipMagenta(dc, x, y);
    return;
  }
  const float divisor = factor + 1.0f;
  for (int i = 0; i < GetHeight(); ++i) {
    const BYTE* row = GetRow(i);
    for (int j = 0; j < GetWidth(); ++j) {
      const BYTE* p = row + j * 3;
      const int avg = (p[0] + p[1] + p[2]) / 3;
      BYTE c[3];
      for (int k = 0; k < 3; ++k)
        // Factors between -1 and 0 push channels away from grey, past 0 and 255.
        c[k] = factor > -1.0f
                   ? static_cast<BYTE>(std::clamp(std::trunc((factor * avg + p[k]) / divisor), 0.0f, 255.0f))
                   : static_cast<BYTE>(avg);
      SetPixel(dc, x + j, y + i, RGB(c[2], c[1], c[0]));
    }
  }
}

void CRV_DIBBase::DrawToRenderContext(IRVMemoryRC& context, int x, int y, DWORD rop) const {
  // The context is told about alpha on each call, so the setting follows the picture drawn last.
  context.SetHasAlpha(IsPremultiplied());
  Draw(context.GetMemoryDC(), x, y, rop);
}

// Bitmaps: device-dependent (always 32-bit here, or monochrome), DIB
// sections whose pixels the caller reads and writes directly, and the
// transfers between bitmaps and DIB memory.

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/base/DibTypes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"

using namespace lumira::gdi;

namespace {

HBITMAP AddBitmap(std::unique_ptr<BitmapObject> b) {
  return static_cast<HBITMAP>(GdiObjectTable::Instance().Add(std::move(b)));
}

// Monochrome bitmaps also get a 32-bit surface and differ only in the flag, so code that fills
// them has to store pure black or white. A surface that cannot be created returns before the
// object is registered; the functions below rely on this when they use b->surface without a null
// test.
HBITMAP NewBitmap(int width, int height, bool monochrome) {
  auto b = std::make_unique<BitmapObject>();
  b->surface = Surface::Create(width, height, 32);
  if (!b->surface) return nullptr;
  b->monochrome = monochrome;
  return AddBitmap(std::move(b));
}

// Bytes per 1-bit row, rounded up to a 16-bit boundary: 16 pixels give (31 / 16) * 2 = 2 bytes, 17
// pixels give (32 / 16) * 2 = 4.
int MonoStride(int width) { return ((width + 15) / 16) * 2; }

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || width < 0 || height < 0) return nullptr;
  // A memory DC still holding its initial bitmap is monochrome, and so is
  // a bitmap made compatible with it, as on the platform.
  BitmapObject* current = dc->memory ? FindBitmap(dc->state.bitmap) : nullptr;
  const bool mono = current && current->monochrome;
  // An empty size still asks for a real bitmap: 1×1 and monochrome, whatever the DC holds.
  if (width == 0 || height == 0) return NewBitmap(1, 1, true);
  return NewBitmap(width, height, mono);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width <= 0 || height <= 0 || planes != 1) return nullptr;
  if (bitsPerPixel != 1 && bitsPerPixel != 32) return nullptr;
  HBITMAP h = NewBitmap(width, height, bitsPerPixel == 1);
  if (h && bits) {
    const LONG stride = bitsPerPixel == 1 ? MonoStride(width) : width * 4;
    SetBitmapBits(h, static_cast<DWORD>(stride * height), bits);
  }
  return h;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before any check, so every failing return leaves the caller with a null pointer.
  if (bits) *bits = nullptr;
  DibFormat f;
  if (section || !f.Parse(info, usage)) return nullptr;
  // The surface will lie directly over the pixels the caller sees, so only layouts that need no
  // conversion are accepted.
  if (f.BitCount() != 32 && f.BitCount() != 24) return nullptr;
  if (f.BitCount() == 32 && f.Compression() != BI_RGB) return nullptr;
  if (f.ImageBytes() > (int64_t{1} << 30)) return nullptr;
  auto b = std::make_unique<BitmapObject>();
  b->dibBits.reset(new (std::nothrow) uint8_t[f.ImageBytes()]);
  if (!b->dibBits) return nullptr;
  std::memset(b->dibBits.get(), 0, f.ImageBytes());
  // Surface row 0 is the top of the picture, which a bottom-up DIB stores last. With 3 rows of 16
  // bytes the surface starts at byte 32 and steps by -16.
  b->surface = Surface::Wrap(f.Row(b->dibBits.get(), 0), f.Width(), f.Height(), f.BitCount(),
                             f.BottomUp() ? -f.Stride() : f.Stride());
  if (!b->surface) return nullptr;
  b->dibSection = true;
  // A core header is only 12 bytes long: the description is made from what
  // was parsed instead of being copied from it.
  if (info->bmiHeader.biSize == sizeof(BITMAPCOREHEADER)) {
    b->dibHeader = DibHeader(f.Width(), f.Height(), static_cast<WORD>(f.BitCount()));
  } else {
    std::memcpy(&b->dibHeader, info, sizeof(BITMAPINFOHEADER));
  }
  // Callers may leave biSizeImage at 0 for uncompressed images, so the computed size replaces it.
  b->dibHeader.biSizeImage = static_cast<DWORD>(f.ImageBytes());
  if (bits) *bits = b->dibBits.get();
  return AddBitmap(std::move(b));
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header || header->biWidth <= 0 || header->biHeight == 0) return nullptr;
  const LONG h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  HBITMAP bitmap = hdc ? CreateCompatibleBitmap(hdc, header->biWidth, h) : NewBitmap(header->biWidth, h, false);
  // A result of 0 means no row was stored. The new bitmap is then deleted here, because its handle
  // would be lost with the failing return.
  if (bitmap && (init & CBM_INIT) && SetDIBits(hdc, bitmap, 0, h, bits, info, usage) == 0) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

int GetDIBits(HDC hdc, HBITMAP hbitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  BitmapObject* b = FindBitmap(hbitmap);
  if (!FindDC(hdc) || !b || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  const Surface* s = b->surface.get();
  if (h.biBitCount == 0) {
    // Format query: the bitmap's own description.
    h.biWidth = s->Width();
    h.biHeight = s->Height();
    h.biPlanes = 1;
    h.biBitCount = b->monochrome ? 1 : static_cast<WORD>(s->BitsPerPixel());
    h.biCompression = BI_RGB;
    // Rows are padded to 32 bits: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes per row.
    h.biSizeImage = ((s->Width() * h.biBitCount + 31) / 32) * 4 * s->Height();
    return 1;
  }
  // BITMAPINFO declares a single colour entry, so the cast reaches the second one. A caller asking
  // for 1 bit must provide room for both.
  if (h.biBitCount == 1) {
    info->bmiColors[0] = {0, 0, 0, 0};
    reinterpret_cast<RGBQUAD*>(info->bmiColors)[1] = {255, 255, 255, 0};
  }
  DibFormat f;
  if (!f.Parse(info, usage) || f.Width() != s->Width()) return 0;
  if (h.biBitCount != 32 && h.biBitCount != 24 && h.biBitCount != 1) return 0;
  if (!bits) {
    h.biSizeImage = static_cast<DWORD>(f.ImageBytes());
    return 1;
  }
  // Scan lines count from the bottom of the picture for bottom-up layouts.
  const int height = std::min(f.Height(), s->Height());
  const int first = static_cast<int>(std::min<UINT>(start, height));
  const int count = static_cast<int>(std::min<UINT>(lines, height - first));
  std::vector<uint32_t> row(s->Width());
  for (int i = 0; i < count; ++i) {
    const int scan = first + i;  // index in the caller's buffer, counted as stored
    const int surfaceRow = f.BottomUp() ? s->Height() - 1 - scan : scan;
    s->ReadSpan(0, surfaceRow, s->Width(), row.data());
    // The caller's buffer begins with the first requested scan, so the offset uses i and not scan.
    auto* dest = static_cast<uint8_t*>(bits) + static_cast<int64_t>(i) * f.Stride();
    if (!f.WriteRow(dest, row.data())) return 0;
  }
  return count;
}

int SetDIBits(HDC, HBITMAP hbitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  BitmapObject* b = FindBitmap(hbitmap);
  DibFormat f;
  if (!b || !bits || !f.Parse(info, usage)) return 0;
  Surface* s = b->surface.get();
  const int height = std::min(f.Height(), s->Height());
  const int first = static_cast<int>(std::min<UINT>(start, height));
  const int count = static_cast<int>(std::min<UINT>(lines, height - first));
  const int width = std::min(f.Width(), s->Width());
  // ReadRow decodes a full DIB row, so the buffer has the DIB's width even when the bitmap is
  // narrower; WriteSpan then gets the smaller width.
  std::vector<uint32_t> row(f.Width());
  for (int i = 0; i < count; ++i) {
    const int scan = first + i;
    const auto* src = static_cast<const uint8_t*>(bits) + static_cast<int64_t>(i) * f.Stride();
    f.ReadRow(src, row.data());
    // Keeps a monochrome surface to black and white: grey 128 sums to 384 and becomes white, grey
    // 127 sums to 381 and becomes black.
    if (b->monochrome)
      for (uint32_t& p : row) p = ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) >= 384 ? 0xFFFFFF : 0;
    s->WriteSpan(0, f.BottomUp() ? s->Height() - 1 - scan : scan, width, row.data());
  }
  return count;
}

// Device-dependent bits: 32-bit rows top-down, or 1-bit rows padded to 16 bits.
LONG GetBitmapBits(HBITMAP hbitmap, LONG size, LPVOID bits) {
  BitmapObject* b = FindBitmap(hbitmap);
  if (!b || size < 0) return 0;
  const Surface* s = b->surface.get();
  const int stride = b->monochrome ? MonoStride(s->Width()) : s->Width() * 4;
  const int64_t total = static_cast<int64_t>(stride) * s->Height();
  if (!bits) return static_cast<LONG>(total);
  // The division drops a partial row: with a stride of 40, a size of 100 copies 2 rows and returns
  // 80.
  const int rows = static_cast<int>(std::min<int64_t>(size, total) / stride);
  auto* out = static_cast<uint8_t*>(bits);
  for (int y = 0; y < rows; ++y, out += stride) {
    if (!b->monochrome) {
      for (int x = 0; x < s->Width(); ++x) {
        const uint32_t p = s->Pixel(x, y);
        std::memcpy(out + x * 4, &p, 4);
      }
      continue;
    }
    // Cleared first because set pixels are ORed in and the padding bits stay 0. The leftmost pixel
    // is the high bit: x = 10 goes to byte 1, mask 0x20.
    std::memset(out, 0, stride);
    for (int x = 0; x < s->Width(); ++x)
      if (s->Pixel(x, y) & 0xFFFFFF) out[x / 8] |= 0x80 >> (x % 8);
  }
  return static_cast<LONG>(static_cast<int64_t>(rows) * stride);
}

LONG SetBitmapBits(HBITMAP hbitmap, DWORD size, const void* bits) {
  BitmapObject* b = FindBitmap(hbitmap);
  if (!b || !bits) return 0;
  Surface* s = b->surface.get();
  const int stride = b->monochrome ? MonoStride(s->Width()) : s->Width() * 4;
  const int rows = static_cast<int>(std::min<int64_t>(size, int64_t{stride} * s->Height()) / stride);
  const auto* in = static_cast<const uint8_t*>(bits);
  for (int y = 0; y < rows; ++y, in += stride)
    for (int x = 0; x < s->Width(); ++x) {
      uint32_t p;
      if (b->monochrome) {
        p = (in[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
      } else {
        // Copied bytewise because the caller's buffer need not be aligned for uint32_t.
        std::memcpy(&p, in + x * 4, 4);
      }
      s->SetPixel(x, y, p);
    }
  return static_cast<LONG>(rows * stride);
}

BOOL GetBitmapDimensionEx(HBITMAP hbitmap, LPSIZE size) {
  if (!FindBitmap(hbitmap) || !size) return FALSE;
  *size = {0, 0};
  return TRUE;
}

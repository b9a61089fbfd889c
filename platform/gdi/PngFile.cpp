/*
 * Saves surfaces as PNG files and loads them back through the imaging codec. Saving passes the
 * codec a pointer to the pixels and a row-order flag; loading lets the codec write straight into a
 * surface that a callback creates, then turns the rows over. The exported functions at the end
 * resolve a DC or bitmap handle to its surface and return the writer's result as a BOOL.
 */
#include "platform/gdi/PngFile.h"

#include <algorithm>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageCodecs.h"

namespace lumira::gdi {

bool WritePng(const Surface& surface, const std::string& path, bool withAlpha) {
  if (path.empty()) return false;
  const int width = surface.Width(), height = surface.Height();
  const std::string file = platform::ToDrivePath(path);
  // 32-bit rows one after another are handed over in place; other layouts
  // (24-bit, padded window buffers) are gathered into such rows first.
  const int stride = surface.Stride();
  if (surface.BitsPerPixel() == 32 && (stride == width * 4 || stride == -width * 4)) {
    // The codec takes the lowest address, which in bottom-up storage is the last row: with height
    // 3 and stride -400, Row(2) lies 800 bytes before Row(0).
    const bool bottomUp = stride < 0;
    return imaging::EncodePngFile(file.c_str(), surface.Row(bottomUp ? height - 1 : 0), width, height, bottomUp,
                                  withAlpha);
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) surface.ReadSpan(0, y, width, pixels.data() + static_cast<size_t>(y) * width);
  return imaging::EncodePngFile(file.c_str(), reinterpret_cast<const uint8_t*>(pixels.data()), width, height, false,
                                withAlpha);
}

std::unique_ptr<Surface> ReadPng(const std::string& path) {
  if (path.empty()) return nullptr;
  std::unique_ptr<Surface> out;
  // The surface stays in `out`, so a failed decode frees it on return. A 32-bit surface has rows
  // of exactly width × 4 bytes; a codec stride that differs gets null instead of a buffer it would
  // fill wrongly.
  const auto allocate = [&out](int width, int height, int stride) -> uint8_t* {
    out = Surface::Create(width, height, 32);
    return out && out->Stride() == stride ? out->Row(0) : nullptr;
  };
  if (!imaging::DecodePngFile(platform::ToDrivePath(path).c_str(), allocate, imaging::PngAlpha::Straight))
    return nullptr;
  // The codec delivers bottom-up rows; surfaces run top-down.
  for (int top = 0, bottom = out->Height() - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(out->Row(top), out->Row(top) + out->Stride(), out->Row(bottom));
  return out;
}

}  // namespace lumira::gdi

BOOL SaveDCToPng(HDC hdc, LPCSTR path, BOOL withAlpha) {
  lumira::gdi::DeviceContext* dc = lumira::gdi::FindDC(hdc);
  // A DC may have no target surface; that ends in FALSE just like an unknown handle.
  lumira::gdi::Surface* s = dc ? dc->Target() : nullptr;
  if (!s || !path) return FALSE;
  return lumira::gdi::WritePng(*s, path, withAlpha) ? TRUE : FALSE;
}

BOOL SaveBitmapToPng(HBITMAP bitmap, LPCSTR path, BOOL withAlpha) {
  lumira::gdi::BitmapObject* b = lumira::gdi::FindBitmap(bitmap);
  if (!b || !path) return FALSE;
  return lumira::gdi::WritePng(*b->surface, path, withAlpha) ? TRUE : FALSE;
}

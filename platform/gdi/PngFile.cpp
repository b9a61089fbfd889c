#include "platform/gdi/PngFile.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"

namespace lumira::gdi {

namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

bool WriteRows(FILE* file, const Surface& s, bool withAlpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<size_t>(s.Width()) * 4);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, s.Width(), s.Height(), 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = withAlpha ? 4 : 3;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const uint32_t p = s.Pixel(x, y);
      png_byte* o = row.data() + x * channels;
      o[0] = (p >> 16) & 0xFF;
      o[1] = (p >> 8) & 0xFF;
      o[2] = p & 0xFF;
      if (withAlpha) o[3] = (p >> 24) & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const Surface& surface, const std::string& path, bool withAlpha) {
  const std::string temp = path + ".tmp";
  bool ok;
  {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
    if (!file) return false;
    ok = WriteRows(file.get(), surface, withAlpha) && std::fflush(file.get()) == 0;
  }
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

std::unique_ptr<Surface> ReadPng(const std::string& path) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  std::unique_ptr<Surface> out;
  std::vector<png_byte> row;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return nullptr;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const int w = static_cast<int>(png_get_image_width(png, info));
  const int h = static_cast<int>(png_get_image_height(png, info));
  out = Surface::Create(w, h, 32);
  if (!out || png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  row.resize(static_cast<size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < w; ++x) {
      const png_byte* p = row.data() + x * 4;
      out->SetPixel(x, y, (uint32_t{p[3]} << 24) | (p[0] << 16) | (p[1] << 8) | p[2]);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

}  // namespace lumira::gdi

BOOL SaveDCToPng(HDC hdc, LPCSTR path, BOOL withAlpha) {
  lumira::gdi::DeviceContext* dc = lumira::gdi::FindDC(hdc);
  lumira::gdi::Surface* s = dc ? dc->Target() : nullptr;
  if (!s || !path) return FALSE;
  return lumira::gdi::WritePng(*s, path, withAlpha) ? TRUE : FALSE;
}

BOOL SaveBitmapToPng(HBITMAP bitmap, LPCSTR path, BOOL withAlpha) {
  lumira::gdi::BitmapObject* b = lumira::gdi::FindBitmap(bitmap);
  if (!b || !path) return FALSE;
  return lumira::gdi::WritePng(*b->surface, path, withAlpha) ? TRUE : FALSE;
}

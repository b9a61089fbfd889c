/*
 * Computes test pictures from formulas, so no sample files are needed and two runs give the same
 * pixels. One path fills packed DIBs in memory, with the bits directly behind a 40-byte header;
 * the other fills bare pixel rows and hands them to the PNG or JPEG encoder. Both paths pad rows
 * to a multiple of four bytes, and Psnr compares two results by walking the same layout.
 */
#include "tests/imaging/ImagingTestPictures.h"

#include <cmath>
#include <cstring>

#include "platform/base/DibTypes.h"
#include "platform/imaging/ImageCodecs.h"

namespace imaging_test {

namespace {
// Rounds the row up to four bytes: width 3 needs 9 bytes and gets 12, width 4 fills its 12
// exactly.
int Stride(int width) { return (width * 3 + 3) & ~3; }

std::vector<uint8_t> Smooth(int width, int height, int channels) {
  std::vector<uint8_t> bits(static_cast<size_t>(((width * channels + 3) & ~3)) * height);
  const int stride = (width * channels + 3) & ~3;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &bits[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * channels];
      const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
      // The swing of 120 around 127 keeps both waves within 7 to 247, so the cast to a byte cannot
      // wrap.
      p[0] = static_cast<uint8_t>(127 + 120 * std::sin(u * 9 + v * 4));
      p[1] = static_cast<uint8_t>(127 + 120 * std::cos(u * 5 - v * 7));
      p[2] = static_cast<uint8_t>(255 * u * v);
      if (channels == 4) p[3] = 255;
    }
  return bits;
}
}  // namespace

std::vector<BYTE> MakeDib(int width, int height) {
  std::vector<BYTE> dib(40 + static_cast<size_t>(Stride(width)) * height);
  BITMAPINFOHEADER header = DibHeader(width, height, 24);
  header.biSizeImage = static_cast<DWORD>(Stride(width) * height);
  std::memcpy(dib.data(), &header, 40);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* p = dib.data() + 40 + static_cast<size_t>(y) * Stride(width) + x * 3;
      p[0] = static_cast<BYTE>(x), p[1] = static_cast<BYTE>(y), p[2] = static_cast<BYTE>(x + y);
    }
  return dib;
}

BYTE* Bits(std::vector<BYTE>& dib) { return dib.data() + 40; }

const BYTE* Pixel(const std::vector<BYTE>& dib, int x, int y) {
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  return dib.data() + 40 + static_cast<size_t>(y) * Stride(h->biWidth) + x * 3;
}

bool WriteJpeg(const std::string& path, int width, int height, int quality) {
  const std::vector<uint8_t> bits = Smooth(width, height, 3);
  return lumira::imaging::EncodeJpegFile(path.c_str(), bits.data(), width, height, true, quality);
}

bool WritePng(const std::string& path, int width, int height) {
  const std::vector<uint8_t> bits = Smooth(width, height, 4);
  return lumira::imaging::EncodePngFile(path.c_str(), bits.data(), width, height, true, false);
}

// Expects 24-bit pictures with 40-byte headers. A size mismatch scores 0, which fails a test that
// asks for a minimum.
double Psnr(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
  if (a->biWidth != b->biWidth || a->biHeight != b->biHeight) return 0;
  const int stride = Stride(a->biWidth);
  const auto* pa = reinterpret_cast<const BYTE*>(a) + 40;
  const auto* pb = reinterpret_cast<const BYTE*>(b) + 40;
  double sum = 0;
  for (int y = 0; y < a->biHeight; ++y)
    for (int x = 0; x < a->biWidth * 3; ++x) {
      const double d = pa[y * stride + x] - pb[y * stride + x];
      sum += d * d;
    }
  const double mse = sum / (3.0 * a->biWidth * a->biHeight);
  // Equal pictures would divide by zero, so they score 99. A mean squared error of 1 gives about
  // 48.1 dB.
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace imaging_test

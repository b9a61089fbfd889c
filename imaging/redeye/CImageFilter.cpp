/*
 * Prepares a pixel region and fills a map with one response per pixel. Prepare must succeed before
 * Run, because it allocates the map and may swap the pixel pointer, size and stride for those of a
 * reduced copy. From then on the methods here use the swapped values, so rows and columns refer to
 * the reduced picture. Derived filters supply the response and may narrow the search region.
 */
#include "imaging/redeye/CImageFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "imaging/diag/CDiagnosticBitmap.h"
#include "imaging/dib/DibUtility.h"

namespace {

// Rows of a 24-bit DIB are padded to a multiple of four bytes: 5 pixels need 15 bytes and take 16.
int RowBytes(int width) { return (3 * width + 3) & ~3; }

}  // namespace

CImageFilter::CImageFilter(const BYTE* bits, int width, int height, int stride)
    : m_bits(bits), m_width(width), m_height(height), m_stride(stride) {}

bool CImageFilter::Prepare() {
  if (!m_bits || m_width <= 0 || m_height <= 0 || m_stride < 3 * m_width) return false;
  if (m_width * m_height > kReductionLimit) {
    // Keeps the proportions while bringing the area to about the limit: 640 by 480 gives sqrt(640
    // * 76800 / 480) = 320, then a height of 240.
    const int width = static_cast<int>(std::lround(std::sqrt(double(m_width) * kReductionLimit / m_height)));
    const int height = static_cast<int>(std::lround(double(m_height) * width / m_width));
    if (width <= 0 || height <= 0) return false;
    // The region may be a window into a wider picture with a larger stride, so its rows are first
    // gathered into a DIB of their own.
    std::vector<BYTE> source(sizeof(BITMAPINFOHEADER) + size_t(RowBytes(m_width)) * m_height);
    auto* sourceHeader = reinterpret_cast<BITMAPINFOHEADER*>(source.data());
    InitDibHeader(sourceHeader, m_width, m_height, 24);
    for (int r = 0; r < m_height; ++r)
      std::memcpy(PackedDibBits(sourceHeader) + size_t(r) * RowBytes(m_width), m_bits + size_t(r) * m_stride,
                  3 * size_t(m_width));
    m_reduced.assign(sizeof(BITMAPINFOHEADER) + size_t(RowBytes(width)) * height, 0);
    auto* target = reinterpret_cast<BITMAPINFOHEADER*>(m_reduced.data());
    InitDibHeader(target, width, height, 24);
    CDibStretchParams request;
    request.target = target;
    request.source = sourceHeader;
    request.keepAspect = 0;
    request.boxFilterAllowed = 1;
    if (!HighQualityStretchDib(&request)) {
      // Cleared so that Reduced() stays false; the members still describe the original pixels.
      m_reduced.clear();
      return false;
    }
    m_bits = PackedDibBits(target);
    m_width = width, m_height = height, m_stride = RowBytes(width);
  }
  // Pixels outside the search region keep this 0.
  m_response.assign(size_t(m_width) * m_height, 0.0);
  m_results.clear();
  return true;
}

void CImageFilter::Run() {
  const Region region = SearchRegion();
  // The region is cut to the picture, so a derived filter may return one that reaches over the
  // border.
  for (int r = std::max(region.low, 0); r < std::min(region.high, m_height); ++r)
    for (int c = std::max(region.left, 0); c < std::min(region.right, m_width); ++c)
      m_response[size_t(r) * m_width + c] = PixelResponse(Pixel(r, c), r, c);
}

void CImageFilter::ResponseRange(double& low, double& high) const {
  low = 0, high = 0;
  if (m_response.empty()) return;
  const auto [least, most] = std::minmax_element(m_response.begin(), m_response.end());
  low = *least, high = *most;
}

void CImageFilter::WritePicture(const char* fileName) const {
  CDiagnosticBitmap picture(m_width, m_height, fileName);
  picture.CopyRows(m_bits, m_width, m_height, m_stride);
}

void CImageFilter::WriteResponse(const char* fileName) const {
  if (m_response.empty()) return;
  double low = 0, high = 0;
  // A virtual call: a derived filter can choose the range, and the clamp below handles responses
  // outside it.
  ResponseRange(low, high);
  // A flat map would otherwise divide by zero.
  const double span = high > low ? high - low : 1;
  std::vector<BYTE> grey(size_t(RowBytes(m_width)) * m_height, 0);
  for (int r = 0; r < m_height; ++r)
    for (int c = 0; c < m_width; ++c) {
      const double v = std::clamp((Response(r, c) - low) / span, 0.0, 1.0);
      BYTE* p = grey.data() + size_t(r) * RowBytes(m_width) + 3 * size_t(c);
      p[0] = p[1] = p[2] = static_cast<BYTE>(v * 255);
    }
  CDiagnosticBitmap picture(m_width, m_height, fileName);
  picture.CopyPacked(grey.data(), m_width, m_height);
}

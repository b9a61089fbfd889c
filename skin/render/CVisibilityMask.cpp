#include "skin/render/CVisibilityMask.h"

#include <cstdlib>
#include <new>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CBitmap.h"

namespace {
// A mask larger than this is refused: a control is never that big.
constexpr unsigned int kMaxSide = 32768;
}  // namespace

CVisibilityMask::~CVisibilityMask() { delete m_bitmap; }

bool CVisibilityMask::Contains(int x, int y) const {
  const auto ux = static_cast<unsigned int>(x);
  const auto uy = static_cast<unsigned int>(y);
  if (ux >= m_width || uy >= m_height) return false;
  if (uy >= static_cast<unsigned int>(m_rows) || ux >= m_stride) return false;
  return (m_bits[(uy * m_stride + ux) / 8] & (0x80 >> (ux % 8))) != 0;
}

bool CVisibilityMask::Reset(unsigned int width, unsigned int height) {
  Clear();
  m_width = width;
  m_height = height;
  if (width > kMaxSide || height > kMaxSide) return false;
  try {
    const unsigned int stride = StrideFor(width);
    m_bits.assign((static_cast<size_t>(stride) * height + 7) / 8, 0);
    m_stride = stride;
    m_rows = static_cast<int>(height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CVisibilityMask::BuildFromAlpha(HBITMAP bitmap) {
  if (!bitmap) return false;
  BITMAP description{};
  if (!::GetObject(bitmap, sizeof(description), &description)) return false;
  if (description.bmWidth <= 0 || description.bmHeight <= 0 || description.bmBitsPixel < 32) return false;
  const int width = description.bmWidth;
  const int height = description.bmHeight;
  const long rowLength = (static_cast<long>(width) * description.bmBitsPixel + 31) / 32 * 4;
  const int bytesPerPixel = description.bmBitsPixel / 8;
  std::vector<BYTE> pixels;
  try {
    pixels.resize(static_cast<size_t>(rowLength) * height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (::GetBitmapBits(bitmap, static_cast<LONG>(pixels.size()), pixels.data()) <= 0) return false;
  if (!Reset(static_cast<unsigned int>(width), static_cast<unsigned int>(height))) return false;
  for (int y = 0; y < height; ++y) {
    const BYTE* row = pixels.data() + static_cast<size_t>(y) * rowLength;
    for (int x = 0; x < width; ++x)
      if (row[x * bytesPerPixel + 3] != 0) SetBit(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
  }
  return true;
}

bool CVisibilityMask::BuildFromColorKey(const CRV_DIB& dib, POINT point) {
  const int width = dib.GetWidth();
  const int height = std::abs(dib.GetHeight());
  if (!Reset(static_cast<unsigned int>(width), static_cast<unsigned int>(height))) return false;
  if (dib.IsEmpty()) return true;
  const COLORREF key = dib.GetPixelColor(point);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = dib.GetPixelColor(POINT{x, y});
      const int dr = GetRValue(c) - GetRValue(key);
      const int dg = GetGValue(c) - GetGValue(key);
      const int db = GetBValue(c) - GetBValue(key);
      if (dr * dr + dg * dg + db * db < 1024) SetBit(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
    }
  return true;
}

bool CVisibilityMask::CreateMaskBitmap() {
  if (m_bitmap) return false;
  auto* bitmap = new CBitmap;
  if (!bitmap->CreateBitmap(static_cast<int>(m_stride), m_rows, 1, 1, m_bits.empty() ? nullptr : m_bits.data())) {
    delete bitmap;
    return false;
  }
  m_bitmap = bitmap;
  return true;
}

void CVisibilityMask::Scale(int width, int height) {
  if (!m_bitmap || width <= 0 || height == 0) return;
  if (height < 0 || static_cast<unsigned int>(width) > kMaxSide || static_cast<unsigned int>(height) > kMaxSide) return;
  const auto newWidth = static_cast<unsigned int>(width);
  const auto newHeight = static_cast<unsigned int>(height);
  const unsigned int newStride = StrideFor(newWidth);
  std::vector<BYTE> bits((static_cast<size_t>(newStride) * newHeight + 7) / 8, 0);
  for (unsigned int i = 0; i < newHeight; ++i)
    for (unsigned int j = 0; j < newStride; ++j)
      if (Contains(static_cast<int>(j * m_width / newWidth), static_cast<int>(m_height * i / newHeight)))
        bits[(i * newStride + j) / 8] |= static_cast<BYTE>(0x80 >> (j % 8));
  auto* bitmap = new CBitmap;
  if (!bitmap->CreateBitmap(static_cast<int>(newStride), height, 1, 1, bits.data())) {
    delete bitmap;
    return;
  }
  delete m_bitmap;
  m_bitmap = bitmap;
  m_bits = std::move(bits);
  m_width = newWidth;
  m_height = newHeight;
  m_stride = newStride;
  m_rows = height;
}

void CVisibilityMask::Clear() {
  m_bits.clear();
  m_stride = 0;
  m_rows = 0;
}

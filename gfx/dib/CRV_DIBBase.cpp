#include "gfx/dib/CRV_DIBBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/ipl/IplWrappers.h"
#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibIplView.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/dib/HeapBlock.h"
#include "gfx/dib/IRV_DIBLoader.h"
#include "gfx/dib/IRV_DIBWriter.h"
#include "platform/gdi/DibFormat.h"

IMPLEMENT_SERIAL(CRV_DIBBase, CObject, 0)

namespace {

// Squared distance of a B, G, R pixel to a COLORREF key.
int SquaredDistance(const BYTE* p, COLORREF key) {
  const int db = p[0] - GetBValue(key), dg = p[1] - GetGValue(key), dr = p[2] - GetRValue(key);
  return dr * dr + dg * dg + db * db;
}

// The part of a w × h source that lands inside a dw × dh destination at
// (x, y): source offset, destination offset and size; false when none.
struct Clip {
  int sx, sy, dx, dy, w, h;
};
bool ClipPaste(int w, int h, int dw, int dh, int x, int y, Clip& c) {
  c.sx = x < 0 ? -x : 0;
  c.sy = y < 0 ? -y : 0;
  c.dx = std::max(x, 0);
  c.dy = std::max(y, 0);
  c.w = std::min<int64_t>(int64_t{w} - c.sx, int64_t{dw} - c.dx) > 0 ? std::min(w - c.sx, dw - c.dx) : 0;
  c.h = std::min<int64_t>(int64_t{h} - c.sy, int64_t{dh} - c.dy) > 0 ? std::min(h - c.sy, dh - c.dy) : 0;
  return c.w > 0 && c.h > 0;
}

}  // namespace

void FreeDIBData(DIBData& data) {
  if (data.flags & RVDIB_FLAG_OWNED) {
    FreeIfNotNull(data.header);
    FreeIfNotNull(data.bits);
  }
  data = DIBData{};
}

CRV_DIBBase::CRV_DIBBase() = default;

CRV_DIBBase::CRV_DIBBase(const CRV_DIBBase& source) : CObject() {
  CopyFrom(source, RECT{0, 0, source.GetWidth(), source.GetHeight()});
}

CRV_DIBBase::~CRV_DIBBase() { Free(); }

void CRV_DIBBase::Free() {
  if (IsOwned()) {
    FreeIfNotNull(m_header);
    FreeIfNotNull(m_bits);
  }
  m_header = nullptr;
  m_bits = nullptr;
  m_flags = 0;
}

void CRV_DIBBase::Attach(BITMAPINFO* header, BYTE* bits, bool owned, bool premultiplied) {
  Free();
  m_header = header;
  m_bits = bits;
  m_flags = (owned ? RVDIB_FLAG_OWNED : 0) | (premultiplied ? RVDIB_FLAG_PREMULTIPLIED : 0);
}

void CRV_DIBBase::Detach(BITMAPINFO*& header, BYTE*& bits, DWORD& flags) {
  header = m_header;
  bits = m_bits;
  flags = m_flags;
  m_header = nullptr;
  m_bits = nullptr;
  m_flags = 0;
}

void CRV_DIBBase::TakeOver(CRV_DIBBase& other) {
  if (&other == this) return;
  BITMAPINFO* header = nullptr;
  BYTE* bits = nullptr;
  DWORD flags = 0;
  other.Detach(header, bits, flags);
  Attach(header, bits, (flags & RVDIB_FLAG_OWNED) != 0, (flags & RVDIB_FLAG_PREMULTIPLIED) != 0);
}

bool CRV_DIBBase::AttachBits(BITMAPINFO* header, BYTE* bits) {
  if (!header || !bits) return false;
  Attach(header, bits, false, false);
  return true;
}

bool CRV_DIBBase::Load(IRV_DIBLoader& loader) {
  DIBData data;
  if (!loader.Load(data) || !data.header || !data.bits) {
    FreeDIBData(data);
    return false;
  }
  Attach(data.header, data.bits, (data.flags & RVDIB_FLAG_OWNED) != 0, (data.flags & RVDIB_FLAG_PREMULTIPLIED) != 0);
  return true;
}

bool CRV_DIBBase::Write(IRV_DIBWriter& writer) const {
  DIBData data{m_header, m_bits, 0};
  return writer.Write(data);
}

bool CRV_DIBBase::CopyFromBits(const BITMAPINFO* header, const BYTE* bits) {
  if (!header || !bits) return false;
  CRV_DIBBase borrowed;
  borrowed.AttachBits(const_cast<BITMAPINFO*>(header), const_cast<BYTE*>(bits));
  if (!CopyFrom(borrowed, RECT{0, 0, borrowed.GetWidth(), borrowed.GetHeight()})) return false;
  m_name.clear();
  return true;
}

int CRV_DIBBase::GetWidth() const { return m_header ? m_header->bmiHeader.biWidth : 0; }

int CRV_DIBBase::GetHeight() const { return m_header ? std::abs(m_header->bmiHeader.biHeight) : 0; }

int CRV_DIBBase::GetStride() const {
  return m_header ? DibStride(m_header->bmiHeader.biWidth, m_header->bmiHeader.biBitCount) : 0;
}

WORD CRV_DIBBase::GetBitCount() const { return m_header ? m_header->bmiHeader.biBitCount : 24; }

BYTE* CRV_DIBBase::GetRow(int row) const {
  return m_header ? GetRowPointer(m_header, m_bits, row, m_header->bmiHeader.biHeight) : nullptr;
}

void CRV_DIBBase::ClampRect(RECT& rect) const {
  const LONG width = GetWidth();
  const LONG height = m_header ? m_header->bmiHeader.biHeight : 0;
  rect.left = std::clamp<LONG>(rect.left, 0, std::max<LONG>(width, 0));
  rect.right = std::clamp<LONG>(rect.right, 0, std::max<LONG>(width, 0));
  rect.top = std::clamp<LONG>(rect.top, 0, std::max<LONG>(height, 0));
  rect.bottom = std::clamp<LONG>(rect.bottom, 0, std::max<LONG>(height, 0));
}

COLORREF CRV_DIBBase::GetPixelColor(POINT point) const {
  constexpr COLORREF kMagenta = 0xFF00FF;
  if (IsEmpty() || point.x < 0 || point.x >= GetWidth() || point.y < 0 || point.y >= GetHeight()) return kMagenta;
  const int bitCount = m_header->bmiHeader.biBitCount;
  if (bitCount % 8 != 0 || bitCount == 0) return kMagenta;
  const BYTE* row = GetRow(point.y);
  const int bytes = bitCount / 8;
  // Narrower pixels have no colour of their own here; never read past the row.
  if (bytes < 3) return row[point.x * bytes] * 65536u;
  const BYTE* p = row + point.x * bytes;
  return p[0] * 65536u + p[1] * 256u + p[2];
}

void CRV_DIBBase::Fill(COLORREF colour) {
  if (IsEmpty() || m_header->bmiHeader.biBitCount != 24) return;
  const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  const int width = GetWidth(), height = GetHeight();
  if (r == g && g == b) {
    std::memset(m_bits, r, static_cast<size_t>(GetStride()) * height);
    return;
  }
  BYTE pattern[48];
  for (int i = 0; i < 16; ++i) pattern[i * 3] = b, pattern[i * 3 + 1] = g, pattern[i * 3 + 2] = r;
  for (int y = 0; y < height; ++y) {
    BYTE* row = GetRow(y);
    int x = 0;
    for (; x + 16 <= width; x += 16) std::memcpy(row + x * 3, pattern, sizeof pattern);
    for (; x < width; ++x) std::memcpy(row + x * 3, pattern, 3);
  }
}

bool CRV_DIBBase::Premultiply() {
  if (IsPremultiplied() || !PremultiplyPixels(m_header, m_bits)) return false;
  m_flags |= RVDIB_FLAG_PREMULTIPLIED;
  return true;
}

void CRV_DIBBase::PasteInto(CRV_DIBBase& destination, int x, int y) const {
  if (IsEmpty() || destination.IsEmpty()) return;
  const int bitCount = destination.GetBitCount();
  if (bitCount % 8 != 0 || bitCount == 0) return;
  // Coordinates past the far edge start again from the near one. The remainder keeps the sign of the
  // coordinate, so a picture placed left of or above the destination is still clipped there rather than
  // written before the first pixel.
  const int destinationWidth = destination.GetWidth(), destinationHeight = destination.GetHeight();
  x = destinationWidth > 0 ? x % destinationWidth : 0;
  y = destinationHeight > 0 ? y % destinationHeight : 0;
  Clip c;
  if (!ClipPaste(GetWidth(), GetHeight(), destinationWidth, destinationHeight, x, y, c)) return;

  // A picture of another depth is brought to the destination's format first.
  const CRV_DIBBase* source = this;
  CRV_DIBBase converted;
  if (GetBitCount() != bitCount) {
    const int colours = DibColourCount(destination.m_header->bmiHeader);
    if (!converted.Create(GetWidth(), GetHeight(), bitCount, colours)) return;
    std::memcpy(converted.m_header->bmiColors, destination.m_header->bmiColors, sizeof(RGBQUAD) * colours);
    lumira::gdi::DibFormat from, to;
    if (!from.Parse(m_header, DIB_RGB_COLORS) || !to.Parse(converted.m_header, DIB_RGB_COLORS)) return;
    std::vector<uint32_t> row(GetWidth());
    for (int i = 0; i < GetHeight(); ++i) {
      from.ReadRow(from.Row(m_bits, i), row.data());
      if (!to.WriteRow(to.Row(converted.m_bits, i), row.data())) return;
    }
    source = &converted;
  }
  const int bytes = bitCount / 8;
  for (int i = 0; i < c.h; ++i) {
    const BYTE* from = source->GetRow(c.sy + i) + static_cast<size_t>(c.sx) * bytes;
    BYTE* to = destination.GetRow(c.dy + i) + static_cast<size_t>(c.dx) * bytes;
    std::memmove(to, from, static_cast<size_t>(c.w) * bytes);
  }
  if (IsPremultiplied() && bitCount == 32) destination.m_flags |= RVDIB_FLAG_PREMULTIPLIED;
}

void CRV_DIBBase::PasteKeyedInto(CRV_DIBBase& destination, int x, int y, COLORREF key, int tolerance) const {
  if (IsEmpty() || destination.IsEmpty()) return;
  if (GetBitCount() != 24 || destination.GetBitCount() != 24) {
    PasteInto(destination, x, y);
    return;
  }
  Clip c;
  if (!ClipPaste(GetWidth(), GetHeight(), destination.GetWidth(), destination.GetHeight(), x, y, c)) return;
  for (int i = 0; i < c.h; ++i) {
    const BYTE* from = GetRow(c.sy + i) + static_cast<size_t>(c.sx) * 3;
    BYTE* to = destination.GetRow(c.dy + i) + static_cast<size_t>(c.dx) * 3;
    int run = 0;
    for (int j = 0; j <= c.w; ++j) {
      const bool copy = j < c.w && (tolerance == 0 || SquaredDistance(from + j * 3, key) >= tolerance);
      if (copy) {
        ++run;
        continue;
      }
      if (run > 0) std::memcpy(to + (j - run) * 3, from + (j - run) * 3, static_cast<size_t>(run) * 3);
      run = 0;
    }
  }
}

void CRV_DIBBase::BlendWithMaskInto(CRV_DIBBase& destination, int x, int y, const CRV_DIBBase& mask) const {
  if (IsEmpty() || destination.IsEmpty() || mask.IsEmpty()) return;
  if (mask.GetBitCount() != 8 || mask.GetWidth() != GetWidth() || mask.GetHeight() != GetHeight()) return;
  const int depth = GetBitCount();
  if (depth != destination.GetBitCount() || (depth != 24 && depth != 8)) {
    PasteInto(destination, x, y);
    return;
  }
  Clip c;
  if (!ClipPaste(GetWidth(), GetHeight(), destination.GetWidth(), destination.GetHeight(), x, y, c)) return;
  const int bytes = depth / 8;
  for (int i = 0; i < c.h; ++i) {
    const BYTE* from = GetRow(c.sy + i) + static_cast<size_t>(c.sx) * bytes;
    const BYTE* m = mask.GetRow(c.sy + i) + c.sx;
    BYTE* to = destination.GetRow(c.dy + i) + static_cast<size_t>(c.dx) * bytes;
    for (int j = 0; j < c.w; ++j) {
      const unsigned keep = m[j], take = 255u - keep;
      for (int k = 0; k < bytes; ++k) {
        BYTE& d = to[j * bytes + k];
        // Divided by 255 and rounded, so that a full mask keeps the
        // destination exactly and an empty one takes the source exactly.
        d = static_cast<BYTE>((d * keep + from[j * bytes + k] * take + 127u) / 255u);
      }
    }
  }
}

void CRV_DIBBase::ResizeInto(CRV_DIBBase& destination, int interpolation) const {
  IplImage source{}, target{};
  if (!DescribeDib(*this, source) || !DescribeDib(destination, target)) return;
  if (source.nChannels != target.nChannels) return;
  WrapIplResize(&source, &target, target.width, source.width, target.height, source.height,
                IplInterpolation(interpolation));
}

bool CRV_DIBBase::RotateFrom(const CRV_DIBBase& source, float centreX, float centreY, float angle) {
  if (source.IsPremultiplied() && !IsEmpty()) m_flags |= RVDIB_FLAG_PREMULTIPLIED;
  IplImage from{}, to{};
  if (!DescribeDib(source, from) || !DescribeDib(*this, to) || from.nChannels != to.nChannels) return false;
  double shiftX = 0, shiftY = 0;
  WrapIplGetRotateShift(centreX, centreY, angle, &shiftX, &shiftY);
  WrapIplRotate(&from, &to, angle, shiftX, shiftY, IPL_INTER_LINEAR);
  return true;
}

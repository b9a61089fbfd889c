/*
 * Builds a new picture from part of an existing one and hands its memory to a DIBData record. Load
 * picks one of three routes: a straight cut-out, scaling or tiling to a given size, or a
 * nine-slice resize that keeps the borders at their own size. The routes build on each other: the
 * nine-slice draws its pieces through CRV_DIBBase, which comes back to this loader for each piece,
 * and scaling starts from a cut-out unless it can stretch directly. The result is an owned picture
 * that takes its premultiplied flag from the source.
 */
#include "gfx/dib/CRV_DIBLoaderFromDIB.h"

#include <algorithm>
#include <cstring>

#include "foundation/ipl/IplWrappers.h"
#include "gfx/dib/CRV_DIBBase.h"
#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibIplView.h"
#include "gfx/dib/DibPixelFunctions.h"

namespace rvlibs::graphics {
namespace {

int DIBLoaderFromDIBWidth(const RECT& r) { return r.right - r.left; }
int DIBLoaderFromDIBHeight(const RECT& r) { return r.bottom - r.top; }

// Moves a picture's memory into the loader record.
void Hand(CRV_DIBBase& picture, DIBData& data) {
  // Detach leaves the picture empty, so its destructor doesn't free the memory that data now
  // holds. It also writes data.flags, so callers set their own flags after this call.
  picture.Detach(data.header, data.bits, data.flags);
}

}  // namespace

// The rectangles are kept as pointers and read only in Load, so they must live until then. Mode
// bits above the low 16 are dropped.
CRV_DIBLoaderFromDIB::CRV_DIBLoaderFromDIB(const CRV_DIBBase& source, const RECT* sourceRect, int width, int height,
                                           DWORD modeFlags, const RECT* edgeModes, const RECT* borders,
                                           int interpolation)
    : m_source(source),
      m_sourceRect(sourceRect),
      m_width(width),
      m_height(height),
      m_modeFlags(modeFlags & 0xFFFF),
      m_edgeModes(edgeModes),
      m_borders(borders),
      m_interpolation(interpolation) {}

bool CRV_DIBLoaderFromDIB::Load(DIBData& data) {
  // A zero in either dimension means no scaling, whatever the mode and borders say.
  if (m_width == 0 || m_height == 0) return CutOut(m_sourceRect, data);
  if (!m_borders) {
    const RECT whole{0, 0, m_source.GetWidth(), m_source.GetHeight()};
    return Scaled(m_sourceRect ? *m_sourceRect : whole, m_width, m_height, m_modeFlags, data);
  }
  return NineSlice(data);
}

bool CRV_DIBLoaderFromDIB::CutOut(const RECT* rect, DIBData& data) const {
  if (!rect || m_source.IsEmpty()) return false;
  const RECT r = *rect;
  // The rectangle is refused, not clipped, when it is empty or crosses an edge. The row copy below
  // relies on this to stay inside the source.
  if (r.left < 0 || r.top < 0 || r.right > m_source.GetWidth() || r.bottom > m_source.GetHeight() ||
      r.left >= r.right || r.top >= r.bottom)
    return false;
  const int bitCount = m_source.GetBitCount();
  // These depths use whole bytes per pixel, so a column can be found by multiplying.
  if (bitCount != 8 && bitCount != 24 && bitCount != 32) return false;
  CRV_DIBBase result;
  if (!result.Create(DIBLoaderFromDIBWidth(r), DIBLoaderFromDIBHeight(r), bitCount, 0)) return false;
  const BITMAPINFOHEADER& sh = m_source.GetHeader()->bmiHeader;
  const int colours = DibColourCount(sh);
  const BYTE* sourceHeader = reinterpret_cast<const BYTE*>(m_source.GetHeader());
  BITMAPINFO* header = result.GetHeader();
  std::memcpy(header, sourceHeader, sizeof(BITMAPINFOHEADER));
  // The colour table follows the header, whatever its size; the bit-field
  // masks stand at the same place in every header size, which the copy's
  // 40-byte header puts right after itself.
  const size_t tableOffset = std::max<size_t>(sh.biSize, sizeof(BITMAPINFOHEADER));
  std::memcpy(header->bmiColors, sourceHeader + tableOffset, sizeof(RGBQUAD) * colours);
  const bool masked = sh.biCompression == BI_BITFIELDS && bitCount == 32;
  if (masked) std::memcpy(header->bmiColors, sourceHeader + sizeof(BITMAPINFOHEADER), 3 * sizeof(DWORD));
  // The copied header still describes the source, so its size, dimensions and compression are set
  // for the new picture. The positive height makes it bottom-up even when the source is stored
  // top-down; GetRow counts from the top, so the row copy needs no special case.
  header->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header->bmiHeader.biWidth = DIBLoaderFromDIBWidth(r);
  header->bmiHeader.biHeight = DIBLoaderFromDIBHeight(r);
  header->bmiHeader.biCompression = masked ? BI_BITFIELDS : BI_RGB;
  header->bmiHeader.biSizeImage = 0;
  const int bytes = bitCount / 8;
  // Whole strides (pad bytes included) where the source row has them, but
  // never past the end of a source row.
  const size_t available = static_cast<size_t>(m_source.GetStride()) - static_cast<size_t>(r.left) * bytes;
  const size_t wanted = bitCount == 8 ? static_cast<size_t>(DIBLoaderFromDIBWidth(r)) : static_cast<size_t>(result.GetStride());
  const size_t rowBytes = std::min(wanted, available);
  for (int j = 0; j < DIBLoaderFromDIBHeight(r); ++j)
    std::memcpy(result.GetRow(j), m_source.GetRow(r.top + j) + static_cast<size_t>(r.left) * bytes, rowBytes);
  Hand(result, data);
  data.flags = RVDIB_FLAG_OWNED | (m_source.IsPremultiplied() ? RVDIB_FLAG_PREMULTIPLIED : 0);
  return true;
}

// In flags, 1 stretches, 2 repeats across and 4 repeats down. Tiling comes first and stretching
// last, so 1 with 2 repeats the part to the full width and then stretches it only in height. If
// the size already matches, or isn't positive, the part is just cut out.
bool CRV_DIBLoaderFromDIB::Scaled(const RECT& s, int width, int height, DWORD flags, DIBData& data) const {
  if (width <= 0 || height <= 0 || (width == DIBLoaderFromDIBWidth(s) && height == DIBLoaderFromDIBHeight(s))) return CutOut(&s, data);
  CRV_DIBBase result;
  if (!result.Create(width, height, m_source.GetBitCount(), 0)) return false;
  // A plain stretch scales straight from the source's rectangle: the same
  // pixels as scaling a cut-out of it, without copying the rectangle first.
  IplImage from{}, to{};
  IplROI part{};
  // The short cut needs a stretch without tiling, and both pictures must be describable as images
  // with equal channel counts. Otherwise the longer way below does the work.
  if ((flags & (2 | 4)) == 0 && (flags & 1) && DescribeDibPart(m_source, s, from, part) && DescribeDib(result, to) &&
      from.nChannels == to.nChannels) {
    WrapIplResize(&from, &to, width, DIBLoaderFromDIBWidth(s), height, DIBLoaderFromDIBHeight(s), IplInterpolation(m_interpolation));
    Hand(result, data);
    data.flags = RVDIB_FLAG_OWNED | (m_source.IsPremultiplied() ? RVDIB_FLAG_PREMULTIPLIED : 0);
    return true;
  }
  CRV_DIBBase current;
  rvlibs::graphics::CRV_DIBLoaderFromDIB cut(m_source, &s, 0, 0, 0, nullptr, nullptr, 1);
  // The cut-out also checks s. An empty rectangle fails here, which matters because the tiling
  // loops step by its width and height and would never end on zero.
  if (!current.Load(cut)) return false;
  const int bitCount = m_source.GetBitCount();
  int workWidth = DIBLoaderFromDIBWidth(s);
  if (flags & 2) {
    CRV_DIBBase tiled;
    if (!tiled.Create(width, DIBLoaderFromDIBHeight(s), bitCount, 0)) return false;
    // A width of 100 with a part 30 wide pastes at 0, 30, 60 and 90, and PasteInto clips the last
    // copy to 10 columns.
    for (int x = 0; x < width; x += DIBLoaderFromDIBWidth(s)) current.PasteInto(tiled, x, 0);
    current.TakeOver(tiled);
    // The strip is now as wide as the result, and the vertical pass must repeat it at that width.
    workWidth = width;
  }
  if (flags & 4) {
    CRV_DIBBase tiled;
    if (!tiled.Create(workWidth, height, bitCount, 0)) return false;
    for (int y = 0; y < height; y += DIBLoaderFromDIBHeight(s)) current.PasteInto(tiled, 0, y);
    current.TakeOver(tiled);
  }
  if (flags & 1)
    current.ResizeInto(result, m_interpolation);
  else
    current.PasteInto(result, 0, 0);
  Hand(result, data);
  data.flags = RVDIB_FLAG_OWNED | (m_source.IsPremultiplied() ? RVDIB_FLAG_PREMULTIPLIED : 0);
  return true;
}

// The fields of the borders rectangle are thicknesses, not coordinates, and those of the edge
// modes are mode flags for each side. Without edge modes, the edges use the same mode as the
// centre.
bool CRV_DIBLoaderFromDIB::NineSlice(DIBData& data) const {
  const RECT none{0, 0, 0, 0};
  const RECT S = m_sourceRect ? *m_sourceRect : none;
  const RECT B = m_borders ? *m_borders : none;
  const LONG mode = static_cast<LONG>(m_modeFlags);
  const RECT E = m_edgeModes ? *m_edgeModes : RECT{mode, mode, mode, mode};
  const int W = m_width, H = m_height;
  // With no borders there is only a centre, so plain scaling does the same job.
  if (W <= 0 || H <= 0 || (B.left == 0 && B.top == 0 && B.right == 0 && B.bottom == 0))
    return Scaled(S, W, H, m_modeFlags, data);
  CRV_DIBBase result;
  if (!result.Create(W, H, m_source.GetBitCount(), 0)) return false;
  struct Piece {
    RECT source, target;
    DWORD mode;
    bool wanted;
  };
  // The order is centre, four edges, four corners. With a 30 by 30 source, borders of 10 and a 100
  // by 50 result, the centre goes from (10,10)-(20,20) to (10,10)-(90,40) and the top right corner
  // from (20,0)-(30,10) to (90,0)-(100,10). Source and target corners are equal in size, so mode 0
  // copies them unscaled.
  const Piece pieces[] = {
      {{S.left + B.left, S.top + B.top, S.right - B.right, S.bottom - B.bottom},
       {B.left, B.top, W - B.right, H - B.bottom}, m_modeFlags, true},
      {{S.left, S.top + B.top, S.left + B.left, S.bottom - B.bottom}, {0, B.top, B.left, H - B.bottom},
       static_cast<DWORD>(E.left), B.left != 0},
      {{S.left + B.left, S.top, S.right - B.right, S.top + B.top}, {B.left, 0, W - B.right, B.top},
       static_cast<DWORD>(E.top), B.top != 0},
      {{S.right - B.right, S.top + B.top, S.right, S.bottom - B.bottom}, {W - B.right, B.top, W, H - B.bottom},
       static_cast<DWORD>(E.right), B.right != 0},
      {{S.left + B.left, S.bottom - B.bottom, S.right - B.right, S.bottom}, {B.left, H - B.bottom, W - B.right, H},
       static_cast<DWORD>(E.bottom), B.bottom != 0},
      {{S.left, S.top, S.left + B.left, S.top + B.top}, {0, 0, B.left, B.top}, 0, B.left != 0 && B.top != 0},
      {{S.right - B.right, S.top, S.right, S.top + B.top}, {W - B.right, 0, W, B.top}, 0,
       B.right != 0 && B.top != 0},
      {{S.right - B.right, S.bottom - B.bottom, S.right, S.bottom}, {W - B.right, H - B.bottom, W, H}, 0,
       B.right != 0 && B.bottom != 0},
      {{S.left, S.bottom - B.bottom, S.left + B.left, S.bottom}, {0, H - B.bottom, B.left, H}, 0,
       B.left != 0 && B.bottom != 0},
  };
  for (const Piece& p : pieces) {
    // Borders wider than the result give the centre or an edge a target of zero or negative size.
    // Such pieces must be skipped here, because scaling treats those sizes as a request for an
    // unscaled cut-out and would paste the whole piece. With a width of 15 and side borders of 10,
    // the centre would run from 10 to 5.
    if (!p.wanted || DIBLoaderFromDIBWidth(p.source) <= 0 || DIBLoaderFromDIBHeight(p.source) <= 0 || DIBLoaderFromDIBWidth(p.target) <= 0 || DIBLoaderFromDIBHeight(p.target) <= 0)
      continue;
    // Later pieces cover earlier ones where they overlap. A piece that can't be made is left out,
    // and the load still succeeds.
    result.DrawSourcePartInto(m_source, p.source, p.target, p.mode, m_interpolation);
  }
  Hand(result, data);
  data.flags = RVDIB_FLAG_OWNED | (m_source.IsPremultiplied() ? RVDIB_FLAG_PREMULTIPLIED : 0);
  return true;
}

}  // namespace rvlibs::graphics

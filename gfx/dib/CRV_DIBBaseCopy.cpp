// Copies, scaling, nine-slice resizing and bit-depth conversion of pictures.
#include "gfx/dib/CRV_DIBBase.h"
#include "gfx/dib/CRV_DIBLoaderFromDIB.h"
#include "gfx/dib/DibRowConverters.h"

// Passing a size of 0 by 0 makes the loader cut the rectangle out unscaled. The rectangle must lie
// wholly inside the source and not be empty, otherwise the load fails and the name and placement
// stay as they were.
bool CRV_DIBBase::CopyFrom(const CRV_DIBBase& source, const RECT& rect) {
  rvlibs::graphics::CRV_DIBLoaderFromDIB loader(source, &rect, 0, 0, 0, nullptr, nullptr, 1);
  // Read before Load changes this picture, because source may be this same object.
  const std::string name = source.GetName();
  if (!Load(loader)) return false;
  m_name = name;
  m_placement = rect;
  return true;
}

// A width or height of 0 turns this into a plain cut-out, and that needs a sourceRect; with a null
// one it fails. The placement changes only when a rectangle was given.
bool CRV_DIBBase::CopyScaled(const CRV_DIBBase& source, const RECT* sourceRect, int width, int height,
                             DWORD modeFlags, int interpolation) {
  rvlibs::graphics::CRV_DIBLoaderFromDIB loader(source, sourceRect, width, height, modeFlags, nullptr, nullptr,
                                                interpolation);
  const std::string name = source.GetName();
  if (!Load(loader)) return false;
  m_name = name;
  if (sourceRect) m_placement = *sourceRect;
  return true;
}

bool CRV_DIBBase::CopyNineSlice(const CRV_DIBBase& source, const RECT* sourceRect, int width, int height,
                                DWORD modeFlags, const RECT* edgeModes, const RECT* borders, int interpolation) {
  const RECT none{0, 0, 0, 0};
  // The loader takes null borders to mean plain scaling, so a zero rectangle stands in to keep it
  // on the nine-slice path. Null edgeModes are passed on and make the edges use modeFlags.
  rvlibs::graphics::CRV_DIBLoaderFromDIB loader(source, sourceRect, width, height, modeFlags, edgeModes,
                                                borders ? borders : &none, interpolation);
  const std::string name = source.GetName();
  if (!Load(loader)) return false;
  m_name = name;
  if (sourceRect) m_placement = *sourceRect;
  return true;
}

void CRV_DIBBase::DrawSourcePartInto(const CRV_DIBBase& source, const RECT& sourceRect, const RECT& destinationRect,
                                     DWORD modeFlags, int interpolation) {
  CRV_DIBBase piece;
  // If the piece can't be made, this picture is left untouched.
  if (!piece.CopyScaled(source, &sourceRect, destinationRect.right - destinationRect.left,
                        destinationRect.bottom - destinationRect.top, modeFlags, interpolation))
    return;
  piece.PasteInto(*this, destinationRect.left, destinationRect.top);
}

bool CRV_DIBBase::ConvertBitDepth(int bitCount) {
  if (!IsOwned() || IsEmpty()) return false;
  CRV_DIBBase converted;
  if (bitCount == 24) {
    if (GetBitCount() == 24) return false;
    if (!converted.Create(GetWidth(), GetHeight(), 24, 0) ||
        !ConvertRowsTo24(m_header, m_bits, converted.m_header, converted.m_bits))
      return false;
  } else if (bitCount == 8) {
    // The grey conversion reads 24-bit rows, so other depths go through 24 bits first. The depth
    // test has to come before the call, since converting 24 to 24 returns false.
    if (GetBitCount() != 24 && !ConvertBitDepth(24)) return false;
    if (!converted.Create(GetWidth(), GetHeight(), 8, 256) ||
        !ConvertRowsToGrey(m_header, m_bits, converted.m_header, converted.m_bits))
      return false;
  } else {
    return false;
  }
  if (!CopyFrom(converted, RECT{0, 0, converted.GetWidth(), converted.GetHeight()})) return false;
  // Neither 24-bit nor 8-bit pixels carry an alpha channel, so the premultiplied bit must not stay
  // set; drawing would otherwise choose the alpha path.
  m_flags &= ~2u;
  return true;
}

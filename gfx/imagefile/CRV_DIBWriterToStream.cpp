/*
 * Lays out a BMP image field by field in little-endian order, independent of struct padding, and
 * sends headers, colour entries and pixels in file order. Write also corrects the size field in
 * the caller's header, which the const record does not protect.
 */
#include "gfx/imagefile/CRV_DIBWriterToStream.h"

#include <cstdlib>

#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/imagefile/IRVOutputStream.h"

namespace rvlibs::graphics {
namespace {

// Lowest byte first: 0x4D42 goes out as 42 4D, the letters "BM" that open a BMP file.
void Put16(uint8_t* p, uint32_t v) { p[0] = v & 0xFF, p[1] = (v >> 8) & 0xFF; }
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}

}  // namespace

bool CRV_DIBWriterToStream::Write(const DIBData& data) {
  if (!data.header || !data.bits) return false;
  BITMAPINFOHEADER& h = data.header->bmiHeader;
  const uint32_t standardSize =
      static_cast<uint32_t>(DibStride(h.biWidth, h.biBitCount)) * static_cast<uint32_t>(std::abs(h.biHeight));
  // Only the rows the header describes exist in memory, whatever the size
  // field says.
  h.biSizeImage = standardSize;
  // Bit-field pictures keep three channel masks where the colour table starts; counted as three
  // more entries, they are written by the same loop.
  const uint32_t masks = h.biCompression == BI_BITFIELDS ? 3 : 0;
  const uint32_t colours = static_cast<uint32_t>(DibColourCount(h)) + masks;
  // An 8-bit picture with 256 colours has its pixels at 14 + 40 + 1024 = 1078.
  const uint32_t offset = 14 + 40 + 4 * colours;
  uint8_t file[14];
  Put16(file, 0x4D42);
  Put32(file + 2, offset + h.biSizeImage);
  Put32(file + 6, 0);
  Put32(file + 10, offset);
  uint8_t info[40];
  Put32(info, 40);
  Put32(info + 4, static_cast<uint32_t>(h.biWidth));
  // The cast keeps the bits of a negative height, so a top-down picture stays marked as one.
  Put32(info + 8, static_cast<uint32_t>(h.biHeight));
  Put16(info + 12, h.biPlanes);
  Put16(info + 14, h.biBitCount);
  Put32(info + 16, h.biCompression);
  Put32(info + 20, h.biSizeImage);
  Put32(info + 24, static_cast<uint32_t>(h.biXPelsPerMeter));
  Put32(info + 28, static_cast<uint32_t>(h.biYPelsPerMeter));
  Put32(info + 32, h.biClrUsed);
  Put32(info + 36, h.biClrImportant);
  // Stream errors are not reported: the writer answers for the picture.
  m_stream.Write(file, sizeof file);
  m_stream.Write(info, sizeof info);
  for (uint32_t i = 0; i < colours; ++i) {
    const RGBQUAD& c = data.header->bmiColors[i];
    const uint8_t entry[4] = {c.rgbBlue, c.rgbGreen, c.rgbRed, c.rgbReserved};
    m_stream.Write(entry, sizeof entry);
  }
  m_stream.Write(data.bits, h.biSizeImage);
  return true;
}

}  // namespace rvlibs::graphics

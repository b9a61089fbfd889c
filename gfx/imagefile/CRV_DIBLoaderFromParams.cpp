/*
 * Checks the requested size, depth and colour count, allocates header and pixels together, and
 * only then fills them in; if either block is missing, both go to FreeDIBData.
 */
#include "gfx/imagefile/CRV_DIBLoaderFromParams.h"

#include <cstring>

#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/dib/HeapBlock.h"
#include "gfx/imagefile/DibLimits.h"
#include "platform/base/DibTypes.h"

namespace rvlibs::graphics {

bool CRV_DIBLoaderFromParams::Load(DIBData& data) {
  data = DIBData{};
  if (!IsAcceptedDibSize(m_width, m_height, m_bitCount) || m_coloursUsed < 0 || m_coloursUsed > 256) return false;
  data.flags = RVDIB_FLAG_OWNED;
  const size_t headerSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
  data.header = static_cast<BITMAPINFO*>(AllocIfNonZero(headerSize));
  // Counted in four-byte units, as rows are padded to four bytes. For 10 by 10 at 8 bits with 256
  // colours: (256 + 10 * 12 / 4) * 4 + 44 = 1188.
  const size_t bitsSize =
      (static_cast<size_t>(m_coloursUsed) + static_cast<size_t>(m_height) * DibStride(m_width, m_bitCount) / 4) * 4 +
      44;
  data.bits = static_cast<BYTE*>(AllocIfNonZero(bitsSize));
  if (!data.header || !data.bits) {
    FreeDIBData(data);
    return false;
  }
  std::memset(data.header, 0, headerSize);
  BITMAPINFOHEADER& h = data.header->bmiHeader;
  h = DibHeader(m_width, m_height, static_cast<WORD>(m_bitCount));
  h.biClrUsed = static_cast<DWORD>(m_coloursUsed);
  // The ramp fills all 256 entries, whatever m_coloursUsed says.
  for (int i = 0; i < 256; ++i) {
    RGBQUAD& c = data.header->bmiColors[i];
    c.rgbBlue = c.rgbGreen = c.rgbRed = static_cast<BYTE>(i);
    c.rgbReserved = 0;
  }
  std::memset(data.bits, 0, bitsSize);
  return true;
}

}  // namespace rvlibs::graphics

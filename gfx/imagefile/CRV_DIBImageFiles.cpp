// The JPEG and PNG loaders and the JPEG writer over the platform's codecs.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/imagefile/CRV_DIBLoaderFromGDIPlus.h"
#include "gfx/imagefile/CRV_DIBLoaderFromJPG.h"
#include "gfx/imagefile/CRV_DIBWriterToJPG.h"
#include "gfx/imagefile/DecodeIntoDIB.h"
#include "platform/imaging/ImageCodecs.h"

bool CRV_DIBLoaderFromJPG::Load(DIBData& data) {
  if (m_path.empty()) return false;
  return DecodeIntoDIB([&](const auto& allocate) { return lumira::imaging::DecodeJpegFile(m_path.c_str(), allocate); },
                       24, data);
}

bool CRV_DIBWriterToJPG::Write(const DIBData& data) {
  if (!data.header || !data.bits || m_path.empty()) return false;
  const BITMAPINFOHEADER& h = data.header->bmiHeader;
  if (h.biBitCount != 24 || h.biCompression != BI_RGB) return false;
  const float q = std::clamp(std::isnan(m_quality) ? 0.0f : m_quality, 0.0f, 1.0f);
  const int quality = static_cast<int>(q * 100.0f + 0.5f);
  return lumira::imaging::EncodeJpegFile(m_path.c_str(), data.bits, h.biWidth, std::abs(h.biHeight), h.biHeight > 0,
                                         quality);
}

namespace rvlibs::graphics {

bool CRV_DIBLoaderFromGDIPlus::Load(DIBData& data) {
  if (m_path.empty()) return false;
  const bool ok = DecodeIntoDIB(
      [&](const auto& allocate) { return lumira::imaging::DecodePngFile(m_path.c_str(), allocate); }, 32, data);
  if (!ok) return false;
  if (m_format == 6) {
    data.flags |= RVDIB_FLAG_PREMULTIPLIED;
    return true;
  }
  // The other formats drop alpha: the colours are taken as they are stored
  // over black, which is what premultiplied pixels are.
  BITMAPINFOHEADER& h = data.header->bmiHeader;
  const int height = std::abs(h.biHeight);
  if (m_format == 2) {
    for (int y = 0; y < height; ++y) {
      BYTE* row = GetRowPointer(data.header, data.bits, y, h.biHeight);
      for (int x = 0; x < h.biWidth; ++x) row[x * 4 + 3] = 0;
    }
    return true;
  }
  // 24-bit: rows are packed down in place (a 24-bit row never needs more
  // room than the 32-bit row it comes from).
  const int from = DibStride(h.biWidth, 32), to = DibStride(h.biWidth, 24);
  for (int y = 0; y < height; ++y) {
    const BYTE* in = data.bits + static_cast<size_t>(y) * from;
    BYTE* out = data.bits + static_cast<size_t>(y) * to;
    for (int x = 0; x < h.biWidth; ++x) out[x * 3] = in[x * 4], out[x * 3 + 1] = in[x * 4 + 1], out[x * 3 + 2] = in[x * 4 + 2];
  }
  h.biBitCount = 24;
  return true;
}

}  // namespace rvlibs::graphics

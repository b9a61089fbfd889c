#include "imaging/import/CBmpImport.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/dib/DibRowConverters.h"
#include "gfx/imagefile/CRV_DIBLoaderFromBMP.h"
#include "gfx/imagefile/DibLimits.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/dib/FastMemory.h"
#include "platform/base/CRT.h"
#include "platform/base/LittleEndian.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/CodecFiles.h"

namespace {

constexpr size_t kHeadersSize = 54;

bool IsReadableCompression(const BITMAPINFOHEADER& h) {
  return h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32));
}

// 1-bit rows through their two-entry colour table.
void Convert1BitRows(const BITMAPINFO* source, const BYTE* bits, const BITMAPINFO* target, BYTE* out) {
  const int width = source->bmiHeader.biWidth, height = std::abs(source->bmiHeader.biHeight);
  const RGBQUAD* table = source->bmiColors;
  for (int y = 0; y < height; ++y) {
    const BYTE* in = GetRowPointer(source, bits, y, source->bmiHeader.biHeight);
    BYTE* row = GetRowPointer(target, out, y, target->bmiHeader.biHeight);
    for (int x = 0; x < width; ++x) {
      const RGBQUAD& c = table[(in[x / 8] >> (7 - x % 8)) & 1];
      row[x * 3] = c.rgbBlue, row[x * 3 + 1] = c.rgbGreen, row[x * 3 + 2] = c.rgbRed;
    }
  }
}

}  // namespace

int CBmpImport::Open(const char* name) {
  m_name = name ? name : "";
  m_hasName = name != nullptr;
  const size_t n = m_name.size();
  return n >= 3 && _stricmp(m_name.c_str() + n - 3, "bmp") == 0 ? IMPORT_OK : IMPORT_UNSUPPORTED;
}

int CBmpImport::GetImageInfo(IMAGE_IMPORT_INFO* info, int, const IMAGE_READ_OPTIONS*) {
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!info) return IMPORT_BAD_ARGUMENT;
  std::vector<uint8_t> head;
  if (!lumira::imaging::codec::ReadFileStart(m_name.c_str(), kHeadersSize, head) || head.size() < kHeadersSize ||
      head[0] != 'B' || head[1] != 'M')
    return IMPORT_UNSUPPORTED;
  BITMAPINFOHEADER h{};
  uint32_t headerSize = 0;
  le::Get(head.data(), head.size(), 14, headerSize);
  le::Get(head.data(), head.size(), 18, h.biWidth);
  le::Get(head.data(), head.size(), 22, h.biHeight);
  le::Get(head.data(), head.size(), 28, h.biBitCount);
  le::Get(head.data(), head.size(), 30, h.biCompression);
  if (headerSize < 40 || !IsReadableCompression(h)) return IMPORT_UNSUPPORTED;
  // One cap for every depth, computed in 64 bits: a forged size is refused
  // before anything is allocated.
  const int64_t width = h.biWidth, height = h.biHeight < 0 ? -int64_t{h.biHeight} : int64_t{h.biHeight};
  if (!IsAcceptedDibSize(width, height, h.biBitCount)) return IMPORT_FAILED;
  *info = IMAGE_IMPORT_INFO{0, 1, static_cast<int>(width), static_cast<int>(height),
                            ImportStride(static_cast<int>(width)) * static_cast<int>(height), kCapabilities};
  return IMPORT_OK;
}

int CBmpImport::ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS*) {
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!header || !pixels) return IMPORT_BAD_ARGUMENT;
  IMAGE_IMPORT_INFO info{};
  if (const int result = GetImageInfo(&info, 1, nullptr); result != IMPORT_OK) return result;
  if (uint64_t(ImportStride(info.width)) * info.height > size) return IMPORT_BAD_ARGUMENT;
  DIBData data;
  rvlibs::graphics::CRV_DIBLoaderFromBMP loader(m_name.c_str());
  if (!loader.Load(data) || !data.header || !data.bits) {
    FreeDIBData(data);
    return IMPORT_FAILED;
  }
  const BITMAPINFOHEADER& source = data.header->bmiHeader;
  int result = IMPORT_FAILED;
  if (source.biWidth == info.width && std::abs(source.biHeight) == info.height) {
    BITMAPINFO target{};
    InitDibHeader(&target.bmiHeader, info.width, info.height, 24);
    bool ok = true;
    if (source.biBitCount == 24) {
      for (int y = 0; y < info.height; ++y)
        FastCopyMemory(GetRowPointer(&target, pixels, y, info.height),
                       GetRowPointer(data.header, data.bits, y, source.biHeight), info.width * 3);
    } else if (source.biBitCount == 1) {
      Convert1BitRows(data.header, data.bits, &target, pixels);
    } else {
      ok = ConvertRowsTo24(data.header, data.bits, &target, pixels);
    }
    if (ok) {
      *header = target.bmiHeader;
      result = IMPORT_OK;
    } else {
      result = IMPORT_NO_CONVERTER;
    }
  }
  FreeDIBData(data);
  return result;
}

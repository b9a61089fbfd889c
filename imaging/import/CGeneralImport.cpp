#include "imaging/import/CGeneralImport.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/dib/DibRowConverters.h"
#include "gfx/imagefile/CRV_DIBLoaderFromBMP.h"
#include "gfx/imagefile/CRV_DIBLoaderFromGDIPlus.h"
#include "gfx/imagefile/CRV_DIBLoaderFromJPG.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

// The loader for the file's format, told by its first bytes.
std::unique_ptr<IRV_DIBLoader> LoaderFor(const char* path) {
  std::vector<uint8_t> head;
  if (!lumira::imaging::codec::ReadFileStart(path, 8, head) || head.size() < 4) return nullptr;
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return std::make_unique<CRV_DIBLoaderFromJPG>(path);
  if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
    return std::make_unique<rvlibs::graphics::CRV_DIBLoaderFromGDIPlus>(path, 24);
  if (head[0] == 'B' && head[1] == 'M') return std::make_unique<rvlibs::graphics::CRV_DIBLoaderFromBMP>(path);
  return nullptr;
}

}  // namespace

int CGeneralImport::Open(const char* name) {
  m_name = name ? name : "";
  m_hasName = name != nullptr;
  return IMPORT_OK;
}

int CGeneralImport::GetImageInfo(IMAGE_IMPORT_INFO* info, int kind, const IMAGE_READ_OPTIONS*) {
  if (kind != 1 || !info) return IMPORT_BAD_ARGUMENT;
  if (!m_hasName) return IMPORT_NO_NAME;
  int width = 0, height = 0;
  if (!lumira::imaging::ReadImageFileSize(m_name.c_str(), width, height)) return IMPORT_NO_NAME;
  if (width <= 0 || height <= 0) return IMPORT_FAILED;
  *info = IMAGE_IMPORT_INFO{0, 1, width, height, ImportStride(width) * height, kCapabilities};
  return IMPORT_OK;
}

int CGeneralImport::ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS*) {
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!header || !pixels) return IMPORT_BAD_ARGUMENT;
  std::unique_ptr<IRV_DIBLoader> loader = LoaderFor(m_name.c_str());
  DIBData data;
  if (!loader || !loader->Load(data) || !data.header || !data.bits) {
    FreeDIBData(data);
    return IMPORT_UNSUPPORTED;
  }
  const BITMAPINFOHEADER& source = data.header->bmiHeader;
  const int width = source.biWidth, height = std::abs(source.biHeight);
  int result = IMPORT_FAILED;
  if (width == header->biWidth && height == header->biHeight && uint64_t(ImportStride(width)) * height <= size) {
    BITMAPINFO target{};
    target.bmiHeader = *header;
    target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 24;
    target.bmiHeader.biCompression = BI_RGB;
    target.bmiHeader.biSizeImage = static_cast<DWORD>(ImportStride(width) * height);
    target.bmiHeader.biClrUsed = target.bmiHeader.biClrImportant = 0;
    bool ok = false;
    if (source.biBitCount == 24 && source.biCompression == BI_RGB) {
      for (int y = 0; y < height; ++y)
        std::memcpy(GetRowPointer(&target, pixels, y, height),
                    GetRowPointer(data.header, data.bits, y, source.biHeight), static_cast<size_t>(width) * 3);
      ok = true;
    } else if (source.biCompression == BI_RGB || source.biCompression == BI_BITFIELDS) {
      ok = ConvertRowsTo24(data.header, data.bits, &target, pixels);
    }
    if (ok) {
      *header = target.bmiHeader;
      result = IMPORT_OK;
    }
  }
  FreeDIBData(data);
  return result;
}

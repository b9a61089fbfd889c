/*
 * Encodes a 24-bit uncompressed DIB as JPEG in memory and then writes the bytes to the target
 * name, with the quality taken from the options if they supply one.
 */
#include "imaging/export/CJpegExport.h"

#include <cstdio>
#include <vector>

#include "imaging/export/CExportOptions.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"

void CJpegExport::InitFormat() {
  SetFormatEntry(".jpg", 62248, 62249);
}

// The new object starts with no references, so AddRef creates the one the caller owns. Its quality
// starts at 75, whereas Write without options uses 95.
int CJpegExport::CreateOptions(IImageExportOptions** options) {
  if (!options) return EXPORT_BAD_ARGUMENT;
  *options = new CJpegExportOptions;
  (*options)->AddRef();
  return EXPORT_OK;
}

int CJpegExport::Write(int, const BITMAPINFOHEADER* header, int size, const BYTE* pixels, int,
                       IImageExportOptions* options) {
  if (GetTargetName().empty()) return EXPORT_NO_NAME;
  Pixels p{};
  // A refusal code goes back to the caller unchanged, before the header fields are read.
  if (const int refused = TakePixels(header, size, pixels, p)) return refused;
  if (header->biBitCount != 24 || header->biCompression != BI_RGB) return EXPORT_FAILED;
  int quality = kDefaultQuality;
  const void* value = nullptr;
  if (options && options->QueryValue("IID_JPEG_QUALITY", &value) == EXPORT_OK && value)
    quality = *static_cast<const int*>(value);
  std::vector<uint8_t> file;
  if (!lumira::imaging::EncodeJpegMemory(p.bits, p.width, p.height, p.bottomUp, quality, file) ||
      !lumira::imaging::codec::WriteWholeFile(GetTargetName().c_str(), file.data(), file.size()))
    return EXPORT_FAILED;
  return EXPORT_OK;
}

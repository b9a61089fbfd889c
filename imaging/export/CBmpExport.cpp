/*
 * Builds the complete bitmap file in a memory stream and only then writes it under the name that
 * Open stored, so Open must come first and a failure while building never reaches the target.
 */
#include "imaging/export/CBmpExport.h"

#include <cstdio>
#include <cstring>

#include "gfx/dib/DIBData.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "gfx/imagefile/CRV_DIBWriterToStream.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/CodecFiles.h"

void CBmpExport::InitFormat() {
  SetFormatEntry(".bmp", 62250, 62251);
}

int CBmpExport::Write(int, const BITMAPINFOHEADER* header, int size, const BYTE* pixels, int, IImageExportOptions*) {
  if (GetTargetName().empty()) return EXPORT_NO_NAME;
  Pixels p{};
  // Relies on EXPORT_OK being 0, so that any other code is passed on.
  if (const int refused = TakePixels(header, size, pixels, p)) return refused;
  const int bits = header->biBitCount;
  if ((bits != 16 && bits != 24 && bits != 32) || header->biCompression != BI_RGB) return EXPORT_FAILED;
  // The writer sets the size field from the rows; the caller's header stays
  // as it is.
  BITMAPINFO info{};
  info.bmiHeader = *header;
  // The caller's header may declare a longer size than this copy has, so it is set anew; a
  // biClrUsed of 0 declares no colour table.
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biClrUsed = 0;
  DIBData data;
  data.header = &info;
  data.bits = const_cast<BYTE*>(p.bits);
  CRVMemoryStream stream;
  if (!rvlibs::graphics::CRV_DIBWriterToStream(stream).Write(data)) return EXPORT_FAILED;
  const std::vector<uint8_t>& file = stream.Data();
  if (!lumira::imaging::codec::WriteWholeFile(GetTargetName().c_str(), file.data(), file.size()))
    return EXPORT_FAILED;
  return EXPORT_OK;
}

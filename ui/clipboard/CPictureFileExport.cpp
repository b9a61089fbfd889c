/*
 * Checks a packed 24-bit DIB and writes it in the format the path's extension names, ignoring
 * case. JPEG encodes the picture rows, while BMP puts a 14-byte file header in front of the
 * unchanged DIB bytes.
 */
#include "ui/clipboard/CPictureFileExport.h"

#include <vector>

#include "foundation/paths/RvPath.h"
#include "platform/base/LittleEndian.h"
#include "platform/gdi/PackedDib.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"

int CPictureFileExport::ExportDib24(const char* path, const BYTE* dib, size_t size) {
  lumira::gdi::PackedDib picture;
  // Code 2 also covers a null path, an unreadable DIB and other bit depths.
  if (!path || !lumira::gdi::ReadPackedDib(dib, size, picture) || picture.format.BitCount() != 24) return 2;
  CString extension = RvOSAL::RvPath(path).GetExtensionString();
  extension.MakeLower();
  if (extension == ".jpg" || extension == ".jpeg") {
    return lumira::imaging::EncodeJpegFile(path, picture.bits, picture.format.Width(), picture.format.Height(),
                                           picture.format.BottomUp(), kJpegQuality)
               ? 0
               : 2;
  }
  if (extension == ".bmp") {
    constexpr size_t kFileHeaderSize = 14;
    std::vector<uint8_t> file = {'B', 'M'};
    // The header holds the file size, a zero field and the offset of the rows: with a 40-byte DIB
    // header and no palette, 14 + 40 = 54.
    le::Put<uint32_t>(file, static_cast<uint32_t>(kFileHeaderSize + size));
    le::Put<uint32_t>(file, 0);
    le::Put<uint32_t>(file, static_cast<uint32_t>(kFileHeaderSize + picture.bitsOffset));
    file.insert(file.end(), dib, dib + size);
    return lumira::imaging::codec::WriteWholeFile(path, file.data(), file.size()) ? 0 : 2;
  }
  return 1;
}

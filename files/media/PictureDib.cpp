/*
 * Turns a picture file into a packed 24-bit DIB through the registered reader: its facts are asked
 * first, then the block is sized and its header filled, and last the rows are decoded.
 */
#include "files/media/PictureDib.h"

#include <cstring>
#include <new>

#include "gfx/imagefile/DibLimits.h"

namespace {

IPictureDibReader* g_reader = nullptr;  // set at start, on the GUI thread

}  // namespace

void RegisterPictureDibReader(IPictureDibReader* reader) { g_reader = reader; }

std::unique_ptr<BYTE[]> LoadPictureAsDib(const char* path, PictureDibInfo* info) {
  PictureDibInfo found;
  // Reset up front, so a failed ReadInfo leaves the caller default values; later failures leave
  // the reported ones.
  if (info) *info = found;
  if (!path || !g_reader || !g_reader->ReadInfo(path, found)) return nullptr;
  if (info) *info = found;
  if (found.width <= 0 || found.height <= 0 || found.outputFormat != 1) return nullptr;
  if (!IsAcceptedDibSize(found.width, found.height, 24)) return nullptr;
  // Rows are padded to four bytes: a width of 5 gives 15 pixel bytes and a stride of 16.
  const unsigned stride = (3u * static_cast<unsigned>(found.width) + 3u) & ~3u;
  const unsigned size = static_cast<unsigned>(sizeof(BITMAPINFOHEADER)) + stride * static_cast<unsigned>(found.height);
  std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[size]);
  if (!block) return nullptr;
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.get());
  std::memset(header, 0, sizeof(BITMAPINFOHEADER));
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = found.width;
  header->biHeight = found.height;
  header->biPlanes = 1;
  header->biBitCount = 24;
  if (!g_reader->DecodeInto(path, header, size)) return nullptr;
  return block;
}

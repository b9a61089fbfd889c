/*
 * Reads and writes bitmap files for images in memory. Each load goes through OpenBmp, which checks
 * the header and moves to the first pixel, then compares the file's size with the space the caller
 * offers before ReadRows touches a pixel. ReadRows pulls one padded row at a time, asks its target
 * where that row belongs and lets ConvertFileRow unpack it there. Saving runs the other way:
 * SaveBmpRect feeds image rows to a BmpRowWriter, which shares BmpRowSize with the header check so
 * that both agree on the padding.
 */
#include "libs/seamjoin/BmpFile.h"

#include <vector>

#include "platform/base/LittleEndian.h"
#include "libs/seamjoin/BaseImage.h"
#include "libs/seamjoin/BmpRowWriter.h"
#include "libs/seamjoin/PanoFile.h"

namespace seamjoin {
namespace {

constexpr uint64_t kHeaderBytes = 54;
constexpr uint32_t kMaxPaletteEntries = 256;

int ImageBytesFor(int bitsPerPixel) { return bitsPerPixel >= 48 ? 8 : 4; }

// Files of 16, 24 and 48 bits carry no marker, so those cases leave the marker bytes in the image
// as they were; a freshly made image has zero there.
void ConvertFileRow(const uint8_t* from, int bitsPerPixel, uint8_t* to, int width) {
  switch (bitsPerPixel) {
    case 16:
      for (int x = 0; x < width; ++x) {
        const unsigned v = from[x * 2] | (from[x * 2 + 1] << 8);
        // Each channel has five bits, blue lowest, and is scaled by 8, so the brightest value 31
        // becomes 248 rather than 255.
        to[x * 4] = static_cast<uint8_t>((v & 0x1F) * 8);
        to[x * 4 + 1] = static_cast<uint8_t>(((v >> 5) & 0x1F) * 8);
        to[x * 4 + 2] = static_cast<uint8_t>(((v >> 10) & 0x1F) * 8);
      }
      break;
    case 24:
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) to[x * 4 + c] = from[x * 3 + c];
      break;
    case 48:
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 6; ++c) to[x * 8 + c] = from[x * 6 + c];
      break;
    default:  // 32 and 64 bits: the whole pixel, marker included
      for (size_t i = 0; i < static_cast<size_t>(width) * (bitsPerPixel / 8); ++i) to[i] = from[i];
      break;
  }
}

// Opens the file and checks its header; leaves the file at the first pixel.
bool OpenBmp(PanoFile& file, const std::string& path, BmpHeader& header) {
  if (!file.OpenRead(path)) return false;
  uint8_t bytes[kHeaderBytes];
  if (!file.Read(bytes, sizeof bytes)) return false;
  if (!ParseBmpHeader(bytes, file.Size(), header)) return false;
  return file.SeekTo(header.dataOffset);
}

// Rows bottom-up from the file; `target` gives the address of picture row r
// (0 = top) or null to stop.
template <typename Target>
bool ReadRows(PanoFile& file, const BmpHeader& header, Target target) {
  std::vector<uint8_t> row(static_cast<size_t>(header.rowSize));
  // The file holds the bottom row first, so the picture row counts down while the file is read
  // straight through. A failure on the way leaves the rows already converted in the target.
  for (int r = header.height - 1; r >= 0; --r) {
    if (!file.Read(row.data(), row.size())) return false;
    uint8_t* to = target(r);
    if (!to) return false;
    ConvertFileRow(row.data(), header.bitsPerPixel, to, header.width);
  }
  return true;
}

}  // namespace

// Rounds the row's bits up to whole units of 4 bytes, or of 8 bytes above 32 bits per pixel. Five
// pixels at 24 bits are 120 bits: 119 / 32 = 3, times 4 plus 4 is 16 bytes. Three pixels at 48
// bits are 144 bits: 143 / 64 = 2, times 8 plus 8 is 24 bytes.
uint64_t BmpRowSize(int bitsPerPixel, int width) {
  const uint64_t bits = static_cast<uint64_t>(bitsPerPixel) * static_cast<uint64_t>(width);
  // Without this, bits - 1 would wrap around for an empty row.
  if (bits == 0) return 0;
  if (bitsPerPixel > 32) return (bits - 1) / 64 * 8 + 8;
  return (bits - 1) / 32 * 4 + 4;
}

bool ParseBmpHeader(const uint8_t* bytes, uint64_t fileSize, BmpHeader& out) {
  if (fileSize < kHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return false;
  uint32_t dataOffset = 0, infoSize = 0, coloursUsed = 0;
  int32_t width = 0, height = 0;
  uint16_t planes = 0, bits = 0;
  le::Get(bytes, kHeaderBytes, 10, dataOffset);
  le::Get(bytes, kHeaderBytes, 14, infoSize);
  le::Get(bytes, kHeaderBytes, 18, width);
  le::Get(bytes, kHeaderBytes, 22, height);
  le::Get(bytes, kHeaderBytes, 26, planes);
  le::Get(bytes, kHeaderBytes, 28, bits);
  le::Get(bytes, kHeaderBytes, 46, coloursUsed);
  // The offset must be at least 54 here, or the unsigned subtraction in the palette count below
  // would wrap.
  if (infoSize != 40 || planes != 1 || dataOffset < kHeaderBytes) return false;
  const uint32_t paletteEntries = (dataOffset - kHeaderBytes) / 4;
  if (paletteEntries > kMaxPaletteEntries || coloursUsed > kMaxPaletteEntries) return false;
  // Only bottom-up files of the pixel widths the images hold are read; the
  // others would load as a blank photo.
  if (width <= 0 || height <= 0) return false;
  if (bits != 16 && bits != 24 && bits != 32 && bits != 48 && bits != 64) return false;
  const uint64_t rowSize = BmpRowSize(bits, width);
  const uint64_t pixelStart = kHeaderBytes + paletteEntries * 4;
  if (pixelStart > fileSize || rowSize * static_cast<uint64_t>(height) > fileSize - pixelStart) return false;
  // The result is filled only after the last check, so a refused header leaves it unchanged.
  out.width = width;
  out.height = height;
  out.bitsPerPixel = bits;
  out.dataOffset = pixelStart;
  out.rowSize = rowSize;
  return true;
}

// Reads the header only; width and height keep their values on failure.
bool ReadBmpSize(const std::string& path, int& width, int& height) {
  PanoFile file;
  BmpHeader header;
  if (!OpenBmp(file, path, header)) return false;
  width = header.width;
  height = header.height;
  return true;
}

bool LoadBmp(BaseImage& image, const std::string& path) {
  return LoadBmpIntoRect(image, path, 0, 0, image.width(), image.height());
}

bool LoadBmpIntoRect(BaseImage& image, const std::string& path, int left, int top, int right, int bottom) {
  if (!image.HasPixels() || left < 0 || top < 0 || right > image.width() || bottom > image.height()) return false;
  PanoFile file;
  BmpHeader header;
  if (!OpenBmp(file, path, header)) return false;
  // A parsed header has a width and height of at least 1, so an empty or inverted rectangle fails
  // this comparison too.
  if (header.width != right - left || header.height != bottom - top) return false;
  const int pixelBytes = ImageBytesFor(header.bitsPerPixel);
  // The target address and ConvertFileRow both step by the file's pixel width, so an image of the
  // other width would be filled at wrong positions.
  if (image.bytesPerPixel() != pixelBytes) return false;
  return ReadRows(file, header,
                  [&](int r) { return image.GetRow(top + r) + static_cast<size_t>(left) * pixelBytes; });
}

bool LoadBmpToRows(void* context, void* (*row)(void* context, int y), const std::string& path, int width,
                   int height) {
  if (!row) return false;
  PanoFile file;
  BmpHeader header;
  if (!OpenBmp(file, path, header)) return false;
  if (header.width != width || header.height != height) return false;
  // A null address from the callback stays null through the cast, which is what makes ReadRows
  // stop.
  return ReadRows(file, header, [&](int r) { return static_cast<uint8_t*>(row(context, r)); });
}

bool SaveBmp(const BaseImage& image, const std::string& path, bool withAlpha) {
  return SaveBmpRect(image, path, withAlpha, 0, 0, image.width(), image.height());
}

bool SaveBmpRect(const BaseImage& image, const std::string& path, bool withAlpha, int left, int top, int right,
                 int bottom) {
  if (!image.HasPixels() || left < 0 || top < 0 || right > image.width() || bottom > image.height()) return false;
  BmpRowWriter writer;
  // Open refuses a width or height below 1, which covers empty and inverted rectangles.
  if (!writer.Open(right - left, bottom - top, path, withAlpha, image.bytesPerPixel())) return false;
  bool ok = true;
  // The writer expects the bottom row first. WriteRow stands before the && so that each row is
  // still offered after a failure.
  for (int y = bottom - 1; y >= top; --y)
    ok = writer.WriteRow(image.GetRow(y) + static_cast<size_t>(left) * image.bytesPerPixel(), right - left) && ok;
  // Close comes first in the expression so that it runs even when a row failed, and discards the
  // temporary file.
  return writer.Close() && ok;
}

}  // namespace seamjoin

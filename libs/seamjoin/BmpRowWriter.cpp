/*
 * Builds a bitmap file from a header and a run of equally long rows. Open writes the header and
 * sets the row count, WriteRow counts it down, and Close commits the file only if the count is
 * exactly zero and no write failed. The order is therefore Open, one WriteRow per picture row,
 * then Close.
 */
#include "libs/seamjoin/BmpRowWriter.h"

#include <algorithm>
#include <cstring>

#include "platform/base/LittleEndian.h"
#include "libs/seamjoin/BmpFile.h"

namespace seamjoin {

bool BmpRowWriter::Open(int width, int height, const std::string& path, bool withAlpha, int bytesPerPixel) {
  // A file still open from an earlier use is committed or discarded before its counters are
  // overwritten.
  Close();
  if (width <= 0 || height <= 0 || (bytesPerPixel != 4 && bytesPerPixel != 8)) return false;
  const int bits = bytesPerPixel == 4 ? (withAlpha ? 32 : 24) : (withAlpha ? 64 : 48);
  const uint64_t rowSize = BmpRowSize(bits, width);
  const uint64_t imageSize = rowSize * static_cast<uint64_t>(height);
  // The header stores the file size in 32 bits, so larger pictures are refused before anything is
  // created.
  if (imageSize + 54 > 0xFFFFFFFFull) return false;

  std::vector<uint8_t> header;
  header.push_back('B');
  header.push_back('M');
  le::Put<uint32_t>(header, static_cast<uint32_t>(54 + imageSize));
  le::Put<uint16_t>(header, 0);
  le::Put<uint16_t>(header, 0);
  le::Put<uint32_t>(header, 54);
  le::Put<uint32_t>(header, 40);
  le::Put<int32_t>(header, width);
  le::Put<int32_t>(header, height);
  le::Put<uint16_t>(header, 1);
  le::Put<uint16_t>(header, static_cast<uint16_t>(bits));
  // Six closing fields bring the header to 54 bytes; the second holds the size of the pixel data
  // and the rest are zero.
  for (int field = 0; field < 6; ++field)
    le::Put<uint32_t>(header, field == 1 ? static_cast<uint32_t>(imageSize) : 0);

  if (!file_.Create(path.c_str()) || !file_.Write(header.data(), static_cast<DWORD>(header.size()))) {
    file_.Discard();
    return false;
  }
  // Zeroed once: the padding after the last pixel stays zero because WriteRow overwrites pixels
  // only.
  row_.assign(static_cast<size_t>(rowSize), 0);
  fileBytes_ = bits / 8;
  imageBytes_ = bytesPerPixel;
  rowsLeft_ = height;
  failed_ = false;
  return true;
}

bool BmpRowWriter::WriteRow(const uint8_t* pixels, int count) {
  if (!file_.IsCreated()) return false;
  // A negative count becomes 0 and a large one is cut to what row_ can hold.
  const size_t pixelCount = std::min(static_cast<size_t>(std::max(count, 0)), row_.size() / fileBytes_);
  // Copies the leading bytes of each pixel: 3 of 4 or 6 of 8 without alpha, which drops the marker
  // at the end.
  for (size_t x = 0; x < pixelCount; ++x)
    std::memcpy(&row_[x * fileBytes_], pixels + x * imageBytes_, static_cast<size_t>(fileBytes_));
  const bool ok = file_.Write(row_.data(), static_cast<DWORD>(row_.size()));
  // The flag stays set until the next Open, so a later successful row cannot hide the loss.
  if (!ok) failed_ = true;
  // Extra rows push the count below zero, which Close rejects just like missing rows.
  --rowsLeft_;
  return ok;
}

bool BmpRowWriter::Close() {
  if (!file_.IsCreated()) return false;
  row_.clear();
  if (failed_ || rowsLeft_ != 0) {
    file_.Discard();
    return false;
  }
  return file_.Commit();
}

}  // namespace seamjoin

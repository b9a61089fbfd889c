#pragma once
// Uncompressed bitmap files, the library's exchange and work-file format:
// 16-, 24- and 32-bit files read into images of 4 bytes per pixel, 48- and
// 64-bit files into images of 8. Rows of 48- and 64-bit files are padded to
// 8 bytes, so that files this library wrote read back. Files come from the
// user's photos, so every header field is checked against the file's size;
// a file that cannot be read whole, a top-down file and a paletted one are
// refused rather than loaded as a blank picture.

#include <cstdint>
#include <string>

namespace seamjoin {

class BaseImage;

struct BmpHeader {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  uint64_t dataOffset = 0;
  uint64_t rowSize = 0;
};

// Bytes of one padded file row.
uint64_t BmpRowSize(int bitsPerPixel, int width);
// Parses and checks the 54 header bytes of a file of `fileSize` bytes.
bool ParseBmpHeader(const uint8_t* header, uint64_t fileSize, BmpHeader& out);

bool ReadBmpSize(const std::string& path, int& width, int& height);
// The image must have the file's size and its pixel width (4 bytes for 16 to
// 32 bits, 8 for 48 and 64).
bool LoadBmp(BaseImage& image, const std::string& path);
// File column i of picture row r lands at (left + i, top + r); fails unless
// the file is (right - left) x (bottom - top) pixels and fits the image.
bool LoadBmpIntoRect(BaseImage& image, const std::string& path, int left, int top, int right, int bottom);
// Asks `row` for the address of each image row, bottom row first, and stores
// the row there (4 or 8 bytes per pixel). A null address stops with failure.
// The caller's rows hold `width` x `height` pixels; a file of another size
// (one replaced since its size was read) is refused.
bool LoadBmpToRows(void* context, void* (*row)(void* context, int y), const std::string& path, int width,
                   int height);

// 4-byte pixels as 24 bits (32 with alpha), 8-byte pixels as 48 (64). The
// file is written under a temporary name and renamed into place whole.
bool SaveBmp(const BaseImage& image, const std::string& path, bool withAlpha);
bool SaveBmpRect(const BaseImage& image, const std::string& path, bool withAlpha, int left, int top, int right,
                 int bottom);

}  // namespace seamjoin

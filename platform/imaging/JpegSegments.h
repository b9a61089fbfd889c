#pragma once
// The walk over the application segments that lead a JPEG stream, shared by
// every reader of a photo's Exif block.

#include <cstddef>
#include <functional>

#include "platform/base/WinTypes.h"

namespace lumira::imaging {

// Offset of FF D8 within the first 28 bytes, or -1.
int FindStartOfImage(const BYTE* head, size_t length);

// What the leading APPn segments of a JPEG stream hold.
struct LeadingSegments {
  // Offset of the FF E1 marker of the Exif segment, or -1.
  long long exifAt = -1;
  DWORD exifLength = 0;  // its length field
  // End of a JFIF APP0 that directly follows the start of image, or -1.
  long long jfifEnd = -1;
  // A segment length ran past the end of the file.
  bool broken = false;
};

// Reads `count` bytes at `offset` into `out`; false when they are not all there.
using ReadAt = std::function<bool(unsigned long long offset, size_t count, BYTE* out)>;

// Walks the APPn segments (and comments among them) after the start of
// image at `soi`, at most a bounded number of them, up to the first other
// marker.
LeadingSegments FindLeadingSegments(const ReadAt& read, unsigned long long soi, unsigned long long fileSize);

}  // namespace lumira::imaging

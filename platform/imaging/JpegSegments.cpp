#include "platform/imaging/JpegSegments.h"

#include <cstring>

namespace lumira::imaging {
namespace {

// More leading segments than any camera or editor writes; a stream of empty
// segments cannot keep the walk going.
constexpr int kMaxLeadingSegments = 64;

}  // namespace

int FindStartOfImage(const BYTE* head, size_t length) {
  for (size_t i = 0; i <= 27 && i + 1 < length; ++i)
    if (head[i] == 0xFF && head[i + 1] == 0xD8) return static_cast<int>(i);
  return -1;
}

LeadingSegments FindLeadingSegments(const ReadAt& read, unsigned long long soi, unsigned long long fileSize) {
  LeadingSegments found;
  unsigned long long position = soi + 2;
  for (int i = 0; i < kMaxLeadingSegments; ++i) {
    BYTE head[4];
    if (!read(position, 4, head)) break;
    // Comments may stand among the application segments; any other marker
    // ends them.
    if (head[0] != 0xFF || ((head[1] < 0xE0 || head[1] > 0xEF) && head[1] != 0xFE)) break;
    const DWORD length = (static_cast<DWORD>(head[2]) << 8) | head[3];
    if (length < 2 || position + 2 + length > fileSize) {
      found.broken = true;
      break;
    }
    BYTE signature[6];
    if (head[1] == 0xE1 && length >= 8 && read(position + 4, 6, signature) &&
        std::memcmp(signature, "Exif\0\0", 6) == 0) {
      found.exifAt = static_cast<long long>(position);
      found.exifLength = length;
      break;
    }
    if (i == 0 && head[1] == 0xE0 && length >= 7 && read(position + 4, 5, signature) &&
        std::memcmp(signature, "JFIF\0", 5) == 0)
      found.jfifEnd = static_cast<long long>(position + 2 + length);
    position += 2 + length;
  }
  return found;
}

}  // namespace lumira::imaging

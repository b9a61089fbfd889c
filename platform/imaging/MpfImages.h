#pragma once
// The images that a JPEG's Multi-Picture index (its APP2 "MPF" segment)
// lists after the first: many cameras store a large preview there, which
// covers a list's thumbnails at a fraction of the cost of decoding the
// photo. The file is outside input: every count, offset and length is
// checked against the file before it is used.

#include <cstdint>
#include <vector>

#include "platform/imaging/JpegSegments.h"

namespace lumira::imaging {

struct MpfImage {
  unsigned long long offset = 0;  // of its start of image, in the file
  DWORD length = 0;
};

// Images beyond this many entries of an index are not looked at.
constexpr int kMaxMpfImages = 16;

// The images after the first that the index among the leading segments of
// the JPEG stream at `soi` lists, in its order; none without an index.
std::vector<MpfImage> FindMpfImages(const ReadAt& read, unsigned long long soi, unsigned long long fileSize);

// The smallest image of a JPEG file's index whose frame is at least
// `minWidth` × `minHeight` and has the shape of `width` × `height` (the
// photo's own frame) within 2 %: its bytes and frame size. False when no
// image of the index fits.
bool ReadMpfPreview(const char* path, int width, int height, int minWidth, int minHeight,
                    std::vector<uint8_t>& jpeg, int& previewWidth, int& previewHeight);

}  // namespace lumira::imaging

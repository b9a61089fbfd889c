#pragma once
// A small camera RAW picture for the tests: an uncompressed DNG holding a
// 12-bit RGGB Bayer array of a colour pattern, optionally with an embedded
// JPEG preview in a second image directory.

#include <cstdint>
#include <string>
#include <vector>

namespace lumira::test {

struct DngPicture {
  int width = 64;        // even, the Bayer array's size
  int height = 48;
  int orientation = 1;   // the TIFF orientation tag
  std::vector<uint8_t> previewJpeg;  // empty: none
  int previewWidth = 32;             // the preview's sides
  int previewHeight = 24;
};

// Writes the DNG to `linuxPath`; false when the file cannot be written.
bool WriteDng(const std::string& linuxPath, const DngPicture& picture);

}  // namespace lumira::test

#pragma once
// Writes a bitmap file one row at a time, bottom row first. The rows go to a
// temporary file of this writer's own beside the target, which Close renames
// into place only when every row was written, so a failed or unfinished
// save never leaves a cut file, and two saves to one target never mix.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/ReplacingFile.h"

namespace seamjoin {

class BmpRowWriter {
 public:
  BmpRowWriter() = default;
  // An unfinished file is discarded.
  ~BmpRowWriter() = default;
  BmpRowWriter(const BmpRowWriter&) = delete;
  BmpRowWriter& operator=(const BmpRowWriter&) = delete;

  bool Open(int width, int height, const std::string& path, bool withAlpha, int bytesPerPixel);
  // Converts `count` pixels from `pixels` and writes one padded row.
  bool WriteRow(const uint8_t* pixels, int count);
  // True when the file is complete and in place.
  bool Close();

 private:
  platform::ReplacingFile file_;
  std::vector<uint8_t> row_;
  int fileBytes_ = 0;
  int imageBytes_ = 0;
  int rowsLeft_ = 0;
  bool failed_ = false;
};

}  // namespace seamjoin

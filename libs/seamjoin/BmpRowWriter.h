#pragma once
// Writes a bitmap file one row at a time, bottom row first. The rows go to a
// temporary file beside the target, which Close renames into place only when
// every write succeeded, so a failed save never leaves a cut file.

#include <cstdint>
#include <string>
#include <vector>

#include "libs/seamjoin/PanoFile.h"

namespace seamjoin {

class BmpRowWriter {
 public:
  BmpRowWriter() = default;
  ~BmpRowWriter() { Close(); }
  BmpRowWriter(const BmpRowWriter&) = delete;
  BmpRowWriter& operator=(const BmpRowWriter&) = delete;

  bool Open(int width, int height, const std::string& path, bool withAlpha, int bytesPerPixel);
  // Converts `count` pixels from `pixels` and writes one padded row.
  bool WriteRow(const uint8_t* pixels, int count);
  // True when the file is complete and in place.
  bool Close();

 private:
  PanoFile file_;
  std::string path_;
  std::string temporary_;
  std::vector<uint8_t> row_;
  int fileBytes_ = 0;
  int imageBytes_ = 0;
  int rowsLeft_ = 0;
  bool failed_ = false;
};

}  // namespace seamjoin

#pragma once
// Reads a BMP image (file header, info or core header, colour table, pixels)
// from a sequential byte source, checking every field before it is used:
// a forged colour count, size or dimension is refused, never read past.

#include <cstddef>
#include <cstdint>

struct DIBData;

class BmpByteSource {
 public:
  virtual ~BmpByteSource() = default;
  // Bytes that arrived (fewer at the end of the data).
  virtual size_t Read(void* buffer, size_t size) = 0;
  // Moves to `offset` from the start of the image; sources that only read
  // forward refuse to go back.
  virtual bool SeekTo(uint64_t offset) = 0;
};

// `streamLayout`: the source is a stream that may hold what earlier versions
// of the stream writer wrote (pixel offset 58 whatever the colour table,
// pixels right behind the table); files are read at their pixel offset.
bool ReadBmp(BmpByteSource& source, bool streamLayout, DIBData& data);

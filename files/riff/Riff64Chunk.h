#pragma once
// Reader of the program's 64-bit RIFF container (the ".rvv" motion-JPEG
// videos): chunks with an eight-character identifier and a 64-bit size.

#include "platform/base/WinTypes.h"

struct TRiff64Chunk {
  char id[8] = {};
  UINT64 dataSize = 0;
  // For a container the form type; for a plain chunk the first eight bytes
  // of its data, as read.
  char formType[8] = {};
  // File offset of the chunk's first byte; 0 means "no chunk yet", since a
  // child never starts at offset 0.
  UINT64 position = 0;
};

// 24 for the containers "RVRIFF64" and "RVLIST64", 16 for every other chunk.
UINT GetRiff64HeaderSize(const TRiff64Chunk& chunk);

// Reads the next chunk header: without a parent the chunk at offset 0; with a
// parent and an empty chunk the parent's first child; with a parent and a
// filled chunk that chunk's next sibling. On success the file position is
// the start of the chunk's data.
BOOL ReadRiff64Chunk(HANDLE file, TRiff64Chunk& chunk, const TRiff64Chunk* parent);

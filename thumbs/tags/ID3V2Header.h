#pragma once
// The header of an ID3v2 tag and its frames, ordered by frame key (the id's
// bytes read as a little-endian number), equal keys in insertion order.

#include <cstdint>
#include <map>

#include "platform/base/WinTypes.h"

class ID3V2Frame;

class ID3V2Header {
 public:
  ID3V2Header() = default;
  virtual ~ID3V2Header();
  ID3V2Header(const ID3V2Header&) = delete;
  ID3V2Header& operator=(const ID3V2Header&) = delete;

  BYTE version = 3;
  BYTE revision = 0;
  BYTE flags = 0;
  // Bytes after the 10-byte header.
  DWORD size = 0;
  std::multimap<int32_t, ID3V2Frame*> frames;

  // Takes ownership.
  void Add(ID3V2Frame* frame);
};

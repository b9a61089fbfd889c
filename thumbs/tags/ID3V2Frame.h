#pragma once
// One frame of an ID3v2 tag: its id, flags and raw data. Binary frames
// (rating, play counter, picture, ownership) are used through this class
// directly; text, year and comment frames understand their data.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class ID3V2Header;

enum class ID3V2FrameOutcome { Read, Skipped, Broken };

class ID3V2Frame {
 public:
  // An empty frame of `header`'s tag; an invalid id leaves id and key zero.
  ID3V2Frame(ID3V2Header* header, const char* id);
  virtual ~ID3V2Frame() = default;
  ID3V2Frame(const ID3V2Frame&) = delete;
  ID3V2Frame& operator=(const ID3V2Frame&) = delete;

  // Reads a version 2.3 or 2.4 frame (header and data) from `bytes`, the
  // rest of the tag; `length` receives the bytes the frame takes.
  ID3V2FrameOutcome Read(const BYTE* bytes, size_t available, size_t* length);

  const char* GetId() const { return m_id; }
  int32_t GetKey() const { return m_key; }
  WORD GetFlags() const { return m_flags; }
  DWORD GetLength() const { return GetDataSize() + 10; }
  DWORD GetDataSize() const { return static_cast<DWORD>(m_data.size()); }
  const BYTE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  // Replaces the data (version 2.2 picture data becomes the APIC layout);
  // false, and no data, when `bytes` is null.
  bool SetData(const BYTE* bytes, DWORD count);
  // Appends the frame header and data as the tag's version writes them.
  void Write(std::string& out) const;

  ID3V2Header* GetHeader() const { return m_header; }
  // The data without the prefixes that frame flags add (grouping, data
  // length); false for compressed or encrypted data, which cannot be read
  // as text.
  bool GetPayload(const BYTE** data, size_t* size) const;

 protected:
  void SetFlags(WORD flags) { m_flags = flags; }

 private:
  char m_id[4] = {};
  WORD m_flags = 0;
  int32_t m_key = 0;
  ID3V2Header* m_header;
  std::vector<BYTE> m_data;

  friend class ID3V2FrameReader;
};

// Makes the frame class that fits an id (comment, year, text or plain).
ID3V2Frame* MakeID3V2Frame(ID3V2Header* header, const char* id);
// Reads a version 2.2 frame and converts it; null for frames the program
// drops (and then `outcome` tells whether reading can go on).
ID3V2Frame* ReadV22Frame(ID3V2Header* header, const BYTE* bytes, size_t available, size_t* length,
                         ID3V2FrameOutcome* outcome);

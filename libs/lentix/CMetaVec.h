#pragma once
// The ordered frame list of a container, with the reading and writing of
// the "META" chunk: "META", a base-128 byte count F, then each frame as a
// one-byte name length, the name, a base-128 data length and the data.
// Names compare exactly; several frames may share one.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "libs/lentix/SMetaFrame.h"

class CMetaVec {
 public:
  CMetaVec() = default;
  CMetaVec(const CMetaVec&) = default;
  CMetaVec& operator=(const CMetaVec&) = default;
  virtual ~CMetaVec() = default;

  // The well-known tags by index; "_inv_tag_" from 18 on.
  static const char* TagName(unsigned index);

  void add(const SMetaFrame& frame) { m_frames.push_back(frame); }
  // A frame with a data block to fill in place; null (and nothing added)
  // for a name of 0 or more than 255 bytes.
  unsigned char* addNew(uint32_t nameLength, const char* name, uint32_t dataLength);
  int find(const char* name, uint32_t nameLength, int start = 0) const;
  // The data of the first match at or after *index (in), with its length;
  // *index receives the match, -1 when there is none.
  const unsigned char* dataByName(const char* name, uint32_t& length, int& index) const;
  // The data length of the frame, 0 with a line on standard error for an
  // index outside the list.
  uint32_t dataByIndex(int index, const unsigned char** data) const;
  int remove(int index);
  // Returns the number of frames left.
  std::size_t removeAllNamed(const char* name, uint32_t nameLength);
  // This list becomes the frames of other not named TagName(tag).
  std::size_t copyExcept(const CMetaVec& other, unsigned tag);
  std::size_t count() const { return m_frames.size(); }
  void clear() { m_frames.clear(); }
  void reserve(std::size_t n) { m_frames.reserve(n); }
  const SMetaFrame& operator[](std::size_t i) const { return m_frames[i]; }
  SMetaFrame& operator[](std::size_t i) { return m_frames[i]; }

  // The frames' bytes F, and the whole chunk's 4 + LengthSize(F) + F.
  std::size_t framesSize() const;
  std::size_t chunkSize() const;
  // Writes the chunk into out (chunkSize() bytes); returns its length.
  std::size_t writeChunk(unsigned char* out) const;
  // Parses a chunk from the available bytes; returns the bytes consumed.
  // The frames run to the end of the available bytes, or with
  // `declaredLength` to the end that F gives (never past the available
  // bytes). A malformed frame ends the parse, so the count then differs
  // from what the caller expected; 0 without "META".
  std::size_t parseChunk(const unsigned char* bytes, std::size_t available, bool declaredLength = false);
  // Frames from a stream until n bytes were consumed; 0 when one cannot be
  // read whole.
  std::size_t readFrames(std::istream& in, std::size_t n);
  // One frame from a stream; 0 when it cannot be read whole (the frame is
  // then added with an empty name).
  std::size_t readFrame(std::istream& in);

 private:
  bool checkIndex(int index) const;

  std::vector<SMetaFrame> m_frames;
};

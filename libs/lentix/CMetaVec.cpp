/*
 * Keeps an ordered list of named data frames and converts it to and from a "META" chunk. A frame
 * is coded as one byte of name length, the name, a coded data length and the data; sizing,
 * writing, parsing and stream reading all follow that layout and must change together. Names may
 * repeat, so lookups work from a start index. Parsing from memory replaces the list, while reading
 * from a stream appends to it.
 */
#include "libs/lentix/CMetaVec.h"

#include <algorithm>
#include <cstring>

#include "libs/lentix/LengthCoding.h"
#include "libs/lentix/RefusalLog.h"

namespace {

// Frame data from a stream is read in steps, so a length that the stream
// cannot back never allocates more than it delivers.
constexpr std::size_t kMetaVecReadStep = 1 << 16;

}  // namespace

// Callers pick a name by its position, so the order of the table matters. Index 17 gives "XMLObj";
// from 18 on the result is the placeholder, not null.
const char* CMetaVec::TagName(unsigned index) {
  static const char* const kTags[] = {"TPE1", "TIT2", "TALB", "Tuid", "Cuid", "dsig",  "TDOR",  "TSRC",  "TDTG",
                                      "TLEN", "TSCR", "TIME", "FeatObj", "ATPE1", "ATIT2", "ATUID", "IPINF", "XMLObj"};
  return index < std::size(kTags) ? kTags[index] : "_inv_tag_";
}

// The name length must fit the single byte writeChunk gives it, and a length of 0 would end the
// list in parseChunk. A refused name adds no frame.
unsigned char* CMetaVec::addNew(uint32_t nameLength, const char* name, uint32_t dataLength) {
  if (nameLength == 0 || nameLength > 255) {
    return nullptr;
  }
  m_frames.emplace_back();
  return m_frames.back().set(nameLength, dataLength, name, nullptr);
}

// Gives the first match at or after start; a negative start counts as 0. To walk through repeated
// names, pass the last result plus 1.
int CMetaVec::find(const char* name, uint32_t nameLength, int start) const {
  for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < m_frames.size(); ++i) {
    if (m_frames[i].isNamed(name, nameLength)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Both references are input and output: length brings the name's length and leaves with the
// data's, index brings the start and leaves with the match or -1. After "TLEN" is found at index 2
// with 6 data bytes, the next search needs length 4 and index 3 set again.
const unsigned char* CMetaVec::dataByName(const char* name, uint32_t& length, int& index) const {
  index = find(name, length, index);
  if (index < 0) {
    length = 0;
    return nullptr;
  }
  length = m_frames[static_cast<std::size_t>(index)].dataLength();
  return m_frames[static_cast<std::size_t>(index)].data();
}

bool CMetaVec::checkIndex(int index) const {
  if (index < 0) {
    LogRefusal("ERROR: CMetaVec frame not found");
    return false;
  }
  if (static_cast<std::size_t>(index) >= m_frames.size()) {
    LogRefusal("ERROR: CMetaVec index out of range (must be < " + std::to_string(m_frames.size()) + ")");
    return false;
  }
  return true;
}

// A refused index leaves the caller's pointer untouched, so it should be initialised. An empty
// frame gives 0 as well.
uint32_t CMetaVec::dataByIndex(int index, const unsigned char** data) const {
  if (!checkIndex(index)) {
    return 0;
  }
  *data = m_frames[static_cast<std::size_t>(index)].data();
  return m_frames[static_cast<std::size_t>(index)].dataLength();
}

// Later frames move down by one, so a loop that removes must look at the same index again.
int CMetaVec::remove(int index) {
  if (!checkIndex(index)) {
    return 0;
  }
  m_frames.erase(m_frames.begin() + index);
  return 1;
}

// Returns how many frames are left, not how many went: 5 frames with 2 matches give 3.
std::size_t CMetaVec::removeAllNamed(const char* name, uint32_t nameLength) {
  std::erase_if(m_frames, [&](const SMetaFrame& frame) { return frame.isNamed(name, nameLength); });
  return m_frames.size();
}

// Replaces the present frames. With the object itself as source, the copy is skipped and just the
// removal takes place.
std::size_t CMetaVec::copyExcept(const CMetaVec& other, unsigned tag) {
  const char* name = TagName(tag);
  const auto length = static_cast<uint32_t>(std::strlen(name));
  if (&other != this) {
    m_frames = other.m_frames;
  }
  return removeAllNamed(name, length);
}

// Must count exactly what writeChunk writes per frame, as the sum becomes the chunk's length
// field. "TIT2" with 5 data bytes counts 1 + 4 + 5 plus the size of the coded length.
std::size_t CMetaVec::framesSize() const {
  std::size_t size = 0;
  for (const SMetaFrame& frame : m_frames) {
    size += 1 + frame.nameLength() + lentix::LengthSize(frame.dataLength()) + frame.dataLength();
  }
  return size;
}

std::size_t CMetaVec::chunkSize() const {
  const std::size_t frames = framesSize();
  return 4 + lentix::LengthSize(static_cast<uint32_t>(frames)) + frames;
}

// Checks no bounds: out must have room for chunkSize() bytes, and the return value is the count
// written.
std::size_t CMetaVec::writeChunk(unsigned char* out) const {
  unsigned char* p = out;
  std::memcpy(p, "META", 4);
  p += 4;
  p += lentix::WriteLength(p, static_cast<uint32_t>(framesSize()));
  for (const SMetaFrame& frame : m_frames) {
    *p++ = static_cast<unsigned char>(frame.nameLength());
    std::memcpy(p, frame.name().data(), frame.nameLength());
    p += frame.nameLength();
    p += lentix::WriteLength(p, frame.dataLength());
    if (frame.dataLength() > 0) {
      std::memcpy(p, frame.data(), frame.dataLength());
    }
    p += frame.dataLength();
  }
  return static_cast<std::size_t>(p - out);
}

// Without the "META" mark the result is 0 and the old frames stay. Once the mark matches they are
// cleared, even if the length after it cannot be read.
std::size_t CMetaVec::parseChunk(const unsigned char* bytes, std::size_t available, bool declaredLength) {
  if (available < 4 || std::memcmp(bytes, "META", 4) != 0) {
    LogRefusal("ERROR: not an Meta Tag");
    return 0;
  }
  m_frames.clear();
  const unsigned char* const limit = bytes + available;
  const unsigned char* p = bytes + 4;
  uint32_t frames = 0;
  if (!lentix::ReadLength(&p, limit, frames)) {
    return static_cast<std::size_t>(p - bytes);
  }
  const unsigned char* end = limit;
  // The declared length can only shorten the range: with 60 bytes left, 40 stops after 40, but 80
  // stops at 60. Without declaredLength, frames are read up to the limit.
  if (declaredLength && frames < static_cast<std::size_t>(limit - p)) {
    end = p + frames;
  }
  while (p < end) {
    // cursor runs ahead while p moves on after a complete frame is stored. A cut-off frame is thus
    // left out, and the returned count ends behind the last whole one.
    const unsigned char* cursor = p;
    const unsigned nameLength = *cursor++;
    if (nameLength == 0 || static_cast<std::size_t>(end - cursor) < nameLength) {
      break;
    }
    const unsigned char* name = cursor;
    cursor += nameLength;
    uint32_t dataLength = 0;
    if (!lentix::ReadLength(&cursor, end, dataLength) || static_cast<std::size_t>(end - cursor) < dataLength) {
      break;
    }
    m_frames.emplace_back(nameLength, dataLength, name, cursor);
    p = cursor + dataLength;
  }
  return static_cast<std::size_t>(p - bytes);
}

// Appends one frame in each case: the one read, or an empty one when the stream fails or the name
// length is 0. The result 0 marks the failure.
std::size_t CMetaVec::readFrame(std::istream& in) {
  const int nameLength = in.get();
  if (nameLength == std::char_traits<char>::eof()) {
    m_frames.emplace_back();
    return 0;
  }
  std::string name(static_cast<std::size_t>(nameLength), '\0');
  in.read(name.data(), nameLength);
  uint32_t dataLength = 0;
  if (in.gcount() != nameLength || nameLength == 0 || !lentix::ReadLength(in, dataLength)) {
    m_frames.emplace_back();
    return 0;
  }
  std::vector<unsigned char> data;
  // A length of 100000 is read as 65536 and then 34464 bytes; a short step gives up the whole
  // frame.
  while (data.size() < dataLength) {
    const std::size_t step = std::min<std::size_t>(kMetaVecReadStep, dataLength - data.size());
    const std::size_t before = data.size();
    data.resize(before + step);
    in.read(reinterpret_cast<char*>(data.data() + before), static_cast<std::streamsize>(step));
    if (static_cast<std::size_t>(in.gcount()) != step) {
      m_frames.emplace_back();
      return 0;
    }
  }
  m_frames.emplace_back(static_cast<uint32_t>(nameLength), dataLength, name.data(), data.data());
  return 1 + static_cast<std::size_t>(nameLength) + lentix::LengthSize(dataLength) + dataLength;
}

// Stops at the first frame boundary at or past n, so the result can exceed n: with n 20 and frames
// of 12 bytes it is 24. After a failure the frames already read stay in the list.
std::size_t CMetaVec::readFrames(std::istream& in, std::size_t n) {
  std::size_t consumed = 0;
  while (consumed < n) {
    const std::size_t step = readFrame(in);
    if (step == 0) {
      LogRefusal("ERROR parsing Meta Tags");
      return 0;
    }
    consumed += step;
  }
  return consumed;
}

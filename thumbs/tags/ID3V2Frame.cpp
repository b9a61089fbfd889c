/*
 * Converts single ID3v2 frames between their stored bytes and an id, flags and data. Read fills an
 * existing object from a 2.3 or 2.4 frame, while ReadV22Frame creates a converted one; both report
 * the frame's length and an outcome that tells the caller whether it can go on. The header's
 * version decides how sizes and flags are read, and a frame without a header counts as 2.3. Write
 * emits m_flags and m_data as they stand, so code that changes the data must keep the flags in
 * step.
 */
#include "thumbs/tags/ID3V2Frame.h"

#include <cstring>

#include "thumbs/tags/ID3V2Coding.h"
#include "thumbs/tags/ID3V2CommentFrame.h"
#include "thumbs/tags/ID3V2FrameIds.h"
#include "thumbs/tags/ID3V2Header.h"
#include "thumbs/tags/ID3V2Text.h"
#include "thumbs/tags/ID3V2YearFrame.h"

namespace {

// Version 2.4 frame format flags; 2.3 has its own bits for the first three.
constexpr WORD kV4Grouping = 0x0040, kV4Compressed = 0x0008, kV4Encrypted = 0x0004, kV4Unsynchronised = 0x0002,
               kV4DataLength = 0x0001;
constexpr WORD kV3Compressed = 0x0080, kV3Encrypted = 0x0040, kV3Grouping = 0x0020;
constexpr BYTE kTagUnsynchronised = 0x80;

DWORD BigEndian(const BYTE* p, int bytes) {
  DWORD value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}



}  // namespace

ID3V2Frame::ID3V2Frame(ID3V2Header* header, const char* id) : m_header(header) {
  if (!id || !(IsValidFrameId(id, 4) || IsWellFormedFrameId(id, 4))) return;
  std::memcpy(m_id, id, 4);
  // The key packs the id with its first character in the lowest byte: "TPE1" gives 0x31455054.
  m_key = static_cast<int32_t>(static_cast<uint32_t>(static_cast<BYTE>(m_id[0])) |
                               (static_cast<uint32_t>(static_cast<BYTE>(m_id[1])) << 8) |
                               (static_cast<uint32_t>(static_cast<BYTE>(m_id[2])) << 16) |
                               (static_cast<uint32_t>(static_cast<BYTE>(m_id[3])) << 24));
}

ID3V2FrameOutcome ID3V2Frame::Read(const BYTE* bytes, size_t available, size_t* length) {
  *length = 10;
  if (available < 10) return ID3V2FrameOutcome::Broken;
  const int version = m_header ? m_header->version : 3;
  // Version 2.4 stores frame sizes as synchsafe numbers, 2.3 as plain big-endian ones.
  const DWORD size = version == 4 ? ID3V2::ReadSynchsafe(bytes + 4) : BigEndian(bytes + 4, 4);
  m_flags = static_cast<WORD>(BigEndian(bytes + 8, 2));
  *length = 10ULL + size;
  // A skipped frame has its length set already, so the caller can step over it. `available` is at
  // least 10 by now, so the subtraction in the next test cannot wrap.
  if (size == 0 || (m_header && size > m_header->size)) return ID3V2FrameOutcome::Skipped;
  if (size > available - 10) return ID3V2FrameOutcome::Broken;
  m_data.assign(bytes + 10, bytes + 10 + size);
  // The flag may stand on the frame or on the whole tag. `length` keeps the stored size, although
  // the data may now be shorter.
  if (version == 4 && ((m_flags & kV4Unsynchronised) || (m_header && (m_header->flags & kTagUnsynchronised)))) {
    // Written back plain, so the flag goes with the escape bytes.
    ID3V2::RemoveUnsynchronisation(m_data);
    m_flags &= ~kV4Unsynchronised;
  }
  return ID3V2FrameOutcome::Read;
}

// The old data is cleared first, so `bytes` must not point into this frame's own data.
bool ID3V2Frame::SetData(const BYTE* bytes, DWORD count) {
  m_data.clear();
  if (!bytes) return false;
  m_data.assign(bytes, bytes + count);
  // New data carries no compression, encryption or prefixes.
  m_flags &= 0xFF00;
  // Version 2.2 pictures name their format in three letters after the encoding byte, where APIC
  // has a zero-terminated MIME type. "JPG" becomes "image/jpg" and a zero, 7 bytes more. Data that
  // already has a MIME type matches neither and stays as it is.
  if (std::memcmp(m_id, "APIC", 4) == 0 && m_data.size() >= 4) {
    const char* mime = nullptr;
    if (std::memcmp(&m_data[1], "JPG", 3) == 0) mime = "image/jpg";
    if (std::memcmp(&m_data[1], "PNG", 3) == 0) mime = "image/png";
    if (mime) {
      m_data.erase(m_data.begin() + 1, m_data.begin() + 4);
      m_data.insert(m_data.begin() + 1, mime, mime + std::strlen(mime) + 1);
    }
  }
  return true;
}

void ID3V2Frame::Write(std::string& out) const {
  const DWORD size = GetDataSize();
  const int version = m_header ? m_header->version : 3;
  out.append(m_id, 4);
  if (version == 4) {
    // A size of 300 is written as 00 00 02 2C here and as 00 00 01 2C in the other branch.
    for (int shift : {21, 14, 7, 0}) out.push_back(static_cast<char>((size >> shift) & 0x7F));
  } else {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>(size >> shift));
  }
  out.push_back(static_cast<char>(m_flags >> 8));
  out.push_back(static_cast<char>(m_flags));
  out.append(reinterpret_cast<const char*>(m_data.data()), m_data.size());
}

bool ID3V2Frame::GetPayload(const BYTE** data, size_t* size) const {
  *data = m_data.data();
  *size = m_data.size();
  const int version = m_header ? m_header->version : 3;
  size_t skip = 0;
  if (version == 4) {
    if (m_flags & (kV4Compressed | kV4Encrypted)) return false;
    // The group byte and the 4-byte data length precede the real data, so with both flags 5 bytes
    // are skipped.
    if (m_flags & kV4Grouping) skip += 1;
    if (m_flags & kV4DataLength) skip += 4;
  } else if (version == 3) {
    if (m_flags & (kV3Compressed | kV3Encrypted)) return false;
    if (m_flags & kV3Grouping) skip += 1;
  }
  if (skip > *size) return false;
  *data += skip;
  *size -= skip;
  return true;
}

// The caller owns the result. `id` must have four readable characters.
ID3V2Frame* MakeID3V2Frame(ID3V2Header* header, const char* id) {
  // A const char* selects the inherited constructor, so `id` becomes the frame's id and not its
  // comment text.
  if (std::memcmp(id, "COMM", 4) == 0) return new ID3V2CommentFrame(header, id);
  // The year ids begin with T as well and must be tested before the general text case. TXXX is
  // left plain because a description precedes its text.
  if (std::memcmp(id, "TDRC", 4) == 0 || std::memcmp(id, "TYER", 4) == 0) return new ID3V2YearFrame(header, id);
  if (id[0] == 'T' && std::memcmp(id, "TXXX", 4) != 0) return new ID3V2TextFrame(header, id);
  return new ID3V2Frame(header, id);
}

ID3V2Frame* ReadV22Frame(ID3V2Header* header, const BYTE* bytes, size_t available, size_t* length,
                         ID3V2FrameOutcome* outcome) {
  *outcome = ID3V2FrameOutcome::Broken;
  *length = 6;
  // Null returned with Broken still set means reading cannot go on; a dropped frame changes it to
  // Skipped below, with `length` covering the frame.
  if (available < 6) return nullptr;
  const DWORD size = BigEndian(bytes + 3, 3);
  *length = 6ULL + size;
  if (header && size >= header->size) return nullptr;
  if (size > available - 6) return nullptr;
  *outcome = ID3V2FrameOutcome::Read;
  const std::string id = ID3V2::ConvertV22Id(reinterpret_cast<const char*>(bytes));
  const bool kept = !id.empty() && id != "TXXX" &&
                    (id[0] == 'T' || id == "COMM" || id == "APIC");
  if (!kept) {
    // Read past and dropped; the tag goes on.
    *outcome = ID3V2FrameOutcome::Skipped;
    return nullptr;
  }
  ID3V2Frame* frame = MakeID3V2Frame(header, id.c_str());
  // Goes through SetData so that picture data receives its MIME type.
  frame->SetData(bytes + 6, size);
  return frame;
}

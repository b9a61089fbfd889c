/*
 * Reads a chunked video file in two steps: Open checks the identifiers and the header, then
 * LoadTable reads the frame offsets and makes the buffer. Until both have succeeded, ReadFrame
 * returns FALSE. It turns an index into a byte range through the table, and ReadAt loads that
 * range into the shared buffer. Header, table and frame reads all move the same file pointer, so
 * m_positionKnown must be cleared whenever something other than ReadAt moves it.
 */
#include "video/streams/CRvvFile.h"

#include <cmath>
#include <cstring>

#include "files/riff/Riff64Chunk.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"

namespace {

constexpr size_t kHeaderBytes = 64;
constexpr size_t kEntryBytes = 8;
// No frame of a real video comes near this; a header that claims more is
// damaged and must not make the reader ask for the memory.
constexpr DWORD kLargestChunkAccepted = 256u << 20;
constexpr double kFastestRate = 1000;

// Identifiers fill all 8 bytes without a terminator, so `expected` must have at least 8
// characters.
bool IsId(const char (&id)[8], const char* expected) { return std::memcmp(id, expected, 8) == 0; }

// The child of `parent` with identifier `id`; the file pointer then stands
// at its data.
BOOL FindChild(HANDLE file, const TRiff64Chunk& parent, const char* id, TRiff64Chunk& found) {
  TRiff64Chunk child;
  // The first match wins. A failed read ends the search in the same way as running out of
  // children.
  while (ReadRiff64Chunk(file, child, &parent)) {
    if (IsId(child.id, id)) {
      found = child;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL ReadExactly(HANDLE file, BYTE* data, size_t size) {
  while (size > 0) {
    // ReadFile counts in a DWORD, so large reads are split into parts of at most 1 GiB. A short
    // part means the file ended early and counts as failure.
    const DWORD part = static_cast<DWORD>(size > 0x40000000 ? 0x40000000 : size);
    DWORD read = 0;
    if (!ReadFile(file, data, part, &read, nullptr) || read != part) return FALSE;
    data += part;
    size -= part;
  }
  return TRUE;
}

}  // namespace

CRvvFile::~CRvvFile() { Close(); }

void CRvvFile::Close() {
  if (m_file) CloseHandle(m_file);
  m_file = nullptr;
  m_fileSize = 0;
  m_header = Header();
  m_table.clear();
  // clear() alone would keep the memory of a large table.
  m_table.shrink_to_fit();
  m_buffer.clear();
  m_buffer.shrink_to_fit();
  m_positionKnown = false;
  m_seeks = 0;
}

BOOL CRvvFile::Open(LPCSTR path) {
  Close();
  if (!path || !*path) return FALSE;
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE || !file) return FALSE;
  // Stored before the checks, so that the Close on failure also closes this handle.
  m_file = file;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(m_file, &size) || size.QuadPart <= 0 || !ReadHeader()) {
    Close();
    return FALSE;
  }
  return TRUE;
}

BOOL CRvvFile::ReadHeader() {
  LARGE_INTEGER size{};
  GetFileSizeEx(m_file, &size);
  m_fileSize = static_cast<UINT64>(size.QuadPart);
  TRiff64Chunk root;
  if (!ReadRiff64Chunk(m_file, root, nullptr) || !IsId(root.id, "RVRIFF64") || !IsId(root.formType, "RVJVID64"))
    return FALSE;
  TRiff64Chunk chunk;
  if (!FindChild(m_file, root, "RVJVHD64", chunk) || chunk.dataSize < kHeaderBytes) return FALSE;
  BYTE data[kHeaderBytes];
  if (!ReadExactly(m_file, data, sizeof data)) return FALSE;
  Header header;
  le::Get(data, sizeof data, 8, header.tableMode);
  le::Get(data, sizeof data, 16, header.frameCount);
  le::Get(data, sizeof data, 24, header.largestChunk);
  // The rate is fetched as a 64-bit integer and its bits are copied into the double. The finite
  // test that follows also stops NaN, which would pass both comparisons.
  UINT64 rateBits = 0;
  le::Get(data, sizeof data, 40, rateBits);
  std::memcpy(&header.frameRate, &rateBits, sizeof rateBits);
  le::Get(data, sizeof data, 48, header.width);
  le::Get(data, sizeof data, 52, header.height);
  // Every time of the stream is divided by the rate.
  if (!std::isfinite(header.frameRate) || header.frameRate <= 0 || header.frameRate > kFastestRate) return FALSE;
  m_header = header;
  return TRUE;
}

BOOL CRvvFile::LoadTable() {
  if (!m_file || m_header.tableMode == kNoTableMode) return FALSE;
  if (HasTable()) return TRUE;
  const UINT64 count = m_header.frameCount;
  const DWORD largest = m_header.largestChunk;
  // The table (count + 1 entries) must lie in the file: that bounds the
  // count before anything is allocated for it.
  if (count == 0 || count >= m_fileSize / kEntryBytes) return FALSE;
  if (largest < kFrameHeaderSize || largest > kLargestChunkAccepted || largest > m_fileSize) return FALSE;
  TRiff64Chunk root, chunk;
  if (!ReadRiff64Chunk(m_file, root, nullptr) || !FindChild(m_file, root, "RVJVFT64", chunk)) return FALSE;
  // The bound on the count keeps this from overflowing. An 800-byte file allows at most 99 frames,
  // whose 100 entries take exactly 800 bytes.
  const UINT64 bytes = (count + 1) * kEntryBytes;
  if (chunk.dataSize < bytes) return FALSE;
  std::vector<BYTE> raw(static_cast<size_t>(bytes));
  if (!ReadExactly(m_file, raw.data(), raw.size())) return FALSE;
  // A frame's size is the next offset minus its own, so the last frame needs one entry more. The
  // rising order checked below keeps that subtraction from wrapping.
  std::vector<UINT64> table(static_cast<size_t>(count + 1));
  for (size_t i = 0; i < table.size(); ++i) {
    le::Get(raw.data(), raw.size(), i * kEntryBytes, table[i]);
    if (table[i] > m_fileSize || (i > 0 && table[i] < table[i - 1])) return FALSE;
  }
  m_buffer.assign(static_cast<size_t>(largest) + kFrameHeaderSize, 0);
  // Set after everything that can be refused, because HasTable takes a filled table as proof that
  // the buffer is ready too.
  m_table = std::move(table);
  m_positionKnown = false;
  return TRUE;
}

BOOL CRvvFile::ReadAt(UINT64 offset, BYTE* data, size_t size) {
  // Reading 1000 bytes at 4096 leaves the pointer at 5096, so a frame that starts there needs no
  // seek.
  if (!m_positionKnown || m_position != offset) {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    ++m_seeks;
    if (!SetFilePointerEx(m_file, to, nullptr, FILE_BEGIN)) {
      m_positionKnown = false;
      return FALSE;
    }
  }
  // Cleared before the read, since a failed one leaves the pointer at an unknown place.
  m_positionKnown = false;
  if (!ReadExactly(m_file, data, size)) return FALSE;
  m_position = offset + size;
  m_positionKnown = true;
  return TRUE;
}

BOOL CRvvFile::ReadFrame(UINT64 index, const BYTE** jpeg, size_t* size) {
  if (!jpeg || !size || !HasTable() || index >= m_header.frameCount) return FALSE;
  // A repeated frame shows the nearest earlier frame that has data.
  UINT64 frame = index;
  // With offsets 200, 700, 700, 900, frame 1 is empty and falls back to frame 0: 500 bytes from
  // 200, of which 484 are JPEG. Testing for frame 0 before the decrement keeps the unsigned index
  // from wrapping.
  while (m_table[frame + 1] == m_table[frame]) {
    if (frame == 0) return FALSE;
    --frame;
  }
  const UINT64 chunk = m_table[frame + 1] - m_table[frame];
  // A chunk of 16 bytes or fewer has no room for a JPEG after its header.
  if (chunk <= kFrameHeaderSize || chunk > m_buffer.size()) return FALSE;
  if (!ReadAt(m_table[frame], m_buffer.data(), static_cast<size_t>(chunk))) return FALSE;
  *jpeg = m_buffer.data() + kFrameHeaderSize;
  *size = static_cast<size_t>(chunk) - kFrameHeaderSize;
  return TRUE;
}

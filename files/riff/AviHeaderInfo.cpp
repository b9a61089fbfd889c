/*
 * Finds the picture facts of an AVI file by walking its chunk headers, without touching the frame
 * data. The walk goes from the RIFF chunk to the "hdrl" list behind it, then through the "strl"
 * lists inside, where "strh" gives rate and length and a following "strf" the final picture size.
 * A Chunk carries the absolute offsets from one step to the next, and After turns it into the
 * place of its neighbour. Both loops draw on one budget, so nesting cannot multiply the work.
 */
#include "files/riff/AviHeaderInfo.h"

#include <cstdint>
#include <cstring>

#include "files/model/MediaLength.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"

namespace {

// More chunks than any stream list holds: a loop of chunks ends here.
constexpr int kMaxChunks = 4096;
constexpr DWORD kStreamHeaderBytes = 64;
constexpr DWORD kFormatBytes = 40;

// `size` is the data length as stored, without the 8 header bytes and the pad byte; `dataStart` is
// an absolute file offset.
struct Chunk {
  char id[4];
  DWORD size;
  ULONGLONG dataStart;
};

// Owns the file handle; copying is deleted so that it is closed once. ReadAt seeks before it
// reads, so callers work with offsets and need not keep track of the file position.
class RiffFile {
 public:
  explicit RiffFile(const char* path)
      : m_handle(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr)) {}
  ~RiffFile() {
    if (IsOpen()) CloseHandle(m_handle);
  }
  RiffFile(const RiffFile&) = delete;
  RiffFile& operator=(const RiffFile&) = delete;

  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

  // Reads up to `count` bytes at `offset`; the number read.
  DWORD ReadAt(ULONGLONG offset, void* buffer, DWORD count) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    DWORD done = 0;
    // A failed seek or read counts as 0 bytes, so callers need only compare the count with what
    // they asked for.
    if (!SetFilePointerEx(m_handle, to, nullptr, FILE_BEGIN) || !ReadFile(m_handle, buffer, count, &done, nullptr))
      return 0;
    return done;
  }

  bool ReadChunk(ULONGLONG offset, Chunk& chunk) {
    BYTE header[8];
    if (ReadAt(offset, header, 8) != 8) return false;
    std::memcpy(chunk.id, header, 4);
    le::Get(header, 8, 4, chunk.size);
    chunk.dataStart = offset + 8;
    return true;
  }

  // The four-character type of a RIFF or LIST chunk.
  bool ReadForm(const Chunk& chunk, char form[4]) {
    return chunk.size >= 4 && ReadAt(chunk.dataStart, form, 4) == 4;
  }

 private:
  HANDLE m_handle;
};

// Compares exactly four bytes, since the ids read from the file have no terminator.
bool AviHeaderInfoIs(const char* id, const char* text) { return std::memcmp(id, text, 4) == 0; }

// Chunks follow each other with their data padded to even length.
ULONGLONG After(const Chunk& chunk) { return chunk.dataStart + chunk.size + (chunk.size & 1); }

}  // namespace

BOOL ReadAviHeaderInfo(const char* path, VideoFormatInfo* info, BOOL* interleavedDv) {
  if (info) *info = {};
  if (interleavedDv) *interleavedDv = FALSE;
  if (!path || !info) return FALSE;
  RiffFile file(path);
  if (!file.IsOpen()) return FALSE;
  Chunk riff{}, headers{};
  char form[4];
  if (!file.ReadChunk(0, riff) || !AviHeaderInfoIs(riff.id, "RIFF") || !file.ReadForm(riff, form)) return FALSE;
  // Offset 12 is 8 header bytes plus the 4-byte form type of the RIFF chunk, so "hdrl" must be the
  // first chunk inside it.
  if (!file.ReadChunk(12, headers) || !AviHeaderInfoIs(headers.id, "LIST") || !file.ReadForm(headers, form) ||
      !AviHeaderInfoIs(form, "hdrl"))
    return FALSE;

  bool found = false;
  int budget = kMaxChunks;
  const ULONGLONG headersEnd = After(headers);
  // The 4 skips the form type "hdrl"; a step needs room for a whole 8-byte chunk header before the
  // end of the list.
  for (ULONGLONG at = headers.dataStart + 4; at + 8 <= headersEnd && budget-- > 0;) {
    Chunk list{};
    if (!file.ReadChunk(at, list)) break;
    // Advanced before the tests below, so that `continue` moves on to the next chunk instead of
    // reading this one again.
    at = After(list);
    if (!AviHeaderInfoIs(list.id, "LIST") || !file.ReadForm(list, form) || !AviHeaderInfoIs(form, "strl")) continue;
    // Reset for each list: a format chunk counts only after a video header in the same list.
    bool video = false;
    const ULONGLONG listEnd = After(list);
    for (ULONGLONG inner = list.dataStart + 4; inner + 8 <= listEnd && budget-- > 0;) {
      Chunk chunk{};
      if (!file.ReadChunk(inner, chunk)) break;
      inner = After(chunk);
      if (AviHeaderInfoIs(chunk.id, "strh")) {
        BYTE header[kStreamHeaderBytes] = {};
        const DWORD count = file.ReadAt(chunk.dataStart, header, chunk.size < kStreamHeaderBytes ? chunk.size
                                                                                                : kStreamHeaderBytes);
        // The last field used, `bottom`, takes bytes 54 and 55, so a shorter header cannot be
        // evaluated.
        if (count < 56) continue;
        const bool dv = std::memcmp(header, "iavs", 4) == 0;
        if (!dv && std::memcmp(header, "vids", 4) != 0) continue;
        DWORD scale = 0, rate = 0, length = 0;
        int16_t left = 0, top = 0, right = 0, bottom = 0;
        le::Get(header, count, 20, scale);
        le::Get(header, count, 24, rate);
        le::Get(header, count, 32, length);
        le::Get(header, count, 48, left);
        le::Get(header, count, 50, top);
        le::Get(header, count, 52, right);
        le::Get(header, count, 54, bottom);
        // The size of the frame rectangle is preliminary; a readable "strf" chunk replaces it
        // below.
        info->width = right - left;
        info->height = bottom - top;
        // A rate of 30000 with a scale of 1001 gives 29.97; a scale of 0 gives 0 instead of a
        // division by zero.
        info->framesPerSecond = scale ? static_cast<float>(rate) / static_cast<float>(scale) : 0.0f;
        info->frameCount = length;
        found = video = true;
        if (dv) {
          if (interleavedDv) *interleavedDv = TRUE;
          return TRUE;
        }
      } else if (AviHeaderInfoIs(chunk.id, "strf") && video) {
        BYTE format[kFormatBytes] = {};
        const DWORD count = file.ReadAt(chunk.dataStart, format, chunk.size < kFormatBytes ? chunk.size : kFormatBytes);
        int32_t width = 0, height = 0;
        if (le::Get(format, count, 4, width) && le::Get(format, count, 8, height)) {
          info->width = width;
          // A negative height marks a picture stored top-down: -576 becomes 576. INT32_MIN has no
          // positive counterpart in 32 bits and becomes 0.
          info->height = height == INT32_MIN ? 0 : (height < 0 ? -height : height);
        }
        return TRUE;
      }
    }
  }
  // Reached without a format chunk for the video stream; the facts from its stream header are
  // still a result.
  return found ? TRUE : FALSE;
}

LONGLONG AviLengthMs(const VideoFormatInfo& info) {
  return media_length::MsFromFrames(static_cast<double>(info.frameCount), info.framesPerSecond);
}

/*
 * RIFF files are edited as one string in memory, with a handle that is a pointer to the MmioFile
 * holding it. mmioOpen loads or starts the string, the other calls move one shared position
 * through it, and mmioClose writes it back if it changed and frees it. Chunk state lives in the
 * caller's MMCKINFO: mmioCreateChunk marks it dirty and mmioAscend uses it to fill in the size.
 * Nested chunks must be ascended from the inside out, since a size is measured from the current
 * position.
 */
#include "platform/media/Mmio.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/LittleEndian.h"
#include "platform/base/SmallFile.h"
#include "platform/files/FileSupport.h"
#include "platform/files/ReplaceFile.h"

namespace {

// Limits loading, writing and seeking alike, which also keeps positions within a 32-bit LONG.
constexpr size_t kMaxFileBytes = size_t{256} << 20;
// A chunk of size 0 advances the search by just 8 bytes, so a damaged file could otherwise take
// millions of steps.
constexpr size_t kMaxChunksSearched = 100000;

// The position may lie beyond the end of the bytes after a seek; a read there gives 0 bytes, and a
// write first fills the gap with zeros.
struct MmioFile {
  std::string linuxPath;
  std::string bytes;
  size_t position = 0;
  bool writable = false;
  bool changed = false;
};

MmioFile* FileOf(HMMIO handle) { return reinterpret_cast<MmioFile*>(handle); }

// Callers check that the four bytes lie within the file before asking.
DWORD ReadWord(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  le::Get(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), at, value);
  return value;
}

// Stores the lowest byte first, so 0x124 becomes 24 01 00 00. It neither moves the position nor
// marks the file changed; mmioAscend does that itself.
void WriteWord(std::string& bytes, size_t at, DWORD value) {
  if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Overwrites in place and grows the file where needed. A write that would pass the limit is
// refused before anything changes.
bool Put(MmioFile& file, const char* data, size_t count) {
  if (file.position + count > kMaxFileBytes) return false;
  if (file.bytes.size() < file.position + count) file.bytes.resize(file.position + count, '\0');
  std::memcpy(file.bytes.data() + file.position, data, count);
  file.position += count;
  file.changed = true;
  return true;
}

MMRESULT Fail(LPMMIOINFO info, MMRESULT error) {
  if (info) info->wErrorRet = error;
  return error;
}

}  // namespace

HMMIO mmioOpen(LPSTR fileName, LPMMIOINFO info, DWORD flags) {
  if (info) info->wErrorRet = 0;
  auto file = std::make_unique<MmioFile>();
  if (!fileName || !platform::LinuxPathOf(fileName, file->linuxPath)) {
    Fail(info, MMIOERR_FILENOTFOUND);
    return nullptr;
  }
  // The low two bits hold the access mode; the value 3 matches neither writing mode and gives a
  // file that cannot be written.
  const DWORD access = flags & 3;
  file->writable = access == MMIO_WRITE || access == MMIO_READWRITE;
  if (flags & MMIO_CREATE) {
    if (!file->writable) {
      // Creating for reading only makes an empty file, as Windows does.
      if (!platform::ReplaceFileContents(file->linuxPath, "")) {
        Fail(info, MMIOERR_CANNOTOPEN);
        return nullptr;
      }
    } else {
      // Marked changed at once, so that closing without a single write still produces an empty
      // file. The disk is not touched until then.
      file->changed = true;
    }
  } else {
    bool whole = false;
    if (!platform::ReadSmallFile(file->linuxPath, file->bytes, kMaxFileBytes, &whole)) {
      Fail(info, MMIOERR_FILENOTFOUND);
      return nullptr;
    }
    if (!whole) {
      Fail(info, MMIOERR_OUTOFMEMORY);
      return nullptr;
    }
  }
  return reinterpret_cast<HMMIO>(file.release());
}

// Takes ownership back from the handle, so the file is freed even when writing it fails. The
// handle must not be used again and the close cannot be retried.
MMRESULT mmioClose(HMMIO handle, UINT) {
  std::unique_ptr<MmioFile> file(FileOf(handle));
  if (!file) return MMIOERR_CANNOTCLOSE;
  if (file->writable && file->changed && !platform::ReplaceFileContents(file->linuxPath, file->bytes))
    return MMIOERR_CANNOTWRITE;
  return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO handle, HPSTR buffer, LONG count) {
  MmioFile* file = FileOf(handle);
  if (!file || !buffer || count < 0) return -1;
  // With 100 bytes and the position at 90, a read of 32 gives 10 and the next one gives 0.
  const size_t left = file->position < file->bytes.size() ? file->bytes.size() - file->position : 0;
  const size_t take = static_cast<size_t>(count) < left ? static_cast<size_t>(count) : left;
  std::memcpy(buffer, file->bytes.data() + file->position, take);
  file->position += take;
  return static_cast<LONG>(take);
}

LONG mmioWrite(HMMIO handle, const char* buffer, LONG count) {
  MmioFile* file = FileOf(handle);
  if (!file || !buffer || count < 0 || !file->writable) return -1;
  return Put(*file, buffer, static_cast<size_t>(count)) ? count : -1;
}

LONG mmioSeek(HMMIO handle, LONG offset, int origin) {
  MmioFile* file = FileOf(handle);
  if (!file) return -1;
  int64_t base = 0;
  if (origin == SEEK_CUR) base = static_cast<int64_t>(file->position);
  else if (origin == SEEK_END) base = static_cast<int64_t>(file->bytes.size());
  else if (origin != SEEK_SET) return -1;
  // Summed in 64 bits so that a large offset cannot overflow before the range check.
  const int64_t target = base + offset;
  if (target < 0 || target > static_cast<int64_t>(kMaxFileBytes)) return -1;
  file->position = static_cast<size_t>(target);
  return static_cast<LONG>(target);
}

// The search starts at the current position, not at the parent's start. On failure info keeps its
// search keys, but the position may have moved past chunks already examined.
MMRESULT mmioDescend(HMMIO handle, LPMMCKINFO info, const MMCKINFO* parent, UINT flags) {
  MmioFile* file = FileOf(handle);
  if (!file || !info) return MMIOERR_CANNOTREAD;
  size_t end = file->bytes.size();
  if (parent) {
    // A container's data offset points at its form type, so its size counts those four bytes too.
    // A parent that claims more than the file holds is cut to the file's end.
    const size_t parentEnd = static_cast<size_t>(parent->dwDataOffset) + parent->cksize;
    if (parentEnd < end) end = parentEnd;
  }
  const FOURCC wantedId = flags & MMIO_FINDRIFF ? FOURCC_RIFF : flags & MMIO_FINDLIST ? FOURCC_LIST : info->ckid;
  const bool find = (flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
  const bool byType = (flags & (MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
  for (size_t searched = 0; searched < kMaxChunksSearched; ++searched) {
    const size_t at = file->position;
    if (at + 8 > end) return find ? MMIOERR_CHUNKNOTFOUND : MMIOERR_CANNOTREAD;
    MMCKINFO found{};
    found.ckid = ReadWord(file->bytes, at);
    found.cksize = ReadWord(file->bytes, at + 4);
    found.dwDataOffset = static_cast<DWORD>(at + 8);
    const bool container = found.ckid == FOURCC_RIFF || found.ckid == FOURCC_LIST;
    if (container) {
      if (at + 12 > end) return MMIOERR_CANNOTREAD;
      found.fccType = ReadWord(file->bytes, at + 8);
    }
    // Without a find flag the chunk at the position is taken, whatever its id.
    const bool match = !find || (found.ckid == wantedId && (!byType || found.fccType == info->fccType));
    if (match) {
      *info = found;
      file->position = at + (container ? 12 : 8);
      return MMSYSERR_NOERROR;
    }
    // Skip the chunk and its pad byte.
    const uint64_t next = static_cast<uint64_t>(at) + 8 + found.cksize + (found.cksize & 1);
    // For a search of "data" from 12, a "fmt " chunk of size 16 leads to 12 + 8 + 16 = 36. If
    // "data" is there, the position ends at 44.
    if (next > end) return MMIOERR_CHUNKNOTFOUND;
    file->position = static_cast<size_t>(next);
  }
  return MMIOERR_CHUNKNOTFOUND;
}

MMRESULT mmioAscend(HMMIO handle, LPMMCKINFO info, UINT) {
  MmioFile* file = FileOf(handle);
  if (!file || !info) return MMIOERR_CANNOTSEEK;
  if (info->dwFlags & MMIO_DIRTY) {
    if (file->position < info->dwDataOffset) return MMIOERR_CANNOTSEEK;
    // The size runs to the current position, so the writer must stand at the chunk's end. With
    // data at 20 and the position at 25, size 5 goes to offset 16, a zero pad byte to 25, and the
    // position ends at 26.
    info->cksize = static_cast<DWORD>(file->position - info->dwDataOffset);
    WriteWord(file->bytes, info->dwDataOffset - 4, info->cksize);
    if (info->cksize & 1) {
      file->position = static_cast<size_t>(info->dwDataOffset) + info->cksize;
      // The one byte written is the empty literal's terminating zero.
      if (!Put(*file, "", 1)) return MMIOERR_CANNOTWRITE;
    }
    info->dwFlags &= ~MMIO_DIRTY;
    file->changed = true;
  }
  const uint64_t next = static_cast<uint64_t>(info->dwDataOffset) + info->cksize + (info->cksize & 1);
  if (next > kMaxFileBytes) return MMIOERR_CANNOTSEEK;
  file->position = static_cast<size_t>(next);
  return MMSYSERR_NOERROR;
}

// The size written here is whatever the caller set, and stands until mmioAscend replaces it. The
// same info must be passed there, as it carries the data offset and the dirty flag.
MMRESULT mmioCreateChunk(HMMIO handle, LPMMCKINFO info, UINT flags) {
  MmioFile* file = FileOf(handle);
  if (!file || !info || !file->writable) return MMIOERR_CANNOTWRITE;
  if (flags & MMIO_CREATERIFF) info->ckid = FOURCC_RIFF;
  if (flags & MMIO_CREATELIST) info->ckid = FOURCC_LIST;
  const bool container = info->ckid == FOURCC_RIFF || info->ckid == FOURCC_LIST;
  char header[12] = {};
  std::string word;
  WriteWord(word, 0, info->ckid);
  WriteWord(word, 4, info->cksize);
  WriteWord(word, 8, info->fccType);
  std::memcpy(header, word.data(), sizeof header);
  const size_t start = file->position;
  if (!Put(*file, header, container ? 12 : 8)) return MMIOERR_CANNOTWRITE;
  // Also 8 for a container, whose form type counts as data: a RIFF holding one 24-byte chunk gets
  // size 28.
  info->dwDataOffset = static_cast<DWORD>(start + 8);
  info->dwFlags = MMIO_DIRTY;
  return MMSYSERR_NOERROR;
}

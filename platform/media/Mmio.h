#pragma once
// The multimedia file functions (mmio) that the RIFF readers and writers of
// play lists and songs use: open, read, write, seek, descend into, create
// and ascend out of chunks, close. Paths are in drive form.
//
// The file is held in memory while it is open (files of up to 256 MiB are
// opened), and a file opened for writing replaces the one on disk only at
// mmioClose, whole, so a writer that fails half way leaves the old file.

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/media/MmResult.h"

LUMIRA_DECLARE_HANDLE(HMMIO);

using FOURCC = DWORD;
using MMRESULT = UINT;
using HPSTR = char*;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
  return static_cast<FOURCC>(static_cast<BYTE>(a)) | (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
         (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) | (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}
constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');

constexpr DWORD MMIO_READ = 0x00000000;
constexpr DWORD MMIO_WRITE = 0x00000001;
constexpr DWORD MMIO_READWRITE = 0x00000002;
constexpr DWORD MMIO_CREATE = 0x00001000;
constexpr DWORD MMIO_ALLOCBUF = 0x00010000;
constexpr UINT MMIO_FINDCHUNK = 0x0010;
constexpr UINT MMIO_FINDRIFF = 0x0020;
constexpr UINT MMIO_FINDLIST = 0x0040;
constexpr UINT MMIO_CREATERIFF = 0x0020;
constexpr UINT MMIO_CREATELIST = 0x0040;
constexpr DWORD MMIO_DIRTY = 0x10000000;

constexpr MMRESULT MMIOERR_BASE = 256;
constexpr MMRESULT MMIOERR_FILENOTFOUND = MMIOERR_BASE + 1;
constexpr MMRESULT MMIOERR_OUTOFMEMORY = MMIOERR_BASE + 2;
constexpr MMRESULT MMIOERR_CANNOTOPEN = MMIOERR_BASE + 3;
constexpr MMRESULT MMIOERR_CANNOTCLOSE = MMIOERR_BASE + 4;
constexpr MMRESULT MMIOERR_CANNOTREAD = MMIOERR_BASE + 5;
constexpr MMRESULT MMIOERR_CANNOTWRITE = MMIOERR_BASE + 6;
constexpr MMRESULT MMIOERR_CANNOTSEEK = MMIOERR_BASE + 7;
constexpr MMRESULT MMIOERR_CANNOTEXPAND = MMIOERR_BASE + 8;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = MMIOERR_BASE + 9;
constexpr MMRESULT MMIOERR_UNBUFFERED = MMIOERR_BASE + 10;

struct MMIOINFO {
  DWORD dwFlags;
  DWORD wErrorRet;
};
using LPMMIOINFO = MMIOINFO*;

struct MMCKINFO {
  FOURCC ckid;
  DWORD cksize;
  FOURCC fccType;
  // Offset of the chunk's data (after its size field).
  DWORD dwDataOffset;
  DWORD dwFlags;
};
using LPMMCKINFO = MMCKINFO*;

// Null when the file cannot be opened (as asked) or is too large; `info`,
// when given, receives the error in wErrorRet.
HMMIO mmioOpen(LPSTR fileName, LPMMIOINFO info, DWORD flags);
inline HMMIO mmioOpenA(LPSTR fileName, LPMMIOINFO info, DWORD flags) { return mmioOpen(fileName, info, flags); }
// Writes a file opened for writing; MMIOERR_CANNOTWRITE when that fails.
MMRESULT mmioClose(HMMIO handle, UINT flags);
// Bytes read (0 at the end), -1 on error.
LONG mmioRead(HMMIO handle, HPSTR buffer, LONG count);
LONG mmioWrite(HMMIO handle, const char* buffer, LONG count);
// The new position, -1 when it would lie before the start.
LONG mmioSeek(HMMIO handle, LONG offset, int origin);
// Reads the chunk header at the position (or, with a FIND flag, finds the
// chunk of `info`'s id or form type within `parent`) and moves to its data.
MMRESULT mmioDescend(HMMIO handle, LPMMCKINFO info, const MMCKINFO* parent, UINT flags);
// Moves past the chunk's end; a chunk made by mmioCreateChunk gets its size
// and a pad byte when odd.
MMRESULT mmioAscend(HMMIO handle, LPMMCKINFO info, UINT flags);
MMRESULT mmioCreateChunk(HMMIO handle, LPMMCKINFO info, UINT flags);

#pragma once
// The routines through which the audio-CD writer takes its audio from the
// rendering of the play list and its CD-TEXT buffer.

#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

class CArchive;

namespace mediadb {

// Size of the CD-TEXT buffer the writer hands to PrepareCdTextBuffer.
constexpr size_t kCdTextBufferBytes = 65536;

// Non-zero when the play list's rendering started; 0 without a play-list setup.
int StartCdPlaylistFeed(int unused, int simulate, int unused2);
// Always 1.
int StopCdPlaylistFeed(int completed);
// Fills the block with rendered audio and silence where there was none;
// returns the length, always.
int FillCdAudioBlock(uint8_t* buffer, int length);
// Clears the buffer; with no CD-TEXT blocks defined it holds no packs
// afterwards (pack count 0), and the disc is burned without CD-TEXT.
void PrepareCdTextBuffer(uint8_t* buffer);

// The audio-CD document's view of the archive it loads its table of
// contents from or stores it to; made on the stack for one load or store.
struct CdArchive {
  explicit CdArchive(CArchive* archive);
  // The bytes read, fewer at the end; 0 without an archive.
  UINT Read(void* buffer, UINT count);
  // Needs an archive opened for storing; nothing happens without one.
  void Write(const void* buffer, UINT count);

  CArchive* m_archive;  // not owned, may be null
  int m_storing;        // 1 when the archive stores, 0 when it loads
};

}  // namespace mediadb

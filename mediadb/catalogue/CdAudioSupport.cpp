#include "mediadb/catalogue/CdAudioSupport.h"

#include <algorithm>
#include <cstring>

#include "mediadb/catalogue/ICdPlaylistFeed.h"
#include "platform/mfc/CArchive.h"

namespace mediadb {

namespace {

ICdPlaylistFeed* g_feed = nullptr;

}  // namespace

ICdPlaylistFeed* CdPlaylistFeed() { return g_feed; }

void RegisterCdPlaylistFeed(ICdPlaylistFeed* feed) { g_feed = feed; }

int StartCdPlaylistFeed(int, int simulate, int) {
  ICdPlaylistFeed* feed = CdPlaylistFeed();
  if (!feed || !feed->HasSetupPlaylist()) return 0;
  feed->RelocateAllSetups();
  return feed->StartPlaylistFeed(simulate);
}

int StopCdPlaylistFeed(int) {
  ICdPlaylistFeed* feed = CdPlaylistFeed();
  if (feed && feed->HasSetupPlaylist()) feed->StopPlaylistFeed();
  return 1;
}

int FillCdAudioBlock(uint8_t* buffer, int length) {
  if (!buffer || length <= 0) return length;
  const size_t size = static_cast<size_t>(length);
  ICdPlaylistFeed* feed = CdPlaylistFeed();
  // A renderer that reports more missing bytes than the block holds still
  // leaves a block of silence, never a write before its start.
  const size_t missing = feed ? std::min(feed->RenderPlaylistAudio(buffer, size), size) : size;
  if (missing > 0) std::memset(buffer + (size - missing), 0, missing);
  return length;
}

void PrepareCdTextBuffer(uint8_t* buffer) {
  // The CD-TEXT block table is empty in this system (nothing defines a
  // block), so the pack builder would write no packs: the cleared buffer is
  // the whole result.
  if (buffer) std::memset(buffer, 0, kCdTextBufferBytes);
}

CdArchive::CdArchive(CArchive* archive)
    : m_archive(archive), m_storing(archive && !(archive->GetMode() & CArchive::load) ? 1 : 0) {}

UINT CdArchive::Read(void* buffer, UINT count) { return m_archive ? m_archive->Read(buffer, count) : 0; }

void CdArchive::Write(const void* buffer, UINT count) {
  if (m_archive) m_archive->Write(buffer, count);
}

}  // namespace mediadb

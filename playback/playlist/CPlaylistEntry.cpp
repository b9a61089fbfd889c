/*
 * Builds, copies and stores one playlist element around a reference-counted file record. The
 * constructors and CopyFrom add a reference to the record they keep, and a later copy or the
 * destructor releases it. Copies are deep: record, effect blocks, song bytes and settings are all
 * duplicated, so a change to one entry does not reach another. Only the slide and tempo settings
 * pass through WriteChunk and ReadChunk.
 */
#include "playback/playlist/CPlaylistEntry.h"

#include <cstring>
#include <string>

#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/LayerChunks.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/FileApi.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "playback/playlist/CSongtempoParameter.h"

namespace {

// 44,100 samples a second: 2,000 ms make 88,200 samples.
constexpr double kSamplesPerMs = 44.1;

bool PlaylistEntryIsId(const layerchunks::Chunk& chunk, const char* id) { return std::memcmp(chunk.id, id, 4) == 0; }

}  // namespace

// Leaves m_slideshow null, unlike the constructors that take a record, so WriteChunk then writes
// no slide settings.
CPlaylistEntry::CPlaylistEntry() : m_record(new CFileInfo), m_tempo(std::make_unique<CSongtempoParameter>()) {
  m_record->AddRef();
}

CPlaylistEntry::CPlaylistEntry(CFileInfo* record, int listNumber)
    : m_listNumber(listNumber),
      m_record(record ? record : new CFileInfo),
      m_slideshow(std::make_unique<CSlideshowParameter>(CSlideshowParameter::Default())),
      m_tempo(std::make_unique<CSongtempoParameter>()) {
  m_record->AddRef();
  // Must follow the initialisers: it reads m_record and changes this entry's own copy of the
  // default slide settings.
  if (m_record->GetType() == kPictureType || m_record->GetMediaClass() == MediaClassPicture) ApplyCompanionSound();
}

CPlaylistEntry::CPlaylistEntry(const BYTE* playerRecord, int listNumber)
    : CPlaylistEntry(new CFileInfo(playerRecord), listNumber) {}

// m_record is still null from its member initialiser here, so CopyFrom releases nothing.
CPlaylistEntry::CPlaylistEntry(const CPlaylistEntry& other) { CopyFrom(other); }

CPlaylistEntry& CPlaylistEntry::CopyFrom(const CPlaylistEntry& other) {
  if (&other == this) return *this;
  // The new record is obtained and referenced before the old one is released, so an exception here
  // leaves the entry with the record it had.
  CFileInfo* clone = other.m_record ? other.m_record->Clone() : new CFileInfo;
  clone->AddRef();
  if (m_record) m_record->Release();
  m_record = clone;
  for (int i = 0; i < 2; ++i)
    m_blocks[i] = other.m_blocks[i] ? std::make_unique<CEffectSetupRecord>(*other.m_blocks[i]) : nullptr;
  m_songData = other.m_songData ? std::make_unique<std::vector<uint8_t>>(*other.m_songData) : nullptr;
  m_played = other.m_played;
  m_listNumber = other.m_listNumber;
  m_fileNumber = other.m_fileNumber;
  m_refresh = other.m_refresh;
  m_location = other.m_location;
  m_slideshow = other.m_slideshow ? std::make_unique<CSlideshowParameter>(*other.m_slideshow) : nullptr;
  m_tempo = other.m_tempo ? std::make_unique<CSongtempoParameter>(*other.m_tempo) : nullptr;
  return *this;
}

void CPlaylistEntry::SetLocation(const char* text) {
  // Longer text is cut at 127 bytes; null empties the location.
  m_location = text ? std::string(text).substr(0, kLocationLength) : std::string();
}

CPlaylistEntry::~CPlaylistEntry() {
  if (m_record) m_record->Release();
}

CFileInfo* CPlaylistEntry::GetFileInfo(BOOL noRefresh) {
  if (!noRefresh && m_refresh) {
    // Cleared before the manager is asked, so the refresh is tried once, even when there is no
    // manager.
    m_refresh = false;
    if (CTavikQZ* manager = GetTavikQZ()) manager->RefreshFileInfo(m_record, FALSE, nullptr);
  }
  return m_record;
}

void CPlaylistEntry::SetSlideshowParameter(const CSlideshowParameter* parameter) {
  if (parameter) m_slideshow = std::make_unique<CSlideshowParameter>(*parameter);
}

void CPlaylistEntry::SetTempoParameter(const CSongtempoParameter* parameter) {
  if (parameter) m_tempo = std::make_unique<CSongtempoParameter>(*parameter);
}

CEffectSetupRecord& CPlaylistEntry::EffectBlock(int which) {
  auto& block = m_blocks[which ? 1 : 0];
  if (!block) block = std::make_unique<CEffectSetupRecord>();
  return *block;
}

// Allocates nothing, unlike EffectBlock: null until that method or a copy has made the block.
const CEffectSetupRecord* CPlaylistEntry::PeekEffectBlock(int which) const { return m_blocks[which ? 1 : 0].get(); }

void CPlaylistEntry::ClearEffectBlocks() {
  m_blocks[0].reset();
  m_blocks[1].reset();
}

void CPlaylistEntry::SetSongData(std::vector<uint8_t> list) {
  m_songData = std::make_unique<std::vector<uint8_t>>(std::move(list));
}

void CPlaylistEntry::WriteChunk(std::vector<uint8_t>& out) {
  std::vector<uint8_t> body = {'P', 'L', 'E', 'S'};
  if (m_slideshow) m_slideshow->WriteChunk(body);
  if (m_tempo) m_tempo->WriteChunk(body);
  layerchunks::AppendChunk(out, "LIST", body.data(), body.size());
}

void CPlaylistEntry::ReadChunk(const uint8_t* body, size_t size) {
  size_t position = 0;
  layerchunks::Chunk chunk;
  while (layerchunks::NextChunk(body, size, position, chunk)) {
    if (PlaylistEntryIsId(chunk, "SLID")) {
      // Read into a fresh object, so a value the chunk does not set comes from the constructor,
      // not from the settings being replaced. Chunks with other ids are passed over.
      auto parameter = std::make_unique<CSlideshowParameter>();
      parameter->ReadChunk(chunk.data, chunk.size);
      m_slideshow = std::move(parameter);
    } else if (PlaylistEntryIsId(chunk, "STPO")) {
      auto parameter = std::make_unique<CSongtempoParameter>();
      parameter->ReadChunk(chunk.data, chunk.size);
      m_tempo = std::move(parameter);
    }
  }
}

// A picture that has a sound of its own name beside it stays on screen as
// long as that sound plays.
void CPlaylistEntry::ApplyCompanionSound() {
  const std::string path = m_record->GetPath();
  const size_t slash = path.find_last_of('\\');
  const size_t dot = path.find_last_of('.');
  if (path.empty() || slash == std::string::npos) return;
  // A dot counts only after the last backslash: "D:\pics\sea.jpg" gives the stem "D:\pics\sea",
  // while "D:\a.b\sea" stays whole.
  const std::string stem = dot != std::string::npos && dot > slash ? path.substr(0, dot) : path;
  const std::string folder = path.substr(0, slash + 1);
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((stem + ".*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::string companion;
  do {
    const std::string candidate = folder + found.cFileName;
    // The pattern finds the picture itself too, and the class test drops it. The loop goes on
    // after a hit, so with several sounds the last one found is used.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        GetMediaClassOfType(GetFileTypeOfExtension(candidate.c_str())) == kSoundClass)
      companion = candidate;
  } while (FindNextFile(search, &found));
  FindClose(search);
  CTavikQZ* manager = GetTavikQZ();
  if (companion.empty() || !manager) return;
  CFileInfo sound;
  if (manager->GetFileInfo(companion.c_str(), &sound, FALSE, nullptr, FALSE, FALSE) != 1) return;
  const INT64 soundMs = sound.GetLengthMs();
  // The sound can only lengthen the display time; an equal or shorter one changes nothing.
  if (soundMs <= m_record->GetLengthMs()) return;
  // Rounds the length down to whole samples and converts back: 10,000,100 gives 44,100 samples and
  // is set as 10,000,000. Multiplying before dividing keeps the precision that an integer 100000 /
  // 441 would lose.
  const auto samples = static_cast<INT64>(static_cast<double>(sound.m_length) * 0.00441);
  m_record->SetLen(samples * 100000 / 441);
  // The slide's duration is kept in samples, so 3,000 ms become 132,300.
  if (m_slideshow) m_slideshow->DurationInSamples = static_cast<int64_t>(static_cast<double>(soundMs) * kSamplesPerMs);
}

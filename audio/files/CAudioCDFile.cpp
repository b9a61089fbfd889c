/*
 * Serves one audio CD track as a stream of bytes by mapping positions onto the disc's sectors. The
 * constructor takes hold of the shared drive, Open looks up where the track lies and sets the PCM
 * format, and Read passes whole sectors on to ReadSectors, which retries a failing drive. The
 * format doubles as the open mark: without it Read and GetLength give 0.
 */
#include "audio/files/CAudioCDFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "files/drives/CCDInfo.h"
#include "platform/base/NoCase.h"
#include "files/model/CFileInfo.h"
#include "platform/media/Acm.h"

namespace {

constexpr int kClosedTrack = 255;
// The record's tag state for tags from an audio CD.
constexpr DWORD kTagsFromAudioCD = 3;
constexpr int kOpenFailed = 2;

}  // namespace

CAudioCDFile::CAudioCDFile(int letter, int track, const CDDRIVEINFO* info) : CQZFile(nullptr), m_track(track) {
  m_lease = std::make_unique<CCDDeviceRef>(letter, info);
  if (info) m_discText = info->reading.cdText != 0;
  if (CdDevice* device = Device()) m_sectorsPerRead = device->GetMaxSectorsPerRead();
}

CAudioCDFile::~CAudioCDFile() { Close(); }

bool CAudioCDFile::ParseTrackPath(const char* path, int& letter, int& track) {
  if (!path || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':') return false;
  const char* name = std::strrchr(path, '\\');
  name = name ? name + 1 : path + 2;
  const char* dot = std::strrchr(name, '.');
  // Two characters must stand before the dot, so that dot[-2] below stays within the name.
  if (!dot || !utf8::EqualNoCase(dot, ".cda") || dot - name < 2) return false;
  // The track is the number of the title's last two characters.
  const char tens = dot[-2], ones = dot[-1];
  if (!std::isdigit(static_cast<unsigned char>(tens)) || !std::isdigit(static_cast<unsigned char>(ones))) return false;
  // "D:\Track03.cda" gives 0 * 10 + 3 = track 3, and the letter D gives index 3. A title ending in
  // 00 is refused because tracks count from 1.
  const int number = (tens - '0') * 10 + (ones - '0');
  if (number < 1) return false;
  letter = std::toupper(static_cast<unsigned char>(path[0])) - 'A';
  track = number;
  return true;
}

CdDevice* CAudioCDFile::Device() const { return m_lease ? m_lease->GetDevice() : nullptr; }

int CAudioCDFile::Open(HWND, int preload, int) {
  if (preload) return kOpenFailed;
  CdDevice* device = Device();
  if (!device || m_track < 1 || m_track > device->GetTrackCount()) return kOpenFailed;
  m_entry = CDTRACKENTRY{};
  m_entry.number = static_cast<BYTE>(m_track);
  if (!device->ReadTrackEntry(m_entry) || m_entry.kind != 0) {
    m_entry = CDTRACKENTRY{};
    return kOpenFailed;
  }
  auto* format = static_cast<WAVEFORMATEX*>(std::calloc(1, sizeof(WAVEFORMATEX)));
  if (!format) return kErrorMemory;
  *format = {WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
  SetFormat(format);
  return 0;
}

void CAudioCDFile::Close() {
  SetFormat(nullptr);
  // A CD has at most 99 tracks, so 255 makes a later Open of this object fail its range check.
  m_track = kClosedTrack;
  m_entry = CDTRACKENTRY{};
}

// Positions and counts are rounded down to sectors: position 5000 with count 10,000 starts at
// sector 2 (byte 4704) and yields at most 4 sectors, 9408 bytes.
DWORD CAudioCDFile::Read(DWORD position, DWORD count, void* destination) {
  if (!m_format || !destination) return 0;
  const DWORD first = position / kSectorBytes;
  if (first >= m_entry.sectorCount) return 0;
  const DWORD sectors = std::min(count / kSectorBytes, m_entry.sectorCount - first);
  return static_cast<DWORD>(ReadSectors(m_entry.startSector + first, sectors, destination)) * kSectorBytes;
}

int CAudioCDFile::ReadSectors(DWORD firstSector, DWORD count, void* destination) {
  CdDevice* device = Device();
  if (!device || !destination || !device->BeginAudioReading()) return 0;
  auto* out = static_cast<char*>(destination);
  DWORD done = 0;
  while (done < count) {
    const int n = static_cast<int>(std::min<DWORD>(count - done, static_cast<DWORD>(m_sectorsPerRead)));
    int got = 0;
    // A chunk that yields nothing is tried up to eight times with a short pause. A partial chunk
    // counts as progress, and the outer loop continues right behind it.
    for (int attempt = 0; attempt < kReadAttempts && got == 0; ++attempt) {
      got = device->ReadAudioSectors(firstSector + done, n, out + static_cast<size_t>(done) * kSectorBytes);
      if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A chunk the drive keeps failing ends the read early.
    if (got == 0) break;
    done += static_cast<DWORD>(got);
  }
  device->EndAudioReading();
  return static_cast<int>(done);
}

bool CAudioCDFile::ReadTags(CFileInfo* info) {
  if (!info) return false;
  CdDevice* device = Device();
  const int track = m_entry.number ? m_entry.number : m_track;
  if (m_discText && device) {
    std::string title, performer;
    device->ReadTrackText(track, title, performer);
    bool found = false;
    if (!title.empty()) {
      info->SetTitle(title.c_str());
      found = true;
    }
    if (!performer.empty()) info->SetArtist(performer.c_str());
    const std::string disc = device->GetDiscName();
    if (!disc.empty()) info->SetAlbum(disc.c_str());
    // Only a title marks the tags as coming from the disc; a performer or album alone leaves the
    // mark unchanged.
    if (found) info->m_metadataSource = kTagsFromAudioCD;
  }
  info->SetTrackNumber(static_cast<WORD>(track));
  return true;
}

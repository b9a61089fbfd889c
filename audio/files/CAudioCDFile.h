#pragma once
// The reader of one audio CD track: 16-bit PCM at 44100 Hz, read a whole
// sector (2,352 bytes) at a time from the drive the program-wide table
// shares, and the track's tags from the disc's text.

#include <memory>

#include "audio/files/CQZFile.h"
#include "platform/devices/CdDrives.h"

class CCDDeviceRef;

class CAudioCDFile : public CQZFile {
 public:
  static constexpr DWORD kSectorBytes = 2352;
  static constexpr int kReadAttempts = 8;

  // `letter` the drive's index (0 for A), `track` 1-based; `info` the
  // drive's record (its device a drive or a CUE sheet).
  CAudioCDFile(int letter, int track, const CDDRIVEINFO* info);
  // Drive index and track of a track's path ("D:\Track03.cda"); false for
  // any other path.
  static bool ParseTrackPath(const char* path, int& letter, int& track);
  ~CAudioCDFile() override;

  int GetKind() override { return kAudioCD; }
  // 2 with the preload flag, for a track the disc does not have, a failed
  // track query or a track that is not audio.
  int Open(HWND owner, int preload, int reserved) override;
  void Close() override;
  DWORD GetLength() override { return m_format ? m_entry.sectorCount * kSectorBytes : 0; }
  DWORD GetBlockSize() override { return static_cast<DWORD>(m_sectorsPerRead) * kSectorBytes; }
  double GetBitRate() override { return 1411200.0; }
  int IsVariableBitRate() override { return 0; }
  // Whole sectors only.
  DWORD Read(DWORD position, DWORD count, void* destination) override;
  bool ReadTags(CFileInfo* info) override;
  int ReadSectors(DWORD firstSector, DWORD count, void* destination);

 private:
  CdDevice* Device() const;

  std::unique_ptr<CCDDeviceRef> m_lease;
  int m_track;
  bool m_discText = true;
  int m_sectorsPerRead = 26;
  CDTRACKENTRY m_entry;
};

#pragma once
// An audio CD: one CD-DA track per wave file of CD audio, each padded to
// whole 2,352-byte sectors, in one closed session written disc-at-once with
// libburn. The first track has the 2-second pre-gap every audio CD starts
// with (libburn's default); the tracks follow one another without gaps.
// libburn's image-file drive ("stdio:") takes no audio: for it the disc is
// written as a BIN file of CD audio with a CUE sheet beside the image's
// name, whose CD-TEXT names the album and each track.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// A tag's UTF-8 text as the CD-TEXT of the default block holds it
// (ISO-8859-1, at most 160 bytes, no control characters).
std::string CdTextLatin1(const std::string& utf8);

class CAudioCDProject {
 public:
  static constexpr int kSectorBytes = 2352;
  static constexpr int kSectorsPerSecond = 75;
  static constexpr long kLeadPregapSectors = 2 * kSectorsPerSecond;
  // 80 minutes, the largest CD-R sold.
  static constexpr long kDiscSectors = 80L * 60 * kSectorsPerSecond;

  // One track as libburn holds it, with its CD-TEXT (ISO-8859-1).
  struct SessionTrack {
    int mode = 0;
    int sectors = 0;
    std::string title;
    std::string performer;
  };

  // What the disc's CD-TEXT says of the album or a track.
  struct CdText {
    std::string title;
    std::string performer;
  };

  // FALSE when the file cannot be read or is no CD-audio wave file.
  BOOL AddTrack(const char* path, CdText text = {});
  void SetAlbumText(CdText text) { m_albumText = std::move(text); }
  int GetTrackCount() const { return static_cast<int>(m_tracks.size()); }
  long GetTrackSectors(int index) const;
  // The whole disc with the first track's pre-gap.
  long GetDiscSectors() const;
  bool FitsOnDisc() const { return GetDiscSectors() <= kDiscSectors; }
  // The session handed to libburn, track by track; empty when it cannot be
  // made.
  std::vector<SessionTrack> DescribeSession() const;
  // The album's CD-TEXT as the session handed to libburn holds it.
  CdText DescribeAlbumText() const;

  // Empty when the recorder at `address` can write audio CDs, else why not.
  static CString WhyNoAudioRecorder(const char* address);
  // BURN_OK, BURN_SIMULATION_ONLY, or the failure; `why` tells a refused
  // recorder or disc. An image-file drive gets the BIN and CUE files.
  int BurnOnRecorder(const char* address, BOOL simulate, CString& why);
  // The BIN file (the tracks' CD audio as it is in the wave files, little
  // endian, each padded to whole sectors) and the CUE sheet `cuePath`
  // (Linux path) naming it, each written under a temporary name first.
  // BURN_OK, or BURN_ERR_CREATE_FILE with `why`.
  int WriteCueImage(const std::string& cuePath, CString& why) const;
  void SetProgress(std::function<void(int percent)> progress) { m_progress = std::move(progress); }

 private:
  struct Track {
    std::string path;
    uint64_t offset = 0;
    uint64_t bytes = 0;
    CdText text;
  };
  friend class AudioCdSession;

  std::vector<Track> m_tracks;
  CdText m_albumText;
  std::function<void(int)> m_progress;
};

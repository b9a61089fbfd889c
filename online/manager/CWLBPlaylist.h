#pragma once
// The media a user hands to the online service (an album upload, a print
// order or a photo book), checked for that service before anything is
// sent: what the service cannot take goes with a message, a large file for
// the album goes only when the user agrees.

#include <cstdint>
#include <string>
#include <vector>

class CWnd;

class CWLBPlaylist {
 public:
  struct Entry {
    std::string path;      // Linux path
    uint32_t typeCode = 0;  // the program's file type code
    uint32_t mediaClass = 0;
    uint64_t size = 0;
  };

  // The bit rate of the MP3 a playlist's audio is sent as, when it is
  // none already: the service keeps a playlist's songs small.
  static constexpr int kAudioBitRate = 56000;

  // `files` are Linux paths, in the user's order.
  explicit CWLBPlaylist(const std::vector<std::string>& files);

  // For an upload into the online album: large files are asked about, and
  // pictures whose size or edits change go with JPEG quality 75.
  void SetAlbumUpload() {
    m_sizeCheck = true;
    m_pictureQuality = kAlbumPictureQuality;
  }
  // The JPEG quality of the pictures changed for the service.
  int PictureQuality() const { return m_pictureQuality; }
  static constexpr int kPictureQuality = 85;
  static constexpr int kAlbumPictureQuality = 75;
  // Removes, from the last entry to the first, what the service cannot
  // take: audio for the print and photo-book services (`otherService`,
  // told with message 62438 when `showMessages`), anything that is not
  // audio, video or a picture; with the size check, a file of 20 MiB or
  // more unless the user answers Yes to message 59920.
  void CheckFilesForService(bool otherService, bool showMessages, CWnd* parent);

  // What the entries hold, as the service is told: 1 pictures, 2 video,
  // 4 audio, 8 more than one kind (pictures with a single song count as
  // pictures); 0 for none. Counted at each call, as the checks
  // may have removed entries since.
  int ContentKind() const;

  size_t GetEntryCount() const { return m_entries.size(); }
  const std::vector<Entry>& Entries() const { return m_entries; }
  std::vector<std::string> Paths() const;

  // "%u.%02u %s" with the unit of the number of divisions by 1024.
  static std::string FormatByteSize(uint64_t value);

  // The size from which a file for the album is asked about.
  static constexpr uint64_t kLargeFile = 20971520;

 private:
  std::vector<Entry> m_entries;
  bool m_sizeCheck = false;
  int m_pictureQuality = kPictureQuality;
};

#pragma once
// Prepares a file for an upload so that it fits the service: pictures that
// are not JPEG files, that carry edits in their side file or that are not
// of the size the service asks for become JPEG (quality 85, or the
// sender's or the service's for a picture that changes, the edits applied;
// the side file's comment becomes the description), audio that is not MP3
// becomes MP3 at 128 kbit/s; everything else goes as it is. A conversion
// lives in a file of its own, under a name nobody can predict, that goes
// away with this object (after a failure or a cancel too). The record
// holds what the service is told: the stored name, the type and the exact
// size of the bytes sent.

#include <cstdint>
#include <string>

#include "online/client/OnlineAlbumClient.h"
#include "online/client/WLBRecords.h"
#include "platform/base/WinTypes.h"

// How the service wants the pictures it is sent. A thumbnail fits a
// square of the larger of `width` and `height` (100 pixels without them);
// the standard size fits 800 x 600; otherwise the picture keeps its size
// within `width` x `height` and reaches at least `minWidth` x `minHeight`,
// proportions kept (0: no bound). `quality` (50 to 100, 0 for none)
// replaces the sender's for a picture whose size changes.
struct WLBPictureRequest {
  // The service's own modes, so its answer needs no translation.
  using Mode = wlb::OnlineAlbumClient::PictureMode;
  static constexpr Mode kOwnSize = wlb::OnlineAlbumClient::kOwnSize;
  static constexpr Mode kThumbnail = wlb::OnlineAlbumClient::kThumbnail;
  static constexpr Mode kStandardSize = wlb::OnlineAlbumClient::kStandardSize;
  int width = 0;
  int height = 0;
  int minWidth = 0;
  int minHeight = 0;
  Mode mode = kOwnSize;
  int quality = 0;
};

class CWLBUploadFile {
 public:
  CWLBUploadFile() = default;
  ~CWLBUploadFile();
  CWLBUploadFile(const CWLBUploadFile&) = delete;
  CWLBUploadFile& operator=(const CWLBUploadFile&) = delete;

  static constexpr int kJpegUploadQuality = 85;
  // What a thumbnail the service names no quality for goes with.
  static constexpr int kThumbnailQuality = 80;
  static constexpr int kMp3BitRate = 128000;
  enum class Result { Ready, Unreadable, ConversionFailed };
  using PictureRequest = WLBPictureRequest;
  // `source` is a Linux path; conversions go into the Linux folder
  // `temporaryFolder`. `mp3BitRate` is the bit rate of an audio conversion;
  // a picture goes as `request` asks. A picture whose size changes or whose
  // edits are applied goes with the JPEG quality `pictureQuality` (or the
  // request's); one that only becomes a JPEG with kJpegUploadQuality.
  Result CheckAndConvertFile(const std::string& source, const std::string& temporaryFolder,
                             int mp3BitRate = kMp3BitRate, PictureRequest request = {},
                             int pictureQuality = kJpegUploadQuality);

  // The file to send (the source or its conversion).
  const std::string& Path() const { return m_path; }
  bool IsTemporary() const { return !m_temporary.empty(); }
  // The file type code of what is sent (4 MP3, 17 WMV, 26 WMA, 27 picture).
  uint32_t TypeCode() const { return m_typeCode; }
  // The record for the service: the stored name (the source's base name
  // with the extension of what is sent), type, size and picture size.
  const wlb::TWLBMedia& Record() const { return m_record; }
  // When the user's file last changed (seconds since 1970, UTC); -1 when
  // unknown.
  int64_t SourceTime() const { return m_sourceTime; }
  // What the service hears beside the record: the file's time and, for a
  // photo whose side file holds a caption, the caption to draw.
  const wlb::UploadDetails& Details() const { return m_details; }

  // The program's temporary folder as a Linux path.
  static std::string TemporaryFolder();

 private:
  bool ConvertPicture(const std::string& source, const std::string& folder, int quality);
  // With the edits applied, and at `size` unless it is 0.
  bool ConvertEditedPicture(const std::string& source, const std::string& folder, SIZE size, int quality);
  bool ConvertAudio(const std::string& source, const std::string& folder, int bitRate);
  void Discard();

  std::string m_path;
  std::string m_temporary;        // a file or folder to remove
  uint32_t m_typeCode = 0;
  int64_t m_sourceTime = -1;
  wlb::UploadDetails m_details;
  wlb::TWLBMedia m_record;
};

// Which album takes a file of `typeCode`, and how the service is told it.
struct UploadKind {
  bool allowed = false;
  int32_t recordType = 0;   // 1 picture, 2 audio, 4 video, 0 other
  const char* extension = nullptr;  // null: the file's own
  int filterIndex = 4;      // of the open dialog: 1 images, 2 audio, 3 movies, 4 mixed
};
UploadKind KindOfUpload(uint32_t typeCode, bool mixed, bool photo, bool audio, bool video);

// Writes a preview of the picture at `source` (at most `edge` pixels on its
// longer side) as a JPEG to `target`; false leaves no file.
bool WritePreviewPicture(const std::string& source, const std::string& target, int edge = 100);

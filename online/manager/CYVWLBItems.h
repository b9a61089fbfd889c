#pragma once
// What the album tree and the media list of the album manager hold: a copy
// of the service's record for each folder, album and media, so that every
// later command finds the identifiers it needs in the selected entries, and
// the kinds, icons and texts derived from them.

#include <cstdint>
#include <string>
#include <vector>

#include "online/client/WLBRecords.h"

// One folder or album of the tree.
class CYVWLBTreeItem {
 public:
  explicit CYVWLBTreeItem(std::string name) : m_text(std::move(name)) {}

  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }

  // Storing an album derives what it takes; storing a folder keeps the
  // flags as they were.
  void SetAlbumRecord(const wlb::TWLBAlbumRecord& album);
  void SetFolderRecord(const wlb::TWLBFolder& folder);
  const wlb::TWLBAlbumRecord& GetAlbumRecord() const { return m_album; }
  const wlb::TWLBFolder& GetFolderRecord() const { return m_folder; }

  bool IsAlbum() const { return m_isAlbum; }
  // The folder's id for a folder, the album's for an album.
  int32_t GetId() const { return m_isAlbum ? m_album.id : m_folder.id; }
  bool PhotoAllowed() const { return m_photo; }
  bool VideoAllowed() const { return m_video; }
  bool AudioAllowed() const { return m_audio; }

  enum class Kind { Folder, Mixed, Photo, Audio, Video, None };
  Kind GetKind() const;
  // The stock icon of the program's shell-icon cache: 37 folder, 38 mixed,
  // 41 photo, 39 audio, 40 video album; -1 for none.
  int GetIconKind() const;
  // Whether media of the kinds given (types 1 photo, 2 audio, 4, 6 and 7
  // video) may be moved into this album: a mixed album takes any, an album
  // of one kind only media of that one kind.
  bool TakesMovedMedia(const std::vector<int32_t>& mediaTypes) const;

 private:
  std::string m_text;
  wlb::TWLBAlbumRecord m_album;
  wlb::TWLBFolder m_folder;
  bool m_isAlbum = false;
  bool m_photo = false;
  bool m_video = false;
  bool m_audio = false;
};

// One media of the media list.
class CYVWLBMediaItem {
 public:
  explicit CYVWLBMediaItem(std::string name) : m_text(std::move(name)) {}

  const std::string& GetText() const { return m_text; }
  void SetMediaRecord(const wlb::TWLBMedia& media) { m_media = media; }
  const wlb::TWLBMedia& GetMediaRecord() const { return m_media; }
  int32_t GetId() const { return m_media.id; }
  int32_t GetType() const { return m_media.type; }
  bool IsAudio() const { return m_media.type == 2; }
  // The extension whose shell icon stands for the media's type.
  const char* GetIconExtension() const;

  // The local preview picture (a Linux path), empty for none.
  const std::string& GetPreviewPath() const { return m_preview; }
  void SetPreviewPath(std::string path) { m_preview = std::move(path); }
  bool IsSelected() const { return m_selected; }
  void SetSelected(bool selected) { m_selected = selected; }

 private:
  std::string m_text;
  wlb::TWLBMedia m_media;
  std::string m_preview;
  bool m_selected = false;
};

// "%u.%02u %s" with the unit by the number of divisions by 1,024.
std::string FormatSize(uint64_t bytes);
// The details line of a media: size and, by type, resolution, bit rate or
// frame rate; "No element selected" for other types and for none.
std::string MediaDetailsText(const wlb::TWLBMedia* media);

/*
 * Turns the service's records into what the tree and the media list show and decide by.
 * SetAlbumRecord reduces an album's content codes to three flags, GetKind reduces these to one
 * kind, and both the icon and the check for moved media build on that kind. An entry therefore
 * needs its record set before it is asked for any of them. The two text functions at the end keep
 * no state and work on the values handed in.
 */
#include "online/manager/CYVWLBItems.h"

#include <cstdio>

#include "foundation/text/ProgramText.h"

void CYVWLBTreeItem::SetAlbumRecord(const wlb::TWLBAlbumRecord& album) {
  m_album = album;
  m_photo = m_video = m_audio = false;
  if (album.id == 0) {
    m_photo = m_video = m_audio = true;
  } else {
    // These codes are not the media types that TakesMovedMedia reads: 2 means video here but audio
    // there, and audio is 3 here. Codes not listed set no flag.
    for (int32_t code : album.contentTypes) {
      if (code == 1) m_photo = true;
      if (code == 2 || code == 5 || code == 6) m_video = true;
      if (code == 3) m_audio = true;
    }
  }
  m_isAlbum = true;
}

// The album record and flags of an earlier SetAlbumRecord stay behind; GetKind and GetId look at
// m_isAlbum first and so pass over them.
void CYVWLBTreeItem::SetFolderRecord(const wlb::TWLBFolder& folder) {
  m_folder = folder;
  m_isAlbum = false;
}

CYVWLBTreeItem::Kind CYVWLBTreeItem::GetKind() const {
  if (!m_isAlbum) return Kind::Folder;
  const bool all = m_photo && m_video && m_audio;
  const bool none = !m_photo && !m_video && !m_audio;
  // An album without any known content code counts as mixed too. With two flags set the order
  // below decides: photo and video together give Photo.
  if (all || none) return Kind::Mixed;
  if (m_photo) return Kind::Photo;
  if (m_audio) return Kind::Audio;
  if (m_video) return Kind::Video;
  return Kind::None;
}

bool CYVWLBTreeItem::TakesMovedMedia(const std::vector<int32_t>& mediaTypes) const {
  // Id 0 is refused here although SetAlbumRecord gives it all three flags and GetKind calls it
  // mixed.
  if (!m_isAlbum || m_album.id == 0) return false;
  const Kind kind = GetKind();
  if (kind == Kind::Mixed) return true;
  // Flags rather than counts, so repeats collapse: types {4, 6} set only video and the sum below
  // is 1, while {1, 2} gives 2 and is refused. An empty list gives 0 and passes only for a mixed
  // album, which has returned above.
  bool photo = false, audio = false, video = false, other = false;
  for (int32_t type : mediaTypes) {
    photo |= type == 1;
    audio |= type == 2;
    video |= type == 4 || type == 6 || type == 7;
    other |= type != 1 && type != 2 && type != 4 && type != 6 && type != 7;
  }
  // Several kinds, or data of no kind, go only where everything goes.
  if (other || photo + audio + video != 1) return false;
  return (photo && kind == Kind::Photo) || (audio && kind == Kind::Audio) || (video && kind == Kind::Video);
}

int CYVWLBTreeItem::GetIconKind() const {
  switch (GetKind()) {
    case Kind::Folder: return 37;
    case Kind::Mixed: return 38;
    case Kind::Photo: return 41;
    case Kind::Audio: return 39;
    case Kind::Video: return 40;
    case Kind::None: break;
  }
  return -1;
}

const char* CYVWLBMediaItem::GetIconExtension() const {
  switch (m_media.type) {
    case 1: return ".jpg";
    case 2: return ".mp3";
    case 4: return ".wmv";
    case 5: return ".iso";
    default: return ".dat";
  }
}

std::string FormatSize(uint64_t bytes) {
  static const struct {
    unsigned id;
    const char* text;
  } kUnits[] = {{10086, "Bytes"},  {10087, "kBytes"}, {10088, "MBytes"}, {10089, "GBytes"},
                {10090, "TBytes"}, {10091, "PBytes"}, {10092, "EBytes"}};
  uint64_t value = bytes;
  uint64_t remainder = 0;
  size_t unit = 0;
  // Exactly 1,024 is not divided further, so it shows as "1024.00 Bytes". The unit test stops the
  // loop at the last name of the table.
  while (value > 1024 && unit + 1 < std::size(kUnits)) {
    remainder = value % 1024;
    value /= 1024;
    ++unit;
  }
  // Only the last division's remainder counts, cut and not rounded: 1,536 bytes leave value 1 and
  // remainder 512, shown as "1.50 kBytes". The result is at most 99 and always fits two digits.
  const uint64_t hundredths = unit ? remainder * 100 / 1024 : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%llu.%02llu %s", static_cast<unsigned long long>(value),
                static_cast<unsigned long long>(hundredths),
                ProgramText(kUnits[unit].id, kUnits[unit].text).GetString());
  return text;
}

std::string MediaDetailsText(const wlb::TWLBMedia* media) {
  const std::string none = ProgramText(59913, "No element selected").GetString();
  if (!media) return none;
  const std::string size = FormatSize(media->fileSize);
  char text[256];
  // The text looked up serves as the format itself, so whatever stands under these ids must keep
  // the placeholders of the text beside it, in the same order and of the same types.
  switch (media->type) {
    case 1:
      std::snprintf(text, sizeof text, ProgramText(59876, "File size: %s, Resolution: %d x %d").GetString(),
                    size.c_str(), media->width, media->height);
      return text;
    case 2:
      std::snprintf(text, sizeof text, ProgramText(59877, "File size: %s, Bitrate: %d").GetString(), size.c_str(),
                    media->bitRate);
      return text;
    case 4:
    case 6:
    case 7:
      std::snprintf(text, sizeof text, ProgramText(59908, "File size: %s, Framerate: %d, Bitrate: %d").GetString(),
                    size.c_str(), media->frameRate, media->videoBitRate);
      return text;
    default:
      return none;
  }
}

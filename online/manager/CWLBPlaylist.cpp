/*
 * Holds the files chosen for an online service, with type, media class and size read once at
 * construction, and thins them out for that service. SetAlbumUpload must come before
 * CheckFilesForService for the large-file question to be asked; Paths and ContentKind then answer
 * for the entries that are left.
 */
#include "online/manager/CWLBPlaylist.h"

#include <cstdio>

#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "online/manager/CWLBPreviewCache.h"
#include "platform/files/LocalFiles.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// A pattern with a single %s works too: printf-style formatting ignores the extra argument.
std::string PlaylistFormatted(const CString& pattern, const std::string& first, const std::string& second = {}) {
  CString text;
  text.Format(pattern.GetString(), first.c_str(), second.c_str());
  return text.GetString();
}

}  // namespace

CWLBPlaylist::CWLBPlaylist(const std::vector<std::string>& files) {
  for (const std::string& path : files) {
    Entry entry;
    entry.path = path;
    entry.typeCode = GetFileTypeOfExtension(path.c_str());
    entry.mediaClass = GetMediaClassOfType(entry.typeCode);
    platform::LocalFileSize(path, entry.size);
    m_entries.push_back(entry);
  }
}

void CWLBPlaylist::CheckFilesForService(bool otherService, bool showMessages, CWnd* parent) {
  // Going backwards, an erase moves only entries already visited; `i-- > 0` also ends the unsigned
  // count at zero and copes with an empty list.
  for (size_t i = m_entries.size(); i-- > 0;) {
    const Entry& entry = m_entries[i];
    const std::string name = wlbpath::FileName(entry.path);
    bool keep = entry.mediaClass == MediaClassAudio || entry.mediaClass == MediaClassVideo ||
                entry.mediaClass == MediaClassPicture;
    if (keep && entry.mediaClass == MediaClassAudio && otherService) {
      keep = false;
      if (showMessages)
        InfoMessageBox(
            PlaylistFormatted(ProgramText(62438, "The audio file \"%s\" cannot be sent to this service."), name)
                .c_str(),
            0, MB_OK | MB_ICONINFORMATION, -1, parent, nullptr);
    }
    // Asked even without showMessages, and No is the default button. A file of exactly 20971520
    // bytes already counts as large.
    if (keep && m_sizeCheck && entry.size >= kLargeFile) {
      const std::string question = PlaylistFormatted(
          ProgramText(59920, "You have selected the file \"%s\" for upload to the Online Album. The file is large (%s) "
                             "and uploading may take several minutes, depending on the Internet connection.\n\nDo you "
                             "still want to upload the file?"),
          name, FormatByteSize(entry.size));
      keep = InfoMessageBox(question.c_str(), 0, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1, parent, nullptr) ==
             IDYES;
    }
    if (!keep) m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::vector<std::string> CWLBPlaylist::Paths() const {
  std::vector<std::string> paths;
  for (const Entry& entry : m_entries) paths.push_back(entry.path);
  return paths;
}

std::string CWLBPlaylist::FormatByteSize(uint64_t value) {
  static const struct {
    UINT id;
    const char* text;
  } units[] = {{10086, "Bytes"}, {10087, "kBytes"}, {10088, "MBytes"}, {10089, "GBytes"},
               {10090, "TBytes"}, {10091, "PBytes"}, {10092, "EBytes"}};
  int divisions = 0;
  uint64_t remainder = 0;
  // Only the last division's remainder makes the decimals: 1536 gives value 1 and remainder 512,
  // and 512 * 100 / 1024 = 50, so "1.50 kBytes" with the default text. Exactly 1024 is not divided
  // and stays "1024.00 Bytes". The limit of 6 keeps the index inside the table.
  while (value > 1024 && divisions < 6) {
    remainder = value % 1024;
    value /= 1024;
    ++divisions;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%u.%02u %s", static_cast<unsigned>(value),
                static_cast<unsigned>(remainder * 100 / 1024),
                ProgramText(units[divisions].id, units[divisions].text).GetString());
  return text;
}

int CWLBPlaylist::ContentKind() const {
  size_t pictures = 0, videos = 0, songs = 0;
  for (const Entry& entry : m_entries) {
    pictures += entry.mediaClass == MediaClassPicture;
    videos += entry.mediaClass == MediaClassVideo;
    songs += entry.mediaClass == MediaClassAudio;
  }
  int kind = pictures ? 1 : 0;
  // Three pictures and a video give 8; three pictures and one song stay 1, but with two songs they
  // give 8.
  if (videos) kind = kind ? 8 : 2;
  // A slideshow's one song keeps the pictures pictures.
  if (songs && !(pictures && songs == 1 && !videos)) kind = kind ? 8 : 4;
  return kind;
}

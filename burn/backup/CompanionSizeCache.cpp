/*
 * Folder listings are turned into two lookup tables, one of companion bytes by base name and one
 * of file or folder by exact name. SizeBeside and FileTypeOfPath both cut a path after its last
 * backslash and go through Listing, which reads the disk only for a folder it does not hold. Kept
 * listings are not refreshed, so later changes on disk show only once a folder has dropped out and
 * is listed again.
 */
#include "burn/backup/CompanionSizeCache.h"

#include "files/model/MediaTypes.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"
#include "platform/files/FoldCase.h"

namespace {

// What an entry beside a photo adds; 0 for anything but a side file or an
// audio file.
uint64_t CompanionBytes(const std::string& folder, const WIN32_FIND_DATA& found) {
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
  const std::string name = found.cFileName;
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return 0;
  if (_stricmp(name.c_str() + dot, ".jpx") == 0) return found.nFileSizeLow;
  if (GetMediaClassOfType(GetFileTypeOfExtension((folder + name).c_str())) == MediaClassAudio)
    return (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  return 0;
}

}  // namespace

const CompanionSizeCache::Folder& CompanionSizeCache::Listing(const std::string& folder) {
  for (const Folder& kept : m_folders)
    if (kept.path == folder) return kept;
  // The folder listed longest ago goes first; a hit does not move an entry forward. A returned
  // reference therefore holds only until later listings push its folder out.
  if (m_folders.size() >= kFoldersKept) m_folders.pop_back();
  m_folders.push_front(Folder{folder, {}, {}});
  Folder& listed = m_folders.front();
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((folder + "*").c_str(), &found);
  // The empty entry stays in the cache, so a folder that cannot be read is not tried again for
  // each photo.
  if (find == INVALID_HANDLE_VALUE) return listed;
  do {
    listed.isFolder.emplace(found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    const uint64_t bytes = CompanionBytes(folder, found);
    if (!bytes) continue;
    // "photo.jpx" and "photo.take2.wav" both lie beside "photo.jpg"; the
    // second also beside "photo.take2.jpg".
    const std::string folded = platform::FoldCase(found.cFileName);
    for (size_t dot = folded.find('.'); dot != std::string::npos; dot = folded.find('.', dot + 1))
      listed.bytesByBase[folded.substr(0, dot)] += bytes;
  } while (FindNextFile(find, &found));
  FindClose(find);
  return listed;
}

// For "C:\pics\photo.jpg" the folder is "C:\pics\" and the base "photo". If photo.jpx has 2,000
// bytes and photo.wav 5,000, both were added under that base and the result is 7,000.
uint64_t CompanionSizeCache::SizeBeside(const std::string& photo) {
  const size_t slash = photo.find_last_of('\\');
  if (slash == std::string::npos) return 0;
  std::string base = photo.substr(slash + 1);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos) base.erase(dot);
  const Folder& folder = Listing(photo.substr(0, slash + 1));
  const auto found = folder.bytesByBase.find(platform::FoldCase(base));
  return found == folder.bytesByBase.end() ? 0 : found->second;
}

DWORD CompanionSizeCache::FileTypeOfPath(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  // Drive roots such as "C:\" and paths ending in a backslash have no name to look up, so they go
  // to the disk.
  if (path.size() > 3 && slash != std::string::npos && slash + 1 < path.size()) {
    const Folder& folder = Listing(path.substr(0, slash + 1));
    const auto found = folder.isFolder.find(path.substr(slash + 1));
    if (found != folder.isFolder.end())
      return found->second ? FileTypeFolder : GetFileTypeOfExtension(path.c_str());
  }
  // Not listed as it is spelled (or gone since): the disk is asked.
  return GetFileTypeOfPath(path.c_str());
}

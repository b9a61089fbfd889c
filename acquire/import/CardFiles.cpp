#include "acquire/import/CardFiles.h"

#include <algorithm>

#include "acquire/import/ImportNames.h"
#include "files/model/MediaTypes.h"
#include "platform/files/FileApi.h"

namespace {

void Walk(const std::string& folder, int depth, size_t maxFiles, CardListing& listing) {
  if (depth > kCardMaxDepth) {
    listing.truncated = true;
    return;
  }
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((folder + "*.*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> folders;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      folders.push_back(folder + name + "\\");
      continue;
    }
    const UINT media = GetMediaClassOfType(GetFileTypeOfExtension(name.c_str()));
    if (media != MediaClassPicture && media != MediaClassVideo && media != MediaClassAudio) continue;
    if (listing.files.size() >= maxFiles) {
      listing.truncated = true;
      break;
    }
    CardFile file;
    file.path = folder + name;
    file.name = name;
    file.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    file.lastWrite = found.ftLastWriteTime;
    file.mediaClass = media;
    listing.files.push_back(std::move(file));
  } while (FindNextFile(find, &found));
  FindClose(find);
  for (const std::string& sub : folders) {
    if (listing.truncated) return;
    Walk(sub, depth + 1, maxFiles, listing);
  }
}

}  // namespace

CardListing ListCardFiles(const std::string& folder, size_t maxFiles) {
  CardListing listing;
  if (folder.empty()) return listing;
  Walk(WithTrailingBackslash(folder), 0, maxFiles, listing);
  std::sort(listing.files.begin(), listing.files.end(),
            [](const CardFile& a, const CardFile& b) { return a.path < b.path; });
  return listing;
}

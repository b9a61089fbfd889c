#pragma once
// The bytes a photo brings along on a backup disc besides itself: its edit
// side file (".jpx", any case; its size's low 32 bits, as the side file
// never grows beyond them) and the audio files that share its name. The
// folder is listed once and kept among the last few, so that a run over
// the photos of one folder does not list that folder again for each photo.
// The same listing tells the file types of the names it holds, so that a
// reading of many rows does not ask the disk once more for each of them.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "platform/base/WinTypes.h"

class CompanionSizeCache {
 public:
  static constexpr size_t kFoldersKept = 8;

  // `photo` in drive form; 0 when nothing lies beside it.
  uint64_t SizeBeside(const std::string& photo);
  // What GetFileTypeOfPath gives `path` (drive form); a name the listing
  // holds in exactly this spelling is answered from it.
  DWORD FileTypeOfPath(const std::string& path);

 private:
  struct Folder {
    std::string path;
    // Folded name up to any of its dots -> bytes of the entries whose
    // name goes on from there with a dot.
    std::unordered_map<std::string, uint64_t> bytesByBase;
    // Name as listed -> whether it is a folder; empty when the folder
    // could not be listed.
    std::unordered_map<std::string, bool> isFolder;
  };
  const Folder& Listing(const std::string& folder);

  std::deque<Folder> m_folders;
};

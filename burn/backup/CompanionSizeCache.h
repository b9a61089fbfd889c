#pragma once
// The bytes a photo brings along on a backup disc besides itself: its edit
// side file (".jpx", any case; its size's low 32 bits, as the side file
// never grows beyond them) and the audio files that share its name. The
// folder is listed once and kept among the last few, so that a run over
// the photos of one folder does not list that folder again for each photo.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

class CompanionSizeCache {
 public:
  static constexpr size_t kFoldersKept = 8;

  // `photo` in drive form; 0 when nothing lies beside it.
  uint64_t SizeBeside(const std::string& photo);

 private:
  struct Folder {
    std::string path;
    // Folded name up to any of its dots -> bytes of the entries whose
    // name goes on from there with a dot.
    std::unordered_map<std::string, uint64_t> bytesByBase;
  };
  const Folder& Listing(const std::string& folder);

  std::deque<Folder> m_folders;
};

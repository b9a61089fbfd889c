#pragma once
// One folder's entries by name, in the order FindFirstFile hands them out,
// read without a look at each entry. A walk that tests names first (a file
// search over a large tree) then describes only the entries whose size,
// times or record it needs, where FindFirstFile looks at every entry.

#include <string>
#include <vector>

#include "platform/files/FileApi.h"

namespace platform {

class FolderListing {
 public:
  // What the listing itself tells of an entry. Other (a link, or an entry
  // of a file system that lists no types) is known only once described.
  enum class Kind { File, Folder, Other };
  struct Entry {
    std::string onDisk;
    // The name as the program sees it, as WIN32_FIND_DATA::cFileName holds it.
    std::string shown;
    // `shown` folded to one case, as the listing's order compares it.
    std::string folded;
    Kind kind = Kind::Other;
  };

  FolderListing() = default;
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;
  ~FolderListing();

  // `folder` is a drive path ending in a backslash; false when it cannot be
  // listed. A drive's root lists no "." and "..", other folders list both.
  bool Open(const std::string& folder);
  const std::vector<Entry>& Entries() const { return m_entries; }
  // Whether `folder` (as for Open) holds more than `count` entries besides
  // "." and "..", read only as far as that: the answer costs the same for
  // a folder of any size. False when it cannot be listed.
  static bool HoldsMoreThan(const std::string& folder, size_t count);
  // The entry's whole record, as FindFirstFile would give it; false when
  // the entry vanished since the listing was read.
  bool Describe(const Entry& entry, WIN32_FIND_DATA& data) const;

 private:
  std::string m_folder;
  int m_folderFd = -1;
  std::vector<Entry> m_entries;
};

}  // namespace platform

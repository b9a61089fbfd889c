#pragma once
// Counts how often a folder is opened to be listed, by anyone in the
// machine, as the kernel reports it: a check that work stays O(1) in the
// folder's size counts listings, never times them. Opens made only to name
// the folder (O_PATH) and looks at single entries are not listings.

#include <filesystem>

namespace lumira::test {

class FolderListings {
 public:
  explicit FolderListings(const std::filesystem::path& folder);
  ~FolderListings();
  FolderListings(const FolderListings&) = delete;
  FolderListings& operator=(const FolderListings&) = delete;

  // The listings since the counter was made or last taken.
  int Take();

 private:
  int m_events = -1;
};

}  // namespace lumira::test

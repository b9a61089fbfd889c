#pragma once
// The watched folders as the "Monitor folder" dialog edits them: read from
// the media database, changed in the list only, and written back as the
// differences when the user confirms. Added folders are marked and scanned
// once; removed ones lose the mark; folders that stayed are left alone.

#include <string>
#include <vector>

class CWatchFolderList {
 public:
  // The folders whose rows carry the watch flag, with trailing backslashes.
  static std::vector<std::string> WatchedFolders();

  void Fill();
  // The first folder of the list that holds `path` (the folder itself or
  // one of its sub folders, compared whole folder by whole folder and
  // ignoring case); -1 for none.
  int FindCovering(const std::string& path) const;
  // False when `folder` lies under a listed folder.
  bool Add(const std::string& folder);
  void Remove(int index);
  const std::vector<std::string>& Folders() const { return m_folders; }

  // Writes the list to the database. `scanOptions`: the media scan's
  // analysis options for the added folders.
  void Apply(unsigned int scanOptions);

 private:
  std::vector<std::string> m_folders;
};

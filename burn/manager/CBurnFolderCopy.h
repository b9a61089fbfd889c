#pragma once
// The copy step of a data-disc job that keeps an album's order: every file
// is copied into the empty burn folder under the name the rename mask gives
// it ("[C] [N]": the position, then the old name), and the album itself is
// saved there, so the disc plays and sorts in the album's order. Folders
// are burned as they stand.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfoArray;

class CBurnFolderCopy {
 public:
  // `folder`: the burn folder in drive form, made and emptied by the caller.
  explicit CBurnFolderCopy(const char* folder) : m_folder(folder ? folder : "") {}

  // `results` receives one record per record of `records`, in order; a
  // copied file's record names its copy. FALSE when a copy fails: the
  // copies made so far stay for the caller to clear with the folder.
  BOOL Copy(const CFileInfoArray& records, const char* mask, CFileInfoArray& results);
  // Saves `entries` as the album "<title>.alb" in the folder and appends
  // the album's record to `entries`. FALSE when it cannot be written.
  BOOL SaveAlbum(const char* title, CFileInfoArray& entries);

 private:
  CString m_folder;
};

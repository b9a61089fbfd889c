/*
 * Looks through the file sets of a burn for a file on a given drive, going by the first letter of
 * its path, and stops at the first match.
 */
#include "burn/kinds/TAryOfBurnArrays.h"

#include "files/model/CFileInfo.h"

int TAryOfBurnArrays::IsAnyFileOnDrive(int driveIndex) const {
  const int letter = 'a' + driveIndex;
  for (IBurnFilesIface* set : *this) {
    if (!set) continue;
    const int count = set->GetCount();
    for (int i = 0; i < count; ++i) {
      const CFileInfo* record = set->GetFileInfo(i);
      const char* path = record ? record->GetPath() : nullptr;
      if (!path || !path[0]) continue;
      const unsigned char first = static_cast<unsigned char>(path[0]);
      // Both cases match: with drive 3, "D:\a.jpg" and "d:\a.jpg" both give 'd'.
      const int lower = first >= 'A' && first <= 'Z' ? first - 'A' + 'a' : first;
      if (lower == letter) return 1;
    }
  }
  return 0;
}

#pragma once
// The file sets of one burn, one per source. The array only points to the
// sets; their owners keep them alive for the burn.

#include <vector>

#include "files/arrays/IBurnFilesIface.h"

class TAryOfBurnArrays : public std::vector<IBurnFilesIface*> {
 public:
  using std::vector<IBurnFilesIface*>::vector;
  // Whether a file of any set lies on the drive (0 = A:). Null and empty
  // sets are skipped.
  int IsAnyFileOnDrive(int driveIndex) const;
};

/*
 * Checks the search for a drive across several burn sets, and that the burn options start switched
 * off. Drives are given as numbers counted from A: = 0, and the sets are built over arrays filled
 * by AddPath.
 */
#include "burn/kinds/TAryOfBurnArrays.h"

#include <gtest/gtest.h>

#include "burn/kinds/CBurnManagerParams.h"
#include "files/arrays/CBurnFilesArray.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"

namespace {

// The paths are plain text here; no such files have to exist.
void AddPath(CFileInfoArray& array, const char* path) {
  CFileInfo* record = new CFileInfo;
  record->SetPath(path);
  array.Add(record);
}

TEST(TAryOfBurnArrays, FindsAFileOnTheDriveInAnyCaseSkippingNullAndEmptySets) {
  CFileInfoArray empty;
  CFileInfoArray onD;
  AddPath(onD, "c:\\Fotos\\a.jpg");
  AddPath(onD, "D:\\Musik\\b.mp3");
  CBurnFilesArray emptySet(empty);
  CBurnFilesArray dSet(onD);

  struct DriveCase {
    TAryOfBurnArrays sets;
    int drive;
    int found;
  };
  // The result is 1 or 0, not a count of files. A list without sets finds nothing.
  const DriveCase cases[] = {
      {{nullptr, &emptySet}, 2, 0},
      {{nullptr, &emptySet, &dSet}, 3, 1},  // "D:" upper case matches drive 3
      {{&dSet}, 2, 1},                      // "c:" lower case matches drive 2
      {{&dSet}, 4, 0},
      {{}, 0, 0},
  };
  for (const DriveCase& c : cases) EXPECT_EQ(c.sets.IsAnyFileOnDrive(c.drive), c.found) << "drive " << c.drive;
}

TEST(CBurnManagerParams, StartsWithEveryOptionOff) {
  CBurnManagerParams params;
  // Adding the three flags lets one comparison cover them all.
  EXPECT_EQ(params.MarkAsBackup + params.UseExternalWriter + params.KeepAlbumOrder, 0);
}

}  // namespace

/*
 * Checks that drive types 2 to 5 and location kinds convert into each other without loss, and that
 * values outside the table give 0.
 */
#include "mediadb/handler/VolumeKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(VolumeKeys, DriveTypesAndLocationKindsMapBothWays) {
  struct Row {
    LONG driveType;
    int location;
  } rows[] = {{2, 2}, {3, 1}, {4, 4}, {5, 3}};
  // The numbers overlap: 3 is location 1 as a drive type, but drive type 5 as a location.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.driveType);
    EXPECT_EQ(LocationOfDriveType(row.driveType), row.location);
    EXPECT_EQ(DriveTypeOfLocation(row.location), row.driveType);
  }
  for (LONG other : {0, 1, 6, -1}) EXPECT_EQ(LocationOfDriveType(other), 0) << other;
  EXPECT_EQ(DriveTypeOfLocation(0), 0);
  EXPECT_EQ(DriveTypeOfLocation(5), 0);
}

}  // namespace

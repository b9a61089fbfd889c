/*
 * Feeds display names to the drive letter parser and checks both the answer and the letter
 * written, which keeps its case as in "(f:)".
 */
#include "plugins/IRvP_WmDevice/RvPDeviceName.h"

#include <gtest/gtest.h>

#include "plugins/IRvP_WmDevice/IRvPInterface.h"

namespace {

TEST(RvPDeviceNameTest, TheDriveLetterOfADisplayName) {
  const struct {
    const char* name;
    int32_t answer;
    char letter;
  } rows[] = {
      {"WMD2: Walkman NW-A (E:)", RVP_OK, 'E'},   // the prefix's own colon is skipped
      {"WMD2: Walkman NW-A", RVP_NOT_SUPPORTED, 0},
      {"WMD2:", RVP_NOT_SUPPORTED, 0},
      {"Card (f:)", RVP_OK, 'f'},
      {"Player (1:)", RVP_FAILED, 0},           // no letter before the colon
      {":x", RVP_NOT_SUPPORTED, 0},             // nothing before the colon
      {"Player", RVP_NOT_SUPPORTED, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts at 0 for each row, so a refused name must leave or write 0.
    char letter = 0;
    EXPECT_EQ(RvPDriveLetterOfName(row.name, &letter), row.answer);
    EXPECT_EQ(letter, row.letter);
  }
  // A null name is refused even when there is no place for the letter.
  EXPECT_EQ(RvPDriveLetterOfName(nullptr, nullptr), RVP_NOT_SUPPORTED);
}

}  // namespace

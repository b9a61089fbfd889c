// The screensaver's switches: the first one on the command line decides.
#include <gtest/gtest.h>

#include "glimview/GlimsaverProgram.h"

namespace {

// Only the letter after the slash counts, in either case, and whatever follows a colon is ignored.
// Arguments that aren't switches are passed over, and with no switch the saver shows. In "/c:99
// /s" the first switch wins, so it configures.
TEST(GlimsaverTest, TheFirstSwitchChoosesTheRunMode) {
  const struct {
    std::vector<std::string> arguments;
    int mode;
  } rows[] = {
      {{}, kSaverShow},
      {{"/s"}, kSaverShow},
      {{"/S"}, kSaverShow},
      {{"/s:1234"}, kSaverShow},
      {{"-root"}, kSaverShow},
      {{"-window-id", "0x400007"}, kSaverShow},
      {{"/c"}, kSaverConfigure},
      {{"/c:99", "/s"}, kSaverConfigure},
      {{"/p", "4711"}, kSaverPreview},
      {{"/a"}, kSaverNothing},
      {{"/x"}, kSaverUnknown},
      {{"file", "/s"}, kSaverShow},
  };
  for (const auto& row : rows) {
    std::string shown;
    for (const auto& a : row.arguments) shown += a + " ";
    EXPECT_EQ(SaverRunModeOf(row.arguments), row.mode) << shown;
  }
}

}  // namespace

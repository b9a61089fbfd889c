// The screensaver's switches: the first one on the command line decides.
#include <gtest/gtest.h>

#include "programs/glimview/GlimsaverProgram.h"
#include "platform/display/Display.h"

namespace {

// The list is read from the front and the first switch found decides, so /c:99 followed by /s
// configures. A word that is no switch is passed over, as in "file /s", and an empty list shows
// the saver. /a is known but does nothing, which is kept apart from the unknown /x.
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
    // The joined arguments name the failing row in the message.
    for (const auto& a : row.arguments) shown += a + " ";
    EXPECT_EQ(SaverRunModeOf(row.arguments), row.mode) << shown;
  }
}

// A variable that is set and not empty settles the matter even when it cannot be read as a number:
// "window" with -root gives 0, not the root. Among the switches a window id beats -root in
// whichever place it stands, and a number must parse to its end, so 0x40zz gives 0.
TEST(GlimsaverTest, TheDaemonsWindowComesFromItsVariableThenTheSwitches) {
  const unsigned long root = lumira::display::kRootXWindow;
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    const char* environment;
    unsigned long window;
  } rows[] = {
      {"nothing handed over", {}, nullptr, 0},
      {"the variable, in hexadecimal", {}, "0x400007", 0x400007},
      {"the variable before the switches", {"-window-id", "12"}, "0x20", 0x20},
      {"an empty variable counts as none", {"-window-id", "12"}, "", 12},
      {"the switch's id, in decimal", {"-window-id", "4194348"}, nullptr, 4194348},
      {"the long switch", {"--window-id", "0x2c"}, nullptr, 0x2c},
      {"an id that is no number", {"-window-id", "0x40zz"}, nullptr, 0},
      {"the switch without an id", {"-window-id"}, nullptr, 0},
      {"the root", {"-root"}, nullptr, root},
      {"a window id before the root", {"-root", "-window-id", "9"}, nullptr, 9},
      {"a variable that is no number", {"-root"}, "window", 0},
  };
  for (const auto& row : rows) EXPECT_EQ(SaverHostWindow(row.arguments, row.environment), row.window) << row.what;
}

}  // namespace

#pragma once
// What the device tests share: the test plug-ins beside the test program,
// the log they write, and a message pump on a virtual clock.

#include <string>
#include <vector>

#include "platform/kernel/TestClock.h"
#include "platform/mfc/CWinApp.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace lumira::test {

inline constexpr const char* kTestPlayerPlugin = "IRvP_TestPlayer.so";
inline constexpr const char* kNoInitPlugin = "IRvP_TestNoInit.so";

// Drive form of the plug-in file beside the test program.
std::string PluginPath(const char* fileName);
// The lines the plug-ins wrote to the log so far.
std::vector<std::string> PluginLog(const TempDir& folder);
int CountLines(const std::vector<std::string>& lines, const std::string& prefix);
// Runs the messages waiting on this thread (timers included).
void PumpMessages();

}  // namespace lumira::test

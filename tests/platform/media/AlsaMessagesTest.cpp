// The sound library's complaints when SDL plays through ALSA: a device
// ALSA does not know (and, on a machine without a sound card, every card it
// probes) makes it print "ALSA lib ..." lines. They are debug lines: off
// the terminal unless LUMIRA_DEBUG asks for them. Each test runs in a
// process of its own, so that SDL's audio starts afresh in each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/media/DirectSound.h"

namespace {

// What reached standard output and error while the sound output opened on
// ALSA's device of a name no configuration defines.
std::string TerminalWhileOpeningOnAlsa() {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "lumira-no-such-device", 1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  IDirectSound* device = nullptr;
  DirectSoundCreate(nullptr, &device, nullptr);
  if (device) device->Release();
  const std::string err = testing::internal::GetCapturedStderr();
  return testing::internal::GetCapturedStdout() + err;
}

TEST(AlsaMessages, StayOffTheTerminal) {
  unsetenv("LUMIRA_DEBUG");
  EXPECT_EQ(TerminalWhileOpeningOnAlsa(), "");
}

TEST(AlsaMessages, AreDebugLinesUnderLumiraDebug) {
  setenv("LUMIRA_DEBUG", "1", 1);
  const std::string shown = TerminalWhileOpeningOnAlsa();
  unsetenv("LUMIRA_DEBUG");
  EXPECT_NE(shown.find("ALSA lib "), std::string::npos) << shown;
  EXPECT_NE(shown.find("lumira-no-such-device"), std::string::npos) << shown;
}

}  // namespace

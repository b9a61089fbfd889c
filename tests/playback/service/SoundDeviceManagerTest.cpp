// The enumeration callbacks hand the system's sound devices to the play
// service, the program's sound device manager; without one they stop the
// enumeration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/media/DirectSound.h"
#include "playback/service/CPlaybackService.h"
#include "ui/info/DirectSoundEnumeration.h"

namespace {

// Feeds the two enumeration callbacks in two ways: through the service's own LoadDevices, and by
// direct calls that pass a vector as the context to append to. The callbacks find the service
// through the global manager pointer, so their answer depends on whether a service is alive. The
// fixture only selects SDL's dummy driver before a service is made.
class SoundDeviceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SoundDeviceManagerTest, TheServiceListsTheDevicesTheCallbacksHandIt) {
  std::recursive_mutex lock;
  {
    // Construction alone makes the service the manager; neither Create nor Register is called. The
    // inner block ends its life so that the calls after it run without one.
    CPlaybackService playback(nullptr, lock);
    ASSERT_EQ(GetSoundDeviceManager(), &playback) << "the service is the manager while it lives";
    playback.LoadDevices();
    const auto& devices = playback.GetDevices();
    ASSERT_FALSE(devices.empty());
    EXPECT_FALSE(devices[0].hasId) << "the primary driver has no identifier of its own";
    EXPECT_EQ(devices[0].name, "Primary Sound Driver");

    // Straight calls, as the enumeration makes them, into lists of the
    // caller's.
    const GUID card = platform::media::SoundDeviceGuid("Headphones");
    std::vector<TSoundDevice> outputs, inputs;
    // An identifier passed in sets hasId; the null one in the next call leaves it false.
    EXPECT_TRUE(DSEnumOutputCallback(const_cast<GUID*>(&card), "Headphones", "module", &outputs));
    EXPECT_TRUE(DSEnumCaptureCallback(nullptr, "Microphone", "module", &inputs));
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_TRUE(outputs[0].hasId);
    EXPECT_EQ(outputs[0].name, "Headphones");
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_FALSE(inputs[0].hasId);
    EXPECT_EQ(inputs[0].name, "Microphone");
    EXPECT_FALSE(DSEnumOutputCallback(nullptr, "no list", "module", nullptr)) << "no list to append to";
  }
  EXPECT_EQ(GetSoundDeviceManager(), nullptr) << "gone with the service";
  std::vector<TSoundDevice> devices;
  // The list is valid this time, so the refusal comes from the missing manager alone.
  EXPECT_FALSE(DSEnumOutputCallback(nullptr, "Primary Sound Driver", "", &devices));
  EXPECT_FALSE(DSEnumCaptureCallback(nullptr, "Microphone", "", &devices));
  EXPECT_TRUE(devices.empty()) << "without a manager nothing is listed";
}

}  // namespace

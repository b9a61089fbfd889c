// The joystick stand-in, driven by a joystick made in software.
#include "platform/devices/Joystick.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lumira::devices::Joystick;
using lumira::devices::JoystickState;
using lumira::devices::VirtualJoystick;

// The software joystick must exist before Count and OpenFirst are called, or there might be
// nothing to find.
TEST(Joystick, AxesAreScaledToTheirRangesAndTheButtonIsRead) {
  auto stick = std::make_unique<VirtualJoystick>();
  ASSERT_TRUE(stick->IsAttached());
  EXPECT_GE(Joystick::Count(), 1);
  std::unique_ptr<Joystick> joystick = Joystick::OpenFirst();
  ASSERT_NE(joystick, nullptr);
  joystick->SetAxisRange(0, 10, 210);
  joystick->SetAxisRange(1, -100, 100);
  // The raw range -32768..32767 is mapped linearly onto the axis range. Raw 0 on 10..210 gives 10
  // + 200 * 32768 / 65535, about 110.002, read as 110; on -100..100 it gives 0.
  const struct {
    short x, y;
    bool button;
    LONG expectedX, expectedY;
  } cases[] = {
      {-32768, 32767, false, 10, 100},
      {32767, -32768, true, 210, -100},
      {0, 0, false, 110, 0},
  };
  for (const auto& c : cases) {
    stick->SetAxis(0, c.x);
    stick->SetAxis(1, c.y);
    stick->SetButton(0, c.button);
    JoystickState state;
    ASSERT_TRUE(joystick->Poll(&state));
    EXPECT_EQ(state.x, c.expectedX) << c.x;
    EXPECT_EQ(state.y, c.expectedY) << c.y;
    EXPECT_EQ(state.button0, c.button);
  }
  // Destroying the software device while the joystick is still open plays the part of a cable
  // pulled out.
  stick.reset();
  JoystickState state;
  EXPECT_FALSE(joystick->Poll(&state)) << "a detached device is gone";
  EXPECT_FALSE(joystick->Poll(nullptr));
}

TEST(Joystick, WithoutADeviceThereIsNothingToOpen) {
  // A joystick that is really plugged in would make OpenFirst succeed, so the check runs only
  // where none is counted.
  if (Joystick::Count() != 0) GTEST_SKIP() << "a joystick is attached to this machine";
  EXPECT_EQ(Joystick::OpenFirst(), nullptr);
}

}  // namespace

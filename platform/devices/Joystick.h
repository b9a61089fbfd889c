#pragma once
// The joystick as the point field reads it (DirectInput on the platform the
// program was made for): the attached joysticks, the first one opened with
// its X and Y axes scaled to given ranges, and polling of the axes and the
// first button. Backed by SDL2's joystick functions. The virtual joysticks
// let tests (and a future remote control) stand in for a device.

#include <memory>

#include "platform/base/WinTypes.h"

namespace lumira::devices {

struct JoystickState {
  LONG x = 0;
  LONG y = 0;
  bool button0 = false;
};

class Joystick {
 public:
  ~Joystick();
  Joystick(const Joystick&) = delete;
  Joystick& operator=(const Joystick&) = delete;

  // How many joysticks are attached (0 when the joystick system cannot start).
  static int Count();
  // The first attached joystick, or null.
  static std::unique_ptr<Joystick> OpenFirst();

  // Axis 0 is X, 1 is Y; the device's full travel maps onto minimum..maximum.
  void SetAxisRange(int axis, LONG minimum, LONG maximum);
  // Reads the current state; false when the device has gone.
  bool Poll(JoystickState* state);

 private:
  struct Device;
  explicit Joystick(std::unique_ptr<Device> device);
  std::unique_ptr<Device> m_device;
  LONG m_ranges[2][2] = {{0, 65535}, {0, 65535}};
};

// A joystick made in software, attached while the object lives.
class VirtualJoystick {
 public:
  VirtualJoystick();
  ~VirtualJoystick();
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  bool IsAttached() const;
  // Raw axis values run from -32768 to 32767.
  void SetAxis(int axis, short value);
  void SetButton(int button, bool down);

 private:
  struct Device;
  std::unique_ptr<Device> m_device;
};

}  // namespace lumira::devices
